/*
 * Maps tax kind numbers to table names and back through one constant array that is scanned from
 * the top. The lookups and the list of kinds share that array, so a new row in it reaches all
 * three functions.
 */
#include "common/tax_kind.h"

#include <array>
#include <utility>

namespace {

struct TaxKind {
    const char *ayt;
    const char *table;
};

constexpr std::array<TaxKind, 9> kTaxKinds{{
    {"1", "sptht"},    // hotel
    {"2", "sptrm"},    // restaurant
    {"3", "spthi"},    // entertainment
    {"4", "sptre"},    // advertising
    {"7", "sptpk"},    // parking
    {"8", "sptibt"},   // groundwater
    {"9", "sptbr"},    // swiftlet nests
    {"11", "spttb"},   // land and building acquisition duty (BPHTB)
    {"23", "sptaset"}, // asset rental
}};

} // namespace

QString TabelPajak(const QString &ayt)
{
    for (const TaxKind &k : kTaxKinds)
        if (ayt == QLatin1String(k.ayt))
            return QString::fromLatin1(k.table);
    return QString();
}

QStringList taxKindsWithTable()
{
    QStringList kinds;
    for (const TaxKind &k : kTaxKinds)
        kinds << QString::fromLatin1(k.ayt);
    return kinds;
}

bool isTaxTable(const QString &table)
{
    // The comparison is exact and case-sensitive: "sptht" is found, "SPTHT" is not.
    for (const TaxKind &k : kTaxKinds)
        if (table == QLatin1String(k.table))
            return true;
    return false;
}
