#pragma once
#include "payments/counter_payment.h"
#include "payments/payment_slip_print.h"
#include "payments/payment_texts.h"

#include <optional>

// Payments of a record's interest and penalty on their own, after its tax
// was paid. The counter writes one slip for the bank teller; the transfer
// books the interest and penalty rows straight into the ledger. Neither
// changes the tax record: the payment's number and dates live on its slip or
// rows, which carry the mark JENSET "B". A record is paid this way once per
// kind of document.

enum class PenaltyOnlyBy { Counter, Transfer };

struct PenaltyOnlyAmounts {
    PaymentAmounts amounts; // the total never contains the tax
    int months = 0;         // of a return (SPTPD), shown at the counter's recount
};

// What is owed. At the lookup (`picked` empty) a return counts its months
// from its due date to the entry date; the counter counts an assessment's and
// an underpayment's to the server time, the transfer charges them nothing
// beyond their stated interest. A date picked in "Tanggal Hitungan Denda"
// is the reference of every kind; the counter then charges a return its
// months alone, without its stated interest. At most 24 months; whole rupiah
// half up. Throws penalty::InvalidDueDate when the due date is missing.
PenaltyOnlyAmounts penaltyOnlyAmounts(PenaltyOnlyBy by, PaymentKind kind, const QSqlRecord &record,
                                      const QDateTime &serverTime, const QDate &entryDate,
                                      const std::optional<QDate> &picked = std::nullopt);

// Finds the record and decides whether its interest and penalty may be taken.
// An unknown kind, a missing due date, an SKPDKB under an instalment plan and
// a refused record stop with a message before the record opens; so does an
// earlier penalty-only payment of the record and kind, or interest and
// penalty taken with the tax, or an SKPDKB paid (shown read-only, as is a
// transfer's record whose tax is not paid yet). Savable only with an amount
// above 0.
PaymentLookup lookUpPenaltyOnly(const PaymentWindowSettings &settings, PenaltyOnlyBy by, const PaymentKey &key,
                                PaymentKind kind, const QDateTime &serverTime, const QDate &entryDate,
                                const LocationChooser &chooseLocation);

enum class PenaltyOnlyResult {
    Saved,
    PaidBefore,       // the interest and penalty were paid on their own before
    TakenWithTax,     // they were taken with the tax
    TaxNotPaid,       // a transfer of a record whose tax is not paid yet
    UnderpaymentPaid, // the SKPDKB was paid
    UnderInstalment,  // the SKPDKB is paid through an instalment plan
    NoAssessment,     // the counter: an SKPD without an issued assessment
    NothingToPay,
    RecordGone,
    DocumentGone, // the document shown was cancelled, removed or changed meanwhile
};

// Why the interest and penalty of `kind` may not be taken on their own now
// from `record` of the tax table `table`, as the record's money owner reads
// it: the refusals of the lookup, which the save checks again inside its
// transaction. Nothing when they may.
std::optional<PenaltyOnlyResult> penaltyOnlyRefusal(PenaltyOnlyBy by, const QString &table, PaymentKind kind,
                                                    const QSqlRecord &record);

// The clerk's message of a result other than Saved.
QString penaltyOnlyResultText(PenaltyOnlyResult result);

// The slip of a counter payment: `buffer` is the record with what the window
// typed (NOSSP, NOSSTP, NOSKB, TPSET) and the tax of the kind in RPSSP.
RowValues penaltyOnlySlip(const QSqlRecord &buffer, const QSqlRecord &taxpayer, PaymentKind kind,
                          const PaymentAmounts &amounts, const QDate &depositOn, const QDate &enteredOn,
                          const QString &stamp);
// The ledger rows of a transfer: interest (with the counter stamp) when above
// 0, penalty when above 0.
QList<RowValues> penaltyOnlyLedgerRows(const QSqlRecord &buffer, const QSqlRecord &taxpayer, PaymentKind kind,
                                       const PaymentAmounts &amounts, const QDate &depositOn, const QDate &enteredOn,
                                       const QString &stamp);

// Writes the slip or the rows and the audit row in one transaction, after
// checking again, under a lock on the record, everything the lookup checked
// (penaltyOnlyRefusal). Throws DbError.
PenaltyOnlyResult savePenaltyOnly(PenaltyOnlyBy by, const PaymentEntry &entry);

inline const QString kPenaltySlipTemplate = QStringLiteral("sspd_denda");
inline const QString kBphtbPenaltySlipTemplate = QStringLiteral("sspd_dendabphtb");
inline const QString kPenaltyTransferTemplate = QStringLiteral("sspd_dendatransfer");
inline const QString kBphtbPenaltyTransferTemplate = QStringLiteral("sspdbphtb_dendatransfer");

// Fills the report rows and the header of the receipt (the header's
// NOSSPDENDA is this payment's number; a transfer's also its month and print
// time); returns its template.
QString preparePenaltyOnlyPrint(PenaltyOnlyBy by, const QString &table, qint64 recordId, const QString &accountName,
                                const PaymentAmounts &amounts, PaymentKind kind, const QString &nossp,
                                const TransferStamp &transferStamp);

namespace payment_texts {
inline QString penaltyAlreadyPaid()
{
    return QStringLiteral("Pembayaran Denda Sudah Pernah di Inputkan...!!!");
}
inline QString taxNotPaidYet()
{
    return QStringLiteral("Data SSPD Belum pernah di inputkan...!!!");
}
inline QString noPenaltyToPay()
{
    return QStringLiteral("Tidak ada bunga atau denda yang harus disetor.");
}
} // namespace payment_texts
