/*
 * Reads a typed year, month or taxpayer number into a value, a message naming the field, or
 * neither when the box is blank. ok() is therefore also true for a blank box, and a caller that
 * needs a value must test for it as well.
 */
#include "reports/typed_period.h"

#include "common/number_list.h"

namespace {

QString mustBe(const QString &field, const QString &what)
{
    return QStringLiteral("%1 harus diisi %2.").arg(field, what);
}

} // namespace

TypedNumber readYear(const QString &text, const QString &field)
{
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<qint64> n = parseWholeNumber(text, 9999);
    const qsizetype digits = text.trimmed().size();
    // Digits are counted on the trimmed text, so "5" gives 5 and "16" gives 16, while "016" is
    // refused.
    if (n && digits <= 2)
        return {static_cast<int>(*n), {}};
    // "2016" gives 16; "1998" gets its own message below, and "2150" falls through to the general
    // one.
    if (n && digits == 4 && *n >= 2000 && *n <= 2099)
        return {static_cast<int>(*n - 2000), {}};
    if (n && digits == 4 && *n < 2000)
        return {std::nullopt, QStringLiteral("%1: tahun sebelum 2000 tidak tercatat.").arg(field)};
    return {std::nullopt, mustBe(field, QStringLiteral("dua angka tahun (00 sampai 99)"))};
}

TypedNumber readMonth(const QString &text, const QString &field)
{
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<qint64> n = parseWholeNumber(text, 99);
    if (!n || *n < 1 || *n > 12)
        return {std::nullopt, mustBe(field, QStringLiteral("angka bulan 1 sampai 12"))};
    return {static_cast<int>(*n), {}};
}

TypedTaxpayer readTaxpayer(const QString &text, const QString &field)
{
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<qint64> n = parseWholeNumber(text);
    if (!n)
        return {std::nullopt, mustBe(field, QStringLiteral("nomor wajib pajak (angka saja)"))};
    return {*n, {}};
}
