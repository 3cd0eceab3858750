#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// Copying the records of a month into reminder placeholders of a new month.

struct SalinResult {
    int created = 0;       // placeholders made
    QList<qint64> skipped; // taxpayers whose location already has a record in the target month
};

// Makes one placeholder in the target month (any day of it) for each
// taxpayer and location among the source records (row ids of `table`; the
// first record of a taxpayer and location is the one copied). A taxpayer and
// location that already has a record in the target month is skipped. The
// placeholder carries the source's location, identity, account, rate and
// assessment marks; its turnover period is the whole target month, its
// return and receipt dates the 1st, its due date the table's due day of the
// month after, its entry day 0 in the target month; no turnover, no late
// interest (a groundwater placeholder also no volume). Everything, with an
// audit row naming the count, runs in one transaction; a failure leaves
// nothing behind and throws DbError.
SalinResult salinKePeriode(const QSqlDatabase &db, const QString &table, const QList<QVariant> &sourceIds,
                           const QDate &target, const QString &operatorName);

// The message naming the taxpayers a copy skipped, one line each; empty when
// none was skipped.
QString salinSkippedMessage(const QList<qint64> &skipped);
