#include "guarantees/bank_slip_amounts.h"

#include "common/number_list.h"
#include "ui/office_texts.h"

#include <optional>

namespace {

Decimal amount(const QSqlRecord &slip, const char *column)
{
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

// The part of `width` characters starting `fromEnd` characters before the
// end (1-based from the end, as the mask counts them).
std::optional<int> part(const QString &text, int fromEnd, int width)
{
    const int start = text.size() - fromEnd;
    if (start < 0)
        return std::nullopt;
    const auto value = parseWholeNumber(text.mid(start, width));
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

} // namespace

SlipAmounts slipAmountsByKind(const QString &kind, const QSqlRecord &slip)
{
    SlipAmounts amounts;
    const QString name = kind.trimmed();
    for (const SlipKind &k : slipKinds()) {
        if (!k.names.contains(name))
            continue;
        amounts.interest = amount(slip, k.interest);
        amounts.penalty = amount(slip, k.penalty);
        amounts.tax = amount(slip, k.tax);
        for (const char *column : k.total)
            amounts.total += amount(slip, column);
        amounts.interestRowName = QString::fromLatin1(k.interestRow);
        amounts.penaltyRowName = QString::fromLatin1(k.penaltyRow);
    }
    return amounts;
}

AccountParts accountPartsFromMask(const QString &text)
{
    AccountParts parts;
    // positions n-10, n-8, n-6, n-4 and n-1 of an n-character text
    const auto pend = part(text, 11, 1);
    const auto pad = part(text, 9, 1);
    const auto pjk = part(text, 7, 1);
    const auto ayt = part(text, 5, 2);
    const auto jen = part(text, 2, 2);
    if (!pend || !pad || !pjk || !ayt || !jen) {
        parts.error = office_texts::accountEmpty();
        return parts;
    }
    parts.pend = *pend;
    parts.pad = *pad;
    parts.pjk = *pjk;
    parts.ayt = *ayt;
    parts.jen = *jen;
    return parts;
}

LedgerTotals guaranteeLedgerTotals(const QList<LedgerReceipt> &yearReceipts, int month)
{
    LedgerTotals totals;
    for (const LedgerReceipt &r : yearReceipts) {
        if (r.month == month)
            totals.thisMonth += r.amount;
        if (r.month < month)
            totals.beforeMonth += r.amount;
        if (r.month <= month)
            totals.toMonth += r.amount;
    }
    return totals;
}
