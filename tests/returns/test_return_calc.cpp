/*
 * Checks the arithmetic behind a tax return without windows or a database: how many months it is
 * late, which period and due date are proposed, how many days it covers, and the tax, interest,
 * reduction and total that follow. The cases fix the rounding to whole rupiah and the treatment of
 * missing, zero or impossible input. The late months enter the amounts only as a number in the
 * basis, so the two parts are tested apart. Amounts are written as text and parsed to decimals,
 * which keeps binary fractions out of the expected values.
 */
#include "taxrecord/return_calc.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The text must be a valid number, since the result of the parse is used unchecked.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// Without a reduction the field stays unset, which the calculation reports differently from a
// reduction of zero.
TaxBasis basis(const char *rate, int late, std::optional<int> reduction = std::nullopt)
{
    TaxBasis b;
    b.ratePercent = dec(rate);
    b.lateMonths = late;
    if (reduction)
        b.reductionPercent = Decimal(*reduction);
    return b;
}

} // namespace

// Lets Google Test print the amount in a failure. It is found through the namespace of its
// argument, so it stands outside the unnamed one above.
void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.toString().toStdString();
}

struct LateCase {
    QDate received;
    int dueDay;
    int expected;
};

// Each due day that has passed adds one month, and the due day itself is still in time. With day
// 10, 11 April gives 1, 10 May still 1 and 11 May 2. A return received before the first limit, as
// on 20 March, gives 0 and not a negative count. By 11 March 2026 the limits of twelve months have
// passed.
TEST(LateMonths, LimitsStayOnTheDueDayOfEachMonthAfterTheMarchPeriod)
{
    const LateCase cases[] = {
        {{2025, 4, 10}, 10, 0}, {{2025, 4, 11}, 10, 1},  {{2025, 5, 10}, 10, 1},
        {{2025, 5, 11}, 10, 2}, {{2025, 6, 10}, 10, 2},  {{2025, 6, 11}, 10, 3},
        {{2025, 3, 20}, 10, 0}, {{2026, 3, 11}, 10, 12}, // no upper bound
        {{2025, 4, 15}, 15, 0}, {{2025, 4, 16}, 15, 1},  {{2025, 5, 15}, 15, 1},
        {{2025, 5, 16}, 15, 2},
    };
    for (const LateCase &c : cases)
        EXPECT_EQ(lateMonths(2025, 3, c.received, c.dueDay).months, c.expected)
            << c.received.toString(Qt::ISODate).toStdString() << " due day " << c.dueDay;
    // Without a valid received date nothing is counted as late.
    EXPECT_EQ(lateMonths(2025, 3, QDate(), 10).months, 0);
}

TEST(LateMonths, AnImpossiblePeriodIsAnErrorAtOnce)
{
    for (const auto &[year, month] : {std::pair{2025, 0}, std::pair{2025, 13}, std::pair{0, 3}, std::pair{2025, -1}}) {
        const LateMonthCount late = lateMonths(year, month, {2025, 6, 20}, 10);
        EXPECT_FALSE(late.ok()) << year << "-" << month;
        // The count is 0 for an error too, so only ok() tells an impossible period from a return
        // in time.
        EXPECT_EQ(late.months, 0);
        EXPECT_TRUE(late.error.contains("tidak sah")) << late.error.toStdString();
    }
    // Month 12 is still valid, although its limits lie in the next year.
    EXPECT_TRUE(lateMonths(2025, 12, {2026, 6, 20}, 10).ok());
}

