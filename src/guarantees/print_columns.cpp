/*
 * Builds the SQL column lists the prints append to their own; each starts with a comma and
 * therefore has to follow at least one other column.
 */
#include "guarantees/print_columns.h"

#include "db/connection.h"
#include "db/triple_date_sql.h"

namespace print_columns {

QString period()
{
    return QStringLiteral(", %1 AS MASAPAJAK").arg(triple_date_sql::period("t.THP", "t.BLP", "t.HRP"));
}

QString rental()
{
    return period()
           + QStringLiteral(", %1 AS TGLSEWA, %2 AS PERSENKERINGANAN, %3 AS KERINGANAN")
                 .arg(triple_date_sql::value(engineOf(recordDb()), "t.THASET", "t.BLASET", "t.HRASET"),
                      QLatin1String(kReductionPercent), QLatin1String(kReduction));
}

} // namespace print_columns
