#pragma once
#include "db/dialect.h"

#include <QString>

// A date kept as three columns (two-digit year, month, day) as an SQL
// expression. A triple that is no date (31 February, month 0) gives NULL,
// so it matches no date condition and breaks no statement.
namespace triple_date_sql {

// The date as the number yyyymmdd, for comparisons on both engines.
QString key(const QString &year2, const QString &month, const QString &day);
// The date as a date value of the engine.
QString value(Engine engine, const QString &year2, const QString &month, const QString &day);
// The date as the text the office writes, dd/mm/yyyy, the same on both
// engines.
QString text(const QString &year2, const QString &month, const QString &day);

// A record's period as the office writes it: a day as its date
// (dd/mm/yyyy), a month as its name and year ("Maret 2024"), a year alone
// ("2024"); a month or day of 0 or NULL is left out. NULL without a year.
QString period(const QString &year2, const QString &month, const QString &day);

// A whole-number column as text filled with zeros to `width` places, kept
// whole when longer; empty for NULL.
QString zeroPadded(const QString &column, int width);

} // namespace triple_date_sql
