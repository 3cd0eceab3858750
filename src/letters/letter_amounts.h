#pragma once
#include "common/decimal.h"

#include <optional>

// The amounts of the assessment letters, computed from what the operator
// typed. Empty amounts count as 0. Stored amounts are whole rupiah.

// Underpayment assessment (SKPDKB) total RPKB: the audited tax, the
// collection-letter interest already charged, the interest and the increase.
// The fine ADKB is stored beside it and is not part of the total.
struct UnderpaymentParts {
    Decimal pajakp; // tax found by the audit
    Decimal bustp;  // collection-letter interest
    Decimal bukb;   // interest
    Decimal nakb;   // increase
};
Decimal underpaymentTotal(const UnderpaymentParts &parts);

// Collection letter (STPD) interest BUSTP: months x 0.02 x the tax, rounded to
// whole rupiah with a half to the even neighbour; no cap on the months. A
// negative month count gives nullopt.
std::optional<Decimal> collectionInterest(int months, const Decimal &pajak);

// Overpayment letter (SKPDLB) of a tax record: what was paid less the audited
// tax, its interest and its increase (the fine is not subtracted). A payment
// that does not exceed them gives 0: an overpayment is never negative.
struct OverpaymentParts {
    Decimal terbayar; // amount paid
    Decimal pajakp;   // tax found by the audit
    Decimal bulb;     // interest
    Decimal nalb;     // increase
};
Decimal overpayment(const OverpaymentParts &parts);
// The advertising window's overpayment: 0 as soon as the audited tax reaches
// the amount paid, otherwise as above.
Decimal advertisingOverpayment(const OverpaymentParts &parts);

// Land and building tax overpayment: paid less owed, never below 0.
Decimal pbbOverpayment(const Decimal &paid, const Decimal &owed);
