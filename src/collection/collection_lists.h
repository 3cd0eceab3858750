#pragma once
#include "db/list_query.h"

#include <QString>
#include <QVariant>

// The statements of the arrears and advertising due-date lists. Record
// tables are aliased "t"; the criteria of the windows name these columns.
namespace collection_lists {

// One row per taxpayer and tax year of the tax table: the unpaid assessed
// amount of each month (tungakan_januari ..), of the year
// (jumlah_tunggakan) and their number (jumlah_skpd); years owing nothing are
// left out. The table comes from TabelPajak.
ListQuery monthlyArrears(const QString &taxTable);

// Every advertising record without a payment year, with its taxpayer's name
// when registered.
ListQuery advertisingArrears();

// The advertising records of registered taxpayers but `excludedTaxpayer`,
// with their account's name, the end of display and the display period as
// the office writes its dates (displayDateColumns), by the end of display.
ListQuery dueDates(qint64 excludedTaxpayer);

// The data cards of the advertising records of registered taxpayers, with
// their period and return date as the office writes them (cardDateColumns).
ListQuery dataCards();

// The columns the criteria compare.
QString displayEndColumn(); // the end of display as yyyymmdd; NULL when no date
QString assessedOnColumn(); // the assessment date as yyyymmdd; NULL when no date

// Header words of a typed assessment method (CARA1) and advertising kind (CARA2).
// The year as the header shows it: 2000 plus the two digits; empty without.

} // namespace collection_lists
