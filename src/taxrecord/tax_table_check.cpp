/*
 * Throws DbError carrying the refused name when isTaxTable() rejects it; otherwise returns
 * silently.
 */
#include "taxrecord/tax_table_check.h"

#include "common/tax_kind.h"
#include "db/db_error.h"
#include "ui/office_texts.h"

void requireTaxTable(const QString &table)
{
    if (!isTaxTable(table))
        throw DbError(office_texts::unknownTaxTable().arg(table));
}
