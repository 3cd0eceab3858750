/*
 * Checks that dates, months and periods are written with fixed Indonesian names, and that missing
 * or impossible parts give a shorter text or an empty one instead of an error.
 */
#include "common/header_dates.h"

#include <gtest/gtest.h>

TEST(HeaderDates, WritesIndonesianDatesWhateverTheWorkstation)
{
    // Months outside 1 to 12 give an empty name.
    const std::pair<int, const char *> months[] = {{1, "Januari"},   {5, "Mei"}, {8, "Agustus"},
                                                   {12, "Desember"}, {0, ""},    {13, ""}};
    for (const auto &[month, name] : months)
        EXPECT_EQ(header_dates::monthName(month), QString::fromLatin1(name)) << month;
    EXPECT_EQ(header_dates::longDate(QDate(2024, 1, 5)), "05 Januari 2024");
    EXPECT_EQ(header_dates::longDate(QDate(2014, 12, 31)), "31 Desember 2014");
    EXPECT_EQ(header_dates::longDate(QDate()), "");
    EXPECT_EQ(header_dates::monthYear(2, 2025), "Februari 2025");
    EXPECT_EQ(header_dates::twoDigitYear(2014), "14");
    EXPECT_EQ(header_dates::twoDigitYear(2005), "05");
    // Only the last two digits remain, zero-filled, so 2100 reads "00".
    EXPECT_EQ(header_dates::twoDigitYear(2100), "00");
    EXPECT_EQ(header_dates::plainYear(2014), "2014");
    // a period as far as it goes; a day without its month is no date
    EXPECT_EQ(header_dates::period(2024, 3, 5), "05/03/2024");
    EXPECT_EQ(header_dates::period(2024, 3), "Maret 2024");
    EXPECT_EQ(header_dates::period(2024, std::nullopt, 5), "2024");
    EXPECT_EQ(header_dates::period(2024), "2024");
    // Without a year nothing is written, even when month and day are known.
    EXPECT_EQ(header_dates::period(std::nullopt, 3, 5), "");
}
