#include "returns/fpendataancari.h"

#include "common/tax_kind.h"
#include "db/connection.h"
#include "db/data_module.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "returns/fpendataangrid.h"
#include "shell/dispatch_window.h"
#include "shell/routines.h"
#include "ui/access_guard.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

const QString kWindowName = QStringLiteral("fpendataancari");

QComboBox *list(const char *name, const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->addItems(items);
    box->setCurrentIndex(-1);
    return box;
}

QComboBox *lookup(const char *name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QLineEdit *text(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// Fills a lookup from a statement whose first column is shown and whose
// second is the code; an empty first entry stands for "not chosen".
void fill(QComboBox *box, const QString &sql)
{
    box->clear();
    box->addItem(QString(), QVariant());
    QSqlQuery q = runSql(recordDb(), sql);
    while (q.next())
        box->addItem(q.value(0).toString(), q.value(1));
    box->setCurrentIndex(0);
}

QVariant chosenCode(const QComboBox *box)
{
    return box->currentIndex() >= 0 ? box->currentData() : QVariant();
}

Tfpendataangrid *showResultGrid()
{
    auto *grid = qobject_cast<Tfpendataangrid *>(FindForm(QStringLiteral("fpendataangrid")));
    if (grid && !grid->isVisible())
        grid = nullptr; // closed, waiting to be freed
    if (!grid) {
        grid = new Tfpendataangrid;
        showWorkingWindow(grid);
    }
    grid->showResult();
    bringToFront(grid);
    return grid;
}

} // namespace

Tfpendataancari::Tfpendataancari(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(kWindowName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Pencarian Data Pendataan"));
    // The main window waits behind the search without being greyed out.
    setWindowModality(Qt::ApplicationModal);
    buildForm();
    EnterNavigation::install(this);
    onFirstShow(this, [this] {
        fillLookups();
        bulan_->setDate(WaktuServer().date());
    });
}

Tfpendataancari::~Tfpendataancari() = default;

void Tfpendataancari::buildForm()
{
    jenis_ = lookup("DBLookupComboBox1", this);
    nomor_ = text("nomor", this);
    nomor_->setMaxLength(100);
    connect(nomor_, &QLineEdit::textChanged, this, guarded::slot(this, [this](const QString &typed) {
                if (typed != typed.toUpper())
                    nomor_->setText(typed.toUpper());
            }));
    lookjenis_ = list("lookjenis", {"P", "R"}, this);
    lookgol_ = list("lookgol", {"1", "2", "3", "4"}, this);
    masa_ = new QCheckBox(QStringLiteral("Masa Pajak"), this);
    masa_->setObjectName(QStringLiteral("cxCheckBox1"));
    bulan_ = new QDateEdit(this);
    bulan_->setObjectName(QStringLiteral("DateTimePicker1"));
    bulan_->setDisplayFormat(QStringLiteral("MMMM yyyy"));
    tglEntri_ = new DateBox(this);
    tglEntri_->setObjectName(QStringLiteral("cxDateEdit1"));

    auto *period = new QHBoxLayout;
    period->addWidget(masa_);
    period->addWidget(bulan_, 1);
    auto *top = new QFormLayout;
    top->addRow(QStringLiteral("Jenis Retribusi"), jenis_);
    top->addRow(QStringLiteral("No NPWPRD"), nomor_);
    top->addRow(QStringLiteral("Penerimaan"), lookjenis_);
    top->addRow(QStringLiteral("Golongan"), lookgol_);
    top->addRow(period);

    auto *owner = new QGroupBox(QStringLiteral("Pemilik / Pribadi"), this);
    nama_ = text("nama", owner);
    lookkec_ = lookup("lookkec", owner);
    lookkel_ = lookup("lookkel", owner);
    auto *ownerRows = new QFormLayout(owner);
    ownerRows->addRow(QStringLiteral("Nama"), nama_);
    ownerRows->addRow(QStringLiteral("Kecamatan"), lookkec_);
    ownerRows->addRow(QStringLiteral("Kelurahan"), lookkel_);

    auto *business = new QGroupBox(QStringLiteral(" Badan Usaha "), this);
    namabu_ = text("namabu", business);
    lookkecbu_ = lookup("lookkecbu", business);
    lookkelbu_ = lookup("lookkelbu", business);
    auto *businessRows = new QFormLayout(business);
    businessRows->addRow(QStringLiteral("Nama"), namabu_);
    businessRows->addRow(QStringLiteral("Kecamatan"), lookkecbu_);
    businessRows->addRow(QStringLiteral("Kelurahan"), lookkelbu_);

    auto *entry = new QFormLayout;
    entry->addRow(QStringLiteral("Tgl Entri SPTPD"), tglEntri_);

    auto *cari = new QPushButton(QStringLiteral("&Cari"), this);
    cari->setObjectName(QStringLiteral("btcari"));
    auto *keluar = new QPushButton(QStringLiteral("&Keluar"), this);
    keluar->setObjectName(QStringLiteral("btkeluar"));
    connect(cari, &QPushButton::clicked, this, guarded::slot(this, &Tfpendataancari::btcariClick));
    connect(keluar, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cari);
    buttons->addStretch();
    buttons->addWidget(keluar);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(owner);
    boxes->addWidget(business);
    layout->addLayout(boxes);
    layout->addLayout(entry);
    layout->addLayout(buttons);
}

void Tfpendataancari::fillLookups()
{
    fill(jenis_, QStringLiteral("SELECT NMREK, AYT FROM tblrek WHERE PJK = 1 AND PAD = 1 AND JEN = 0 "
                                "ORDER BY PEND, PAD, PJK, AYT, JEN"));
    const QString districts = QStringLiteral("SELECT NMKEC, KEC FROM tabkec ORDER BY KEC");
    const QString subDistricts = QStringLiteral("SELECT NMKEL, KEL, KEC FROM tabkel ORDER BY KEC, KEL");
    fill(lookkec_, districts);
    fill(lookkecbu_, districts);
    fill(lookkel_, subDistricts);
    fill(lookkelbu_, subDistricts);
}

TaxDataFilter Tfpendataancari::filter() const
{
    TaxDataFilter f;
    const QVariant ayt = chosenCode(jenis_);
    f.ayt = ayt.isValid() ? ayt.toString() : QString();
    f.numbers = nomor_->text();
    f.kind = lookjenis_->currentText();
    f.group = lookgol_->currentText();
    if (masa_->isChecked())
        f.period = bulan_->date();
    f.ownerName = nama_->text();
    f.ownerDistrict = chosenCode(lookkec_);
    f.ownerSubDistrict = chosenCode(lookkel_);
    f.businessName = namabu_->text();
    f.businessDistrict = chosenCode(lookkecbu_);
    f.businessSubDistrict = chosenCode(lookkelbu_);
    f.entryDate = tglEntri_->value();
    return f;
}

void Tfpendataancari::btcariClick()
{
    if (!DateBox::acceptTypedIn(this))
        return;
    const TaxDataFilter f = filter();
    if (f.ayt.trimmed().isEmpty()) {
        messages::info(office_texts::taxKindFirst(), this);
        return;
    }
    const SearchBuild build = buildTaxDataSearch(f, engineOf(recordDb()));
    if (!build.ok()) {
        messages::warning(build.error, this);
        return;
    }
    try {
        runTaxDataSearch(build.statement, TabelPajak(f.ayt.trimmed()));
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        return;
    }
    try {
        access_guard::markWindow(showResultGrid(), access_guard::neededBy(this));
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
    close();
}

Tfpendataancari *BukaPencarianPendataan()
{
    CloseOtherForms(kWindowName);
    auto *search = qobject_cast<Tfpendataancari *>(FindForm(kWindowName));
    if (search && !search->isVisible())
        search = nullptr; // closed, waiting to be freed
    if (!search) {
        search = new Tfpendataancari;
        showWorkingWindow(search);
    }
    bringToFront(search);
    return search;
}
