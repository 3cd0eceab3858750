#pragma once
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <stdexcept>

// A database failure carrying its message for the operator (see
// db_error_texts.h), which the windows show as it is. Thrown by the helpers below so that a transaction guard can roll
// back everything the action did.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The database (SQLite) or a row or numbering lock (PostgreSQL) stayed held
// by another workstation's write for longer than the connection waits.
class DbBusy : public DbError {
public:
    DbBusy();
    static const char *const kMessage;
};

// A save of a row that another workstation saved after this one loaded it.
// Nothing was written; the window keeps what was typed.
class SaveConflict : public DbError {
public:
    SaveConflict();
    static const char *const kMessage;
};

// The driver's text of an error, without Qt's decoration when it adds nothing.
QString driverMessage(const QSqlError &error);

// The operator's message for the last failure of query, naming the file or
// server of its connection.
QString queryFailure(const QSqlQuery &query);
// Throws the query's failure as DbBusy when the database was locked, else as
// DbError with the explained message.
[[noreturn]] void throwQueryError(const QSqlQuery &query);
// The same for a failure met on the connection db outside a QSqlQuery.
[[noreturn]] void throwDbError(const QSqlError &error, const QSqlDatabase &db);

// Prepares sql on the query, throwing DbError when the database refuses it.
void prepareOrThrow(QSqlQuery &query, const QString &sql);
// Executes a prepared query, throwing DbError on failure.
void execOrThrow(QSqlQuery &query);
// Prepares, binds the values in order (positional "?" placeholders) and runs.
QSqlQuery runSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});
