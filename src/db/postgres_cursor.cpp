#include "db/postgres_cursor.h"

#include "db/libpq_access.h"
#include "db/placeholders.h"

#include <QSqlDatabase>
#include <QSqlRecord>

#include <libpq-fe.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A result the server expects to hold few rows is planned to its last row:
// one pass over the rows a text index gives, sorted once, and every page
// after it comes from the sorted rows; the first step waits for all of them.
// Otherwise it is planned to its first rows: the order is walked, and a page
// reads only as far along it as it needs, past about table rows / result
// rows for each row it keeps. The sort is the shorter wait while the result
// rows are fewer than the square root of kWalkWeight times the table's rows
// (about 15,000 of 1,200,000, 4,500 of 100,000), and never past kFewRows.
constexpr double kFewRows = 10000;
constexpr double kWalkWeight = 200;

bool idle(pg_conn *connection)
{
    return connection && PQtransactionStatus(connection) == PQTRANS_IDLE;
}

// Runs a statement without values; whether it succeeded.
bool runCommand(pg_conn *connection, const char *sql)
{
    PGresult *result = PQexec(connection, sql);
    const bool done = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    return done;
}

// Runs a statement with the parameters; whether it succeeded, and its
// result's first value.
bool runWithParams(pg_conn *connection, const QByteArray &sql, const std::vector<const char *> &params,
                   ExecStatusType expected, QByteArray *value = nullptr)
{
    PGresult *result = PQexecParams(connection, sql.constData(), int(params.size()), nullptr, params.data(), nullptr,
                                    nullptr, 0);
    const bool done = PQresultStatus(result) == expected;
    if (done && value && PQntuples(result) > 0)
        *value = QByteArray(PQgetvalue(result, 0, 0));
    PQclear(result);
    return done;
}

// The rows the server expects the statement to give; -1 where it does not say.
double expectedRows(pg_conn *connection, const QByteArray &statement, const std::vector<const char *> &params)
{
    QByteArray plan;
    if (!runWithParams(connection, "EXPLAIN (FORMAT JSON) " + statement, params, PGRES_TUPLES_OK, &plan))
        return -1;
    const QJsonObject top = QJsonDocument::fromJson(plan).array().at(0).toObject();
    const QJsonValue rows = top.value(QStringLiteral("Plan")).toObject().value(QStringLiteral("Plan Rows"));
    return rows.isDouble() ? rows.toDouble() : -1;
}

// The rows the server last counted in a table; -1 where it has not.
double rowsOfTable(pg_conn *connection, const QString &table)
{
    const QByteArray name = table.toUtf8();
    QByteArray rows;
    if (!runWithParams(connection, "SELECT reltuples FROM pg_class WHERE oid = to_regclass($1)", {name.constData()},
                       PGRES_TUPLES_OK, &rows))
        return -1;
    bool ok = false;
    const double count = rows.toDouble(&ok);
    return ok ? count : -1;
}

} // namespace

PostgresCursor::PostgresCursor(const QString &session, const QString &name)
    : session_(session)
    , name_(name)
{
}

std::unique_ptr<PostgresCursor> PostgresCursor::declare(const QString &connectionName, const QString &sql,
                                                        const QHash<QString, QVariant> &values,
                                                        const QString &orderTable)
{
    const QSqlDatabase source = QSqlDatabase::database(connectionName, false);
    if (!idle(libpqConnection(source)))
        return nullptr;
    static int numbered = 0;
    const QString name = QStringLiteral("belunor_rows_%1").arg(++numbered);
    const QString session = connectionName + QLatin1Char('_') + name;

    QStringList names;
    const QString positional = positionalPlaceholders(sql, &names);
    std::vector<QByteArray> texts(names.size());
    std::vector<const char *> params(names.size(), nullptr);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (const std::optional<QByteArray> text = postgresText(values.value(names[i].toLower()))) {
            texts[i] = *text;
            params[i] = texts[i].constData();
        }
    }
    const QByteArray statement = positional.toUtf8();
    const QByteArray declaration = "DECLARE " + name.toUtf8() + " NO SCROLL CURSOR FOR " + statement;
    bool declared = false;
    {
        QSqlDatabase own = QSqlDatabase::cloneDatabase(source, session);
        pg_conn *connection = own.open() ? libpqConnection(own) : nullptr;
        const auto planToLastRowWhereFew = [&] {
            const double rows = expectedRows(connection, statement, params);
            const double tableRows = rowsOfTable(connection, orderTable);
            const double few = tableRows > 0 ? std::min(kFewRows, std::sqrt(kWalkWeight * tableRows)) : kFewRows;
            return rows < 0 || rows > few || runCommand(connection, "SET LOCAL cursor_tuple_fraction = 1");
        };
        // compiling the plan to machine code costs more than the first pages
        // of a grid take to read
        declared = connection && runCommand(connection, "BEGIN READ ONLY; SET LOCAL jit = off")
                   && planToLastRowWhereFew() && runWithParams(connection, declaration, params, PGRES_COMMAND_OK);
        if (!declared)
            own.close();
    }
    if (!declared) {
        QSqlDatabase::removeDatabase(session);
        return nullptr;
    }
    return std::unique_ptr<PostgresCursor>(new PostgresCursor(session, name));
}

PostgresCursor::~PostgresCursor()
{
    // the session ends, and its read transaction and cursor with it
    QSqlDatabase::database(session_, false).close();
    QSqlDatabase::removeDatabase(session_);
}

pg_conn *PostgresCursor::connection() const
{
    return libpqConnection(QSqlDatabase::database(session_, false));
}

QByteArray PostgresCursor::fetchStatement(int count) const
{
    return QStringLiteral("FETCH FORWARD %1 FROM %2").arg(count).arg(name_).toUtf8();
}

bool PostgresCursor::takeAhead(pg_conn *connection)
{
    bool read = true;
    while (PGresult *result = PQgetResult(connection)) {
        if (PQresultStatus(result) == PGRES_TUPLES_OK) {
            // typed as the pages are, which Qt's driver would type alike
            const QVector<QVector<QVariant>> rows = driverRows(result);
            ended_ = rows.size() < askedAhead_;
            ahead_ += rows;
        } else {
            read = false;
        }
        PQclear(result);
    }
    askedAhead_ = 0;
    return read;
}

void PostgresCursor::readAhead(int count)
{
    pg_conn *c = connection();
    if (!c || askedAhead_ > 0 || ended_)
        return;
    if (PQsendQuery(c, fetchStatement(count).constData()) == 1)
        askedAhead_ = count;
}

bool PostgresCursor::fetch(int count, QVector<QVector<QVariant>> &rows)
{
    pg_conn *c = connection();
    if (!c || (askedAhead_ > 0 && !takeAhead(c)))
        return false;
    if (!ended_ && ahead_.size() < count) {
        const int missing = count - static_cast<int>(ahead_.size());
        PGresult *result = PQexec(c, fetchStatement(missing).constData());
        const bool read = PQresultStatus(result) == PGRES_TUPLES_OK;
        if (read) {
            const QVector<QVector<QVariant>> more = driverRows(result);
            ended_ = more.size() < missing;
            ahead_ += more;
        }
        PQclear(result);
        if (!read)
            return false;
    }
    const qsizetype taken = std::min<qsizetype>(count, ahead_.size());
    rows = ahead_.mid(0, taken);
    ahead_.remove(0, taken);
    return true;
}
