/*
 * Builds the SQL of the assessment, underpayment and instalment books as ListQuery values; nothing
 * here runs a statement. Three of the month books differ just in the measure they hand to
 * kindMonthsQuery. The underpayment list and the instalment book put one filtered query inside
 * another, so withFilter first writes the conditions into its text, and the inner query's bound
 * values must travel on to the outer one. Table and column names are written into the text, while
 * the kind and the year are bound.
 */
#include "reports/assessment_books_query.h"

#include "reports/control_book_query.h"
#include "taxrecord/record_money.h"
#include "taxrecord/record_rows.h"

#include <QStringList>

namespace {

// The records of the chosen kind: its account parts, bound.
QString kindCondition(const QString &t)
{
    return QStringLiteral("%1.PEND = :pend AND %1.PAD = :pad AND %1.PJK = :pjk AND %1.AYT = :ayt").arg(t);
}

// Values for the placeholders of kindCondition; the keys must stay equal to its names, without the
// colon.
QHash<QString, QVariant> kindParams(const TaxKindHeading &kind)
{
    return {{QStringLiteral("pend"), kind.pend},
            {QStringLiteral("pad"), kind.pad},
            {QStringLiteral("pjk"), kind.pjk},
            {QStringLiteral("ayt"), kind.ayt}};
}

// The query with the filter's conditions written in and its values bound, so
// it can stand inside another statement or be printed without a filter.
ListQuery withFilter(const ListQuery &query, const ListFilter &filter)
{
    // The parts are copied one by one: groupBy and rowId of the given query are not set on the
    // result.
    const PagedSelect select = filter.select(query);
    return ListQuery{select.columns, select.from, select.where, filter.params(query), select.keys};
}

// The ledger tax rows above 0 that pay the SKPDKB of a record of table `t`:
// the books count the ledger only.
QString underpaymentLedgerRows(const QString &t)
{
    // Starts at FROM so that a caller can put its own SELECT in front: underpaymentBookQuery asks
    // whether a row exists, underpaymentListQuery takes the latest date. A null RPSET fails the
    // comparison and does not count as a payment.
    return QStringLiteral("FROM seto WHERE %1 AND seto.RPSET > 0")
        .arg(underpaymentPaymentRow(QStringLiteral("seto"), t, t));
}

// Pairs the condition for a record to count with the amount it adds. A null column is read as 0
// and so fails "> 0", just like an unassessed record.
MonthsMeasure assessedMeasure(const QString &t, const char *column)
{
    const QString value = QStringLiteral("COALESCE(%1.%2, 0)").arg(t, QLatin1String(column));
    return {value + QStringLiteral(" > 0"), value};
}

} // namespace

ListQuery assessedMonthsQuery(const QString &t, const TaxKindHeading &kind, const BookChoices &choices)
{
    return kindMonthsQuery(t, kind, bookFilter(choices, t), assessedMeasure(t, "RPSKP"));
}

ListQuery assessedVolumeQuery(const QString &t, const TaxKindHeading &kind, const BookChoices &choices)
{
    return kindMonthsQuery(t, kind, bookFilter(choices, t), assessedMeasure(t, "VOL"));
}

ListQuery underpaymentBookQuery(const QString &t, const TaxKindHeading &kind, const BookChoices &choices)
{
    // EXISTS tests for a payment instead of joining the ledger, so several paying rows cannot
    // multiply the record: an RPKB of 100 paid by ledger rows of 40 and 60 adds 100, not 200.
    const MonthsMeasure paid{
        QStringLiteral("COALESCE(%1.RPKB, 0) > 0 AND EXISTS (SELECT 1 %2)").arg(t, underpaymentLedgerRows(t)),
        QStringLiteral("COALESCE(%1.RPKB, 0)").arg(t), true};
    return kindMonthsQuery(t, kind, bookFilter(choices, t), paid);
}

