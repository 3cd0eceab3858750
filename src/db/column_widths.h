#pragma once
#include <QString>

// The widths of the text columns, read from the bundled schema, so that an
// entry box takes no more than its column holds (SQLite would store more,
// PostgreSQL refuses it).

// The width of a VARCHAR(n) column of a table (names in any case), or 0 when
// the column is not a text column of known width.
int columnWidth(const QString &table, const QString &column);

// Refuses, before the write, a text longer than its column takes: throws
// DbError naming the box `caption` (the dataset layer's message). For the
// stores that write typed text with statements of their own.
void requireFitsColumn(const QString &table, const QString &column, const QString &text, const QString &caption);
