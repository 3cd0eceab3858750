/*
 * Pads text with leading zeros and flips the bits of byte strings, leaving the caller's values
 * unchanged.
 */
#include "common/text_routines.h"

QString ZeroPad(const QString &text, int width)
{
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), QLatin1Char('0')) + text;
}

QByteArray InvertText(const QByteArray &bytes)
{
    QByteArray out(bytes);
    for (char &c : out)
        c = static_cast<char>(~static_cast<unsigned char>(c));
    return out;
}
