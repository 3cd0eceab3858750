#include "db/first_row.h"

#include "db/db_error.h"

#include <QSqlQuery>

QSqlRecord firstRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q = runSql(db, sql, values);
    return q.next() ? q.record() : QSqlRecord();
}
