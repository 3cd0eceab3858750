/*
 * Puts together the SQL parts of the arrears, due-date and data-card lists as ListQuery values;
 * the statements are not run here. The monthly list is a grouped sum over a tax table chosen by
 * the caller, while the other three return single sptre records identified by t.id. The connection
 * is consulted only for its engine, because the expression that makes a date from three columns
 * depends on it. Small helpers supply the SQL fragments, so a change in one of them reaches each
 * list using it.
 */
#include "collection/collection_lists.h"

#include "db/connection.h"
#include "db/district_text.h"
#include "db/npwpd_text.h"
#include "db/triple_date_sql.h"
#include "taxrecord/card_dates.h"
#include "taxrecord/display_dates.h"
#include "taxrecord/record_money.h"

#include <QStringList>

namespace {

// Kept in calendar order, since monthlyArrears takes the name of month m from index m - 1.
const char *const kMonthColumns[] = {"tungakan_januari", "tungakan_februari", "tungakan_maret",
                                     "tungakan_april",   "tungakan_mei",      "tungakan_juni",
                                     "tungakan_juli",    "tungakan_agustus",  "tungakan_september",
                                     "tungakan_oktober", "tungakan_november", "tungakan_desember"};

// An issued assessment whose own tax is not paid; a part payment takes it off.
const QString kUnpaid = record_money::ownTaxUnpaid(QStringLiteral("t"))
                        + QStringLiteral(" AND COALESCE(t.NOSKP, 0) > 0");

// The extra text is pasted straight after the unpaid test, so it must begin with " AND". With "
// AND t.BLP = 3" only March records add their RPSKP; the others add 0, which keeps the sum from
// being NULL.
QString unpaidSum(const QString &extra = {})
{
    return QStringLiteral("SUM(CASE WHEN %1%2 THEN COALESCE(t.RPSKP, 0) ELSE 0 END)").arg(kUnpaid, extra);
}

// A date triple as the text "day/month/20yy", the year in two places.
QString tripleText(const QString &y, const QString &m, const QString &d)
{
    // Joining text with NULL gives NULL, so a missing part becomes an empty string instead. Day 5,
    // month 3, year 7 gives "5/3/2007": only the year is padded. A triple with no values gives
    // "//20".
    const auto part = [](const QString &c) { return QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(4)), '')").arg(c); };
    const QString year = QStringLiteral("(CASE WHEN %1 BETWEEN 0 AND 9 THEN '0' ELSE '' END || %2)").arg(y, part(y));
    return QStringLiteral("(%1 || '/' || %2 || '/20' || %3)").arg(part(d), part(m), year);
}

// The taxpayer's number as the lists print it.
QString npwpd()
{
    return npwpd_text::sql(QStringLiteral("wpr"));
}

Engine recordEngine()
{
    return engineOf(recordDb());
}

} // namespace

