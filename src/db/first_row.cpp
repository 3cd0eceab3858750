/*
 * Copies rows out of a query as plain values, so what the caller keeps does not change when the
 * statement is finished or run again.
 */
#include "db/first_row.h"

#include "db/db_error.h"
#include "db/kept_statements.h"

#include <QSqlQuery>

QSqlRecord firstRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    // Must outlive q, which refers to it when runKept has no kept statement.
    QSqlQuery own;
    QSqlQuery &q = runKept(own, db, sql, values);
    return q.next() ? q.record() : QSqlRecord();
}

QVector<QVector<QVariant>> remainingRows(QSqlQuery &q, const std::function<void(int rowsRead)> &rowRead)
{
    const int columns = q.record().count();
    QVector<QVector<QVariant>> rows;
    while (q.next()) {
        QVector<QVariant> row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = q.value(i);
        rows.append(row);
        if (rowRead)
            rowRead(int(rows.size()));
    }
    q.finish();
    return rows;
}
