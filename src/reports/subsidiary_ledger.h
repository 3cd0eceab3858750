#pragma once
#include "reports/ledger_accounts.h"
#include "ui/list_print_settings.h"

// The subsidiary ledger per account (FormcetakBukupembantu): the treasurer's
// deposits into the bank (ledger rows with KDBANK 20) of one account booked
// in one month, and in the header the account's deposits of the month,
// before it and up to it within the year.

// The month's deposits of the account in the year (two digits), in booking
// order, each with its taxpayer's register columns (none for a deposit
// without a taxpayer) and its account's name NMREK; the asset rental rows
// also carry BNAMA and BAL.
ListQuery subsidiaryLedgerRows(const LedgerAccount &account, int year, int month);

// The header: judul (the account's name in capitals), bulanini, bulanstr (the month's name), sd_bulanlalu and
// sd_bulanini, the sums as whole rupiah, all three empty when the account
// has no deposit in the year. Reads the database; throws DbError.
QList<ReportJob::Field> subsidiaryLedgerHeader(const LedgerAccount &account, int year, int month);

ListPrintSettings subsidiaryLedgerSettings();
