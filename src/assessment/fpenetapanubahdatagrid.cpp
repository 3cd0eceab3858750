/*
 * Lists issued assessments and lets the operator correct or cancel one at a time in a panel below
 * the grid. Work goes in two steps: a button loads the focused row into its panel and notes the
 * record's id, then the panel's own button writes to the database by that id. Opening one panel
 * hides the other. After a successful write the grid follows, with the row reread after an edit
 * and removed after a cancellation; a refusal leaves the row and panel as they are.
 */
#include "assessment/fpenetapanubahdatagrid.h"

#include "assessment/assessment_correction.h"
#include "assessment/assessment_correction_panels.h"
#include "assessment/issued_grid_model.h"
#include "db/connection.h"
#include "shell/dispatch_window.h"
#include "shell/login_state.h"
#include "ui/access_guard.h"
#include "ui/grid_numbers.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

namespace {

const QString kWindowName = QStringLiteral("FpenetapanUbahDatagrid");
const QString kAskCancel = QStringLiteral("Apakah Proses SKPD akan dilakukan !?");
const QString kAskDeleteToo = QStringLiteral("Pembatalan SKPD Berhasil !!!, APAKAH PENDATAAN AKAN DIHAPUS JUGA?");
const QString kPaid = QStringLiteral("Data Tidak Dapat Diubah, Karena sudah Pernah dilakukan Pembayaran...!!!");

// The refusal of the store, as the operator reads it.
QString refusalText(bool paid)
{
    // Only a payment gets a text of its own; every other refusal is reported as a change made
    // elsewhere.
    return paid ? kPaid : office_texts::changedElsewhere();
}

} // namespace

TFPenetapanUbahDatagrid::TFPenetapanUbahDatagrid(QWidget *parent)
    : SearchGridWindow(kWindowName, QStringLiteral("Data Penetapan "), parent)
{
    buildForm();
}

void TFPenetapanUbahDatagrid::buildForm()
{
    model_ = new IssuedGridModel(this);
    grid_ = setTableGrid(new QTableView(this), "cxGrid1TableView1", model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited in place, so changes pass through the panels and their checks.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Both panels are made once and reused; load() fills them anew each time they are opened.
    editPanel_ = new AssessmentEditPanel(this);
    cancelPanel_ = new AssessmentCancelPanel(this);
    editPanel_->hide();
    cancelPanel_->hide();
    connect(editPanel_->processButton(), &QPushButton::clicked, this,
            access_guard::slot(this, &TFPenetapanUbahDatagrid::processEditClick));
    connect(cancelPanel_->processButton(), &QPushButton::clicked, this,
            access_guard::slot(this, &TFPenetapanUbahDatagrid::processCancelClick));
    auto *panels = new QHBoxLayout;
    panels->addWidget(editPanel_);
    panels->addWidget(cancelPanel_);
    panels->addStretch();
    addBelowGrid(panels);

    // the grid is always made by a search: its own "Cari" stays disabled
    addSearchButton(false);
    QPushButton *edit = addButton("btedit", QStringLiteral("&Edit SKPD >>"));
    QPushButton *cancel = addButton("btbatal", QStringLiteral("&Pembatalan SKPD  >>"));
    connect(edit, &QPushButton::clicked, this, guarded::slot(this, &TFPenetapanUbahDatagrid::editClick));
    connect(cancel, &QPushButton::clicked, this, guarded::slot(this, &TFPenetapanUbahDatagrid::cancelClick));
}

void TFPenetapanUbahDatagrid::showRecords(const QString &table, const IssuedRecords &records, bool manual)
{
    table_ = table;
    grid_numbers::showTableNumbers(grid_, recordDb(), table);
    // An open panel still refers to a record of the previous search, so it is hidden before the
    // new rows arrive.
    editPanel_->hide();
    cancelPanel_->hide();
    model_->setRecords(records, manual);
    // Puts the focus on the first row, so the edit and cancel buttons work at once. An empty
    // result has no row to focus, and focusedRow then gives -1.
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, IssuedGridModel::kNumber));
}

