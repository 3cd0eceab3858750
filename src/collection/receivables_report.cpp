// The receivables report of underpayment assessments: per record the
// assessment, its direct payments and the payments of each instalment term,
// listed while nothing was paid directly and the instalments have not
// reached the total. The grid and the print read one statement.
#include "collection/warning_letter_frame.h"
#include "collection/warning_letters.h"

#include "common/tax_kind.h"

using namespace warning_frame;
using Kind = CriteriaField::Kind;

namespace {

// The boxes of the criteria, by the names a search is read with.
constexpr char kKindBox[] = "lookpajak";

constexpr int kTerms = 12;

// What a ledger row of an instalment payment adds up to, and of a direct one.
const QString kInstalmentPaid = QStringLiteral(
    "COALESCE(s.RPSET, 0) + COALESCE(s.BUSKP, 0) + COALESCE(s.DDSKP, 0) + COALESCE(s.NAIK, 0)");
const QString kDirectPaid = QStringLiteral("COALESCE(s.RPSET, 0) + COALESCE(s.BUSKP, 0) + COALESCE(s.DDSKP, 0)");

// The ledger of each period on the chosen kind's account (:ayt): its direct
// payments, each term's and all of them (tax accounts only, an empty month or
// day as 0).
QString ledgerSums()
{
    QStringList terms;
    for (int k = 1; k <= kTerms; ++k)
        terms << QStringLiteral("SUM(CASE WHEN s.AYSU = 'A' AND s.KEP = %1 THEN %2 ELSE 0 END) AS ang%1")
                     .arg(k)
                     .arg(kInstalmentPaid);
    return QStringLiteral("(SELECT s.NOPOK AS NOPOK, s.THP AS THP, COALESCE(s.BLP, 0) AS BLP,"
                          " COALESCE(s.HRP, 0) AS HRP,"
                          " SUM(CASE WHEN s.AYSU = 'K' THEN COALESCE(s.RPSET, 0) ELSE 0 END) AS tunai, %1,"
                          " SUM(CASE WHEN s.AYSU = 'A' THEN %2 ELSE %3 END) AS totalangsur"
                          " FROM seto s WHERE s.AYSU IN ('K', 'A') AND COALESCE(s.PJK, 0) = 1 AND s.AYT = :ayt"
                          " GROUP BY s.NOPOK, s.THP, COALESCE(s.BLP, 0), COALESCE(s.HRP, 0)) l")
        .arg(terms.join(QStringLiteral(", ")), kInstalmentPaid, kDirectPaid);
}

std::optional<ListQuery> reportRows(const Criteria &search)
{
    const QString table = chosenTable(search);
    if (table.isEmpty())
        return std::nullopt;
    QStringList terms, termColumns;
    for (int k = 1; k <= kTerms; ++k) {
        terms << QStringLiteral("COALESCE(l.ang%1, 0) AS ang%1").arg(k);
        termColumns << QStringLiteral("r.ang%1").arg(k);
    }
    ListQuery q;
    q.columns = QStringLiteral("r.id, r.THP, r.BLP, r.BNAMA, r.BAL, r.PR, r.GOL, r.NOPOK, r.KEC, r.KEL, r.pokok,"
                               " r.THKB, r.BLKB, r.HRKB, r.NOKB, r.PAKB, r.denda, r.BAKB, r.bunga, r.ADKB, r.total,"
                               " r.tunai, %1, r.totalangsur")
                    .arg(termColumns.join(QStringLiteral(", ")));
    q.from = QStringLiteral("(SELECT t.id AS id, t.THP AS THP, t.BLP AS BLP, wpr.BNAMA AS BNAMA, wpr.BAL AS BAL,"
                            " t.PR AS PR, t.GOL AS GOL, t.NOPOK AS NOPOK, t.KEC AS KEC, t.KEL AS KEL,"
                            " t.PAJAKP AS pokok, t.THKB AS THKB, t.BLKB AS BLKB, t.HRKB AS HRKB, t.NOKB AS NOKB,"
                            " t.PAKB AS PAKB, t.NAKB AS denda, t.BAKB AS BAKB, t.BUKB AS bunga, t.ADKB AS ADKB,"
                            " t.RPKB AS total, COALESCE(l.tunai, 0) AS tunai, %1,"
                            " COALESCE(l.totalangsur, 0) AS totalangsur"
                            " FROM %2 t INNER JOIN wpr ON wpr.NOPOK = t.NOPOK LEFT JOIN %3"
                            " ON l.NOPOK = t.NOPOK AND l.THP = t.THP AND l.BLP = COALESCE(t.BLP, 0)"
                            " AND l.HRP = COALESCE(t.HRP, 0)"
                            " WHERE t.NOPOK IS NOT NULL AND t.NOKB IS NOT NULL) r")
                 .arg(terms.join(QStringLiteral(", ")), table, ledgerSums());
    q.where = QStringLiteral("r.tunai <= 0 AND r.totalangsur < r.total");
    q.params.insert(QStringLiteral("ayt"), search.value(kKindBox).toInt());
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
