#include "register/fpendaftarancari.h"

#include "db/connection.h"
#include "db/data_module.h"
#include "db/db_error.h"
#include "register/fpendaftarangrid.h"
#include "register/fpendaftarangridkartudata.h"
#include "shell/dispatch_window.h"
#include "shell/routines.h"
#include "ui/access_guard.h"
#include "ui/enter_navigation.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/messages.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString kWindowName = QStringLiteral("fpendaftarancari");

// The lookups keep a row's code under this role, and for the business types
// also its tax kind and JENIS.
constexpr int kCodeRole = Qt::UserRole;
constexpr int kAyatRole = Qt::UserRole + 1;
constexpr int kJenisRole = Qt::UserRole + 2;

// Typing puts only the digits 0 to 9 into the number field (Backspace and
// the keys that move or paste still work): a pasted list such as "12,15" is
// the one way to search several numbers.
class DigitKeysOnly : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString text = key->text();
            const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            if (!shortcut && text.size() == 1 && text[0].isPrint()
                && (text[0] < QLatin1Char('0') || text[0] > QLatin1Char('9')))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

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
void fill(QComboBox *box, const QString &sql, const std::function<void(const QSqlQuery &, int)> &more = {})
{
    box->clear();
    box->addItem(QString(), QVariant());
    QSqlQuery q = runSql(recordDb(), sql);
    while (q.next()) {
        box->addItem(q.value(0).toString(), q.value(1));
        if (more)
            more(q, box->count() - 1);
    }
    box->setCurrentIndex(0);
}

QVariant chosenCode(const QComboBox *box)
{
    return box->currentIndex() >= 0 ? box->currentData(kCodeRole) : QVariant();
}

Tfpendaftarangrid *openResultWindow(const TaxpayerSearchMode &mode)
{
    const QString name = QLatin1String(mode.resultWindow);
    auto *grid = qobject_cast<Tfpendaftarangrid *>(FindForm(name));
    if (grid && !grid->isVisible())
        grid = nullptr; // closed, waiting to be freed
    const bool fresh = !grid;
    if (fresh)
        grid = name == kCardResultWindow ? new Tfpendaftarangridkartudata : new Tfpendaftarangrid;
    try {
        grid->showResultOf(mode);
    } catch (...) {
        if (fresh)
            delete grid;
        throw;
    }
    if (fresh)
        showWorkingWindow(grid);
    bringToFront(grid);
    return grid;
}

} // namespace

