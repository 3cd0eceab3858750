#pragma once
#include "taxrecord/tax_record.h"

#include <QDate>
#include <QString>

// The tax record as the placeholder entry reads and writes it: the period is
// found whatever its day, and a save writes no audit row.

// Opens the record's query on every row of the taxpayer and period month,
// monthly rows first (then by location number), so the first row is the
// monthly record when there is one.
void findPeriodRecords(TaxRecord &record, const TaxRecordKey &key);

// Posts the record being inserted or edited in one transaction, re-checking
// what the window read: a changed record only while it is still unlocked,
// a new one only while no monthly record of its key exists. Throws DbError
// when the database fails.
TaxRecord::SaveResult savePlaceholderRecord(TaxRecord &record);

// The first day of the month of the triple TH<suffix>, BL<suffix>, whatever
// its day holds; invalid when the year or month is missing.
QDate firstOfTripleMonth(const TaxRecord &record, const QString &suffix);
