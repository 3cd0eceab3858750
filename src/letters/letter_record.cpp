/*
 * Finds the tax record a letter is written on and reads what surrounds it: the taxpayer, the
 * account and the stored dates. A window first searches by key with findLetterRecords, then loads
 * the chosen match by its row id. The two account lookups reach the chart by different routes but
 * share one column list and one reader.
 */
#include "letters/letter_record.h"

#include "common/date_triple.h"
#include "db/db_error.h"
#include "db/first_row.h"
#include "taxrecord/tax_table_check.h"

#include <QLocale>
#include <QSqlQuery>
#include <QStringList>

QList<LetterRecordMatch> findLetterRecords(const QSqlDatabase &db, const LetterRecordKey &key)
{
    requireTaxTable(key.table);
    const bool advertising = key.table == QLatin1String("sptre");
    // The last column is KDRE for advertising and an empty text otherwise, so the result has five
    // columns for each table and the reading loop needs no special case.
    QString sql = QStringLiteral("SELECT id, COALESCE(BLP, 0), COALESCE(KE, 0), COALESCE(HRP, 0), %2 FROM %1 "
                                 "WHERE NOPOK = ? AND THP = ? AND COALESCE(KE, 0) = ?")
                      .arg(key.table, advertising ? QStringLiteral("KDRE") : QStringLiteral("''"));
    QVariantList values{key.nopok, key.thp, key.ke};
    // The month is compared without COALESCE, unlike location and day: a record whose BLP is NULL
    // is found only when no month is given.
    if (key.blp) {
        sql += QStringLiteral(" AND BLP = ?");
        values << *key.blp;
    }
    if (key.hrp) {
        sql += QStringLiteral(" AND COALESCE(HRP, 0) = ?");
        values << *key.hrp;
    }
    // The id comes last so that records of the same month and day keep a fixed order.
    sql += QStringLiteral(" ORDER BY COALESCE(BLP, 0), COALESCE(HRP, 0), id");
    QSqlQuery q = runSql(db, sql, values);
    QList<LetterRecordMatch> matches;
    while (q.next())
        matches.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                        q.value(4).toString()});
    return matches;
}

QSqlRecord loadLetterRecord(const QSqlDatabase &db, const QString &table, qint64 id)
{
    requireTaxTable(table);
    return firstRow(db, QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table), {id});
}

LetterTaxpayer letterTaxpayer(const QSqlDatabase &db, int nopok)
{
    // When several register rows share a NOPOK, the lowest id decides which name and address are
    // used.
    QSqlQuery q = runSql(db, QStringLiteral("SELECT BNAMA, BAL FROM wpr WHERE NOPOK = ? ORDER BY id"), {nopok});
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

namespace {

// accountOf reads this list by position: the name at 0, then the thirteen parts at 1 to 13 in the
// order they are printed. A column added or moved here changes the account number.
const QString kAccountColumns = QStringLiteral("r.NMREK, r.URS, r.PEM, r.ORG, r.PRG, r.KGT, r.DIN, r.BID, r.PEND, "
                                               "r.PAD, r.PJK, r.AYT, r.JEN, r.SUB");

// The account's name and its thirteen parts joined by ".".
LetterAccount accountOf(QSqlQuery &q)
{
    if (!q.next())
        return {};
    QStringList parts;
    for (int i = 1; i <= 13; ++i)
        parts << q.value(i).toString();
    return {q.value(0).toString(), parts.join(QLatin1Char('.'))};
}

} // namespace

LetterAccount letterAccount(const QSqlDatabase &db, const QSqlRecord &record)
{
    QVariantList key;
    // The order must match the placeholders below; a NULL part is looked up as 0.
    for (const char *column : {"PEND", "PAD", "PJK", "AYT", "JEN"})
        key << record.value(QLatin1String(column)).toInt();
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT %1 FROM tblrek r WHERE r.PEND = ? AND r.PAD = ? AND r.PJK = ? "
                                        "AND r.AYT = ? AND r.JEN = ? ORDER BY r.id")
                             .arg(kAccountColumns),
                         key);
    return accountOf(q);
}

LetterAccount businessTypeAccount(const QSqlDatabase &db, int nopok)
{
    // The path runs from the taxpayer's BBU to the business type in tabbdu and from there to the
    // account by its five key parts. A gap anywhere along it gives an empty account.
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT %1 FROM tblrek r INNER JOIN tabbdu b ON b.PEND = r.PEND "
                                        "AND b.PAD = r.PAD AND b.PJK = r.PJK AND b.AYAT = r.AYT AND b.JENIS = r.JEN "
                                        "INNER JOIN wpr w ON w.BBU = b.KDBU WHERE w.NOPOK = ? ORDER BY w.id, r.id")
                             .arg(kAccountColumns),
                         {nopok});
    return accountOf(q);
}

QDate storedDate(const QSqlRecord &record, const QString &suffix)
{
    const int year2 = record.value(QStringLiteral("TH") + suffix).toInt();
    const int month = record.value(QStringLiteral("BL") + suffix).toInt();
    const int day = record.value(QStringLiteral("HR") + suffix).toInt();
    // An empty column reads as 0, so a date that was never filled in stops here and is not passed
    // on to be combined.
    if (year2 <= 0 || month <= 0 || day <= 0)
        return {};
    return GabungTanggal(DateTriple{year2, month, day});
}

QString monthName(int month)
{
    return QLocale(QLocale::Indonesian, QLocale::Indonesia).standaloneMonthName(month, QLocale::LongFormat);
}
