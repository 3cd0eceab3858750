#include "db/db_error.h"

#include "db/db_error_texts.h"
#include "db/table_columns.h"
#include "db/transaction.h"
#include "db/typed_text.h"

#include <QVariant>

namespace {

// SQLITE_BUSY and SQLITE_LOCKED: the busy timeout ran out; PostgreSQL's
// lock_not_available: its lock timeout did.
bool isLockedOut(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6") || code == QLatin1String("55P03")
           || error.databaseText().contains(QLatin1String("database is locked"), Qt::CaseInsensitive);
}

} // namespace

DbError::DbError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

const char *const DbBusy::kMessage =
    "Database sedang dipakai komputer lain untuk menyimpan. Tunggu sebentar, lalu ulangi.";

DbBusy::DbBusy()
    : DbError(QString::fromUtf8(kMessage))
{
}

const char *const SaveConflict::kMessage = "Data telah diubah di komputer lain. Muat ulang data sebelum menyimpan.";

SaveConflict::SaveConflict()
    : DbError(QString::fromUtf8(kMessage))
{
}

QString driverMessage(const QSqlError &error)
{
    const QString db = error.databaseText().trimmed();
    const QString driver = error.driverText().trimmed();
    if (db.isEmpty())
        return driver;
    if (driver.isEmpty())
        return db;
    return db.contains(driver) ? db : driver + QStringLiteral(": ") + db;
}

QString queryFailure(const QSqlQuery &query)
{
    return explainDbError(query.lastError(), connectionOfDriver(query.driver()));
}

void throwQueryError(const QSqlQuery &query)
{
    Transaction::keepFailedUntilEnd(query);
    throwDbError(query.lastError(), connectionOfDriver(query.driver()));
}

void throwDbError(const QSqlError &error, const QSqlDatabase &db)
{
    if (isLockedOut(error))
        throw DbBusy();
    throw DbError(explainDbError(error, db));
}

void prepareOrThrow(QSqlQuery &query, const QString &sql)
{
    if (!query.prepare(sql))
        throwQueryError(query);
}

void execOrThrow(QSqlQuery &query)
{
    if (!query.exec())
        throwQueryError(query);
}

QSqlQuery runSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    if (values.isEmpty()) {
        // PostgreSQL cannot prepare statements such as CREATE or BEGIN
        const bool done = q.exec(sql);
        forgetTableColumnsAfter(sql);
        if (!done)
            throwQueryError(q);
        return q;
    }
    prepareOrThrow(q, sql);
    for (const QVariant &v : values)
        q.addBindValue(bindableValue(v));
    execOrThrow(q);
    return q;
}
