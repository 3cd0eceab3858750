#pragma once
#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QVariant>
#include <QVector>

#include <optional>
#include <vector>

// What the program does on a PostgreSQL connection through libpq itself,
// beside Qt's driver: the statements the driver cannot run (COPY, a cursor
// with bound values), and those whose rows it reads slowly (a grid's pages),
// use these.

struct pg_conn;
struct pg_result;

// libpq's connection under a connection of Qt's PostgreSQL driver; null for
// any other driver or a closed connection.
pg_conn *libpqConnection(const QSqlDatabase &db);

// A value in PostgreSQL's text form, as a bound parameter takes it (COPY
// escapes it further); none for a null value.
std::optional<QByteArray> postgresText(const QVariant &value);

// Asks the server to stop the statement running on the connection; whether
// the request was sent (the statement's refusal then follows its results).
bool cancelRunning(pg_conn *connection);

// Adds the rows of a result to those of one read before it from the same
// statement (rows, which the first becomes), and frees it: rows read a part
// at a time are kept as one result.
void appendRows(pg_result *&rows, pg_result *more);

// The rows of a result kept in text form, each value typed as Qt's driver
// types it (a NULL keeps its column's type), so that a reader cannot tell
// the rows from the driver's. The driver reads a forward-only statement one
// result per row, which costs more than the server takes for a grid's page;
// and a value is typed only when it is read: a grid shows few cells of a
// long result, and typing every one cost more than the server took to find
// them.
class TextRows {
public:
    explicit TextRows(pg_result *result); // takes it
    ~TextRows();
    TextRows(const TextRows &) = delete;
    TextRows &operator=(const TextRows &) = delete;

    int count() const;
    QVariant value(int row, int column) const;
    QVector<QVariant> row(int row) const;
    // The result's fields, names and types.
    QSqlRecord shape() const;

private:
    pg_result *result_;
    std::vector<QMetaType::Type> types_;
};
