/*
 * Finds who signs a print for a tax kind by joining penandatangan to pejabat. Only the first match
 * is used, and no match gives an empty signatory.
 */
#include "collection/collection_signatory.h"

#include "db/connection.h"
#include "db/db_error.h"

#include <QSqlQuery>

CollectionSignatory collectionSignatory(const QString &print, int taxKind)
{
    // The values bind by position: print, then kind.
    QSqlQuery q = runSql(recordDb(),
                         QStringLiteral("SELECT pejabat.refpejabat_nama, pejabat.refpejabat_nip FROM penandatangan"
                                        " INNER JOIN pejabat ON pejabat.id = penandatangan.PEJABAT_ID"
                                        " WHERE penandatangan.LAPORAN = ? AND penandatangan.AYT = ?"),
                         {print, taxKind});
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString()};
}
