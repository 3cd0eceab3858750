/*
 * Turns a date into ledger key values through PecahTanggal, with -1 throughout when it yields
 * none.
 */
#include "payments/deposit_day.h"

#include "common/date_triple.h"

DepositDay depositDayOf(const QDate &date)
{
    const auto triple = PecahTanggal(date);
    if (!triple)
        return {-1, -1, -1, -1};
    // Month and day stay below 100, so ordinals sort by date: 5 March 2024 gives 240305.
    return {triple->year2, triple->month, triple->day, triple->year2 * 10000 + triple->month * 100 + triple->day};
}
