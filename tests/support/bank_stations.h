#pragma once
#include "payments/ledger_rows.h"

// The three bank stations that validate a slip, named for a test's trace.
struct NamedBankStation {
    const char *what;
    SlipValidation how;
};
inline constexpr NamedBankStation kBankStations[] = {{"bank station", SlipValidation::Bank},
                                                     {"older slips' station", SlipValidation::Older},
                                                     {"interest and penalty station", SlipValidation::PenaltyOnly}};
