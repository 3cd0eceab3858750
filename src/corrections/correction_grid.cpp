/*
 * Shows the records of a correction search and lets the operator remove parts of the current one.
 * A search fills the shared ZQpendataanview, a new model is laid over it, and each change of the
 * current row runs the enabling rule that sets the removal buttons. A click on such a button asks,
 * tests the rule again, runs the removal in its own transaction and repeats the search. The filter
 * and table of the last successful search are kept for that repeat. The two window classes at the
 * end differ only in the settings they pass.
 */
#include "corrections/correction_grid.h"

#include "common/tax_kind.h"
#include "corrections/correction_texts.h"
#include "db/data_module.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "register/taxpayer_search.h"
#include "returns/buka_form_pendataan.h"
#include "returns/fpendataancari_search.h"
#include "shell/dispatch_window.h"
#include "shell/login_state.h"
#include "ui/access_guard.h"
#include "ui/dataset_grid_model.h"
#include "ui/dataset_grid_view.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"
#include "ui/window_build.h"

#include <QHeaderView>
#include <QPushButton>

namespace {

const QString kTaxDataSearch = QStringLiteral("fpendataancari");

void runSearch(const CorrectionFilter &filter)
{
    const QString table = TabelPajak(filter.ayt.trimmed());
    // A kind without a table, such as "5", ends here before a query is built.
    if (table.isEmpty())
        throw DbError(office_texts::kindHasNoRecords());
    const ListQuery query = correctionQuery(filter);
    const ListFilter conditions = correctionConditions(filter);
    runTaxDataSearch(SearchStatement::paged(conditions.select(query), conditions.params(query)), table);
}

void cancelOpenRecord()
{
    // Ends an edit or insert still open on the shared record dataset before a removal changes the
    // tables; in another state the dataset is left alone.
    Dataset *record = dm()->ZQpendataan;
    if (record->state() == Dataset::State::Edit || record->state() == Dataset::State::Insert)
        record->cancel();
}

} // namespace

CorrectionGrid::CorrectionGrid(CorrectionGridSettings settings, QWidget *parent)
    : SearchGridWindow(QLatin1String(settings.objectName), QStringLiteral("Data Pendaftaran WP/WR"), parent)
    , settings_(std::move(settings))
{
    buildForm();
}

void CorrectionGrid::buildForm()
{
    grid_ = named(new DatasetGridView(this), "gridpendaftaran");
    grid_->verticalHeader()->setVisible(true); // the row indicator
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->setFont(QFont(QStringLiteral("Verdana")));
    paintCreamRows(grid_);
    setGrid(grid_);
    addEmptyNote(grid_);

    addSearchButton();
    QPushButton *edit = addButton("btnedit", QStringLiteral("Ubah Data"));
    connect(edit, &QPushButton::clicked, this, guarded::slot(this, [this] { BukaFormPendataan(this); }));
    for (const RemovalButton &r : std::as_const(settings_.removals)) {
        QPushButton *b = addButton(r.name, r.caption);
        b->setEnabled(false); // until the rule has run on a row
        // The handler captures this copy by value, so it does not depend on the loop's reference.
        const RemovalButton button = r;
        // removeFromRecord tests the same right again, so a call of remove that does not come from
        // a button is held to it too.
        connect(b, &QPushButton::clicked, this,
                access_guard::slot(this, access_guard::right(QStringLiteral("admin"), 7),
                                   [this, button] { remove(button); }));
        removalButtons_ << b;
    }
}

void CorrectionGrid::reopenSearch()
{
    openWindowFrom(kTaxDataSearch, this, true); // closes this grid too
}

void CorrectionGrid::showSearch(const CorrectionFilter &filter)
{
    // The search comes first because it may throw; filter_ and table_ then keep their earlier
    // values.
    runSearch(filter);
    filter_ = filter;
    table_ = TabelPajak(filter.ayt.trimmed());
    showRows();
}

void CorrectionGrid::showRows()
{
    auto *model = new DatasetGridModel(dm()->ZQpendataanview, table_, taxDataGridColumns(), grid_);
    replaceGridModel(grid_, model);
    // A Qt view gets a new selection model with each model, so the connection is made after the
    // replacement and again for every search.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded::slot(this, [this] { applyRule(); }));
    if (model->rowCount() > 0)
        grid_->setCurrentIndex(model->index(0, 0));
    // An empty result has no current row that could trigger the rule, so it is called here in any
    // case.
    applyRule();
}

