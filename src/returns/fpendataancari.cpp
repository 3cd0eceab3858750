/*
 * Lets the operator search the tax records of one kind. The settings describe the fields, filter()
 * reads them by name into a TaxDataFilter, and runSearch() turns that into a statement and runs
 * it. showResult() then presents the rows in the grid, which depends on the search having been run
 * first. BukaPencarianPendataan() keeps a single visible search window.
 */
#include "returns/fpendataancari.h"

#include "common/tax_kind.h"
#include "db/connection.h"
#include "returns/fpendataangrid.h"
#include "shell/dispatch_window.h"
#include "shell/routines.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

namespace {

// The settings, CloseOtherForms and FindForm must all use this same name, or the open window would
// not be found again.
const QString kWindowName = QStringLiteral("fpendataancari");

const SearchFormSettings &searchSettings()
{
    using Kind = SearchField::Kind;
    using Place = SearchField::Place;
    // Built once, on the first call, and kept for the program's life, so the returned reference
    // stays valid.
    static const SearchFormSettings settings{
        kWindowName,
        QStringLiteral("Pencarian Data Pendataan"),
        QStringLiteral("Pemilik / Pribadi"),
        QStringLiteral(" Badan Usaha "),
        QList<SearchField>{
            {Kind::Lookup,
             "DBLookupComboBox1",
             QStringLiteral("Jenis Retribusi"),
             Place::Top,
             {},
             QStringLiteral("SELECT NMREK, AYT FROM tblrek WHERE PJK = 1 AND PAD = 1 AND JEN = 0 "
                            "ORDER BY PEND, PAD, PJK, AYT, JEN")},
            {Kind::Numbers, "nomor", QStringLiteral("No NPWPRD")},
            {Kind::Choices, "lookjenis", QStringLiteral("Penerimaan"), Place::Top, {"P", "R"}},
            {Kind::Choices, "lookgol", QStringLiteral("Golongan"), Place::Top, {"1", "2", "3", "4"}},
            {Kind::TickedMonth, "cxCheckBox1", QStringLiteral("Masa Pajak"), Place::Top, {}, {}, "DateTimePicker1"},
        } + placeFields(Place::Owner)
            + placeFields(Place::Business)
            + QList<SearchField>{{Kind::Date, "cxDateEdit1", QStringLiteral("Tgl Entri SPTPD"), Place::Below}},
    };
    return settings;
}

} // namespace

Tfpendataancari::Tfpendataancari(QWidget *parent)
    : SearchForm(searchSettings(), parent)
{
}

Tfpendataancari::~Tfpendataancari() = default;

// The names read here must match those in searchSettings(), including the owner and business
// fields that placeFields adds.
TaxDataFilter Tfpendataancari::filter() const
{
    TaxDataFilter f;
    const QVariant ayt = code("DBLookupComboBox1");
    // With no kind chosen the code is invalid and becomes an empty string, which runSearch()
    // refuses.
    f.ayt = ayt.isValid() ? ayt.toString() : QString();
    f.numbers = text("nomor");
    f.kind = text("lookjenis");
    f.group = text("lookgol");
    // Unticked, the period stays a null date and adds no condition; ticked with June 2024, the
    // search asks for THP 24 and BLP 6.
    if (ticked("cxCheckBox1"))
        f.period = date("DateTimePicker1");
    f.ownerName = text("nama");
    f.ownerDistrict = code("lookkec");
    f.ownerSubDistrict = code("lookkel");
    f.businessName = text("namabu");
    f.businessDistrict = code("lookkecbu");
    f.businessSubDistrict = code("lookkelbu");
    f.entryDate = date("cxDateEdit1");
    return f;
}

bool Tfpendataancari::runSearch()
{
    const TaxDataFilter f = filter();
    if (f.ayt.trimmed().isEmpty()) {
        messages::info(office_texts::taxKindFirst(), this);
        return false;
    }
    // The statement is built before anything runs, so a refused filter leaves the previous result
    // open.
    const SearchBuild build = buildTaxDataSearch(f, engineOf(recordDb()));
    if (!build.ok()) {
        messages::warning(build.error, this);
        return false;
    }
    // The table name comes from the same trimmed code as the statement, because a later rerun uses
    // the two together.
    runTaxDataSearch(build.statement, TabelPajak(f.ayt.trimmed()));
    return true;
}

QWidget *Tfpendataancari::showResult()
{
    return showSearchResult<Tfpendataangrid>(
        QStringLiteral("fpendataangrid"), [] { return new Tfpendataangrid; },
        [](Tfpendataangrid &grid) { grid.showResult(); });
}

Tfpendataancari *BukaPencarianPendataan()
{
    CloseOtherForms(kWindowName);
    // The cast gives null both when no window is found and when it is of another class; either way
    // a new one is made below.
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