// Works in two layers, because SQL cannot use a column alias in the same SELECT list: the inner
// query computes dibayar per record, and the outer one derives the date, paid and arrears columns
// from it. The kind parameter is unused; the rows follow from the table and the choices.
ListQuery underpaymentListQuery(const QString &t, const TaxKindHeading &, const BookChoices &choices)
{
    QStringList inner{QStringLiteral("wpr.BNAMA AS BNAMA"), QStringLiteral("wpr.BAL AS BAL"),
                      QStringLiteral("wpr.PNAMA AS PNAMA")};
    for (const char *c : {"THP", "BLP", "HRP", "PR", "GOL", "NOPOK", "KEC", "KEL", "NOKB", "THBKB", "BLBKB", "HRBKB"})
        inner << QStringLiteral("%1.%2 AS %2").arg(t, QLatin1String(c));
    inner << QStringLiteral("%1.PAJAKP AS POKOK").arg(t) << QStringLiteral("%1.BUKB + %1.NAKB AS BUNGA").arg(t)
          << QStringLiteral("%1.ADKB AS ADKB").arg(t) << QStringLiteral("%1.SPT_BULANKBAWAL AS SPT_BULANKBAWAL").arg(t)
          << QStringLiteral("%1.SPT_BULANKBAKHIR AS SPT_BULANKBAKHIR").arg(t)
          << QStringLiteral("%1.RPKB AS JUMLAH").arg(t);
    // the latest booking date of the paying rows as one number (yymmdd); none when unpaid
    inner << QStringLiteral("(SELECT MAX(COALESCE(seto.THSET, 0) * 10000 + COALESCE(seto.BLSET, 0) * 100"
                            " + COALESCE(seto.HRSET, 0)) %1) AS dibayar")
                 .arg(underpaymentLedgerRows(t));
    // KE and rekaman_id are not printed. They are carried out of the inner query because the sort
    // keys below need them.
    inner << QStringLiteral("%1.KE AS KE").arg(t) << QStringLiteral("%1.id AS rekaman_id").arg(t);
    // The filter goes on the inner query, where table t is still visible; outside, only the
    // aliases of daftar can be named. The inner join drops records whose NOPOK has no row in wpr.
    const ListQuery records = withFilter(
        ListQuery{inner.join(QStringLiteral(", ")), QStringLiteral("%1 INNER JOIN wpr ON wpr.NOPOK = %1.NOPOK").arg(t),
                  QStringLiteral("COALESCE(%1.NOKB, 0) > 0 AND NOT %2").arg(t, record_money::underInstalment(t, t))},
        bookFilter(choices, t));

    QStringList outer;
    for (const char *c :
         {"BNAMA", "BAL",  "PNAMA", "THP",   "BLP",   "HRP",   "PR",    "GOL",  "NOPOK",           "KEC",
          "KEL",   "NOKB", "THBKB", "BLBKB", "HRBKB", "POKOK", "BUNGA", "ADKB", "SPT_BULANKBAWAL", "SPT_BULANKBAKHIR",
          "JUMLAH"})
        outer << QString::fromLatin1(c);
    // With integer division a dibayar of 240315 gives THSSP 24, BLSSP 3 and HRSSP 15. Null and 0
    // differ: null means no paying row, so JUMLAH goes to TUNGGAKAN, while 0 means paying rows
    // without a booking date, so JUMLAH goes to TERBAYARKAN and the date columns stay null.
    outer << QStringLiteral("CASE WHEN dibayar > 0 THEN dibayar / 10000 END AS THSSP")
          << QStringLiteral("CASE WHEN dibayar > 0 THEN (dibayar / 100) % 100 END AS BLSSP")
          << QStringLiteral("CASE WHEN dibayar > 0 THEN dibayar % 100 END AS HRSSP")
          << QStringLiteral("CASE WHEN dibayar IS NOT NULL THEN JUMLAH ELSE 0 END AS TERBAYARKAN")
          << QStringLiteral("CASE WHEN dibayar IS NULL THEN JUMLAH ELSE 0 END AS TUNGGAKAN");
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(records.columns, records.from);
    if (!records.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + records.where;
    // The where part stays empty because the conditions already stand in the inner text, but their
    // values must still be bound on this outer query. The record id comes last in the keys, which
    // gives records of the same taxpayer, period and location a fixed order.
    return ListQuery{outer.join(QStringLiteral(", ")),
                     QStringLiteral("(%1) daftar").arg(sql),
                     {},
                     records.params,
                     {QStringLiteral("COALESCE(NOPOK, 0)"), QStringLiteral("COALESCE(THP, 0)"),
                      QStringLiteral("COALESCE(BLP, 0)"), QStringLiteral("COALESCE(HRP, 0)"),
                      QStringLiteral("COALESCE(KE, 0)"), QStringLiteral("rekaman_id")}};
}

ListQuery instalmentBookQuery(const QString &t, const TaxKindHeading &kind, const BookChoices &choices)
{
    // the terms' period must have a record of the kind under the choices
    BookChoices recordChoices = choices;
    recordChoices.year.reset(); // the year picks the terms
    // The inside of an EXISTS, tied to the outer angsur row by taxpayer and period. An existence
    // test keeps a term single when its period has several records. A missing month or day is
    // compared as 0 on both sides, since null never equals null and yearly periods would otherwise
    // find no match.
    const ListQuery records = withFilter(
        ListQuery{QStringLiteral("1"), t,
                  QStringLiteral("%1.NOPOK = angsur.NOPOK AND %1.THP = angsur.THP"
                                 " AND COALESCE(%1.BLP, 0) = COALESCE(angsur.BLP, 0)"
                                 " AND COALESCE(%1.HRP, 0) = COALESCE(angsur.HRP, 0) AND ")
                          .arg(t)
                      + kindCondition(t),
                  kindParams(kind)},
        bookFilter(recordChoices, t));

    // Used both as the selected columns and as the GROUP BY list, so a column added here is
    // grouped as well. A row stands for one taxpayer and one period year THP.
    const QStringList taxpayer{QStringLiteral("wpr.NOPOK"), QStringLiteral("angsur.THP"), QStringLiteral("wpr.BNAMA"),
                               QStringLiteral("wpr.PNAMA"), QStringLiteral("wpr.PR"),     QStringLiteral("wpr.GOL"),
                               QStringLiteral("wpr.BKEL"),  QStringLiteral("wpr.BKEC"),   QStringLiteral("wpr.BAL")};
    QStringList columns;
    // The alias is the name after the dot: angsur.THP becomes THP, the name the sort keys use.
    for (const QString &c : taxpayer)
        columns << QStringLiteral("%1 AS %2").arg(c, c.section(QLatin1Char('.'), 1));
    const QStringList months = monthColumns();
    // Example for terms due in month 3: one with RPSET 500 adds 500, one with no RPSET and RPANG
    // 200 adds -200, so the month shows 300. The two totals below look at paid terms alone and
    // give 500 and 1. A negative RPSET meets neither case and adds 0.
    for (int m = 1; m <= 12; ++m)
        columns << QStringLiteral("SUM(CASE WHEN angsur.BLBSKP = %1 AND COALESCE(angsur.RPSET, 0) > 0 THEN angsur.RPSET"
                                  " WHEN angsur.BLBSKP = %1 AND COALESCE(angsur.RPSET, 0) = 0"
                                  " THEN 0 - COALESCE(angsur.RPANG, 0) ELSE 0 END) AS %2")
                       .arg(m)
                       .arg(months[m - 1]);
    columns << QStringLiteral("SUM(CASE WHEN COALESCE(angsur.RPSET, 0) > 0 THEN angsur.RPSET ELSE 0 END)"
                              " AS jumlah_pembayaran")
            << QStringLiteral("SUM(CASE WHEN COALESCE(angsur.RPSET, 0) > 0 THEN 1 ELSE 0 END) AS jumlah_skpd");

    // The three texts are filled in by one arg call, which replaces in a single pass, so a percent
    // sign within the inserted conditions is not taken for a marker.
    QString where = QStringLiteral("angsur.TABEL = :tabel AND wpr.BNAMA IS NOT NULL AND wpr.BNAMA <> ''"
                                   " AND EXISTS (SELECT %1 FROM %2 WHERE %3)")
                        .arg(records.columns, records.from, records.where);
    // The EXISTS text holds the placeholders of the inner query, so its values are the starting
    // set; tabel and tahun_jatuh_tempo must not share a name with one of them.
    QHash<QString, QVariant> params = records.params;
    params.insert(QStringLiteral("tabel"), t);
    // The due year can differ from the period year: a period of one year may have terms due in the
    // next, and these belong to the book of the later year.
    if (choices.year) {
        where += QStringLiteral(" AND angsur.THBSKP = :tahun_jatuh_tempo");
        params.insert(QStringLiteral("tahun_jatuh_tempo"), *choices.year);
    }
    ListQuery query{columns.join(QStringLiteral(", ")),
                    QStringLiteral("angsur INNER JOIN wpr ON wpr.NOPOK = angsur.NOPOK"),
                    where,
                    params,
                    {QStringLiteral("COALESCE(g.BKEC, 0)"), QStringLiteral("COALESCE(g.BKEL, 0)"),
                     QStringLiteral("g.NOPOK"), QStringLiteral("g.THP")}};
    // The grouping must be set before withFilter, which passes the query to filter.select and does
    // not copy groupBy itself. The sort keys address the grouped rows as g.
    query.groupBy = taxpayer.join(QStringLiteral(", "));
    return withFilter(query, ListFilter());
}

ListQuery skpdRealisationQuery(const QString &t, const TaxKindHeading &kind, const BookChoices &choices)
{
    QStringList columns;
    for (const char *c : {"THP", "BLP", "HRP", "KE", "GOL", "NOPOK", "RPOMZ", "PAJAK", "THSSP", "BLSSP", "HRSSP",
                          "NOSSP", "THSKP", "BLSKP", "HRSKP", "RPSKP"})
        columns << QStringLiteral("%1.%2").arg(t, QLatin1String(c));
    // Missing key values sort as 0, and the record id settles the order of rows that agree in
    // taxpayer, period and location.
    return withFilter(
        ListQuery{columns.join(QStringLiteral(", ")),
                  t,
                  kindCondition(t),
                  kindParams(kind),
                  {QStringLiteral("COALESCE(%1.NOPOK, 0)").arg(t), QStringLiteral("COALESCE(%1.THP, 0)").arg(t),
                   QStringLiteral("COALESCE(%1.BLP, 0)").arg(t), QStringLiteral("COALESCE(%1.HRP, 0)").arg(t),
                   QStringLiteral("COALESCE(%1.KE, 0)").arg(t), QStringLiteral("%1.id").arg(t)}},
        bookFilter(choices, t));
}
