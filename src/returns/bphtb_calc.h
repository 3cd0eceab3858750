#pragma once
#include "common/decimal.h"

#include <optional>

// The land and building acquisition duty (BPHTB) of one acquisition. The
// duty is one function of everything it depends on, so the same inputs give
// the same stored values whatever order the operator typed them in.

// What the object value and the duty are computed from. A box left empty is
// an absent value.
struct BphtbInputs {
    std::optional<Decimal> landArea;         // LUAST
    std::optional<Decimal> landValue;        // NJOPT, per unit of area
    std::optional<Decimal> buildingArea;     // LUASB
    std::optional<Decimal> buildingValue;    // NJOPB, per unit of area
    std::optional<Decimal> marketValue;      // NIPASAR
    Decimal ratePercent;                     // TARIFPC
    Decimal nonTaxable;                      // NPOPTKP of the account's rate row
    std::optional<Decimal> reductionPercent; // PCRING
    bool withCertificate = false;            // the market value is the base even when it is the lower
    bool daily = false;                      // a daily record has no non-taxable value
};

// The object's sale value: each part only when its area and its value per
// unit are both given; the total is the sum of the parts given. Not rounded.
struct BphtbObjectValue {
    std::optional<Decimal> land;     // HARGAT
    std::optional<Decimal> building; // HARGAB
    std::optional<Decimal> total;    // NJPBB
};

struct BphtbDuty {
    BphtbObjectValue object;
    // The rest is absent while the object has no value.
    std::optional<Decimal> base; // RPOMZ: the market value or the object value
    std::optional<Decimal> npop; // the base less the non-taxable value; may be 0 or negative
    std::optional<Decimal> duty; // PAJAK, whole rupiah; 0 when npop is not above 0
};

BphtbObjectValue bphtbObjectValue(const BphtbInputs &in);

// The base is the market value when it is above the object value or the
// acquisition comes with a certificate, else the object value (an empty
// market value counts as 0). The duty is npop times the rate, less the
// reduction, rounded once to whole rupiah with ties to the even neighbour.
BphtbDuty bphtbDuty(const BphtbInputs &in);
