#include "letters/letter_record.h"

#include "assessment/tax_table_check.h"
#include "common/date_triple.h"
#include "db/db_error.h"

#include <QLocale>
#include <QSqlQuery>
#include <QStringList>

QList<LetterRecordMatch> findLetterRecords(const QSqlDatabase &db, const LetterRecordKey &key)
{
    requireTaxTable(key.table);
    QString sql = QStringLiteral("SELECT id, COALESCE(KE, 0), COALESCE(HRP, 0) FROM %1 "
                                 "WHERE NOPOK = ? AND THP = ? AND BLP = ? AND COALESCE(KE, 0) = ?")
                      .arg(key.table);
    QVariantList values{key.nopok, key.thp, key.blp, key.ke};
    if (key.hrp) {
        sql += QStringLiteral(" AND COALESCE(HRP, 0) = ?");
        values << *key.hrp;
    }
    sql += QStringLiteral(" ORDER BY COALESCE(KE, 0), COALESCE(HRP, 0), id");
    QSqlQuery q = runSql(db, sql, values);
    QList<LetterRecordMatch> matches;
    while (q.next())
        matches.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt()});
    return matches;
}

QSqlRecord loadLetterRecord(const QSqlDatabase &db, const QString &table, qint64 id)
{
    requireTaxTable(table);
    QSqlQuery q = runSql(db, QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table), {id});
    return q.next() ? q.record() : QSqlRecord();
}

LetterTaxpayer letterTaxpayer(const QSqlDatabase &db, int nopok)
{
    QSqlQuery q = runSql(db, QStringLiteral("SELECT BNAMA, BAL FROM wpr WHERE NOPOK = ? ORDER BY id"), {nopok});
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

LetterAccount letterAccount(const QSqlDatabase &db, const QSqlRecord &record)
{
    static const char *const kParts[] = {"URS",  "PEM", "ORG", "PRG", "KGT", "DIN", "BID",
                                         "PEND", "PAD", "PJK", "AYT", "JEN", "SUB"};
    QVariantList key;
    for (const char *column : {"PEND", "PAD", "PJK", "AYT", "JEN"})
        key << record.value(QLatin1String(column)).toInt();
    QSqlQuery q = runSql(
        db,
        QStringLiteral("SELECT NMREK, URS, PEM, ORG, PRG, KGT, DIN, BID, PEND, PAD, PJK, AYT, JEN, SUB "
                       "FROM tblrek WHERE PEND = ? AND PAD = ? AND PJK = ? AND AYT = ? AND JEN = ? "
                       "ORDER BY id"),
        key);
    if (!q.next())
        return {};
    QStringList parts;
    for (int i = 0; i < int(std::size(kParts)); ++i)
        parts << q.value(i + 1).toString();
    return {q.value(0).toString(), parts.join(QLatin1Char('.'))};
}

QDate storedDate(const QSqlRecord &record, const QString &suffix)
{
    const int year2 = record.value(QStringLiteral("TH") + suffix).toInt();
    const int month = record.value(QStringLiteral("BL") + suffix).toInt();
    const int day = record.value(QStringLiteral("HR") + suffix).toInt();
    if (year2 <= 0 || month <= 0 || day <= 0)
        return {};
    return GabungTanggal(DateTriple{year2, month, day});
}

QString monthName(int month)
{
    return QLocale(QLocale::Indonesian, QLocale::Indonesia).standaloneMonthName(month, QLocale::LongFormat);
}
