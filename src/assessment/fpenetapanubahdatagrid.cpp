#include "assessment/fpenetapanubahdatagrid.h"

#include "assessment/assessment_correction.h"
#include "assessment/assessment_correction_panels.h"
#include "assessment/issued_grid_model.h"
#include "db/connection.h"
#include "shell/dispatch_window.h"
#include "shell/login_state.h"
#include "shell/routines.h"
#include "ui/access_guard.h"
#include "ui/grid_column_sizer.h"
#include "ui/grid_numbers.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/window_build.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kWindowName = QStringLiteral("FpenetapanUbahDatagrid");
const QString kAskCancel = QStringLiteral("Apakah Proses SKPD akan dilakukan !?");
const QString kAskDeleteToo = QStringLiteral("Pembatalan SKPD Berhasil !!!, APAKAH PENDATAAN AKAN DIHAPUS JUGA?");
const QString kPaid = QStringLiteral("Data Tidak Dapat Diubah, Karena sudah Pernah dilakukan Pembayaran...!!!");

// The refusal of the store, as the operator reads it.
QString refusalText(bool paid)
{
    return paid ? kPaid : office_texts::changedElsewhere();
}

} // namespace

TFPenetapanUbahDatagrid::TFPenetapanUbahDatagrid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(kWindowName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Data Penetapan "));
    buildForm();
}

void TFPenetapanUbahDatagrid::buildForm()
{
    model_ = new IssuedGridModel(this);
    grid_ = named(new QTableView(this), "cxGrid1TableView1");
    grid_->setModel(model_);
    grid_->setAlternatingRowColors(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *sizer = new GridColumnSizer(grid_);
    connect(model_, &QAbstractItemModel::modelReset, sizer, &GridColumnSizer::fit);

    editPanel_ = new AssessmentEditPanel(this);
    cancelPanel_ = new AssessmentCancelPanel(this);
    editPanel_->hide();
    cancelPanel_->hide();
    connect(editPanel_->processButton(), &QPushButton::clicked, this,
            access_guard::slot(this, &TFPenetapanUbahDatagrid::processEditClick));
    connect(cancelPanel_->processButton(), &QPushButton::clicked, this,
            access_guard::slot(this, &TFPenetapanUbahDatagrid::processCancelClick));

    // the grid is always made by a search: its own "Cari" stays disabled
    auto *cari = named(new QPushButton(QStringLiteral("Cari")), "cxButton3");
    cari->setEnabled(false);
    auto *edit = named(new QPushButton(QStringLiteral("&Edit SKPD >>")), "btedit");
    auto *cancel = named(new QPushButton(QStringLiteral("&Pembatalan SKPD  >>")), "btbatal");
    auto *keluar = named(new QPushButton(QStringLiteral("&Keluar")), "cxButton2");
    connect(edit, &QPushButton::clicked, this, guarded::slot(this, &TFPenetapanUbahDatagrid::editClick));
    connect(cancel, &QPushButton::clicked, this, guarded::slot(this, &TFPenetapanUbahDatagrid::cancelClick));
    connect(keluar, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));

    auto *panels = new QHBoxLayout;
    panels->addWidget(editPanel_);
    panels->addWidget(cancelPanel_);
    panels->addStretch();
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {cari, edit, cancel})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(keluar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(panels);
    layout->addLayout(buttons);
}

void TFPenetapanUbahDatagrid::showRecords(const QString &table, const IssuedRecords &records, bool manual)
{
    table_ = table;
    grid_numbers::showTableNumbers(grid_, recordDb(), table);
    editPanel_->hide();
    cancelPanel_->hide();
    model_->setRecords(records, manual);
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, IssuedGridModel::kNumber));
}

int TFPenetapanUbahDatagrid::focusedRow() const
{
    return model_->record(grid_->currentIndex().row()) ? grid_->currentIndex().row() : -1;
}

void TFPenetapanUbahDatagrid::editClick()
{
    const int row = focusedRow();
    if (row < 0 || !messages::ask(office_texts::askChangeData(), this))
        return;
    cancelPanel_->hide();
    editPanel_->load(*model_, row, issuedLayout(table_).advertising);
    editing_ = model_->record(row)->id;
    editPanel_->show();
}

void TFPenetapanUbahDatagrid::processEditClick()
{
    if (!NumberBox::acceptTypedIn(editPanel_))
        return;
    if (!messages::ask(office_texts::askChange(), this))
        return;
    const EditResult result = editIssuedAssessment(recordDb(), table_, editing_, editPanel_->typed(),
                                                   loginState().NamaPengguna);
    if (result != EditResult::Edited) {
        messages::warning(refusalText(result == EditResult::Paid), this);
        return;
    }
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
    if (outlook != CancelResult::Cancelled) {
        messages::warning(refusalText(outlook == CancelResult::Paid), this);
        return;
    }
    const bool deleteRecord = messages::ask(kAskDeleteToo, this);
    const CancelResult result = cancelIssuedAssessment(recordDb(), table_, cancelling_, deleteRecord,
                                                       loginState().NamaPengguna);
    if (result != CancelResult::Cancelled) {
        messages::warning(refusalText(result == CancelResult::Paid), this);
        return;
    }
    cancelPanel_->hide();
    model_->removeRecord(cancelling_);
}

void TFPenetapanUbahDatagrid::closeEvent(QCloseEvent *event)
{
    ShowStatus(QString(), false);
    QWidget::closeEvent(event);
}

TFPenetapanUbahDatagrid *openEditGrid(const QString &table, const IssuedRecords &records, bool manual)
{
    auto *grid = qobject_cast<TFPenetapanUbahDatagrid *>(FindForm(kWindowName));
    if (grid && !grid->isVisible())
        grid = nullptr; // closed, waiting to be freed
    if (!grid) {
        grid = new TFPenetapanUbahDatagrid;
        showWorkingWindow(grid);
    }
    grid->showRecords(table, records, manual);
    bringToFront(grid);
    return grid;
}
