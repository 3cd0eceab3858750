/*
 * Splits an account number into its four numeric parts and supplies the input mask and blank text
 * for typing one. The office prefix in front can vary in length, so parseAccountText() counts from
 * the end of the text. accountInputMask() and emptyAccountText() append the same group widths to
 * the prefix; those widths and the parser's offsets have to change together.
 */
#include "payments/account_text.h"

#include "common/ini_file.h"
#include "common/number_list.h"
#include "ui/office_texts.h"

#include <optional>

namespace {

const QString kWrongRental = QStringLiteral("Rekening Sewa Aset Salah...!!!");
constexpr int kAssetRentalKind = 23;

// The part of `width` characters that ends `fromEnd` characters before the end.
std::optional<int> partFromEnd(const QString &text, int fromEnd, int width)
{
    const int start = text.size() - fromEnd - width;
    if (start < 0)
        return std::nullopt;
    const auto value = parseWholeNumber(text.mid(start, width));
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

// Catches a missing digit that shifts the groups: "4-1-1-5-12" has a 1 instead of a dash six
// places from the end, so it is refused.
bool separatorsInPlace(const QString &text)
{
    for (int fromEnd : {3, 6, 8})
        if (text.size() < fromEnd || text.at(text.size() - fromEnd) != QLatin1Char('-'))
            return false;
    return true;
}

} // namespace

AccountText parseAccountText(const QString &text, AccountMask mask)
{
    AccountText result;
    // For "4-1-1-05-12" these give jen 12, ayt 5, pjk 1 and pad 1.
    const auto jen = partFromEnd(text, 0, 2);
    const auto ayt = partFromEnd(text, 3, 2);
    const auto pjk = partFromEnd(text, 6, 1);
    const auto pad = partFromEnd(text, 8, 1);
    if (!separatorsInPlace(text) || !jen || !ayt || !pjk || !pad) {
        result.error = office_texts::accountEmpty();
        return result;
    }
    result = {*pad, *pjk, *ayt, *jen, QString()};
    // An ayt of 0 is refused only beside a jen above 0; with both at 0 the text passes.
    if (result.ayt <= 0 && result.jen > 0)
        result.error = office_texts::accountEmpty();
    else if (mask == AccountMask::TaxAndKind && result.pjk == 1 && result.ayt == kAssetRentalKind)
        result.error = kWrongRental;
    return result;
}

QString officeAccountPrefix(const QString &confIni)
{
    const QByteArray prefix = ReadIni(confIni, "kantor", "rekeningorganisasi", "1-20- 1-20-26-0-0-");
    return QString::fromUtf8(prefix);
}

QString accountInputMask(const QString &prefix, AccountMask mask)
{
    // Characters with a meaning in a Qt input mask. A backslash keeps them literal, so a prefix
    // "1-20-" becomes "1-2\0-" and its 0 is not taken for a place to type in.
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb<>!;\\[]{}");
    QString fixed;
    for (const QChar c : prefix) {
        if (special.contains(c))
            fixed += QLatin1Char('\\');
        fixed += c;
    }
    // Each 9 is a digit to type, the other groups are fixed, and the space after the semicolon
    // stands for an unfilled place.
    switch (mask) {
    case AccountMask::KindAndSubKind: return fixed + QStringLiteral("4-1-1-99-99; ");
    case AccountMask::TaxAndKind: return fixed + QStringLiteral("4-1-9-99-99; ");
    case AccountMask::RevenueTaxAndKind: break;
    }
    return fixed + QStringLiteral("4-9-9-99-99; ");
}

QString emptyAccountText(const QString &prefix)
{
    return prefix + QStringLiteral("4-1-1-  -  ");
}
