/*
 * Shows the rows that the last tax-data search left in the data module's ZQpendataanview and lets
 * the operator search again, edit or delete. The window keeps no rows or table name of its own:
 * both are read from that shared search state when needed, so a search must have run before
 * showResult. A delete goes through hapusDataPendataan, then reruns the same search and shows it
 * afresh.
 */
#include "returns/fpendataangrid.h"

#include "db/data_module.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/row_version.h"
#include "returns/buka_form_pendataan.h"
#include "returns/fpendataancari.h"
#include "returns/fpendataancari_search.h"
#include "returns/fpendataangrid_delete.h"
#include "shell/login_state.h"
#include "shell/routines.h"
#include "ui/access_guard.h"
#include "ui/dataset_grid_model.h"
#include "ui/dataset_grid_view.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTimer>

namespace {

bool hasCurrentRow(Dataset *view)
{
    return view->isOpen() && view->recNo() >= 0;
}

} // namespace

Tfpendataangrid::Tfpendataangrid(QWidget *parent)
    : SearchGridWindow(QStringLiteral("fpendataangrid"), QStringLiteral("Data Pendaftaran WP/WR"), parent)
{
    buildForm();
}

void Tfpendataangrid::buildForm()
{
    grid_ = new DatasetGridView(this);
    grid_->setObjectName(QStringLiteral("gridpendaftaran"));
    grid_->verticalHeader()->setVisible(true); // the row indicator
    paintCreamRows(grid_);
    setGrid(grid_);
    addEmptyNote(grid_);

    addSearchButton();
    btnedit_ = addButton("btnedit", QStringLiteral("Ubah Data"));
    QPushButton *hapus = addButton("btnhapus", QStringLiteral("&Hapus Data"));
    connect(btnedit_, &QPushButton::clicked, this, guarded::slot(this, [this] { BukaFormPendataan(this); }));
    connect(hapus, &QPushButton::clicked, this, access_guard::slot(this, &Tfpendataangrid::btnhapusClick));
}

void Tfpendataangrid::reopenSearch()
{
    BukaPencarianPendataan();
}

// The model is built anew on each call, because the next search may be over another table.
void Tfpendataangrid::showResult()
{
    // the table of the search decides how its columns are shown
    auto *model = new DatasetGridModel(dm()->ZQpendataanview, lastTaxDataTable(), taxDataGridColumns(), grid_);
    replaceGridModel(grid_, model);
    btnedit_->setVisible(true);
    // the count comes after the first rows are on the screen
    ShowStatus(QString(), false);
    // The zero timer runs showCount from the event loop, after this method has returned. With this
    // window as its context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, &Tfpendataangrid::showCount);
}

// Runs from the timer, where no caller could catch a DbError, so a failed count is reported here
// and the rows stay shown.
void Tfpendataangrid::showCount()
{
    try {
        ShowStatus(office_texts::rowsShown().arg(lastTaxDataCount()), false);
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

void Tfpendataangrid::btnhapusClick()
{
    Dataset *view = dm()->ZQpendataanview;
    const QString table = lastTaxDataTable();
    if (!hasCurrentRow(view) || table.isEmpty())
        return;
    if (!messages::ask(office_texts::askDelete(), this))
        return;
    try {
        // a record left open by an entry window is given up first
        Dataset *record = dm()->ZQpendataan;
        if (record->state() == Dataset::State::Edit || record->state() == Dataset::State::Insert)
            record->cancel();
        // The row_version passed is the one the grid read, not a fresh one, so the delete can tell
        // that the record changed since.
        switch (hapusDataPendataan(table, view->field(QStringLiteral("id")), view->field(kRowVersion),
                                   loginState().NamaPengguna)) {
        // Locked removed nothing, so the grid stays as it is. Gone and Removed both go on to the
        // rerun, which takes the row off the grid.
        case TaxRecordRemoval::Locked: messages::info(office_texts::locked(), this); return;
        case TaxRecordRemoval::Gone: messages::info(kDataSudahTidakAda, this); break;
        case TaxRecordRemoval::Removed: break;
        }
        rerunLastTaxDataSearch();
        showResult();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}
