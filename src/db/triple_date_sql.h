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

} // namespace triple_date_sql
