#pragma once
#include <QString>

#include <ostream>

// Readable texts in test tables and failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
