#include "db/postgres_statement.h"

#include "db/db_error.h"
#include "db/libpq_access.h"
#include "db/placeholders.h"

#include <QSqlError>

#include <libpq-fe.h>

#include <optional>
#include <vector>

namespace {

// The refusal as Qt's driver words it, so that it is told to the operator
// alike.
[[noreturn]] void throwRefusal(pg_conn *connection, const PGresult *result, const char *what, const QSqlDatabase &db)
{
    QString message = QString::fromUtf8(PQerrorMessage(connection));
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

// libpq's connection of db where it can take a statement now: not while a
// statement Qt's driver runs forward-only is still being read.
pg_conn *freeConnection(const QSqlDatabase &db)
{
    pg_conn *connection = libpqConnection(db);
    return connection && PQtransactionStatus(connection) != PQTRANS_ACTIVE ? connection : nullptr;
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
    const Result prepared{
        PQprepare(connection, statement->name_.constData(), positional.constData(), int(names.size()), nullptr)};
    if (PQresultStatus(prepared.result) != PGRES_COMMAND_OK)
        throwRefusal(connection, prepared.result, "Unable to prepare statement", db);
    statement->connection_ = connection;
    statement->session_ = PQbackendPID(connection);
    return statement;
}

PostgresStatement::~PostgresStatement()
{
    const QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    // a statement the server refuses would end a transaction open there
    if (!usableOn(db) || PQtransactionStatus(connection_) == PQTRANS_INERROR)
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

QVector<QVector<QVariant>> PostgresStatement::rows(const QHash<QString, QVariant> &values, QSqlRecord *shape) const
{
    std::vector<std::optional<QByteArray>> texts;
    std::vector<const char *> params;
    texts.reserve(placeholders_.size());
    for (const QString &name : placeholders_) {
        texts.push_back(postgresText(values.value(name.toLower())));
        params.push_back(texts.back() ? texts.back()->constData() : nullptr);
    }
    const Result run{
        PQexecPrepared(connection_, name_.constData(), int(params.size()), params.data(), nullptr, nullptr, 0)};
    if (PQresultStatus(run.result) != PGRES_TUPLES_OK)
        throwRefusal(connection_, run.result, "Unable to create query", QSqlDatabase::database(connectionName_, false));

    return driverRows(run.result, shape);
}
