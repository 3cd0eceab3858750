#pragma once
#include <QDate>

// The dates the groundwater windows propose for a new record.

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
