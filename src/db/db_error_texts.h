#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// Failures an operator can meet (a damaged, read-only or full file, a server
// that refuses, does not answer or went away, a wrong password) told in
// Indonesian, naming the file or server concerned. A statement the
// PostgreSQL server refuses is told by its SQLSTATE (a full disk, a value too
// long, no permission, a lost connection, a clash with another workstation);
// a failure without one by the driver's text. The driver's and the server's
// own English go to the log only, never to the operator; a failure nothing
// explains is told as a failed statement on that database. Only a refusal a
// trigger or function raises in its own words keeps its text.

// Where the clerk changes the connection settings: "Periksa <what> " and
// this make the advice of a failure to connect.
QString settingsWindowHint();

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
