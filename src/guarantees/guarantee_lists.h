#pragma once
#include "ui/criteria_fields.h"
#include "ui/list_print_settings.h"

// The guarantee list "daftar jabong" (FormcetakDaftarJabong): advertising
// records that carry a guarantee, by period, taxpayer, location, advertising
// kind and guarantee entry date, as a report or a small print.
ListPrintSettings guaranteeListSettings();

// The monthly guarantee ledger (FormcetakBukupembantuJabong): the guarantee
// receipts of a month with the month's total and the totals of the year up
// to the month before and up to the month.
ListPrintSettings guaranteeLedgerSettings();

// The selection of the guarantee list and the guarantee letters: period,
// taxpayer, location, the advertising kind (when asked for) and the entry
// date, over the advertising record `t` and its taxpayer `wpr`.
QList<CriteriaField> advertisingCriteria(bool withKind);

// The guarantee letters' selection (FormcetakJabong): advertising records by
// the list's criteria, handed to the print grid of the marker "sptre".
ListPrintSettings guaranteeLetterSelection();
