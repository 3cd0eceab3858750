/*
 * Checks the dates preset for a new record, whose due day falls in the month after the period,
 * also across a year's end.
 */
#include "groundwater/groundwater_dates.h"

#include <gtest/gtest.h>

TEST(GroundwaterDates, NewRecordCoversThePeriodMonthAndIsDueOnTheFifteenth)
{
    const QDate today(2025, 4, 7);
    const NewGroundwaterDates march = newGroundwaterDates(2025, 3, today);
    EXPECT_EQ(march.turnoverStart, QDate(2025, 3, 1));
    EXPECT_EQ(march.turnoverEnd, QDate(2025, 3, 31));
    // Counts from the first to the last day, so it is one less than the month's length.
    EXPECT_EQ(march.days, 30);
    EXPECT_EQ(march.received, today);
    EXPECT_EQ(march.entered, today);
    EXPECT_EQ(march.due, QDate(2025, 4, 15));
    EXPECT_EQ(newGroundwaterDates(2024, 12, today).due, QDate(2025, 1, 15));
    EXPECT_EQ(newGroundwaterDates(2024, 2, today).days, 28);
}
