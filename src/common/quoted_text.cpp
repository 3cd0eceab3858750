/*
 * Shortens long text for messages; a cut result has 83 characters.
 */
#include "common/quoted_text.h"

QString quotedText(const QString &text)
{
    constexpr qsizetype kLongest = 80;
    if (text.size() <= kLongest)
        return text;
    return text.left(kLongest) + QStringLiteral("...");
}
