/*
 * Checks the plain functions behind the advertising windows, with no window or database: the
 * wording of an object, the counting of display days, the deadline, and the presets tied to an
 * account type. Most checks run through small tables whose failure output names the input. Input
 * without a meaning must give an empty text or no value rather than a guess.
 */
#include "advertising/advertising_object.h"
#include "decimal_printing.h"

#include <gtest/gtest.h>

TEST(AdvertisingObject, SidesOfBothViewAngleScales)
{
    // Two scales give the same wording: 10 and 2 are both one side, 20 and 3 both two. A score on
    // neither scale, such as 15 or 0, gives an empty text, and the summary then ends in a blank
    // after the colon.
    struct Case {
        const char *score;
        const char *text;
        const char *summary;
    } cases[] = {
        {"10", "Satu sisi", "JML 2 BH, 4M X 2,5M , SDP :1 "}, {"2", "Satu sisi", "JML 2 BH, 4M X 2,5M , SDP :1 "},
        {"20", "Dua sisi", "JML 2 BH, 4M X 2,5M , SDP :2 "},  {"3", "Dua sisi", "JML 2 BH, 4M X 2,5M , SDP :2 "},
        {"30", "Tiga sisi", "JML 2 BH, 4M X 2,5M , SDP :3 "}, {"40", "Empat sisi", "JML 2 BH, 4M X 2,5M , SDP :4 "},
        {"15", "", "JML 2 BH, 4M X 2,5M , SDP : "},           {"0", "", "JML 2 BH, 4M X 2,5M , SDP : "},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sidesText(dec(c.score)), QString::fromUtf8(c.text)) << c.score;
        EXPECT_EQ(objectSummary("2", "4", "2,5", dec(c.score)), QString::fromUtf8(c.summary)) << c.score;
    }
    EXPECT_EQ(plainObjectSummary("1000", "0,2", "0,1"), "JML 1000 BH, 0,2M X 0,1M ");
}

TEST(AdvertisingObject, DisplayDaysCountBothEndsAndNeedAnOrderedPair)
{
    // Both end days count, so 1 to 3 March is 3 days and a single day is 1. An end before the
    // start, or an invalid date, gives no value instead of zero or a negative count.
    EXPECT_EQ(displayDays({2025, 3, 1}, {2025, 3, 3}), 3);
    EXPECT_EQ(displayDays({2024, 1, 1}, {2024, 12, 31}), 366);
    EXPECT_EQ(displayDays({2025, 3, 5}, {2025, 3, 5}), 1);
    EXPECT_EQ(displayDays({2025, 3, 5}, {2025, 3, 4}), std::nullopt);
    EXPECT_EQ(displayDays(QDate(), {2025, 3, 4}), std::nullopt);
}

TEST(AdvertisingObject, DeadlineIsDayTenOfTheNextMonth)
{
    // December must carry into the next year: month 12 of 2016 falls due on 10 January 2017.
    EXPECT_EQ(advertisingDeadline(2016, 12), QDate(2017, 1, 10));
    EXPECT_EQ(advertisingDeadline(2025, 3), QDate(2025, 4, 10));
}

TEST(AdvertisingObject, AccountTypePresets)
{
    struct Case {
        int jen;
        // An empty optional means the type presets nothing: 94 presets a position but no tariff,
        // 83 and 62 neither.
        std::optional<int> tariff, position;
    } kinds[] = {{77, 1, 1},
                 {79, 1, 1},
                 {80, 3, 2},
                 {82, 3, 2},
                 {91, 1, 2},
                 {93, 1, 2},
                 {94, std::nullopt, 2},
                 {96, std::nullopt, 2},
                 {83, std::nullopt, std::nullopt},
                 {62, std::nullopt, std::nullopt}};
    for (const Case &c : kinds) {
        const KindPresets2016 p = kindPresets2016(c.jen);
        EXPECT_EQ(p.tariffKind, c.tariff) << c.jen;
        EXPECT_EQ(p.positionKind, c.position) << c.jen;
    }

    struct Other {
        int jen;
        const char *niti;
        int divisor;
        const char *letter;
    } others[] = {{83, "3.4", 7, ""}, {84, "3.4", 7, "M"}, {85, "2.5", 365, "B"}, {86, "4.5", 1, "U"},
                  {87, "2.5", 1, ""}, {88, "4", 1, ""},    {89, "2.5", 1, ""},    {90, "4", 1, "A"}};
    for (const Other &o : others) {
        const auto type = otherAdvertisingType(o.jen);
        // Stops the test here when the type is unknown, since the lines below read through the
        // optional.
        ASSERT_TRUE(type) << o.jen;
        EXPECT_EQ(type->strategicValue, dec(o.niti)) << o.jen;
        EXPECT_EQ(type->periodDivisor, o.divisor) << o.jen;
        EXPECT_EQ(type->kindLetter, QString::fromLatin1(o.letter)) << o.jen;
        // The letter must lead back to the same type. Types 83, 87, 88 and 89 have no letter, so
        // there is nothing to look up for them.
        if (!type->kindLetter.isEmpty()) {
            EXPECT_EQ(accountTypeOfKindLetter(type->kindLetter), o.jen);
        }
    }
    EXPECT_FALSE(otherAdvertisingType(62));
    for (const char *letter : {"S", "R", "P", ""})
        EXPECT_EQ(accountTypeOfKindLetter(QString::fromLatin1(letter)), std::nullopt) << letter;
}

TEST(AdvertisingObject, DisplayPeriodIsTheYearForVehiclesElseTheMonth)
{
    // The same February date gives the whole of 2024 for type 85, but only 1 to 29 February for
    // type 84, leap day included.
    const DisplayPeriod vehicle = proposedDisplayPeriod(85, {2024, 2, 1});
    EXPECT_EQ(vehicle.first, QDate(2024, 1, 1));
    EXPECT_EQ(vehicle.last, QDate(2024, 12, 31));
    const DisplayPeriod sticker = proposedDisplayPeriod(84, {2024, 2, 1});
    EXPECT_EQ(sticker.first, QDate(2024, 2, 1));
    EXPECT_EQ(sticker.last, QDate(2024, 2, 29));
}
