/*
 * Builds the SQL text and bound values of the receipt book and picks its template, heading and
 * header row, without running a query itself. The kind steers it all: it selects the accounts, and
 * BPHTB also switches the columns, adds a join and changes the template. Rows, template and header
 * are separate calls that share no state, so the caller has to pass the same kind and days to each
 * for heading and lines to agree.
 */
#include "payments/receipt_book.h"

#include "payments/deposit_day.h"
#include "report/book_header.h"

namespace {

struct Heading {
    int kind;
    const char *text;
};

// The numbers are the same kinds the query matches against AYT or JEN; a kind left out here still
// gets its rows, only under an empty heading.
const Heading kHeadings[] = {
    {1, "HOTEL"},     {2, "RUMAH MAKAN"},  {3, "HIBURAN"}, {4, "REKLAME"}, {7, "PARKIR"},
    {8, "AIR TANAH"}, {9, "BURUNG WALET"}, {11, "BPHTB"},  {23, "ASET"},
};

// The account's name by its code; a code the office keeps under several
// sub-accounts must not list the receipt twice, hence one name.
const char *const kAccountName = "(SELECT MIN(r.NMREK) FROM tblrek r WHERE r.PEND = s.PEND AND r.PAD = s.PAD "
                                 "AND r.PJK = s.PJK AND r.AYT = s.AYT AND r.JEN = s.JEN) AS NMREK";

} // namespace

// Must branch on the same kind as receiptBookRows, whose BPHTB rows carry LUAST, LUASB and NJOPT,
// which the other books lack.
QString receiptBookTemplate(int kind)
{
    return kind == kBphtbKind ? QStringLiteral("buku_penerimaanbphtb") : QStringLiteral("buku_penerimaan");
}

QString receiptBookHeading(int kind)
{
    for (const Heading &h : kHeadings)
        if (h.kind == kind)
            return QString::fromLatin1(h.text);
    return {};
}

BoundQuery receiptBookRows(int kind, const ReceiptBookDays &days)
{
    const bool bphtb = kind == kBphtbKind;
    QString sql = QStringLiteral(
        "SELECT s.THSET, s.BLSET, s.HRSET, s.THP, s.BLP, s.HRP, s.NOSSP, s.PEND, s.PAD, s.PJK, s.AYT, s.JEN, s.SUB, "
        "COALESCE(w.BNAMA, s.KET) AS BNAMA, w.BAL, w.GOL, s.NOPOK, w.BKEC, w.BKEL, s.RPSET AS RPSet, ");
    if (bphtb)
        sql += QStringLiteral("b.LUAST, b.LUASB, b.NJOPT, "
                              "CASE WHEN COALESCE(s.HRP, 0) = 0 THEN 'SPTPD' ELSE 'SKPDKB' END AS NMSU, ");
    else
        sql += QStringLiteral("s.NMSU, ");
    sql += QLatin1String(kAccountName);
    // A left join, so a ledger row without a matching taxpayer still prints, named by its remark
    // KET.
    sql += QStringLiteral(" FROM seto s LEFT JOIN wpr w ON s.NOPOK = w.NOPOK AND s.GOL = w.GOL AND s.PR = w.PR");
    // NULL counts as 0 on both sides: a ledger row with KEP NULL still meets a record with KE 0,
    // where a plain = would leave its area and value columns empty.
    if (bphtb)
        sql += QStringLiteral(" LEFT JOIN spttb b ON s.THP = b.THP AND s.BLP = b.BLP "
                              "AND COALESCE(s.HRP, 0) = COALESCE(b.HRP, 0) AND s.NOPOK = b.NOPOK "
                              "AND COALESCE(s.KEP, 0) = COALESCE(b.KE, 0)");

    BoundQuery query;
    sql += QStringLiteral(" WHERE s.PEND <> 0 AND s.KDBANK <> 20 AND ((s.PJK = 1 AND s.AYT = :kind) "
                          "OR (s.PJK = 4 AND s.JEN = :subkind))");
    query.params << qMakePair(QStringLiteral("kind"), QVariant(kind))
                 << qMakePair(QStringLiteral("subkind"), QVariant(kind));
    const DepositDay first = depositDayOf(days.first);
    // One day compares column by column; a last day before the first goes to the range below and
    // matches nothing.
    if (days.last == days.first) {
        sql += QStringLiteral(" AND s.THSET = :th AND s.BLSET = :bl AND s.HRSET = :hr");
        query.params << qMakePair(QStringLiteral("th"), first.year2) << qMakePair(QStringLiteral("bl"), first.month)
                     << qMakePair(QStringLiteral("hr"), first.day);
    } else {
        // The three parts are weighed as one number, so a range may cross months and years: 28
        // December 2023 to 3 January 2024 is 231228 to 240103, and a row of 24, 1, 2 gives 240102
        // and is inside.
        const DepositDay last = depositDayOf(days.last);
        // the year first, so the index on the deposit day narrows the range
        sql += QStringLiteral(" AND s.THSET BETWEEN :thfirst AND :thlast "
                              "AND s.THSET * 10000 + s.BLSET * 100 + s.HRSET BETWEEN :first AND :last");
        query.params << qMakePair(QStringLiteral("thfirst"), first.year2)
                     << qMakePair(QStringLiteral("thlast"), last.year2)
                     << qMakePair(QStringLiteral("first"), first.ordinal)
                     << qMakePair(QStringLiteral("last"), last.ordinal);
    }
    // Lines of one slip number stand together, and for the same payer, PEND and PAD the tax (PJK
    // 1) comes before its interest and penalty (PJK 4).
    sql += QStringLiteral(" ORDER BY s.NOSSP, s.NOPOK, s.PEND, s.PAD, s.PJK, s.AYT, s.JEN, w.BKEC, w.BKEL");
    query.sql = sql;
    return query;
}

QList<QPair<QString, QVariant>> receiptBookHeader(int kind, const QDate &firstDay, const QDate &today)
{
    return {{QStringLiteral("bulanini"), QString()},
            {QStringLiteral("bulanstr"), book_header::tglcetakPanjang(firstDay)},
            {QStringLiteral("judul"), receiptBookHeading(kind)},
            {QStringLiteral("tglcetak"), book_header::tglcetak(today)},
            {QStringLiteral("tglcetak_pnjng"), book_header::tglcetakPanjang(today)},
            {QStringLiteral("sd_bulanini"), QString()}};
}
