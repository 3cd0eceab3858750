#include "payments/late_penalty.h"

namespace penalty {

InvalidDueDate::InvalidDueDate()
    : std::invalid_argument("Tanggal jatuh tempo tidak valid")
{
}

QDateTime atMidnight(const QDate &date)
{
    return QDateTime(date, QTime(0, 0));
}

} // namespace penalty

int HitungBulanDenda(const QDate &dueDate, const QDateTime &reference, penalty::Cap cap)
{
    if (!dueDate.isValid())
        throw penalty::InvalidDueDate();
    const int limit = cap == penalty::Cap::TwentyFourMonths ? penalty::kMonthCap : -1;
    int months = 0;
    // Each step starts from the previous one, so a day lowered at a short
    // month stays lowered (31 January, 28 February, 28 March, ...).
    for (QDate step = dueDate; penalty::atMidnight(step) < reference && months != limit; step = step.addMonths(1))
        ++months;
    return months;
}

int HitungBulanDendaReklame(const QDate &dueDate, const QDateTime &reference)
{
    if (!dueDate.isValid())
        throw penalty::InvalidDueDate();
    int months = 0;
    for (QDate step = dueDate; reference > penalty::atMidnight(step.addDays(-1).addMonths(1)); step = step.addMonths(1))
        ++months;
    return months;
}

Decimal BulatkanRupiah(const Decimal &amount, int digits)
{
    if (digits <= 0)
        return amount.rounded(-digits, Decimal::Rounding::HalfUp);
    Decimal unit(1);
    for (int i = 0; i < digits; ++i)
        unit *= Decimal(10);
    return (amount / unit).rounded(0, Decimal::Rounding::HalfUp) * unit;
}

namespace penalty {

namespace {
const Decimal kMonthlyRate = *Decimal::parse(QStringLiteral("0.02"));
} // namespace

int monthsToDate(const QDate &dueDate, const QDate &reference, Cap cap)
{
    return HitungBulanDenda(dueDate, atMidnight(reference), cap);
}

Decimal monthlyPart(const Decimal &principal, int months)
{
    // The rate of the months first, then the principal, as the office counts it.
    return principal * (Decimal(months) * kMonthlyRate);
}

Decimal wholeRupiah(const Decimal &principal, int months)
{
    return BulatkanRupiah(monthlyPart(principal, months), 0);
}

Decimal halfEven(const Decimal &principal, int months)
{
    return monthlyPart(principal, months).roundedToRupiah();
}

Decimal unrounded(const Decimal &principal, int months)
{
    return monthlyPart(principal, months);
}

namespace {

// The penalty charged in whole rupiah and its parts: the months part in
// whole rupiah, and the increase as the rest of it, so that the slip's DDKB
// and DDRET add up to what the clerk took even where NAKB holds sen.
UnderpaymentPenalty splitUnderpaymentPenalty(const Decimal &part, const Decimal &nakb)
{
    const Decimal denda = BulatkanRupiah(part + nakb, 0);
    const Decimal ddkb = BulatkanRupiah(part, 0);
    return {denda, ddkb, denda - ddkb};
}

} // namespace

UnderpaymentPenalty underpaymentWholeRupiah(const Underpayment &kb, int months)
{
    return splitUnderpaymentPenalty(monthlyPart(kb.rpkb, months) + kb.bungarp, kb.nakb);
}

UnderpaymentPenalty underpaymentHundredthsFirst(const Underpayment &kb, int months)
{
    return splitUnderpaymentPenalty(BulatkanRupiah(monthlyPart(kb.rpkb, months), -2) + kb.bungarp, kb.nakb);
}

Decimal underpaymentWithoutIncrease(const Underpayment &kb, int months)
{
    return BulatkanRupiah(underpaymentWithoutIncreaseUnrounded(kb, months), 0);
}

Decimal underpaymentWithoutIncreaseUnrounded(const Underpayment &kb, int months)
{
    return monthlyPart(kb.rpkb, months) + kb.bungarp;
}

} // namespace penalty
