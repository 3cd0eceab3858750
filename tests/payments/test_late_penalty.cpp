/*
 * Pins down the late penalty arithmetic in two stages: counting the months between a due date and
 * a reference time, then turning months and a principal into an amount. Tables of cases feed the
 * month counters, the rounding function and the penalty variants, which differ in when and how
 * they round. Amounts are compared as Decimal built from text, so no binary fraction enters the
 * expected values. The tests share no state and can run in any order.
 */
#include "payments/late_penalty.h"

#include <gtest/gtest.h>

#include <ostream>

using penalty::Cap;

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid number.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// Left at the default midnight, the result stands for a plain date; with an hour or minute it
// stands for the server's clock. The month counters give different answers for the two on the same
// day.
QDateTime at(const QDate &date, int hour = 0, int minute = 0)
{
    return QDateTime(date, QTime(hour, minute));
}

} // namespace

// GoogleTest finds this by argument-dependent lookup when it reports a failed comparison. It
// therefore stands outside the unnamed namespace, next to Decimal's own scope.
void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.toString().toStdString();
}

struct MonthCase {
    QDate due;
    QDateTime reference;
    int capped;   // with the 24-month cap
    int uncapped; // without it
};

// The due date is stepped forward month by month, and each step strictly before the reference adds
// one. From 10 March to 11 April, both 10 March and 10 April lie before, giving 2; at midnight on
// 10 April only the first does, giving 1. From 10 January 2023 to 10 July 2025 there are 30 such
// steps, which the cap cuts to 24.
TEST(LatePenaltyMonths, CountsEveryStepOfTheDueDateBeforeTheReference)
{
    const MonthCase cases[] = {
        // a date reference: the due day counts none, the day after one
        {{2025, 3, 10}, at({2025, 3, 10}), 0, 0},
        {{2025, 3, 10}, at({2025, 3, 11}), 1, 1},
        {{2025, 3, 10}, at({2025, 4, 10}), 1, 1},
        {{2025, 3, 10}, at({2025, 4, 11}), 2, 2},
        {{2025, 3, 10}, at({2025, 2, 1}), 0, 0},
        // the server time: the due day itself already counts
        {{2025, 3, 10}, at({2025, 3, 10}, 10), 1, 1},
        {{2025, 3, 10}, at({2025, 4, 10}, 0, 1), 2, 2},
        // month ends: a lowered day stays lowered (31 Jan, 28 Feb, 28 Mar)
        {{2025, 1, 31}, at({2025, 3, 28}), 2, 2},
        {{2025, 1, 31}, at({2025, 3, 29}), 3, 3},
        // leap year: 31 Jan, 29 Feb, 29 Mar
        {{2024, 1, 31}, at({2024, 3, 29}), 2, 2},
        {{2024, 1, 31}, at({2024, 3, 30}), 3, 3},
        {{2024, 2, 29}, at({2024, 3, 29}), 1, 1},
        {{2024, 2, 29}, at({2024, 3, 30}), 2, 2},
        // December to January
        {{2024, 12, 15}, at({2025, 1, 16}), 2, 2},
        // the cap: 30 months late
        {{2023, 1, 10}, at({2025, 7, 10}), 24, 30},
        {{2023, 1, 10}, at({2025, 1, 10}), 24, 24},
        {{2023, 1, 10}, at({2025, 1, 11}), 24, 25},
    };
    for (const MonthCase &c : cases) {
        const std::string label = c.due.toString(Qt::ISODate).toStdString() + " to "
                                  + c.reference.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(HitungBulanDenda(c.due, c.reference, Cap::TwentyFourMonths), c.capped) << label;
        EXPECT_EQ(HitungBulanDenda(c.due, c.reference, Cap::None), c.uncapped) << label;
    }
    // This entry point takes two plain dates and must agree with a midnight reference in the table
    // above.
    EXPECT_EQ(penalty::monthsToDate({2025, 3, 10}, {2025, 3, 10}, Cap::TwentyFourMonths), 0);
    EXPECT_EQ(penalty::monthsToDate({2025, 3, 10}, {2025, 3, 11}, Cap::TwentyFourMonths), 1);
}

// Unlike the count above, one day late is still 0 here. For a due date of 10 January the first
// month appears during 9 February: midnight gives 0, ten o'clock gives 1. After 31 January the
// change falls on 28 February, between midnight and one minute past. There is no upper limit, so
// two and a half years give 30.
TEST(LatePenaltyMonths, AdvertisingCountsAMonthOnlyOnceAWholeMonthHasRun)
{
    const struct {
        QDate due;
        QDateTime reference;
        int months;
    } cases[] = {
        {{2025, 1, 10}, at({2025, 1, 10}), 0},       {{2025, 1, 10}, at({2025, 1, 11}), 0},
        {{2025, 1, 10}, at({2025, 2, 9}), 0},        {{2025, 1, 10}, at({2025, 2, 10}), 1},
        {{2025, 1, 10}, at({2025, 2, 9}, 10), 1}, // the server time, during 9 February
        {{2025, 1, 10}, at({2025, 3, 10}), 2},       {{2025, 1, 31}, at({2025, 2, 28}), 0},
        {{2025, 1, 31}, at({2025, 2, 28}, 0, 1), 1}, {{2025, 1, 31}, at({2025, 3, 27}, 10), 2},
        {{2025, 1, 31}, at({2025, 4, 27}, 10), 3},   {{2023, 1, 10}, at({2025, 7, 11}), 30}, // no cap
    };
    for (const auto &c : cases)
        EXPECT_EQ(HitungBulanDendaReklame(c.due, c.reference), c.months)
            << c.due.toString(Qt::ISODate).toStdString() << " to " << c.reference.toString(Qt::ISODate).toStdString();
}

