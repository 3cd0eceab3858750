#pragma once
#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "db/libpq_access.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A statement prepared through libpq on a connection of Qt's PostgreSQL
// driver, and run again with other values, each run's rows read in one
// result, typed as the driver would type them as they are read (TextRows); a
// refusal is told as the driver's would be. It runs on the connection's own session, so it sees
// what a write transaction open there has written.
class PostgresStatement {
public:
    // Makes sql, with named placeholders, ready for db, prepared there with
    // its first run (in the same round trip). None where db is no open
    // PostgreSQL connection of Qt's driver or a statement of the driver is
    // still being read there: the caller runs it through the driver. A
    // statement the server refuses is told by its first run.
    static std::unique_ptr<PostgresStatement> prepare(const QSqlDatabase &db, const QString &sql);
    ~PostgresStatement(); // frees it on the server while its session lasts

    PostgresStatement(const PostgresStatement &) = delete;
    PostgresStatement &operator=(const PostgresStatement &) = delete;

    // Whether it is still prepared on db's session: not closed and opened
    // again since, and nothing of the driver is being read there now.
    bool usableOn(const QSqlDatabase &db) const;

    // Runs it with its placeholders bound to values (by the name in lower
    // case; a missing name binds NULL): every row. The settings ("name =
    // value") hold for it alone: it runs in a transaction of its own where
    // none is open (inside one they last to its end), the settings, the
    // statement and the transaction's ends going to the server at once, one
    // round trip. With giveWay, in a transaction of its own: where giveWay
    // holds before the server answers, the statement is cancelled and none
    // is given; none either where a statement_timeout among the settings
    // ends it, in a transaction of its own. Throws DbError.
    std::shared_ptr<const TextRows> rows(const QHash<QString, QVariant> &values, const QByteArrayList &settings = {},
                                         const std::function<bool()> &giveWay = {}) const;

    // As rows(), in a transaction of its own with a statement_timeout among
    // the settings, each row read as the server sends it: where the timeout
    // ends the statement, ended says so and the rows it sent before are
    // given (the first of its order; none where it sent none). A walk along
    // the order sends its rows as it finds them, a sort only once it is done.
    // giveWay, asked with the rows sent so far while the server works, ends
    // it alike where it holds. With plan, the server's plan for this run
    // (EXPLAIN, as planOf gives it) is asked in the same round trip, ahead of
    // the statement, and is in plan from when it comes: giveWay can go by it
    // while the statement runs.
    std::shared_ptr<const TextRows> rowsSent(const QHash<QString, QVariant> &values, const QByteArrayList &settings,
                                             bool &ended, const std::function<bool(int rowsSent)> &giveWay = {},
                                             QStringList *plan = nullptr) const;

    // Whether a run now is a transaction of its own: none is open on its
    // session.
    bool runsAlone() const;

    // The plan the server makes for sql (named placeholders) with these
    // values and settings, a line a step with its estimates: EXPLAIN, the
    // values bound. None inside a transaction, or where the server refuses.
    static std::optional<QStringList> planOf(const QSqlDatabase &db, const QString &sql,
                                             const QHash<QString, QVariant> &values,
                                             const QByteArrayList &settings = {});

private:
    PostgresStatement(const QString &connectionName, const QByteArray &name, const QStringList &placeholders);
    // rows() and rowsSent(): with ended, the rows are read one by one.
    std::shared_ptr<const TextRows> run(const QHash<QString, QVariant> &values, const QByteArrayList &settings,
                                        const std::function<bool(int rowsSent)> &giveWay, bool *ended,
                                        QStringList *plan = nullptr) const;
    // The values of the placeholders in PostgreSQL's text form.
    std::vector<std::optional<QByteArray>> texts(const QHash<QString, QVariant> &values) const;

    QString connectionName_;
    struct pg_conn *connection_ = nullptr;
    int session_ = 0; // the server process of the session it was prepared on
    QByteArray name_;
    QByteArray text_;               // with $1, $2, .. for the placeholders
    mutable bool prepared_ = false; // on the server, by its first run
    QStringList placeholders_;      // in the order of $1, $2, ..
};
