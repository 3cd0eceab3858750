#pragma once
#include <QString>
#include <QVariant>

// The three sums of the books set against a month: the amounts RPSET booked
// in the month (BLSET = :month), before it and up to it. Each is a
// conditional sum over every row of a group, so every group has all three.
// `row` qualifies the ledger's columns (a fixed alias of the code).
QString monthSumColumns(const QString &row, const QString &month, const QString &before, const QString &upTo);

// A sum as the header sends it: the whole rupiah as plain digits ("150000"),
// an empty text for null.
QString sumText(const QVariant &sum);
