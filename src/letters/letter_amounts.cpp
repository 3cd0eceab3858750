/*
 * Pure arithmetic on Decimal values for the letters' totals, with no database or window involved;
 * both tax-record and land tax overpayments end in one shared clamp at zero.
 */
#include "letters/letter_amounts.h"

#include <algorithm>

namespace {

const Decimal kMonthlyRate = *Decimal::parse(QStringLiteral("0.02"));

Decimal notBelowZero(const Decimal &amount)
{
    return std::max(amount, Decimal());
}

} // namespace

Decimal underpaymentTotal(const UnderpaymentParts &parts)
{
    return parts.pajakp + parts.bustp + parts.bukb + parts.nakb;
}

std::optional<Decimal> collectionInterest(int months, const Decimal &pajak)
{
    if (months < 0)
        return std::nullopt;
    // Three months on 1,000,000 give 3 x 0.02 x 1,000,000 = 60,000; only the finished product is
    // rounded, so no rounding error builds up.
    return (Decimal(months) * kMonthlyRate * pajak).roundedToRupiah();
}

Decimal overpayment(const OverpaymentParts &parts)
{
    return notBelowZero(parts.terbayar - (parts.pajakp + parts.bulb + parts.nalb));
}

Decimal advertisingOverpayment(const OverpaymentParts &parts)
{
    if (parts.pajakp >= parts.terbayar)
        return Decimal();
    return overpayment(parts);
}

Decimal pbbOverpayment(const Decimal &paid, const Decimal &owed)
{
    return notBelowZero(paid - owed);
}
