#include "returns/return_calc.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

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

void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.toString().toStdString();
}

struct LateCase {
    QDate received;
    int dueDay;
    int expected;
};

TEST(LateMonths, LimitsStayOnTheDueDayOfEachMonthAfterTheMarchPeriod)
{
    const LateCase cases[] = {
        {{2025, 4, 10}, 10, 0}, {{2025, 4, 11}, 10, 1}, {{2025, 5, 10}, 10, 1},
        {{2025, 5, 11}, 10, 2}, {{2025, 6, 10}, 10, 2}, {{2025, 6, 11}, 10, 3},
        {{2025, 3, 20}, 10, 0}, {{2026, 3, 11}, 10, 12}, // no upper bound
        {{2025, 4, 15}, 15, 0}, {{2025, 4, 16}, 15, 1}, {{2025, 5, 15}, 15, 1}, {{2025, 5, 16}, 15, 2},
    };
    for (const LateCase &c : cases)
        EXPECT_EQ(lateMonths(2025, 3, c.received, c.dueDay), c.expected)
            << c.received.toString(Qt::ISODate).toStdString() << " due day " << c.dueDay;
    EXPECT_EQ(lateMonths(2025, 3, QDate(), 10), 0);
}

TEST(LateMonths, DecemberPeriodIsDueInJanuaryOfTheNextYear)
{
    EXPECT_EQ(proposedDueDate(2024, 12, 10), QDate(2025, 1, 10));
    EXPECT_EQ(proposedDueDate(2025, 3, 10), QDate(2025, 4, 10));
    EXPECT_EQ(proposedDueDate(2024, 12, 15), QDate(2025, 1, 15));
    EXPECT_EQ(lateMonths(2024, 12, {2025, 1, 10}, 10), 0);
    EXPECT_EQ(lateMonths(2024, 12, {2025, 1, 11}, 10), 1);
    EXPECT_EQ(lateMonths(2024, 12, {2025, 2, 11}, 10), 2);
    // a January limit rolls over the end of February
    EXPECT_EQ(lateMonths(2025, 1, {2025, 3, 10}, 10), 1);
    EXPECT_EQ(lateMonths(2025, 1, {2025, 3, 11}, 10), 2);
}

TEST(OpeningPeriod, IsThePreviousMonthAndDecemberOfThePreviousYearInJanuary)
{
    EXPECT_EQ(defaultPeriod({2025, 4, 30}), QDate(2025, 3, 1));
    EXPECT_EQ(defaultPeriod({2025, 3, 31}), QDate(2025, 2, 1));
    EXPECT_EQ(defaultPeriod({2025, 1, 15}), QDate(2024, 12, 1));
}

TEST(DayCount, CountsBothDays)
{
    EXPECT_EQ(inclusiveDays({2025, 3, 1}, {2025, 3, 31}), 31);
    EXPECT_EQ(inclusiveDays({2024, 2, 1}, {2024, 2, 29}), 29);
    EXPECT_EQ(inclusiveDays({2025, 3, 5}, {2025, 3, 5}), 1);
    EXPECT_EQ(inclusiveDays({2025, 3, 5}, {2025, 3, 4}), 0);
    EXPECT_EQ(inclusiveDays(QDate(), {2025, 3, 4}), 0);
}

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

TEST(MonthlyReturn, RoundsTaxAndInterestHalfToEven)
{
    const MonthlyCase cases[] = {
        // ties go to the even rupiah
        {"123455", "10", 0, {}, "12346", "0", "12345.5", ""},
        {"123445", "10", 0, {}, "12344", "0", "12344.5", ""},
        // 2 % of the tax for each late month: 123455 x 0.06 x 0.1 = 740.73
        {"123455", "10", 3, {}, "12346", "741", "13086.5", ""},
        // interest ties: 1250 x 0.02 x 0.1 = 2.5 -> 2; 1750 -> 3.5 -> 4
        {"1250", "10", 1, {}, "125", "2", "127", ""},
        {"1750", "10", 1, {}, "175", "4", "179", ""},
        // a reduction lowers the tax but not the interest
        {"1000000", "10", 1, 50, "50000", "2000", "52000", "50000"},
        {"999", "7.5", 0, 10, "67", "0", "67.4325", "7.4925"},
    };
    for (const MonthlyCase &c : cases) {
        SCOPED_TRACE(std::string(c.turnover) + " at " + c.rate + "%");
        const auto a = monthlyReturn(dec(c.turnover), basis(c.rate, c.late, c.reduction));
        ASSERT_TRUE(a.has_value());
        EXPECT_EQ(a->tax, dec(c.tax));
        EXPECT_EQ(a->interest, dec(c.interest));
        EXPECT_EQ(a->total, dec(c.total));
        EXPECT_EQ(a->reduction, *c.reductionAmount ? std::optional(dec(c.reductionAmount)) : std::nullopt);
    }
}

TEST(MonthlyReturn, NothingWithoutTurnover)
{
    EXPECT_FALSE(monthlyReturn(Decimal(), basis("10", 2)).has_value());
    EXPECT_FALSE(monthlyReturn(Decimal(-5), basis("10", 2)).has_value());
}

TEST(DailyReturn, KeepsEveryAmountUnrounded)
{
    // 31 days x 1001 = 31031; 10 % = 3103.1; two late months: 4 % of it
    auto a = dailyReturn(dec("1001"), 31, basis("10", 2));
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->tax, dec("3103.1"));
    EXPECT_EQ(a->interest, dec("124.124"));
    EXPECT_EQ(a->total, dec("3227.224"));
    EXPECT_FALSE(a->reduction.has_value());

    a = dailyReturn(dec("12345.5"), 1, basis("10", 0, 20));
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->tax, dec("987.64"));
    EXPECT_EQ(a->reduction, dec("246.91"));
    EXPECT_EQ(a->interest, Decimal());

    EXPECT_FALSE(dailyReturn(Decimal(), 31, basis("10", 2)).has_value());
}

TEST(ReceivedDateRecount, LeavesTheTaxAndDoesNotRound)
{
    ReturnAmounts a = receivedDateRecount(dec("123455"), basis("10", 1));
    EXPECT_FALSE(a.tax.has_value());
    EXPECT_EQ(a.interest, dec("246.91"));
    EXPECT_EQ(a.total, dec("12592.41"));

    // no monthly turnover: interest and total are 0
    a = receivedDateRecount(Decimal(), basis("10", 4, 50));
    EXPECT_EQ(a.interest, Decimal());
    EXPECT_EQ(a.total, Decimal());
    EXPECT_EQ(a.reduction, Decimal());
}
