#include "db/db_error.h"
#include "db/dialect.h"
#include "db/sqlite_access.h"
#include "test_database.h"

#include <QSqlQuery>

namespace {
class SqliteSteps : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(SqliteSteps);

const QString kCountTo = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :most) SELECT COUNT(*) FROM n");
} // namespace

// A statement tried within a budget of steps is stopped there, and the
// connection's next statements run to their end again.
TEST_P(SqliteSteps, AStatementStoppedAtItsBudgetLeavesTheConnectionAsItWas)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) != Engine::SQLite) {
        EXPECT_FALSE(sqliteRunsWithin(db, kCountTo, {{"most", 10}}, 100000).has_value());
        return;
    }
    EXPECT_EQ(sqliteRunsWithin(db, kCountTo, {{"most", 10}}, 100000), std::optional<bool>(true));
    EXPECT_EQ(sqliteRunsWithin(db, kCountTo, {{"most", 1000000}}, 100000), std::optional<bool>(false));
    QSqlQuery q = runSql(db, QString(kCountTo).replace(QLatin1String(":most"), QLatin1String("1000000")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1000000);
}
