#include "db/list_query.h"

#include "db/column_spelling.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/placeholders.h"
#include "db/typed_text.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QString placeholder(int condition, int value)
{
    return QStringLiteral("lf%1_%2").arg(condition).arg(value);
}

QString placeholders(int condition, qsizetype count)
{
    QStringList names;
    for (int v = 0; v < count; ++v)
        names << QLatin1Char(':') + placeholder(condition, v);
    return names.join(QStringLiteral(", "));
}

// A list of taxpayer numbers on the column the list's order starts from as
// COALESCE(column, 0) is compared on that key: the engine then seeks the
// few numbers in the order's index, where on the bare column SQLite read
// the index along the whole year and filtered. The two agree for every
// number but 0, which the key gives an empty column too.
QString comparedColumn(const ListQuery &query, const ListFilter::Condition &cond)
{
    const QString key = QStringLiteral("COALESCE(%1, 0)").arg(cond.column);
    if (cond.op != ListFilter::Op::OneOf || !query.groupBy.isEmpty() || query.keys.value(0) != key)
        return cond.column;
    for (const QVariant &value : cond.values) {
        bool number = false;
        if (value.toLongLong(&number) == 0 || !number)
            return cond.column;
    }
    return key;
}

} // namespace

PagedSelect ListFilter::select(const ListQuery &query) const
{
    QStringList where;
    if (!query.where.isEmpty())
        where << QLatin1Char('(') + query.where + QLatin1Char(')');
    for (int c = 0; c < conditions_.size(); ++c) {
        const Condition &cond = conditions_[c];
        switch (cond.op) {
        case Op::Equal: where << QStringLiteral("%1 = :%2").arg(cond.column, placeholder(c, 0)); break;
        case Op::Between:
            where << QStringLiteral("%1 BETWEEN :%2 AND :%3").arg(cond.column, placeholder(c, 0), placeholder(c, 1));
            break;
        case Op::OneOf:
            // an empty list selects nothing
            where << (cond.values.isEmpty()
                          ? QStringLiteral("1 = 0")
                          : QStringLiteral("%1 IN (%2)")
                                .arg(comparedColumn(query, cond), placeholders(c, cond.values.size())));
            break;
        case Op::Contains:
            where << QStringLiteral("UPPER(%1) LIKE :%2").arg(cond.column, placeholder(c, 0)) + kLikeEscape;
            break;
        case Op::Excluding:
            if (!cond.values.isEmpty())
                where << QStringLiteral("%1 NOT IN (%2)").arg(cond.column, placeholders(c, cond.values.size()));
            break;
        case Op::Range:
            if (!cond.values.value(0).isNull())
                where << QStringLiteral("%1 >= :%2").arg(cond.column, placeholder(c, 0));
            if (!cond.values.value(1).isNull())
                where << QStringLiteral("%1 < :%2").arg(cond.column, placeholder(c, 1));
            break;
        }
    }
    if (query.groupBy.isEmpty())
        return PagedSelect{query.columns, query.from, where.join(QStringLiteral(" AND ")), query.keys};
    // the groups as a table of their own, so the order and a count see only them
    QString groups = QStringLiteral("SELECT %1 FROM %2").arg(query.columns, query.from);
    if (!where.isEmpty())
        groups += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    groups += QStringLiteral(" GROUP BY ") + query.groupBy;
    if (!query.having.isEmpty())
        groups += QStringLiteral(" HAVING ") + query.having;
    return PagedSelect{QStringLiteral("g.*"), QLatin1Char('(') + groups + QStringLiteral(") g"), QString(), query.keys};
}

ListFilter ListFilter::without(const QString &column) const
{
    ListFilter kept;
    for (const Condition &cond : conditions_) {
        if (cond.column != column)
            kept.conditions_.append(cond);
    }
    return kept;
}

ListFilter ListFilter::comparing(const QString &column, const QString &other) const
{
    ListFilter moved = *this;
    for (Condition &cond : moved.conditions_) {
        if (cond.column == column)
            cond.column = other;
    }
    return moved;
}

QHash<QString, QVariant> ListFilter::params(const ListQuery &query) const
{
    QHash<QString, QVariant> values = query.params;
    for (int c = 0; c < conditions_.size(); ++c) {
        const Condition &cond = conditions_[c];
        for (int v = 0; v < cond.values.size(); ++v) {
            const QVariant &value = cond.values[v];
            if (cond.op == Op::Range && value.isNull())
                continue; // an open side has no placeholder
            values.insert(placeholder(c, v),
                          cond.op == Op::Contains ? QVariant(likeContainsPattern(value.toString().toUpper())) : value);
        }
    }
    return values;
}

ListRows readListRows(const ListQuery &query, const ListFilter &filter)
{
    return readRows(filter.select(query).sql(), filter.params(query));
}

ListRows readRows(const QString &sql, const QHash<QString, QVariant> &params)
{
    // forward only: SQLite steps through the rows, PostgreSQL's driver takes
    // them from the server one by one, so only the packed rows grow
    QSqlQuery q(QSqlDatabase::database(kConnRecord, false));
    q.setForwardOnly(true);
    prepareOrThrow(q, sql);
    QHash<QString, QVariant> lower;
    for (auto it = params.begin(); it != params.end(); ++it)
        lower.insert(it.key().toLower(), it.value());
    for (const QString &p : namedPlaceholders(sql))
        q.bindValue(QLatin1Char(':') + p, bindableValue(lower.value(p.toLower())));
    execOrThrow(q);
    const QSqlRecord shape = q.record();
    QStringList fields;
    for (int i = 0; i < shape.count(); ++i)
        fields << shape.fieldName(i);
    ListRows rows(column_spelling::asWritten(fields, sql)); // the same names on both engines
    while (q.isSelect() && q.next()) {
        for (int i = 0; i < shape.count(); ++i)
            rows.addValue(q.value(i));
    }
    q.finish();
    return rows;
}
