#pragma once
#include "guarantees/rental_rent.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <optional>

// The rental of a municipal site (sptaset) as the rental windows find, create
// and change it. A rental has the key of the advertising record it is copied
// from; each write runs in one transaction with its audit row.

// The rental of the advertising record's key, or none.
std::optional<QSqlRecord> findRental(const QSqlDatabase &db, const QSqlRecord &advertisingRecord);
std::optional<QSqlRecord> rentalById(const QSqlDatabase &db, qint64 id);
// The id of the advertising record the rental was copied from (its key), or 0.
qint64 advertisingRecordOf(const QSqlDatabase &db, const QSqlRecord &rental);

// Whether the counter wrote the rental's payment slip (setbpd, AYT 23, AYSU 'J').
bool rentalSlipExists(const QSqlDatabase &db, const QSqlRecord &rental);

// The figures a rental window stores, as the screen shows them.
struct RentalFigures {
    Decimal basePrice; // HDASET
    Decimal indexS;    // IDASETS
    Decimal indexK;    // IDASETK
    std::optional<int> days{};
    std::optional<Decimal> reductionPercent{}; // none: the field is empty, stored as 0
};

// The rent of the figures on the object's size and units (PANJANG, LEBAR,
// JUMREK of `record`): the record's own formula, with the day factor when a
// day count is given.
Rent rentOf(const QSqlRecord &record, const RentalFigures &figures);

struct RentalWrite {
    RentalFigures figures;
    QString operatorName;
    QString auditText;
};

enum class RentalWriteResult {
    Saved,
    AlreadyEntered, // another workstation created the rental of this key first
    SlipWritten,    // the counter took the rent: it can no longer change
    Gone,           // the record no longer exists
};

// Creates the rental of the advertising record: every column of the record
// but its row id (and the contract value unless `withContractValue`), the
// rental account 4.23.0, the rent date and the figures. Refused when the key
// has a rental already.
RentalWriteResult createRental(const QSqlDatabase &db, qint64 advertisingId, bool withContractValue,
                               const QDate &rentDate, const RentalWrite &write);

// Stores the figures of a rental loaded with `rowVersion`, refused once its
// slip exists. Throws SaveConflict when another workstation saved it since.
RentalWriteResult changeRental(const QSqlDatabase &db, qint64 rentalId, int rowVersion, const RentalWrite &write);

// The audit text naming a rental's key.
QString rentalAuditText(const QString &what, const QSqlRecord &record);
