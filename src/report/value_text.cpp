#include "report/value_text.h"

#include <QRegularExpression>

bool isValueText(QStringView text)
{
    // No value is longer; the cap keeps the check cheap on long runs without blanks.
    constexpr qsizetype kLongestValue = 64;
    text = text.trimmed();
    if (text.isEmpty() || text.size() > kLongestValue)
        return false;
    // Most texts are words: a letter other than the currency's rules them out at once.
    const QChar first = text.front();
    if (first.isLetter() && first != QLatin1Char('R'))
        return false;
    static const QRegularExpression value(QStringLiteral(R"(^\(?(Rp\.?\s?)?[-+]?[\d.,/:\-]*\d[\d.,/:\-]*\)?%?$)"));
    return value.match(text).hasMatch();
}
