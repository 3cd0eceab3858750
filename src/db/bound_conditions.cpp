/*
 * Builds the conditions of a search piece by piece, keeping the values apart from the SQL under
 * placeholder names. A name must not be used twice for different values: params_ is a hash, so the
 * later value replaces the earlier one. Text searches also mark the result as scattered and, on
 * SQLite, may add an id set from the text index.
 */
#include "db/bound_conditions.h"

#include "db/bound_query.h"
#include "db/text_index.h"
#include "db/typed_text.h"

QString BoundConditions::bind(const QString &name, const QVariant &value)
{
    params_.insert(name, value);
    return QLatin1Char(':') + name;
}

void BoundConditions::add(const QString &condition)
{
    // Even the first condition gets the " AND ", so sql() has to follow a condition already in the
    // statement.
    sql_ += QStringLiteral(" AND ") + condition;
}

void BoundConditions::addEqual(const QString &column, const QString &name, const QVariant &value)
{
    add(QStringLiteral("%1 = %2").arg(column, bind(name, value)));
}

void BoundConditions::addContains(const QString &column, const QString &name, const QString &text)
{
    bind(name, containsPattern(engine_, text));
    add(containsCondition(engine_, column, name));
    scattered_ = true;
    addIndexedIds({column}, name, text);
}

void BoundConditions::addContains(const QStringList &columns, const QString &name, const QString &text)
{
    const QString pattern = containsPattern(engine_, text);
    QStringList any;
    for (int i = 0; i < columns.size(); ++i) {
        const QString numbered = name + QString::number(i + 1);
        bind(numbered, pattern);
        any << containsCondition(engine_, columns[i], numbered);
    }
    // AND binds tighter than OR: without the brackets, a match in one column would let a row past
    // the other conditions.
    add(QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    scattered_ = true;
    addIndexedIds(columns, name, text);
}

void BoundConditions::addIndexedIds(const QStringList &columns, const QString &name, const QString &text)
{
    if (engine_ != Engine::SQLite) // PostgreSQL's planner uses its trigram indexes itself
        return;
    // A one-column search has already bound its pattern under the plain name; the suffix keeps the
    // index query from replacing it.
    const QString placeholder = name + QStringLiteral("_teks");
    // the index is asked for the text as it is bound, control characters dropped
    const IndexedText indexed = indexedText(columns, placeholder, bindableValue(text).toString());
    if (indexed.isEmpty())
        return;
    bind(placeholder, indexed.query);
    idSets_ << PagedSelect::IdSet{rowIdColumnOf(columns.first()), indexed.ids, indexed.estimate, placeholder,
                                  indexed.parts};
}

void BoundConditions::addOneOf(const QString &column, const QString &name, const QList<qint64> &numbers)
{
    // A single number is bound under the plain name; 4 and 7 give IN (:name0, :name1).
    if (numbers.size() == 1)
        addEqual(column, name, numbers.first());
    else if (!numbers.isEmpty())
        add(QStringLiteral("%1 IN (%2)").arg(column, bindList(name, numbers)));
}

QString BoundConditions::bindList(const QString &name, const QList<qint64> &numbers)
{
    // Numbered from 0 to match placeholderList, unlike addContains, which counts from 1.
    for (int i = 0; i < numbers.size(); ++i)
        bind(name + QString::number(i), numbers[i]);
    return placeholderList(name, numbers.size());
}

bool codeChosen(const QVariant &code)
{
    // A code of 0 counts as chosen, since its text is "0".
    return code.isValid() && !code.isNull() && !code.toString().trimmed().isEmpty();
}
