// The receivables report of underpayment assessments: per record the
// assessment, its direct payments and the payments of each term of its plan
// (a counter slip counts at once, as a ledger row does), listed while it is
// not paid directly and the instalments have not reached the total. A plan
// counts once, on its period's plan record, whatever the locations it
// covers: its total is the plan's, and what it still owes is its unpaid
// terms. The grid and the print read one statement.
#include "collection/open_plans.h"
#include "collection/warning_letter_frame.h"
#include "collection/warning_letters.h"

#include "common/tax_kind.h"
#include "taxrecord/record_money.h"
#include "taxrecord/record_rows.h"

using namespace warning_frame;
using Kind = CriteriaField::Kind;

namespace {

// The boxes of the criteria, by the names a search is read with.
constexpr char kKindBox[] = "lookpajak";

constexpr int kTerms = 12;

// What a ledger row of an instalment term pays of the plan's principal (its
// interest and penalty ride on it in BUSKP and DDSKP and are no principal),
// and what a direct one adds up to.
const QString kInstalmentPaid = QStringLiteral("COALESCE(s.RPSET, 0)");
const QString kDirectPaid = QStringLiteral("COALESCE(s.RPSET, 0) + COALESCE(s.BUSKP, 0) + COALESCE(s.DDSKP, 0)");

// The record's own tax rows, of the ledger or of a slip not yet validated
// (money taken at the counter counts as paid at once, as in the receivables
// book, the card and the letters): those that pay its SKPDKB, and those that
// pay the terms of its period's plan when the plan is the record's.
QString ledgerOfRecord(const QString &table)
{
    return QStringLiteral("(%1) OR (%2 AND t.id = %3)")
        .arg(underpaymentPaymentRow(QStringLiteral("s"), QStringLiteral("t"), table),
             instalmentPaymentRow(QStringLiteral("s"), QStringLiteral("t"), table),
             planRecordOf(QStringLiteral("t"), table));
}

// Per record: its direct payments, each term's and all of them.
QString ledgerSums()
{
    const QString instalment = rowLetterIs(RowLetter::Instalment, QStringLiteral("s"));
    const QString direct = rowLetterIs(RowLetter::Underpayment, QStringLiteral("s"));
    QStringList sums{QStringLiteral("SUM(CASE WHEN %1 THEN COALESCE(s.RPSET, 0) ELSE 0 END) AS tunai").arg(direct)};
    for (int k = 1; k <= kTerms; ++k)
        sums << QStringLiteral("SUM(CASE WHEN %1 AND s.KEP = %2 THEN %3 ELSE 0 END) AS ang%2")
                    .arg(instalment)
                    .arg(k)
                    .arg(kInstalmentPaid);
    sums << QStringLiteral("SUM(CASE WHEN %1 THEN %2 WHEN %3 THEN %4 ELSE 0 END) AS totalangsur")
                .arg(instalment, kInstalmentPaid, direct, kDirectPaid);
    return sums.join(QStringLiteral(", "));
}

const char *const kRecordColumns[] = {"THP",  "BLP",  "PR",   "GOL",  "NOPOK", "KEC",  "KEL",  "PAJAKP", "THKB",
                                      "BLKB", "HRKB", "NOKB", "PAKB", "NAKB",  "BAKB", "BUKB", "ADKB",   "RPKB"};

// An SKPDKB not paid directly, listed while its instalments have not reached
// its total: the plan's total where its period has a plan (on the plan's
// record alone), else its own.
std::optional<ListQuery> reportRows(const Criteria &search)
{
    const QString table = chosenTable(search);
    if (table.isEmpty())
        return std::nullopt;
    QStringList termColumns, groupBy{QStringLiteral("t.id"), QStringLiteral("wpr.BNAMA"), QStringLiteral("wpr.BAL"),
                                     QStringLiteral("p.NOPOK"), QStringLiteral("p.Totaltagihan")};
    for (int k = 1; k <= kTerms; ++k)
        termColumns << QStringLiteral("r.ang%1").arg(k);
    for (const char *column : kRecordColumns)
        groupBy << QStringLiteral("t.%1").arg(QLatin1String(column));
    ListQuery q;
    q.columns = QStringLiteral("r.id, r.THP, r.BLP, r.BNAMA, r.BAL, r.PR, r.GOL, r.NOPOK, r.KEC, r.KEL, r.pokok,"
                               " r.THKB, r.BLKB, r.HRKB, r.NOKB, r.PAKB, r.denda, r.BAKB, r.bunga, r.ADKB, r.total,"
                               " r.tunai, %1, r.totalangsur")
                    .arg(termColumns.join(QStringLiteral(", ")));
    q.from = QStringLiteral("(SELECT t.id AS id, t.THP AS THP, t.BLP AS BLP, wpr.BNAMA AS BNAMA, wpr.BAL AS BAL,"
                            " t.PR AS PR, t.GOL AS GOL, t.NOPOK AS NOPOK, t.KEC AS KEC, t.KEL AS KEL,"
                            " t.PAJAKP AS pokok, t.THKB AS THKB, t.BLKB AS BLKB, t.HRKB AS HRKB, t.NOKB AS NOKB,"
                            " t.PAKB AS PAKB, t.NAKB AS denda, t.BAKB AS BAKB, t.BUKB AS bunga, t.ADKB AS ADKB,"
                            " CASE WHEN p.NOPOK IS NULL THEN t.RPKB ELSE p.Totaltagihan END AS total, %1"
                            " FROM %2 t INNER JOIN wpr ON wpr.NOPOK = t.NOPOK LEFT JOIN %7 ON %8"
                            " LEFT JOIN %6 s ON %3"
                            " WHERE t.NOPOK IS NOT NULL AND NOT %4"
                            " AND (t.NOKB IS NOT NULL OR (p.NOPOK IS NOT NULL AND t.id = %9))"
                            " AND (p.NOPOK IS NULL OR t.id = %9) GROUP BY %5) r")
                 .arg(ledgerSums(), table, ledgerOfRecord(table),
                      record_money::underpaymentPaid(QStringLiteral("t"), table), groupBy.join(QStringLiteral(", ")),
                      moneyReceivedRows(), open_plans::planSums(), open_plans::planSumsOfRecord(),
                      planRecordOf(QStringLiteral("t"), table));
    q.where = QStringLiteral("r.totalangsur < r.total");
    q.params.insert(QStringLiteral("tabel"), table);
    q.keys = {QStringLiteral("COALESCE(r.THKB, 0)"), QStringLiteral("COALESCE(r.BLKB, 0)"),
              QStringLiteral("COALESCE(r.HRKB, 0)"), QStringLiteral("r.NOPOK"), QStringLiteral("r.id")};
    q.rowId = QStringLiteral("r.id");
    return q;
}

QList<GridColumn> reportColumns()
{
    QList<GridColumn> columns;
    for (const char *field : {"THP", "BLP", "BNAMA", "BAL", "PR", "GOL", "NOPOK", "KEC", "KEL"})
        columns.append({QString::fromLatin1(field), {}});
    columns.append({QStringLiteral("pokok"), {}, false, true});
    for (const char *field : {"THKB", "BLKB", "HRKB", "NOKB"})
        columns.append({QString::fromLatin1(field), {}});
    for (const char *field : {"PAKB", "denda", "BAKB", "bunga", "ADKB", "total", "tunai"})
        columns.append({QString::fromLatin1(field), {}, false, true});
    for (int k = 1; k <= kTerms; ++k)
        columns.append({QStringLiteral("ang%1").arg(k), {}, false, true});
    columns.append({QStringLiteral("totalangsur"), {}, false, true});
    return columns;
}

// The report's title by the tax kind.
QString titleOf(const QString &kind)
{
    static const QHash<QString, QString> titles{
        {QStringLiteral("1"), QStringLiteral("HOTEL")},           {QStringLiteral("2"), QStringLiteral("RUMAH MAKAN")},
        {QStringLiteral("3"), QStringLiteral("HIBURAN")},         {QStringLiteral("7"), QStringLiteral("PARKIR")},
        {QStringLiteral("8"), QStringLiteral("AIR BAWAH TANAH")}, {QStringLiteral("11"), QStringLiteral("BPHTB")},
        {QStringLiteral("23"), QStringLiteral("SEWA ASET")}};
    return titles.value(kind);
}

CriteriaField yearBox(const char *name, const char *caption, const char *column, const char *checkBox)
{
    CriteriaField field{Kind::Year, name, QString::fromUtf8(caption), QString::fromLatin1(column)};
    field.checkBox = checkBox;
    return field;
}

} // namespace

