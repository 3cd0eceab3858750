/*
 * Spells an amount in Indonesian words by recursion over ever smaller groups of digits. Terbilang
 * reduces the text to digits and gives up to nine of them to TerbilangBilangan; longer ones go to
 * headAndTail, which calls Terbilang again for both parts.
 */
#include "common/terbilang.h"

#include <array>

QString HanyaAngka(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits;
}

QString KataSatuan(int n)
{
    static const std::array<const char *, 12> words = {
        "", "Satu", "Dua", "Tiga", "Empat", "Lima", "Enam", "Tujuh", "Delapan", "Sembilan", "Sepuluh", "Sebelas",
    };
    if (n < 0 || n >= int(words.size()))
        return {};
    return QString::fromLatin1(words[size_t(n)]);
}

QString TerbilangBilangan(qint64 n)
{
    if (n < 0)
        return {};
    // Zero gives a lone blank, because KataSatuan has no word for it; the blank of a zero group
    // comes from here.
    if (n < 12)
        return QStringLiteral(" ") + KataSatuan(int(n));
    if (n < 20)
        return TerbilangBilangan(n - 10) + QStringLiteral(" belas");
    if (n < 100)
        return TerbilangBilangan(n / 10) + QStringLiteral(" puluh") + TerbilangBilangan(n % 10);
    if (n < 200)
        return QStringLiteral(" Seratus") + TerbilangBilangan(n - 100);
    if (n < 1000)
        return TerbilangBilangan(n / 100) + QStringLiteral(" ratus") + TerbilangBilangan(n % 100);
    if (n < 2000)
        return QStringLiteral(" Seribu") + TerbilangBilangan(n - 1000);
    // 21500 splits into 21 and 500 and gives " Dua puluh Satu Ribu Lima ratus ", the last blank
    // being the zero rest of 500.
    if (n < 1000000)
        return TerbilangBilangan(n / 1000) + QStringLiteral(" Ribu") + TerbilangBilangan(n % 1000);
    if (n < 1000000000)
        return TerbilangBilangan(n / 1000000) + QStringLiteral(" Juta") + TerbilangBilangan(n % 1000000);
    return {};
}

namespace {

// Splits the digits into a head and a tail of tailDigits digits and joins
// their words with the group word, which is left out when the head is zero.
QString headAndTail(const QString &digits, int tailDigits, const QString &groupWord)
{
    const QString head = digits.left(digits.size() - tailDigits);
    const QString tail = digits.right(tailDigits);
    // Leading zeros can make the head zero: "0000000005" has the head "0", which adds its blank
    // but no " milyar".
    const bool headIsZero = head.toLongLong() == 0;
    return Terbilang(head) + (headIsZero ? QString() : groupWord) + Terbilang(tail);
}

} // namespace

QString Terbilang(const QString &text)
{
    const QString digits = HanyaAngka(text);
    const int length = int(digits.size());
    if (length == 0)
        return {};
    // Nine digits are at most 999,999,999, the largest number TerbilangBilangan can spell.
    if (length <= 9)
        return TerbilangBilangan(digits.toLongLong());
    if (length <= 12)
        return headAndTail(digits, 9, QStringLiteral(" milyar"));
    if (length <= 15)
        return headAndTail(digits, 12, QStringLiteral(" trilyun"));
    return QStringLiteral("0");
}
