/*
 * Declares the taxpayer search's fields as data and turns what the operator entered into a
 * TaxpayerFilter. runSearch() takes the mode from the hidden label, builds a statement for it and
 * leaves the rows in the shared Qpendaftaranview. showResult() looks the same mode up again and
 * opens the window it names, which reads that dataset. The mode has to be set before a search
 * runs, so BukaPencarianWp() sets it on each call.
 */
#include "register/fpendaftarancari.h"

#include "db/connection.h"
#include "db/data_module.h"
#include "register/fpendaftarangrid.h"
#include "register/fpendaftarangridkartudata.h"
#include "shell/dispatch_window.h"
#include "shell/routines.h"
#include "ui/messages.h"

#include <QLabel>

namespace {

const QString &kWindowName = kSearchWindow;

// The business types keep their tax kind and JENIS as the item's next keys.
constexpr int kAyatKey = 1;
// These positions follow the SELECT of `lookbu` after NMBU: KDBU is read without an index, AYAT is
// 1 and JENIS is 2. Reordering its columns changes what filter() reads.
constexpr int kJenisKey = 2;

const SearchFormSettings &searchSettings()
{
    using Kind = SearchField::Kind;
    using Place = SearchField::Place;
    static const SearchFormSettings settings{
        kWindowName,
        QStringLiteral("Pencarian Data"),
        QStringLiteral(" Pemilik / Pribadi"),
        QStringLiteral(" Badan Usaha "),
        QList<SearchField>{
            // Typing takes only digits: a pasted list such as "12,15" is the
            // one way to search several numbers.
            {Kind::Numbers, "nomor", QStringLiteral("No NPWPRD"), Place::Top, {}, {}, nullptr, true},
            {Kind::Choices, "lookjenis", QStringLiteral("Penerimaan"), Place::Top, {"P", "R"}},
            {Kind::Choices, "lookgol", QStringLiteral("Golongan"), Place::Top, {"1", "2", "3", "4"}},
            {Kind::Lookup,
             "lookbu",
             QStringLiteral("Badan usaha"),
             Place::Top,
             {},
             QStringLiteral("SELECT NMBU, KDBU, AYAT, JENIS FROM tabbdu ORDER BY KDBU")},
            {Kind::Choices, "lookaktif", QStringLiteral("Aktif/ Tdk Aktif"), Place::Top, {"aktif", "tidak aktif"}},
        } + placeFields(Place::Owner)
            + QList<SearchField>{{Kind::Text, "alamat", QStringLiteral("Alamat"), Place::Owner}}
            + placeFields(Place::Business)
            + QList<SearchField>{{Kind::Text, "alamatbu", QStringLiteral("Alamat"), Place::Business}},
        true,
    };
    return settings;
}

Tfpendaftarangrid *openResultWindow(const TaxpayerSearchMode &mode)
{
    const QString name = QLatin1String(mode.resultWindow);
    return showSearchResult<Tfpendaftarangrid>(
        name,
        [&]() -> Tfpendaftarangrid * {
            // The subclass changes nothing but the window name, so this choice has to agree with
            // the name passed to showSearchResult().
            if (name == kCardResultWindow)
                return new Tfpendaftarangridkartudata;
            return new Tfpendaftarangrid;
        },
        [&](Tfpendaftarangrid &grid) { grid.showResultOf(mode); });
}

} // namespace

Tfpendaftarancari::Tfpendaftarancari(QWidget *parent)
    : SearchForm(searchSettings(), parent)
{
    // Starts as "0", so mode() returns a mode even before setMode() is called.
    lblpenanda_ = new QLabel(QStringLiteral("0"), this);
    lblpenanda_->setObjectName(QStringLiteral("lblpenanda"));
    lblpenanda_->hide();
}

Tfpendaftarancari::~Tfpendaftarancari() = default;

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
    f.numbers = text("nomor");
    f.kind = text("lookjenis");
    f.group = text("lookgol");
    f.businessType.kdbu = code("lookbu");
    // With no business type chosen, kdbu is invalid and ayat and wholeKind keep their defaults.
    // Otherwise a trimmed JENIS of "0" sets wholeKind: " 0 " gives true, "1" gives false.
    if (f.businessType.kdbu.isValid()) {
        f.businessType.ayat = code("lookbu", kAyatKey).toString().trimmed();
        f.businessType.wholeKind = code("lookbu", kJenisKey).toString().trimmed() == QLatin1String("0");
    }
    f.status = text("lookaktif");
    f.ownerName = text("nama");
    f.ownerDistrict = code("lookkec");
    f.ownerSubDistrict = code("lookkel");
    f.ownerAddress = text("alamat");
    f.businessName = text("namabu");
    f.businessDistrict = code("lookkecbu");
    f.businessSubDistrict = code("lookkelbu");
    f.businessAddress = text("alamatbu");
    return f;
}

bool Tfpendaftarancari::runSearch()
{
    const TaxpayerSearchMode &searchMode = taxpayerSearchMode(mode());
    const SearchBuild build = buildTaxpayerSearch(searchMode.columns, filter(), engineOf(recordDb()));
    // A refused filter returns before Qpendaftaranview is handed to the search, so the rows of an
    // earlier search are left as they were.
    if (!build.ok()) {
        messages::warning(build.error, this);
        return false;
    }
    runTaxpayerSearch(*dm()->Qpendaftaranview, build.statement);
    return true;
}

QWidget *Tfpendaftarancari::showResult()
{
    return openResultWindow(taxpayerSearchMode(mode()));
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
    // Set on a new and a reused window alike: a search open in mode "0" and called for again with
    // "1" changes its columns and result window, while setMode() leaves the entered fields alone.
    search->setMode(mode);
    bringToFront(search);
    return search;
}
