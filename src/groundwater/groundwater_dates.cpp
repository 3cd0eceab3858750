/*
 * Derives a new record's proposed dates from its period and the given day.
 */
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
    // January gives 30, not 31, because the first day is not counted.
    d.days = static_cast<int>(d.turnoverStart.daysTo(d.turnoverEnd));
    return d;
}
