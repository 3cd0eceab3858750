#include "db/column_spelling.h"

#include "db/migrations.h"

#include <QHash>
#include <QRegularExpression>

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

// The words of a statement as writtenIn finds them, read in one pass: a
// statement of a hundred columns would otherwise be searched (and a pattern
// built) once per column, each time a dataset opens.
class WordsOf {
public:
    explicit WordsOf(const QString &sql)
        : sql_(sql)
    {
        static const QRegularExpression alias(QStringLiteral("\\bAS\\s+([A-Za-z0-9_]+)(?![A-Za-z0-9_])"),
                                              QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression word(QStringLiteral("(?<![A-Za-z0-9_:])([A-Za-z0-9_]+)(?![A-Za-z0-9_(])"));
        for (const QRegularExpressionMatch &match : alias.globalMatch(sql))
            aliases_[match.captured(1).toLower()] << match.captured(1);
        for (const QRegularExpressionMatch &match : word.globalMatch(sql)) {
            const QString spelling = match.captured(1);
            const QString key = spelling.toLower();
            if (!firstWritten_.contains(key))
                firstWritten_.insert(key, spelling);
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
    // a name of other characters ("?column?") is looked for on its own
    static bool isWord(const QString &name)
    {
        static const QRegularExpression plain(QStringLiteral("^[a-z0-9_]+$"));
        return plain.match(name).hasMatch();
    }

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
        if (!words)
            words.emplace(sql);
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
