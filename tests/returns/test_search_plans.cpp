#include "common/tax_kind.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "register/taxpayer_search.h"
#include "returns/fpendataancari_search.h"
#include "test_database.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// The statement with its placeholders written out as numbers, since
// PostgreSQL explains no statement with parameters.
QString withNumbers(QString sql, const QHash<QString, QVariant> &values)
{
    static const QRegularExpression placeholder(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QRegularExpressionMatch m;
    while ((m = placeholder.match(sql)).hasMatch())
        sql.replace(m.capturedStart(), m.capturedLength(), QString::number(values.value(m.captured(1)).toLongLong()));
    return sql;
}

// Whether the engine sorts rows for the statement rather than reading them
// in the order of an index.
bool sorts(const QSqlDatabase &db, const QString &sql)
{
    const bool sqlite = engineOf(db) == Engine::SQLite;
    QSqlQuery q = runSql(db, (sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + sql);
    QString plan;
    while (q.next())
        plan += q.value(sqlite ? 3 : 0).toString() + QLatin1Char('\n');
    return plan.contains(sqlite ? QStringLiteral("TEMP B-TREE") : QStringLiteral("Sort"));
}

struct PlanCase {
    QString what;
    SearchStatement statement;
    // pages after a row that shares more keys hold at most the rows of one
    // return date and period, which SQLite may read by another index and sort
    int equalKeysChecked = 99;
};

} // namespace

class SearchPlans : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(SearchPlans);

// Every page of a grid's search comes out of an index in the grid's order:
// the first page and the pages after a row, whichever keys that row shares
// with the next.
TEST_P(SearchPlans, GridPagesReadAnIndexInOrder)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) == Engine::PostgreSQL)
        runSql(db, "SET enable_sort = off"); // a sort then shows only where no index serves

    QList<PlanCase> cases;
    for (const QString &ayt : taxKindsWithTable()) {
        TaxDataFilter filter;
        filter.ayt = ayt;
        cases.append({"every record of kind " + ayt, buildTaxDataSearch(filter).statement});
        filter.period = QDate(2025, 5, 1);
        cases.append({"May 2025 of kind " + ayt, buildTaxDataSearch(filter).statement, 3});
    }
    cases.append({"every taxpayer", buildTaxpayerSearch(ResultColumns::Register, {}, engineOf(db)).statement});

    for (const PlanCase &c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        const PagedSelect &select = c.statement.select;
        ASSERT_FALSE(select.isEmpty());
        QHash<QString, QVariant> values = c.statement.params;
        for (int i = 0; i < select.keys.size(); ++i)
            values.insert(pageKeyName(i), 3 + i);
        for (int equal = -1; equal < qMin(static_cast<int>(select.keys.size()), c.equalKeysChecked); ++equal)
            EXPECT_FALSE(sorts(db, withNumbers(select.pageSql(equal, 100), values)))
                << "after " << equal << " equal keys";
    }
    if (engineOf(db) == Engine::PostgreSQL)
        runSql(db, "RESET enable_sort");
}
