#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// The nil assessment letter (SKPDN) written on one monthly tax record after
// an audit found nothing to pay.
struct NilLetter {
    std::optional<Decimal> paid; // PAJAKP, "Jumlah Setor"
    QString noper;               // audit number
    QDate audited;               // audit date; empty leaves the stored one
    std::optional<Decimal> owed; // RPSPER, "Pajak Terhutang"
    qint64 noni = 0;
    QDate letterDate;
    bool numberTyped = false; // else the number the window proposed
    QVariant loadedVersion;   // row_version of the record as the window loaded it
};

// Writes the letter on the record `id` of `table` in one transaction: the
// number taken under its scope's lock (a proposed number taken meanwhile
// gives way to the next free one), the columns in one UPDATE of the version
// loaded and the audit row. Returns the number stored. Throws SaveConflict
// when another workstation saved the record since it was loaded, DbError
// when a typed number belongs to another record of the year or a date cannot
// be stored, or, as a locked record, once money of the record's SKPDKB was
// received or it is under a plan (PAJAKP is its tax too); nothing is written
// then.
qint64 saveNilLetter(const QSqlDatabase &db, const QString &table, qint64 id, const NilLetter &letter,
                     const QString &operatorName);

// Fills the report row sets for the nil letter of the record `id` (none
// without a number) with the header "Bulan_awal" and "BulanAngka_awal" of
// the record's month `untilMonth` ("Sampai Bulan") and "Bulan_akhir" and
// "BulanAngka_akhir" of `month` ("Bulan"). Returns the template.
QString prepareNilPrint(const QString &table, qint64 id, int untilMonth, int month);
