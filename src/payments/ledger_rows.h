#pragma once
#include "common/decimal.h"
#include "payments/payment_store.h"

#include <QSqlRecord>
#include <QString>

// What the bank validation books of one payment slip: the tax part, its
// interest and its penalty, and the labels of the interest and penalty rows.
struct SlipBooking {
    QString kindWord; // the slip's NMSU
    QString interestLabel;
    QString penaltyLabel;
    Decimal tax;
    Decimal interest;
    Decimal penalty;
    bool underpayment = false; // the penalty row repeats the penalty in DDKB

    Decimal received() const { return tax + interest + penalty; }
};

// The booking of a slip by its kind word: the slip's RPSET is the tax part;
// interest and penalty come from the columns of the kind (an SKPDKB's
// penalty is DDKB + DDRET). An unknown kind books nothing (nullopt).
std::optional<SlipBooking> bookingOfSlip(const QSqlRecord &slip);

// The ledger rows of a validated slip, in the order interest, penalty, tax,
// each only when its amount is above 0. The rows carry the slip's key,
// account, deposit date, slip number and codes, the taxpayer's district and
// sub-district, and `stamp` in KET (empty for the windows that stamp none).
// Their RPSET add up to booking.received().
QList<RowValues> ledgerRowsOfSlip(const QSqlRecord &slip, const SlipBooking &booking, const QVariant &bkec,
                                  const QVariant &bkel, const QString &stamp);
