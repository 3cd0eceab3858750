#pragma once
#include <QString>
#include <QStringList>

// The per-tax table of a tax kind AYT, compared as text exactly ("01" is not
// "1"). Kinds without a table (5, 6, 10 and anything unknown) give an empty
// string.
QString TabelPajak(const QString &ayt);

// Every kind that has a table, in the order of the kind numbers.
QStringList taxKindsWithTable();

// The fixed set of per-tax table names; table names in SQL come only from here.
bool isTaxTable(const QString &table);
