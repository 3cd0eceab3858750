// The instalment (SKPD-A) member of the warning letters: underpayment
// assessments whose plan still has an unpaid principal, the plan of the
// focused one under the list, letters listing the unpaid terms of the
// ticked taxpayers and the list of their assessments.
#include "collection/open_plans.h"
#include "collection/warning_letter_frame.h"
#include "collection/warning_letters.h"
#include "taxrecord/record_rows.h"

using namespace warning_frame;

namespace {

// The boxes of the criteria, by the names a search is read with.
constexpr char kKindBox[] = "lookpajak";

// The period year of the last search as the records keep it.
int searchedPeriod(const Criteria &search)
{
    return searchedYear(search) % 100;
}

// The unpaid terms of the records of the searched year, each term once:
// under the first record of its period that has an assessment number.
ListQuery unpaidTerms(const Criteria &search)
{
    const QString table = chosenTable(search);
    ListQuery q;
    q.columns =
        QStringLiteral(
            "a.id, wpr.BNAMA, wpr.BAL, COALESCE(t.THP, 0) AS THP, COALESCE(t.BLP, 0) AS BLP, COALESCE(t.HRP, 0) AS HRP,"
            " COALESCE(t.KE, 0) AS KE, t.PR, t.GOL, t.NOPOK, t.KEC, t.KEL, t.NOANG, t.THANG, t.BLANG, t.HRANG,"
            " t.THKB, t.BLKB, t.HRKB, t.AYKB, t.NOKB, t.NOUKB, t.PAKB, t.NAKB, t.BUKB, t.ADKB,"
            " t.SPT_BULANKBAWAL, t.SPT_BULANKBAKHIR, a.KE AS ANGSURANKE, a.RPSKP AS RPKB, a.RPANG, a.RPBUNGA,"
            " a.RPDENDA, a.RPSET, a.THSET, a.BLSET, a.HRSET, a.THBSKP, a.BLBSKP, a.HRBSKP, %1 AS MASAPAJAK,"
            " %2 AS JATUHTEMPO")
            .arg(periodText(QStringLiteral("t")), dateText(QStringLiteral("a"), QStringLiteral("BSKP")));
    q.from = QStringLiteral("%1 t INNER JOIN angsur a ON %2 LEFT JOIN wpr ON wpr.NOPOK = t.NOPOK")
                 .arg(table, open_plans::samePeriod());
    q.where = QStringLiteral("COALESCE(a.RPSET, 0) = 0 AND t.THP = :thp AND COALESCE(t.NOKB, 0) > 0 AND t.id = %1")
                  .arg(planRecordOf(QStringLiteral("t"), table));
    q.params = {{QStringLiteral("tabel"), table}, {QStringLiteral("thp"), searchedPeriod(search)}};
    q.keys = {QStringLiteral("t.THP"),   QStringLiteral("COALESCE(t.BLP, 0)"),
              QStringLiteral("t.NOPOK"), QStringLiteral("COALESCE(t.NOKB, 0)"),
              QStringLiteral("a.KE"),    QStringLiteral("COALESCE(t.HRP, 0)"),
              QStringLiteral("a.id")};
    q.rowId = QStringLiteral("a.id");
    return q;
}

// The list: the assessments of the searched year of the ticked taxpayers;
// its sums count each plan once, whatever the locations of its period.
ListQuery assessmentsOfYear(const Criteria &search)
{
    ListQuery q = open_plans::records(chosenTable(search));
    q.where += QStringLiteral(" AND t.THP = :thp");
    q.params.insert(QStringLiteral("thp"), searchedPeriod(search));
    return q;
}

QList<ReportJob::Field> letterHeader(const Criteria &search, const QWidget *window)
{
    return {{QStringLiteral("pajak"), search.text(kKindBox)},
            {QStringLiteral("tahun"), searchedYear(search)},
            {QStringLiteral("bulan"), currentMonthName()},
            {QStringLiteral("tanggal"), invitationDays(window)},
            {QStringLiteral("tempat"), letterBox(window, "cxMemo1").toString()},
            {QStringLiteral("waktu"), letterBox(window, "cxTextEdit2").toString()},
            {QStringLiteral("nomorteguran"), letterBox(window, "cxTextEdit1").toString()}};
}

QList<ReportJob::Field> listHeader(const Criteria &search, const QWidget *window)
{
    return {{QStringLiteral("pajak"), search.text(kKindBox)},
            {QStringLiteral("tahun"), searchedYear(search)},
            {QStringLiteral("bulan"), currentMonthName()},
            {QStringLiteral("nomorteguran"), letterBox(window, "cxTextEdit1").toString()}};
}

} // namespace

ListPrintSettings instalmentWarningLetters()
{
    QList<GridColumn> columns = open_plans::columns();
    columns.append({QStringLiteral("SPT_BULANKBAWAL"), QStringLiteral("SPT Awal")});
    columns.append({QStringLiteral("SPT_BULANKBAKHIR"), QStringLiteral("SPT Akhir")});
    return ListPrintSettings{
        .objectName = "FormCetakSTPDSKPDA",
        .title = QStringLiteral("Form Cetak STPD - A"),
        .criteria = {taxpayers(QStringLiteral("t.NOPOK")), taxKind(kKindBox, {QStringLiteral("4")}),
                     periodYear(QStringLiteral("t.THP")), letterKind(QStringLiteral("SKPD-A"))},
        .letterFields = {letterNumber(), invitedFrom(), invitedTo(), invitationTime(), summonsPlace()},
        .query = {},
        .queryFor = [](const Criteria &search, QWidget *) { return open_plans::records(chosenTable(search)); },
        .table = QStringLiteral("sptht"), // the tax tables share their common columns
        .columns = columns,
        .actions = {{.button = "cxButton1",
                     .caption = QStringLiteral("Cetak Surat Teguran"),
                     .templateName = QStringLiteral("surat teguran pajak angsur"),
                     .done = kLettersDone,
                     .required = {QStringLiteral("cxTextEdit1"), QStringLiteral("cxTextEdit2"),
                                  QStringLiteral("cxDateEdit1"), QStringLiteral("cxDateEdit2")},
                     .rowsFor = unpaidTerms,
                     .idColumn = QStringLiteral("t.NOPOK"),
                     .byKey = true},
                    {.button = "cxButton3",
                     .caption = QStringLiteral("Cetak Daftar Teguran"),
                     .templateName = QStringLiteral("daftar surat teguran angsuran"),
                     .rowsFor = assessmentsOfYear,
                     .idColumn = QStringLiteral("t.NOPOK"),
                     .header = listHeader,
                     .byKey = true}},
        .header = letterHeader,
        .focusedRowGrid = open_plans::planGrid(),
    };
}
