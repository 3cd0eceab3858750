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

LateMonthCount lateMonths(int year, int month, const QDate &received, int dueDay)
{
    if (year < 1 || month < 1 || month > 12 || dueDay < 1 || dueDay > 31)
        return {0, QStringLiteral("Masa pajak %1-%2 tidak sah, denda keterlambatan tidak dapat dihitung...!!!")
                       .arg(month, 2, 10, QLatin1Char('0'))
                       .arg(year)};
    if (!received.isValid())
        return {};
    // whole months from the due month to the month received, and one more
    // once the due day of the month received has passed
    const int due = year * 12 + month; // the month after the period, counted from 0
    const int monthReceived = received.year() * 12 + received.month() - 1;
    const int limitDay = qMin(dueDay, received.daysInMonth());
    const int count = monthReceived - due + (received.day() > limitDay ? 1 : 0);
    return {qMax(0, count), QString()};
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

ReturnAmounts savedReturn(const std::optional<Decimal> &monthly, const std::optional<Decimal> &daily,
                          const std::optional<Decimal> &days, const TaxBasis &basis)
{
    return rounded(returnBase(monthly, daily, days), basis);
}

ReturnAmounts receivedDateRecount(const Decimal &base, const Decimal &tax, const TaxBasis &basis)
{
    ReturnAmounts a = rounded(base, basis);
    a.tax.reset();
    a.total = tax + a.interest;
    return a;
}
