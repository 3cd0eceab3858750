/*
 * Assembles the treasurer's statements as ListQuery parts: columns, source, condition, grouping,
 * keys and bound values. Two of them sum the ledger, per account or per day, through conditional
 * sums, so one pass over the month fills several columns; the other two list single rows. They
 * share the receipt and deposit conditions, which both use the placeholder :deposit, so a
 * statement built on either must bind it. The grouped statements name their keys through the alias
 * g and the output columns, the row lists through s.
 */
#include "reports/receipts_ledger_query.h"

#include "reports/account_names.h"

#include <QStringList>

namespace {

// The treasurer's deposits into the bank carry this KDBANK; every other row
// of the ledger is a receipt.
constexpr int kDepositCode = 20;

// A row without a KDBANK counts as a receipt: a plain comparison of null with 20 would be unknown
// and drop the row.
const QString kReceipts = QStringLiteral("COALESCE(s.KDBANK, 0) <> :deposit");
const QString kDeposits = QStringLiteral("s.KDBANK = :deposit");

const QStringList kAccountKeys{QStringLiteral("PEND"), QStringLiteral("PAD"), QStringLiteral("PJK"),
                               QStringLiteral("AYT"), QStringLiteral("JEN")};

// Joins with a comma and a space, the separator on which callers split the text again to get
// single keys.
QString qualified(const QString &alias, const QStringList &columns)
{
    QStringList list;
    for (const QString &c : columns)
        list << alias + QLatin1Char('.') + c;
    return list.join(QStringLiteral(", "));
}

// The sum of RPSET over the rows whose day compares so with the bound day.
QString daySum(const char *comparison, const QString &placeholder)
{
    // Each sum gets its own placeholder name, which the caller must bind: "<" with day2 gives
    // "s.HRSET < :day2". Other rows add 0, so an account without a matching day shows 0 and not
    // null.
    return QStringLiteral("SUM(CASE WHEN s.HRSET %1 :%2 THEN COALESCE(s.RPSET, 0) ELSE 0 END)")
        .arg(QLatin1String(comparison), placeholder);
}

// A tax kind of the daily recap: its columns, the account of its tax rows
// and whether the interest and penalty rows of its payments without a tax
// part count beside the tax rows.
struct RecapKind {
    const char *tax;
    const char *interest;
    int pjk;
    int ayt;
    bool paymentsWithoutTax;
};

// The order here is the order of the columns in the recap, tax before interest for each kind. The
// asset rental is the one entry under PJK 4.
constexpr RecapKind kRecapKinds[] = {
    {"pajakhotel", "bngdndhotel", 1, 1, true},     {"pajakrestoran", "bngdndrestoranl", 1, 2, true},
    {"pajakhiburan", "bngdndhiburan", 1, 3, true}, {"pajakreklame", "bngdndreklame", 1, 4, true},
    {"pajakppj", "bngdndppj", 1, 5, false},        {"pajakparkir", "bngdndparkir", 1, 7, true},
    {"pajakabt", "bngdndabt", 1, 8, true},         {"pajakwalet", "bngdndwalet", 1, 9, false},
    {"pajakpbb", "bngdndpbb", 1, 10, false},       {"pajakbphtb", "bngdndbphtb", 1, 11, true},
    {"pajaksewa", "bngdndsewa", 4, 23, false},
};

// For the hotel the tax column sums RPSET of PJK 1, AYT 1. Its interest column sums BUSKP and
// DDSKP of those rows and also of the PJK 4 rows with AYT 6 or 7, JEN 1 and JENSET 'B', where JEN
// holds the kind's AYT. For pajakppj only the tax rows count in both. A row with BUSKP 2000 and no
// DDSKP adds 2000.
QStringList recapColumns(const RecapKind &kind)
{
    const QString taxRows =
        QStringLiteral("s.PEND = 4 AND s.PAD = 1 AND s.PJK = %1 AND s.AYT = %2").arg(kind.pjk).arg(kind.ayt);
    QString interestRows = taxRows;
    if (kind.paymentsWithoutTax) // interest (AYT 6) and penalty (AYT 7) rows of the kind
        interestRows = QStringLiteral("(%1) OR (s.PEND = 4 AND s.PAD = 1 AND s.PJK = 4 AND s.AYT IN (6, 7)"
                                      " AND s.JEN = %2 AND s.JENSET = 'B')")
                           .arg(taxRows)
                           .arg(kind.ayt);
    return {QStringLiteral("SUM(CASE WHEN %1 THEN COALESCE(s.RPSET, 0) ELSE 0 END) AS %2")
                .arg(taxRows, QLatin1String(kind.tax)),
            QStringLiteral("SUM(CASE WHEN %1 THEN COALESCE(s.BUSKP, 0) + COALESCE(s.DDSKP, 0) ELSE 0 END) AS %2")
                .arg(interestRows, QLatin1String(kind.interest))};
}

} // namespace

