#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// Failures an operator can meet (a damaged or read-only file, a server that
// refuses, does not answer or went away, a wrong password) told in
// Indonesian, naming the file or server concerned, with the driver's own
// text kept as the detail. A statement the PostgreSQL server refuses is told
// by its SQLSTATE (a full disk, a value too long, no permission, a lost
// connection, a clash with another workstation), the server's text going to
// the log only; so is a refused statement without an explanation, on both
// engines. A refusal a trigger or function raises in its own words, and a
// failure of the driver itself (no code), keep their text.

// Where a connection leads: "file SQLite <path>" or "database <name> di
// server <host>:<port>".
QString databaseWhere(const QSqlDatabase &db);

// The operator's message for a failure on db.
QString explainDbError(const QSqlError &error, const QSqlDatabase &db);

// The open connection that runs on driver, or an invalid one.
QSqlDatabase connectionOfDriver(const QSqlDriver *driver);

// A text longer than the box or column it is for (at most `width`
// characters), refused before it is written.
QString textTooLongMessage(const QString &caption, int width);
