/*
 * One scanner decides what counts as a named placeholder, and both public functions work from the
 * positions it reports, so they agree on the names and their order. Names are compared without
 * regard to case.
 */
#include "db/placeholders.h"

#include <functional>

namespace {

// Calls found(start, length) for every named placeholder: the colon's
// position and the length of the name after it.
void scanPlaceholders(const QString &sql, const std::function<void(qsizetype, qsizetype)> &found)
{
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            // A doubled quote inside a text closes and reopens it at once, so what follows still
            // counts as quoted.
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(':')) {
            if (i + 1 < sql.size() && sql[i + 1] == QLatin1Char(':')) {
                ++i; // a cast, not a parameter
                continue;
            }
            qsizetype j = i + 1;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
            if (j > i + 1)
                found(i, j - i - 1);
            // The loop's own ++i then lands on the first character after the name.
            i = j - 1;
        }
    }
}

} // namespace

QStringList namedPlaceholders(const QString &sql)
{
    QStringList names;
    scanPlaceholders(sql, [&](qsizetype at, qsizetype length) {
        const QString name = sql.mid(at + 1, length);
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    });
    return names;
}

// "a = :x AND b = :y OR c = :X" becomes "a = $1 AND b = $2 OR c = $1", with names x and y. The
// list passed in is emptied first and must not be null.
QString positionalPlaceholders(const QString &sql, QStringList *names)
{
    QString result;
    qsizetype copied = 0;
    names->clear();
    scanPlaceholders(sql, [&](qsizetype at, qsizetype length) {
        const QString name = sql.mid(at + 1, length);
        qsizetype number = 0;
        while (number < names->size() && names->at(number).compare(name, Qt::CaseInsensitive) != 0)
            ++number;
        if (number == names->size())
            names->append(name);
        result += QStringView(sql).mid(copied, at - copied);
        result += QLatin1Char('$') + QString::number(number + 1);
        // Skips the colon and the name, so the next copy starts just after them.
        copied = at + 1 + length;
    });
    return result + sql.mid(copied);
}
