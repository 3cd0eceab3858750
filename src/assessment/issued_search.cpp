/*
 * Reads issued records of three tax tables and lets callers look up a row's values by column name.
 * A table name is first matched against a fixed list, which supplies the column list and the
 * layout; an unlisted name throws before any SQL is built. Both read functions select the same
 * columns in the same order for a table, so a record read again by id fits into an earlier result.
 * The filter search adds its conditions one by one, with the values bound separately.
 */
#include "assessment/issued_search.h"

#include "assessment/candidate_search.h"
#include "db/db_error.h"
#include "ui/office_texts.h"

#include <QSqlQuery>

namespace {

struct IssuedTable {
    const char *table;
    QList<RecordColumn> columns; // after the assessment group
    IssuedLayout layout;
};

// These columns lead every result because issuedValue takes the first match. For groundwater,
// "BLSKP" occurs here and again as "blskp" further on, and the lookup stops at this one.
const QList<RecordColumn> &assessmentGroup()
{
    static const QList<RecordColumn> group{{"t.THSKP", "THSKP"},   {"t.BLSKP", "BLSKP"},   {"t.HRSKP", "HRSKP"},
                                           {"t.NOUSKP", "NOUSKP"}, {"t.THBSKP", "THBSKP"}, {"t.BLBSKP", "BLBSKP"},
                                           {"t.HRBSKP", "HRBSKP"}};
    return group;
}

// The display period of an advertisement, before its candidate columns.
const QList<RecordColumn> &displayPeriod()
{
    static const QList<RecordColumn> period{{"t.THMRE", "thmre"}, {"t.BLMRE", "blmre"}, {"t.HRMRE", "hrmre"},
                                            {"t.THARE", "thare"}, {"t.BLARE", "blare"}, {"t.HRARE", "hrare"}};
    return period;
}

// Groundwater shows its assessment and account columns after the price.
QList<RecordColumn> groundwaterColumns()
{
    // The account name comes from a subquery with MIN, so a record stays one row even when several
    // tblrek rows share its codes.
    static const QList<RecordColumn> assessment{
        {"t.RPSKP", "rpskp"},
        {"t.BLSKP", "blskp"},
        {"t.HRSKP", "hrskp"},
        {"wpr.BKEC", "bkec"},
        {"wpr.BKEL", "bkel"},
        {"t.PR", "pr"},
        {"t.KESKP", "keskp"},
        {"t.BLBSKP", "blbskp"},
        {"t.HRBSKP", "hrbskp"},
        {"t.THBSKP", "thbskp"},
        {"t.AYT", "ayt"},
        {"t.BID", "bid"},
        {"t.JEN", "jen"},
        {"t.KGT", "kgt"},
        {"t.ORG", "org"},
        {"t.PAD", "pad"},
        {"t.PEM", "pem"},
        {"t.PEND", "pend"},
        {"t.PJK", "pjk"},
        {"t.PRG", "prg"},
        {"t.URS", "urs"},
        {"t.DIN", "din"},
        {"t.NOSKP", "noskp"},
        {"(SELECT MIN(rek.NMREK) FROM tblrek rek WHERE rek.PEND = t.PEND AND rek.PAD = t.PAD "
         "AND rek.PJK = t.PJK AND rek.AYT = t.AYT AND rek.JEN = t.JEN)",
         "NMREK"}};
    const QList<RecordColumn> &candidate = candidateColumns(QStringLiteral("sptibt"));
    constexpr int kAfterPrice = 16; // NOPOK ... HARGA
    // The split is by position: the first 16 candidate columns, then the assessment columns, then
    // the rest. A column added to or removed from the first 16 candidates moves the split, so the
    // constant has to change with it.
    return candidate.mid(0, kAfterPrice) + assessment + candidate.mid(kAfterPrice);
}

const QList<IssuedTable> &issuedTables()
{
    // The list is built once and lives until the program ends, which is why references to its
    // entries and layouts can be handed out.
    static const QList<IssuedTable> tables{
        {"spthi", candidateColumns(QStringLiteral("spthi")), {"BNAMA", "RPOMZ", "Omset : ", false}},
        {"sptibt", groundwaterColumns(), {"BNAMA", "VOLUM", "volume : ", false}},
        {"sptre", displayPeriod() + candidateColumns(QStringLiteral("sptre")), {"NAMA_USAHA", "KETERANGAN", "", true}},
    };
    return tables;
}

const IssuedTable &issuedTable(const QString &table)
{
    for (const IssuedTable &t : issuedTables())
        if (table == QLatin1String(t.table))
            return t;
    throw DbError(office_texts::unknownAssessmentTable().arg(table));
}

QList<RecordColumn> allColumns(const IssuedTable &t)
{
    return assessmentGroup() + t.columns;
}

IssuedRecords readRows(const IssuedTable &t, QSqlQuery &q)
{
    // This must be the same list the statement was built from, because values are read by
    // position. The first result column is taken as the row id, ahead of the listed columns.
    const QList<RecordColumn> columns = allColumns(t);
    IssuedRecords result{recordColumnNames(columns), {}};
    while (q.next())
        result.rows << IssuedRecord{q.value(0).toLongLong(), readRecordColumns(columns, q)};
    return result;
}

} // namespace

