/*
 * Decides with plain calculations, without database access, what counts as unpaid, which month
 * column a record falls in and what an instalment plan still owes.
 */
#include "collection/arrears_rules.h"

bool isUnpaidAssessment(const QVariant &noskp, const QVariant &rpssp)
{
    // An amount that gives no Decimal counts as nothing paid.
    const Decimal paid = Decimal::fromVariant(rpssp).value_or(Decimal());
    return noskp.toLongLong() > 0 && paid.isZero();
}

std::optional<int> arrearsMonthColumn(const QVariant &blp)
{
    const int month = blp.toInt();
    if (month < 1 || month > 12)
        return std::nullopt;
    return month;
}

InstalmentBalance instalmentBalance(const QList<InstalmentTermAmounts> &terms)
{
    InstalmentBalance balance;
    for (const InstalmentTermAmounts &term : terms) {
        balance.claimed += term.principal;
        balance.paid += term.paid;
    }
    balance.remaining = balance.claimed - balance.paid;
    return balance;
}
