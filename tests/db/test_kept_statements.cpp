/*
 * Runs one insert several times on a single connection, through a committed transaction, a
 * rolled-back one and no transaction at all. On PostgreSQL the server's own list of prepared
 * statements must show one copy while a KeptStatements is alive and none once it is gone. The rows
 * read back at the end show that each run stored its own values.
 */
#include "db/connection.h"
#include "db/db_error.h"
#include "db/first_row.h"
#include "db/kept_statements.h"
#include "db/transaction.h"
#include "test_database.h"

class KeptStatementRuns : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(KeptStatementRuns);

namespace {

const QString kInsert = QStringLiteral("INSERT INTO kx (K, NAMA) VALUES (?, ?)");

void insertKept(const QSqlDatabase &db, const QVariantList &values)
{
    QSqlQuery own;
    runKept(own, db, kInsert, values);
}

// How many statements of the insert the server holds prepared; 0 where the
// engine keeps none.
qint64 preparedInserts(const QSqlDatabase &db)
{
    if (engineOf(db) != Engine::PostgreSQL)
        return 0;
    // The pattern is bound, so this count's own text does not contain the insert and is not
    // counted. The view lists the current session's statements, hence the same connection as the
    // inserts.
    return firstRow(db, QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE ?"),
                    {QStringLiteral("%INSERT INTO kx%")})
        .value(0)
        .toLongLong();
}

} // namespace

TEST_P(KeptStatementRuns, RunAgainWithNewValuesAndStillUsableAfterARolledBackFailure)
{
    const QSqlDatabase db = recordDb();
    createScratchTable(db, QStringLiteral("kx"), QStringLiteral("K INTEGER, NAMA VARCHAR(20)"));
    runSql(db, QStringLiteral("CREATE UNIQUE INDEX kx_key ON kx (K)"));
    const bool keeps = engineOf(db) == Engine::PostgreSQL;
    {
        // The surrounding block bounds the keeper's life, so that the count after it sees the
        // statement freed.
        const KeptStatements kept(db);
        {
            Transaction tx(db);
            insertKept(db, {1, QStringLiteral("Hotel Melati")});
            insertKept(db, {2, QVariant()});
            tx.commit();
        }
        {
            Transaction tx(db); // a taken key fails the run, and the transaction with it
            // Leaving the block without a commit rolls back; PostgreSQL would refuse the next
            // insert in the failed transaction.
            EXPECT_THROW(insertKept(db, {1, QStringLiteral("Dobel")}), DbError);
        }
        insertKept(db, {3, QStringLiteral("Parkir Jaya")});
        EXPECT_EQ(preparedInserts(db), keeps ? 1 : 0); // prepared once for every run
    }
    EXPECT_EQ(preparedInserts(db), 0);              // freed with its keeper
    insertKept(db, {4, QStringLiteral("Reklame")}); // runs as any statement without one

    // Key 1 must still carry its first name, not "Dobel", and key 2 a NULL rather than the name
    // bound by the run before it.
    const struct {
        int key;
        QVariant name;
    } expected[] = {{1, QStringLiteral("Hotel Melati")},
                    {2, QVariant()},
                    {3, QStringLiteral("Parkir Jaya")},
                    {4, QStringLiteral("Reklame")}};
    EXPECT_EQ(firstRow(db, QStringLiteral("SELECT COUNT(*) FROM kx")).value(0).toInt(), 4);
    for (const auto &row : expected) {
        const QSqlRecord found = firstRow(db, QStringLiteral("SELECT NAMA FROM kx WHERE K = ?"), {row.key});
        ASSERT_FALSE(found.isEmpty()) << row.key;
        EXPECT_EQ(found.isNull(0), row.name.isNull()) << row.key;
        EXPECT_EQ(found.value(0).toString(), row.name.toString()) << row.key;
    }
}