namespace collection_lists {

ListQuery monthlyArrears(const QString &taxTable)
{
    QStringList columns{QStringLiteral("t.THP AS THP"),       QStringLiteral("wpr.NOPOK AS NOPOK"),
                        QStringLiteral("wpr.BNAMA AS BNAMA"), QStringLiteral("wpr.PNAMA AS PNAMA"),
                        QStringLiteral("wpr.PR AS PR"),       QStringLiteral("wpr.GOL AS GOL"),
                        QStringLiteral("wpr.BKEL AS BKEL"),   QStringLiteral("wpr.BKEC AS BKEC"),
                        QStringLiteral("wpr.BAL AS BAL"),     npwpd() + QStringLiteral(" AS NPWPD")};
    for (int m = 1; m <= 12; ++m)
        columns << QStringLiteral("%1 AS %2")
                       .arg(unpaidSum(QStringLiteral(" AND t.BLP = %1").arg(m)), QLatin1String(kMonthColumns[m - 1]));
    // The yearly total has no month test, so it can exceed the twelve columns together. With 100
    // unpaid in March and 50 in month 0, tungakan_maret is 100, jumlah_tunggakan 150 and
    // jumlah_skpd 2.
    columns << unpaidSum() + QStringLiteral(" AS jumlah_tunggakan")
            << QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END) AS jumlah_skpd").arg(kUnpaid);
    // The unpaid test sits inside the sums and not in WHERE, so HAVING is what drops the years
    // owing nothing. A plain column added to the list above must also join groupBy. The keys go
    // through the alias g and use names selected above, so those columns must stay. The table name
    // becomes part of the SQL text and must already be a known tax table.
    return {
        .columns = columns.join(QStringLiteral(", ")),
        .from = QStringLiteral("wpr INNER JOIN %1 t ON t.NOPOK = wpr.NOPOK").arg(taxTable),
        .where = QStringLiteral("wpr.BNAMA IS NOT NULL"),
        .keys = {QStringLiteral("COALESCE(g.BKEC, 0)"), QStringLiteral("COALESCE(g.BKEL, 0)"),
                 QStringLiteral("g.NOPOK"), QStringLiteral("COALESCE(g.THP, 0)")},
        .groupBy = QStringLiteral(
            "t.THP, wpr.NOPOK, wpr.BNAMA, wpr.PNAMA, wpr.PR, wpr.GOL, wpr.BKEL, wpr.BKEC, wpr.BAL"),
        .having = unpaidSum() + QStringLiteral(" > 0"),
    };
}

ListQuery advertisingArrears()
{
    const QString columns =
        QStringLiteral("t.THP, t.BLP, t.HRP, t.KE, t.JEN, t.NOSKP, t.THSKP, t.BLSKP, t.HRSKP, t.THBSKP, t.BLBSKP, "
                       "t.HRBSKP, t.RPSKP, t.PAJAK, t.KTRE2, t.LOKASI, t.GOL, t.NOPOK, t.KEC, t.KEL, wpr.BNAMA, "
                       "wpr.BAL, t.KTRE1, t.THSSP, t.CARA, ")
        + npwpd() + QStringLiteral(" AS NPWPD, ")
        + tripleText(QStringLiteral("t.THSPT"), QStringLiteral("t.BLSPT"), QStringLiteral("t.HRSPT"))
        + QStringLiteral(" AS TGLSPT, ")
        + tripleText(QStringLiteral("t.THESPT"), QStringLiteral("t.BLESPT"), QStringLiteral("t.HRESPT"))
        + QStringLiteral(" AS Tgl_ENTRY, ")
        + triple_date_sql::value(recordEngine(), QStringLiteral("t.THSKP"), QStringLiteral("t.BLSKP"),
                                 QStringLiteral("t.HRSKP"))
        + QStringLiteral(" AS Tanggal_Ketetapan");
    // The left join keeps records whose taxpayer is not in wpr, with an empty name. Unlike
    // kUnpaid, this condition does not ask for NOSKP above 0. The closing key t.id gives records
    // of the same taxpayer a fixed order.
    return {
        .columns = columns,
        .from = QStringLiteral("sptre t LEFT JOIN wpr ON wpr.NOPOK = t.NOPOK"),
        .where = record_money::ownTaxUnpaid(QStringLiteral("t")),
        .keys = {QStringLiteral("COALESCE(t.NOPOK, 0)"), QStringLiteral("t.id")},
        .rowId = QStringLiteral("t.id"),
    };
}

