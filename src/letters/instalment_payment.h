#pragma once
#include "common/decimal.h"
#include "letters/instalment_plan.h"
#include "payments/payment_store.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <optional>

// Taking the payment of one instalment term: at the counter with a slip for
// the bank to validate, or by transfer straight into the ledger. A term is
// marked paid only while it is unpaid, and the slip or the ledger rows and the
// audit row are written with it in one transaction, so two workstations paying
// one term give one payment and one refusal.

// A term as the plan keeps it: its period in one tax table and its number.
struct TermKey {
    QString table; // a tax table
    int nopok = 0;
    int thp = 0; // year less 2000
    int blp = 0;
    std::optional<int> hrp; // only for a daily period
    int ke = 0;
};

// The term, or an empty record when the plan has none. Throws DbError for a
// table that is not a tax table.
QSqlRecord findTerm(const QSqlDatabase &db, const TermKey &key);

// A term the operator named by taxpayer, year, month and term number, in the
// tax table of the kind of the taxpayer's business type (one plan per period).
struct TermLookup {
    QSqlRecord term;     // empty when there is none
    QSqlRecord taxpayer; // empty when the taxpayer is not registered
    QString accountCode; // the thirteen account parts joined by "."
    QString accountName; // NMREK
};
TermLookup lookUpTerm(const QSqlDatabase &db, int nopok, int thp, int blp, int ke);

// Paid once RPSET is above 0.
bool termIsPaid(const QSqlRecord &term);

// Principal with interest, the penalty and the total of an unpaid term at a
// reckoning moment (the server time at load, a picked date's midnight later).
// Throws penalty::InvalidDueDate for a term without a valid due date.
TermPenalty unpaidTermAmounts(const QSqlRecord &term, const QDateTime &reckonedAt);

// What was booked for a paid term: from its counter slip, or from its ledger
// rows when it was paid by transfer; all 0 when nothing was booked that way.
enum class TermBooking { CounterSlip, LedgerRows };
TermPenalty paidTermAmounts(const QSqlDatabase &db, const QSqlRecord &term, TermBooking booking);

// The payment number: empty when it may be written (an empty number is
// accepted), else why not.
QString termPaymentNumberError(const QString &noset);
// True when another term of the table and period year carries the number.
bool termPaymentNumberUsed(const QSqlDatabase &db, const QSqlRecord &term, const QString &noset);

struct TermPaymentEntry {
    qint64 termId = 0;
    QString noset;
    QDate paidOn;        // "Tangal Setor": the term's, the slip's and the rows' payment date
    QDate enteredOn;     // "Tanggal Entry SSPD": entry dates only; invalid leaves them
    Decimal penalty;     // shown, whole rupiah
    QString accountName; // for the audit row
    QString operatorName;
    QDateTime serverTime;
};

// The slip of a counter payment of `term` (read after it was marked paid).
RowValues counterTermSlip(const QSqlRecord &term, const QSqlRecord &taxpayer, const TermPaymentEntry &entry);
// The ledger rows of a transfer: interest, penalty and principal, each only
// above 0; their RPSET add up to the money received.
QList<RowValues> transferTermRows(const QSqlRecord &term, const QSqlRecord &taxpayer, const TermPaymentEntry &entry);

// TermGone: the term shown is no longer there (its plan was replaced or its
// SKPDKB is no longer under the plan).
enum class TermSaveResult { Saved, AlreadyPaid, TermGone };

// Marks the term paid and writes its slip (counter) or its ledger rows
// (transfer) with the audit row, in one transaction. AlreadyPaid when it was
// paid meanwhile: nothing is written. Throws DbError, with nothing written,
// also for a payment day, entry day or penalty that cannot be stored.
TermSaveResult saveCounterTermPayment(const QSqlDatabase &db, const TermPaymentEntry &entry);
TermSaveResult saveTransferTermPayment(const QSqlDatabase &db, const TermPaymentEntry &entry);

// The audit text of a term payment.
QString termPaymentAuditText(const QSqlRecord &term, const QString &accountName);

namespace instalment_texts {
inline QString termNotFound()
{
    return QStringLiteral("Referensi Tidak Ditemukan...!!!");
}
inline QString termAlreadyPaid()
{
    return QStringLiteral("Data SSPD Angsuran sudah pernah di inputkan...!!!");
}
inline QString counterAuditKind()
{
    return QStringLiteral("Input Penyetoran Angsuran");
}
inline QString transferAuditKind()
{
    return QStringLiteral("Input Angsuran Transfer");
}
} // namespace instalment_texts
