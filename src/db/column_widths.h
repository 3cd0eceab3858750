#pragma once
#include <QString>

// The widths of the text columns, read from the bundled schema, so that an
// entry box takes no more than its column holds (SQLite would store more,
// PostgreSQL refuses it).

// The width of a VARCHAR(n) column of a table (names in any case), or 0 when
// the column is not a text column of known width.
int columnWidth(const QString &table, const QString &column);
