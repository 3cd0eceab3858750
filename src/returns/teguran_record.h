#pragma once
#include "taxrecord/tax_record.h"

#include <QDate>
#include <QString>

// The tax record as the placeholder entry reads it: the period is found
// whatever its day.

// Opens the record's query on every row of the taxpayer and period month,
// monthly rows first (then by location number), so the first row is the
// monthly record when there is one.
void findPeriodRecords(TaxRecord &record, const TaxRecordKey &key);

// The first day of the month of the triple TH<suffix>, BL<suffix>, whatever
// its day holds; invalid when the year or month is missing.
QDate firstOfTripleMonth(const TaxRecord &record, const QString &suffix);
