#pragma once
#include "common/decimal.h"

// The dismantling guarantee of a billboard: the cost of taking the object
// down and of cutting its power, paid in advance. Empty sizes and counts
// count as 0. The removal cost is rounded half to even to whole rupiah, so
// the total is whole rupiah.

inline constexpr int kPowerCutOffRate = 50000; // per unit, "Pemutusan Hubungan Listrik"

struct GuaranteeAmounts {
    Decimal removal;   // RPANG1
    Decimal cutOff;    // RPANG2
    Decimal total;     // RPANG4
    Decimal unitPrice; // RPANG5
};

// Permanent and semi-permanent objects: length x width x unit price x the
// difficulty index of the chosen removal work x units, and the power
// cut-off per unit when the object's power is to be cut.
struct PermanentObject {
    Decimal length;     // PANJANG
    Decimal width;      // LEBAR
    Decimal units;      // JUMREK
    Decimal unitPrice;  // refjabongreklame_harga
    Decimal difficulty; // refjabongreklame_idxkesulitan (TLPC)
    bool cutPower = false;
};
GuaranteeAmounts permanentGuarantee(const PermanentObject &object);

// Incidental objects: a fixed unit price by account kind JEN, per square
// metre and unit for kinds 91 to 96, per unit for the others.
Decimal incidentalUnitPrice(int jen);
struct IncidentalObject {
    int jen = 0;
    Decimal length;
    Decimal width;
    Decimal units;
    Decimal unitPrice; // the kind's price for a new guarantee, the stored RPANG5 for a change
};
GuaranteeAmounts incidentalGuarantee(const IncidentalObject &object);
