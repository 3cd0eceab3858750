#pragma once
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

// A table's columns as the driver tells them (QSqlDatabase::record), asked
// once per connection: PostgreSQL's driver asks the server's catalogue on
// every call, and a dataset that writes asks it for each new row. Empty for
// a table that does not exist (that answer is not kept).
QSqlRecord tableColumns(const QSqlDatabase &db, const QString &table);

// Forgets every connection's columns: called where tables may have changed
// (a migration, DDL, a rolled-back transaction), so none is kept stale.
void forgetTableColumns();
// The same after a statement that may have changed a table (ALTER, CREATE,
// DROP, ROLLBACK); any other leaves them.
void forgetTableColumnsAfter(const QString &sql);
