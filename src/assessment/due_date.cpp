/*
 * Works out due dates by calendar arithmetic alone. Three of the proposals add days and pass
 * through afterWeekend; groundwater goes by month and day number instead.
 */
#include "assessment/due_date.h"

namespace {

QDate afterWeekend(const QDate &date)
{
    switch (date.dayOfWeek()) {
    case Qt::Saturday: return date.addDays(2);
    case Qt::Sunday: return date.addDays(1);
    default: return date;
    }
}

} // namespace

QDate proposedDueDateEntertainment(const QDate &assessedOn)
{
    return afterWeekend(assessedOn.addDays(1));
}

QDate proposedDueDateAdvertising(const QDate &assessedOn, const QString &kind)
{
    return afterWeekend(assessedOn.addDays(kind == QLatin1String("T") ? 30 : 1));
}

QDate proposedDueDateOnEdit(const QDate &assessedOn)
{
    return afterWeekend(assessedOn.addDays(30));
}

std::optional<QDate> proposedDueDateGroundwater(const QDate &assessedOn)
{
    if (!assessedOn.isValid())
        return std::nullopt;
    // Supplies just the year and month; a December date carries into January of the next year.
    const QDate nextMonth = QDate(assessedOn.year(), assessedOn.month(), 1).addMonths(1);
    // 7 March gives 10 April and 25 March gives 25 April; 31 January would need 31 February, so it
    // yields no proposal.
    const int day = assessedOn.day() <= 10 ? 10 : assessedOn.day();
    const QDate due(nextMonth.year(), nextMonth.month(), day);
    return due.isValid() ? std::optional<QDate>(due) : std::nullopt;
}
