#pragma once
#include "common/decimal.h"

#include <ostream>

// Decimals in test tables and failure messages.
inline Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

inline void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.toString().toStdString();
}
