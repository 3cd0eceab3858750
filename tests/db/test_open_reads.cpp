#include "db/bulk_insert.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/transaction.h"
#include "open_read_probe.h"
#include "save_race.h"
#include "test_database.h"

#include <QSqlQuery>

#include <functional>

namespace {

// What the driver and the program log while a test step runs.
QStringList logged;

void keepLogged(QtMsgType, const QMessageLogContext &, const QString &text)
{
    logged << text;
}

// Two workstations on one database: what the program's connection reads and
// leaves on screen must not keep it on an old state of the database, and a
// wait for the other workstation ends after the busy timeout.
class OpenReads : public DatabaseTest {
protected:
    static constexpr int kRoads = 600; // more than a page and more than a read batch of old

    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QVector<QVariantList> rows;
        for (int i = 0; i < kRoads; ++i)
            rows.append({1000 + i, QStringLiteral("Jl. %1").arg(i)});
        insertRows(recordDb(), QStringLiteral("tabjalan"), {"KODE", "NMJLN"}, rows);
    }

    static QVariant roadId(int kode)
    {
        QSqlQuery q = runSql(recordDb(), "SELECT id FROM tabjalan WHERE KODE = ?", {kode});
        return q.next() ? q.value(0) : QVariant();
    }
};
INSTANTIATE_ON_ENGINES(OpenReads);

} // namespace

TEST_P(OpenReads, AGridLeftHalfReadDoesNotBlockTheNextSave)
{
    const SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();

    // a plain grid and a paged one, each shown with its first rows only
    Dataset plain("plain", kConnRecord);
    plain.setSql("SELECT KODE, NMJLN FROM tabjalan ORDER BY KODE");
    plain.open();
    EXPECT_GT(plain.model()->rowCount(), 0);
    Dataset paged("paged", kConnRecord);
    paged.setPagedSelect({"KODE, NMJLN", "tabjalan", "KODE > :kode", {"KODE", "id"}});
    paged.setParam("kode", 0);
    paged.open();
    ASSERT_LT(paged.loadedRows(), kRoads);
    paged.model()->fetchMore({});
    ASSERT_LT(paged.loadedRows(), kRoads);

    Dataset mine("mine", kConnRecord);
    loadRow(mine, "tabjalan", roadId(1001));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        other.saveRow("tabjalan", roadId(1500), {{"NMJLN", QStringLiteral("Jl. Sana %1").arg(round)}});
        mine.edit();
        mine.setField("NMJLN", QStringLiteral("Jl. Sini %1").arg(round));
        ASSERT_NO_THROW(postInTransaction(mine));
        expectStored(recordDb(), "tabjalan", roadId(1001), {{"NMJLN", QStringLiteral("Jl. Sini %1").arg(round)}});
    }
    // both grids still scroll to their end
    while (paged.model()->canFetchMore({}))
        paged.model()->fetchMore({});
    QSqlQuery all = runSql(recordDb(), "SELECT COUNT(*), SUM(CASE WHEN KODE > 0 THEN 1 ELSE 0 END) FROM tabjalan");
    ASSERT_TRUE(all.next());
    EXPECT_EQ(plain.model()->rowCount(), all.value(0).toInt());
    EXPECT_EQ(paged.model()->rowCount(), all.value(1).toInt());
}

TEST_P(OpenReads, AWaitForAnotherWorkstationsLockEndsWithTheMessageAndWritesNothing)
{
    const SecondWorkstation impatient(*database, 200);
    ASSERT_TRUE(impatient.error().isEmpty()) << impatient.error().toStdString();
    const QVariant road = roadId(1001);
    struct Case {
        const char *what;
        std::function<void(const QSqlDatabase &)> step; // taken by the holder, then tried by the other
    };
    const Case cases[] = {
        {"a row being saved",
         [&](const QSqlDatabase &db) {
             runSql(db, "UPDATE tabjalan SET NMJLN = ?, row_version = row_version + 1 WHERE id = ?",
                    {db.connectionName(), road});
         }},
        {"a numbering scope", [](const QSqlDatabase &db) { dialect::lockScope(db, "sptht/25"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Transaction holder(recordDb());
        c.step(recordDb());
        logged.clear();
        const QtMessageHandler before = qInstallMessageHandler(keepLogged);
        try {
            Transaction tx(impatient.db());
            runSql(impatient.db(), "INSERT INTO tabjalan (KODE, NMJLN) VALUES (9001, 'Jl. Tunggu')");
            c.step(impatient.db());
            tx.commit();
            ADD_FAILURE() << "went through while the other workstation held it";
        } catch (const DbBusy &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(DbBusy::kMessage));
        }
        qInstallMessageHandler(before);
        // nothing of the driver's reaches the log (a set-up prints it on its
        // console), the statements it frees after the wait included
        EXPECT_EQ(logged, QStringList()) << logged.join('\n').toStdString();
        EXPECT_FALSE(Transaction::isActive(impatient.db()));
        holder.commit();
        QSqlQuery q = runSql(recordDb(), "SELECT COUNT(*) FROM tabjalan WHERE KODE = 9001");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0) << "nothing of the refused save stays";
    }
}

TEST_P(OpenReads, ADeleteAfterAnotherWorkstationsChangeIsRefused)
{
    const SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    for (const bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "cached" : "at once");
        const QVariant road = roadId(cached ? 1002 : 1001);
        Dataset mine("mine", kConnRecord);
        loadRow(mine, "tabjalan", road);
        mine.setCachedUpdates(cached);
        if (cached) { // a change of the row goes with its delete
            mine.edit();
            mine.setField("NMJLN", "Jl. Sini");
            mine.post();
        }
        other.saveRow("tabjalan", road, {{"NMJLN", "Jl. Sana"}});
        try {
            mine.deleteRow();
            mine.applyUpdates();
            ADD_FAILURE() << "deleted a row changed elsewhere";
        } catch (const SaveConflict &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(SaveConflict::kMessage));
        }
        expectStored(recordDb(), "tabjalan", road, {{"NMJLN", "Jl. Sana"}});

        // loaded again, it goes
        loadRow(mine, "tabjalan", road);
        mine.deleteRow();
        mine.applyUpdates();
        QSqlQuery q = runSql(recordDb(), "SELECT COUNT(*) FROM tabjalan WHERE id = ?", {road});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
}

// The look from another workstation that the window tests rely on sees a
// statement left half-read, and nothing once it is finished.
TEST_P(OpenReads, AStatementLeftHalfReadIsSeenFromTheOtherWorkstation)
{
    const OpenReadProbe probe(*database);
    ASSERT_TRUE(probe.error().isEmpty()) << probe.error().toStdString();
    EXPECT_EQ(probe.held(), QString());
    QSqlQuery halfRead(recordDb());
    halfRead.setForwardOnly(true);
    if (database->engine() == Engine::PostgreSQL)
        runSql(recordDb(), "BEGIN"); // PostgreSQL's driver reads a result whole: a read transaction stays
    ASSERT_TRUE(halfRead.exec("SELECT KODE FROM tabjalan ORDER BY KODE"));
    ASSERT_TRUE(halfRead.next());
    EXPECT_NE(probe.held(), QString());
    halfRead.finish();
    if (database->engine() == Engine::PostgreSQL)
        runSql(recordDb(), "COMMIT");
    EXPECT_EQ(probe.held(), QString());
}
