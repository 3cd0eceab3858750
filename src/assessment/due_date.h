#pragma once
#include <QDate>
#include <QString>

#include <optional>

// Due dates the assessment searches propose from the assessment date D. The
// operator may overwrite them. A proposal that falls on a Saturday moves to
// the Monday (+2 days), on a Sunday to the Monday (+1 day); no other holidays
// are known.
QDate proposedDueDateEntertainment(const QDate &assessedOn);                    // D + 1
QDate proposedDueDateAdvertising(const QDate &assessedOn, const QString &kind); // "T": D + 30, else D + 1
QDate proposedDueDateOnEdit(const QDate &assessedOn);                           // edit and reprint: D + 30

// Groundwater: in the month after D, the 10th when D's day is 10 or less,
// else the same day number; no weekend roll. A day the month lacks (31 March
// gives 31 April) is no proposal: the field stays empty and must be typed.
std::optional<QDate> proposedDueDateGroundwater(const QDate &assessedOn);
