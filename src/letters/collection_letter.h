#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The tax collection letter (STPD) written on one tax record: the typed
// number, the letter and due dates, the interest and the amount claimed.
struct CollectionLetter {
    qint64 number = 0;
    QDate letterDate;
    QDate dueDate;
    Decimal interest;       // BUSTP
    Decimal claimed;        // RPSTP, the record's tax
    QVariant loadedVersion; // row_version of the record as the window loaded it
};

// Writes the letter on the record `id` of `table` in one transaction, under
// the record's money gate: the number taken under its scope's lock, the
// columns in one UPDATE of that record's version loaded, and the audit row.
// Returns the number stored. Throws SaveConflict when another workstation
// saved the record since it was loaded, DbError when money of the letter
// itself was received (office_texts::changedElsewhere), the number belongs
// to another record of the year or a date cannot be stored; nothing is
// written then. The record's own tax paid by its return does not stop it.
qint64 saveCollectionLetter(const QSqlDatabase &db, const QString &table, qint64 id, const CollectionLetter &letter,
                            const QString &operatorName);
