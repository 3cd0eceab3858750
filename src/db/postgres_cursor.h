#pragma once
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

struct pg_conn;

// A statement run to its end once on the PostgreSQL server and kept there,
// its rows read a page at a time: a held cursor. Qt's driver prepares every
// statement with bound values, and a cursor cannot be prepared, so it is
// declared through libpq with the values bound as parameters.
//
// It is used only while no transaction is open on the connection: a held
// cursor declared there is complete at once, and a read of it that fails
// cannot break a write the program has open.
class PostgresCursor {
public:
    // Declares the cursor for the statement, its named placeholders bound to
    // values (a name missing from values binds NULL), planned to its last
    // row. None where the connection is not a PostgreSQL one that is free
    // now, or the server refused the statement: the caller reads otherwise.
    static std::unique_ptr<PostgresCursor> declare(const QString &connectionName, const QString &sql,
                                                   const QHash<QString, QVariant> &values);
    ~PostgresCursor(); // closes the cursor on the server

    PostgresCursor(const PostgresCursor &) = delete;
    PostgresCursor &operator=(const PostgresCursor &) = delete;

    // The next rows, at most count, their values as Qt's driver types them.
    // False, reading nothing, where the cursor cannot be read now.
    bool fetch(int count, QVector<QVector<QVariant>> &rows);

private:
    PostgresCursor(const QString &connectionName, pg_conn *connection, const QString &name);
    // libpq's connection while it is still the one the cursor was declared on
    pg_conn *sameConnection() const;

    QString connectionName_;
    pg_conn *connection_;
    QString name_;
};
