/*
 * Shows assessments that were already issued and prints them again, either the ticked rows or the
 * whole result of the search. One window class serves the reprint and the batch print; a flag
 * given at construction picks the window name, the title and the buttons. openReprintGrid closes a
 * visible grid of the same name, makes the matching subclass and fills it through showResult. The
 * hand-over stored there later decides the month column, the table and the content of each print.
 */
#include "assessment/fpenetapangrid_cetakulang.h"

#include "assessment/issuing_grid_model.h"
#include "assessment/reprint_search.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "shell/dispatch_window.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "ui/access_guard.h"
#include "ui/grid_numbers.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>

namespace {

// openReprintGrid looks for an open grid under the same names the constructor registers, so both
// must keep using these constants.
const QString kReprintGrid = QStringLiteral("fpenetapangridCetakulang");
const QString kBatchGrid = QStringLiteral("fCetakpenetapangridMailmerge");

// One row describes one button; inBatchPrint tells whether the batch print window gets it too.
struct PrintButton {
    const char *name;
    const char *caption;
    ReprintPrint print;
    bool inBatchPrint;
};

// Buttons are added in the order of this table. A new print needs a row here and, through
// printsWholeResult, a decision between ticked rows and whole result.
const PrintButton kPrintButtons[] = {
    {"cxButton1", "Cetak Nota", ReprintPrint::Nota, false},
    {"btcari", "&Cetak Daftar", ReprintPrint::Daftar, true},
    {"ctkskpd", "&Cetak SKPD", ReprintPrint::Skpd, false},
    {"cxButton4", "Cetak Nota semua", ReprintPrint::NotaAll, true},
    {"cxButton5", "&Cetak SKPD semua", ReprintPrint::SkpdAll, false},
    {"cxButton6", "&Cetak daftar semua", ReprintPrint::DaftarAll, true},
};

} // namespace

ReprintGridWindow::ReprintGridWindow(bool batchPrint, QWidget *parent)
    : SearchGridWindow(batchPrint ? kBatchGrid : kReprintGrid,
                       batchPrint ? QStringLiteral("Data Cetak Mail Merge Penetapan")
                                  : QStringLiteral("Data Cetak Ulang Penetapan WP/WR"),
                       parent)
{
    buildForm(batchPrint);
}

void ReprintGridWindow::buildForm(bool batchPrint)
{
    model_ = new IssuingGridModel(this);
    grid_ = setTableGrid(new QTableView(this), "cxGrid1TableView1", model_);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);

    // the searches leave their own way back disabled: a new search starts from the menu
    addSearchButton(false);
    for (const PrintButton &b : kPrintButtons) {
        if (batchPrint && !b.inBatchPrint)
            continue;
        QPushButton *print = addButton(b.name, QString::fromLatin1(b.caption));
        const ReprintPrint kind = b.print;
        connect(print, &QPushButton::clicked, this, access_guard::slot(this, [this, kind] { printClick(kind); }));
    }
}

void ReprintGridWindow::showResult(const ReprintHandOver &handOver, const Candidates &result)
{
    // Stored before anything else, since monthColumn and the prints work out their columns and
    // table from this filter.
    handOver_ = handOver;
    grid_numbers::showTableNumbers(grid_, recordDb(), handOver.filter.table);
    // A manual check list goes in as candidates, with 0 as start number because nothing is
    // numbered anew here.
    if (handOver.manual)
        model_->setCandidates(result, IssuingGridModel::Mode::Manual, 0, handOver.assessedOn);
    else
        model_->setIssued(result, handOver.assessedOn); // ticked, with their own numbers
}

int ReprintGridWindow::monthColumn() const
{
    // The position is looked up by name because the columns depend on the filter. It counts record
    // fields only; a grid column needs kFirstField added, so field 2 is shown in column
    // kFirstField + 2.
    return int(reprintColumns(handOver_.filter).indexOf(QStringLiteral("BLP")));
}

void ReprintGridWindow::printClick(ReprintPrint print)
{
    // Besides informing the clerk, this stop keeps rows - 1 below from becoming -1.
    const int rows = model_->rowCount();
    if (rows == 0) {
        messages::info(office_texts::noRowsShown(), this);
        return;
    }
    // the month of the last row printed: of the whole result, or of the ticked rows
    QList<qint64> ids;
    int month = model_->index(rows - 1, IssuingGridModel::kFirstField + monthColumn()).data().toInt();
    // For a whole-result print the ids stay empty and the month of the last grid row stands.
    // Otherwise both come from the ticks: if the grid ends in month 12 but the last ticked row is
    // of month 4, the month is 4.
    if (!printsWholeResult(print)) {
        const QList<CandidateRow> ticked = model_->tickedRecords();
        for (const CandidateRow &row : ticked)
            ids << row.id;
        month = ticked.isEmpty() ? 0 : ticked.last().values.value(monthColumn()).toInt();
    }
    const IssuingPrintRequest request = reprintPrintRequest(print, handOver_, ids, month);
    // A DbError from preparing or printing is shown as a warning and leaves the grid and its ticks
    // as they were.
    try {
        CetakLaporan(prepareIssuingPrint(request, handOver_.filter.table), this);
    } catch (const DbError &e) {
        messages::warning(e.message(), this);
    }
}

void ReprintGridWindow::reopenSearch()
{
    openReprintSearch(this);
}

TfpenetapangridCetakulang::TfpenetapangridCetakulang(QWidget *parent)
    : ReprintGridWindow(false, parent)
{
}

TfCetakpenetapangridMailmerge::TfCetakpenetapangridMailmerge(QWidget *parent)
    : ReprintGridWindow(true, parent)
{
}

ReprintGridWindow *openReprintGrid(const ReprintHandOver &handOver, const Candidates &result)
{
    // The name must fit the subclass made below: the same flag chooses both.
    const QString name = handOver.batchPrint ? kBatchGrid : kReprintGrid;
    // Closing has to come before showSearchResult, which is asked for a window under this very
    // name. Inside the MDI area the frame is closed, as closing only the inner widget would leave
    // its frame behind.
    if (QWidget *old = FindForm(name); old && old->isVisible()) {
        // every search fills a new grid
        if (auto *frame = qobject_cast<QMdiSubWindow *>(old->parentWidget()))
            frame->close();
        else
            old->close();
    }
    return showSearchResult<ReprintGridWindow>(
        name,
        [&]() -> ReprintGridWindow * {
            // The two branches return different classes, so the lambda has to spell out the common
            // base pointer as its return type.
            if (handOver.batchPrint)
                return new TfCetakpenetapangridMailmerge;
            return new TfpenetapangridCetakulang;
        },
        [&](ReprintGridWindow &grid) { grid.showResult(handOver, result); });
}
