#include "register/fpendaftarangrid.h"

#include "db/data_module.h"
#include "db/dataset.h"
#include "register/fpendaftaran.h"
#include "register/fpendaftarancari.h"
#include "register/registration_card.h"
#include "register/taxpayer_search_modes.h"
#include "register/taxpayer_search_prints.h"
#include "register/taxpayer_search_ticklist.h"
#include "shell/routines.h"
#include "ui/dataset_grid_model.h"
#include "ui/dataset_grid_view.h"
#include "ui/guarded.h"
#include "ui/office_texts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QList<GridColumn> kResultColumns{
    {"PR", "NPWPD"},         {"GOL", {}},           {"NOPOK", {}},
    {"BKEL", "KELURAHAN"},   {"BKEC", "KECAMATAN"}, {"BNAMA", "NAMA USAHA"},
    {"BAL", "ALAMAT USAHA"}, {"bbu", "BBU"},
};

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

Tfpendaftarangrid::Tfpendaftarangrid(QWidget *parent)
    : Tfpendaftarangrid(kResultWindow, parent)
{
}

Tfpendaftarangrid::Tfpendaftarangrid(const QString &windowName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(windowName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Data Pendaftaran WP/WR"));
    buildForm();
}

void Tfpendaftarangrid::buildForm()
{
    lblpenanda_ = new QLabel(QStringLiteral("0"), this);
    lblpenanda_->setObjectName(QStringLiteral("lblpenanda"));
    lblpenanda_->hide();

    views_ = new QStackedWidget(this);
    result_ = new DatasetGridView(views_);
    result_->setObjectName(QStringLiteral("gridhasil"));
    result_->setGridModel(new DatasetGridModel(dm()->Qpendaftaranview, QStringLiteral("wpr"), kResultColumns, result_));
    result_->verticalHeader()->setVisible(true); // the row indicator
    empty_ = new QLabel(office_texts::gridEmpty(), result_->viewport());
    empty_->setObjectName(QStringLiteral("lblkosong"));
    auto *emptyPlace = new QVBoxLayout(result_->viewport());
    emptyPlace->addWidget(empty_, 0, Qt::AlignCenter);
    connect(result_->model(), &QAbstractItemModel::modelReset, this, &Tfpendaftarangrid::showEmptyNote);
    connect(result_->model(), &QAbstractItemModel::rowsInserted, this, &Tfpendaftarangrid::showEmptyNote);

    tickList_ = new TaxpayerTickList(this);
    ticks_ = new QTableView(views_);
    ticks_->setObjectName(QStringLiteral("gridcentang"));
    ticks_->setModel(tickList_);
    ticks_->setSelectionBehavior(QAbstractItemView::SelectRows);

    views_->addWidget(result_);
    views_->addWidget(ticks_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(views_, 1);
    layout->addWidget(buildButtons());
    showEmptyNote();
}

QWidget *Tfpendaftarangrid::buildButtons()
{
    auto *bar = new QWidget(this);
    btcetak_ = button("btcetak", QStringLiteral("Cetak Daftar"), bar);
    btcari_ = button("btcari", QStringLiteral("&Pengukuhan WP"), bar);
    auto *status = button("cxButton1", QStringLiteral("&Cetak Daftar Status"), bar);
    auto *cari = button("cxButton3", QStringLiteral("Cari"), bar);
    btnedit_ = button("btnedit", QStringLiteral("Ubah Data"), bar);
    auto *keluar = button("cxButton2", QStringLiteral("&Keluar"), bar);
    connect(btcetak_, &QPushButton::clicked, this, guarded::slot(this, &Tfpendaftarangrid::btcetakClick));
    connect(btcari_, &QPushButton::clicked, this, guarded::slot(this, &Tfpendaftarangrid::btcariClick));
    connect(status, &QPushButton::clicked, this, guarded::slot(this, &Tfpendaftarangrid::cxButton1Click));
    connect(cari, &QPushButton::clicked, this, guarded::slot(this, &Tfpendaftarangrid::cxButton3Click));
    connect(btnedit_, &QPushButton::clicked, this, guarded::slot(this, &Tfpendaftarangrid::btneditClick));
    connect(keluar, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));

    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *b : {btcetak_, btcari_, status, cari, btnedit_})
        row->addWidget(b);
    row->addStretch();
    row->addWidget(keluar);
    return bar;
}

void Tfpendaftarangrid::showResultOf(const TaxpayerSearchMode &mode)
{
    lblpenanda_->setText(QLatin1String(mode.mode));
    btcetak_->setText(QString::fromUtf8(mode.printCaption));
    btcari_->setVisible(mode.pengukuhan);
    btnedit_->setVisible(mode.ubahData);
    if (mode.tickList)
        tickList_->fill(*dm()->Qpendaftaranview);
    else
        tickList_->removeRows(0, tickList_->rowCount());
    views_->setCurrentWidget(mode.tickList ? static_cast<QWidget *>(ticks_) : result_);
    showEmptyNote();
}

QString Tfpendaftarangrid::mode() const
{
    return lblpenanda_->text();
}

bool Tfpendaftarangrid::showsTickList() const
{
    return views_->currentWidget() == ticks_;
}

void Tfpendaftarangrid::showEmptyNote()
{
    empty_->setVisible(result_->model()->rowCount() == 0);
}

QVariant Tfpendaftarangrid::currentNopok() const
{
    Dataset *view = dm()->Qpendaftaranview;
    if (!view->isOpen() || view->recNo() < 0)
        return QVariant();
    return view->field(QStringLiteral("NOPOK"));
}

void Tfpendaftarangrid::printOrHandBack(const QString &tickedTemplate, const QString &resultTemplate)
{
    if (taxpayerSearchMode(mode()).handsBack) {
        const QVariant nopok = currentNopok();
        if (nopok.isValid())
            handToYearlyView(nopok, this);
    } else if (showsTickList()) {
        printTickedTaxpayers(tickList_->tickedNumbers(), tickedTemplate, this);
    } else {
        printSearchResult(resultTemplate, this);
    }
}

void Tfpendaftarangrid::btcetakClick()
{
    printOrHandBack(kKartuDataTemplate, QString::fromUtf8(taxpayerSearchMode(mode()).listTemplate));
}

void Tfpendaftarangrid::btcariClick()
{
    // the tick list holds rows only in the card mode
    printTickedTaxpayers(showsTickList() ? tickList_->tickedNumbers() : QList<qint64>(), kPengukuhanTemplate, this);
}

void Tfpendaftarangrid::cxButton1Click()
{
    printOrHandBack(kDaftarIndukStatusTemplate, kDaftarIndukStatusTemplate);
}

void Tfpendaftarangrid::cxButton3Click()
{
    BukaPencarianWp(mode(), true);
}

void Tfpendaftarangrid::btneditClick()
{
    const QVariant nopok = currentNopok();
    if (nopok.isValid())
        BukaPendaftaranUbahData(nopok, this);
}

void Tfpendaftarangrid::closeEvent(QCloseEvent *event)
{
    ShowStatus(QString(), false);
    QWidget::closeEvent(event);
}