Tfpendaftarancari::Tfpendaftarancari(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(kWindowName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Pencarian Data"));
    // The main window waits behind the search without being greyed out.
    setWindowModality(Qt::ApplicationModal);
    buildForm();
    EnterNavigation::install(this);
    onFirstShow(this, [this] { fillLookups(); });
}

Tfpendaftarancari::~Tfpendaftarancari() = default;

void Tfpendaftarancari::buildForm()
{
    lblpenanda_ = new QLabel(QStringLiteral("0"), this);
    lblpenanda_->setObjectName(QStringLiteral("lblpenanda"));
    lblpenanda_->hide();

    nomor_ = text("nomor", this);
    nomor_->setMaxLength(100);
    nomor_->installEventFilter(new DigitKeysOnly(nomor_));
    connect(nomor_, &QLineEdit::textChanged, this, guarded::slot(this, [this](const QString &typed) {
                if (typed != typed.toUpper())
                    nomor_->setText(typed.toUpper());
            }));
    lookjenis_ = list("lookjenis", {"P", "R"}, this);
    lookgol_ = list("lookgol", {"1", "2", "3", "4"}, this);
    lookbu_ = lookup("lookbu", this);
    lookaktif_ = list("lookaktif", {"aktif", "tidak aktif"}, this);

    auto *top = new QFormLayout;
    top->addRow(QStringLiteral("No NPWPRD"), nomor_);
    top->addRow(QStringLiteral("Penerimaan"), lookjenis_);
    top->addRow(QStringLiteral("Golongan"), lookgol_);
    top->addRow(QStringLiteral("Badan usaha"), lookbu_);
    top->addRow(QStringLiteral("Aktif/ Tdk Aktif"), lookaktif_);

    auto *owner = new QGroupBox(QStringLiteral(" Pemilik / Pribadi"), this);
    nama_ = text("nama", owner);
    lookkec_ = lookup("lookkec", owner);
    lookkel_ = lookup("lookkel", owner);
    alamat_ = text("alamat", owner);
    auto *ownerRows = new QFormLayout(owner);
    ownerRows->addRow(QStringLiteral("Nama"), nama_);
    ownerRows->addRow(QStringLiteral("Kecamatan"), lookkec_);
    ownerRows->addRow(QStringLiteral("Kelurahan"), lookkel_);
    ownerRows->addRow(QStringLiteral("Alamat"), alamat_);

    auto *business = new QGroupBox(QStringLiteral(" Badan Usaha "), this);
    namabu_ = text("namabu", business);
    lookkecbu_ = lookup("lookkecbu", business);
    lookkelbu_ = lookup("lookkelbu", business);
    alamatbu_ = text("alamatbu", business);
    auto *businessRows = new QFormLayout(business);
    businessRows->addRow(QStringLiteral("Nama"), namabu_);
    businessRows->addRow(QStringLiteral("Kecamatan"), lookkecbu_);
    businessRows->addRow(QStringLiteral("Kelurahan"), lookkelbu_);
    businessRows->addRow(QStringLiteral("Alamat"), alamatbu_);

    auto *cari = new QPushButton(QStringLiteral("&Cari"), this);
    cari->setObjectName(QStringLiteral("btcari"));
    auto *reset = new QPushButton(QStringLiteral("&Reset"), this);
    reset->setObjectName(QStringLiteral("btreset"));
    reset->setEnabled(false);
    auto *keluar = new QPushButton(QStringLiteral("&Keluar"), this);
    keluar->setObjectName(QStringLiteral("btkeluar"));
    connect(cari, &QPushButton::clicked, this, guarded::slot(this, &Tfpendaftarancari::btcariClick));
    connect(keluar, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cari);
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(keluar);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(owner);
    boxes->addWidget(business);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
}

void Tfpendaftarancari::fillLookups()
{
    fill(lookbu_, QStringLiteral("SELECT NMBU, KDBU, AYAT, JENIS FROM tabbdu ORDER BY KDBU"),
         [this](const QSqlQuery &q, int item) {
             lookbu_->setItemData(item, q.value(2), kAyatRole);
             lookbu_->setItemData(item, q.value(3), kJenisRole);
         });
    const QString districts = QStringLiteral("SELECT NMKEC, KEC FROM tabkec ORDER BY KEC");
    const QString subDistricts = QStringLiteral("SELECT NMKEL, KEL, KEC FROM tabkel ORDER BY KEC, KEL");
    fill(lookkec_, districts);
    fill(lookkecbu_, districts);
    fill(lookkel_, subDistricts);
    fill(lookkelbu_, subDistricts);
}

QString Tfpendaftarancari::mode() const
{
    return lblpenanda_->text();
}

void Tfpendaftarancari::setMode(const QString &mode)
{
    lblpenanda_->setText(mode);
}

TaxpayerFilter Tfpendaftarancari::filter() const
{
    TaxpayerFilter f;
    f.numbers = nomor_->text();
    f.kind = lookjenis_->currentText();
    f.group = lookgol_->currentText();
    f.businessType.kdbu = chosenCode(lookbu_);
    if (f.businessType.kdbu.isValid()) {
        f.businessType.ayat = lookbu_->currentData(kAyatRole).toString().trimmed();
        f.businessType.wholeKind = lookbu_->currentData(kJenisRole).toString().trimmed() == QLatin1String("0");
    }
    f.status = lookaktif_->currentText();
    f.ownerName = nama_->text();
    f.ownerDistrict = chosenCode(lookkec_);
    f.ownerSubDistrict = chosenCode(lookkel_);
    f.ownerAddress = alamat_->text();
    f.businessName = namabu_->text();
    f.businessDistrict = chosenCode(lookkecbu_);
    f.businessSubDistrict = chosenCode(lookkelbu_);
    f.businessAddress = alamatbu_->text();
    return f;
}

void Tfpendaftarancari::btcariClick()
{
    const TaxpayerSearchMode &searchMode = taxpayerSearchMode(mode());
    const SearchBuild build = buildTaxpayerSearch(searchMode.columns, filter(), engineOf(recordDb()));
    if (!build.ok()) {
        messages::warning(build.error, this);
        return;
    }
    try {
        runTaxpayerSearch(*dm()->Qpendaftaranview, build.statement);
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        return;
    }
    try {
        access_guard::markWindow(openResultWindow(searchMode), access_guard::neededBy(this));
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
    close();
}

Tfpendaftarancari *BukaPencarianWp(const QString &mode, bool closeOthers)
{
    if (closeOthers)
        CloseOtherForms(kWindowName);
    auto *search = qobject_cast<Tfpendaftarancari *>(FindForm(kWindowName));
    if (search && !search->isVisible())
        search = nullptr; // closed, waiting to be freed
    if (!search) {
        search = new Tfpendaftarancari;
        showWorkingWindow(search);
    }
    search->setMode(mode);
    bringToFront(search);
    return search;
}
