#include "db/db_error.h"

#include "db/db_error_texts.h"

#include <QVariant>

DbError::DbError(const QString &message) : std::runtime_error(message.toStdString()) {}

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

void prepareOrThrow(QSqlQuery &query, const QString &sql)
{
    if (!query.prepare(sql))
        throw DbError(queryFailure(query));
}

void execOrThrow(QSqlQuery &query)
{
    if (!query.exec())
        throw DbError(queryFailure(query));
}

QSqlQuery runSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    if (values.isEmpty()) {
        // PostgreSQL cannot prepare statements such as CREATE or BEGIN
        if (!q.exec(sql))
            throw DbError(queryFailure(q));
        return q;
    }
    prepareOrThrow(q, sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    execOrThrow(q);
    return q;
}
