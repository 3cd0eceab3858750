#include "db/postgres_cursor.h"

#include "db/first_row.h"
#include "db/libpq_access.h"
#include "db/placeholders.h"

#include <QSqlDatabase>
#include <QSqlQuery>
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

PostgresCursor::PostgresCursor(const QString &connectionName, pg_conn *connection, const QString &name)
    : connectionName_(connectionName)
    , connection_(connection)
    , name_(name)
{
}

std::unique_ptr<PostgresCursor> PostgresCursor::declare(const QString &connectionName, const QString &sql,
                                                        const QHash<QString, QVariant> &values)
{
    pg_conn *connection = libpqConnection(QSqlDatabase::database(connectionName, false));
    if (!idle(connection))
        return nullptr;
    static int numbered = 0;
    const QString name = QStringLiteral("belunor_rows_%1").arg(++numbered);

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
    const QByteArray declaration =
        QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR %2").arg(name, positional).toUtf8();
    const auto declareIt = [&] {
        PGresult *result = PQexecParams(connection, declaration.constData(), int(params.size()), nullptr, params.data(),
                                        nullptr, nullptr, 0);
        const bool done = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        return done;
    };
    // A cursor is otherwise planned for its first tenth; this one is read to
    // its end at once, when its transaction commits.
    const bool declared = runCommand(connection, "BEGIN")
                          && runCommand(connection, "SET LOCAL cursor_tuple_fraction = 1") && declareIt()
                          && runCommand(connection, "COMMIT");
    if (!declared) {
        if (!idle(connection))
            runCommand(connection, "ROLLBACK");
        return nullptr;
    }
    return std::unique_ptr<PostgresCursor>(new PostgresCursor(connectionName, connection, name));
}

PostgresCursor::~PostgresCursor()
{
    pg_conn *connection = sameConnection();
    if (!connection)
        return; // the session that held it has ended
    const PGTransactionStatusType status = PQtransactionStatus(connection);
    // inside a transaction of the program's the cursor surely exists, so
    // closing it there cannot fail the transaction; while a statement of
    // Qt's streams the server keeps it until the session ends
    if (status == PQTRANS_IDLE || status == PQTRANS_INTRANS)
        runCommand(connection, QStringLiteral("CLOSE %1").arg(name_).toUtf8().constData());
}

pg_conn *PostgresCursor::sameConnection() const
{
    pg_conn *connection = libpqConnection(QSqlDatabase::database(connectionName_, false));
    return connection == connection_ ? connection : nullptr;
}

bool PostgresCursor::fetch(int count, QVector<QVector<QVariant>> &rows)
{
    if (!idle(sameConnection()))
        return false;
    // through Qt's driver, which gives the values the types the first page's had
    QSqlQuery q(QSqlDatabase::database(connectionName_, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(count).arg(name_)))
        return false;
    rows = remainingRows(q);
    return true;
}
