#pragma once
#include "ui/list_print_settings.h"

// The receiving treasurer's books over the receipts ledger, each a print
// window of the list skeleton (criteria and "&Cetak", no grid) that hands
// its rows to the preview grid.

// The day per account: the deposits into the bank, the attachment of the
// daily report and the receipts of the registered taxpayers.
ListPrintSettings bankDepositsSettings();
ListPrintSettings dailyReportAttachmentSettings();
ListPrintSettings receiptsPerAccountSettings();

// The general cash book, daily while its day field `DateTimePicker3` is
// shown (the menu shows or hides it with its label `Label2`), else monthly.
ListPrintSettings cashBookSettings();
// The list of receipts of a typed period.
ListPrintSettings receiptsListSettings();

// The month sheet of receipts per booking day and tax kind.
ListPrintSettings dailyRecapSettings();

// Registers the six windows under their names.
void registerTreasurerBooks();
