#pragma once
#include <QString>

// The form of a typed payment number (NOSSP, NOSET): letters, digits, ".",
// "/" and "-", at most 50 characters. Empty when `number` has that form,
// else the message to show. An empty number is the caller's own decision.
QString paymentNumberFormatError(const QString &number);
