/*
 * Checks the arithmetic of guarantees and rents with worked numbers, without a window or database.
 * Guarantees multiply sizes, units and prices into a removal cost, to which a cut-off may be
 * added; rents multiply indexes, sizes and a base price, scale by a day factor for daily rents and
 * then take off a reduction. Results are whole rupiah, and input out of range is refused through
 * ok().
 */
#include "guarantees/guarantee_amounts.h"
#include "guarantees/rental_rent.h"

#include "decimal_printing.h"

#include <gtest/gtest.h>

TEST(PermanentGuarantee, AreaPriceDifficultyUnitsAndTheCutOff)
{
    // 2.5 x 4 x 2 x 20000 x 1.5 = 600000 for the removal. The last flag adds the cut-off of
    // 100000, which is kept apart from the removal and joins it only in the total.
    const GuaranteeAmounts worked = permanentGuarantee(
        {dec("2.5"), dec("4"), dec("2"), dec("20000"), dec("1.5"), true});
    EXPECT_EQ(worked.removal, dec("600000"));
    EXPECT_EQ(worked.cutOff, dec("100000"));
    EXPECT_EQ(worked.total, dec("700000"));
    EXPECT_EQ(worked.unitPrice, dec("20000"));

    const GuaranteeAmounts noCut = permanentGuarantee(
        {dec("2.5"), dec("4"), dec("2"), dec("20000"), dec("1.5"), false});
    EXPECT_EQ(noCut.cutOff, dec("0"));
    EXPECT_EQ(noCut.total, dec("600000"));
    // an unrounded cost ends in whole rupiah, a half to the even neighbour
    EXPECT_EQ(permanentGuarantee({dec("0.5"), dec("0.5"), dec("1"), dec("2"), dec("1"), false}).removal, dec("0"));
    // This product is 1.5 and goes up to 2, while the 0.5 above goes down to 0: rounding half up
    // would have given 1 there.
    EXPECT_EQ(permanentGuarantee({dec("1.5"), dec("1"), dec("1"), dec("1"), dec("1"), false}).removal, dec("2"));
    EXPECT_EQ(permanentGuarantee({}).total, dec("0")) << "empty sizes count as 0";
}

