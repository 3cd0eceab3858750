#pragma once
#include "db/list_query.h"

#include <optional>

// The statements of the receiving treasurer's books over the receipts ledger
// (seto). Receipts are the rows whose KDBANK is not 20, the treasurer's
// deposits into the bank those with KDBANK 20; each statement names which it
// reads, and every value is bound. Years are the two digits the ledger keeps
// (26 for 2026).

// Which ledger rows a day-per-account book sums.
enum class AccountDaySelection {
    Deposits,           // deposits booked on a tax-kind heading (JEN 0)
    Receipts,           // receipts; accounts without anything up to the day are left out
    RegisteredReceipts, // receipts of taxpayers who stand in the register
};

// A booking day of the ledger.
struct LedgerDay {
    int year; // two digits
    int month;
    int day;
};

// One row per account (PEND, PAD, PJK, AYT, JEN) booked in the day's month:
// HARI_INI the day's amounts, SD_HARILALU those before it, SD_HARIINI those up
// to and with it; NMREK the account's name (empty without one). The receipts
// of the registered taxpayers put NMREK before the amounts.
ListQuery accountDayQuery(AccountDaySelection selection, const LedgerDay &day);

// The general cash book: the receipts of a month, or of one day of it, row by
// row with the taxpayer's name ("PBB" without one) and district.
ListQuery cashBookQuery(int year, int month, std::optional<int> day);

// The list of receipts for the period typed: a year, with a month, with a day
// (each counting only with the larger ones), or the whole ledger. Each row
// under the name of its document; an instalment row carries its interest,
// whose own row is left out.
struct TypedBookingDate {
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
};
ListQuery receiptsListQuery(const TypedBookingDate &date);

// The daily recapitulation: one line per booking day of the month with
// receipts of a taxpayer, the tax and the interest and penalty received per
// tax kind and for the asset rental.
ListQuery dailyRecapQuery(int year, int month);