TEST(LateMonths, DecemberPeriodIsDueInJanuaryOfTheNextYear)
{
    EXPECT_EQ(proposedDueDate(2024, 12, 10), QDate(2025, 1, 10));
    EXPECT_EQ(proposedDueDate(2025, 3, 10), QDate(2025, 4, 10));
    EXPECT_EQ(proposedDueDate(2024, 12, 15), QDate(2025, 1, 15));
    EXPECT_EQ(lateMonths(2024, 12, {2025, 1, 10}, 10).months, 0);
    EXPECT_EQ(lateMonths(2024, 12, {2025, 1, 11}, 10).months, 1);
    // The limits of 10 January and 10 February have both passed.
    EXPECT_EQ(lateMonths(2024, 12, {2025, 2, 11}, 10).months, 2);
    // a January limit rolls over the end of February
    EXPECT_EQ(lateMonths(2025, 1, {2025, 3, 10}, 10).months, 1);
    EXPECT_EQ(lateMonths(2025, 1, {2025, 3, 11}, 10).months, 2);
}

// The result is the first of the month. From 31 March it has to be 1 February, so the day must not
// be carried into a month that lacks it.
TEST(OpeningPeriod, IsThePreviousMonthAndDecemberOfThePreviousYearInJanuary)
{
    EXPECT_EQ(defaultPeriod({2025, 4, 30}), QDate(2025, 3, 1));
    EXPECT_EQ(defaultPeriod({2025, 3, 31}), QDate(2025, 2, 1));
    EXPECT_EQ(defaultPeriod({2025, 1, 15}), QDate(2024, 12, 1));
}

// The first and last day both count, so equal dates give 1. A missing date gives 0.
TEST(DayCount, CountsBothDays)
{
    EXPECT_EQ(inclusiveDays({2025, 3, 1}, {2025, 3, 31}), 31);
    EXPECT_EQ(inclusiveDays({2024, 2, 1}, {2024, 2, 29}), 29);
    EXPECT_EQ(inclusiveDays({2025, 3, 5}, {2025, 3, 5}), 1);
    EXPECT_EQ(inclusiveDays({2025, 3, 5}, {2025, 3, 4}), 0);
    EXPECT_EQ(inclusiveDays(QDate(), {2025, 3, 4}), 0);
}

// Input and expected amounts of one monthly return, with the rate and the reduction in percent.
struct MonthlyCase {
    const char *turnover;
    const char *rate;
    int late;
    std::optional<int> reduction;
    const char *tax;
    const char *interest;
    const char *total;
    const char *reductionAmount; // empty: none
};

TEST(MonthlyReturn, RoundsEachPartHalfToEvenAndTotalsThePartsShown)
{
    // The last case in full: 7.5 % of 999 is 74.925. Less 10 % this is 67.4325, so the tax is 67,
    // and the reduction of 7.4925 becomes 7.
    const MonthlyCase cases[] = {
        // ties go to the even rupiah
        {"123455", "10", 0, {}, "12346", "0", "12346", ""},
        {"123445", "10", 0, {}, "12344", "0", "12344", ""},
        // 2 % of the tax for each late month: 123455 x 0.06 x 0.1 = 740.73
        {"123455", "10", 3, {}, "12346", "741", "13087", ""},
        // interest ties: 1250 x 0.02 x 0.1 = 2.5 -> 2; 1750 -> 3.5 -> 4
        {"1250", "10", 1, {}, "125", "2", "127", ""},
        {"1750", "10", 1, {}, "175", "4", "179", ""},
        // 1.234.567,8 and 49.382,712: the total is 1.283.951, not 1.283.950,80
        {"12345678", "10", 2, {}, "1234568", "49383", "1283951", ""},
        // a reduction lowers the tax but not the interest; it is whole rupiah too
        {"1000000", "10", 1, 50, "50000", "2000", "52000", "50000"},
        {"999", "7.5", 0, 10, "67", "0", "67", "7"},
    };
    for (const MonthlyCase &c : cases) {
        SCOPED_TRACE(std::string(c.turnover) + " at " + c.rate + "%");
        const auto a = monthlyReturn(dec(c.turnover), basis(c.rate, c.late, c.reduction));
        ASSERT_TRUE(a.has_value());
        EXPECT_EQ(a->tax, dec(c.tax));
        EXPECT_EQ(a->interest, dec(c.interest));
        EXPECT_EQ(a->total, dec(c.total));
        // An empty text expects no reduction at all rather than one of zero.
        EXPECT_EQ(a->reduction, *c.reductionAmount ? std::optional(dec(c.reductionAmount)) : std::nullopt);
    }
}

