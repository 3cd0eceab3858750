#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

// The tax-object number (NOP) of a BPHTB record: six digit parts of two,
// two, three, three, three and four digits, stored in NOP1 ... NOP6 and shown
// joined by "." in a masked box whose first two parts, the region code, are
// fixed.

// Input mask of the number box: the region code "00.00" as literal
// characters, then three, three, three and four optional digits; an
// unfilled digit is a blank.
extern const QString kNopInputMask;
// The empty box: "00.00.   .   .   .    ".
extern const QString kEmptyNop;

// The columns NOP1 ... NOP6 in order.
const QStringList &nopColumns();

// The text split at every ".", each piece trimmed of blanks ("00.00.12 ..."
// gives "00", "00", "12", "", "", "").
QStringList splitNop(const QString &text);

// The values to store for the pieces: a piece of digits as its number, an
// empty piece as NULL. Absent pieces beyond the text are NULL too; an empty
// list when a piece holds anything but digits.
QVariantList nopValues(const QStringList &pieces);

// True when the values (from nopValues) hold every one of the six parts.
bool nopComplete(const QVariantList &values);

// The box text of the six stored parts: each left-filled with zeros to its
// width; an empty part stays blank.
QString joinNop(const QVariantList &parts);
