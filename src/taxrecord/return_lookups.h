#pragma once
#include "taxrecord/return_settings.h"
#include "taxrecord/tax_record.h"

#include <QString>

class Dataset;
class NumberBox;
class QWidget;
struct SearchPanel;

// The taxpayer and account lookups of the return windows.

// Opens the taxpayer query on the wpr row of the taxpayer number.
void openTaxpayer(Dataset *taxpayer, int nopok);

// Opens the account query on the tblrek rows that the taxpayer's business
// types point to (through tabbdu), each with its dotted code `rekening` and
// heading `ayat`. The business types are the taxpayer's columns named by the
// settings, in order; empty ones are skipped.
void openBusinessAccounts(Dataset *accounts, const Dataset &taxpayer, const ReturnWindowSettings &settings);

// Why the window refuses the taxpayer (its account or group does not fit the
// window's tax, or it is inactive), or an empty text when it serves it.
QString taxpayerRefusal(const Dataset &taxpayer, const Dataset &accounts, const ReturnWindowSettings &settings);

// Processing's taxpayer checks: opens the taxpayer and its accounts, shows
// the first account in the search panel and refuses, with its message, a
// taxpayer that is not registered or that the window does not serve.
bool taxpayerAccepted(Dataset *taxpayer, Dataset *accounts, const ReturnWindowSettings &settings,
                      const SearchPanel &search, QWidget *parent);

// The name and dotted code of the account a tax record carries (the name is
// empty when tblrek has no such account).
struct RecordAccount {
    QString nmrek;
    QString rekening;
};
RecordAccount accountOfRecord(const Dataset &record);

// A reduction percent box holding anything but a percent from 0 to 100 (a
// reduction above 100 % would give a negative tax) is refused with a
// message; true when the box is empty or fits.
bool reductionPercentAccepted(const NumberBox &box, QWidget *parent);

// A record opened for change from the tax-data search, as ZQpendataan holds
// it: puts it in edit, opens its taxpayer and business accounts and shows its
// account, taxpayer number and day in the search panel. Returns its key.
TaxRecordKey openRecordForChange(const TaxRecord &record, Dataset *taxpayer, Dataset *accounts,
                                 const ReturnWindowSettings &settings, const SearchPanel &search);