ListPrintSettings receivablesReport()
{
    CriteriaField taxpayer = taxpayers(QStringLiteral("r.NOPOK"));
    taxpayer.caption = QStringLiteral("No. Pokok");
    return ListPrintSettings{
        .objectName = "FormLaporanPiutangPajakperTHKB",
        .title = QStringLiteral("Form Laporan Pajak per Tahun SKPDKB "),
        .criteria = {taxKind(kKindBox, {}), yearBox("date1", "Tahun Penetapan SKPDKB", "r.THKB", "cxCheckBox1"),
                     yearBox("date2", "Tahun Pajak", "r.THP", "cxCheckBox2"), taxpayer},
        .query = {},
        .queryFor = [](const Criteria &search, QWidget *) { return reportRows(search); },
        .table = QStringLiteral("sptht"),
        .columns = reportColumns(),
        .actions = {{.button = "cxButton3",
                     .caption = QStringLiteral("CETAK"),
                     .rows = ListAction::Rows::All,
                     .templateName = QStringLiteral("laporan piutang berdasar skpdkb"),
                     .header = [](const Criteria &search, const QWidget *) -> QList<ReportJob::Field> {
                         return {{QStringLiteral("pajak"), search.text(kKindBox)},
                                 {QStringLiteral("judul"), titleOf(search.value(kKindBox).toString())},
                                 {QStringLiteral("berdasar"), QStringLiteral("JIN")}};
                     }}},
        .tickAll = false,
        .ticks = false,
    };
}
