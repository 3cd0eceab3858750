#pragma once
#include <QByteArray>
#include <QString>

// Left-fills text with "0" up to width; never shortens a longer text.
QString ZeroPad(const QString &text, int width);

// Replaces every byte by its bitwise complement. Applying it twice gives the
// input back, so the same routine scrambles and unscrambles conf.ini values.
QByteArray InvertText(const QByteArray &bytes);
