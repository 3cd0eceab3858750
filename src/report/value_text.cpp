#include "report/value_text.h"

#include "common/decimal.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// "15 Maret 2024", "15 Mar 2024", "Maret 2024": the office's month names, long and short.
const QRegularExpression &dateInWords()
{
    static const QRegularExpression pattern = [] {
        const QLocale indonesian = Decimal::indonesian(); // as dates are formatted
        QStringList months;
        for (int m = 1; m <= 12; ++m) {
            months << QRegularExpression::escape(indonesian.monthName(m, QLocale::LongFormat))
                   << QRegularExpression::escape(indonesian.monthName(m, QLocale::ShortFormat));
        }
        return QRegularExpression(QStringLiteral(R"(^(\d{1,2}[ \-])?(%1)[ \-]\d{4}$)").arg(months.join(u'|')),
                                  QRegularExpression::CaseInsensitiveOption);
    }();
    return pattern;
}

} // namespace

bool isValueText(QStringView text)
{
    // No value is longer; the cap keeps the check cheap on long runs without blanks.
    constexpr qsizetype kLongestValue = 64;
    text = text.trimmed();
    if (text.isEmpty() || text.size() > kLongestValue)
        return false;
    static const QRegularExpression value(QStringLiteral(R"(^\(?(Rp\.?\s?)?[-+]?[\d.,/:\-]*\d[\d.,/:\-]*\)?%?$)"));
    static const QRegularExpression code(QStringLiteral(R"(^[A-Z]{1,3}[.\-/]\d[\d.\-/]*\d$)"));
    if (value.match(text).hasMatch() || code.match(text).hasMatch())
        return true;
    // Most texts are words: only one that starts with a day or a month can be a date.
    const QChar first = text.front();
    return (first.isDigit() || first.isLetter()) && dateInWords().match(text).hasMatch();
}

std::vector<TextToken> textTokens(QStringView text)
{
    std::vector<TextToken> words;
    for (qsizetype i = 0; i < text.size();) {
        while (i < text.size() && text[i].isSpace())
            ++i;
        const qsizetype from = i;
        while (i < text.size() && !text[i].isSpace())
            ++i;
        if (i > from)
            words.push_back({from, i});
    }
    const auto hasDigit = [&](const TextToken &t) {
        return std::any_of(text.begin() + t.from, text.begin() + t.to, [](QChar c) { return c.isDigit(); });
    };
    std::vector<TextToken> tokens;
    for (size_t i = 0; i < words.size();) {
        size_t joined = 1;
        // every value of several words ends in a number
        for (size_t n = std::min<size_t>(3, words.size() - i); n > 1 && joined == 1; --n) {
            QStringView joinedText = text.mid(words[i].from, words[i + n - 1].to - words[i].from);
            while (joinedText.size() > 1 && QStringView(u".,:;)").contains(joinedText.back()))
                joinedText.chop(1); // "sampai 15 Maret 2024:"
            if (hasDigit(words[i + n - 1]) && isValueText(joinedText))
                joined = n;
        }
        tokens.push_back({words[i].from, words[i + joined - 1].to});
        i += joined;
    }
    return tokens;
}
