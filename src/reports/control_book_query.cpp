/*
 * Builds the statements of the control books: the month books of a tax kind and the list of paid
 * advertising assessments. Each wraps an inner select in a derived table, but the window's filter
 * enters at a different depth. The month books apply it inside, before grouping, so it is
 * qualified with the record table; the advertising list applies it outside, on plain column names.
 * paidMonthsQuery merely supplies a measure, and kindMonthsQuery does the grouping.
 */
#include "reports/control_book_query.h"

#include "reports/account_names.h"
#include "taxrecord/record_money.h"
#include "taxrecord/record_rows.h"

#include <QStringList>

namespace {

// A date of three parts as "dd/MM/yyyy" (the records keep two-digit years).
QString dateText(const QString &day, const QString &month, const QString &year)
{
    // The cast has room for two characters, so a part must be a number below 100; 5 becomes "05".
    const auto twoDigits = [](const QString &part) {
        return QStringLiteral("CASE WHEN %1 < 10 THEN '0' ELSE '' END || CAST(%1 AS VARCHAR(2))").arg(part);
    };
    // One missing part makes the whole date NULL instead of a broken text. Day 5, month 3, year 16
    // give "05/03/2016".
    return QStringLiteral("CASE WHEN %1 IS NULL OR %2 IS NULL OR %3 IS NULL THEN NULL ELSE %4 || '/' || %5 || '/20' || "
                          "%6 END")
        .arg(day, month, year, twoDigits(day), twoDigits(month), twoDigits(year));
}

// The statement of `query` under `filter` as a derived table, with the
// filter's values bound by the outer query.
ListQuery derived(const ListQuery &inner, const ListFilter &filter, const QString &groupBy, const QString &alias,
                  const QString &columns, const QString &where, const QStringList &keys)
{
    // The filter's conditions join the inner WHERE, so records drop out before GROUP BY adds them
    // up.
    const PagedSelect select = filter.select(inner);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(select.columns, select.from);
    if (!select.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + select.where;
    if (!groupBy.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + groupBy;
    // The sort keys apply outside, so they must use the derived table's column names, without a
    // qualifier.
    return ListQuery{columns, QStringLiteral("(%1) %2").arg(sql, alias), where, filter.params(inner), keys};
}

} // namespace

QStringList monthColumns()
{
    // The position ties a name to its month number: kindMonthsQuery takes entry m - 1 for BLP = m.
    return {QStringLiteral("januari"), QStringLiteral("februari"), QStringLiteral("maret"),
            QStringLiteral("april"),   QStringLiteral("mei"),      QStringLiteral("juni"),
            QStringLiteral("juli"),    QStringLiteral("agustus"),  QStringLiteral("september"),
            QStringLiteral("oktober"), QStringLiteral("november"), QStringLiteral("desember")};
}

ListQuery paidMonthsQuery(const QString &t, const TaxKindHeading &kind, const ListFilter &filter, bool accountName)
{
    // countedOnly stays false, so a taxpayer and year without a paid record still gets a row,
    // filled with zeros.
    return kindMonthsQuery(t, kind, filter,
                           {record_money::ownTaxPaid(t), QStringLiteral("COALESCE(%1.RPSKP, 0)").arg(t)}, accountName);
}

ListQuery kindMonthsQuery(const QString &t, const TaxKindHeading &kind, const ListFilter &filter,
                          const MonthsMeasure &measure, bool accountName)
{
    // The same list is selected and grouped by, which keeps the two in step; a column added here
    // also splits the groups.
    const QStringList taxpayer{
        QStringLiteral("wpr.NOPOK"), QStringLiteral("%1.THP").arg(t), QStringLiteral("wpr.BNAMA"),
        QStringLiteral("wpr.PNAMA"), QStringLiteral("wpr.PR"),        QStringLiteral("wpr.GOL"),
        QStringLiteral("wpr.BKEL"),  QStringLiteral("wpr.BKEC"),      QStringLiteral("wpr.BAL")};
    QStringList columns;
    // Drops the qualifier, "wpr.NOPOK AS NOPOK", so the outer sort keys can use the plain name.
    for (const QString &c : taxpayer)
        columns << QStringLiteral("%1 AS %2").arg(c, c.section(QLatin1Char('.'), 1));
    // with countedOnly the condition is the statement's, read once per record
    const QString paid = measure.countedOnly ? QStringLiteral("1 = 1") : measure.counted;
    const QString &assessed = measure.amount;
    const QStringList months = monthColumns();
    // The markers are filled in three passes, so the measure's texts must not contain any like %1
    // themselves. For m = 3 the column tests BLP = 3 and is named maret.
    for (int m = 1; m <= 12; ++m)
        columns << QStringLiteral("SUM(CASE WHEN %1 AND %2.BLP = %3 THEN %4 ELSE 0 END) AS %5")
                       .arg(paid, t)
                       .arg(m)
                       .arg(assessed, months[m - 1]);
    // The total does not look at BLP, so a counted record with a month outside 1 to 12 adds here
    // but to no month column.
    columns << QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END) AS jumlah_pembayaran").arg(paid, assessed);
    columns << QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END) AS jumlah_skpd").arg(paid);
    QString from = QStringLiteral("wpr INNER JOIN %1 ON %1.NOPOK = wpr.NOPOK").arg(t);
    if (accountName) {
        // MIN picks one name per group; grouping by the name instead could split a taxpayer's year
        // into several rows.
        columns << QStringLiteral("MIN(rekening.NMREK) AS NMREKening");
        from += accountNameJoin(t, QStringLiteral("rekening"));
    }
    QString where = QStringLiteral("wpr.BNAMA IS NOT NULL AND wpr.BNAMA <> '' AND %1.PEND = :pend AND %1.PAD = "
                                   ":pad AND %1.PJK = :pjk AND %1.AYT = :ayt")
                        .arg(t);
    // In the WHERE the condition removes records before grouping, so a group without a counted
    // record does not arise.
    if (measure.countedOnly)
        where += QStringLiteral(" AND ") + measure.counted;
    const ListQuery inner{columns.join(QStringLiteral(", ")),
                          from,
                          where,
                          {{QStringLiteral("pend"), kind.pend},
                           {QStringLiteral("pad"), kind.pad},
                           {QStringLiteral("pjk"), kind.pjk},
                           {QStringLiteral("ayt"), kind.ayt}},
                          {}};
    // A missing district or sub-district sorts as 0, independent of where the database places
    // NULL.
    return derived(inner, filter, taxpayer.join(QStringLiteral(", ")), QStringLiteral("buku"), QStringLiteral("*"), {},
                   {QStringLiteral("COALESCE(BKEC, 0)"), QStringLiteral("COALESCE(BKEL, 0)"), QStringLiteral("NOPOK"),
                    QStringLiteral("THP")});
}

