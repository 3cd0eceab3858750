#pragma once
#include "common/decimal.h"

#include <optional>

// The advertising tax of one object: strategic value, base price, area,
// rental value, tax, reduction and the contract-value floor. Plain functions
// on the exact decimal type; the windows read the inputs from the record and
// the reference rows and write the results back.
//
// Every stored tax and reduction is whole rupiah: where a rule below leaves
// an amount unrounded it is rounded half to even at the end.

// The weights of the three location scores in percent (the first row of
// refbobotreklame).
struct ScoreWeights {
    Decimal roadClass; // refbobotreklame_kjalan
    Decimal viewAngle; // refbobotreklame_sudutpandang
    Decimal height;    // refbobotreklame_ketinggian
};

// The scores of the object's location; an empty score counts as 0.
struct LocationScores {
    Decimal roadClass; // KAW
    Decimal viewAngle; // IDX
    Decimal height;    // SP
};

// The strategic value NS (NITI) and its three weighted parts, which the
// computation page shows.
struct StrategicValue {
    Decimal roadPart;
    Decimal viewPart;
    Decimal heightPart;
    Decimal total;
};

StrategicValue strategicValue(const LocationScores &scores, const ScoreWeights &weights);

// The base price (HDPP) as the tax uses it: the rate row's price taken as a
// whole number of rupiah, halves to the even neighbour.
Decimal wholeBasePrice(const Decimal &price);

// The area that enters the tax: length × width rounded to hundredths, halves
// to the even neighbour (LUAS keeps the unrounded product).
Decimal taxArea(const Decimal &length, const Decimal &width);

// The object as the record holds it.
struct AdvertisingObject {
    LocationScores scores;
    Decimal length; // PANJANG
    Decimal width;  // LEBAR
    Decimal units;  // JUMREK
    Decimal days;   // JUHR; an empty value counts as 0
};

// The rate row of the object's account: its base price (TARIF, or the 2016
// tariff kind's price) and its rate PCT in percent.
struct AdvertisingPricing {
    Decimal basePrice;
    Decimal ratePercent;
};

struct AdvertisingTaxInput {
    AdvertisingObject object;
    ScoreWeights weights;
    AdvertisingPricing pricing;
    std::optional<Decimal> reductionPercent; // absent when the box is empty
    Decimal contractValue;                   // 0 when not typed
    bool social = false;                     // social advertising pays no tax
};

// Where the computations of the windows differ.
struct AdvertisingRule {
    // The days of display multiply the rental value and the base.
    bool duration = false;
    // A quarter of the contract value is the least tax.
    bool contractFloor = true;
    // The reduction amount: of the base rounded to rupiah (permanent and
    // semi-permanent), or the base times the percent rounded (incidental).
    bool reductionOfRoundedBase = true;
    // The floor compares with the rounded base (incidental) or the exact one.
    bool floorComparesRoundedBase = false;
};

// Permanent advertising (yearly rows), under both tariff rules.
AdvertisingRule permanentRule();
// Incidental advertising (daily rows with days of display).
AdvertisingRule incidentalRule();
// Semi-permanent advertising: the permanent rule times the days of display.
AdvertisingRule semiPermanentRule();

// What a computation writes into the record and shows.
struct AdvertisingTax {
    StrategicValue strategic;     // NITI is strategic.total
    Decimal roadWeight;           // KAWPC
    Decimal heightWeight;         // SPPC
    Decimal area;                 // LUAS, unrounded
    Decimal basePrice;            // TARIFRP
    Decimal strategicPrice;       // NS × HDPP, shown twice
    Decimal rentalValue;          // NISEWA (NSR)
    Decimal byIndex;              // "Perhitungan Berdasarkan Index"
    Decimal byContract;           // "Perhitungan Berdasar Nilai Kontrak"
    Decimal larger;               // "Pajak Reklame"
    Decimal reductionBeforeFloor; // the reduction history keeps this one
    Decimal tax;                  // PAJAK, whole rupiah
    Decimal reduction;            // RPRINGAN, whole rupiah
};

AdvertisingTax advertisingTax(const AdvertisingTaxInput &in, const AdvertisingRule &rule);

// Other advertising (vehicles, leaflets, air, sound ...): the strategic value
// is fixed by the account type and the days are divided by its period. The
// base is rounded to rupiah before the reduction and the floor compares with
// it; the area is not rounded.
struct OtherAdvertisingInput {
    Decimal strategicValue; // NITI as the window shows it
    Decimal length;
    Decimal width;
    Decimal units;
    Decimal days;          // JUHR; empty counts as 0
    int periodDivisor = 1; // D of the account type
    bool unitSize = false; // kind "U": length and width count as 1 in the tax
    ScoreWeights weights;  // only stored (KAWPC, SPPC)
    AdvertisingPricing pricing;
    std::optional<Decimal> reductionPercent;
    Decimal contractValue;
    bool social = false;
};

AdvertisingTax otherAdvertisingTax(const OtherAdvertisingInput &in);

// The special supplementary assessment of an unpaid record: the tax by the
// older rule without floor, less what the taxpayer already paid. The tax may
// be negative.
struct SpecialAssessmentInput {
    AdvertisingObject object;
    ScoreWeights weights;
    AdvertisingPricing pricing;
    std::optional<Decimal> reductionPercent;
    Decimal alreadyPaid;     // SUDAHBAYAR
    bool incidental = false; // days of display count; reduction rounded after the percent
};

struct SpecialAssessment {
    AdvertisingTax computed; // the outputs shared with the entry windows
    Decimal result;          // "Hasil Perhitungan", before the paid amount
    Decimal fullAssessment;  // REFHISTSKPDKHUSUS_RPLAMA, whole rupiah
    Decimal paidRecorded;    // REFHISTSKPDKHUSUS_RPSDHBAYAR: 0 without a reduction
};

SpecialAssessment specialAssessment(const SpecialAssessmentInput &in);
