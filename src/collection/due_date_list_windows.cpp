#include "collection/collection_lists.h"
#include "collection/collection_signatory.h"
#include "collection/collection_windows.h"
#include "common/header_dates.h"
#include "db/server_clock.h"
#include "shell/office_settings.h"
#include "ui/tax_criteria.h"

// The advertising due-date list (the records whose display ends in a date
// range, on paper and on the small print) and the data-card list of a period.

namespace {

using Kind = CriteriaField::Kind;
using namespace tax_criteria;

// The collection filters on the method the record was assessed by.
const QString kMethodColumn = QStringLiteral("t.CARA");

constexpr int kAdvertising = 4;

// The typed period first, then the advertising heading, then the rest.
QList<CriteriaField> advertisingCriteria(QList<CriteriaField> fields)
{
    fields.insert(3, taxHeading({kAdvertising}, QStringLiteral("t")));
    return fields;
}

// The advertising heading only: sptre, whatever the heading's number says.
std::optional<ListQuery> whenAdvertising(const Criteria &search, QWidget *window, const ListQuery &query)
{
    if (!taxTable(search, window))
        return std::nullopt;
    return query;
}

// `bulan` of the due-date list: with the day, the month's name; with year
// and month only, a one-digit month as typed with a "0" before it.
QString dueDateMonth(const Criteria &search)
{
    const QVariant month = search.value("Edit14");
    if (month.isNull())
        return {};
    if (search.value("Edit15").isNull() && search.text("Edit14").size() == 1)
        return QStringLiteral("0") + search.text("Edit14");
    return header_dates::monthName(month.toInt());
}

} // namespace

ListPrintSettings dueDateListSettings()
{
    QList<CriteriaField> fields = typedDate("Edit13", "Edit14", "Edit15", QStringLiteral("MASA PAJAK"),
                                            QStringLiteral("P"));
    fields << subAccount(QStringLiteral("t.JEN"), {62})
           << typedDate("thetahun", "bletahun", "hretahun", QStringLiteral("Tgl.Entry SPT"), QStringLiteral("ESPT"))
           << district() << street();
    CriteriaField officialOnly = method(kMethodColumn);
    officialOnly.forced = QStringLiteral("O");
    fields << officialOnly << kindLetter() << sizeClass()
           << CriteriaField{.kind = Kind::DateRange,
                            .name = "DateTimePicker",
                            .caption = QStringLiteral("Tgl. Jatuh Tempo"),
                            .column = collection_lists::displayEndColumn(),
                            .emptyMessage = QStringLiteral("Tgl. Jatuh Tempo harus diisi")};
    const QString templateName = QStringLiteral("DaftarJatuhTempo");
    ListPrintSettings s{
        .objectName = "FormcetakJatuhtempo",
        .title = QStringLiteral("Cetak Jatuh Tempo"),
        .criteria = advertisingCriteria(fields),
        .actions = {{.button = "cxButton1",
                     .caption = QStringLiteral("&Cetak"),
                     .output = ReportJob::Output::PrintGrid,
                     .rows = ListAction::Rows::All,
                     .templateName = templateName,
                     .emptyMessage = kNothingFound,
                     .showPrintCepat = true},
                    // the small print covers every advertising account, found or not
                    {.button = "btreset",
                     .caption = QStringLiteral("&Print Kecil"),
                     .output = ReportJob::Output::SmallPrint,
                     .rows = ListAction::Rows::All,
                     .templateName = templateName,
                     .leavesOut = {QStringLiteral("t.JEN")}}},
    };
    s.queryFor = [](const Criteria &search, QWidget *window) {
        return whenAdvertising(search, window, collection_lists::dueDates(office_settings::excludedTaxpayer()));
    };
    s.header = [](const Criteria &search, const QWidget *) -> QList<ReportJob::Field> {
        const PrintSignatory signs = printSignatory(collection_prints::kDueDates, kAdvertising);
        return {{QStringLiteral("JUDUL"), search.text("DBLookupComboBox1")},
                {QStringLiteral("TGLSPT"), WaktuServer().date().toString(QStringLiteral("d/MM/yy"))},
                {QStringLiteral("thesptstr"), search.text("thetahun")},
                {QStringLiteral("blesptstr"), search.text("bletahun")},
                {QStringLiteral("hrespt"), search.text("hretahun")},
                {QStringLiteral("petugas"), signs.petugas},
                {QStringLiteral("nip"), signs.nip},
                {QStringLiteral("tahun"), headerYear(search.value("Edit13"))},
                {QStringLiteral("bulan"), dueDateMonth(search)},
                {QStringLiteral("CARA1"), methodWords(search.text("Edit16"))},
                {QStringLiteral("CARA2"), kindWords(search.text("Edit17"))}};
    };
    s.searchGrid = false;
    s.panelTitle = QStringLiteral("Daftar Kartu Data Pajak Reklame");
    s.closeButton = "btkeluar";
    return s;
}

ListPrintSettings dueDateDataCardSettings()
{
    QList<CriteriaField> fields = typedDate("Edit13", "Edit14", "Edit15", QStringLiteral("TANGGAL SPT"),
                                            QStringLiteral("P"));
    fields << subAccount() << method(kMethodColumn) << kindLetter(QStringLiteral("Tetai(T) / Insidentil(I)"))
           << sizeClass();
    ListPrintSettings s{
        .objectName = "FormcetakkartudataJatuhtempo",
        .title = QStringLiteral("Cetak Kartu Data Reklame Jatuh Tempo"),
        .criteria = advertisingCriteria(fields),
        .actions = {{.button = "cxButton1",
                     .caption = QStringLiteral("&Cetak"),
                     .output = ReportJob::Output::PrintGrid,
                     .rows = ListAction::Rows::All,
                     .templateName = QStringLiteral("DAFTAR KARTU DATA PAJAK REKLAME"),
                     .emptyMessage = kNothingFound},
                    {.button = "btreset", .caption = QStringLiteral("&Reset"), .enabled = false},
                    {.button = "cxButton2", .caption = QStringLiteral("&Cari"), .enabled = false}},
    };
    s.queryFor = [](const Criteria &search, QWidget *window) {
        return whenAdvertising(search, window, collection_lists::dataCards());
    };
    s.header = [](const Criteria &search, const QWidget *) -> QList<ReportJob::Field> {
        const QStringList typed{search.text("Edit13"), search.text("Edit14"), search.text("Edit15")};
        return {{QStringLiteral("JUDUL"), search.text("DBLookupComboBox1")},
                {QStringLiteral("TGLSPT"), typed.join(QLatin1Char('/'))},
                {QStringLiteral("tahun"), headerYear(search.value("Edit13"))},
                {QStringLiteral("bulan"),
                 search.value("Edit14").isNull() ? QString() : header_dates::monthName(search.value("Edit14").toInt())},
                {QStringLiteral("CARA1"), methodWords(search.text("Edit16"))},
                {QStringLiteral("CARA2"), kindWords(search.text("Edit17"))}};
    };
    s.searchGrid = false;
    s.panelTitle = QStringLiteral("Daftar Kartu Data Pajak Reklame Jatuh Tempo");
    s.closeButton = "btkeluar";
    return s;
}
