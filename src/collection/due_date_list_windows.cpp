#include "collection/collection_lists.h"
#include "collection/collection_signatory.h"
#include "collection/collection_windows.h"
#include "common/header_dates.h"
#include "db/server_clock.h"
#include "db/signatory.h"
#include "report/book_header.h"
#include "shell/office_settings.h"
#include "ui/tax_criteria.h"

// The advertising due-date list (the records whose display ends in a date
// range, on paper and on the small print) and the data-card list of a period.

namespace {

using Kind = CriteriaField::Kind;
using namespace tax_criteria;

// The boxes of the criteria, by the names a search is read with.
constexpr char kDueDateBox[] = "DateTimePicker";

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
    const QVariant month = search.value(kPeriodMonthBox);
    if (month.isNull())
        return {};
    if (search.value(kPeriodDayBox).isNull() && search.text(kPeriodMonthBox).size() == 1)
        return QStringLiteral("0") + search.text(kPeriodMonthBox);
    return header_dates::monthName(month.toInt());
}

} // namespace

ListPrintSettings dueDateListSettings()
{
    QList<CriteriaField> fields = typedDate(kPeriodYearBox, kPeriodMonthBox, kPeriodDayBox,
                                            QStringLiteral("MASA PAJAK"), QStringLiteral("P"));
    fields << subAccount(QStringLiteral("t.JEN"), {62})
           << typedDate(kEntryYearBox, kEntryMonthBox, kEntryDayBox, QStringLiteral("Tgl.Entry SPT"),
                        QStringLiteral("ESPT"))
           << district() << street();
    CriteriaField officialOnly = method(kMethodColumn);
    officialOnly.forced = QStringLiteral("O");
    fields << officialOnly << kindLetter() << sizeClass()
           << CriteriaField{.kind = Kind::DateRange,
                            .name = kDueDateBox,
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
        const QDate today = WaktuServer().date();
        // TGLSPT keeps its short form for the templates that print it; the
        // shipped list is signed with the long date, as the arrears lists are
        HeaderRow row{.judul = search.text(kHeadingBox),
                      .tglspt = book_header::tglspt(today),
                      .thesptstr = search.text(kEntryYearBox),
                      .blesptstr = search.text(kEntryMonthBox),
                      .hrespt = search.text(kEntryDayBox),
                      .tahun = headerYear(search.value(kPeriodYearBox)),
                      .bulan = dueDateMonth(search),
                      .tglcetakPanjang = book_header::tglcetakPanjang(today),
                      .cara1 = methodWords(search.text(kMethodBox)),
                      .cara2 = kindWords(search.text(kKindLetterBox))};
        row.signedBy(printSignatory(collection_prints::kDueDates, kAdvertising));
        return headerRowFields(row);
    };
    s.searchGrid = false;
    s.panelTitle = QStringLiteral("Daftar Kartu Data Pajak Reklame");
    s.closeButton = "btkeluar";
    return s;
}

ListPrintSettings dueDateDataCardSettings()
{
    QList<CriteriaField> fields = typedDate(kPeriodYearBox, kPeriodMonthBox, kPeriodDayBox,
                                            QStringLiteral("TANGGAL SPT"), QStringLiteral("P"));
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
        const QStringList typed{search.text(kPeriodYearBox), search.text(kPeriodMonthBox), search.text(kPeriodDayBox)};
        const QVariant month = search.value(kPeriodMonthBox);
        // the window has no entry date: the card's "Tgl.Entry SPT" shows the typed date
        HeaderRow row{.judul = search.text(kHeadingBox),
                      .tglspt = typed.join(QLatin1Char('/')),
                      .thesptstr = typed[0],
                      .blesptstr = typed[1],
                      .hrespt = typed[2],
                      .tahun = headerYear(search.value(kPeriodYearBox)),
                      .bulan = month.isNull() ? QString() : header_dates::monthName(month.toInt()),
                      .cara1 = methodWords(search.text(kMethodBox)),
                      .cara2 = kindWords(search.text(kKindLetterBox))};
        row.signedBy(dataCardSignatory(QString::number(kAdvertising)));
        return headerRowFields(row);
    };
    s.searchGrid = false;
    s.panelTitle = QStringLiteral("Daftar Kartu Data Pajak Reklame Jatuh Tempo");
    s.closeButton = "btkeluar";
    return s;
}
