#pragma once
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

struct pg_conn;

// A statement run once on the PostgreSQL server, its rows read a page at a
// time as the grid scrolls: a cursor. The server finds each page as it is
// asked for, so no step waits for the whole result (a cursor held past its
// transaction is written out whole at the commit). Its read transaction
// lives on a session of its own, opened for it with the connection's login
// and ended when the cursor goes: the program's connection stays free for
// its writes, and the read snapshot is the cursor's alone. Qt's driver
// prepares every statement with bound values, and a cursor cannot be
// prepared, so it is declared through libpq with the values bound as
// parameters.
//
// It is declared only while no transaction is open on the connection, so
// its rows are the ones the connection would read.
class PostgresCursor {
public:
    // Declares the cursor for the statement, its named placeholders bound to
    // values (a name missing from values binds NULL), planned as its
    // expected size asks (sorted whole when few rows of orderTable, the
    // table whose index gives the order, else walked in order).
    // None where the connection is not a PostgreSQL one that is free
    // now, or the server refused the statement: the caller reads otherwise.
    static std::unique_ptr<PostgresCursor> declare(const QString &connectionName, const QString &sql,
                                                   const QHash<QString, QVariant> &values, const QString &orderTable);
    ~PostgresCursor(); // closes the cursor on the server

    PostgresCursor(const PostgresCursor &) = delete;
    PostgresCursor &operator=(const PostgresCursor &) = delete;

    // The next rows, at most count, their values as Qt's driver types them,
    // those read ahead first. False, reading nothing, where the cursor cannot
    // be read now.
    bool fetch(int count, QVector<QVector<QVariant>> &rows);
    // Asks the server for the next count rows and returns at once: it finds
    // them while the clerk looks at the rows shown, and the next fetch takes
    // them. Nothing where rows asked ahead are still to be taken.
    void readAhead(int count);

private:
    PostgresCursor(const QString &session, const QString &name);
    pg_conn *connection() const;
    QByteArray fetchStatement(int count) const;
    // Waits for the rows asked ahead and keeps them; false where the server
    // refused.
    bool takeAhead(pg_conn *connection);

    QString session_; // the connection of the cursor's own session
    QString name_;
    QVector<QVector<QVariant>> ahead_; // read and not yet fetched
    int askedAhead_ = 0;               // asked for and not yet taken
    bool ended_ = false;               // no rows after those in ahead_
};
