#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QVariant>

#include <functional>

// Demo advertising and groundwater records for the demo taxpayers, computed
// by the advertising and groundwater computations from the reference seed,
// saved as the entry windows save them and assessed as the issuing grid
// assesses them (advertising up to the demo month's end).
// Only taxpayers without records of the kind get some, so a second demo run
// adds records for the taxpayers it added. `today` dates the records: the
// year of the advertising records and the months before it for groundwater.
void addAdvertisingDemo(const QSqlDatabase &db, const QDate &today);
void addGroundwaterDemo(const QSqlDatabase &db, const QDate &today);

// The demo's month of takings: the calendar month before `today`, so that
// every book of the office prints a whole month of figures.
QDate demoMonthStart(const QDate &today);
QDate demoMonthEnd(const QDate &today);

// A row to insert: column names (fixed in the code) with their values.
using DemoRow = QList<QPair<QString, QVariant>>;

// Saves a new record of a tax table as the entry windows save it: the row
// (its key NOPOK, THP, BLP, HRP, KE and KDRE among its columns) only while no
// record of its key exists, `alsoWrite` with its row id and the audit row of
// an entered record, in one transaction. Returns its row id. Throws DbError.
qlonglong saveDemoRecord(const QSqlDatabase &db, const QString &table, const DemoRow &row, const QString &accountName,
                         const QString &auditPrefix = QStringLiteral("Entri data Pendataan "),
                         const std::function<void(const QVariant &recordId)> &alsoWrite = {});
// A record to assess: its row id, period year (less 2000), tax and dates.
struct DemoAssessment {
    qlonglong id = 0;
    int thp = 0;
    Decimal tax;
    QDate assessedOn;
    QDate dueOn;
};
// Issues the assessments as the issuing grid's "&Proses SKPD" issues them:
// one run per period year and pair of dates, numbered on from the largest
// number of the table and year. Throws DbError.
void issueDemoAssessments(const QSqlDatabase &db, const QString &table, const QList<DemoAssessment> &records);

// Adds the date triple TH<suffix>, BL<suffix>, HR<suffix>.
void addDemoDate(DemoRow &row, const QString &suffix, const QDate &date);
// Adds the thirteen account parts and the rate TARIFPC of the tax account
// AYT.JEN (4.1.1.<ayt>.<jen>); returns the account name.
QString addDemoAccount(const QSqlDatabase &db, DemoRow &row, int ayt, int jen);

// A demo taxpayer: number and the identity columns a record copies.
struct DemoTaxpayer {
    int nopok = 0;
    QVariant pr, gol, kec, kel;
};
// Up to `limit` taxpayers of the condition (on wpr, bound values) that have
// no row in `table`, by number.
QList<DemoTaxpayer> demoTaxpayersWithout(const QSqlDatabase &db, const QString &table, const QString &condition,
                                         const QVariantList &values, int limit);