ListQuery advertisingListQuery(const ListFilter &filter)
{
    // The plain filter sees these names, so the columns bookFilter tests, such as THP, CARA, KDJLN
    // and HRSKP, must stay in the list.
    static const char *const recordColumns[] = {
        "THP",    "BLP",   "HRP",   "KE",     "GOL",    "NOPOK",  "KEC",    "KEL",    "CARA",  "THESPT", "BLESPT",
        "HRESPT", "PAJAK", "KTRE2", "KTRE1",  "KDRE",   "THBSKP", "BLBSKP", "HRBSKP", "NOSKP", "NOUSKP", "RPSKP",
        "THSKP",  "BLSKP", "HRSKP", "THESSP", "BLESSP", "HRESSP", "NOSSP",  "RPSSP",  "KDJLN"};
    QStringList inner{QStringLiteral("wpr.BNAMA AS bnama"), QStringLiteral("wpr.BAL AS bal"),
                      QStringLiteral("seto.RPSET AS RPSET")};
    QStringList outer{QStringLiteral("bnama"), QStringLiteral("bal"), QStringLiteral("RPSET")};
    for (const char *c : recordColumns) {
        inner << QStringLiteral("sptre.%1 AS %1").arg(QLatin1String(c));
        outer << QString::fromLatin1(c);
    }
    // dibayar, rekaman_id and setoran_id are not passed to the outer columns; they serve its WHERE
    // and sort keys. A record without a ledger row gets setoran_id 0, not NULL.
    inner << dateText(QStringLiteral("sptre.HRSPT"), QStringLiteral("sptre.BLSPT"), QStringLiteral("sptre.THSPT"))
                 + QStringLiteral(" AS TGLSPT")
          << dateText(QStringLiteral("sptre.HRESPT"), QStringLiteral("sptre.BLESPT"), QStringLiteral("sptre.THESPT"))
                 + QStringLiteral(" AS Tgl_ENTRY")
          << dateText(QStringLiteral("sptre.HRSKP"), QStringLiteral("sptre.BLSKP"), QStringLiteral("sptre.THSKP"))
                 + QStringLiteral(" AS Tanggal_Ketetapan")
          << QStringLiteral("CASE WHEN COALESCE(sptre.RPSKP, 0) <> 0 OR %1 THEN 'SKPD Sudah Dicetak' ELSE '' END"
                            " AS status")
                 .arg(record_money::ownTaxPaid(QStringLiteral("sptre")))
          << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END AS dibayar")
                 .arg(record_money::ownTaxPaid(QStringLiteral("sptre")))
          << QStringLiteral("sptre.id AS rekaman_id") << QStringLiteral("COALESCE(seto.id, 0) AS setoran_id");
    outer << QStringLiteral("TGLSPT") << QStringLiteral("Tgl_ENTRY") << QStringLiteral("Tanggal_Ketetapan")
          << QStringLiteral("status");
    // the ledger tax rows of the record's own tax: its assessment or collection letter
    const QString from = QStringLiteral("sptre LEFT JOIN seto ON %1 AND %2 INNER JOIN wpr ON wpr.NOPOK = sptre.NOPOK")
                             .arg(rowOnRecordAccount(QStringLiteral("seto"), QStringLiteral("sptre"),
                                                     QStringLiteral("sptre")),
                                  rowLetterIs(RowLetter::Own, QStringLiteral("seto")));
    // The star and table name given here are not used further; the call just yields the filter's
    // conditions as text.
    const PagedSelect plain = filter.select(ListQuery{QStringLiteral("*"), QStringLiteral("iklan"), {}, {}, {}});
    // These tests stand outside because dibayar is an alias of the inner select, which that
    // select's own WHERE could not name.
    QString where = QStringLiteral("COALESCE(THSKP, 0) <> 0 AND COALESCE(BLSKP, 0) <> 0 AND COALESCE(HRSKP, 0) <> 0"
                                   " AND COALESCE(PAJAK, 0) > 0 AND COALESCE(RPSKP, 0) > 0 AND dibayar = 1");
    if (!plain.where.isEmpty())
        where += QStringLiteral(" AND ") + plain.where;
    return ListQuery{outer.join(QStringLiteral(", ")),
                     QStringLiteral("(SELECT %1 FROM %2) iklan").arg(inner.join(QStringLiteral(", ")), from),
                     where,
                     filter.params(ListQuery{}),
                     {QStringLiteral("rekaman_id"), QStringLiteral("setoran_id")}};
}
