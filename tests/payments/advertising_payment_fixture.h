#pragma once
#include <QVariantMap>

// The columns of a permanent advertising record of taxpayer 1001 for 2025 at
// location 1, for the payments fixture's addRecord(): yearly (month and day
// 0), PAJAK 1,234,567 with the interest BUNGARP 15,000, its assessment due on
// 10 March 2025. `extra` sets further columns (or overrides).
inline QVariantMap advertisingRecord(const QVariantMap &extra = {})
{
    QVariantMap values{{"BLP", 0},     {"HRP", 0},         {"KE", 1},          {"KDRE", "T"},     {"AYT", 4},
                       {"JEN", 62},    {"PAJAK", 1234567}, {"BUNGARP", 15000}, {"THBSKP", 25},    {"BLBSKP", 3},
                       {"HRBSKP", 10}, {"NOSKP", " 15 "},  {"RPSKP", 1234567}, {"PAJAKP", 400000}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        values.insert(it.key(), it.value());
    return values;
}
