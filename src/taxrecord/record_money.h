#pragma once
#include "common/decimal.h"
#include "taxrecord/record_rows.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

// The one owner of a tax record's money. Whether its own tax, its collection
// letter (STPD) and its underpayment assessment (SKPDKB) are paid, whether it
// is paid through an instalment plan, what of its interest and penalty was
// taken and what it still owes: every payment station, book, list, letter and
// correction asks here, and no other file reads the payment columns (RPSSP,
// NOSSP, NOSKB) or the ledger to decide paid or owed. Which slips and ledger
// rows are the record's own is record_rows.h.
//
// How stored data is read, once for all:
// - The record's own tax is paid when an amount was paid on it: RPSSP above
//   0. A collection letter (STPD) pays that same tax, so its payment (letter
//   "T") is the record's own. An older row with RPSSP 0 and NOSSP filled is
//   unpaid here, and its entry windows stay locked by the number.
// - NOSSP locks the record's entry windows while it holds a number; "0" and
//   blanks are no number. An amount paid on the record locks them too.
// - "Paid" is money received: a slip at the counter counts as soon as it is
//   written, before the bank validates it, as a ledger row does; the books
//   count the ledger only.
// - An SKPDKB is paid by a slip or ledger tax row of its own with letter
//   "K", not by one of its interest and penalty alone (JENSET "B").
// - A record is paid through an instalment plan when the table's plan
//   (angsur) holds terms for its period, or, on the taxes that keep it there
//   (not advertising, where NOANG is a guarantee number), its decision
//   number NOANG is above 0. Such an SKPDKB is paid through its terms only.
//   The KE of a plan's row is the term's number, never a location.

// What a payment pays.
enum class DocumentKind {
    Return,       // the return or its assessment (SPTPD, SKPD)
    Stpd,         // its collection letter
    Underpayment, // its underpayment assessment (SKPDKB)
};

// What of the interest and penalty of a kind of document was taken already:
// by a slip not yet validated, or by the ledger (the bank's rows of a
// validated slip, a transfer's rows).
struct TakenAmounts {
    Decimal interest;
    Decimal penalty;         // an SKPDKB's months part and increase together
    bool onTheirOwn = false; // some was paid without the tax (JENSET "B")

    Decimal total() const { return interest + penalty; }
};

// The amounts of one payment of a kind of document.
struct DueAmounts {
    Decimal interest;
    Decimal penalty; // an SKPDKB: penaltyMonths + increase
    Decimal principal;
    Decimal penaltyMonths; // an SKPDKB's months part with BUNGARP
    Decimal increase;      // an SKPDKB's increase NAKB
};

namespace record_money {

// ---- a loaded record (SELECT * of its table), read on `db` ------------------

bool ownTaxPaid(const QSqlRecord &record);
bool paymentNumberFilled(const QSqlRecord &record);
// The record's entry windows and edits are locked by its payment: its
// payment number is given or an amount was paid on its own tax.
bool paymentLocks(const QVariant &nossp, const QVariant &rpssp);
bool paymentLocks(const QSqlRecord &record);
// An SKPDKB stands on the record: its number NOKB or its total RPKB above 0.
bool underpaymentIssued(const QSqlRecord &record);
bool underpaymentPaid(const QSqlDatabase &db, const QSqlRecord &record);
// The record's SKPDKB stands under an instalment plan: numbered, with its
// decision or its period's plan; known by its amount alone, with the
// decision of the plan it holds (planRecord).
bool underInstalment(const QSqlDatabase &db, const QString &table, const QSqlRecord &record);
// The id of the record that holds the instalment plan of the period
// (planRecordOf); 0 when none does.
qint64 planRecord(const QSqlDatabase &db, const QString &table, const QVariant &nopok, const QVariant &thp,
                  const QVariant &blp, const QVariant &hrp);
// A term of the plan of the record's period was paid.
bool planTermPaid(const QSqlDatabase &db, const QString &table, const QSqlRecord &record);
TakenAmounts taken(const QSqlDatabase &db, const QSqlRecord &record, DocumentKind kind);

// What a full payment of `full` still asks once `taken` was taken: the
// interest and penalty less what was taken of each (an SKPDKB's months part
// first, then its increase), never below 0; the principal whole. A payment
// in parts thus never collects less or more than one full payment.
DueAmounts stillOwed(const DueAmounts &full, const TakenAmounts &taken);

// Serialises, until the transaction ends, every writer of the record's
// money (PostgreSQL; SQLite's write lock already does).
void lockMoneyOf(const QSqlDatabase &db, const QString &table, qint64 recordId);

// ---- the same tests on a record alias `t` of the tax table `table` ---------
// The first three take an empty alias for the bare columns of a statement on
// the table itself; the others read other tables and need an alias (the
// table's own name serves in a statement on the table).

QString ownTaxPaid(const QString &t);
QString ownTaxUnpaid(const QString &t);
QString paymentNumberFilled(const QString &t);
QString paymentLocks(const QString &t);
QString underpaymentPaid(const QString &t, const QString &table);
QString underInstalment(const QString &t, const QString &table);
// An SKPDKB issued (NOKB and RPKB above 0), not under a plan, not paid.
QString underpaymentOwed(const QString &t, const QString &table);

} // namespace record_money
