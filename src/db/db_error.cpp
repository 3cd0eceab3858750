#include "db/db_error.h"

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

void prepareOrThrow(QSqlQuery &query, const QString &sql)
{
    if (!query.prepare(sql))
        throw DbError(driverMessage(query.lastError()));
}

void execOrThrow(QSqlQuery &query)
{
    if (!query.exec())
        throw DbError(driverMessage(query.lastError()));
}

QSqlQuery runSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    if (values.isEmpty()) {
        // PostgreSQL cannot prepare statements such as CREATE or BEGIN
        if (!q.exec(sql))
            throw DbError(driverMessage(q.lastError()));
        return q;
    }
    prepareOrThrow(q, sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    execOrThrow(q);
    return q;
}
