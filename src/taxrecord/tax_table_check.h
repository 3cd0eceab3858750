#pragma once
#include <QString>

// Refuses, with DbError, a table name that is not one of the tax tables: the
// writes of assessments and payments name only those.
void requireTaxTable(const QString &table);
