#pragma once
#include "payments/counter_payment.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The advertising payments, at the counter (a slip for the bank teller) and
// by transfer (ledger rows marked paid). An advertising record is found by
// taxpayer, year and location, and for an incidental record also by month
// and day; the same key marks it paid. The kinds are SKPD, STPD and SKPDKB;
// the penalty of an SKPD counts the advertising months without a cap.

// The record the operator typed.
struct AdvertisingKey {
    int nopok = 0;
    int year2 = 0;
    int ke = 0;               // "Lokasi Ke", an empty KE read as 0
    std::optional<int> month; // none: a permanent record, yearly, whose month (empty read as 0) is 0
    int day = 0;              // of an incidental record; an empty HRP is read as 0
};

// One record matching the key; several differ by kind letter (or, for a
// yearly record, by day) and the operator picks one.
struct AdvertisingCandidate {
    qint64 id = 0;
    QString kindLetter; // KDRE
    int day = 0;
};
using AdvertisingChooser = std::function<std::optional<qint64>(const QList<AdvertisingCandidate> &)>;

// The drop-down items of the advertising windows.
QStringList advertisingKindItems();

// What is due for the kind, against `reference` (the server's date and time
// at the lookup, the midnight of a picked date at a recompute). An SKPD (or
// SPTPD) carries the interest BUNGARP and 2 % of PAJAK for every advertising
// month since its due date, unrounded or whole rupiah by the rule; an STPD
// carries BUSTP, an SKPDKB BUKB, neither a penalty. The principal is PAJAK,
// an SKPDKB's PAJAKP as in every payment window.
// Throws penalty::InvalidDueDate when an SKPD has no due date.
PaymentAmounts advertisingAmounts(const PaymentPenaltyRule &rule, PaymentKind kind, const QSqlRecord &record,
                                  const QDateTime &reference);

// Finds the record, its taxpayer and account, and works out what is due,
// less the interest and penalty of the kind taken already. It is payable
// only when unpaid (its own tax, or for an SKPDKB the SKPDKB, not under an
// instalment plan), the taxpayer registered, a kind chosen, the due date
// present and something is to be paid.
PaymentLookup lookUpAdvertisingPayment(const PaymentWindowSettings &settings, const AdvertisingKey &key,
                                       PaymentKind kind, const QDateTime &serverTime, const AdvertisingChooser &choose);

// As the counter's SaveResult; ChangedMeanwhile when the record was changed
// or removed since the lookup.
enum class AdvertisingSaveResult { Saved, PaidMeanwhile, InterestTakenMeanwhile, UnderInstalment, ChangedMeanwhile };

// The slip of a counter payment of `record` (read after it was marked paid).
RowValues advertisingCounterSlip(const QSqlRecord &record, const QSqlRecord &taxpayer, PaymentKind kind,
                                 const PaymentAmounts &amounts, const QDate &depositOn, const QDate &enteredOn,
                                 const QString &stamp);

// Saves the payment of the record `loaded` (as the lookup read it): marks it
// paid by the key and its row id while it is unpaid and unchanged (an SKPDKB
// writes its number NOSKB only), then appends the slip (counter) or the
// ledger rows (transfer) and the audit row, all in one transaction. Nothing
// is written unless the result is Saved. Throws DbError.
AdvertisingSaveResult saveAdvertisingPayment(PaymentBooking booking, const AdvertisingKey &key,
                                             const QSqlRecord &loaded, const PaymentEntry &entry);

// Fills the report rows and the header for the paid record; returns the
// template: "sspdreklame" at the counter, "sspd_transfer_reklame" for a
// transfer. Throws DbError.
QString prepareAdvertisingSlipPrint(qint64 recordId, const QString &accountName, const PaymentAmounts &amounts,
                                    const QString &kindText, bool transfer, const QDateTime &serverTime);

namespace payment_texts {
inline QString noLocation()
{
    return QStringLiteral("  Kode Lokasi Reklame Harus Diisi.....");
}
inline QString advertisingTransferAuditKind()
{
    return QStringLiteral("Input Penyetoran  Transfer");
}
} // namespace payment_texts
