#include "db/column_spelling.h"

#include "db/migrations.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

// Every column the schema declares, by its name in lower case; where two
// tables spell a name differently, the spelling with capitals.
const QHash<QString, QString> &declaredColumns()
{
    static const QHash<QString, QString> columns = [] {
        static const QRegularExpression declared(
            QStringLiteral("\\b([A-Za-z_][A-Za-z0-9_]*)\\s+(?:INTEGER|VARCHAR|NUMERIC|TEXT|TIMESTAMP|DATE)\\b"));
        QHash<QString, QString> found;
        for (const Migration &m : bundledMigrations()) {
            for (const QRegularExpressionMatch &match : declared.globalMatch(m.sql)) {
                const QString name = match.captured(1);
                QString &kept = found[name.toLower()];
                if (kept.isEmpty() || name != name.toLower())
                    kept = name;
            }
        }
        return found;
    }();
    return columns;
}

// Where the statement writes the name as an alias ("AS name"), or else
// anywhere (not a function, a bound value or part of a longer name).
QList<QString> writtenIn(const QString &sql, const QString &name, bool asAlias)
{
    const QString word = QRegularExpression::escape(name);
    const QRegularExpression written(asAlias ? QStringLiteral("\\bAS\\s+(%1)(?![A-Za-z0-9_])").arg(word)
                                             : QStringLiteral("(?<![A-Za-z0-9_:])(%1)(?![A-Za-z0-9_(])").arg(word),
                                     QRegularExpression::CaseInsensitiveOption);
    QList<QString> spellings;
    for (const QRegularExpressionMatch &match : written.globalMatch(sql))
        spellings << match.captured(1);
    return spellings;
}

bool isWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

// a name of other characters ("?column?") is looked for on its own
bool isWord(const QString &name)
{
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return isWordCharacter(c) && !(c.unicode() >= 'A' && c.unicode() <= 'Z');
    });
}

// The words of a statement as writtenIn finds them, for the names asked
// (words in lower case), read in one pass over its characters: a statement
// of a hundred columns would otherwise be searched (and a pattern built)
// once per column, each time a dataset opens. A word not asked for is
// neither copied nor kept: a search's first page waited for that.
class WordsOf {
public:
    WordsOf(const QString &sql, const QSet<QString> &asked)
        : sql_(sql)
    {
        const qsizetype length = sql.size();
        QString lower;          // the word in lower case, its room used again
        qsizetype afterAs = -1; // where the last word "AS" ended
        for (qsizetype at = 0; at < length;) {
            if (!isWordCharacter(sql[at])) {
                ++at;
                continue;
            }
            const qsizetype start = at;
            while (at < length && isWordCharacter(sql[at]))
                ++at;
            lower.resize(at - start);
            for (qsizetype i = start; i < at; ++i)
                lower[i - start] = sql[i].toLower();
            // "AS", blanks, then the alias
            const bool alias = afterAs >= 0 && start > afterAs
                               && std::all_of(sql.begin() + afterAs, sql.begin() + start,
                                              [](QChar c) { return c.isSpace(); });
            afterAs = !alias && lower == QLatin1String("as") ? at : -1;
            if (!asked.contains(lower))
                continue;
            const QString word = sql.mid(start, at - start);
            if (alias)
                aliases_[lower] << word;
            // not a bound value (":name") nor a function
            const bool bound = start > 0 && sql[start - 1] == QLatin1Char(':');
            const bool function = at < length && sql[at] == QLatin1Char('(');
            if (!bound && !function && !firstWritten_.contains(lower))
                firstWritten_.insert(lower, word);
        }
    }

    QList<QString> aliases(const QString &name) const
    {
        return isWord(name) ? aliases_.value(name) : writtenIn(sql_, name, true);
    }

    QString firstWritten(const QString &name) const
    {
        return isWord(name) ? firstWritten_.value(name, name) : writtenIn(sql_, name, false).value(0, name);
    }

private:
    QString sql_;
    QHash<QString, QList<QString>> aliases_;
    QHash<QString, QString> firstWritten_;
};

} // namespace

namespace column_spelling {

QStringList asWritten(const QStringList &names, const QString &sql)
{
    QStringList spelled;
    QHash<QString, int> seen; // how often each name came before
    std::optional<WordsOf> words;
    for (const QString &name : names) {
        const int earlier = seen[name.toLower()]++;
        if (name != name.toLower()) {
            spelled << name; // the engine kept the spelling
            continue;
        }
        // SQLite names a column by its alias, a column it reads by its
        // declared name, and what else it computes as the statement writes
        // it; a name both aliased and read (x AS Name, t.*) is the alias first
        if (!words) {
            QSet<QString> asked;
            for (const QString &each : names)
                if (isWord(each))
                    asked.insert(each);
            words.emplace(sql, asked);
        }
        const QList<QString> aliases = words->aliases(name);
        const QString declared = declaredColumns().value(name);
        if (earlier < aliases.size())
            spelled << aliases.at(earlier);
        else if (!declared.isEmpty())
            spelled << declared;
        else
            spelled << words->firstWritten(name);
    }
    return spelled;
}

} // namespace column_spelling
