/*
 * Checks the advertising tax arithmetic on plain input structs, with no database or window.
 * Helpers build an object whose unreduced tax X is easy to work out by hand; each test then
 * changes one or two inputs and compares the results exactly. Common to the rules are rounding to
 * whole rupiah with ties to the even neighbour, and a floor of a quarter of the contract value.
 * The permanent, semi-permanent and incidental rules differ in whether days count and in when
 * amounts are rounded, which is why some inputs run under more than one rule.
 */
#include "advertising/advertising_calc.h"
#include "decimal_printing.h"

#include <gtest/gtest.h>

namespace {

// Percentages for the road, view and height scores, in that order; together they make 100.
const ScoreWeights kWeights{dec("50"), dec("30"), dec("20")};

// The permanent example: scores 3, 2, 2 (NS 2.5), 4 m × 2.5 m, base price
// 100 000, rate 25 %: X = 625 000.
AdvertisingTaxInput permanentExample()
{
    AdvertisingTaxInput in;
    // The scores come first, then length, width, units and days. Days stay zero here because the
    // permanent rule does not count them. X is 2.5 × 10 × 100 000 × 25 %.
    in.object = {{dec("3"), dec("2"), dec("2")}, dec("4"), dec("2.5"), dec("1"), Decimal()};
    in.weights = kWeights;
    in.pricing = {dec("100000"), dec("25")};
    return in;
}

// An object whose unreduced tax X is price × rate / 100: NS 1, area 1, one
// unit, one day.
AdvertisingTaxInput plainObject(const char *price, const char *rate = "10")
{
    AdvertisingTaxInput in;
    in.object = {{dec("1"), Decimal(), Decimal()}, dec("1"), dec("1"), dec("1"), dec("1")};
    // The whole weight lies on the road score of 1, so NS is 1 × 100 / 100 = 1 and drops out of
    // the product. A price of 123456 at the default 10 % gives X = 12 345.6.
    in.weights = {dec("100"), Decimal(), Decimal()};
    in.pricing = {dec(price), dec(rate)};
    return in;
}

// Lets a table row hold either a percentage or std::nullopt for a reduction left empty; the
// special assessment treats an empty one differently from 0.
std::optional<Decimal> percent(const char *p)
{
    return dec(p);
}

} // namespace

// Each part is score × weight / 100: 3 × 50 gives 1.5, 2 × 30 gives 0.6 and 2 × 20 gives 0.4,
// which add up to 2.5.
TEST(StrategicValue, IsTheSumOfTheWeightedScores)
{
    const StrategicValue v = strategicValue({dec("3"), dec("2"), dec("2")}, kWeights);
    EXPECT_EQ(v.roadPart, dec("1.5"));
    EXPECT_EQ(v.viewPart, dec("0.6"));
    EXPECT_EQ(v.heightPart, dec("0.4"));
    EXPECT_EQ(v.total, dec("2.5"));
}

