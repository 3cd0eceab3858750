#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QVariant>

// Carrying groundwater records forward: each chosen record is copied into a
// new record of a later month with the same volume, band values and tax.

struct AirTanahCopyResult {
    int created = 0;       // records made
    QList<qint64> skipped; // taxpayers whose location already has a record in the target month
};

// Copies the sptibt records with the given row ids, in that order, into the
// month of `targetMonth` (any day of it): the identity, account, volume, band
// values, amounts and return marks of the source; the period day 0; the
// turnover period the whole target month; return, received and entry dates
// `assessed`; due on the 15th of the month after. The row id, the assessment,
// letter and payment columns are not copied; band rows are not touched. A
// taxpayer and location with a record in the target month is skipped. Runs in
// one transaction: a failure (also a record written meanwhile by another
// workstation) leaves nothing behind and throws DbError.
AirTanahCopyResult salinAirTanah(const QSqlDatabase &db, const QList<QVariant> &sourceIds, const QDate &targetMonth,
                                 const QDate &assessed);
