#include "db/connection.h"
#include "db/db_error.h"
#include "db/migrations.h"
#include "test_database.h"

#include <QSqlQuery>

class Migrations : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(Migrations);

namespace {

bool hasTable(const QString &name)
{
    return recordDb().tables().contains(name, Qt::CaseInsensitive);
}

const QList<Migration> kSteps = {
    {1, "first", "CREATE TABLE m_one ({{ID}}, a INTEGER);\n-- a comment\nINSERT INTO m_one (a) VALUES (1);\n"},
    {2, "second", "CREATE TABLE m_two ({{ID}}, b VARCHAR(10));"},
};

} // namespace

TEST_P(Migrations, BuildTheWholeSchemaOnceAndASecondRunChangesNothing)
{
    ASSERT_GT(latestSchemaVersion(), 0);
    EXPECT_EQ(schemaVersion(recordDb()), latestSchemaVersion());
    for (const char *table :
         {"tblpengguna", "tblmenu", "tblhistoriproses", "wpr", "tblrek", "sptht", "sptaset", "refhistkeringanan"})
        EXPECT_TRUE(hasTable(QString::fromLatin1(table))) << table;
    EXPECT_EQ(migrate(recordDb()), 0);
    EXPECT_EQ(schemaVersion(recordDb()), latestSchemaVersion());
}

TEST_P(Migrations, UpgradeADatabaseThatIsBehind)
{
    const QSqlDatabase db = recordDb();
    // the harness applied the program's migrations; these are extra steps
    QList<Migration> steps;
    for (Migration m : kSteps) {
        m.version += latestSchemaVersion();
        steps << m;
    }
    EXPECT_EQ(migrate(db, {steps[0]}), 1);
    EXPECT_TRUE(hasTable("m_one"));
    EXPECT_FALSE(hasTable("m_two"));
    EXPECT_EQ(migrate(db, steps), 1);
    EXPECT_TRUE(hasTable("m_two"));
    EXPECT_EQ(schemaVersion(db), steps[1].version);
    // the program is now older than the database: refused with a clear message
    try {
        migrate(db, {});
        FAIL() << "a newer database was accepted";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains("lebih baru")) << e.what();
    }
    EXPECT_THROW(migrate(db, {steps[0]}), DbError);
}

TEST_P(Migrations, AFailingMigrationIsRolledBackWhole)
{
    const QSqlDatabase db = recordDb();
    const int before = schemaVersion(db);
    const Migration broken{before + 1, "broken",
                           "CREATE TABLE m_half ({{ID}}, a INTEGER);\nINSERT INTO no_such_table VALUES (1);"};
    EXPECT_THROW(migrate(db, {broken}), DbError);
    EXPECT_FALSE(hasTable("m_half"));
    EXPECT_EQ(schemaVersion(db), before);
}
