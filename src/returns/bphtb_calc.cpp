/*
 * Computes the duty in two steps without any stored state: the object value from areas and unit
 * values, then base, taxable part and duty from it, stopping early when nothing is left to tax.
 */
#include "returns/bphtb_calc.h"

namespace {

std::optional<Decimal> product(const std::optional<Decimal> &area, const std::optional<Decimal> &value)
{
    if (!area || !value)
        return std::nullopt;
    return *area * *value;
}

} // namespace

BphtbObjectValue bphtbObjectValue(const BphtbInputs &in)
{
    BphtbObjectValue v;
    v.land = product(in.landArea, in.landValue);
    v.building = product(in.buildingArea, in.buildingValue);
    if (v.land || v.building)
        v.total = v.land.value_or(Decimal()) + v.building.value_or(Decimal());
    return v;
}

BphtbDuty bphtbDuty(const BphtbInputs &in)
{
    BphtbDuty d;
    d.object = bphtbObjectValue(in);
    if (!d.object.total)
        return d;
    const Decimal market = in.marketValue.value_or(Decimal());
    // Object value 500 and market value 400 give 500, or 400 with a certificate.
    d.base = market > *d.object.total || in.withCertificate ? market : *d.object.total;
    d.npop = *d.base - (in.daily ? Decimal() : in.nonTaxable);
    if (*d.npop <= Decimal()) {
        d.duty = Decimal();
        return d;
    }
    Decimal duty = *d.npop * in.ratePercent / Decimal(100);
    // A reduction of 25 multiplies the duty by 0.75.
    if (in.reductionPercent)
        duty = duty * (Decimal(1) - *in.reductionPercent / Decimal(100));
    d.duty = duty.roundedToRupiah();
    return d;
}
