/*
 * Describes a print window with a year box, a month box and one print button, and leaves the
 * running of it to the list skeleton. The box names are the keys under which both the query and
 * the header read the search, so the criteria must use the same constants.
 */
#include "common/header_dates.h"
#include "reports/receipts_ledger_query.h"
#include "reports/treasurer_books.h"

// The month sheet of the daily receipts per tax kind.

namespace {

// The boxes of the criteria, by the names a search is read with.
constexpr char kYearBox[] = "DateTimePicker2";
constexpr char kMonthBox[] = "DateTimePicker1";

} // namespace

ListPrintSettings dailyRecapSettings()
{
    using Kind = CriteriaField::Kind;
    ListPrintSettings s{
        .objectName = "FRekapPenerimaanHarian",
        .title = QStringLiteral("Form Rekapitulasi Penerimaan Harian "),
        .criteria = {{.kind = Kind::Year, .name = kYearBox, .caption = QStringLiteral("Tahun"), .column = {}},
                     {.kind = Kind::Month, .name = kMonthBox, .caption = QStringLiteral("Bulan"), .column = {}}},
        .actions = {{.button = "cxButton2",
                     .caption = QStringLiteral("&Cetak"),
                     .output = ReportJob::Output::PrintGrid,
                     .rows = ListAction::Rows::All,
                     .templateName = QStringLiteral("BUKU REKAPITULASI PENERIMAAN HARIAN PENGELOLAAN KEUANGAN.fr3")}},
        .header =
            [](const Criteria &search, const QWidget *) {
                // The header shows the year in full and the month by name, while the query below
                // takes numbers.
                return QList<ReportJob::Field>{
                    {QStringLiteral("tahun"), QString::number(search.value(kYearBox).toInt())},
                    {QStringLiteral("bulan"), header_dates::monthName(search.value(kMonthBox).toInt())},
                    {QStringLiteral("berdasar"), QStringLiteral("JIN")}};
            },
    };
    s.queryFor = [](const Criteria &search, QWidget *) -> std::optional<ListQuery> {
        // The query wants a two-digit year: 2024 is passed as 24. A query is returned for any
        // search, so nothing is refused here.
        return dailyRecapQuery(search.value(kYearBox).toInt() - 2000, search.value(kMonthBox).toInt());
    };
    s.searchGrid = false;
    s.panelTitle = QStringLiteral("Buku Rekapitulasi Penerimaan Harian");
    return s;
}
