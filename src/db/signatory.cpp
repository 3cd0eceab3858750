/*
 * Finds who signs a print for a tax kind by joining penandatangan to pejabat, giving an empty
 * result when no row matches.
 */
#include "db/signatory.h"

#include "db/connection.h"
#include "db/db_error.h"

#include <QSqlQuery>

PrintSignatory printSignatory(const QString &printName, int taxKind)
{
    QSqlQuery q = runSql(recordDb(),
                         QStringLiteral("SELECT pejabat.refpejabat_nama, pejabat.refpejabat_nip FROM penandatangan"
                                        " INNER JOIN pejabat ON pejabat.id = penandatangan.PEJABAT_ID"
                                        " WHERE penandatangan.LAPORAN = ? AND penandatangan.AYT = ?"),
                         {printName, taxKind});
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

PrintSignatory dataCardSignatory(const QString &ayt)
{
    const QString kind = ayt.trimmed();
    if (kind == QLatin1String("9") || kind == QLatin1String("11"))
        return {};
    // "23" is looked up as kind 4, so it shares the row of "4"; text that is no number becomes 0
    // in toInt().
    return printSignatory(QStringLiteral("kartudata"), kind == QLatin1String("23") ? 4 : kind.toInt());
}
