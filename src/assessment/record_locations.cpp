#include "assessment/record_locations.h"

#include "common/tax_kind.h"
#include "db/db_error.h"

#include <QSqlQuery>

QList<RecordLocation> recordLocations(const QSqlDatabase &db, const QString &table, int nopok, int thp, int blp,
                                      int hrp)
{
    if (!isTaxTable(table))
        throw DbError(QStringLiteral("Tabel pajak %1 tidak dikenal.").arg(table));
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT id, COALESCE(KE, 0) FROM %1 WHERE NOPOK = ? AND THP = ? "
                                        "AND COALESCE(BLP, 0) = ? AND COALESCE(HRP, 0) = ? ORDER BY COALESCE(KE, 0), id")
                             .arg(table),
                         {nopok, thp, blp, hrp});
    QList<RecordLocation> locations;
    while (q.next())
        locations.append({q.value(0).toLongLong(), q.value(1).toInt()});
    return locations;
}
