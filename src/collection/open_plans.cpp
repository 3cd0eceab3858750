/*
 * Assembles the SQL that finds tax records with an open instalment plan and lists the terms of one
 * plan. The terms in angsur are first summed to one row per taxpayer and period, then joined to
 * the records of a tax table, and only plans with something left to pay are kept. The focused-row
 * grid goes back to the single terms, using the values of the row the list produced. Grouping,
 * joins and grid all treat an empty month or day as 0, and that must stay the same in each of them
 * or plans drop out. The table name is bound as :tabel throughout.
 */
#include "collection/open_plans.h"

#include "collection/warning_letter_frame.h"
#include "taxrecord/record_rows.h"

namespace open_plans {

QString planSums()
{
    // The COALESCE expressions are repeated in GROUP BY so that terms with an empty day and terms
    // with day 0 fall into one plan. Three terms of 100, of which one is paid in full and two have
    // no payment, give Totaltagihan 300, Totalangsuran 100, jumlahangsur 1 and totalangsur 3.
    // COUNT skips a term whose RPANG is null but counts one of 0.
    return QStringLiteral(
        "(SELECT a.NOPOK AS NOPOK, a.THP AS THP, COALESCE(a.BLP, 0) AS BLP, COALESCE(a.HRP, 0) AS HRP,"
        " SUM(COALESCE(a.RPANG, 0)) AS Totaltagihan, SUM(COALESCE(a.RPSET, 0)) AS Totalangsuran,"
        " SUM(CASE WHEN COALESCE(a.RPSET, 0) > 0 THEN 1 ELSE 0 END) AS jumlahangsur,"
        " COUNT(a.RPANG) AS totalangsur"
        " FROM angsur a WHERE a.TABEL = :tabel GROUP BY a.NOPOK, a.THP, COALESCE(a.BLP, 0), COALESCE(a.HRP, 0)) p");
}

QString planSumsOfRecord()
{
    // Only the record's side needs COALESCE, as planSums already delivers month and day as 0. The
    // table is not compared here because the subquery has filtered on it. The year has no such
    // fallback, so a record with a null THP joins no plan.
    return QStringLiteral("p.NOPOK = t.NOPOK AND p.THP = t.THP AND p.BLP = COALESCE(t.BLP, 0)"
                          " AND p.HRP = COALESCE(t.HRP, 0)");
}

QString samePeriod()
{
    // Unlike in planSumsOfRecord, "a" is the raw angsur row here, so the table must be tested and
    // both sides need COALESCE.
    return QStringLiteral("a.TABEL = :tabel AND a.NOPOK = t.NOPOK AND a.THP = t.THP"
                          " AND COALESCE(a.BLP, 0) = COALESCE(t.BLP, 0) AND COALESCE(a.HRP, 0) = COALESCE(t.HRP, 0)");
}

ListQuery records(const QString &table)
{
    ListQuery q;
    // The placeholders are numbered by argument, not by where they appear, which is why %7 stands
    // before %2. A single arg call with all the texts replaces them in one pass, so a percent sign
    // inside an inserted text is not taken for a placeholder.
    q.columns = QStringLiteral("t.id, COALESCE(t.THP, 0) AS THP, COALESCE(t.BLP, 0) AS BLP, COALESCE(t.HRP, 0) AS HRP,"
                               " COALESCE(t.KE, 0) AS KE, t.NOPOK, t.NOPOK AS NOPOK1, t.PR, t.GOL, t.KEC, t.KEL,"
                               " t.THKB, t.BLKB, t.HRKB, t.AYKB, t.NOKB, t.NOUKB, t.PAKB, t.NAKB, t.BUKB, t.ADKB,"
                               " t.PAJAKP, t.THBKB, t.BLBKB, t.HRBKB, t.RPKB, t.NOANG, t.THANG, t.BLANG, t.HRANG,"
                               " t.SPT_BULANKBAWAL, t.SPT_BULANKBAKHIR, wpr.BNAMA, wpr.BAL, %1 AS TGLKB, %7 AS TGLANG,"
                               " %2 AS Totaltagihan, %3 AS Totalangsuran, %4 AS sisangasur,"
                               " %5 AS jumlahangsur, %6 AS totalangsur, %8 AS MASAPAJAK")
                    .arg(warning_frame::dateText(QStringLiteral("t"), QStringLiteral("KB")),
                         QStringLiteral("p.Totaltagihan"), QStringLiteral("p.Totalangsuran"),
                         QStringLiteral("p.Totaltagihan - p.Totalangsuran"), QStringLiteral("p.jumlahangsur"),
                         QStringLiteral("p.totalangsur"),
                         warning_frame::dateText(QStringLiteral("t"), QStringLiteral("ANG")),
                         warning_frame::periodText(QStringLiteral("t")));
    // The inner join drops records without a plan, while the left join keeps a record whose
    // taxpayer is not in wpr, with name and address null. The table name is spliced into the text
    // because SQL cannot bind an identifier.
    q.from = QStringLiteral("%1 t LEFT JOIN wpr ON wpr.NOPOK = t.NOPOK INNER JOIN %2 ON %3")
                 .arg(table, planSums(), planSumsOfRecord());
    // a plan's row is its first record's: another location of its period
    // would show nothing that remains
    q.where = QStringLiteral("COALESCE(t.NOKB, 0) > 0 AND p.Totaltagihan - p.Totalangsuran > 0 AND t.id = %1")
                  .arg(planRecordOf(QStringLiteral("t"), table));
    q.params.insert(QStringLiteral("tabel"), table);
    // A record without a decision year sorts as year 0, and t.id comes last so that rows of the
    // same period keep a fixed order.
    q.keys = {QStringLiteral("COALESCE(t.THANG, 0)"), QStringLiteral("t.THP"), QStringLiteral("COALESCE(t.BLP, 0)"),
              QStringLiteral("COALESCE(t.HRP, 0)"), QStringLiteral("t.id")};
    q.rowId = QStringLiteral("t.id");
    return q;
}

QList<GridColumn> columns()
{
    // Each field name must match a column or alias selected in records; TGLKB and sisangasur, for
    // example, exist only as aliases there.
    return {{QStringLiteral("THP"), QStringLiteral("Tahun")},
            {QStringLiteral("BLP"), QStringLiteral("Bulan")},
            {QStringLiteral("TGLKB"), QStringLiteral("Tgl SKPDKB")},
            {QStringLiteral("NOPOK"), QStringLiteral("Nopok")},
            {QStringLiteral("KE"), QStringLiteral("Ke")},
            {QStringLiteral("BNAMA"), QStringLiteral("Nama BU")},
            {QStringLiteral("Totaltagihan"), QStringLiteral("Omset"), true, true},
            {QStringLiteral("NOKB"), QStringLiteral("NO KB")},
            {QStringLiteral("BUKB"), QStringLiteral("Bunga SKPDKB"), false, true},
            {QStringLiteral("Totaltagihan"), QStringLiteral("RP SKPDKB"), false, true},
            {QStringLiteral("BNAMA"), QStringLiteral("Pemilik"), true},
            {QStringLiteral("Totalangsuran"), QStringLiteral("Total Angsuran"), false, true},
            {QStringLiteral("sisangasur"), QStringLiteral("Sisa Angsuran"), false, true}};
}

FocusedRowGrid planGrid(const char *taxKindField)
{
    FocusedRowGrid grid{"cxGrid2", "ZQangsuranview", QStringLiteral("angsur"), {}};
    for (const char *field : {"THP", "BLP", "NOPOK", "THBSKP", "BLBSKP", "HRBSKP", "RPANG", "RPSET"})
        grid.columns.append({QString::fromLatin1(field), {}});
    grid.sums = {QStringLiteral("RPANG"), QStringLiteral("RPSET")};
    // Copies the box name, because the lambda below is run after this call has returned and must
    // not depend on the caller's pointer.
    const QByteArray kindField(taxKindField);
    grid.query = [kindField](const Criteria &search, const std::function<QVariant(const QString &)> &row) {
        // the record's own plan: its table and period, every value bound
        ListQuery q;
        q.columns = QStringLiteral("a.id, a.THP, a.BLP, a.HRP, a.NOPOK, a.KE, a.THBSKP, a.BLBSKP, a.HRBSKP,"
                                   " a.RPANG, a.RPSET");
        q.from = QStringLiteral("angsur a");
        q.where = QStringLiteral("a.TABEL = :tabel AND a.NOPOK = :nopok AND a.THP = :thp"
                                 " AND COALESCE(a.BLP, 0) = :blp AND COALESCE(a.HRP, 0) = :hrp");
        // The table is worked out again from the search, so taxKindField must name the same box
        // that the list above was built from. The month and day read from the row are already 0
        // where empty, as records selects them, and so match the COALESCE in the condition; a null
        // would match no term.
        q.params = {{QStringLiteral("tabel"), warning_frame::chosenTable(search, kindField.constData())},
                    {QStringLiteral("nopok"), row(QStringLiteral("NOPOK"))},
                    {QStringLiteral("thp"), row(QStringLiteral("THP"))},
                    {QStringLiteral("blp"), row(QStringLiteral("BLP"))},
                    {QStringLiteral("hrp"), row(QStringLiteral("HRP"))}};
        q.keys = {QStringLiteral("a.KE"), QStringLiteral("a.id")};
        q.rowId = QStringLiteral("a.id");
        return q;
    };
    return grid;
}

} // namespace open_plans