ListQuery accountDayQuery(AccountDaySelection selection, const LedgerDay &day)
{
    // All sums stay within the bound month. For day 15, HARI_INI takes day 15, SD_HARILALU days 1
    // to 14 and SD_HARIINI days 1 to 15.
    const QString amounts = QStringLiteral("%1 AS HARI_INI, %2 AS SD_HARILALU, %3 AS SD_HARIINI")
                                .arg(daySum("=", QStringLiteral("day1")), daySum("<", QStringLiteral("day2")),
                                     daySum("<=", QStringLiteral("day3")));
    const QString account = qualified(QStringLiteral("s"), kAccountKeys);
    const QString name = QStringLiteral("COALESCE(n.NMREK, '') AS NMREK");
    ListQuery q;
    q.params = {{QStringLiteral("year"), day.year}, {QStringLiteral("month"), day.month},
                {QStringLiteral("day1"), day.day},  {QStringLiteral("day2"), day.day},
                {QStringLiteral("day3"), day.day},  {QStringLiteral("deposit"), kDepositCode}};
    q.from = QStringLiteral("seto s");
    QString selected;
    switch (selection) {
    case AccountDaySelection::Deposits:
        selected = QStringLiteral("s.JEN = 0 AND ") + kDeposits;
        q.columns = QStringList{account, amounts, name}.join(QStringLiteral(", "));
        break;
    case AccountDaySelection::Receipts:
        selected = kReceipts;
        q.columns = QStringList{account, amounts, name}.join(QStringLiteral(", "));
        // The sum is written out again under day4, which only this statement contains and
        // therefore only this case binds. An account whose sum up to the day is zero or negative
        // is dropped.
        q.having = daySum("<=", QStringLiteral("day4")) + QStringLiteral(" > 0");
        q.params.insert(QStringLiteral("day4"), day.day);
        break;
    case AccountDaySelection::RegisteredReceipts:
        selected = kReceipts;
        // An inner join, so receipts whose NOPOK is not in wpr fall out of the sums.
        q.from += QStringLiteral(" JOIN wpr w ON w.NOPOK = s.NOPOK");
        q.columns = QStringList{account, name, amounts}.join(QStringLiteral(", "));
        break;
    }
    // Appended after the switch because a case may already have extended the source with its own
    // join.
    q.from += accountNameJoin(QStringLiteral("s"), QStringLiteral("n"));
    q.where = QStringLiteral("s.THSET = :year AND s.BLSET = :month AND ") + selected;
    // The name is selected beside the sums, so it has to be grouped too.
    q.groupBy = account + QStringLiteral(", n.NMREK");
    for (const QString &key : kAccountKeys)
        q.keys << QStringLiteral("g.") + key;
    return q;
}

ListQuery cashBookQuery(int year, int month, std::optional<int> day)
{
    ListQuery q;
    q.columns = QStringLiteral("s.THSET, s.BLSET, s.HRSET, s.NOPOK, s.THP, s.BLP, s.HRP, s.NOSSP, s.PEND, s.PAD,"
                               " s.PJK, s.AYT, s.JEN, s.SUB,"
                               " CASE WHEN COALESCE(w.BNAMA, '') = '' THEN 'PBB' ELSE w.BNAMA END AS BNAMA,"
                               " w.GOL, w.BKEC, w.BKEL, s.RPSET AS RPSet");
    // The left join keeps receipts whose NOPOK is not registered; they and those with an empty
    // name appear as 'PBB'.
    q.from = QStringLiteral("seto s LEFT JOIN wpr w ON w.NOPOK = s.NOPOK");
    q.where = kReceipts + QStringLiteral(" AND COALESCE(s.PEND, 0) <> 0 AND s.THSET = :year AND s.BLSET = :month");
    q.params = {
        {QStringLiteral("deposit"), kDepositCode}, {QStringLiteral("year"), year}, {QStringLiteral("month"), month}};
    // The placeholder and its value are added together, so without a day the statement covers the
    // whole month and binds no unused value.
    if (day) {
        q.where += QStringLiteral(" AND s.HRSET = :day");
        q.params.insert(QStringLiteral("day"), *day);
    }
    q.keys = QStringList{QStringLiteral("s.THSET"), QStringLiteral("s.BLSET"), QStringLiteral("s.HRSET")}
             + qualified(QStringLiteral("s"), kAccountKeys).split(QStringLiteral(", ")) + QStringList{"s.id"};
    q.rowId = QStringLiteral("s.id");
    return q;
}

