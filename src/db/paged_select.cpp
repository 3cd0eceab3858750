#include "db/paged_select.h"

namespace {

QString whereClause(const QStringList &conditions)
{
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

QStringList baseConditions(const PagedSelect &s)
{
    return s.where.isEmpty() ? QStringList() : QStringList{QLatin1Char('(') + s.where + QLatin1Char(')')};
}

// The select list with the keys after it, in the given order; a negative
// limit reads every row.
QString pageStatement(const PagedSelect &s, const QStringList &conditions, const QStringList &order, int limit)
{
    QStringList selected{s.columns};
    for (int i = 0; i < s.keys.size(); ++i)
        selected << QStringLiteral("%1 AS %2").arg(s.keys[i], pageKeyName(i));
    const QString statement = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
                                  .arg(selected.join(QStringLiteral(", ")), s.from, whereClause(conditions),
                                       order.join(QStringLiteral(", ")));
    return limit < 0 ? statement : statement + QStringLiteral(" LIMIT %1").arg(limit);
}

// The row-value comparison of all the keys with a row's bound to :pagekey0..
QString afterRowCondition(const QStringList &keys)
{
    QStringList marks;
    for (int i = 0; i < keys.size(); ++i)
        marks << QLatin1Char(':') + pageKeyName(i);
    // ">=" and "<>" rather than ">": PostgreSQL estimates a row comparison
    // from its first column alone, and "> the common first value" made it
    // expect a few rows after the key where thousands follow; it then hashed
    // the join and sorted the rest for every page
    const QString row = keys.join(QStringLiteral(", ")), after = marks.join(QStringLiteral(", "));
    return QStringLiteral("(%1) >= (%2) AND (%1) <> (%2)").arg(row, after);
}

} // namespace

QString pageKeyName(int n)
{
    return QStringLiteral("pagekey%1").arg(n);
}

QString PagedSelect::sql() const
{
    return QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
        .arg(columns, from, whereClause(baseConditions(*this)), keys.join(QStringLiteral(", ")));
}

QString PagedSelect::countSql() const
{
    const QString counted = countedWhere.isEmpty() ? where : countedWhere;
    return QStringLiteral("SELECT COUNT(*) FROM %1%2")
        .arg(from, whereClause(counted.isEmpty() ? QStringList()
                                                 : QStringList{QLatin1Char('(') + counted + QLatin1Char(')')}));
}

QString PagedSelect::pageSql(int equalKeys, int limit) const
{
    QStringList conditions = baseConditions(*this);
    if (equalKeys >= 0) {
        // an equal prefix and one greater key: both engines seek in the index
        for (int i = 0; i < equalKeys; ++i)
            conditions << QStringLiteral("%1 = :%2").arg(keys[i], pageKeyName(i));
        conditions << QStringLiteral("%1 > :%2").arg(keys[equalKeys], pageKeyName(equalKeys));
    }
    // the equal keys take no part in the order: SQLite would sort every
    // following row instead of reading the index in order
    return pageStatement(*this, conditions, keys.mid(qMax(equalKeys, 0)), limit);
}

QString PagedSelect::pageSqlAfterRow(int limit) const
{
    return pageStatement(*this, baseConditions(*this) << afterRowCondition(keys), keys, limit);
}
