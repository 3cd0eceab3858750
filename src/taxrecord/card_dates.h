#pragma once
#include <QString>

// The dates a data card prints, as the office writes them:
// ", period AS MASAPAJAK, return date AS TGLSPT" over the tax records named
// `table` (every tax table keeps both triples). MASAPAJAK goes as far as the
// record's period does ("05/03/2025", "Maret 2025", "2025"); TGLSPT is
// dd/mm/yyyy, NULL where the record's triple is no date. The stored triples
// stay in the rows beside them.
QString cardDateColumns(const QString &table);
