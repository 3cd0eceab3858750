#pragma once
#include <QString>

// The display period of an advertising record as its prints write it:
// ", start AS TGLMULAIRE, end AS TGLAKHIRRE" over the sptre rows named
// `table`, each date as dd/mm/yyyy and NULL where the record's triple is no
// date.
QString displayDateColumns(const QString &table);
