#include "db/postgres_cursor.h"

#include "db/libpq_access.h"
#include "db/placeholders.h"

#include <QSqlDatabase>
#include <QSqlRecord>

#include <libpq-fe.h>

#include <vector>

namespace {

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

} // namespace

PostgresCursor::PostgresCursor(const QString &session, const QString &name)
    : session_(session)
    , name_(name)
{
}

std::unique_ptr<PostgresCursor> PostgresCursor::declare(const QString &connectionName, const QString &sql,
                                                        const QHash<QString, QVariant> &values)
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
    const QByteArray declaration = QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR %2").arg(name, positional).toUtf8();
    bool declared = false;
    {
        QSqlDatabase own = QSqlDatabase::cloneDatabase(source, session);
        pg_conn *connection = own.open() ? libpqConnection(own) : nullptr;
        const auto declareIt = [&] {
            PGresult *result = PQexecParams(connection, declaration.constData(), int(params.size()), nullptr,
                                            params.data(), nullptr, nullptr, 0);
            const bool done = PQresultStatus(result) == PGRES_COMMAND_OK;
            PQclear(result);
            return done;
        };
        declared = connection && runCommand(connection, "BEGIN READ ONLY") && declareIt();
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

bool PostgresCursor::fetch(int count, QVector<QVector<QVariant>> &rows)
{
    pg_conn *connection = libpqConnection(QSqlDatabase::database(session_, false));
    if (!connection)
        return false;
    // typed as the pages are, which Qt's driver would type alike
    const QByteArray fetch = QStringLiteral("FETCH FORWARD %1 FROM %2").arg(count).arg(name_).toUtf8();
    PGresult *result = PQexec(connection, fetch.constData());
    const bool read = PQresultStatus(result) == PGRES_TUPLES_OK;
    if (read)
        rows = driverRows(result);
    PQclear(result);
    return read;
}
