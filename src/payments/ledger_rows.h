#pragma once
#include "common/decimal.h"
#include "payments/payment_store.h"

#include <QSqlRecord>
#include <QString>

#include <optional>

// The three bank teller's stations that validate a payment slip. They book
// the same money of a slip and differ only in how they mark the rows.
enum class SlipValidation {
    Bank,        // today's slips, the operator's stamp in KET, JENSET "B" without a tax part
    Older,       // slips of any day, no stamp, JENSET "B" without a tax part, the
                 // slip's own entry date, the tax row named by the list item
    PenaltyOnly, // today's slips, JENSET "B" without a tax part
};

// What the bank validation books of one payment slip: the tax part, its
// interest and its penalty, and the labels of the interest and penalty rows.
struct SlipBooking {
    QString kindWord; // the label of the tax row: the slip's NMSU, or the older station's list item
    QString interestLabel;
    QString penaltyLabel;
    Decimal tax;
    Decimal interest;
    Decimal penalty;
    bool underpayment = false; // the penalty row repeats the penalty in DDKB

    Decimal received() const { return tax + interest + penalty; }
};

// False for a slip of interest and penalty alone (the penalty-only counter
// marks it JENSET "B"): its RPSET is that interest and penalty, not a tax.
bool slipCarriesTax(const QSqlRecord &slip);

// The booking of a slip by its kind word, the same at every station so that
// the rows add up to the money the slip received: the tax part is the slip's
// RPSET unless the slip carries none; interest and penalty come from the
// columns of the kind, an SKPDKB's penalty being DDKB with its increase
// DDRET. An unknown kind books nothing (nullopt).
std::optional<SlipBooking> bookingOfSlip(const QSqlRecord &slip, SlipValidation how = SlipValidation::Bank);

// The ledger rows of a validated slip, in the order interest, penalty, tax,
// each only when its amount is above 0. The rows carry the slip's key,
// account, deposit date, slip number and codes, and the taxpayer's district
// and sub-district; the bank station writes `stamp` into KET. Their RPSET
// add up to booking.received().
QList<RowValues> ledgerRowsOfSlip(const QSqlRecord &slip, const SlipBooking &booking, const QVariant &bkec,
                                  const QVariant &bkel, const QString &stamp,
                                  SlipValidation how = SlipValidation::Bank);

// ---- the flags of every writer of ledger rows -------------------------------

enum class LedgerWriter {
    BankValidation,
    OlderBankValidation,
    PenaltyOnlyValidation,
    Transfer,            // transfer payments, also the administrator's and advertising's
    PenaltyOnlyTransfer, // interest and penalty paid by transfer
    OtherReceipt,
    TreasurerDeposit,
};

// How a writer marks its rows; a null value leaves the column as the source
// (the slip) has it, or empty where there is no source.
struct LedgerFlags {
    QVariant kdset;  // "1" a receipt, "2" a treasurer's deposit
    QVariant kdbank; // "10" a receipt, "20" a treasurer's deposit
    QVariant lunas;  // "L" booked straight from a transfer
    enum class CounterStamp { None, InterestRow, EveryRow } nmuk = CounterStamp::None;
    enum class PenaltyOnlyMark { Never, WithoutTax, EveryRow } jenset = PenaltyOnlyMark::Never;
    enum class Remark { None, BankStamp, Typed } ket = Remark::None;
};

const LedgerFlags &ledgerFlags(LedgerWriter writer);
