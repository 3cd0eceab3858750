#pragma once
#include <QString>

// Account names for rows that carry a five-part account (PEND, PAD, PJK,
// AYT, JEN): joined from one row per five-part account, so a chart with
// several rows of one account (sub-accounts) neither repeats a book's rows
// nor fails, and the names are read once per statement, not once per row.

// The derived table: PEND, PAD, PJK, AYT, JEN and NMREK (the first name of
// the account in letter order).
QString accountNamesTable();

// " LEFT JOIN <accountNamesTable()> <alias> ON <alias>.PEND = <row>.PEND AND
// ... JEN": rows without an account keep a null name. Both names come from
// the code (a table from TabelPajak or a fixed alias).
QString accountNameJoin(const QString &rowQualifier, const QString &alias);
