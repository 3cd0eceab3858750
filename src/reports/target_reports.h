#pragma once
#include "reports/ledger_accounts.h"
#include "ui/list_print_settings.h"

#include <optional>

// The receipts of a year against the budget targets: one window told four
// times. Each sums per account the receipts (ledger rows other than the
// treasurer's deposits, KDBANK 20) of the year booked in the month, before
// it and up to it, beside the account's target of that year
// (TARGETANGGARAN: every target row of the account and year added up, 0
// without one).
enum class TargetReport {
    MonthlyAttachment, // per account with receipts up to the month
    Percentage,        // per account of one tax kind with receipts up to the month
    Regional,          // per regional tax kind (PJK 1, asset rental left out)
    RegionalDetail,    // per sub-kind of a regional tax kind
};

// The rows for the year (two digits) and month; `kind` narrows the
// percentage report to the accounts of that tax kind.
ListQuery targetReportRows(TargetReport report, int year, int month, const std::optional<LedgerAccount> &kind = {});

ListPrintSettings targetReportSettings(TargetReport report);
