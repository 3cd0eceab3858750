/*
 * Applies lists of migrations to a database that already holds the program's own, and checks which
 * steps run, which are recorded and what is left after a refusal or a failure. Test steps are
 * numbered from latestSchemaVersion(), so they stay above the bundled ones as those grow.
 * migrate() returns the number of steps it applied, which the tests compare along with the tables
 * that exist and the recorded versions.
 */
#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/first_row.h"
#include "db/migrations.h"
#include "test_database.h"

#include <QSqlQuery>

class Migrations : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(Migrations);

namespace {

bool hasTable(const QString &name)
{
    // Asks the database anew at each call, so a table made or rolled back a moment ago is seen as
    // it stands.
    return recordDb().tables().contains(name, Qt::CaseInsensitive);
}

// The program's own migrations with test steps numbered after them.
QList<Migration> bundledAnd(const QList<int> &offsets)
{
    QList<Migration> all = bundledMigrations();
    // Offsets may leave gaps: {1, 3} gives the tables m_step1 and m_step3 and no step 2, which the
    // tests of late and unknown steps rely on.
    for (int offset : offsets)
        all << Migration{latestSchemaVersion() + offset, QStringLiteral("step%1").arg(offset),
                         QStringLiteral("CREATE TABLE m_step%1 ({{ID}}, a INTEGER);").arg(offset)};
    return all;
}

} // namespace

TEST_P(Migrations, BuildTheWholeSchemaOnceAndASecondRunChangesNothing)
{
    ASSERT_GT(latestSchemaVersion(), 0);
    // The fixture hands over a database already migrated, so the migrate() call below is the
    // second run.
    EXPECT_EQ(schemaVersion(recordDb()), latestSchemaVersion());
    for (const char *table :
         {"tblpengguna", "tblmenu", "tblhistoriproses", "wpr", "tblrek", "sptht", "sptaset", "refhistkeringanan"})
        EXPECT_TRUE(hasTable(QString::fromLatin1(table))) << table;
    EXPECT_EQ(migrate(recordDb()), 0);
    EXPECT_EQ(schemaVersion(recordDb()), latestSchemaVersion());
}

TEST_P(Migrations, AColumnAddedInTheSameProcessIsWrittenByTheNextRow)
{
    const QSqlDatabase db = recordDb();
    QList<Migration> steps = bundledAnd({1}); // m_step1 (a)
    ASSERT_EQ(migrate(db, steps), 1);
    // Writes one row through a new Dataset each time. The select finds no rows but still gives the
    // table's columns, which is enough to insert and post.
    auto addRow = [](const QString &column, int value) {
        Dataset row(QStringLiteral("grow"), kConnRecord);
        row.setSql(QStringLiteral("SELECT * FROM m_step1 WHERE 1 = 0"));
        row.setUpdateTable(QStringLiteral("m_step1"));
        row.open();
        row.insert();
        row.setField(column, value);
        row.post();
    };
    addRow(QStringLiteral("a"), 1); // the table's columns are known now
    // a column added by a migration, then by a statement of the program
    steps << Migration{latestSchemaVersion() + 2, QStringLiteral("grow"),
                       QStringLiteral("ALTER TABLE m_step1 ADD b INTEGER;")};
    // The list holds both test steps, but the first is already recorded, so 1 is applied.
    ASSERT_EQ(migrate(db, steps), 1);
    addRow(QStringLiteral("b"), 2);
    // Goes round migrate(), so the new column has to be noticed without a migration announcing it.
    runSql(db, QStringLiteral("ALTER TABLE m_step1 ADD c INTEGER"));
    addRow(QStringLiteral("c"), 3);
    // One row each: b was set by the second addRow and c by the third.
    for (const char *column : {"b", "c"})
        EXPECT_EQ(firstRow(db, QStringLiteral("SELECT COUNT(*) FROM m_step1 WHERE %1 IS NOT NULL").arg(column))
                      .value(0)
                      .toInt(),
                  1)
            << column;
}

TEST_P(Migrations, AMigrationNumberedBelowOneAlreadyAppliedIsStillApplied)
{
    const QSqlDatabase db = recordDb();
    // a program with steps 1 and 3, then one where step 2 has landed late
    EXPECT_EQ(migrate(db, bundledAnd({1, 3})), 2);
    EXPECT_FALSE(hasTable("m_step2"));
    // The highest recorded version is already that of step 3, so comparing highest numbers would
    // call this database current. The state has to come from the set of applied steps.
    EXPECT_FALSE(schemaState(db, bundledAnd({1, 2, 3})).upToDate());
    EXPECT_EQ(migrate(db, bundledAnd({1, 2, 3})), 1);
    EXPECT_TRUE(hasTable("m_step2"));
    EXPECT_EQ(appliedMigrations(db).size(), bundledAnd({1, 2, 3}).size());
    EXPECT_EQ(migrate(db, bundledAnd({1, 2, 3})), 0);
}

