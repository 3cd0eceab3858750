#include "db/postgres_statement.h"

#include "db/db_error.h"
#include "db/libpq_access.h"
#include "db/placeholders.h"

#include <QSqlError>

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

// The refusal as Qt's driver words it, so that it is told to the operator
// alike.
[[noreturn]] void throwRefusal(const QString &refusal, const PGresult *result, const char *what, const QSqlDatabase &db)
{
    QString message = refusal;
    QString code;
    if (result) {
        code = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        message += QStringLiteral("(%1)").arg(code);
    }
    throwDbError(QSqlError(QStringLiteral("QPSQL: ") + QLatin1String(what), message, QSqlError::StatementError, code),
                 db);
}

// Frees a result however the block it is read in is left.
struct Result {
    PGresult *result;
    ~Result() { PQclear(result); }
};

// Waits until the server's next result is there; where giveWay holds
// first, cancels the statement running and says so (its refusal follows).
bool gaveWay(pg_conn *connection, const std::function<bool()> &giveWay)
{
    // how often giveWay is asked while the server works
    constexpr int kAskEveryMs = 2;
    while (PQconsumeInput(connection) == 1 && PQisBusy(connection) == 1) {
        if (giveWay())
            return cancelRunning(connection);
        pollfd socket{PQsocket(connection), POLLIN, 0};
        poll(&socket, 1, kAskEveryMs);
    }
    return false;
}

// EXPLAIN's lines, a step each.
QStringList planLines(const PGresult *result)
{
    QStringList lines;
    for (int row = 0; row < PQntuples(result); ++row)
        lines.append(QString::fromUtf8(PQgetvalue(result, row, 0)));
    return lines;
}

// libpq's connection of db where it can take a statement now: not while a
// statement Qt's driver runs forward-only is still being read.
pg_conn *freeConnection(const QSqlDatabase &db)
{
    pg_conn *connection = libpqConnection(db);
    return connection && PQtransactionStatus(connection) != PQTRANS_ACTIVE ? connection : nullptr;
}

// Reads the results left up to the pipeline's sync and leaves pipeline
// mode, so that the session takes plain statements again.
void endPipeline(pg_conn *connection)
{
    while (PGresult *result = PQgetResult(connection)) {
        const bool synced = PQresultStatus(result) == PGRES_PIPELINE_SYNC;
        PQclear(result);
        if (synced)
            break;
    }
    PQexitPipelineMode(connection);
}

} // namespace

PostgresStatement::PostgresStatement(const QString &connectionName, const QByteArray &name,
                                     const QStringList &placeholders)
    : connectionName_(connectionName)
    , name_(name)
    , placeholders_(placeholders)
{
}

std::unique_ptr<PostgresStatement> PostgresStatement::prepare(const QSqlDatabase &db, const QString &sql)
{
    pg_conn *connection = freeConnection(db);
    // numeric columns read as double, as the driver reads them by default
    if (!connection || db.numericalPrecisionPolicy() != QSql::LowPrecisionDouble)
        return nullptr;
    static int numbered = 0;
    QStringList names;
    const QByteArray positional = positionalPlaceholders(sql, &names).toUtf8();
    std::unique_ptr<PostgresStatement> statement(new PostgresStatement(
        db.connectionName(), QByteArrayLiteral("belunor_page_") + QByteArray::number(++numbered), names));
    // prepared with its first run, in the same round trip
    statement->text_ = positional;
    statement->connection_ = connection;
    statement->session_ = PQbackendPID(connection);
    return statement;
}

PostgresStatement::~PostgresStatement()
{
    const QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    // a statement the server refuses would end a transaction open there
    if (!prepared_ || !usableOn(db) || PQtransactionStatus(connection_) == PQTRANS_INERROR)
        return;
    const QByteArray deallocate = QByteArrayLiteral("DEALLOCATE ") + name_;
    PQclear(PQexec(connection_, deallocate.constData()));
}

bool PostgresStatement::usableOn(const QSqlDatabase &db) const
{
    // a connection opened again may have its predecessor's address
    pg_conn *connection = freeConnection(db);
    return connection && connection == connection_ && PQbackendPID(connection) == session_;
}

