/*
 * Describes three arrears print windows as ListPrintSettings: two monthly lists that differ in
 * their year criterion and tax kinds, and an advertising list with criteria of its own. A search
 * goes to queryFor, which supplies the statement or nullopt when there is no tax table, and to
 * header, which fills the heading fields of the report. Box names tie the parts together, because
 * a criterion is declared under the same constant that header later reads. Criteria columns carry
 * the alias t, so the record table must keep that alias in the statements of collection_lists.
 */
#include "collection/collection_lists.h"
#include "collection/collection_signatory.h"
#include "collection/collection_windows.h"
#include "common/header_dates.h"
#include "db/server_clock.h"
#include "report/book_header.h"
#include "shell/office_settings.h"
#include "ui/tax_criteria.h"

// The monthly arrears lists (per tax kind, and before 2012) and the
// advertising arrears list.

namespace {

using Kind = CriteriaField::Kind;
using namespace tax_criteria;

// The boxes of the criteria, by the names a search is read with.
constexpr char kAssessmentYearBox[] = "DateTimePicker5";
constexpr char kAssessmentMonthsBox[] = "DateTimePicker";
constexpr char kMonthsTick[] = "cxCheckBulan";
constexpr char kCutOffBox[] = "cxDateEdit1";

// The collection filters on the method the record was assessed by.
const QString kMethodColumn = QStringLiteral("t.CARA");

const QString kArrearsTemplate = QStringLiteral("LaporanTunggakan");

// The buttons of the three windows: the preview, and the small print they do not have.
QList<ListAction> arrearsButtons(const QString &templateName)
{
    return {{.button = "cxButton1",
             .caption = QStringLiteral("&Cetak"),
             .output = ReportJob::Output::PrintGrid,
             .rows = ListAction::Rows::All,
             .templateName = templateName,
             .emptyMessage = kNothingFound,
             .showPrintCepat = true},
            {.button = "btreset", .caption = QStringLiteral("&Print Kecil"), .enabled = false}};
}

// The header fields every arrears list sends, before its own.
QList<ReportJob::Field> commonHeader(const Criteria &search)
{
    // The date is read once, so the three date fields of one print cannot differ around midnight.
    // The entry-date fields go out blank because none of these windows has an entry-date
    // criterion.
    const QDate today = WaktuServer().date();
    HeaderRow row{.judul = search.text(kHeadingBox),
                  .tglspt = book_header::tglspt(today),
                  .thesptstr = QString(),
                  .blesptstr = QString(),
                  .hrespt = QString(),
                  .tglcetak = book_header::tglcetak(today),
                  .tglcetakPanjang = book_header::tglcetakPanjang(today),
                  .cara1 = methodWords(search.text(kMethodBox))};
    // The signatory depends on the heading's number: heading 4 looks up kArrears for kind 4.
    // Without a number toInt gives 0, and the lookup is made with kind 0.
    row.signedBy(printSignatory(collection_prints::kArrears, search.value(kHeadingBox).toInt()));
    return headerRowFields(row);
}

ListPrintSettings monthlyArrears(const char *objectName, CriteriaField year, const QList<QVariant> &kinds)
{
    ListPrintSettings s{
        .objectName = objectName,
        .title = QStringLiteral("Cetak Laporan Tunggakan SKPD"),
        .criteria = {year, taxHeading(kinds, QStringLiteral("t")), subAccount(), district(), street(),
                     method(kMethodColumn)},
        .actions = arrearsButtons(kArrearsTemplate),
    };
    s.queryFor = [](const Criteria &search, QWidget *window) -> std::optional<ListQuery> {
        // The heading chosen decides which table is read, so the statement can only be built per
        // search and no fixed query is set here. Without a table the search stops before any SQL
        // is put together.
        const std::optional<QString> table = taxTable(search, window);
        if (!table)
            return std::nullopt;
        return collection_lists::monthlyArrears(*table);
    };
    s.header = [](const Criteria &search, const QWidget *) {
        QList<ReportJob::Field> fields = commonHeader(search);
        // The month stays empty because one row of this list already spreads the whole year over
        // twelve month columns.
        fields << ReportJob::Field{QStringLiteral("tahun"), headerYear(search.value(kPeriodYearBox))}
               << ReportJob::Field{QStringLiteral("bulan"), QString()};
        return fields;
    };
    s.searchGrid = false;
    s.panelTitle = QStringLiteral("Cetak Daftar Laporan Tunggakan SKPD");
    s.closeButton = "btkeluar";
    return s;
}

CriteriaField arrearsYear()
{
    return {.kind = Kind::TypedYear,
            .name = kPeriodYearBox,
            .caption = QStringLiteral("MASA PAJAK"),
            .column = QStringLiteral("t.THP"),
            .hint = QStringLiteral("THN:99     ")};
}

} // namespace