// Zero months is a valid answer for a payment on time, so a missing due date needs a different
// signal, and both counters throw.
TEST(LatePenaltyMonths, AnEmptyDueDateIsRefusedRatherThanCountedAsNoPenalty)
{
    EXPECT_THROW(HitungBulanDenda(QDate(), at({2025, 3, 1}), Cap::TwentyFourMonths), penalty::InvalidDueDate);
    EXPECT_THROW(HitungBulanDendaReklame(QDate(), at({2025, 3, 1})), penalty::InvalidDueDate);
}

// The digits argument is the power of ten to round to: 0 for whole units, -2 for hundredths, 2 for
// hundreds. So 1250 at 2 is 12.5 hundreds and becomes 1300, while 1249 falls to 1200.
TEST(LatePenaltyRounding, BulatkanRupiahRoundsHalvesUpAtThePowerOfTen)
{
    const struct {
        const char *amount;
        int digits;
        const char *expected;
    } cases[] = {
        {"0.5", 0, "1"},          {"1.5", 0, "2"},          {"2.5", 0, "3"}, // never to the even neighbour
        {"25000.49", 0, "25000"}, {"100.495", -2, "100.5"}, {"100.4949", -2, "100.49"},
        {"1250", 2, "1300"},      {"1249", 2, "1200"},      {"0", 0, "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BulatkanRupiah(dec(c.amount), c.digits), dec(c.expected)) << c.amount << " at " << c.digits;
}

TEST(LatePenaltyAmounts, EachVariantRoundsTheMonthsPartItsOwnWay)
{
    using Variant = Decimal (*)(const Decimal &, int);
    // The rate is 2 % of the principal per month. Half even takes 25,000.5 down to 25,000 but
    // 25,001.5 up to 25,002, so the first case is the one that tells it from rounding halves up.
    const struct {
        const char *name;
        Variant variant;
        const char *principal;
        int months;
        const char *expected;
    } cases[] = {
        // 1,250,025 one month late is 25,000.5
        {"whole rupiah", penalty::wholeRupiah, "1250025", 1, "25001"},
        {"half even", penalty::halfEven, "1250025", 1, "25000"},
        {"unrounded", penalty::unrounded, "1250025", 1, "25000.5"},
        {"half even, odd", penalty::halfEven, "1250075", 1, "25002"},
        // 24 months are 48 %, 30 months 60 %
        {"whole rupiah", penalty::wholeRupiah, "1000000", 24, "480000"},
        {"unrounded", penalty::unrounded, "1000000", 30, "600000"},
        {"whole rupiah", penalty::wholeRupiah, "1000000", 0, "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.variant(dec(c.principal), c.months), dec(c.expected)) << c.name << " " << c.principal;
}

TEST(LatePenaltyAmounts, UnderpaymentVariantsDifferInTheIncreaseAndTheHundredthsStep)
{
    // RPKB 10,000,000, no stated penalty, increase 250,000, 3 months late
    const penalty::Underpayment kb{dec("10000000"), Decimal(), dec("250000")};
    // The months part is 10,000,000 x 2 % x 3 = 600,000, returned as ddkb; the increase is ddret,
    // and denda is their sum. The variants without an increase return the months part alone.
    const auto counter = penalty::underpaymentWholeRupiah(kb, 3);
    EXPECT_EQ(counter.denda, dec("850000"));
    EXPECT_EQ(counter.ddkb, dec("600000"));
    EXPECT_EQ(counter.ddret, dec("250000"));
    EXPECT_EQ(penalty::underpaymentWithoutIncrease(kb, 3), dec("600000"));
    EXPECT_EQ(penalty::underpaymentWithoutIncreaseUnrounded(kb, 3), dec("600000"));

    // The stated penalty BUNGARP is part of the months part.
    const penalty::Underpayment stated{dec("1000000"), dec("1500"), dec("0")};
    // 1,000,000 x 2 % x 2 = 40,000, plus the stated 1,500.
    EXPECT_EQ(penalty::underpaymentWholeRupiah(stated, 2).ddkb, dec("41500"));

    // A months part of 100.4951: rounding to hundredths first gives 100.50
    // and then 101; rounding once gives 100.
    const penalty::Underpayment fraction{dec("5024.755"), Decimal(), Decimal()};
    EXPECT_EQ(penalty::underpaymentHundredthsFirst(fraction, 1).denda, dec("101"));
    EXPECT_EQ(penalty::underpaymentWholeRupiah(fraction, 1).denda, dec("100"));
    EXPECT_EQ(penalty::underpaymentWithoutIncreaseUnrounded(fraction, 1), dec("100.4951"));
    EXPECT_EQ(penalty::underpaymentWithoutIncrease(fraction, 1), dec("100"));

    // An increase with sen: the slip's parts add up to the whole rupiah charged.
    const penalty::Underpayment increaseWithSen{dec("10000000"), Decimal(), dec("117283.99")};
    // The exact sum is 600,000 + 117,283.99 = 717,283.99, charged as 717,284. The increase must be
    // rounded up to 117,284 as well; cut down to 117,283, the two parts would fall one rupiah
    // short of denda.
    for (const auto &p : {penalty::underpaymentWholeRupiah(increaseWithSen, 3),
                          penalty::underpaymentHundredthsFirst(increaseWithSen, 3)}) {
        EXPECT_EQ(p.denda, dec("717284"));
        EXPECT_EQ(p.ddkb, dec("600000"));
        EXPECT_EQ(p.ddret, dec("117284"));
    }
}
