/*
 * Turns a turnover, a tax rate, an optional reduction percent and a number of late months into
 * tax, reduction, interest and total, and does the date arithmetic around a monthly return. The
 * functions keep no state and touch no record, so callers store the results. Interest is taken on
 * the tax before the reduction. An empty optional means there is nothing to store, which differs
 * from zero.
 */
#include "returns/return_calc.h"

namespace {

const Decimal kHundred(100);

// Late interest is 2 % of the tax before the reduction for each late month.
Decimal interestRate(int lateMonths)
{
    static const Decimal twoPercent = *Decimal::parse(QStringLiteral("0.02"));
    return Decimal(lateMonths) * twoPercent;
}

Decimal rate(const TaxBasis &basis)
{
    return basis.ratePercent / kHundred;
}

// 1 - p / 100, or 1 without a reduction.
Decimal reductionFactor(const TaxBasis &basis)
{
    return basis.reductionPercent ? Decimal(1) - *basis.reductionPercent / kHundred : Decimal(1);
}

// With a turnover of 1,000,000, a rate of 10 and a reduction of 25 this gives 25,000. Without a
// percent it gives no value instead of 0.
std::optional<Decimal> reductionAmount(const Decimal &base, const TaxBasis &basis)
{
    if (!basis.reductionPercent)
        return std::nullopt;
    return rate(basis) * base * *basis.reductionPercent / kHundred;
}

// Interest, tax-after-reduction and reduction over a base, unrounded.
ReturnAmounts unrounded(const Decimal &base, const TaxBasis &basis)
{
    ReturnAmounts a;
    a.reduction = reductionAmount(base, basis);
    a.interest = basis.lateMonths >= 1 ? rate(basis) * base * interestRate(basis.lateMonths) : Decimal();
    a.total = a.interest + rate(basis) * base * reductionFactor(basis);
    return a;
}

} // namespace

// For March with due day 15 the first limit is 15 April: received that day counts 0, 16 April to
// 15 May counts 1, and 16 May counts 2.
int lateMonths(int year, int month, const QDate &received, int dueDay)
{
    if (!received.isValid())
        return 0;
    // the limits stay on the due day of each month after the period
    QDate limit = QDate(year, month, dueDay).addMonths(1);
    int count = 0;
    while (received > limit) {
        ++count;
        limit = limit.addMonths(1);
    }
    return count;
}

// Stepping from the first of the month carries December into January of the next year.
QDate proposedDueDate(int year, int month, int dueDay)
{
    const QDate next = QDate(year, month, 1).addMonths(1);
    return QDate(next.year(), next.month(), dueDay);
}

QDate defaultPeriod(const QDate &today)
{
    return QDate(today.year(), today.month(), 1).addMonths(-1);
}

int inclusiveDays(const QDate &first, const QDate &last)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return 0;
    return static_cast<int>(first.daysTo(last)) + 1;
}

std::optional<ReturnAmounts> monthlyReturn(const Decimal &turnover, const TaxBasis &basis)
{
    if (turnover <= Decimal())
        return std::nullopt;
    // A turnover of 1,000,000 at 10 percent, reduced by 25 and two months late, gives interest
    // 4,000, tax 75,000 and total 79,000. The interest is rounded before it enters the total; the
    // tax is rounded only for its own figure.
    ReturnAmounts a;
    a.reduction = reductionAmount(turnover, basis);
    a.interest = basis.lateMonths >= 1
        ? (turnover * interestRate(basis.lateMonths) * rate(basis)).roundedToRupiah()
        : Decimal();
    const Decimal taxAfterReduction = rate(basis) * turnover * reductionFactor(basis);
    a.total = taxAfterReduction + a.interest;
    a.tax = taxAfterReduction.roundedToRupiah();
    return a;
}

std::optional<ReturnAmounts> dailyReturn(const Decimal &dailyTurnover, int days, const TaxBasis &basis)
{
    if (dailyTurnover <= Decimal())
        return std::nullopt;
    const Decimal base = Decimal(days) * dailyTurnover;
    ReturnAmounts a = unrounded(base, basis);
    a.tax = rate(basis) * base * reductionFactor(basis);
    return a;
}

ReturnAmounts receivedDateRecount(const Decimal &monthlyTurnover, const TaxBasis &basis)
{
    // The tax stays empty, which tells the caller that this result carries no new one.
    return unrounded(monthlyTurnover, basis);
}
