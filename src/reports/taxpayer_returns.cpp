/*
 * Lists one taxpayer's tax records of one kind for printing with the data-card template. The
 * chosen heading is resolved to a record table, returnsFor turns that table into a query, and
 * returnsHeader supplies the heading text. The query itself restricts only the business name; the
 * year and the taxpayer number are tied to it by the column names in the criteria. The aliases t
 * and wpr therefore have to agree between taxpayerReturnsQuery and taxpayerReturnsSettings.
 */
#include "reports/taxpayer_returns.h"

#include "db/district_text.h"
#include "report/book_header.h"
#include "reports/report_criteria.h"
#include "taxrecord/card_dates.h"

namespace {

using Kind = CriteriaField::Kind;
using namespace report_criteria;
using namespace tax_criteria;

std::optional<ListQuery> returnsFor(const Criteria &search, QWidget *window)
{
    // taxTable receives the window and the message, so a search without a table ends here with
    // nothing further shown.
    const std::optional<QString> table = taxTable(search, window, kNothingFound);
    if (!table)
        return std::nullopt;
    return taxpayerReturnsQuery(*table);
}

// The data-card template's header: the kind's name, the rest left empty.
QList<ReportJob::Field> returnsHeader(const Criteria &search, const QWidget *)
{
    const QString empty;
    // Designated initialisers have to follow the order in which the members are declared. Only
    // judul is filled, from search.text and not search.value.
    return headerRowFields({.judul = search.text(kHeadingBox),
                            .tglspt = empty,
                            .thesptstr = empty,
                            .blesptstr = empty,
                            .hrespt = empty,
                            .petugas = empty,
                            .nip = empty,
                            .tahun = empty,
                            .bulan = empty,
                            .cara1 = empty,
                            .cara2 = empty});
}

} // namespace

ListQuery taxpayerReturnsQuery(const QString &table)
{
    QStringList keys;
    // A missing number sorts as 0; left as NULL, its place would depend on the database. The id
    // settles ties between records of the same location and period.
    for (const char *c : {"KE", "THP", "BLP", "HRP"})
        keys << QStringLiteral("COALESCE(t.%1, 0)").arg(QLatin1String(c));
    keys << QStringLiteral("t.id");
    // A table name cannot be bound as a parameter, so it is put into the text: pass a name as
    // taxTable yields it, not typed input. The inner join drops records whose NOPOK is not in wpr.
    // cardDateColumns follows without a separator and has to begin with its own comma.
    return {
        .columns = QStringLiteral("wpr.BNAMA, wpr.NOPOK, t.KEC, t.KEL, wpr.BNAMA AS BNAMA2, t.JEN, t.THP, t.BLP, "
                                  "t.HRP, t.RPOMZ, t.PAJAK, t.THSPT, t.BLSPT, t.HRSPT")
                   + cardDateColumns(QStringLiteral("t")) + QStringLiteral(", ")
                   + district_text::cardColumn(QStringLiteral("t")),
        .from = QStringLiteral("wpr INNER JOIN %1 t ON t.NOPOK = wpr.NOPOK").arg(table),
        .where = QStringLiteral("wpr.BNAMA IS NOT NULL AND wpr.BNAMA <> ''"),
        .keys = keys,
        .rowId = QStringLiteral("t.id"),
    };
}

ListPrintSettings taxpayerReturnsSettings()
{
    // The sub-account depends on the heading through needs and, having no column, adds no
    // condition. Reset and search are disabled, which leaves cxButton1 as the one action that can
    // be used.
    ListPrintSettings s{
        .objectName = "FormCetakDaftarSPT",
        .title = QStringLiteral("Cetak Daftar SPT Per-WP"),
        .criteria = {{.kind = Kind::Year,
                      .name = "DateTimePicker1",
                      .caption = QStringLiteral("Tahun pajak"),
                      .column = QStringLiteral("t.THSPT")},
                     {.kind = Kind::Number,
                      .name = "edtnopok",
                      .caption = QStringLiteral("Nopok NPWP"),
                      .column = QStringLiteral("wpr.NOPOK"),
                      .emptyMessage = QStringLiteral("Nomor Pokok Npwp tidak boleh Kosong....!!!!")},
                     {.kind = Kind::TaxHeading,
                      .name = kHeadingBox,
                      .caption = QStringLiteral("Rekening Pajak"),
                      .column = QStringLiteral("t"),
                      .emptyMessage = QStringLiteral("Tentukan Rekening Pajak....!!!!")},
                     {.kind = Kind::SubAccount,
                      .name = kSubAccountBox,
                      .caption = QStringLiteral("Sub Rekening"),
                      .column = {},
                      .needs = kHeadingBox}},
        .actions = {{.button = "cxButton1",
                     .caption = QStringLiteral("&Cetak"),
                     .output = ReportJob::Output::PrintGrid,
                     .rows = ListAction::Rows::All,
                     .templateName = QStringLiteral("daftar kartu data pajak hotel.fr3"),
                     .emptyMessage = kNothingFound},
                    {.button = "btreset", .caption = QStringLiteral("&Reset"), .enabled = false},
                    {.button = "cxButton2", .caption = QStringLiteral("&Cari"), .enabled = false}},
    };
    s.queryFor = returnsFor;
    s.header = returnsHeader;
    s.searchGrid = false;
    s.panelTitle = QStringLiteral("Cetak Daftar SPT Per-WP");
    s.closeButton = "btkeluar";
    return s;
}
