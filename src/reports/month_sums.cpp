/*
 * Writes the month comparison columns for a grouped ledger query and turns the resulting sums into
 * header text.
 */
#include "reports/month_sums.h"

#include "common/decimal.h"

QString monthSumColumns(const QString &row, const QString &month, const QString &before, const QString &upTo)
{
    // For month 3 the "<" sum takes months 1 and 2, and "<=" takes 1 to 3.
    const auto sum = [&row](const char *comparison, const QString &name) {
        return QStringLiteral("SUM(CASE WHEN %1.BLSET %2 :month THEN %1.RPSET ELSE 0 END) AS %3")
            .arg(row, QLatin1String(comparison), name);
    };
    return sum("=", month) + QStringLiteral(", ") + sum("<", before) + QStringLiteral(", ") + sum("<=", upTo);
}

QString sumText(const QVariant &sum)
{
    if (sum.isNull())
        return {};
    // A value that does not read as a decimal also gives an empty text.
    const std::optional<Decimal> value = Decimal::fromVariant(sum);
    return value ? value->roundedToRupiah().toString() : QString();
}
