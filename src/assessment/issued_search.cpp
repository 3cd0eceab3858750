#include "assessment/issued_search.h"

#include "assessment/candidate_search.h"
#include "common/date_triple.h"
#include "db/db_error.h"

#include <QSqlQuery>

namespace {

// A column over the record t and its taxpayer wpr, under the name the grid
// shows. The entry date has no expression: it is joined from its three
// columns after reading.
struct Column {
    const char *expr;
    const char *name;
};

constexpr const char *kEntryDate = "Tgl_ENTRY";

struct IssuedTable {
    const char *table;
    QList<Column> columns; // after the assessment group
    IssuedLayout layout;
};

const QList<Column> &assessmentGroup()
{
    static const QList<Column> group{{"t.THSKP", "THSKP"},   {"t.BLSKP", "BLSKP"},   {"t.HRSKP", "HRSKP"},
                                     {"t.NOUSKP", "NOUSKP"}, {"t.THBSKP", "THBSKP"}, {"t.BLBSKP", "BLBSKP"},
                                     {"t.HRBSKP", "HRBSKP"}};
    return group;
}

// The columns the office knows from the original lists, in their order.
const QList<IssuedTable> &issuedTables()
{
    static const QList<IssuedTable> tables{
        {"spthi",
         {{"wpr.NOPOK", "NOPOK"},   {"t.THP", "thp"},         {"t.BLP", "blp"},         {"t.HRP", "hrp"},
          {"t.KE", "ke"},           {"wpr.BNAMA", "BNAMA"},   {"wpr.BAL", "BAL"},       {"t.PAJAK", "PAJAK"},
          {"wpr.PNAMA", "PNAMA"},   {"wpr.GOL", "GOL"},       {"t.KEC", "KEC"},         {"t.KEL", "KEL"},
          {"t.JUMHR", "JUMHR"},     {"t.RPOMZ", "RPOMZ"},     {"t.TARIFPC", "TARIFPC"}, {"t.TARIFRP", "TARIFRP"},
          {"t.BUNGAPC", "BUNGAPC"}, {"t.BUNGARP", "BUNGARP"}, {"t.NAIK", "NAIK"},       {"t.PCRING", "PCRING"},
          {"t.RPRING", "RPRING"},   {nullptr, kEntryDate}},
         {"BNAMA", "RPOMZ", "Omset : ", false}},
        {"sptibt",
         {{"wpr.NOPOK", "NOPOK"}, {"t.THP", "thp"},         {"t.BLP", "blp"},         {"t.HRP", "hrp"},
          {"t.KE", "ke"},         {"wpr.BNAMA", "BNAMA"},   {"wpr.BAL", "BAL"},       {"t.PAJAK", "PAJAK"},
          {"wpr.PNAMA", "PNAMA"}, {"wpr.GOL", "GOL"},       {"t.KEC", "KEC"},         {"t.KEL", "KEL"},
          {"t.VOLUM", "VOLUM"},   {"t.TARIFPC", "TARIFPC"}, {"t.TARIFRP", "TARIFRP"}, {"t.HRGA", "HARGA"},
          {"t.RPSKP", "rpskp"},   {"t.BLSKP", "blskp"},     {"t.HRSKP", "hrskp"},     {"wpr.BKEC", "bkec"},
          {"wpr.BKEL", "bkel"},   {"t.PR", "pr"},           {"t.KESKP", "keskp"},     {"t.BLBSKP", "blbskp"},
          {"t.HRBSKP", "hrbskp"}, {"t.THBSKP", "thbskp"},   {"t.AYT", "ayt"},         {"t.BID", "bid"},
          {"t.JEN", "jen"},       {"t.KGT", "kgt"},         {"t.ORG", "org"},         {"t.PAD", "pad"},
          {"t.PEM", "pem"},       {"t.PEND", "pend"},       {"t.PJK", "pjk"},         {"t.PRG", "prg"},
          {"t.URS", "urs"},       {"t.DIN", "din"},         {"t.NOSKP", "noskp"},
          {"(SELECT MIN(rek.NMREK) FROM tblrek rek WHERE rek.PEND = t.PEND AND rek.PAD = t.PAD "
           "AND rek.PJK = t.PJK AND rek.AYT = t.AYT AND rek.JEN = t.JEN)",
           "NMREK"},
          {"t.NBER1", "NILAI_SUMBER"}, {"t.NTUK1", "NTUK1"}, {"t.NTUK2", "NTUK2"}, {"t.NTUK3", "NTUK3"},
          {"t.NTUK4", "NTUK4"},        {"t.NTUK5", "NTUK5"}, {"t.NTUK6", "NTUK6"}, {"t.NLIH1", "NILAI_PEMULIHAN"},
          {"t.NVOL1", "NVOL1"},        {"t.NVOL2", "NVOL2"}, {"t.NVOL3", "NVOL3"}, {"t.NVOL4", "NVOL4"},
          {"t.NVOL5", "NVOL5"},        {"t.NVOL6", "NVOL6"}, {"t.NFAK1", "NFAK1"}, {"t.NFAK2", "NFAK2"},
          {"t.NFAK3", "NFAK3"},        {"t.NFAK4", "NFAK4"}, {"t.NFAK5", "NFAK5"}, {"t.NFAK6", "NFAK6"},
          {"t.NPNA1", "NPNA1"},        {"t.NPNA2", "NPNA2"}, {"t.NPNA3", "NPNA3"}, {"t.NPNA4", "NPNA4"},
          {"t.NPNA5", "NPNA5"},        {"t.NPNA6", "NPNA6"}, {nullptr, kEntryDate}},
         {"BNAMA", "VOLUM", "volume : ", false}},
        {"sptre",
         {{"t.THMRE", "thmre"},        {"t.BLMRE", "blmre"},     {"t.HRMRE", "hrmre"},       {"t.THARE", "thare"},
          {"t.BLARE", "blare"},        {"t.HRARE", "hrare"},     {"wpr.NOPOK", "NOPOK"},     {"t.THP", "THP"},
          {"t.BLP", "BLP"},            {"t.HRP", "HRP"},         {"t.KE", "ke"},             {"wpr.BNAMA", "NAMA_USAHA"},
          {"wpr.GOL", "gol"},          {"t.PAJAK", "PAJAK"},     {"t.KDRE", "KDRE"},         {nullptr, kEntryDate},
          {"t.KE", "lOKASI"},          {"t.KTRE2", "ISI_REKLAME"}, {"t.ISIRE", "KETERANGAN"}, {"t.JUMREK", "JUMLAH"},
          {"t.PANJANG", "PANJANG"},    {"t.LEBAR", "LEBAR"},     {"t.KAW", "KAW"},           {"t.SP", "SP"},
          {"t.IDX", "IDX"},            {"t.NITI", "NITI"},       {"t.NISEWA", "NISEWA"}},
         {"NAMA_USAHA", "KETERANGAN", "", true}},
    };
    return tables;
}

const IssuedTable &issuedTable(const QString &table)
{
    for (const IssuedTable &t : issuedTables())
        if (table == QLatin1String(t.table))
            return t;
    throw DbError(QStringLiteral("Tabel penetapan %1 tidak dikenal.").arg(table));
}

QList<Column> allColumns(const IssuedTable &t)
{
    return assessmentGroup() + t.columns;
}

// SELECT t.id, the columns, then the entry date parts.
QString selectFrom(const IssuedTable &t)
{
    QStringList exprs{QStringLiteral("t.id")};
    for (const Column &c : allColumns(t))
        if (c.expr)
            exprs << QLatin1String(c.expr);
    exprs << QStringLiteral("t.THESPT") << QStringLiteral("t.BLESPT") << QStringLiteral("t.HRESPT");
    return QStringLiteral("SELECT %1 FROM %2 t INNER JOIN wpr ON wpr.NOPOK = t.NOPOK ")
        .arg(exprs.join(QLatin1String(", ")), QLatin1String(t.table));
}

QString entryDateText(const QVariant &year2, const QVariant &month, const QVariant &day)
{
    if (year2.isNull() && month.isNull() && day.isNull())
        return QString();
    return GabungTanggalText(year2.toString(), month.toString(), day.toString());
}

IssuedRecords readRows(const IssuedTable &t, QSqlQuery &q)
{
    IssuedRecords result;
    const QList<Column> columns = allColumns(t);
    int tail = 1;
    for (const Column &c : columns) {
        result.columns << QLatin1String(c.name);
        if (c.expr)
            ++tail;
    }
    while (q.next()) {
        IssuedRecord row;
        row.id = q.value(0).toLongLong();
        int at = 1;
        for (const Column &c : columns)
            row.values << (c.expr ? q.value(at++)
                                  : QVariant(entryDateText(q.value(tail), q.value(tail + 1), q.value(tail + 2))));
        result.rows << row;
    }
    return result;
}

// The triple of a date typed in a search, refused with the field's caption
// when it cannot be stored.
DateTriple triple(const QDate &date, const QString &caption)
{
    const auto parts = PecahTanggal(date);
    if (!parts)
        throw DbError(QStringLiteral("%1 tidak valid.").arg(caption));
    return *parts;
}

} // namespace

