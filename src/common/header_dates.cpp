/*
 * Builds date texts from a fixed month table and plain numbers, so no system locale takes part;
 * period picks the most exact form its arguments allow.
 */
#include "common/header_dates.h"

#include <array>

namespace header_dates {

QString monthName(int month)
{
    static const std::array<const char *, 12> names{"Januari",   "Februari", "Maret",    "April",
                                                    "Mei",       "Juni",     "Juli",     "Agustus",
                                                    "September", "Oktober",  "November", "Desember"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QString longDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1 %2 %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(monthName(date.month()))
        .arg(date.year());
}

QString monthYear(int month, int year)
{
    return QStringLiteral("%1 %2").arg(monthName(month)).arg(year);
}

QString period(std::optional<int> year, std::optional<int> month, std::optional<int> day)
{
    if (!year)
        return {};
    // A day that does not exist falls through to the coarser forms: 31 February 2024 gives
    // "Februari 2024", and month 13 leaves just "2024".
    if (month && day) {
        const QDate date(*year, *month, *day);
        if (date.isValid())
            return date.toString(QStringLiteral("dd/MM/yyyy"));
    }
    if (month && !monthName(*month).isEmpty())
        return monthYear(*month, *year);
    return plainYear(*year);
}

QString twoDigitYear(int year)
{
    // The remainder keeps the sign of the year in C++, so 100 is added before the second one: -1
    // gives 99, and 2005 gives "05".
    return QStringLiteral("%1").arg(((year % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

QString plainYear(int year)
{
    return QString::number(year);
}

} // namespace header_dates
