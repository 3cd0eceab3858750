/*
 * Reads typed numbers strictly: parseNumberList splits at the commas, parseWholeNumber accepts or
 * refuses each item, and refusal works out afterwards which message fits.
 */
#include "common/number_list.h"
#include "common/quoted_text.h"

#include <QStringList>

std::optional<qint64> parseWholeNumber(const QString &text, qint64 largest)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        // only ASCII digits: QChar::isDigit also takes the digits of other scripts
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        // Testing after each digit stops long input early: with the default limit the value
        // reaches at most 21474836479 before it is refused.
        if (value > largest)
            return std::nullopt;
    }
    return value;
}

namespace {

bool onlyDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Why an item of the list is not a number.
QString refusal(const QString &item, const QString &wholeText)
{
    if (item.isEmpty())
        return QStringLiteral("Ada nomor yang kosong di antara tanda koma: \"%1\"").arg(quotedText(wholeText));
    // parseWholeNumber refuses an item for being empty, holding a non-digit or exceeding the
    // limit, so plain digits here can only mean too large.
    if (onlyDigits(item))
        return QStringLiteral("Nomor %1 terlalu besar").arg(quotedText(item));
    return QStringLiteral("\"%1\" bukan nomor yang sah. Tulis nomor dengan angka saja, "
                          "dipisahkan tanda koma (contoh: 12,15)")
        .arg(quotedText(item));
}

} // namespace

NumberList parseNumberList(const QString &text, qint64 largest)
{
    NumberList list;
    // Without this, blank text would split into one empty item and be refused.
    if (text.trimmed().isEmpty())
        return list;
    for (const QString &item : text.split(QLatin1Char(','))) {
        const std::optional<qint64> number = parseWholeNumber(item, largest);
        if (!number) {
            // Numbers already read are dropped, so a caller never sees part of a refused list.
            list.numbers.clear();
            list.error = refusal(item.trimmed(), text.trimmed());
            return list;
        }
        list.numbers.append(*number);
    }
    return list;
}
