/*
 * Shows the candidates a search found, lets the clerk tick and number them, and issues the ticked
 * rows in one run. The search's hand-over is kept in handOver_, and the reload, the run, the
 * prints and the way back to the search all read it there. showCandidates has to fill the grid
 * first; btcetakClick then issues the rows, puts the issued records in their place and swaps the
 * enabled buttons from the run to the prints. Both the run and the prints take their rows from the
 * ticks in the model.
 */
#include "assessment/fpenetapangrid.h"

#include "assessment/issuing_grid_model.h"
#include "assessment/issuing_prints.h"
#include "assessment/issuing_run.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/row_version.h"
#include "shell/dispatch_window.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "ui/access_guard.h"
#include "ui/grid_numbers.h"
#include "ui/guarded.h"
#include "ui/messages.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace {

const QString kWindowName = QStringLiteral("fpenetapangrid");
const QString kProsesSelesai = QStringLiteral("Proses Selesai.....!!!");

// A grid whose open cell editor can hand its text over before a run, as
// leaving the cell would.
class IssuingGridView : public QTableView {
public:
    using QTableView::QTableView;
    // Needed as a member of a subclass because state(), commitData() and closeEditor() are
    // protected in Qt's item views. Without an open editor it does nothing.
    void commitOpenEditor()
    {
        if (state() != QAbstractItemView::EditingState)
            return;
        // The editor is looked up by the current cell first; the widget that last had the focus
        // inside the view is the fallback.
        QWidget *editor = indexWidget(currentIndex());
        if (!editor)
            editor = focusWidget();
        // Only a widget inside the viewport can be a cell editor, so the fallback cannot pass the
        // view itself or a header to commitData.
        if (editor && viewport()->isAncestorOf(editor)) {
            // Commit comes before close: closing alone would drop the typed text. NoHint keeps the
            // view from moving on to edit another cell.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

} // namespace

QString assessmentSearchOf(const QString &table)
{
    // Two tables are matched by name; every other value, an empty one included, leads to the
    // entertainment search at the end.
    if (table == QLatin1String("sptre"))
        return QStringLiteral("fpenetapanreklamecari");
    if (table == QLatin1String("sptibt"))
        return QStringLiteral("fpenetapanABTcari");
    return QStringLiteral("fpenetapanHiburancari");
}

Tfpenetapangrid::Tfpenetapangrid(QWidget *parent)
    : SearchGridWindow(kWindowName, QStringLiteral("Data Penetapan WP/WR"), parent)
{
    buildForm();
}

void Tfpenetapangrid::buildForm()
{
    model_ = new IssuingGridModel(this);
    // printClick and btcetakClick cast grid_ back to IssuingGridView, so the view made here must
    // stay of that type although the member is a plain QTableView.
    grid_ = setTableGrid(new IssuingGridView(this), "cxGrid1TableView1", model_);
    grid_->verticalHeader()->setVisible(true);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    // the reload replaces the rows: let the tick's own handling finish first
    connect(model_, &IssuingGridModel::untickedInNormalMode, this, guarded::slot(this, &Tfpenetapangrid::takeOutOfRun),
            Qt::QueuedConnection);

    addSearchButton();
    process_ = addButton("btcetak", QStringLiteral("&Proses SKPD"));
    connect(process_, &QPushButton::clicked, this, access_guard::slot(this, &Tfpenetapangrid::btcetakClick));
    // the prints read the issued records: until a run they stay disabled
    const struct {
        const char *name;
        const char *caption;
        IssuingPrint print;
    } kPrints[] = {{"cxButton1", "Cetak Nota", IssuingPrint::Nota},
                   {"btcari", "&Cetak Daftar", IssuingPrint::Daftar},
                   {"ctkskpd", "&Cetak SKPD", IssuingPrint::Skpd}};
    for (const auto &p : kPrints) {
        QPushButton *print = addButton(p.name, QString::fromLatin1(p.caption));
        print->setEnabled(false);
        // The kind is copied into the lambda because kPrints is a local array, gone by the time a
        // button is clicked.
        const IssuingPrint kind = p.print;
        connect(print, &QPushButton::clicked, this, guarded::slot(this, [this, kind] { printClick(kind); }));
        prints_ << print;
    }
}

void Tfpenetapangrid::showCandidates(const IssuingHandOver &handOver, const Candidates &candidates)
{
    handOver_ = handOver;
    // Exclusions belong to one showing of the grid: ids unticked in an earlier run must not hide
    // rows of this one.
    handOver_.filter.excludedIds.clear();
    grid_numbers::showTableNumbers(grid_, recordDb(), handOver.filter.table);
    model_->setCandidates(candidates, handOver.manual ? IssuingGridModel::Mode::Manual : IssuingGridModel::Mode::Normal,
                          handOver.startNumber, handOver.assessedOn);
    // Reverses what a finished run did to the buttons, so that a refilled grid can issue but not
    // yet print.
    process_->setEnabled(true);
    for (QPushButton *print : prints_)
        print->setEnabled(false);
}

void Tfpenetapangrid::takeOutOfRun(qint64 id)
{
    // The exclusions add up: after unticking ids 7 and then 9, the reload leaves out both.
    handOver_.filter.excludedIds.insert(id);
    // Typed numbers are taken before setCandidates replaces the rows and are handed back with the
    // new ones; otherwise one untick would lose all of the clerk's typing.
    const QHash<qint64, int> typed = model_->typedNumbers();
    model_->setCandidates(findCandidates(recordDb(), handOver_.filter), IssuingGridModel::Mode::Normal,
                          handOver_.startNumber, handOver_.assessedOn, typed);
}

void Tfpenetapangrid::btcetakClick()
{
    // A click on the button may come while a number is still being typed. It has to reach the
    // model before tickedRows() is read below, or the run would use the old number.
    static_cast<IssuingGridView *>(grid_)->commitOpenEditor();
    // The values are matched to the fields of IssuingRun by position, so their order matters. The
    // year is passed as its distance from 2000: 2024 becomes 24.
    IssuingRun run{handOver_.filter.table, handOver_.filter.periodYear - 2000, handOver_.assessedOn, handOver_.dueOn,
                   model_->tickedRows(),   loginState().NamaPengguna};
    RunOutcome outcome;
    // A DbError ends the run here, before the grid or a button has changed, so the ticks and
    // numbers stay on screen.
    try {
        outcome = issueRun(recordDb(), run);
    } catch (const DbError &e) {
        messages::warning(e.message(), this);
        return;
    }
    // The candidates give way to the records read back from the database, limited to those in
    // outcome.issued. The later prints therefore work on issued rows.
    model_->setIssued(issuedRecords(recordDb(), run.table, outcome.issued), handOver_.assessedOn);
    ShowStatus(kProsesSelesai, false);
    // The grid now holds issued records, which must not go through a second run; showCandidates
    // enables the button again.
    process_->setEnabled(false);
    for (QPushButton *print : prints_)
        print->setEnabled(true);
    if (!outcome.skipped.isEmpty())
        messages::info(QStringLiteral("Sudah ditetapkan dari komputer lain, tidak diproses lagi: %1")
                           .arg(outcome.skipped.join(QLatin1String(", "))),
                       this);
    // Both texts go into one arg() call, which fills the places in a single pass, so a percent
    // sign in the first text is not taken for a place of the second.
    if (!outcome.changed.isEmpty())
        messages::info(QStringLiteral("%1 Tidak diproses: %2")
                           .arg(QString::fromUtf8(kRowGone), outcome.changed.join(QLatin1String(", "))),
                       this);
    // numbers taken meanwhile moved on: the clerk learns which were issued
    const QStringList moved = renumberedRows(run.rows, outcome);
    if (!moved.isEmpty())
        messages::info(QStringLiteral("Nomor SKP yang diterbitkan berbeda dari yang tertulis: %1")
                           .arg(moved.join(QLatin1String(", "))),
                       this);
}

void Tfpenetapangrid::printClick(IssuingPrint print)
{
    static_cast<IssuingGridView *>(grid_)->commitOpenEditor();
    // Ticks are read at each click, so the clerk can print a part of the issued rows by unticking
    // others.
    const QList<CandidateRow> ticked = model_->tickedRecords();
    QList<qint64> ids;
    for (const CandidateRow &row : ticked)
        ids << row.id;
    constexpr int kMonth = 2; // BLP, after the key and the year
    // This is the month of the last ticked row in grid order, not the highest one: ticked months
    // 3, 5, 4 give 4. With nothing ticked it is 0 and the id list is empty.
    const int lastMonth = ticked.isEmpty() ? 0 : ticked.last().values.value(kMonth).toInt();
    const IssuingPrintRequest request = issuingPrintRequest(print, handOver_, ids, lastMonth);
    try {
        CetakLaporan(prepareIssuingPrint(request, handOver_.filter.table), this);
    } catch (const DbError &e) {
        messages::warning(e.message(), this);
    }
}

void Tfpenetapangrid::reopenSearch()
{
    openWindowFrom(assessmentSearchOf(handOver_.filter.table), this, true);
}

Tfpenetapangrid *openIssuingGrid(const IssuingHandOver &handOver, const Candidates &candidates)
{
    // The fill function borrows both arguments by reference, so it has to run before this call
    // returns.
    return showSearchResult<Tfpenetapangrid>(
        kWindowName, [] { return new Tfpenetapangrid; },
        [&](Tfpenetapangrid &grid) { grid.showCandidates(handOver, candidates); });
}
