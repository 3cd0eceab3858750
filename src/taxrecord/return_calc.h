#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QString>

#include <optional>

// The computations of the monthly return windows: late months, proposed
// dates and the tax, reduction and late interest from the declared turnover.

// A count of late months, or why the period has none to count.
struct LateMonthCount {
    int months = 0;
    QString error; // the period is no tax period (month outside 1-12, year 0)
    bool ok() const { return error.isEmpty(); }
};

// Late months of a return for the period month `month` of `year`, received
// on `received`, when returns are due on day `dueDay` of the month after the
// period (the last day of a shorter month): 0 when it arrives by that day, 1
// when it arrives by the due day of the month after, and so on without an
// upper bound. An invalid received date counts no late months; an impossible
// period is an error with its message.
LateMonthCount lateMonths(int year, int month, const QDate &received, int dueDay);

// Day `dueDay` of the month after the period month (January of the next year
// for a December period).
QDate proposedDueDate(int year, int month, int dueDay);

// The period a window proposes when it opens: the month before today's, in
// the previous year when today is in January. The first day of that month.
QDate defaultPeriod(const QDate &today);

// Days from `first` to `last`, both counted (1 to 31 March gives 31); 0 when
// either date is missing or the last comes before the first.
int inclusiveDays(const QDate &first, const QDate &last);

// What every computation starts from: the record's rate in percent
// (TARIFPC), the reduction percent typed for the record (none when its box is
// empty) and the number of late months.
struct TaxBasis {
    Decimal ratePercent;
    std::optional<Decimal> reductionPercent;
    int lateMonths = 0;
};

// What a computation produces. `reduction` is set only when a reduction
// percent was given; `tax` is absent where the computation leaves PAJAK alone.
struct ReturnAmounts {
    std::optional<Decimal> reduction; // RPRING
    Decimal interest;                 // BUSPT
    Decimal total;                    // tax after reduction plus interest
    std::optional<Decimal> tax;       // PAJAK
};

// The turnover a return's amounts come from: its monthly turnover, or
// without one its daily turnover times its days; 0 without either.
Decimal returnBase(const std::optional<Decimal> &monthly, const std::optional<Decimal> &daily,
                   const std::optional<Decimal> &days);

// Every amount below is whole rupiah, rounded once with ties to the even
// neighbour, and the total is the tax plus the interest as rounded.

// Monthly turnover. Nothing when the turnover is not above 0.
std::optional<ReturnAmounts> monthlyReturn(const Decimal &turnover, const TaxBasis &basis);

// Daily turnover over `days` days. Nothing when the daily turnover is not
// above 0.
std::optional<ReturnAmounts> dailyReturn(const Decimal &dailyTurnover, int days, const TaxBasis &basis);

// What a save stores: the amounts of the turnover the return declares
// (returnBase), all of them 0 when it declares none.
ReturnAmounts savedReturn(const std::optional<Decimal> &monthly, const std::optional<Decimal> &daily,
                          const std::optional<Decimal> &days, const TaxBasis &basis);

// A new received date: the reduction and interest again from the turnover
// `base` of the return (0 when it has none), with the late months of that
// date; the tax is left as it is, and the total is `tax` plus the interest.
ReturnAmounts receivedDateRecount(const Decimal &base, const Decimal &tax, const TaxBasis &basis);
