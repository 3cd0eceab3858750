#pragma once
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

struct pg_conn;

// Writes rows to a PostgreSQL table with COPY on the connection Qt opened.
// Qt's driver writes every bound value into the text of an EXECUTE, and on a
// bulk load the server spent most of its time parsing those statements;
// COPY takes the values as data, never as statement text.
//
// The rows go to the server a chunk at a time as they are added, so it takes
// in the first ones while the caller makes the next. A COPY dropped before
// finish() (an exception on the way) is ended as failed, which leaves the
// connection usable and the caller's transaction to be rolled back.
class PostgresCopy {
public:
    explicit PostgresCopy(const QSqlDatabase &db);
    ~PostgresCopy();
    PostgresCopy(const PostgresCopy &) = delete;
    PostgresCopy &operator=(const PostgresCopy &) = delete;

    // False, starting nothing, when the connection cannot take a COPY now
    // (not Qt's PostgreSQL driver, or a read still streaming on it).
    bool start(const QString &table, const QStringList &columns);
    void add(const QVariantList &row);
    void finish();

private:
    void send();
    [[noreturn]] void failCopy();

    QSqlDatabase db_;
    pg_conn *connection_ = nullptr;
    bool copying_ = false;
    QByteArray chunk_;
};

// One COPY of rows held at once; false as PostgresCopy::start. Throws DbError.
bool copyRows(const QSqlDatabase &db, const QString &table, const QStringList &columns,
              const QVector<QVariantList> &rows);