ListPrintSettings arrearsListSettings()
{
    return monthlyArrears("FormcetakTunggakanSKPD", arrearsYear(), {3, 4, 8});
}

ListPrintSettings arrearsBefore2012Settings()
{
    // This is a fresh copy of the year criterion, so the limits set on it do not reach the list
    // without a year limit.
    CriteriaField year = arrearsYear();
    year.emptyMessage = kNoKind;
    // The limit applies to the year in the two-digit form it is typed in, so 13 is refused with
    // the message below.
    year.highest = 12;
    year.tooHighMessage = QStringLiteral("Tahun pajak Hanya khusus sebelum 2012   !!!");
    return monthlyArrears("FormcetakTunggakanSKPD2012", year, {});
}

ListPrintSettings advertisingArrearsSettings()
{
    const QString alias; // the advertising list is not narrowed to the heading's accounts
    ListPrintSettings s{
        .objectName = "FormcetakTunggakanSKPDReklame",
        .title = QStringLiteral("Cetak Laporan Tunggakan SKPD Reklame"),
        .criteria = {{.kind = Kind::Year,
                      .name = kAssessmentYearBox,
                      .caption = QStringLiteral("Tahun SKPD "),
                      .column = QStringLiteral("t.THSKP"),
                      .tick = "cxCheckTahun"},
                     {.kind = Kind::MonthRange,
                      .name = kAssessmentMonthsBox,
                      .caption = QStringLiteral("Bulan SKPD "),
                      .column = QStringLiteral("t.BLSKP"),
                      .needs = kAssessmentYearBox,
                      .tick = kMonthsTick},
                     {Kind::Taxpayers, "edtnopok", QStringLiteral("NPWPD"), QStringLiteral("t.NOPOK")},
                     taxHeading({4}, alias),
                     subAccount(),
                     method(kMethodColumn),
                     kindLetter(),
                     sizeClass(),
                     {Kind::Before, kCutOffBox, QStringLiteral("Tanggal Cut Off"),
                      collection_lists::assessedOnColumn()},
                     district(),
                     street()},
        .query = collection_lists::advertisingArrears(),
        .actions = arrearsButtons(QStringLiteral("LaporanTunggakanReklame")),
    };
    s.queryFor = [](const Criteria &search, QWidget *window) -> std::optional<ListQuery> {
        // The table is only tested for presence, not used: the statement reads sptre whatever the
        // heading's number is. The test still matters, since it ends the search when the heading
        // gives no table.
        if (!taxTable(search, window))
            return std::nullopt;
        return collection_lists::advertisingArrears();
    };
    s.header = [](const Criteria &search, const QWidget *) {
        QList<ReportJob::Field> fields = commonHeader(search);
        // the office's header date, unless a year was chosen
        const QDate fixed = office_settings::advertisingArrearsHeaderDate();
        // Year and month fall back together. With no year chosen and a header date in March 2015,
        // the header shows 2015 and March, even if months were picked. With year 2014 and months 2
        // to 5 it shows 2014 and May, since value(1) takes the end of the range. With 2014 and no
        // months, the month is blank.
        const QVariant year = search.value(kAssessmentYearBox);
        const QVariant months = search.value(kAssessmentMonthsBox);
        const QDate cutOff = search.value(kCutOffBox).toDate();
        fields << ReportJob::Field{QStringLiteral("tahun"),
                                   QString::number(year.isNull() ? fixed.year() : year.toInt())}
               << ReportJob::Field{QStringLiteral("bulan"),
                                   year.isNull()     ? header_dates::monthName(fixed.month())
                                   : months.isNull() ? QString()
                                                     : header_dates::monthName(months.toList().value(1).toInt())}
               << ReportJob::Field{QStringLiteral("masaskpdawal"), header_dates::longDate(cutOff)}
               << ReportJob::Field{QStringLiteral("masaskpdakhir"), QString()}
               << ReportJob::Field{QStringLiteral("CARA2"), kindWords(search.text(kKindLetterBox))};
        return fields;
    };
    s.searchGrid = false;
    s.panelTitle = QStringLiteral("Laporan Tunggakan Reklame");
    s.closeButton = "btkeluar";
    return s;
}
