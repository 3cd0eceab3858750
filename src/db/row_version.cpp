/*
 * Saves one row by id only while its row_version still equals the version that was loaded, and
 * turns an update that matched no row into an exception.
 */
#include "db/row_version.h"

#include "db/db_error.h"
#include "db/kept_statements.h"

#include <QSqlQuery>

void updateLoadedRow(const QSqlDatabase &db, const QString &table, const QStringList &assignments, QVariantList values,
                     const QVariant &id, const QVariant &loadedVersion)
{
    QStringList sets = assignments;
    sets << kNextRowVersion;
    // These two bind last because the WHERE placeholders follow the assignments' placeholders in
    // the text; kNextRowVersion adds none.
    values << id << loadedVersion;
    QSqlQuery own;
    const QSqlQuery &q = runKept(
        own, db,
        QStringLiteral("UPDATE %1 SET %2 WHERE id = ? AND row_version = ?").arg(table, sets.join(QStringLiteral(", "))),
        values);
    if (q.numRowsAffected() == 0)
        throwNotSaved(db, table, id);
}

void throwNotSaved(const QSqlDatabase &db, const QString &table, const QVariant &id)
{
    QSqlQuery q = runSql(db, QStringLiteral("SELECT id FROM %1 WHERE id = ?").arg(table), {id});
    if (!q.next())
        throw DbError(QString::fromUtf8(kRowGone));
    throw SaveConflict();
}