std::vector<std::optional<QByteArray>> PostgresStatement::texts(const QHash<QString, QVariant> &values) const
{
    std::vector<std::optional<QByteArray>> texts;
    texts.reserve(placeholders_.size());
    for (const QString &name : placeholders_)
        texts.push_back(postgresText(values.value(name.toLower())));
    return texts;
}

std::shared_ptr<const TextRows> PostgresStatement::rows(const QHash<QString, QVariant> &values,
                                                        const QByteArrayList &settings,
                                                        const std::function<bool()> &giveWay) const
{
    return run(values, settings, giveWay ? [&giveWay](int) { return giveWay(); } : std::function<bool(int)>(), nullptr);
}

std::shared_ptr<const TextRows> PostgresStatement::rowsSent(const QHash<QString, QVariant> &values,
                                                            const QByteArrayList &settings, bool &ended,
                                                            const std::function<bool(int rowsSent)> &giveWay,
                                                            QStringList *plan) const
{
    ended = false;
    return run(values, settings, giveWay, &ended, plan);
}

bool PostgresStatement::runsAlone() const
{
    return PQtransactionStatus(connection_) == PQTRANS_IDLE;
}

std::shared_ptr<const TextRows> PostgresStatement::run(const QHash<QString, QVariant> &values,
                                                       const QByteArrayList &settings,
                                                       const std::function<bool(int rowsSent)> &giveWay, bool *ended,
                                                       QStringList *plan) const
{
    const QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    if (PQenterPipelineMode(connection_) != 1)
        throwRefusal(QString::fromUtf8(PQerrorMessage(connection_)), nullptr, "Unable to create query", db);
    const std::vector<std::optional<QByteArray>> bound = texts(values);
    std::vector<const char *> params;
    for (const std::optional<QByteArray> &text : bound)
        params.push_back(text ? text->constData() : nullptr);
    // a transaction of its own where none is open; inside one the settings
    // last to its end, as the pages of a write read alike
    const bool own = PQtransactionStatus(connection_) == PQTRANS_IDLE;
    const bool racing = own && giveWay;
    QByteArrayList before;
    if (own)
        before << "BEGIN";
    for (const QByteArray &setting : settings)
        before << "SET LOCAL " + setting;
    const auto send = [&](const QByteArray &sql) {
        return PQsendQueryParams(connection_, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    };
    // prepared on its first run: the server parses it as it would alone,
    // without a round trip of its own
    const bool preparing = !prepared_;
    // the plan asked ahead is made with the settings and values the run has
    const QByteArray explain = "EXPLAIN " + text_;
    bool sent = std::all_of(before.cbegin(), before.cend(), send)
                && (!preparing
                    || PQsendPrepare(connection_, name_.constData(), text_.constData(), int(params.size()), nullptr)
                           == 1)
                && (!plan
                    || PQsendQueryParams(connection_, explain.constData(), int(params.size()), nullptr, params.data(),
                                         nullptr, nullptr, 0)
                           == 1)
                && PQsendQueryPrepared(connection_, name_.constData(), int(params.size()), params.data(), nullptr,
                                       nullptr, 0)
                       == 1
                && (!own || send("COMMIT"));
    sent = PQpipelineSync(connection_) == 1 && sent;
    const int preparedAt = static_cast<int>(before.size());
    const int planAt = preparedAt + (preparing ? 1 : 0);
    const int rowsAt = planAt + (plan ? 1 : 0);
    const int queries = rowsAt + (own ? 2 : 1);

    // each result waited for while giveWay may still end the statement
    bool cancelled = false;
    PGresult *found = nullptr, *refused = nullptr;
    const auto next = [&] {
        if (sent && racing && !cancelled)
            cancelled = gaveWay(connection_, [&] { return giveWay(found ? PQntuples(found) : 0); });
        return PQgetResult(connection_);
    };
    QString refusal;
    for (int query = 0; query < queries; ++query) {
        // asked for before the first of its results is read
        if (ended && sent && query == rowsAt)
            PQsetSingleRowMode(connection_);
        while (PGresult *result = next()) {
            const ExecStatusType status = PQresultStatus(result);
            if (preparing && query == preparedAt && status == PGRES_COMMAND_OK)
                prepared_ = true; // kept on the session whatever its run gives
            if (plan && query == planAt && status == PGRES_TUPLES_OK)
                *plan = planLines(result);
            if (query == rowsAt && status == PGRES_SINGLE_TUPLE) {
                appendRows(found, result);
                continue;
            }
            if (query == rowsAt && status == PGRES_TUPLES_OK && !found) {
                found = result;
                continue;
            }
            if (status == PGRES_FATAL_ERROR && !refused) {
                refused = result;
                refusal = QString::fromUtf8(PQresultErrorMessage(result));
                continue;
            }
            PQclear(result);
        }
    }
    endPipeline(connection_);
    auto read = found ? std::make_shared<const TextRows>(found) : nullptr;
    const Result failure{refused};
    if (!sent && refusal.isEmpty())
        refusal = QString::fromUtf8(PQerrorMessage(connection_));
    if (!read || refused || !sent) {
        if (own && PQtransactionStatus(connection_) != PQTRANS_IDLE)
            PQclear(PQexec(connection_, "ROLLBACK"));
        // gave way, or outlasted the time its settings gave it
        const bool timed = own && std::any_of(settings.cbegin(), settings.cend(), [](const QByteArray &setting) {
                               return setting.startsWith("statement_timeout");
                           });
        if ((cancelled || timed) && refused && qstrcmp(PQresultErrorField(refused, PG_DIAG_SQLSTATE), "57014") == 0) {
            if (!ended)
                return nullptr;
            *ended = true;
            return read;
        }
        throwRefusal(refusal, refused, "Unable to create query", db);
    }
    return read;
}

std::optional<QStringList> PostgresStatement::planOf(const QSqlDatabase &db, const QString &sql,
                                                     const QHash<QString, QVariant> &values,
                                                     const QByteArrayList &settings)
{
    // never inside a transaction, which a refusal here would end
    pg_conn *connection = libpqConnection(db);
    if (!connection || PQtransactionStatus(connection) != PQTRANS_IDLE)
        return std::nullopt;
    QStringList names;
    const QByteArray explain = "EXPLAIN " + positionalPlaceholders(sql, &names).toUtf8();
    std::vector<std::optional<QByteArray>> bound;
    for (const QString &name : std::as_const(names))
        bound.push_back(postgresText(values.value(name.toLower())));
    std::vector<const char *> params;
    for (const std::optional<QByteArray> &text : bound)
        params.push_back(text ? text->constData() : nullptr);
    // the settings of the statement it plans, for this plan alone, and the
    // plan, sent at once: one round trip
    if (PQenterPipelineMode(connection) != 1)
        return std::nullopt;
    QByteArrayList before{"BEGIN"};
    for (const QByteArray &setting : settings)
        before << "SET LOCAL " + setting;
    const int planAt = static_cast<int>(before.size());
    bool sent = true;
    for (const QByteArray &statement : std::as_const(before))
        sent = sent
               && PQsendQueryParams(connection, statement.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    sent = sent
           && PQsendQueryParams(connection, explain.constData(), int(params.size()), nullptr, params.data(), nullptr,
                                nullptr, 0)
                  == 1
           && PQsendQueryParams(connection, "ROLLBACK", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    sent = PQpipelineSync(connection) == 1 && sent;
    std::optional<QStringList> lines;
    for (int query = 0; sent && query <= planAt + 1; ++query) {
        while (PGresult *result = PQgetResult(connection)) {
            const Result read{result};
            if (query == planAt && PQresultStatus(result) == PGRES_TUPLES_OK)
                lines = planLines(result);
        }
    }
    endPipeline(connection);
    if (PQtransactionStatus(connection) != PQTRANS_IDLE)
        PQclear(PQexec(connection, "ROLLBACK"));
    return lines;
}