ListQuery receiptsListQuery(const TypedBookingDate &date)
{
    ListQuery q;
    // The name falls back to the ledger's own KET. A document named SKPD is shown as SPTPD for AYT
    // 1, 2, 7 and 11 only. An instalment row with RPSET 100000 and BUSKP 2000 shows 102000 as
    // RPSet, while BUSKP stays visible in its own column.
    q.columns = QStringLiteral(
        "s.THSET, s.BLSET, s.HRSET, s.THP, s.BLP, s.HRP, s.NOSSP, s.PEND, s.PAD, s.PJK, s.AYT, s.JEN, s.SUB,"
        " CASE WHEN COALESCE(w.BNAMA, '') = '' THEN s.KET ELSE w.BNAMA END AS BNAMA,"
        " w.BAL, w.GOL, s.NOPOK, w.BKEC, w.BKEL,"
        " CASE WHEN s.AYT IN (1, 2, 7, 11) AND TRIM(s.NMSU) = 'SKPD' THEN 'SPTPD' ELSE s.NMSU END AS NMSU,"
        " s.BUSKP,"
        " CASE WHEN s.NMSU LIKE :instalment THEN COALESCE(s.RPSET, 0) + COALESCE(s.BUSKP, 0) ELSE s.RPSET END"
        " AS RPSet,"
        " n.NMREK");
    q.from = QStringLiteral("seto s LEFT JOIN wpr w ON w.NOPOK = s.NOPOK AND w.GOL = s.GOL AND w.PR = s.PR")
             + accountNameJoin(QStringLiteral("s"), QStringLiteral("n"));
    // the interest of an instalment payment stands in its instalment row
    q.where = QStringLiteral("COALESCE(s.PEND, 0) <> 0 AND ") + kReceipts
              + QStringLiteral(" AND COALESCE(TRIM(s.NMSU), '') <> :instalmentInterest");
    q.params = {{QStringLiteral("deposit"), kDepositCode},
                {QStringLiteral("instalment"), QStringLiteral("%SKPD-A%")},
                {QStringLiteral("instalmentInterest"), QStringLiteral("BNG SK-A")}};
    // a month counts only with its year, a day only with its month
    const struct {
        const char *column;
        const char *placeholder;
        std::optional<int> value;
    } parts[] = {{"s.THSET", "year", date.year}, {"s.BLSET", "month", date.month}, {"s.HRSET", "day", date.day}};
    // The parts run from large to small and the first gap ends them: year 26 and day 5 without a
    // month select the whole year 26.
    for (const auto &part : parts) {
        if (!part.value)
            break;
        q.where += QStringLiteral(" AND %1 = :%2").arg(QLatin1String(part.column), QLatin1String(part.placeholder));
        q.params.insert(QLatin1String(part.placeholder), *part.value);
    }
    q.keys = qualified(QStringLiteral("s"), kAccountKeys).split(QStringLiteral(", "))
             + QStringList{QStringLiteral("s.NOPOK"), QStringLiteral("s.id")};
    q.rowId = QStringLiteral("s.id");
    return q;
}

ListQuery dailyRecapQuery(int year, int month)
{
    QStringList columns{QStringLiteral("s.HRSET AS HRset"), QStringLiteral("s.BLSET AS BLset"),
                        QStringLiteral("s.THSET AS THset")};
    // Appends two columns per kind behind the three date columns. The aliases HRset, BLset and
    // THset are the names the keys below refer to.
    for (const RecapKind &kind : kRecapKinds)
        columns << recapColumns(kind);
    ListQuery q;
    q.columns = columns.join(QStringLiteral(", "));
    q.from = QStringLiteral("seto s");
    // Rows with NOPOK null or 0 are left out, so a day with only such receipts gets no line.
    q.where = QStringLiteral("COALESCE(s.NOPOK, 0) <> 0 AND ") + kReceipts
              + QStringLiteral(" AND s.THSET = :year AND s.BLSET = :month");
    q.params = {
        {QStringLiteral("deposit"), kDepositCode}, {QStringLiteral("year"), year}, {QStringLiteral("month"), month}};
    q.groupBy = QStringLiteral("s.THSET, s.BLSET, s.HRSET");
    q.keys = {QStringLiteral("g.THset"), QStringLiteral("g.BLset"), QStringLiteral("g.HRset")};
    return q;
}
