/*
 * Computes the reduction and the rent of one rental. The input checks come first and return a
 * result with just the error set; past them the full rent is kept unrounded until the reduction is
 * taken off.
 */
#include "guarantees/rental_rent.h"

#include <initializer_list>

Decimal rentDayFactor(int days)
{
    return (Decimal(days) / Decimal(365)).rounded(2, Decimal::Rounding::HalfEven);
}

Rent rentalRent(const RentInput &input)
{
    Rent result;
    for (const Decimal &factor : {input.units, input.indexK, input.indexS, input.length, input.width, input.basePrice})
        if (factor.isNegative()) {
            result.error = QStringLiteral("Ukuran, jumlah, indeks dan harga dasar tidak boleh negatif.");
            return result;
        }
    if (input.days && *input.days < 0) {
        result.error = QStringLiteral("Jumlah hari tidak boleh negatif.");
        return result;
    }
    if (input.reductionPercent && (input.reductionPercent->isNegative() || *input.reductionPercent > Decimal(100))) {
        result.error = QStringLiteral("Keringanan harus 0 sampai 100 %.");
        return result;
    }
    result.dayFactor = input.days ? rentDayFactor(*input.days) : Decimal(1);
    const Decimal full = input.units * input.indexK * input.indexS * input.length * input.width * input.basePrice
                         * result.dayFactor;
    // The reduction is rounded before it is subtracted, so the rent takes the remainder and the
    // two parts still add up: at 50 % of 1001, 500.5 becomes 500 and the rent 501.
    if (input.reductionPercent)
        result.reduction = (full * (*input.reductionPercent / Decimal(100))).roundedToRupiah();
    result.rent = (full - result.reduction).roundedToRupiah();
    return result;
}
