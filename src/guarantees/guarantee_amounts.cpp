/*
 * Works out a guarantee's removal cost, cut-off cost and total from plain values, without database
 * or window. Each entry point fills a fresh result and rounds the removal cost once, after the
 * whole product.
 */
#include "guarantees/guarantee_amounts.h"

namespace {

bool pricedByArea(int jen)
{
    return jen >= 91 && jen <= 96;
}

} // namespace

GuaranteeAmounts permanentGuarantee(const PermanentObject &object)
{
    GuaranteeAmounts amounts;
    amounts.unitPrice = object.unitPrice;
    amounts.removal =
        (object.length * object.width * object.unitPrice * object.difficulty * object.units).roundedToRupiah();
    // Neither difficulty nor size affects this part: 3 units cost 3 x 50000 = 150000.
    if (object.cutPower)
        amounts.cutOff = object.units * Decimal(kPowerCutOffRate);
    amounts.total = amounts.removal + amounts.cutOff;
    return amounts;
}

Decimal incidentalUnitPrice(int jen)
{
    // Kinds 91 to 93 are priced by area too, yet take the lower price.
    return jen >= 94 && jen <= 96 ? Decimal(100000) : Decimal(15000);
}

GuaranteeAmounts incidentalGuarantee(const IncidentalObject &object)
{
    GuaranteeAmounts amounts;
    amounts.unitPrice = object.unitPrice;
    Decimal removal = object.units * object.unitPrice;
    // Kind 95 with 2 units at 100000 and 3 x 2 in size gives 1200000; kind 90 with 2 units at
    // 15000 gives 30000 whatever its size.
    if (pricedByArea(object.jen))
        removal = removal * object.length * object.width;
    amounts.removal = removal.roundedToRupiah();
    amounts.total = amounts.removal;
    return amounts;
}
