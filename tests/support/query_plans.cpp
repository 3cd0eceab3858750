/*
 * Helps tests check how the engine would run a statement. withValues() turns a statement with
 * named placeholders into plain text, and sorts() has the engine explain a statement and searches
 * the plan for a sorting step.
 */
#include "query_plans.h"

#include "db/db_error.h"
#include "db/dialect.h"

#include <QRegularExpression>
#include <QSqlQuery>

QString withValues(QString sql, const QHash<QString, QVariant> &values)
{
    static const QRegularExpression placeholder(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QRegularExpressionMatch m;
    while ((m = placeholder.match(sql)).hasMatch()) {
        const QVariant value = values.value(m.captured(1));
        // Values are texts or whole numbers: O'Neil becomes 'O''Neil', while a placeholder missing
        // from the values becomes 0.
        const QString literal = value.typeId() == QMetaType::QString
                                    ? QLatin1Char('\'') + value.toString().replace("'", "''") + QLatin1Char('\'')
                                    : QString::number(value.toLongLong());
        sql.replace(m.capturedStart(), m.capturedLength(), literal);
    }
    return sql;
}

bool sorts(const QSqlDatabase &db, const QString &sql)
{
    const bool sqlite = engineOf(db) == Engine::SQLite;
    QSqlQuery q = runSql(db, (sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + sql);
    QString plan;
    while (q.next())
        plan += q.value(sqlite ? 3 : 0).toString() + QLatin1Char('\n');
    // SQLite reports a sort as a temporary B-tree, PostgreSQL as a Sort node.
    return plan.contains(sqlite ? QStringLiteral("TEMP B-TREE") : QStringLiteral("Sort"));
}
