#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

// Who the demo's money passes through, and the small look-ups its parts
// share.

// The clerk who enters the returns and issues the assessments.
inline const QString kDemoClerk = QStringLiteral("Pendata Demo");
// The office's cashier, who takes payments at the counter.
inline const QString kDemoCashier = QStringLiteral("Kasir Demo");
// The bank's teller: an operator with a counter, whose name stamps the slips
// the bank validates, so the bank's daily print per teller finds them.
inline const QString kDemoTeller = QStringLiteral("Teller Demo");
// The receiving treasurer, who books receipts and deposits by hand.
inline const QString kDemoTreasurer = QStringLiteral("Bendahara Demo");

// Adds the teller as an operator of counter "LOKET 1" without a password and
// without rights: nobody signs in as it until the operators window gives it a
// password. Throws DbError.
void addDemoTeller(const QSqlDatabase &db);

// The hour of that day, as the server clock of a demo payment.
QDateTime demoTime(const QDate &day, int hour);

// The row of that id. Throws DbError when there is none.
QSqlRecord demoRecord(const QSqlDatabase &db, const QString &table, qint64 id);

// The ids of a tax table's records of one period, by taxpayer: those whose
// own tax is paid, as the record's money owner reads it, or those not.
// Throws DbError.
enum class DemoPaid { No, Yes };
QList<qint64> demoRecordsOfPeriod(const QSqlDatabase &db, const QString &table, const QDate &period, DemoPaid paid);
