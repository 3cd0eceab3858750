#pragma once
#include "payments/counter_payment.h"
#include "payments/ledger_rows.h"

// Payments that reached the treasury by bank transfer. They write no slip:
// the save fills the record's payment group and books the ledger rows
// (interest, penalty, tax, each marked LUNAS "L") in one transaction, with
// the audit row. The administrator's variant books the tax amount the
// administrator typed, never a penalty, and only for an operator holding the
// right "admin" 8.

enum class TransferBy { Office, Administrator };

// The amounts of a transfer not yet booked, as the lookup shows them: an
// assessment's penalty counts to the entry date, an underpayment's to the
// server's date (its months part rounded to hundredths first); calendar
// dates only. The administrator's variant has no penalty at all. The total is
// what the rows book: interest, penalty and tax.
PaymentAmounts transferAmounts(TransferBy by, PaymentKind kind, const QSqlRecord &record, const QDate &enteredOn,
                               const QDate &serverDay);

// The lookup of a transfer: the counter's refusals (settings.instalmentRule
// and the restaurant kinds as the settings say), then the amounts of a
// transfer with `enteredOn` as the entry date, less what the record's money
// owner says was taken already.
PaymentLookup lookUpTransfer(const PaymentWindowSettings &settings, TransferBy by, const PaymentKey &key,
                             PaymentKind kind, const QDateTime &serverTime, const QDate &enteredOn,
                             const LocationChooser &chooseLocation);

// The ledger rows of a transfer of `record` (read after its payment group was
// written): interest when above 0, penalty when above 0, and the tax row.
// `assessedTax` is the tax the lookup found (PAJAK, or PAJAKP); the record's
// RPSSP is what was received for it. The RPSET of the rows add up to
// interest + penalty + RPSSP.
QList<RowValues> transferLedgerRows(const QSqlRecord &record, const QSqlRecord &taxpayer, PaymentKind kind,
                                    const PaymentAmounts &amounts, const Decimal &assessedTax, const QDate &depositOn,
                                    const QDate &enteredOn, const QString &stamp);

// The labels (NMSU) of a transfer's interest and penalty rows: "BNG SKP" and
// "DND SKP" for returns and assessments, "... STP" and "... KB" otherwise.
struct TransferRowLabels {
    QString interest;
    QString penalty;
};
TransferRowLabels transferRowLabels(PaymentKind kind);

// The columns every ledger row of a transfer of `record` shares: its key,
// account, codes, the writer's flags, the transfer's dates and zeros. The
// penalty-only transfer writes PAJAK 0 and marks its rows JENSET "B".
RowValues transferRowBase(LedgerWriter writer, const QSqlRecord &record, const QSqlRecord &taxpayer, PaymentKind kind,
                          const QDate &depositOn, const QDate &enteredOn);

// As the counter's SaveResult, and NotAllowed for an administrator's
// transfer without the right.
enum class TransferResult {
    Saved,
    PaidMeanwhile,
    InterestTakenMeanwhile,
    UnderInstalment,
    RecordGone,
    DocumentGone,
    DocumentChanged,
    NotAllowed
};

// Books a transfer. For the administrator, entry.amounts.principal is the
// typed amount and `assessedTax` the tax the lookup found; the audit row then
// records both. Throws DbError.
TransferResult saveTransfer(TransferBy by, const PaymentEntry &entry, const Decimal &assessedTax);

// True when the logged-in operator holds the right "admin" 8.
bool operatorMayEditPayments();

namespace payment_texts {
inline QString transferAuditKind()
{
    return QStringLiteral("Input Penyetoran Transfer");
}
inline QString adminTransferAuditKind()
{
    return QStringLiteral("Input Penyetoran Transfer Admin");
}
inline QString adminRightMissing()
{
    return QStringLiteral("Hanya operator dengan hak Edit Nilai Penyetoran yang boleh menyimpan setoran ini.");
}
} // namespace payment_texts
