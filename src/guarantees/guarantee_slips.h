#pragma once
#include "payments/payment_store.h"

#include <QDate>
#include <QDateTime>
#include <QSqlRecord>
#include <QString>

// The rows the counter and the bank write for guarantees and rentals. Each
// is built from the record or slip as loaded; the windows insert them.

// A guarantee slip (jabpd) of an advertising record: the removal cost stands
// where a payment slip has the tax, the power cut-off where it has the
// interest, and the guarantee total is the amount paid. The payment date is
// left empty when none is given. NOSSP starts as the record's and is then
// what the operator types.
RowValues guaranteeSlip(const QSqlRecord &advertisingRecord, const QDate &paidOn);

// The payment slip (setbpd) of a rental record: the rent RPASET in PAJAK,
// RPSET and RPSKP, every other amount 0, on the rental account.
RowValues rentalSlip(const QSqlRecord &rentalRecord, const QDate &paidOn);

// The guarantee ledger row (jator) of a validated guarantee slip: one row for
// the whole amount, NMSU "JABONG", district and sub-district from the
// taxpayer's business address.
RowValues guaranteeLedgerRow(const QSqlRecord &slip, const QVariant &bkec, const QVariant &bkel);

// What the bank teller's validation writes on a slip: BPD "Y", the teller's
// stamp naming the logged-in operator, and the validation day "yyMMdd".
struct ValidationStamp {
    QString bpd;
    QString ketbpd;
    QString tgbpd;
};
ValidationStamp validationStamp(const QString &operatorName, const QDateTime &serverTime);
