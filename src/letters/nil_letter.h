#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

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
};

// Writes the letter on the record `id` of `table` in one transaction: the
// number taken under its scope's lock, the columns in one UPDATE and the
// audit row. Throws DbError, writing nothing, when the number belongs to
// another record of the year or a date cannot be stored.
void saveNilLetter(const QSqlDatabase &db, const QString &table, qint64 id, const NilLetter &letter,
                   const QString &operatorName);

// Fills the report row sets for the nil letter of the record `id` (none
// without a number) with the header "Bulan_awal" and "BulanAngka_awal" of
// the record's month `untilMonth` ("Sampai Bulan") and "Bulan_akhir" and
// "BulanAngka_akhir" of `month` ("Bulan"). Returns the template.
QString prepareNilPrint(const QString &table, qint64 id, int untilMonth, int month);
