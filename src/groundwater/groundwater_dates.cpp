#include "groundwater/groundwater_dates.h"

#include "taxrecord/return_calc.h"

NewGroundwaterDates newGroundwaterDates(int year, int month, const QDate &today)
{
    NewGroundwaterDates d;
    d.turnoverStart = QDate(year, month, 1);
    d.turnoverEnd = d.turnoverStart.addMonths(1).addDays(-1);
    d.received = today;
    d.entered = today;
    d.due = proposedDueDate(year, month, 15);
    d.days = static_cast<int>(d.turnoverStart.daysTo(d.turnoverEnd));
    return d;
}

std::optional<QDate> assessmentDueDate(const QDate &assessed)
{
    if (!assessed.isValid())
        return std::nullopt;
    const QDate next = QDate(assessed.year(), assessed.month(), 1).addMonths(1);
    const int day = assessed.day() > 10 ? assessed.day() : 10;
    const QDate due(next.year(), next.month(), day);
    if (!due.isValid())
        return std::nullopt;
    return due;
}

int nextNotaNumber(std::optional<int> highestOfYear)
{
    return highestOfYear ? *highestOfYear + 1 : 1;
}
