#pragma once
#include <QStringView>

#include <vector>

// A number, an amount, a date or a register number as printed: digits with
// their separators, an optional sign, currency or percent; a date in words
// ("15 Maret 2024", "Maret 2024"); a taxpayer's number with its letter
// ("P.2.0000123.5.1"). Such a value is never cut, broken or clipped on
// any output.
bool isValueText(QStringView text);

// A piece of a paragraph that stays on one line: a word, or the words of
// one value ("15 Maret 2024", "Rp. 1.250.000") together.
struct TextToken {
    qsizetype from, to; // in its paragraph
};
std::vector<TextToken> textTokens(QStringView paragraph);
