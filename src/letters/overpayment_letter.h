#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <optional>

// The overpayment assessment letter (SKPDLB) of one tax record: a row of
// reflebihbayar that names the record by its row id, one per record.

// The tax kind AYT of a record of `table`: its own, or the table's kind.
int recordTaxKind(const QString &table, const QSqlRecord &record);

// The letter of the record `recordId` of that tax kind; empty when it has none.
QSqlRecord overpaymentLetterOf(const QSqlDatabase &db, int taxKind, qint64 recordId);

struct OverpaymentLetter {
    std::optional<Decimal> paid;   // REFLEBIHBAYAR_TERBAYAR
    QString noper;                 // audit number
    QDate audited;                 // audit date
    std::optional<Decimal> pajakp; // tax found by the audit
    Decimal overpaid;              // REFLEBIHBAYAR_RPLB, above 0
    qint64 number = 0;             // REFLEBIHBAYAR_NOLB
    QDate letterDate;
    int firstMonth = 1;
    int lastMonth = 1;
};

// Writes the letter of the record `recordId` of `table` in one transaction:
// the number taken under its scope's lock (tax kind and year), its row
// inserted (with the record's key and account copied) or updated, and the
// audit row. Returns the letter's row id. Throws DbError, writing nothing,
// when the number belongs to another letter, the overpayment is not above 0
// or a date cannot be stored.
qint64 saveOverpaymentLetter(const QSqlDatabase &db, const QString &table, qint64 recordId,
                             const OverpaymentLetter &letter, const QString &operatorName);

// Fills the report row sets for the letter row `letterId` with the header
// "Bulan_awal" and "Bulan_akhir". Returns the template.
QString prepareOverpaymentPrint(qint64 letterId, int firstMonth, int lastMonth);
