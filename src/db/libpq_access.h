#pragma once
#include <QByteArray>
#include <QSqlDatabase>
#include <QVariant>

#include <optional>

// What the program does on a PostgreSQL connection through libpq itself,
// beside Qt's driver: the statements the driver cannot run (COPY, a cursor
// with bound values) use these.

struct pg_conn;

// libpq's connection under a connection of Qt's PostgreSQL driver; null for
// any other driver or a closed connection.
pg_conn *libpqConnection(const QSqlDatabase &db);

// A value in PostgreSQL's text form, as a bound parameter takes it (COPY
// escapes it further); none for a null value.
std::optional<QByteArray> postgresText(const QVariant &value);
