#pragma once
#include "common/decimal.h"

#include <QList>
#include <QVariant>

#include <optional>

// The rules the arrears lists, warning letters and receivables books share.

// An assessment is in arrears when it was issued (NOSKP above 0) and nothing
// of it is paid (RPSSP empty or 0); a part payment takes it off the lists.
bool isUnpaidAssessment(const QVariant &noskp, const QVariant &rpssp);

// The month column of the arrears list a record counts in: its period month
// 1 to 12; a yearly record (month 0) or a month above 12 counts only in the
// totals.
std::optional<int> arrearsMonthColumn(const QVariant &blp);

// The instalment state of an underpayment assessment from the terms of its
// plan, each term counted once: what the plan claims (the principals), what
// was paid, and what remains.
struct InstalmentTermAmounts {
    Decimal principal; // RPANG
    Decimal paid;      // RPSET
};
struct InstalmentBalance {
    Decimal claimed;   // Totaltagihan
    Decimal paid;      // Totalangsuran
    Decimal remaining; // sisangasur
};
InstalmentBalance instalmentBalance(const QList<InstalmentTermAmounts> &terms);
