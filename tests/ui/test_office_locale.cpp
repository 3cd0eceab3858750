#include "ui/date_box.h"

#include <QCalendarWidget>
#include <QLocale>

#include <gtest/gtest.h>

// The test program sets the office locale as the program does; every widget
// made afterwards speaks Indonesian.
TEST(OfficeLocale, CalendarsNamesAndNumbersAreIndonesian)
{
    EXPECT_EQ(QLocale().toString(1234567), "1.234.567");
    EXPECT_EQ(QLocale().monthName(12), "Desember");

    DateBox box;
    box.setValue(QDate(2026, 12, 14));
    ASSERT_TRUE(box.calendarWidget());
    const QLocale calendar = box.calendarWidget()->locale();
    EXPECT_EQ(calendar.monthName(12), "Desember");
    EXPECT_EQ(calendar.dayName(1, QLocale::ShortFormat), "Sen");
}
