#pragma once
#include <QDate>

#include <optional>

// The dates the groundwater windows propose.

// A new record of the period month: the turnover period is the whole month,
// received and entered today, due on the 15th of the month after (January of
// the next year for December); JUMHR is the end less the start in days.
struct NewGroundwaterDates {
    QDate turnoverStart; // MUJ
    QDate turnoverEnd;   // AKJ
    QDate received;      // TSPT
    QDate entered;       // ESPT
    QDate due;           // BSPT
    int days = 0;        // JUMHR
};
NewGroundwaterDates newGroundwaterDates(int year, int month, const QDate &today);

// The due date of an assessment dated `assessed`: the same day of the next
// month when the day is after the 10th, else the 10th of the next month. None
// when the next month lacks that day (31 January): the operator types it.
std::optional<QDate> assessmentDueDate(const QDate &assessed);

// "No Nota": the next assessment number after the highest of the year, 1 for
// a year without assessments.
int nextNotaNumber(std::optional<int> highestOfYear);