// Zero or negative turnover gives no result, not amounts of zero, even when the return is late.
TEST(MonthlyReturn, NothingWithoutTurnover)
{
    EXPECT_FALSE(monthlyReturn(Decimal(), basis("10", 2)).has_value());
    EXPECT_FALSE(monthlyReturn(Decimal(-5), basis("10", 2)).has_value());
}

// The days are multiplied before rounding. Rounding the tax of one day first, 100.1 to 100, would
// give 3100 for 31 days instead of 3103.
TEST(DailyReturn, RoundsOnceAtTheEnd)
{
    // 31 days x 1001 = 31031; 10 % = 3103,1; two late months: 4 % of it, 124,124
    auto a = dailyReturn(dec("1001"), 31, basis("10", 2));
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->tax, Decimal(3103));
    EXPECT_EQ(a->interest, Decimal(124));
    EXPECT_EQ(a->total, Decimal(3227));
    EXPECT_FALSE(a->reduction.has_value());

    // 1.234,55 less 20 % is 987,64; the reduction 246,91
    a = dailyReturn(dec("12345.5"), 1, basis("10", 0, 20));
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->tax, Decimal(988));
    EXPECT_EQ(a->reduction, Decimal(247));
    // In time means interest of zero, which is present and not missing.
    EXPECT_EQ(a->interest, Decimal());

    EXPECT_FALSE(dailyReturn(Decimal(), 31, basis("10", 2)).has_value());
}

TEST(ReceivedDateRecount, LeavesTheTaxAndTotalsItWithTheNewInterest)
{
    // 2 % of 12.345,5 is 246,91
    ReturnAmounts a = receivedDateRecount(dec("123455"), Decimal(12346), basis("10", 1));
    // No tax is returned, so the caller has none to write over the one it passed in. That one
    // counts only in the total: 12346 + 247 = 12593.
    EXPECT_FALSE(a.tax.has_value());
    EXPECT_EQ(a.interest, Decimal(247));
    EXPECT_EQ(a.total, Decimal(12593));
    // a tax the operator overwrote stays in the total
    a = receivedDateRecount(dec("123455"), Decimal(1), basis("10", 0));
    EXPECT_EQ(a.interest, Decimal());
    EXPECT_EQ(a.total, Decimal(1));

    // no turnover: no interest
    a = receivedDateRecount(Decimal(), Decimal(), basis("10", 4, 50));
    EXPECT_EQ(a.interest, Decimal());
    EXPECT_EQ(a.total, Decimal());
    // A reduction of 50 % on nothing is a present zero, because the basis does ask for a
    // reduction.
    EXPECT_EQ(a.reduction, Decimal());
}

// A monthly turnover of zero counts like a missing one and gives way to daily turnover times days,
// 7 x 3 = 21. When the days are missing too, the base is zero.
TEST(ReturnBase, IsTheMonthlyTurnoverOrTheDaysOfTheDailyOne)
{
    const auto d = [](const char *text) { return text ? std::optional(dec(text)) : std::nullopt; };
    EXPECT_EQ(returnBase(d("500"), d("7"), d("3")), Decimal(500));
    EXPECT_EQ(returnBase(d("0"), d("7"), d("3")), Decimal(21));
    EXPECT_EQ(returnBase(std::nullopt, d("7"), d("3")), Decimal(21));
    EXPECT_EQ(returnBase(std::nullopt, d("7"), std::nullopt), Decimal());
    EXPECT_EQ(returnBase(std::nullopt, std::nullopt, std::nullopt), Decimal());
}
