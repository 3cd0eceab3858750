/*
 * Picks the amounts of a bank slip by its kind. A table maps each kind to the columns that hold
 * its figures, and slipAmountsByKind() reads those columns from the record, so a new kind needs
 * only a new table entry.
 */
#include "guarantees/bank_slip_amounts.h"

namespace {

Decimal amount(const QSqlRecord &slip, const char *column)
{
    // A column without a usable number counts as zero.
    return Decimal::fromVariant(slip.value(QString::fromLatin1(column))).value_or(Decimal());
}

// The kinds of slip the validation knows, with the columns each one takes.
struct SlipKind {
    QStringList names;
    const char *interest;
    const char *penalty;
    const char *tax;
    QList<const char *> total;
    const char *interestRow;
    const char *penaltyRow;
};

const QList<SlipKind> &slipKinds()
{
    static const QList<SlipKind> kinds = {
        {{"SKPD", "SPTPD"}, "BUSKP", "DDSKP", "RPSKP", {"RPSKP", "BUSKP", "DDSKP"}, "BNG SKP", ""},
        {{"STPD"}, "BUSTP", "DDSTP", "RPSET", {"RPSTP"}, "BNG STP", "DND STP"},
        {{"SKPDKB"}, "BUKB", "DDKB", "RPSET", {"RPKB"}, "BNG SKB", "DND SKB"},
    };
    return kinds;
}

} // namespace

SlipAmounts slipAmountsByKind(const QString &kind, const QSqlRecord &slip)
{
    SlipAmounts amounts;
    const QString name = kind.trimmed();
    for (const SlipKind &k : slipKinds()) {
        // The loop runs on after a match, so a name may stand in one entry only; otherwise the
        // totals would add up.
        if (!k.names.contains(name))
            continue;
        amounts.interest = amount(slip, k.interest);
        amounts.penalty = amount(slip, k.penalty);
        amounts.tax = amount(slip, k.tax);
        // For an SKPD with tax 100, interest 2 and penalty 5 the total is 107; the other kinds
        // read theirs from a single column.
        for (const char *column : k.total)
            amounts.total += amount(slip, column);
        amounts.interestRowName = QString::fromLatin1(k.interestRow);
        amounts.penaltyRowName = QString::fromLatin1(k.penaltyRow);
    }
    return amounts;
}
