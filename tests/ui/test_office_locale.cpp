#include "ui/date_box.h"

#include <QCalendarWidget>
#include <QCoreApplication>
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

// The calendar of an empty date box opens on today's month, not on the
// date the box keeps for "empty".
TEST(OfficeLocale, TheCalendarOfAnEmptyDateBoxOpensOnTodaysMonth)
{
    DateBox box;
    box.setEmpty();
    box.show();
    QCalendarWidget *calendar = box.calendarWidget();
    calendar->window()->show(); // as the box's drop-down button opens it
    QCoreApplication::processEvents();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(calendar->yearShown(), today.year());
    EXPECT_EQ(calendar->monthShown(), today.month());
    EXPECT_EQ(calendar->selectedDate(), today) << "today is marked, not the 31st";
    calendar->window()->hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(box.isEmpty()) << "nothing picked, nothing filled";
}
