#pragma once
#include <QList>
#include <QString>

#include <limits>
#include <optional>

// Numbers typed by the operator: one whole number, or several separated by
// commas ("12,15" or "12, 15"). Everything is checked before a statement is
// built, so each number can be bound to a placeholder of its own and no typed
// text ever reaches the SQL.

// The largest value a digit column (INTEGER) holds.
inline constexpr qint64 kLargestDigitValue = std::numeric_limits<qint32>::max();

// The text as a number when it is nothing but the digits 0 to 9 (blanks
// around them allowed) and at most `largest`.
std::optional<qint64> parseWholeNumber(const QString &text, qint64 largest = kLargestDigitValue);

struct NumberList {
    QList<qint64> numbers; // in the order typed
    QString error;         // for the operator; empty when every item is a number

    bool ok() const { return error.isEmpty(); }
};

// Splits the text at the commas and reads each item as a whole number.
// Blank text gives an empty list. An empty item, an item that is not a
// number or one that is too large refuses the whole list with a message that
// names it.
NumberList parseNumberList(const QString &text, qint64 largest = kLargestDigitValue);