TEST_P(Migrations, ADatabaseHoldingAMigrationTheProgramDoesNotKnowIsRefusedUnchanged)
{
    const QSqlDatabase db = recordDb();
    ASSERT_EQ(migrate(db, bundledAnd({2})), 1);
    // an older program, even one that knows a higher-numbered step, changes nothing
    const struct {
        const char *program;
        QList<int> steps;
    } older[] = {{"without the step", {}}, {"with another step", {1, 3}}};
    // The refusal has to come before any step runs: the second program brings steps 1 and 3, which
    // are new to this database, and neither table may appear.
    for (const auto &program : older) {
        try {
            migrate(db, bundledAnd(program.steps));
            ADD_FAILURE() << program.program << ": the database was accepted";
        } catch (const DbError &e) {
            // The message gives the unknown step's number padded with zeros to three digits, as 7
            // would become 007.
            const QString number = QStringLiteral("%1").arg(latestSchemaVersion() + 2, 3, 10, QLatin1Char('0'));
            EXPECT_TRUE(e.message().contains("tidak dikenal program (" + number + ")")) << e.what();
            EXPECT_TRUE(e.message().contains("lebih baru")) << e.what();
        }
        EXPECT_FALSE(hasTable("m_step1")) << program.program;
        EXPECT_FALSE(hasTable("m_step3")) << program.program;
    }
    // A program that knows no migrations finds every recorded one unknown, and is refused in the
    // same way.
    EXPECT_THROW(migrate(db, {}), DbError);
}

TEST_P(Migrations, AFailingMigrationIsRolledBackWhole)
{
    const QSqlDatabase db = recordDb();
    const int before = schemaVersion(db);
    // The first statement is valid and the second fails, so m_half exists for a moment within the
    // step. Its absence afterwards shows that table creation is rolled back too, not just rows.
    const Migration broken{before + 1, "broken",
                           "CREATE TABLE m_half ({{ID}}, a INTEGER);\nINSERT INTO no_such_table VALUES (1);"};
    try {
        migrate(db, bundledMigrations() << broken);
        ADD_FAILURE() << "the broken migration was applied";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains("gagal")) << e.what();
    }
    EXPECT_FALSE(hasTable("m_half"));
    EXPECT_EQ(schemaVersion(db), before);
}

// A step for one engine is recorded on both, so both hold the same set of
// migrations, and runs on its own alone; a $$ body with its own ';' is one
// statement.
TEST_P(Migrations, AStepForOneEngineIsRecordedOnBothAndRunsOnItsOwn)
{
    const QSqlDatabase db = recordDb();
    const bool postgres = engineOf(db) == Engine::PostgreSQL;
    const Migration pgOnly{latestSchemaVersion() + 1, "pgonly",
                           "-- engine: postgresql\n"
                           "CREATE TABLE m_pg ({{ID}}, a INTEGER);\n"
                           "DO $$\nBEGIN\n    INSERT INTO m_pg (a) VALUES (1);\n"
                           "    INSERT INTO m_pg (a) VALUES (2);\nEND\n$$;\n"};
    // Two statements on PostgreSQL, the CREATE and the whole DO block: the semicolons after the
    // two inserts lie between the $$ marks and do not split it. On SQLite the step has nothing to
    // run.
    EXPECT_EQ(migrationStatements(pgOnly, db).size(), postgres ? 2 : 0);
    // Counted as one applied step on both engines, even where none of its statements ran.
    EXPECT_EQ(migrate(db, bundledMigrations() << pgOnly), 1);
    EXPECT_TRUE(appliedMigrations(db).contains(pgOnly.version));
    EXPECT_EQ(hasTable("m_pg"), postgres);
    if (postgres) {
        QSqlQuery q = runSql(db, "SELECT COUNT(*) FROM m_pg");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 2);
    }
}

// PostgreSQL finds a text anywhere in a name or an address by trigram
// indexes (the test server has the contributed modules).
TEST_P(Migrations, TheNameAndAddressSearchesHaveTrigramIndexesOnPostgres)
{
    if (engineOf(recordDb()) != Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL only";
    // The operator class in the index definition picks out the trigram indexes and leaves the
    // table's others aside. Sorting by name makes the list comparable with the fixed one below.
    QSqlQuery q = runSql(recordDb(), "SELECT indexname FROM pg_indexes WHERE tablename = 'wpr' "
                                     "AND indexdef LIKE '%gin_trgm_ops%' ORDER BY indexname");
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    EXPECT_EQ(names, (QStringList{"wpr_bal_trigram", "wpr_bnama_trigram", "wpr_pal_trigram", "wpr_pnama_trigram"}));
}
