/*
 * Writes the start and end triples of a display period as two date columns for a SELECT list; both
 * pass through one lambda, so their format agrees, and the leading comma needs a column before it.
 */
#include "taxrecord/display_dates.h"

#include "db/triple_date_sql.h"

QString displayDateColumns(const QString &table)
{
    const auto date = [&table](const char *year, const char *month, const char *day) {
        return triple_date_sql::text(table + QLatin1Char('.') + QLatin1String(year),
                                     table + QLatin1Char('.') + QLatin1String(month),
                                     table + QLatin1Char('.') + QLatin1String(day));
    };
    return QStringLiteral(", %1 AS TGLMULAIRE, %2 AS TGLAKHIRRE")
        .arg(date("THMRE", "BLMRE", "HRMRE"), date("THARE", "BLARE", "HRARE"));
}
