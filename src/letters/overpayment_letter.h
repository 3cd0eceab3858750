#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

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
    bool numberTyped = false; // else the number the window proposed
    QVariant loadedVersion;   // row_version of the letter loaded; null when there was none
};

struct SavedOverpaymentLetter {
    qint64 id = 0;     // the letter's row
    qint64 number = 0; // the number stored
};

// Writes the letter of the record `recordId` of `table` in one transaction,
// under the lock of its number's scope (tax kind and year) taken before the
// record's letter is looked for: the number (a proposed number taken
// meanwhile gives way to the next free one), its row inserted (with the
// record's key and account copied) or updated at the version loaded, and the
// audit row. Throws SaveConflict when another workstation wrote the record's
// letter since it was loaded (or made one meanwhile), DbError when a typed
// number belongs to another letter, the overpayment is not above 0 or a date
// cannot be stored; nothing is written then.
SavedOverpaymentLetter saveOverpaymentLetter(const QSqlDatabase &db, const QString &table, qint64 recordId,
                                             const OverpaymentLetter &letter, const QString &operatorName);

// Fills the report row sets for the letter row `letterId` with the header
// "Bulan_awal" and "Bulan_akhir". Returns the template.
QString prepareOverpaymentPrint(qint64 letterId, int firstMonth, int lastMonth);