int TFPenetapanUbahDatagrid::focusedRow() const
{
    // An invalid index has row -1, for which the model gives no record. Callers can therefore take
    // any result from 0 up as a row with a record behind it.
    return model_->record(grid_->currentIndex().row()) ? grid_->currentIndex().row() : -1;
}

void TFPenetapanUbahDatagrid::editClick()
{
    const int row = focusedRow();
    // The row is tested first, so without a focused row the click ends without a question.
    if (row < 0 || !messages::ask(office_texts::askChangeData(), this))
        return;
    cancelPanel_->hide();
    editPanel_->load(*model_, row, issuedLayout(table_).advertising);
    // The id is kept instead of the row number, because the focus may move or rows may be removed
    // before the panel is processed.
    editing_ = model_->record(row)->id;
    editPanel_->show();
}

void TFPenetapanUbahDatagrid::processEditClick()
{
    // Comes before the question, so that the operator confirms only input that the number boxes
    // have accepted and typed() reads it.
    if (!NumberBox::acceptTypedIn(editPanel_))
        return;
    if (!messages::ask(office_texts::askChange(), this))
        return;
    // Table and id come from the window's own state, not from the current focus: if record 12 was
    // opened and row 15 is clicked afterwards, 12 is edited.
    const EditResult result = editIssuedAssessment(recordDb(), table_, editing_, editPanel_->typed(),
                                                   loginState().NamaPengguna);
    // On a refusal the panel stays open with what was typed.
    if (result != EditResult::Edited) {
        messages::warning(refusalText(result == EditResult::Paid), this);
        return;
    }
    // The row is refreshed from the database rather than from the panel, so it shows what was
    // stored. If the record is no longer found, the old row simply stays.
    const IssuedRecords reread = readIssuedRecord(recordDb(), table_, editing_);
    if (!reread.rows.isEmpty())
        model_->replaceRecord(reread.rows.first());
    editPanel_->hide();
}

void TFPenetapanUbahDatagrid::cancelClick()
{
    const int row = focusedRow();
    if (row < 0 || !messages::ask(kAskCancel, this))
        return;
    editPanel_->hide();
    cancelPanel_->load(*model_, row, issuedLayout(table_));
    // A separate id from editing_, so opening one panel does not change the record the other was
    // opened for.
    cancelling_ = model_->record(row)->id;
    cancelPanel_->show();
}

void TFPenetapanUbahDatagrid::processCancelClick()
{
    if (!messages::ask(office_texts::askChange(), this))
        return;
    // the cancellation and the deletion run in one transaction, so the
    // question about the record comes first, once the cancellation is sure
    // to be allowed; the transaction checks again
    const CancelResult outlook = cancelOutlook(recordDb(), table_, cancelling_);
    // A refusal at this point ends the click before the operator is asked about deleting.
    if (outlook != CancelResult::Cancelled) {
        messages::warning(refusalText(outlook == CancelResult::Paid), this);
        return;
    }
    // Answering no does not stop the cancellation; it only keeps the underlying record.
    const bool deleteRecord = messages::ask(kAskDeleteToo, this);
    const CancelResult result = cancelIssuedAssessment(recordDb(), table_, cancelling_, deleteRecord,
                                                       loginState().NamaPengguna);
    // The result is tested again because a payment or another change may arrive while the question
    // is open.
    if (result != CancelResult::Cancelled) {
        messages::warning(refusalText(result == CancelResult::Paid), this);
        return;
    }
    cancelPanel_->hide();
    // The row goes whichever answer was given: even a record that was kept is no longer an issued
    // assessment.
    model_->removeRecord(cancelling_);
}

TFPenetapanUbahDatagrid *openEditGrid(const QString &table, const IssuedRecords &records, bool manual)
{
    // Filling runs through showRecords, which resets table, panels and rows together, so a reused
    // grid carries nothing over from the previous search.
    return showSearchResult<TFPenetapanUbahDatagrid>(
        kWindowName, [] { return new TFPenetapanUbahDatagrid; },
        [&](TFPenetapanUbahDatagrid &grid) { grid.showRecords(table, records, manual); });
}
