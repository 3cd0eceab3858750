/*
 * Reads the records that wait for an assessment number, and re-reads issued ones, from three
 * differently shaped tax tables. candidateTables describes each table once; findCandidates turns
 * the filter into conditions on top of that description, and readRows brings the result of either
 * query into the same Candidates form. Select list, column names and row reading come from one
 * column list, which keeps them in step. A table name outside the list throws before any SQL is
 * built.
 */
#include "assessment/candidate_search.h"

#include "assessment/record_columns.h"
#include "db/bound_query.h"
#include "db/db_error.h"
#include "ui/office_texts.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

// Holds what differs between the tables for these searches. In the column texts, t is the tax
// record and wpr the taxpayer joined to it.
struct CandidateTable {
    const char *table;
    QList<RecordColumn> columns;
    const char *placeColumn; // what the place filter compares
    // Decides two things in findCandidates: whether taxpayer 150000 is left out, and whether the
    // kind letter is matched against the advertising kind or the taxpayer's CARA.
    bool kindIsAdvertising;
    const char *order; // the order the grid numbers the rows in
};

// The key comes first and PAJAK eighth in every list: the grid reads them
// there.
const QList<CandidateTable> &candidateTables()
{
    // Built once and kept until the program ends, which lets candidateColumns hand out a reference
    // into it.
    static const QList<CandidateTable> tables{
        {"spthi",
         {{"wpr.NOPOK", "NOPOK"},   {"t.THP", "thp"},         {"t.BLP", "blp"},         {"t.HRP", "hrp"},
          {"t.KE", "ke"},           {"wpr.BNAMA", "BNAMA"},   {"wpr.BAL", "BAL"},       {"t.PAJAK", "PAJAK"},
          {"wpr.PNAMA", "PNAMA"},   {"wpr.GOL", "GOL"},       {"t.KEC", "KEC"},         {"t.KEL", "KEL"},
          {"t.JUMHR", "JUMHR"},     {"t.RPOMZ", "RPOMZ"},     {"t.TARIFPC", "TARIFPC"}, {"t.TARIFRP", "TARIFRP"},
          {"t.BUNGAPC", "BUNGAPC"}, {"t.BUNGARP", "BUNGARP"}, {"t.NAIK", "NAIK"},       {"t.PCRING", "PCRING"},
          {"t.RPRING", "RPRING"},   kEntryDateColumn},
         "wpr.BKEC",
         false,
         "t.id"},
        {"sptre",
         {{"wpr.NOPOK", "NOPOK"},    {"t.THP", "THP"},       {"t.BLP", "BLP"},
          {"t.HRP", "HRP"},          {"t.KE", "ke"},         {"wpr.BNAMA", "NAMA_USAHA"},
          {"wpr.GOL", "gol"},        {"t.PAJAK", "PAJAK"},   {"t.KDRE", "KDRE"},
          kEntryDateColumn,          {"t.KE", "lOKASI"},     {"t.KTRE2", "ISI_REKLAME"},
          {"t.ISIRE", "KETERANGAN"}, {"t.JUMREK", "JUMLAH"}, {"t.PANJANG", "PANJANG"},
          {"t.LEBAR", "LEBAR"},      {"t.KAW", "KAW"},       {"t.SP", "SP"},
          {"t.IDX", "IDX"},          {"t.NITI", "NITI"},     {"t.NISEWA", "NISEWA"}},
         "t.KDJLN",
         true,
         "t.KE, t.id"},
        {"sptibt",
         {{"wpr.NOPOK", "NOPOK"},
          {"t.THP", "thp"},
          {"t.BLP", "blp"},
          {"t.HRP", "hrp"},
          {"t.KE", "ke"},
          {"wpr.BNAMA", "BNAMA"},
          {"wpr.BAL", "BAL"},
          {"t.PAJAK", "PAJAK"},
          {"wpr.PNAMA", "PNAMA"},
          {"wpr.GOL", "GOL"},
          {"t.KEC", "KEC"},
          {"t.KEL", "KEL"},
          {"t.VOLUM", "VOLUM"},
          {"t.TARIFPC", "TARIFPC"},
          {"t.TARIFRP", "TARIFRP"},
          {"t.HRGA", "HARGA"},
          {"t.NBER1", "NILAI_SUMBER"},
          {"t.NTUK1", "NTUK1"},
          {"t.NTUK2", "NTUK2"},
          {"t.NTUK3", "NTUK3"},
          {"t.NTUK4", "NTUK4"},
          {"t.NTUK5", "NTUK5"},
          {"t.NTUK6", "NTUK6"},
          {"t.NLIH1", "NILAI_PEMULIHAN"},
          {"t.NVOL1", "NVOL1"},
          {"t.NVOL2", "NVOL2"},
          {"t.NVOL3", "NVOL3"},
          {"t.NVOL4", "NVOL4"},
          {"t.NVOL5", "NVOL5"},
          {"t.NVOL6", "NVOL6"},
          {"t.NFAK1", "NFAK1"},
          {"t.NFAK2", "NFAK2"},
          {"t.NFAK3", "NFAK3"},
          {"t.NFAK4", "NFAK4"},
          {"t.NFAK5", "NFAK5"},
          {"t.NFAK6", "NFAK6"},
          {"t.NPNA1", "NPNA1"},
          {"t.NPNA2", "NPNA2"},
          {"t.NPNA3", "NPNA3"},
          {"t.NPNA4", "NPNA4"},
          {"t.NPNA5", "NPNA5"},
          {"t.NPNA6", "NPNA6"},
          kEntryDateColumn},
         "wpr.BKEC",
         false,
         "t.id"},
    };
    return tables;
}

