#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// The underpayment assessment letter (SKPDKB) written on one tax record: the
// audit, the amounts, the letter's number and dates and the audited months.

struct UnderpaymentLetter {
    QString noper; // audit number, as typed
    QDate audited; // audit date
    std::optional<Decimal> pajakp, bukb, nakb, adkb, rpkb;
    qint64 nokb = 0;
    QDate letterDate;
    QDate dueDate;
    int firstMonth = 1;
    int lastMonth = 1;
    bool numberTyped = false; // else the number the window proposed
    QVariant loadedVersion;   // row_version of the record as the window loaded it
};

// Writes the letter on the record `id` of `table` in one transaction: the
// number is taken under its scope's lock (the year `thp`; a proposed number
// taken meanwhile gives way to the next free one), the columns in one UPDATE
// of the version loaded, and the audit row naming the letter, table, key and
// number. Returns the number stored. Under the record's money gate
// (taxrecord/money_gate.h) a letter changed is its SKPDKB issued again:
// refused with DbError, in the words of the cancel, once money of it was
// received or it is under a plan. Throws DbError naming the amount when
// the audited tax is empty, an amount cannot be stored (below 0, too large)
// or the total is not above 0; SaveConflict when another
// workstation saved the record since it was loaded, DbError when a typed
// number belongs to another record or a date cannot be stored; nothing is
// written then.
qint64 saveUnderpaymentLetter(const QSqlDatabase &db, const QString &table, qint64 id, const UnderpaymentLetter &letter,
                              const QString &operatorName);

// Paid: money of it was received; UnderInstalment: it is paid through a plan.
enum class LetterCancel { Cancelled, Paid, UnderInstalment, Missing };

// "SKPD sudah pernah dibayar, tidak bisa dibatalkan...!!!": money of the
// SKPDKB was received.
QString underpaymentPaidText();

// Whether a payment of the record's own SKPDKB exists: a slip at the counter
// or a ledger row of its key and account (taxrecord/record_rows.h).
bool underpaymentPaid(const QSqlDatabase &db, const QString &table, qint64 id);

// Clears the letter of the record `id` with its audit row, in one
// transaction, under the record's money gate; refused when the record is
// gone, money of its SKPDKB was received or it is under an instalment plan.
// Throws SaveConflict when another workstation saved the record since it
// was loaded at `loadedVersion`; nothing is written then. The increase NAKB
// and the audited months stay.
LetterCancel cancelUnderpaymentLetter(const QSqlDatabase &db, const QString &table, qint64 id,
                                      const QVariant &loadedVersion, const QString &operatorName);

// Fills the report row sets for the letter of the record `id`: its row with
// the taxpayer's, the account name and the district names, and the header
// "Bulan_awal" and "Bulan_akhir". With `numberedOnly` a record without a
// numbered letter and a positive total gives no row. Returns the template.
QString prepareUnderpaymentPrint(const QString &table, qint64 id, int firstMonth, int lastMonth, bool numberedOnly);