const IssuedLayout &issuedLayout(const QString &table)
{
    return issuedTable(table).layout;
}

QVariant issuedValue(const IssuedRecords &records, const IssuedRecord &row, const char *column)
{
    // Names compare without regard to case, so "NOUSKP" also finds "nouskp". An unknown name gives
    // an empty QVariant, the same as a missing value.
    for (int at = 0; at < records.columns.size(); ++at)
        if (records.columns.at(at).compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return row.values.value(at);
    return {};
}

IssuedRecords findIssuedRecords(const QSqlDatabase &db, const IssuedFilter &filter)
{
    const IssuedTable &t = issuedTable(filter.table);
    SearchConditions where;
    if (filter.table == QLatin1String("sptibt"))
        where.add(QStringLiteral("t.CARA = ?"), {QStringLiteral("O")});
    // A kind given for another table is ignored rather than refused.
    if (t.layout.advertising && !filter.kind.isEmpty()) {
        const auto [condition, value] = advertisingKindCondition(filter.kind);
        where.add(condition, {value});
    }
    where.period(filter.periodYear, filter.month, filter.entryDate);
    // The test asks whether a day was given, not whether it is nonzero, so a day of 0 would still
    // be a condition.
    if (filter.day)
        where.add(QStringLiteral("t.HRP = ?"), {*filter.day});
    // The three marks take year, month and day in this order, so the triple has to supply exactly
    // three values.
    if (filter.assessedOn.isValid())
        where.add(QStringLiteral("t.THSKP = ? AND t.BLSKP = ? AND t.HRSKP = ?"),
                  searchedTriple(filter.assessedOn, QStringLiteral("Tgl. Entry SKPD")));
    if (filter.number)
        where.add(QStringLiteral("t.NOSKP = ?"), {*filter.number});
    // The optional conditions follow the fixed ones directly, and the marks are positional, so
    // values must stay in the order their conditions were added. The row id breaks ties between
    // equal numbers and keeps the order stable.
    QSqlQuery q = runSql(db,
                         selectRecordColumns(t.table, allColumns(t))
                             + QStringLiteral("WHERE wpr.NOPOK <> 0 AND COALESCE(t.NOUSKP, 0) > 0") + where.sql
                             + QStringLiteral(" ORDER BY COALESCE(t.NOUSKP, 0), t.id"),
                         where.values);
    return readRows(t, q);
}

IssuedRecords readIssuedRecord(const QSqlDatabase &db, const QString &table, qint64 id)
{
    const IssuedTable &t = issuedTable(table);
    // Neither the number nor the taxpayer is tested here, so a record whose number was cleared can
    // still be read.
    QSqlQuery q = runSql(db, selectRecordColumns(t.table, allColumns(t)) + QStringLiteral("WHERE t.id = ?"), {id});
    return readRows(t, q);
}
