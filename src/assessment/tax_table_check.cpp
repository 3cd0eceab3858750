/*
 * Throws DbError naming the table when isTaxTable does not recognise it.
 */
#include "assessment/tax_table_check.h"

#include "common/tax_kind.h"
#include "db/db_error.h"

void requireTaxTable(const QString &table)
{
    if (!isTaxTable(table))
        throw DbError(QStringLiteral("Tabel pajak %1 tidak dikenal.").arg(table));
}
