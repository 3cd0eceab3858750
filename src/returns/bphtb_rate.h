#pragma once
#include "common/decimal.h"

class Dataset;

// The BPHTB rate row of an account (table refbphtbtarif, keyed by the
// thirteen account parts): the duty rate PCT in percent and the non-taxable
// acquisition value NPOPTKP.

// Opens `rate` on the row of the account whose thirteen parts the current
// row of `account` holds (an account row of tblrek or a tax record).
void openBphtbRate(Dataset *rate, const Dataset &account);

// The rate and the non-taxable value of the open rate row; 0 when the
// account has no row.
Decimal bphtbRatePercent(const Dataset &rate);
Decimal bphtbNonTaxable(const Dataset &rate);
