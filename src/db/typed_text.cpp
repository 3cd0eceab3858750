/*
 * Prepares typed text for statements: it drops stray control characters from bound values and
 * turns a search text into a "contains" condition and pattern. The condition and its pattern must
 * be made for the same engine, since GLOB and LIKE have different wildcards and different ways to
 * take them literally.
 */
#include "db/typed_text.h"

#include <algorithm>

namespace {

bool isStrayControl(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0x7f;
}

} // namespace

QVariant bindableValue(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    // Text with nothing to remove goes back as the variant it came in, without a copy being built.
    if (std::none_of(text.begin(), text.end(), isStrayControl))
        return value;
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (!isStrayControl(c))
            clean += c;
    }
    return clean;
}

QString likeContainsPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        // The escape character is escaped as well, or a typed "!" would swallow the character
        // after it: "5%!" becomes "%5!%!!%".
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('!');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QString globContainsPattern(const QString &text)
{
    QString glob = QStringLiteral("*");
    for (const QChar c : text) {
        // GLOB has no escape character, so each wildcard is put in a bracket set of its own: "a*b"
        // becomes "*a[*]b*".
        switch (c.unicode()) {
        case '*': glob += QLatin1String("[*]"); break;
        case '?': glob += QLatin1String("[?]"); break;
        case '[': glob += QLatin1String("[[]"); break;
        default: glob += c;
        }
    }
    return glob + QLatin1Char('*');
}

QString containsCondition(Engine engine, const QString &column, const QString &placeholder)
{
    if (engine == Engine::SQLite) // SQLite's LIKE ignores letter case
        return QStringLiteral("%1 GLOB :%2").arg(column, placeholder);
    return QStringLiteral("%1 LIKE :%2").arg(column, placeholder) + kLikeEscape;
}

QString containsPattern(Engine engine, const QString &text)
{
    return engine == Engine::SQLite ? globContainsPattern(text) : likeContainsPattern(text);
}