QVariant CorrectionGrid::currentField(const QString &field) const
{
    const QModelIndex current = grid_->currentIndex();
    Dataset *view = dm()->ZQpendataanview;
    // The invalid QVariant returned here is also null, which is what applyRule and remove test
    // for.
    if (!current.isValid() || !view->isOpen())
        return QVariant();
    return view->value(current.row(), field);
}

QVariant CorrectionGrid::currentId() const
{
    return currentField(QStringLiteral("id"));
}

QVariant CorrectionGrid::currentVersion() const
{
    return currentField(QStringLiteral("row_version"));
}

void CorrectionGrid::applyRule()
{
    const QVariant id = currentId();
    RemovalButtons allowed;
    if (!id.isNull() && !table_.isEmpty())
        allowed = enablingRule(table_, id);
    // Button i belongs to removal i of the settings, since buildForm adds the buttons in that
    // order.
    for (int i = 0; i < removalButtons_.size(); ++i)
        removalButtons_[i]->setEnabled(allowed.allows(settings_.removals[i].removal));
}

void CorrectionGrid::remove(Removal removal)
{
    // A removal that this grid has no button for does nothing.
    for (const RemovalButton &button : std::as_const(settings_.removals))
        if (button.removal == removal)
            return remove(button);
}

void CorrectionGrid::remove(const RemovalButton &button)
{
    const Removal removal = button.removal;
    const QVariant id = currentId();
    if (id.isNull() || table_.isEmpty())
        return;
    if (!messages::ask(button.question, this))
        return;
    try {
        // the rule again: the record may have changed since the row was chosen
        const RemovalButtons now = enablingRule(table_, id);
        // enablingRule sets the record flag for every record it finds, so an unset flag means that
        // the record is gone, while a set one means that only this removal is locked. The buttons
        // are brought up to date before the message.
        if (!now.allows(removal)) {
            applyRule();
            messages::info(now.record ? office_texts::locked() : kDataSudahTidakAda, this);
            return;
        }
        if (button.refusal) {
            // An empty text means no objection, and the second question follows.
            const QString refused = button.refusal(table_, id);
            if (!refused.isEmpty()) {
                messages::info(refused, this);
                return;
            }
        }
        if (!button.confirmation.isEmpty() && !messages::ask(button.confirmation, this))
            return;
        // Comes after the last question, so that answering no leaves an open edit as it was.
        cancelOpenRecord();
        // The row_version shown in the grid goes along, so a record saved since the search gives
        // Changed instead of losing data the operator has not seen.
        const RemovalResult result = removeFromRecord(removal, table_, id, loginState().NamaPengguna, currentVersion());
        if (result.outcome != RemovalResult::Outcome::Removed)
            messages::info(result.message, this);
        // Gone and Changed mean that the rows on screen are out of date, so they are read again as
        // after a success. Refused and NotAllowed leave the grid as it is.
        if (result.outcome == RemovalResult::Outcome::Removed || result.outcome == RemovalResult::Outcome::Gone
            || result.outcome == RemovalResult::Outcome::Changed) {
            runSearch(filter_);
            showRows();
        }
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

Tfadminpenghapusangrid::Tfadminpenghapusangrid(QWidget *parent)
    : CorrectionGrid(
        {"fadminpenghapusangrid",
         {{"cxButton1", QStringLiteral("&Hapus Pendataan"), Removal::Record, correction_texts::askRemove()},
          {"cxButton4", QStringLiteral("Hapus Ketetapan"), Removal::Assessment, correction_texts::askRemove()},
          {"cxButton5", QStringLiteral("Hapus SSPD"), Removal::Slips, correction_texts::askRemove()},
          {"cxButton6", QStringLiteral("Hapus Setoran Bank"), Removal::BankRows, correction_texts::askRemove()}}},
        parent)
{
}

// Only the cancellation fills the last two fields, so it alone can be refused between its two
// questions.
TfadminpenghapusanSKPDKBgrid::TfadminpenghapusanSKPDKBgrid(QWidget *parent)
    : CorrectionGrid(
        {"fadminpenghapusanSKPDKBgrid",
         {{"cxButton4", QStringLiteral("Hapus Ketetapan SKPDKB"), Removal::Underpayment,
           correction_texts::askCancelUnderpayment(), office_texts::askCancel(), &underpaymentCancelRefusal},
          {"cxButton5", QStringLiteral("Hapus SSPD SKPDKB"), Removal::UnderpaymentSlips, correction_texts::askRemove()},
          {"cxButton6", QStringLiteral("Hapus Setoran Bank SKPDKB"), Removal::UnderpaymentBankRows,
           correction_texts::askRemove()}}},
        parent)
{
}
