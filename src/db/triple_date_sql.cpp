/*
 * Builds SQL expressions as text and runs nothing. The arguments are pasted in unquoted and
 * repeated, so they must be column names or expressions, not typed text. One shared date test
 * guards the number, the date value and the written date through a CASE without ELSE, which is how
 * a triple that fails it becomes NULL.
 */
#include "db/triple_date_sql.h"

#include "common/header_dates.h"

#include <QStringList>

namespace {

// True for a real date; the parts are integer columns.
QString isDate(const QString &y, const QString &m, const QString &d)
{
    const QString year = QStringLiteral("(2000 + %1)").arg(y);
    const QString leap = QStringLiteral("(%1 % 4 = 0 AND (%1 % 100 <> 0 OR %1 % 400 = 0))").arg(year);
    // For 2024 the leap test holds (24 over a multiple of 100, divisible by 4), so February ends
    // on 29; for 2023 it ends on 28. A month outside 1 to 12 gets 31 here, but the month test
    // below refuses it.
    const QString lastDay = QStringLiteral("CASE WHEN %1 = 2 THEN CASE WHEN %2 THEN 29 ELSE 28 END"
                                           " WHEN %1 IN (4, 6, 9, 11) THEN 30 ELSE 31 END")
                                .arg(m, leap);
    // A NULL part makes this condition NULL or false, and CASE WHEN takes neither as true.
    return QStringLiteral("%1 BETWEEN 0 AND 99 AND %2 BETWEEN 1 AND 12 AND %3 BETWEEN 1 AND (%4)")
        .arg(y, m, d, lastDay);
}

} // namespace

namespace triple_date_sql {

QString key(const QString &year2, const QString &month, const QString &day)
{
    // Year 24, month 3, day 5 gives 2024 * 10000 + 300 + 5 = 20240305, so keys sort as their dates
    // do.
    return QStringLiteral("(CASE WHEN %1 THEN (2000 + %2) * 10000 + %3 * 100 + %4 END)")
        .arg(isDate(year2, month, day), year2, month, day);
}

QString value(Engine engine, const QString &year2, const QString &month, const QString &day)
{
    // the SQLite format is joined, not filled in: its "%02d" is no place marker
    const QString made = engine == Engine::PostgreSQL
                             ? QStringLiteral("make_date(2000 + %1, %2, %3)").arg(year2, month, day)
                             : QStringLiteral("date(printf('%04d-%02d-%02d', 2000 + ") + year2 + QStringLiteral(", ")
                                   + month + QStringLiteral(", ") + day + QStringLiteral("))");
    // The test has to come first: make_date raises an error for 31 February, and SQLite's date()
    // would roll it on into March.
    return QStringLiteral("(CASE WHEN %1 THEN %2 END)").arg(isDate(year2, month, day), made);
}

QString text(const QString &year2, const QString &month, const QString &day)
{
    return QStringLiteral("(CASE WHEN %1 THEN %2 || '/' || %3 || '/20' || %4 END)")
        .arg(isDate(year2, month, day), zeroPadded(day, 2), zeroPadded(month, 2), zeroPadded(year2, 2));
}

QString period(const QString &year2, const QString &month, const QString &day)
{
    // The branches go from the fullest answer to the barest. 24, 2, 31 is no date but has a real
    // month, so it gives that month's name and 2024.
    QStringList names;
    for (int m = 1; m <= 12; ++m)
        names << QStringLiteral("WHEN %1 THEN '%2'").arg(m).arg(header_dates::monthName(m));
    const QString year = QStringLiteral("CAST(2000 + %1 AS VARCHAR(4))").arg(year2);
    return QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL WHEN %2 THEN %3"
                          " WHEN %4 BETWEEN 1 AND 12 THEN (CASE %4 %5 END) || ' ' || %6 ELSE %6 END)")
        .arg(year2, isDate(year2, month, day), text(year2, month, day), month, names.join(QLatin1Char(' ')), year);
}

QString zeroPadded(const QString &column, int width)
{
    const QString value = QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(20)), '')").arg(column);
    // With width 2, "5" becomes "005" and is read from position 2, giving "05"; "123" is long
    // enough and stays.
    return QStringLiteral("(CASE WHEN LENGTH(%1) >= %2 THEN %1 ELSE SUBSTR('%3' || %1, LENGTH(%1) + 1) END)")
        .arg(value)
        .arg(width)
        .arg(QString(width, QLatin1Char('0')));
}

} // namespace triple_date_sql
