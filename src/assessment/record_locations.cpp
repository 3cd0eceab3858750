/*
 * Finds the rows that share a taxpayer and period, with the id breaking ties between equal KE
 * values so that the order stays fixed.
 */
#include "assessment/record_locations.h"

#include "db/db_error.h"
#include "db/kept_statements.h"
#include "taxrecord/tax_table_check.h"

#include <QSqlQuery>

QList<RecordLocation> recordLocations(const QSqlDatabase &db, const QString &table, int nopok, int thp, int blp,
                                      int hrp)
{
    // The table name becomes part of the SQL text and cannot be bound, so it is checked first.
    requireTaxTable(table);
    QSqlQuery own;
    QSqlQuery &q = runKept(
        own, db,
        QStringLiteral("SELECT id, COALESCE(KE, 0) FROM %1 WHERE NOPOK = ? AND THP = ? "
                       "AND COALESCE(BLP, 0) = ? AND COALESCE(HRP, 0) = ? ORDER BY COALESCE(KE, 0), id")
            .arg(table),
        {nopok, thp, blp, hrp});
    QList<RecordLocation> locations;
    while (q.next())
        locations.append({q.value(0).toLongLong(), q.value(1).toInt()});
    return locations;
}
