/*
 * Builds SQL text that names a row's account through a left join on all five account parts.
 */
#include "reports/account_names.h"

#include <QStringList>

QString accountNamesTable()
{
    return QStringLiteral("(SELECT PEND, PAD, PJK, AYT, JEN, MIN(NMREK) AS NMREK FROM tblrek"
                          " GROUP BY PEND, PAD, PJK, AYT, JEN)");
}

QString accountNameJoin(const QString &rowQualifier, const QString &alias)
{
    QStringList on;
    // A null part equals nothing in SQL, so such a row gets no name.
    for (const char *part : {"PEND", "PAD", "PJK", "AYT", "JEN"})
        on << QStringLiteral("%1.%3 = %2.%3").arg(alias, rowQualifier, QLatin1String(part));
    return QStringLiteral(" LEFT JOIN %1 %2 ON %3").arg(accountNamesTable(), alias, on.join(QStringLiteral(" AND ")));
}