TEST(AdvertisingArea, RoundsToHundredthsWithTiesToTheEvenNeighbour)
{
    struct Case {
        const char *length, *width, *area;
    } cases[] = {
        {"4", "2.5", "10"},      {"1.234", "1", "1.23"}, {"1.5", "0.75", "1.12"}, // 1.125: tie down to even
        {"2.27", "0.5", "1.14"},                                                  // 1.135: tie up to even
        {"0.5", "0.25", "0.12"}, {"3.3", "0.5", "1.65"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(taxArea(dec(c.length), dec(c.width)), dec(c.area)) << c.length << " x " << c.width;
    // The base price is rounded to whole rupiah by the same tie rule: 1500.5 goes down to the even
    // 1500, 1501.5 up to the even 1502.
    EXPECT_EQ(wholeBasePrice(dec("1500.5")), dec("1500"));
    EXPECT_EQ(wholeBasePrice(dec("1501.5")), dec("1502"));
}

// A quarter of the contract replaces X only when it is larger. A contract of 3 000 000 gives 750
// 000 against X = 625 000, and the 10 % reduction is then taken from the 750 000, leaving 675 000.
TEST(PermanentAdvertisingTax, WorkedExampleWithReductionAndContractFloor)
{
    struct Case {
        std::optional<Decimal> reduction;
        const char *contract;
        const char *tax, *reduced, *byContract, *larger;
    } cases[] = {
        {std::nullopt, "0", "625000", "0", "0", "625000"},
        {percent("10"), "0", "562500", "62500", "0", "625000"},
        {percent("10"), "3000000", "675000", "75000", "750000", "750000"},
        {std::nullopt, "3000000", "750000", "0", "750000", "750000"},
        {percent("10"), "2500000", "562500", "62500", "625000", "625000"}, // floor equal to X: no floor
    };
    for (const Case &c : cases) {
        // Built anew for each row, so no reduction or contract carries over from the row before.
        AdvertisingTaxInput in = permanentExample();
        in.reductionPercent = c.reduction;
        in.contractValue = dec(c.contract);
        const AdvertisingTax t = advertisingTax(in, permanentRule());
        SCOPED_TRACE(std::string("contract ") + c.contract);
        EXPECT_EQ(t.byIndex, dec("625000"));
        EXPECT_EQ(t.tax, dec(c.tax));
        EXPECT_EQ(t.reduction, dec(c.reduced));
        EXPECT_EQ(t.byContract, dec(c.byContract));
        EXPECT_EQ(t.larger, dec(c.larger));
        EXPECT_EQ(t.strategic.total, dec("2.5"));
        EXPECT_EQ(t.area, dec("10"));
        EXPECT_EQ(t.rentalValue, dec("2500000"));
        EXPECT_EQ(t.strategicPrice, dec("250000"));
        EXPECT_EQ(t.roadWeight, dec("50"));
        EXPECT_EQ(t.heightWeight, dec("20"));
    }
}

TEST(PermanentAdvertisingTax, RoundsTheTaxToEvenRupiahAndAreaOnlyForTheTax)
{
    // X of 12 500.5 and 12 501.5
    EXPECT_EQ(advertisingTax(plainObject("50002", "25"), permanentRule()).tax, dec("12500"));
    // 12 500.5 goes down to 12 500 and 12 501.5 up to 12 502, so rounding halves always upwards
    // would fail the first check.
    EXPECT_EQ(advertisingTax(plainObject("50006", "25"), permanentRule()).tax, dec("12502"));

    // 1.234 m² enters the tax as 1.23 while LUAS and NSR keep 1.234
    AdvertisingTaxInput in = plainObject("1000", "100");
    in.object.length = dec("1.234");
    const AdvertisingTax t = advertisingTax(in, permanentRule());
    EXPECT_EQ(t.area, dec("1.234"));
    EXPECT_EQ(t.rentalValue, dec("1234"));
    EXPECT_EQ(t.tax, dec("1230"));
}

// The input is the 10 % and 3 000 000 row of the worked example, which without the social flag
// gives a tax of 675 000. The intermediate figures must stay as computed although nothing is
// charged.
TEST(PermanentAdvertisingTax, SocialModeZeroesOnlyTaxAndReduction)
{
    AdvertisingTaxInput in = permanentExample();
    in.reductionPercent = percent("10");
    in.contractValue = dec("3000000");
    in.social = true;
    const AdvertisingTax t = advertisingTax(in, permanentRule());
    EXPECT_EQ(t.tax, Decimal());
    EXPECT_EQ(t.reduction, Decimal());
    EXPECT_EQ(t.byIndex, dec("625000"));
    EXPECT_EQ(t.byContract, dec("750000"));
    EXPECT_EQ(t.rentalValue, dec("2500000"));
}

// Tax and reduction are rounded separately, so they need not add up to X. With X 10.6 at 50 %, the
// tax is 5.3, stored as 5. The incidental reduction is also 5.3, stored as 5, while the permanent
// rule first rounds X to 11 and stores 5.5 as 6.
TEST(AdvertisingReduction, StoredAmountsAreWholeRupiahUnderEveryRule)
{
    struct Case {
        const char *price, *percent;
        AdvertisingRule rule;
        const char *tax, *reduction;
    } cases[] = {
        // X 12 345.6 and 10 %: the incidental reduction is rounded after the percent
        {"123456", "10", incidentalRule(), "11111", "1235"},
        {"123456", "10", permanentRule(), "11111", "1235"}, // 12 346 × 10 % = 1 234.6, stored whole
        // X 10.6 and 50 %: the rules part
        {"106", "50", incidentalRule(), "5", "5"},
        {"106", "50", permanentRule(), "5", "6"},
        // X 1 000 001 and 50 %: 500 000.5 is stored as 500 000
        {"10000010", "50", permanentRule(), "500000", "500000"},
        {"123456", "100", permanentRule(), "0", "12346"},
        {"123456", "120", permanentRule(), "-2469", "14815"}, // no upper limit
    };
    // At 120 % the tax is 12 345.6 × −20 % = −2 469.12, stored as −2 469: a reduction above 100 %
    // is not cut off at zero.
    for (const Case &c : cases) {
        AdvertisingTaxInput in = plainObject(c.price);
        in.reductionPercent = dec(c.percent);
        const AdvertisingTax t = advertisingTax(in, c.rule);
        EXPECT_EQ(t.tax, dec(c.tax)) << c.price << " at " << c.percent << " %";
        EXPECT_EQ(t.reduction, dec(c.reduction)) << c.price << " at " << c.percent << " %";
        EXPECT_TRUE(t.tax.isWhole() && t.reduction.isWhole());
    }
}

// The incidental rule rounds X to 1 000 before comparing, so a quarter of 999.8 does not exceed
// it. The permanent rule compares the unrounded 999.6, and the floor applies. The tax is 1 000
// both ways, so only byIndex and larger show the difference.
TEST(IncidentalAdvertisingTax, FloorComparesWithTheRoundedBase)
{
    // X 999.6, contract 3 999.2 (a quarter 999.8)
    AdvertisingTaxInput in = plainObject("9996");
    in.contractValue = dec("3999.2");
    const AdvertisingTax incidental = advertisingTax(in, incidentalRule());
    EXPECT_EQ(incidental.byIndex, dec("1000"));
    EXPECT_EQ(incidental.larger, dec("1000"));
    EXPECT_EQ(incidental.tax, dec("1000"));
    const AdvertisingTax permanent = advertisingTax(in, permanentRule());
    EXPECT_EQ(permanent.byIndex, dec("999.6"));
    EXPECT_EQ(permanent.larger, dec("999.8")); // the floor applied
    EXPECT_EQ(permanent.tax, dec("1000"));

    // the days multiply base and rental value; no days, no tax but the floor
    in.object.days = dec("3");
    // With the contract cleared the floor is out of play: 999.6 × 3 = 2 998.8 is stored as 2 999,
    // which shows that the days multiply the unrounded X.
    in.contractValue = Decimal();
    EXPECT_EQ(advertisingTax(in, incidentalRule()).tax, dec("2999"));
    EXPECT_EQ(advertisingTax(in, incidentalRule()).rentalValue, dec("29988"));
    EXPECT_EQ(advertisingTax(in, permanentRule()).tax, dec("1000")); // yearly: days do not count
    in.object.days = Decimal();
    EXPECT_EQ(advertisingTax(in, incidentalRule()).tax, Decimal());
    in.contractValue = dec("4000");
    EXPECT_EQ(advertisingTax(in, incidentalRule()).tax, dec("1000"));
}

TEST(SemiPermanentAdvertisingTax, TenDaysOfDisplay)
{
    // T 50 000, NS 1.5, 2 m × 3 m, one unit, 25 %, 1 to 10 March
    AdvertisingTaxInput in;
    // NS is 2 × 0.5 + 1 × 0.3 + 1 × 0.2 = 1.5 and the area 6, so ten days give a rental value of
    // 50 000 × 1.5 × 6 × 10 = 4 500 000, and 25 % of that is 1 125 000.
    in.object = {{dec("2"), dec("1"), dec("1")}, dec("2"), dec("3"), dec("1"), dec("10")};
    in.weights = kWeights;
    in.pricing = {dec("50000"), dec("25")};
    struct Case {
        std::optional<Decimal> reduction;
        const char *contract, *tax, *reduced;
    } cases[] = {
        {std::nullopt, "0", "1125000", "0"},
        {percent("10"), "0", "1012500", "112500"},
        {std::nullopt, "8000000", "2000000", "0"},
    };
    for (const Case &c : cases) {
        // The input is shared by all rows, so both the reduction and the contract must be set on
        // each pass.
        in.reductionPercent = c.reduction;
        in.contractValue = dec(c.contract);
        const AdvertisingTax t = advertisingTax(in, semiPermanentRule());
        EXPECT_EQ(t.strategic.total, dec("1.5"));
        EXPECT_EQ(t.rentalValue, dec("4500000"));
        EXPECT_EQ(t.tax, dec(c.tax)) << c.contract;
        EXPECT_EQ(t.reduction, dec(c.reduced)) << c.contract;
    }
}

TEST(AdvertisingFloor, ReducesAQuarterOfTheContractLikeTheBase)
{
    // X is only 1, so the floor decides the tax; the quarter of 2 500.5 is a tie and goes to the
    // even 2 500.
    AdvertisingTaxInput in = plainObject("10");
    in.contractValue = dec("10002"); // a quarter 2 500.5
    EXPECT_EQ(advertisingTax(in, permanentRule()).tax, dec("2500"));
    in.reductionPercent = percent("10");
    const AdvertisingTax t = advertisingTax(in, permanentRule());
    EXPECT_EQ(t.tax, dec("2250"));      // 2 250.45
    EXPECT_EQ(t.reduction, dec("250")); // 250.05
    // The reduction on X itself is 10 % of 1, which rounds to zero; the 250 above comes from the
    // floor.
    EXPECT_EQ(t.reductionBeforeFloor, Decimal());

    AdvertisingRule noFloor = permanentRule();
    // Without the floor the contract has no effect: 1 less 10 % is 0.9, stored as 1.
    noFloor.contractFloor = false;
    EXPECT_EQ(advertisingTax(in, noFloor).tax, dec("1"));
}

namespace {

// Here NS is given directly instead of being worked out from scores, and the tax is scaled by days
// / divisor. The size is 1 × 1 with one unit, at a fixed rate of 25 %.
OtherAdvertisingInput otherObject(const char *niti, const char *price, int divisor, const char *days)
{
    OtherAdvertisingInput in;
    in.strategicValue = dec(niti);
    in.length = dec("1");
    in.width = dec("1");
    in.units = dec("1");
    in.days = dec(days);
    in.periodDivisor = divisor;
    in.pricing = {dec(price), dec("25")};
    return in;
}

} // namespace

TEST(OtherAdvertisingTax, FixedStrategicValueAndDaysOverThePeriod)
{
    // kind "U": LUAS is the length; the tax counts 1 × 1
    OtherAdvertisingInput air = otherObject("4.5", "500000", 1, "1");
    air.length = dec("5");
    air.width = dec("3");
    // The tax leaves both measures out: 4.5 × 500 000 × 25 % = 562 500. The width of 3 does not
    // reach the area either.
    air.unitSize = true;
    AdvertisingTax t = otherAdvertisingTax(air);
    EXPECT_EQ(t.area, dec("5"));
    EXPECT_EQ(t.tax, dec("562500"));

    // a vehicle (JEN 85, D 365) through a leap year pays 366/365 of a year
    OtherAdvertisingInput vehicle = otherObject("2.5", "25000", 365, "365");
    vehicle.length = dec("2");
    EXPECT_EQ(otherAdvertisingTax(vehicle).tax, dec("31250"));
    vehicle.days = dec("366");
    EXPECT_EQ(otherAdvertisingTax(vehicle).tax, dec("31336"));          // 31 335.6
    EXPECT_EQ(otherAdvertisingTax(vehicle).rentalValue, dec("125000")); // days do not enter NSR

    // X 1 000 001 and 50 %: both halves are stored whole
    OtherAdvertisingInput half = otherObject("1", "4000004", 1, "1");
    // Half of 1 000 001 is a tie at 500 000.5, so tax and reduction both go down to the even 500
    // 000 and together fall one rupiah short of X.
    half.reductionPercent = dec("50");
    t = otherAdvertisingTax(half);
    EXPECT_EQ(t.tax, dec("500000"));
    EXPECT_EQ(t.reduction, dec("500000"));

    // X 900 000 and a contract of 4 000 000
    OtherAdvertisingInput floor = otherObject("1", "3600000", 1, "1");
    floor.contractValue = dec("4000000");
    t = otherAdvertisingTax(floor);
    EXPECT_EQ(t.byIndex, dec("900000"));
    EXPECT_EQ(t.tax, dec("1000000"));
    floor.social = true;
    EXPECT_EQ(otherAdvertisingTax(floor).tax, Decimal());
}

TEST(OtherAdvertisingTax, WithoutDaysOnlyTheFloorGivesATax)
{
    // Zero days out of 7 make X zero, but the floor does not depend on the days: a quarter of 1
    // 000 is still charged.
    OtherAdvertisingInput in = otherObject("3.4", "150", 7, "0");
    EXPECT_EQ(otherAdvertisingTax(in).tax, Decimal());
    in.contractValue = dec("1000");
    EXPECT_EQ(otherAdvertisingTax(in).tax, dec("250"));
}

TEST(SpecialAssessment, DeductsWhatWasPaidAndMayGoNegative)
{
    // X 2 469 (price 9 876 at 25 %)
    struct Case {
        std::optional<Decimal> reduction;
        const char *paid;
        const char *tax, *reduction_, *recordedPaid, *full;
    } cases[] = {
        {std::nullopt, "0", "2469", "0", "0", "2469"},
        {std::nullopt, "1000", "1469", "0", "0", "2469"},        // empty reduction: nothing recorded as paid
        {percent("0"), "1234.5", "1234", "0", "1234.5", "2469"}, // 1 234.5 to even
        {percent("0"), "1233.5", "1236", "0", "1233.5", "2469"}, // 1 235.5 to even
        {percent("10"), "0", "2222", "247", "0", "2222"},
        {std::nullopt, "3000", "-531", "0", "0", "2469"},
    };
    for (const Case &c : cases) {
        SpecialAssessmentInput in;
        in.object = {{dec("1"), Decimal(), Decimal()}, dec("1"), dec("1"), dec("1"), Decimal()};
        in.weights = {dec("100"), Decimal(), Decimal()};
        in.pricing = {dec("9876"), dec("25")};
        // An empty reduction is not the same as 0 %: the payment lowers the tax in both cases, but
        // paidRecorded stays zero when the reduction is empty.
        in.reductionPercent = c.reduction;
        in.alreadyPaid = dec(c.paid);
        const SpecialAssessment s = specialAssessment(in);
        SCOPED_TRACE(std::string("paid ") + c.paid);
        EXPECT_EQ(s.computed.tax, dec(c.tax));
        EXPECT_EQ(s.computed.reduction, dec(c.reduction_));
        EXPECT_EQ(s.paidRecorded, dec(c.recordedPaid));
        EXPECT_EQ(s.fullAssessment, dec(c.full));
    }
}

TEST(SpecialAssessment, IncidentalCountsTheDaysAndRoundsTheReductionAfterThePercent)
{
    SpecialAssessmentInput in;
    in.object = {{dec("1"), Decimal(), Decimal()}, dec("1"), dec("1"), dec("1"), dec("2")};
    in.weights = {dec("100"), Decimal(), Decimal()};
    in.pricing = {dec("53"), dec("10")}; // 5.3 a day, 10.6 for two days
    in.reductionPercent = dec("50");
    // the yearly rule counts no days: X 5.3, reduction 5 × 50 % to even
    EXPECT_EQ(specialAssessment(in).computed.reduction, dec("2"));
    // Now both days count: X is 10.6 and half of it 5.3. The result keeps the 5.3, while tax and
    // reduction are each stored as 5.
    in.incidental = true;
    const SpecialAssessment s = specialAssessment(in);
    EXPECT_EQ(s.result, dec("5.3"));
    EXPECT_EQ(s.computed.tax, dec("5"));
    EXPECT_EQ(s.computed.reduction, dec("5"));
}
