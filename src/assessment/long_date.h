#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QString>

// A date as the letters write it, "05 Maret 2025"; empty for no date.
inline QString longDate(const QDate &date)
{
    return date.isValid() ? Decimal::indonesian().toString(date, QStringLiteral("dd MMMM yyyy")) : QString();
}
