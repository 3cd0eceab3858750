#pragma once
#include "issuing_fixture.h"

#include <QVariantMap>

namespace reprint_fixture {

// An issued record of 2025 (THP 25) with its number and assessment date
// (day, month, two-digit year); groundwater records are officially assessed
// unless `more` says otherwise.
inline qint64 addIssued(const char *table, int nopok, int blp, int number, int hrskp, int blskp, int thskp,
                        const QVariantMap &more = {})
{
    QVariantMap columns{{"NOUSKP", number}, {"NOSKP", number}, {"HRSKP", hrskp}, {"BLSKP", blskp}, {"THSKP", thskp}};
    if (QLatin1String(table) == QLatin1String("sptibt"))
        columns.insert("CARA", "O");
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        columns.insert(it.key(), it.value());
    return issuing_fixture::addRecord(table, nopok, blp, columns);
}

} // namespace reprint_fixture
