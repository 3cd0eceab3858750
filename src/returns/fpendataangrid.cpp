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

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

bool hasCurrentRow(Dataset *view)
{
    return view->isOpen() && view->recNo() >= 0;
}

} // namespace

Tfpendataangrid::Tfpendataangrid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fpendataangrid"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Data Pendaftaran WP/WR"));
    buildForm();
}

void Tfpendataangrid::buildForm()
{
    grid_ = new DatasetGridView(this);
    grid_->setObjectName(QStringLiteral("gridpendaftaran"));
    grid_->verticalHeader()->setVisible(true); // the row indicator
    grid_->setAlternatingRowColors(true);
    QPalette colours = grid_->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::AlternateBase, QColor(0xff, 0xf8, 0xdc)); // cream
    colours.setColor(QPalette::Window, Qt::lightGray);
    grid_->setPalette(colours);
    empty_ = new QLabel(office_texts::gridEmpty(), grid_->viewport());
    empty_->setObjectName(QStringLiteral("lblkosong"));
    auto *emptyPlace = new QVBoxLayout(grid_->viewport());
    emptyPlace->addWidget(empty_, 0, Qt::AlignCenter);

    auto *cari = button("cxButton3", QStringLiteral("Cari"), this);
    btnedit_ = button("btnedit", QStringLiteral("Ubah Data"), this);
    auto *hapus = button("btnhapus", QStringLiteral("&Hapus Data"), this);
    auto *keluar = button("cxButton2", QStringLiteral("&Keluar"), this);
    connect(cari, &QPushButton::clicked, this, guarded::slot(this, [] { BukaPencarianPendataan(); }));
    connect(btnedit_, &QPushButton::clicked, this, guarded::slot(this, [this] { BukaFormPendataan(this); }));
    connect(hapus, &QPushButton::clicked, this, access_guard::slot(this, &Tfpendataangrid::btnhapusClick));
    connect(keluar, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cari, btnedit_, hapus})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(keluar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    showEmptyNote();
}

void Tfpendataangrid::showResult()
{
    // the table of the search decides how its columns are shown
    auto *model = new DatasetGridModel(dm()->ZQpendataanview, lastTaxDataTable(), taxDataGridColumns(), grid_);
    DatasetGridModel *old = grid_->gridModel();
    grid_->setGridModel(model);
    delete old;
    connect(model, &QAbstractItemModel::modelReset, this, &Tfpendataangrid::showEmptyNote);
    connect(model, &QAbstractItemModel::rowsInserted, this, &Tfpendataangrid::showEmptyNote);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &Tfpendataangrid::showEmptyNote);
    btnedit_->setVisible(true);
    showEmptyNote();
    // the count comes after the first rows are on the screen
    ShowStatus(QString(), false);
    QTimer::singleShot(0, this, &Tfpendataangrid::showCount);
}

void Tfpendataangrid::showEmptyNote()
{
    const QAbstractItemModel *model = grid_->model();
    empty_->setVisible(!model || model->rowCount() == 0);
}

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
        switch (hapusDataPendataan(table, view->field(QStringLiteral("id")), view->field(kRowVersion),
                                   loginState().NamaPengguna)) {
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

void Tfpendataangrid::closeEvent(QCloseEvent *event)
{
    ShowStatus(QString(), false);
    QWidget::closeEvent(event);
}
