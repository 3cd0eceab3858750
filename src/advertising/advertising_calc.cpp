#include "advertising/advertising_calc.h"

namespace {

const Decimal kHundred(100);

Decimal share(const std::optional<Decimal> &percent)
{
    return percent ? *percent / kHundred : Decimal();
}

// Which base each step of the tax takes: the rules differ in what they
// round before the reduction and what the floor compares with.
struct Bases {
    Decimal tax;       // reduced by the percent, then rounded
    Decimal reduction; // times the percent, then rounded
    Decimal compared;  // shown as "Perhitungan Berdasarkan Index"; the floor must exceed it
    bool floor;        // the contract-value floor applies
};

// Tax and reduction from the bases, the floor of a quarter of the contract
// value reduced the same way, and the social mode.
void settle(AdvertisingTax &t, const Bases &b, const std::optional<Decimal> &reductionPercent,
            const Decimal &contractValue, bool social)
{
    const Decimal p = share(reductionPercent);
    t.tax = (b.tax * (Decimal(1) - p)).roundedToRupiah();
    t.reduction = reductionPercent ? (b.reduction * p).roundedToRupiah() : Decimal();
    t.reductionBeforeFloor = t.reduction;
    t.byIndex = b.compared;
    t.byContract = contractValue / Decimal(4);
    t.larger = t.byIndex < t.byContract ? t.byContract : t.byIndex;
    // equality does not raise the tax to the floor
    if (b.floor && t.byContract > t.byIndex) {
        t.tax = ((Decimal(1) - p) * t.byContract).roundedToRupiah();
        t.reduction = (p * t.byContract).roundedToRupiah();
    }
    if (social) {
        t.tax = Decimal();
        t.reduction = Decimal();
    }
}

} // namespace

StrategicValue strategicValue(const LocationScores &scores, const ScoreWeights &weights)
{
    StrategicValue v;
    v.roadPart = scores.roadClass * weights.roadClass / kHundred;
    v.viewPart = scores.viewAngle * weights.viewAngle / kHundred;
    v.heightPart = scores.height * weights.height / kHundred;
    v.total = v.roadPart + v.heightPart + v.viewPart;
    return v;
}

Decimal wholeBasePrice(const Decimal &price)
{
    return price.roundedToRupiah();
}

Decimal taxArea(const Decimal &length, const Decimal &width)
{
    return (width * length).rounded(2);
}

AdvertisingRule permanentRule()
{
    return {};
}

AdvertisingRule incidentalRule()
{
    AdvertisingRule r;
    r.duration = true;
    r.reductionOfRoundedBase = false;
    r.floorComparesRoundedBase = true;
    return r;
}

AdvertisingRule semiPermanentRule()
{
    AdvertisingRule r;
    r.duration = true;
    return r;
}

AdvertisingTax advertisingTax(const AdvertisingTaxInput &in, const AdvertisingRule &rule)
{
    const AdvertisingObject &o = in.object;
    AdvertisingTax t;
    t.strategic = strategicValue(o.scores, in.weights);
    const Decimal ns = t.strategic.total;
    t.roadWeight = in.weights.roadClass;
    t.heightWeight = in.weights.height;
    t.area = o.length * o.width;
    t.basePrice = wholeBasePrice(in.pricing.basePrice);
    t.strategicPrice = t.basePrice * ns;
    const Decimal days = rule.duration ? o.days : Decimal(1);
    t.rentalValue = ns * o.units * t.basePrice * o.length * o.width * days;

    const Decimal base = t.basePrice * ns * taxArea(o.length, o.width) * o.units * days * in.pricing.ratePercent
                         / kHundred;
    const Decimal roundedBase = base.roundedToRupiah();
    settle(t,
           {base, rule.reductionOfRoundedBase ? roundedBase : base, rule.floorComparesRoundedBase ? roundedBase : base,
            rule.contractFloor},
           in.reductionPercent, in.contractValue, in.social);
    return t;
}

AdvertisingTax otherAdvertisingTax(const OtherAdvertisingInput &in)
{
    AdvertisingTax t;
    const Decimal length = in.unitSize ? Decimal(1) : in.length;
    const Decimal width = in.unitSize ? Decimal(1) : in.width;
    t.strategic.total = in.strategicValue;
    t.roadWeight = in.weights.roadClass;
    t.heightWeight = in.weights.height;
    t.area = in.length * width;
    t.basePrice = wholeBasePrice(in.pricing.basePrice);
    t.strategicPrice = in.strategicValue * t.basePrice;
    t.rentalValue = width * in.strategicValue * in.units * t.basePrice * length;

    // the days are divided by the period last, so 366/365 of a year stays exact
    const Decimal product = in.days * in.units * in.strategicValue * t.basePrice * length * width
                            * in.pricing.ratePercent;
    const Decimal exactBase = product / (kHundred * Decimal(qMax(in.periodDivisor, 1)));
    const Decimal base = exactBase.roundedToRupiah();
    settle(t, {base, exactBase, base, true}, in.reductionPercent, in.contractValue, in.social);
    return t;
}

SpecialAssessment specialAssessment(const SpecialAssessmentInput &in)
{
    AdvertisingRule rule;
    rule.contractFloor = false;
    rule.duration = in.incidental;
    rule.reductionOfRoundedBase = !in.incidental;
    SpecialAssessment s;
    s.computed = advertisingTax({in.object, in.weights, in.pricing, in.reductionPercent, Decimal(), false}, rule);
    const Decimal base = s.computed.byIndex; // unrounded: the rule compares with the exact base
    s.result = base * (Decimal(1) - share(in.reductionPercent));
    // the history records the paid amount only with a reduction typed
    if (in.reductionPercent)
        s.paidRecorded = in.alreadyPaid;
    s.computed.tax = (s.result - in.alreadyPaid).roundedToRupiah();
    s.fullAssessment = s.result.roundedToRupiah();
    return s;
}