TEST(IncidentalGuarantee, UnitPriceByKindAndAreaForKinds91To96)
{
    // Kind 92 counts area: 3 x 2 x 4 x 15000 = 360000. Kind 97 ignores its 5 x 5 and gives 2 x
    // 15000 = 30000.
    struct Case {
        int jen;
        const char *length, *width, *units;
        const char *price, *removal;
    } cases[] = {
        {92, "3", "2", "4", "15000", "360000"},   {95, "1", "1", "1", "100000", "100000"},
        {97, "5", "5", "2", "15000", "30000"}, // per unit only
        {91, "1.25", "1", "1", "15000", "18750"}, {94, "0.333", "1", "1", "100000", "33300"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(incidentalUnitPrice(c.jen), dec(c.price)) << c.jen;
        // The unit price is an input and is not looked up from the kind inside, which is what lets
        // a stored price differ from the current one.
        const GuaranteeAmounts a = incidentalGuarantee(
            {c.jen, dec(c.length), dec(c.width), dec(c.units), incidentalUnitPrice(c.jen)});
        EXPECT_EQ(a.removal, dec(c.removal)) << c.jen;
        EXPECT_EQ(a.total, a.removal);
        EXPECT_EQ(a.cutOff, dec("0"));
    }
    // a changed guarantee keeps the unit price it was stored with
    EXPECT_EQ(incidentalGuarantee({95, dec("1"), dec("1"), dec("2"), dec("80000")}).removal, dec("160000"));
}

TEST(RentalRent, YearlyRentAndItsReduction)
{
    // Without days the rent is yearly: 2 x 2 x 1.5 x 4 x 5 x 100000 = 12000000. At 25 % the
    // reduction is 3000000, and rent holds what remains, 9000000.
    RentInput yearly{dec("2"), dec("2"), dec("1.5"), dec("4"), dec("5"), dec("100000"), std::nullopt, std::nullopt};
    Rent rent = rentalRent(yearly);
    ASSERT_TRUE(rent.ok());
    EXPECT_EQ(rent.rent, dec("12000000"));
    EXPECT_EQ(rent.reduction, dec("0")) << "an empty reduction field gives no reduction";

    yearly.reductionPercent = dec("25");
    rent = rentalRent(yearly);
    EXPECT_EQ(rent.reduction, dec("3000000"));
    EXPECT_EQ(rent.rent, dec("9000000"));

    yearly.reductionPercent = dec("0");
    EXPECT_EQ(rentalRent(yearly).rent, dec("12000000"));
    yearly.indexK = Decimal();
    EXPECT_EQ(rentalRent(yearly).rent, dec("0")) << "either index 0";
}

TEST(RentalRent, NonAuctionDailyRentKeepsItsDayFactor)
{
    struct Case {
        int days;
        const char *factor;
    } factors[] = {{30, "0.08"}, {365, "1"}, {0, "0"}, {2, "0.01"}, {91, "0.25"}, {1, "0"}};
    // The factor is days / 365 rounded to two decimals: 30 days give 0.0822, so 0.08, and 2 days
    // give 0.0055, so 0.01. A single day gives 0.0027 and thus 0, which makes its rent 0 as well.
    for (const Case &c : factors)
        EXPECT_EQ(rentDayFactor(c.days), dec(c.factor)) << c.days;

    // The product of 120 x 500000 is 60000000, and the rounded factor 0.08 makes it 4800000; the
    // exact 30 / 365 would give about 4931507.
    RentInput daily{dec("2"), dec("2"), dec("1.5"), dec("4"), dec("5"), dec("500000"), 30, std::nullopt};
    EXPECT_EQ(rentalRent(daily).rent, dec("4800000"));
    daily.reductionPercent = dec("25");
    Rent reduced = rentalRent(daily);
    EXPECT_EQ(reduced.reduction, dec("1200000"));
    EXPECT_EQ(reduced.rent, dec("3600000"));
    EXPECT_EQ(reduced.dayFactor, dec("0.08"));
    // 365 days at the yearly base price is the yearly rent
    daily = {dec("2"), dec("2"), dec("1.5"), dec("4"), dec("5"), dec("100000"), 365, std::nullopt};
    EXPECT_EQ(rentalRent(daily).rent, dec("12000000"));
    // a rent with a fraction ends in whole rupiah, the reduction and the rent
    // still make up the full rent
    daily = {dec("1"), dec("1"), dec("1"), dec("1.05"), dec("1"), dec("50"), 30, dec("10")};
    // 1.05 x 50 x 0.08 = 4.2. A tenth of it, 0.42, rounds to 0, and the rent comes to 4.
    reduced = rentalRent(daily); // full 4.2
    EXPECT_EQ(reduced.reduction, dec("0"));
    EXPECT_EQ(reduced.rent, dec("4"));
}

TEST(RentalRent, BadInputIsRefused)
{
    // The percentage may run from 0 to 100, both included: 101 and -1 are refused, while 100 is
    // valid and leaves a rent of 0.
    RentInput input{dec("1"), dec("1"), dec("1"), dec("1"), dec("1"), dec("100000"), std::nullopt, dec("101")};
    EXPECT_FALSE(rentalRent(input).ok());
    input.reductionPercent = dec("-1");
    EXPECT_FALSE(rentalRent(input).ok());
    input.reductionPercent = dec("100");
    EXPECT_EQ(rentalRent(input).rent, dec("0"));
    input.length = dec("-2");
    EXPECT_FALSE(rentalRent(input).ok());
    // The length is made valid again first, so the next refusal can only come from the negative
    // days.
    input.length = dec("2");
    input.days = -1;
    EXPECT_FALSE(rentalRent(input).ok());
}