const IssuedLayout &issuedLayout(const QString &table)
{
    return issuedTable(table).layout;
}

QVariant issuedValue(const IssuedRecords &records, const IssuedRecord &row, const char *column)
{
    for (int at = 0; at < records.columns.size(); ++at)
        if (records.columns.at(at).compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return row.values.value(at);
    return {};
}

IssuedRecords findIssuedRecords(const QSqlDatabase &db, const IssuedFilter &filter)
{
    const IssuedTable &t = issuedTable(filter.table);
    QString sql = selectFrom(t) + QStringLiteral("WHERE wpr.NOPOK <> 0 AND COALESCE(t.NOUSKP, 0) > 0");
    QVariantList values;
    const auto where = [&](const QString &condition, const QVariantList &bound) {
        sql += QStringLiteral(" AND ") + condition;
        values << bound;
    };
    if (filter.table == QLatin1String("sptibt"))
        where(QStringLiteral("t.CARA = ?"), {QStringLiteral("O")});
    if (t.layout.advertising && !filter.kind.isEmpty()) {
        if (!advertisingKinds().contains(filter.kind))
            throw DbError(QStringLiteral("Kode reklame harus salah satu dari %1.")
                              .arg(advertisingKinds().join(QLatin1String(", "))));
        if (filter.kind == QLatin1String("I"))
            where(QStringLiteral("t.KDRE <> ?"), {QStringLiteral("T")});
        else
            where(QStringLiteral("t.KDRE = ?"), {filter.kind});
    }
    where(QStringLiteral("t.THP = ?"), {filter.periodYear - 2000});
    if (filter.month)
        where(QStringLiteral("t.BLP = ?"), {*filter.month});
    if (filter.entryDate.isValid()) {
        const DateTriple entered = triple(filter.entryDate, QStringLiteral("Tgl. Entry SPT"));
        where(QStringLiteral("t.THESPT = ? AND t.BLESPT = ? AND t.HRESPT = ?"),
              {entered.year2, entered.month, entered.day});
    }
    if (filter.day)
        where(QStringLiteral("t.HRP = ?"), {*filter.day});
    if (filter.assessedOn.isValid()) {
        const DateTriple assessed = triple(filter.assessedOn, QStringLiteral("Tgl. Entry SKPD"));
        where(QStringLiteral("t.THSKP = ? AND t.BLSKP = ? AND t.HRSKP = ?"),
              {assessed.year2, assessed.month, assessed.day});
    }
    if (filter.number)
        where(QStringLiteral("t.NOSKP = ?"), {*filter.number});
    QSqlQuery q = runSql(db, sql + QStringLiteral(" ORDER BY COALESCE(t.NOUSKP, 0), t.id"), values);
    return readRows(t, q);
}

IssuedRecords readIssuedRecord(const QSqlDatabase &db, const QString &table, qint64 id)
{
    const IssuedTable &t = issuedTable(table);
    QSqlQuery q = runSql(db, selectFrom(t) + QStringLiteral("WHERE t.id = ?"), {id});
    return readRows(t, q);
}
