#pragma once
#include <QSqlDatabase>
#include <QString>

// What differs between the two engines lives here and nowhere else.
enum class Engine { SQLite, PostgreSQL };

Engine engineOf(const QSqlDatabase &db);

namespace dialect {

// A one-row select of the server's local date and time, to the second.
QString serverNow(Engine engine);
// Column definition of the row id primary key every table starts with.
QString idColumn(Engine engine);
// The statement that opens a writing transaction (SQLite takes the write lock
// at once, so two workstations never both read a number and then write it).
QString beginTransaction(Engine engine);
// Text concatenation of two SQL expressions.
QString concat(const QString &a, const QString &b);
// Serialises writers of one numbering scope (for example "sptht/26") until the
// transaction ends. On SQLite the transaction's write lock already does that.
void lockScope(const QSqlDatabase &db, const QString &scope);
// After many rows were written (migrations, demo data): PostgreSQL gathers
// the statistics its planner chooses indexes by, which it would otherwise
// only do some time later. SQLite plans without them: nothing to do there.
void refreshStatistics(const QSqlDatabase &db);
// True when the column is declared NUMERIC or DECIMAL (money). PostgreSQL's
// driver says so in the field type already; SQLite's reports such a column as
// text, so its declared type is read from the table's definition.
bool isNumericColumn(const QSqlDatabase &db, const QString &table, const QString &column);

} // namespace dialect
