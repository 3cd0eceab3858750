/*
 * Turns the period and return date triples of a tax table into SELECT columns; the leading comma
 * means they must follow another column.
 */
#include "taxrecord/card_dates.h"

#include "db/triple_date_sql.h"

QString cardDateColumns(const QString &table)
{
    const auto column = [&table](const char *name) { return table + QLatin1Char('.') + QLatin1String(name); };
    return QStringLiteral(", %1 AS MASAPAJAK, %2 AS TGLSPT")
        .arg(triple_date_sql::period(column("THP"), column("BLP"), column("HRP")),
             triple_date_sql::text(column("THSPT"), column("BLSPT"), column("HRSPT")));
}
