#pragma once
#include "table_rows.h"

// A row of an account table (tblrek, tblrektarget, bankbkp) under the
// office's own code 1.20.5.0.0.1.0 and the regional-tax head 4.1.1; the
// columns `values` names replace or add to it.
inline NamedValues officeAccount(const NamedValues &values)
{
    NamedValues row{{"URS", 1}, {"PEM", 20}, {"ORG", 5},  {"PRG", 0}, {"KGT", 0},
                    {"DIN", 1}, {"BID", 0},  {"PEND", 4}, {"PAD", 1}, {"PJK", 1}};
    overrideValues(row, values);
    return row;
}
