/*
 * Shows the taxpayers that the search left in Qpendaftaranview, either directly from that dataset
 * or as a tick list filled from it, and passes them on to the prints, the registration window or
 * the yearly view. The constructor builds both views and the buttons once; showResultOf() then
 * fits them to a mode. It has to run after the search has filled the dataset, because the tick
 * list takes its rows at that moment. The print handlers look the mode up from the hidden label,
 * so that label decides what a click does.
 */
#include "register/fpendaftarangrid.h"

#include "db/data_module.h"
#include "db/dataset.h"
#include "register/fpendaftaran.h"
#include "register/fpendaftarancari.h"
#include "register/registration_card.h"
#include "register/taxpayer_search_modes.h"
#include "register/taxpayer_search_prints.h"
#include "register/taxpayer_search_ticklist.h"
#include "shell/dispatch_window.h"
#include "ui/dataset_grid_model.h"
#include "ui/dataset_grid_view.h"
#include "ui/grid_column_sizer.h"
#include "ui/guarded.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

namespace {

const QList<GridColumn> kResultColumns{
    {"PR", "NPWPD"},         {"GOL", {}},           {"NOPOK", {}},
    {"BKEL", "KELURAHAN"},   {"BKEC", "KECAMATAN"}, {"BNAMA", "NAMA USAHA"},
    {"BAL", "ALAMAT USAHA"}, {"bbu", "BBU"},
};

} // namespace

// Delegates to the protected constructor, through which a subclass can open the same window under
// another name.
Tfpendaftarangrid::Tfpendaftarangrid(QWidget *parent)
    : Tfpendaftarangrid(kResultWindow, parent)
{
}

Tfpendaftarangrid::Tfpendaftarangrid(const QString &windowName, QWidget *parent)
    : SearchGridWindow(windowName, QStringLiteral("Data Pendaftaran WP/WR"), parent)
{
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
    // The model sits on the data module's shared dataset and holds no result of its own, so a new
    // search changes what this view shows.
    result_->setGridModel(new DatasetGridModel(dm()->Qpendaftaranview, QStringLiteral("wpr"), kResultColumns, result_));
    result_->verticalHeader()->setVisible(true); // the row indicator
    addEmptyNote(result_);
    followRows(result_->model());

    tickList_ = new TaxpayerTickList(this);
    ticks_ = new QTableView(views_);
    ticks_->setObjectName(QStringLiteral("gridcentang"));
    ticks_->setModel(tickList_);
    ticks_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // names and addresses whole on one line, as every grid shows them
    ticks_->setWordWrap(false);
    ticksSizer_ = new GridColumnSizer(ticks_);

    views_->addWidget(result_);
    views_->addWidget(ticks_);
    setGrid(views_);
    buildButtons();
}

void Tfpendaftarangrid::buildButtons()
{
    btcetak_ = addButton("btcetak", QStringLiteral("Cetak Daftar"));
    btcari_ = addButton("btcari", QStringLiteral("&Pengukuhan WP"));
    // Kept in a local only: unlike the other three buttons made here by name, showResultOf() never
    // renames or hides this one.
    QPushButton *status = addButton("cxButton1", QStringLiteral("&Cetak Daftar Status"));
    addSearchButton();
    btnedit_ = addButton("btnedit", QStringLiteral("Ubah Data"));
    connect(btcetak_, &QPushButton::clicked, this, guarded::slot(this, &Tfpendaftarangrid::btcetakClick));
    connect(btcari_, &QPushButton::clicked, this, guarded::slot(this, &Tfpendaftarangrid::btcariClick));
    connect(status, &QPushButton::clicked, this, guarded::slot(this, &Tfpendaftarangrid::cxButton1Click));
    connect(btnedit_, &QPushButton::clicked, this, guarded::slot(this, &Tfpendaftarangrid::btneditClick));
}

void Tfpendaftarangrid::showResultOf(const TaxpayerSearchMode &mode)
{
    lblpenanda_->setText(QLatin1String(mode.mode));
    btcetak_->setText(QString::fromUtf8(mode.printCaption));
    btcari_->setVisible(mode.pengukuhan);
    btnedit_->setVisible(mode.ubahData);
    // A mode without a tick list empties it, so that rows and ticks of an earlier card result do
    // not stay behind when the window is used again.
    if (mode.tickList)
        tickList_->fill(*dm()->Qpendaftaranview);
    else
        tickList_->removeRows(0, tickList_->rowCount());
    // The cast gives both branches of the conditional the type QWidget *.
    views_->setCurrentWidget(mode.tickList ? static_cast<QWidget *>(ticks_) : result_);
    // Runs last, when the tick list already holds the rows of this result.
    ticksSizer_->fit();
}

QString Tfpendaftarangrid::mode() const
{
    return lblpenanda_->text();
}

bool Tfpendaftarangrid::showsTickList() const
{
    return views_->currentWidget() == ticks_;
}

// Reads the dataset's current row, not a selection in the tick list. A closed dataset or a
// negative recNo() gives an invalid QVariant, which callers test with isValid() before they use
// the number.
QVariant Tfpendaftarangrid::currentNopok() const
{
    Dataset *view = dm()->Qpendaftaranview;
    if (!view->isOpen() || view->recNo() < 0)
        return QVariant();
    return view->field(QStringLiteral("NOPOK"));
}

void Tfpendaftarangrid::printOrHandBack(const QString &tickedTemplate, const QString &resultTemplate)
{
    // Handing back is tested first, so in such a mode neither template is used, and without a
    // current row the click does nothing.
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

// Both templates are passed and the visible view picks one: the data card for ticked rows, the
// mode's own list for the whole result.
void Tfpendaftarangrid::btcetakClick()
{
    printOrHandBack(kKartuDataTemplate, QString::fromUtf8(taxpayerSearchMode(mode()).listTemplate));
}

void Tfpendaftarangrid::btcariClick()
{
    // the tick list holds rows only in the card mode
    printTickedTaxpayers(showsTickList() ? tickList_->tickedNumbers() : QList<qint64>(), kPengukuhanTemplate, this);
}

// The same template goes in twice, so the two views differ only in the rows printed: the ticked
// numbers or the whole result.
void Tfpendaftarangrid::cxButton1Click()
{
    printOrHandBack(kDaftarIndukStatusTemplate, kDaftarIndukStatusTemplate);
}

void Tfpendaftarangrid::reopenSearch()
{
    // the search runs again under the rights this result was found with, so
    // that the mode's buttons keep working after any number of searches
    RightsNeeded granted;
    // BukaPencarianWp() closes the other windows, this one among them. mode() returns its text by
    // value and granted is a local, so both stay usable while that happens; no member may be
    // touched after the call.
    if (mayOpenFrom(kSearchWindow, this, &granted))
        access_guard::markWindow(BukaPencarianWp(mode(), true), granted);
}

void Tfpendaftarangrid::btneditClick()
{
    const QVariant nopok = currentNopok();
    if (nopok.isValid())
        BukaPendaftaranUbahData(nopok, this);
}