// Counted from 0: NOPOK is 0, KE is 4 and PAJAK is 7 in all three lists. A column inserted ahead
// of PAJAK would make readRows take the amount from the wrong field.
constexpr int kAmountColumn = 7;

const CandidateTable &candidateTable(const QString &table)
{
    for (const CandidateTable &t : candidateTables())
        if (table == QLatin1String(t.table))
            return t;
    throw DbError(office_texts::unknownAssessmentTable().arg(table));
}

// The candidate columns, then NOSKP.
QString selectFrom(const CandidateTable &t)
{
    return selectRecordColumns(t.table, t.columns, {QStringLiteral("t.NOSKP")});
}

Candidates readRows(const CandidateTable &t, QSqlQuery &q)
{
    Candidates result{recordColumnNames(t.columns), {}};
    while (q.next()) {
        CandidateRow row;
        row.id = q.value(0).toLongLong();
        // Receives the position behind the listed columns, which is where selectFrom put NOSKP.
        int numberAt = 0;
        row.values = readRecordColumns(t.columns, q, &numberAt);
        // A PAJAK that gives no decimal becomes zero; issueAssessment treats it the same way when
        // it compares the amounts.
        row.amount = Decimal::fromVariant(row.values.at(kAmountColumn)).value_or(Decimal());
        row.issuedNumber = q.value(numberAt);
        result.rows << row;
    }
    return result;
}

} // namespace

const QList<RecordColumn> &candidateColumns(const QString &table)
{
    return candidateTable(table).columns;
}

const QStringList &advertisingKinds()
{
    static const QStringList kinds{"T", "I", "U", "M", "S", "K", "B"};
    return kinds;
}

QString CandidateRow::label() const
{
    QStringList key;
    // An empty part shows as 0, so NOPOK 1234, THP 13, BLP 5, no HRP and KE 1 give
    // "1234/13/5/0/1". The loop also stops at the end of a shorter row.
    for (int i = 0; i < 5 && i < values.size(); ++i)
        key << (values.at(i).isNull() ? QStringLiteral("0") : values.at(i).toString());
    return key.join(QLatin1Char('/'));
}

Candidates findCandidates(const QSqlDatabase &db, const CandidateFilter &filter)
{
    const CandidateTable &t = candidateTable(filter.table);
    // Each condition is added together with its values, as the values must stand in the same order
    // as the placeholders in the finished text.
    SearchConditions where;
    if (t.kindIsAdvertising)
        where.add(QStringLiteral("wpr.NOPOK <> ?"), {150000});
    if (!filter.kind.isEmpty()) {
        if (!t.kindIsAdvertising) {
            where.add(QStringLiteral("wpr.CARA = ?"), {filter.kind});
        } else {
            // The letter is not always a plain comparison, since "I" takes every kind but "T";
            // condition and value are therefore chosen together.
            const auto [condition, value] = advertisingKindCondition(filter.kind);
            where.add(condition, {value});
        }
    }
    // Skipped when null, not when zero, so a place code of 0 still filters.
    if (!filter.place.isNull())
        where.add(QLatin1String(t.placeColumn) + QStringLiteral(" = ?"), {filter.place});
    where.period(filter.periodYear, filter.month, filter.entryDate);
    if (filter.taxpayer)
        where.add(QStringLiteral("wpr.NOPOK = ?"), {*filter.taxpayer});
    // Without exclusions there would be nothing to put between the brackets of NOT IN, so the
    // condition is left out.
    if (!filter.excludedIds.isEmpty()) {
        QList<qint64> ids(filter.excludedIds.begin(), filter.excludedIds.end());
        // The set has no fixed order; sorting makes the same exclusions give the same sequence of
        // bound values.
        std::sort(ids.begin(), ids.end());
        QVariantList bound;
        for (qint64 id : ids)
            bound << id;
        where.add(QStringLiteral("t.id NOT IN (%1)").arg(placeholderList(ids.size())), bound);
    }
    // Whichever order is chosen, it ends in t.id, so records that tie on the other columns keep
    // their place and the grid numbers them the same way on a repeated search.
    const QString order = filter.byTaxpayer ? QStringLiteral("wpr.NOPOK, t.BLP, t.id") : QLatin1String(t.order);
    QSqlQuery q = runSql(db,
                         selectFrom(t) + QStringLiteral("WHERE wpr.NOPOK <> 0 AND COALESCE(t.NOUSKP, 0) = 0")
                             + where.sql + QStringLiteral(" ORDER BY ") + order,
                         where.values);
    return readRows(t, q);
}

Candidates issuedRecords(const QSqlDatabase &db, const QString &table, const QList<qint64> &ids)
{
    const CandidateTable &t = candidateTable(table);
    // There is nothing to put in the IN list. A query that was never run yields no rows, so the
    // result is empty but still carries the column names.
    if (ids.isEmpty()) {
        QSqlQuery none(db);
        return readRows(t, none);
    }
    QVariantList bound;
    for (qint64 id : ids)
        bound << id;
    // A record whose assessment was cancelled meanwhile drops out, so fewer rows than ids may come
    // back; callers must match them by row id, not by position.
    QSqlQuery q = runSql(db,
                         selectFrom(t)
                             + QStringLiteral("WHERE t.id IN (%1) AND COALESCE(t.NOUSKP, 0) > 0 "
                                              "ORDER BY t.NOUSKP")
                                   .arg(placeholderList(ids.size())),
                         bound);
    return readRows(t, q);
}
