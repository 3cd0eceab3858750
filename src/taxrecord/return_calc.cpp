#include "taxrecord/return_calc.h"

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

std::optional<Decimal> reductionAmount(const Decimal &base, const TaxBasis &basis)
{
    if (!basis.reductionPercent)
        return std::nullopt;
    return rate(basis) * base * *basis.reductionPercent / kHundred;
}

Decimal interestAmount(const Decimal &base, const TaxBasis &basis)
{
    return basis.lateMonths >= 1 ? base * interestRate(basis.lateMonths) * rate(basis) : Decimal();
}

// Every stored amount is whole rupiah, each rounded once with ties to the
// even neighbour; the total is the sum of the rounded parts, as shown.
ReturnAmounts rounded(const Decimal &base, const TaxBasis &basis)
{
    ReturnAmounts a;
    if (const auto reduction = reductionAmount(base, basis))
        a.reduction = reduction->roundedToRupiah();
    a.interest = interestAmount(base, basis).roundedToRupiah();
    a.tax = (rate(basis) * base * reductionFactor(basis)).roundedToRupiah();
    a.total = *a.tax + a.interest;
    return a;
}

} // namespace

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

Decimal returnBase(const std::optional<Decimal> &monthly, const std::optional<Decimal> &daily,
                   const std::optional<Decimal> &days)
{
    if (monthly && *monthly > Decimal())
        return *monthly;
    return daily.value_or(Decimal()) * days.value_or(Decimal());
}

bool isReductionPercent(const Decimal &percent)
{
    return percent >= Decimal() && percent <= kHundred;
}

std::optional<ReturnAmounts> monthlyReturn(const Decimal &turnover, const TaxBasis &basis)
{
    if (turnover <= Decimal())
        return std::nullopt;
    return rounded(turnover, basis);
}

std::optional<ReturnAmounts> dailyReturn(const Decimal &dailyTurnover, int days, const TaxBasis &basis)
{
    if (dailyTurnover <= Decimal())
        return std::nullopt;
    return rounded(Decimal(days) * dailyTurnover, basis);
}

ReturnAmounts receivedDateRecount(const Decimal &base, const Decimal &tax, const TaxBasis &basis)
{
    ReturnAmounts a = rounded(base, basis);
    a.tax.reset();
    a.total = tax + a.interest;
    return a;
}
