/*
 * Small database helpers shared by the demo's parts: one writes the teller's operator row, the
 * others build a payment time and read back saved records, by id or by period.
 */
#include "app/demo_staff.h"

#include "db/db_error.h"
#include "db/first_row.h"
#include "taxrecord/record_money.h"

#include <QSqlQuery>

void addDemoTeller(const QSqlDatabase &db)
{
    // the operators window keeps no counter: the demo writes the teller's row
    runSql(db,
           QStringLiteral("INSERT INTO tblpengguna (tblpengguna_id, tblpengguna_nama, tblloket_id) VALUES (?, ?, ?)"),
           {QStringLiteral("tellerdemo"), kDemoTeller, QStringLiteral("LOKET 1")});
}

QDateTime demoTime(const QDate &day, int hour)
{
    return QDateTime(day, QTime(hour, 0));
}

QSqlRecord demoRecord(const QSqlDatabase &db, const QString &table, qint64 id)
{
    const QSqlRecord record = firstRow(db, QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table), {id});
    if (record.isEmpty())
        throw DbError(QStringLiteral("Data demo %1 tidak ditemukan.").arg(table));
    return record;
}

QList<qint64> demoRecordsOfPeriod(const QSqlDatabase &db, const QString &table, const QDate &period, DemoPaid paid)
{
    // Only the year and month of the period count: any day in March 2024 looks for THP 24 and BLP
    // 3. The table name and the paid condition become part of the SQL text, so the table must be a
    // name fixed in the code.
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT id FROM %1 WHERE THP = ? AND BLP = ? AND %2 ORDER BY NOPOK, id")
                             .arg(table, paid == DemoPaid::Yes ? record_money::ownTaxPaid(QString())
                                                               : record_money::ownTaxUnpaid(QString())),
                         {period.year() - 2000, period.month()});
    QList<qint64> ids;
    while (q.next())
        ids << q.value(0).toLongLong();
    return ids;
}
