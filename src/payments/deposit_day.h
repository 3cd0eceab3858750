#pragma once
#include <QDate>
#include <QPair>
#include <QString>
#include <QVariant>

// The ledger's deposit day THSET, BLSET, HRSET of a date, as values to bind.
// A date outside the years the triples hold (2000 to 2099) gives values no
// row has, so a selection by it finds nothing.
struct DepositDay {
    QVariant year2;
    QVariant month;
    QVariant day;
    // The day as one number yymmdd, for ranges of days.
    QVariant ordinal;
};

DepositDay depositDayOf(const QDate &date);