ListQuery dueDates(qint64 excludedTaxpayer)
{
    // MIN keeps the subquery to one value when several tblrek rows match; with no match the name
    // is NULL. The text from displayDateColumns is appended without a separator, so it has to
    // bring its own leading comma.
    const QString columns =
        QStringLiteral("(SELECT MIN(r.NMREK) FROM tblrek r WHERE r.PEND = t.PEND AND r.PAD = t.PAD AND r.PJK = t.PJK "
                       "AND r.AYT = t.AYT AND r.JEN = t.JEN) AS NMREKening, ")
        + triple_date_sql::value(recordEngine(), QStringLiteral("t.THARE"), QStringLiteral("t.BLARE"),
                                 QStringLiteral("t.HRARE"))
        + QStringLiteral(" AS tanggalakhir, wpr.GOL, wpr.NOPOK, wpr.BNAMA, t.KEC, t.KEL, t.KE, t.KTRE1, t.KTRE2, "
                         "t.KE, t.JUMREK, t.JAM, t.KAW, t.FJ, t.ST, t.SP, t.PANJANG, t.LEBAR, t.JUHR, t.NITI, "
                         "t.IDX, t.TARIFRP, t.HARGA, t.THP, t.BLP, t.HRP, t.PAJAK, t.THSPT, t.BLSPT, t.HRSPT, "
                         "t.THMRE, t.BLMRE, t.HRMRE, t.THARE, t.BLARE, t.HRARE, ")
        + npwpd() + QStringLiteral(" AS NPWPD") + displayDateColumns(QStringLiteral("t"));
    // The end of display leads the keys, year before month before day, so the order is
    // chronological. COALESCE makes a missing part compare as 0.
    QStringList keys;
    for (const char *c : {"THARE", "BLARE", "HRARE", "THMRE", "BLMRE", "HRMRE", "KE", "KEC", "KEL", "NOPOK", "PAJAK"})
        keys << QStringLiteral("COALESCE(t.%1, 0)").arg(QLatin1String(c));
    keys << QStringLiteral("t.id");
    return {
        .columns = columns,
        .from = QStringLiteral("sptre t INNER JOIN wpr ON wpr.NOPOK = t.NOPOK"),
        .where = QStringLiteral("wpr.BNAMA IS NOT NULL AND t.NOPOK <> :excluded"),
        .params = {{QStringLiteral("excluded"), excludedTaxpayer}},
        .keys = keys,
        .rowId = QStringLiteral("t.id"),
    };
}

ListQuery dataCards()
{
    QStringList keys;
    for (const char *c : {"KEC", "KEL", "KE", "PAJAK"})
        keys << QStringLiteral("COALESCE(t.%1, 0)").arg(QLatin1String(c));
    keys << QStringLiteral("t.id");
    return {
        .columns = QStringLiteral("wpr.GOL, wpr.NOPOK, t.KEC, t.KEL, wpr.BNAMA, t.KE, t.KTRE1, t.KTRE2, t.KE, t.JUHR, "
                                  "t.JUMREK, t.JAM, t.KAW, t.FJ, t.ST, t.SP, t.PANJANG, t.LEBAR, t.NITI, t.IDX, "
                                  "t.TARIFRP, t.HARGA, t.THP, t.BLP, t.HRP, t.PAJAK, t.THSPT, t.BLSPT, t.HRSPT")
                   + cardDateColumns(QStringLiteral("t")) + QStringLiteral(", ")
                   + district_text::cardColumn(QStringLiteral("t")),
        .from = QStringLiteral("sptre t INNER JOIN wpr ON wpr.NOPOK = t.NOPOK"),
        .where = QStringLiteral("wpr.BNAMA IS NOT NULL"),
        .keys = keys,
        .rowId = QStringLiteral("t.id"),
    };
}

QString displayEndColumn()
{
    return triple_date_sql::key(QStringLiteral("t.THARE"), QStringLiteral("t.BLARE"), QStringLiteral("t.HRARE"));
}

// Uses the same three columns as Tanggal_Ketetapan, so the cut-off filter and the printed date
// agree. A record without a date gives NULL, which no plain comparison matches.
QString assessedOnColumn()
{
    return triple_date_sql::key(QStringLiteral("t.THSKP"), QStringLiteral("t.BLSKP"), QStringLiteral("t.HRSKP"));
}

} // namespace collection_lists
