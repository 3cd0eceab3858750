#include "groundwater/groundwater_dates.h"

#include <gtest/gtest.h>

TEST(GroundwaterDates, NewRecordCoversThePeriodMonthAndIsDueOnTheFifteenth)
{
    const QDate today(2025, 4, 7);
    const NewGroundwaterDates march = newGroundwaterDates(2025, 3, today);
    EXPECT_EQ(march.turnoverStart, QDate(2025, 3, 1));
    EXPECT_EQ(march.turnoverEnd, QDate(2025, 3, 31));
    EXPECT_EQ(march.days, 30);
    EXPECT_EQ(march.received, today);
    EXPECT_EQ(march.entered, today);
    EXPECT_EQ(march.due, QDate(2025, 4, 15));
    EXPECT_EQ(newGroundwaterDates(2024, 12, today).due, QDate(2025, 1, 15));
    EXPECT_EQ(newGroundwaterDates(2024, 2, today).days, 28);
}

TEST(GroundwaterDates, AssessmentDueDateOrNoneWhenTheNextMonthLacksTheDay)
{
    struct Case {
        QDate assessed;
        std::optional<QDate> due;
    } cases[] = {
        {{2025, 3, 5}, QDate(2025, 4, 10)},  {{2025, 3, 10}, QDate(2025, 4, 10)},
        {{2025, 3, 20}, QDate(2025, 4, 20)}, {{2025, 12, 20}, QDate(2026, 1, 20)},
        {{2024, 1, 29}, QDate(2024, 2, 29)}, {{2025, 1, 31}, std::nullopt},
        {{2025, 1, 29}, std::nullopt},       {QDate(), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(assessmentDueDate(c.assessed), c.due) << c.assessed.toString(Qt::ISODate).toStdString();
}

TEST(GroundwaterDates, NextNotaNumberFollowsTheHighestOfTheYear)
{
    EXPECT_EQ(nextNotaNumber(std::nullopt), 1);
    EXPECT_EQ(nextNotaNumber(57), 58);
}
