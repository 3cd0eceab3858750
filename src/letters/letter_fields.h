#pragma once
#include "common/decimal.h"

#include <QSqlRecord>
#include <QString>

#include <optional>

class NumberBox;
class QWidget;

// Small helpers of the letters' fields.

// An amount as it is stored: whole rupiah, a half rounded up.
inline Decimal wholeRupiah(const Decimal &amount)
{
    return amount.rounded(0, Decimal::Rounding::HalfUp);
}
// The value an amount is bound with: whole rupiah, or NULL when empty.
QVariant amountValue(const std::optional<Decimal> &amount);
// A stored amount; empty stays empty.
std::optional<Decimal> storedMoney(const QSqlRecord &record, const char *column);
// A stored amount, empty read as 0.
Decimal moneyOf(const QSqlRecord &record, const char *column);
// An amount as the office reads it: "1.234.567,00".
QString shownMoney(const Decimal &amount);
// Refuses the first box of `boxes` whose text is no number or is below 0,
// naming its caption.
bool amountsValid(const QList<QPair<NumberBox *, QString>> &boxes, QWidget *parent);
// The letter number `box` holds: a whole number above 0, else a message
// naming `caption` and none. Only what the clerk typed is held to the box's
// width; a number the window showed is taken as stored.
std::optional<qint64> typedLetterNumber(NumberBox *box, const QString &caption, QWidget *parent);
// After a save: when the letter went under another number than the one
// shown (another workstation took that one meanwhile), says so and shows
// the number stored.
void showStoredNumber(NumberBox *box, qint64 shown, qint64 stored, QWidget *parent);
