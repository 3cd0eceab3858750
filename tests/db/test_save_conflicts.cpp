/*
 * Two clerks saving one row, a dataset saving its own row again, and a SQLite file locked by
 * another writer are played through here against real databases. The SaveConflicts tests run on
 * the engines of the fixture and follow the row_version column, which a save through Dataset
 * raises by one. The SqliteBusy tests build their own databases; two of them let WriteLockHolder
 * keep the write lock from a second thread while a dataset posts. The last test reads the length
 * of that wait from conf.ini.
 */
#include "common/ini_file.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/row_version.h"
#include "db/transaction.h"
#include "save_race.h"
#include "test_database.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <thread>

namespace {

class SaveConflicts : public DatabaseTest {
protected:
    static QVariant insertRow(const QString &sql, const QVariantList &values)
    {
        // The new id is read back as MAX(id), which is right as long as nothing else inserts into
        // the table between the two statements.
        runSql(recordDb(), sql, values);
        // Takes the third word of the statement as the table: "INSERT INTO wpr (NOPOK" gives
        // "wpr". The statement therefore needs single spaces, and one between the table name and
        // its bracket.
        const QString table = sql.section(QLatin1Char(' '), 2, 2);
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT MAX(id) FROM %1").arg(table));
        return q.next() ? q.value(0) : QVariant();
    }

    // Reads the version straight from the database, past any dataset. A missing row gives -1,
    // which can't be mistaken for the 0 of a row not changed since its insert.
    static qlonglong version(const QString &table, const QVariant &id)
    {
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT row_version FROM %1 WHERE id = ?").arg(table), {id});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
};
INSTANTIATE_ON_ENGINES(SaveConflicts);

// Holds SQLite's write lock from a thread of its own, on its own connection,
// the way another workstation's long save does.
class WriteLockHolder {
public:
    WriteLockHolder(const QString &file, std::chrono::milliseconds longest)
    {
        // Started in the constructor's body and not in an initializer, because thread_ is declared
        // before the promises that hold() uses. The wait that follows returns once the other
        // thread has issued its insert, so a test's save can't get ahead of the lock.
        thread_ = std::thread([this, file, longest] { hold(file, longest); });
        held_.get_future().wait();
    }
    ~WriteLockHolder()
    {
        // Must come before the join, which would otherwise last until `longest` has run out.
        release();
        thread_.join();
    }
    void release()
    {
        // A promise accepts one value; a second set_value would throw, here possibly out of the
        // destructor.
        if (!released_) {
            released_ = true;
            release_.set_value();
        }
    }

private:
    void hold(const QString &file, std::chrono::milliseconds longest)
    {
        const QString name = QStringLiteral("write_lock_holder");
        {
            // The connection is opened in the thread that uses it, as Qt requires. The inner block
            // ends the lives of the query and the handle before removeDatabase, which expects no
            // user of the connection to be left.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(file);
            db.open();
            QSqlQuery q(db);
            // IMMEDIATE takes the write lock at once; a plain BEGIN would put it off until the
            // first write.
            q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            q.exec(QStringLiteral("INSERT INTO tabjalan (KODE, NMJLN) VALUES (99, 'Jl. Sebelah')"));
            held_.set_value();
            // Ends at release() or after `longest`, whichever comes first, and then commits, so
            // road 99 is stored either way.
            release_.get_future().wait_for(longest);
            q.exec(QStringLiteral("COMMIT"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    std::thread thread_;
    std::promise<void> held_;
    std::promise<void> release_;
    bool released_ = false;
};

// Serves the SqliteBusy tests, which have no fixture to inherit insertRow from.
QVariant newRoad()
{
    QSqlQuery q = runSql(recordDb(), "INSERT INTO tabjalan (KODE, NMJLN) VALUES (107, 'Jl. Merdeka') RETURNING id");
    return q.next() ? q.value(0) : QVariant();
}

} // namespace

TEST_P(SaveConflicts, TheLaterOfTwoSavesOfOneRowIsRefused)
{
    // the second clerk changes another column than the first: neither half
    // of the two saves may end up beside the other
    const QVariant hotel = insertRow("INSERT INTO sptht (NOPOK, THP, BLP, RPOMZ, PAJAK) VALUES (?, ?, ?, ?, ?)",
                                     {1001, 25, 3, 100000, 10000});
    const QVariant taxpayer = insertRow("INSERT INTO wpr (NOPOK, GOL, BNAMA, BAL) VALUES (?, ?, ?, ?)",
                                        {1001, 3, "HOTEL MELATI", "Jl. Merdeka 1"});
    const QVariant road = insertRow("INSERT INTO tabjalan (KODE, NMJLN) VALUES (?, ?)", {107, "Jl. Merdeka"});
    // The second race touches separate columns: were both saves accepted, the row would hold
    // 400000 beside a tax of 50000 that belongs to neither save. Both hotel races use the same
    // row, so the second starts from what the first left.
    const SaveRace races[] = {
        {"sptht", hotel, {{"RPOMZ", 200000}, {"PAJAK", 20000}}, {{"RPOMZ", 300000}, {"PAJAK", 30000}}},
        {"sptht", hotel, {{"RPOMZ", 400000}}, {{"PAJAK", 50000}}},
        {"wpr", taxpayer, {{"BNAMA", "HOTEL MELATI INDAH"}}, {{"BAL", "Jl. Sudirman 9"}}},
        {"tabjalan", road, {{"NMJLN", "Jl. Merdeka Raya"}}, {{"NMJLN", "Jl. Merdeka Barat"}}},
    };
    for (const SaveRace &race : races)
        expectLaterSaveRefused(*database, race);
}

TEST_P(SaveConflicts, ADatasetFollowsItsOwnWrites)
{
    // inserted, then changed twice: each save knows the version it wrote
    runSql(recordDb(), "DELETE FROM tabjalan");
    Dataset ds("q", kConnRecord);
    ds.setSql("SELECT * FROM tabjalan ORDER BY id");
    ds.setUpdateTable("tabjalan");
    ds.open();
    ds.insert();
    ds.setField("KODE", 1);
    ds.setField("NMJLN", "Jl. Baru");
    ds.post();
    for (const char *name : {"Jl. Baru I", "Jl. Baru II"}) {
        ds.edit();
        ds.setField("NMJLN", name);
        ASSERT_NO_THROW(ds.post());
    }
    // The insert stores version 0 and the two posts raise it to 1 and 2.
    EXPECT_EQ(version("tabjalan", ds.field("id")), 2);

    // cached: two posts of one row and a new row are written together
    ds.setCachedUpdates(true);
    ds.first();
    for (const char *name : {"Jl. Lama", "Jl. Lama Sekali"}) {
        ds.edit();
        ds.setField("NMJLN", name);
        ds.post();
    }
    ds.insert();
    ds.setField("KODE", 2);
    ds.post();
    ASSERT_NO_THROW(ds.applyUpdates());
    ds.first();
    // Two cached posts reach the database as one update, so 2 becomes 3 and not 4.
    EXPECT_EQ(version("tabjalan", ds.field("id")), 3);
    ds.edit();
    ds.setField("NMJLN", "Jl. Akhir");
    ds.next(); // posts the change and edits the new row after it
    ds.edit();
    ds.setField("NMJLN", "Jl. Kedua");
    ds.post();
    ASSERT_NO_THROW(ds.applyUpdates());
    QSqlQuery q = runSql(recordDb(), "SELECT NMJLN, row_version FROM tabjalan ORDER BY id");
    QStringList stored;
    while (q.next())
        stored << q.value(0).toString() + " " + q.value(1).toString();
    // The first row goes from 3 to 4. The second was inserted at 0 by the previous applyUpdates
    // and now stands at 1, which shows that the dataset also knew the version of a row it had
    // inserted from the cache.
    EXPECT_EQ(stored, (QStringList{"Jl. Akhir 4", "Jl. Kedua 1"}));

    // a row read without its version still moves it on when written, so a
    // workstation that did read it notices
    Dataset names("names", kConnRecord);
    names.setSql("SELECT id, NMJLN FROM tabjalan WHERE KODE = 2");
    names.setUpdateTable("tabjalan");
    names.open();
    names.edit();
    names.setField("NMJLN", "Jl. Tanpa Versi");
    names.post();
    // From 1 to 2, although the query above selected no row_version.
    EXPECT_EQ(version("tabjalan", names.field("id")), 2);
}

TEST_P(SaveConflicts, ARemovedRowIsNamedAsGone)
{
    const QVariant road = insertRow("INSERT INTO tabjalan (KODE, NMJLN) VALUES (?, ?)", {107, "Jl. Merdeka"});
    Dataset ds("q", kConnRecord);
    loadRow(ds, "tabjalan", road);
    runSql(recordDb(), "DELETE FROM tabjalan WHERE id = ?", {road});
    ds.edit();
    ds.setField("NMJLN", "x");
    // The row vanishes between load and post, so the update finds nothing to change. SaveConflict
    // is caught ahead of DbError so that it can't pass for the expected error.
    try {
        ds.post();
        ADD_FAILURE() << "saved a removed row";
    } catch (const SaveConflict &) {
        ADD_FAILURE() << "a removed row is no conflict";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(kRowGone));
    }
}

TEST(SqliteBusy, ASaveWaitsForAnotherWorkstationsWrite)
{
    TestDatabase database(Engine::SQLite);
    ASSERT_TRUE(database.error().isEmpty()) << database.error().toStdString();
    const QVariant road = newRoad();
    Dataset ds("q", kConnRecord);
    loadRow(ds, "tabjalan", road);
    ds.edit();
    ds.setField("NMJLN", "Jl. Merdeka Raya");
    {
        // Nothing calls release() before the post returns, so it is the 300 ms limit that frees
        // the lock while the save is waiting.
        WriteLockHolder other(database.databaseName(), std::chrono::milliseconds(300));
        ASSERT_NO_THROW(postInTransaction(ds));
    }
    expectStored(recordDb(), "tabjalan", road, {{"NMJLN", "Jl. Merdeka Raya"}});
    QSqlQuery q = runSql(recordDb(), "SELECT COUNT(*) FROM tabjalan WHERE KODE = 99");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1); // the other write went in too
}

TEST(SqliteBusy, AWriteLockHeldPastTheTimeoutIsACleanRefusal)
{
    TestDatabase database(Engine::SQLite);
    ASSERT_TRUE(database.error().isEmpty()) << database.error().toStdString();
    const QVariant road = newRoad();
    const SecondWorkstation impatient(database, 200);
    ASSERT_TRUE(impatient.error().isEmpty()) << impatient.error().toStdString();
    Dataset ds("q", SecondWorkstation::kConnection);
    loadRow(ds, "tabjalan", road);
    ds.edit();
    ds.setField("NMJLN", "Jl. Merdeka Raya");
    {
        // The 30 seconds are far beyond the patience of the second connection, so its save gives
        // up first. The test doesn't last that long: the end of the block releases the lock.
        WriteLockHolder other(database.databaseName(), std::chrono::seconds(30));
        try {
            postInTransaction(ds);
            ADD_FAILURE() << "saved while another workstation held the database";
        } catch (const DbBusy &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(DbBusy::kMessage));
        }
        // The refused save must leave the edit open, the typed text in place and no transaction
        // behind, or the repeated save below couldn't go through without retyping.
        EXPECT_EQ(ds.state(), Dataset::State::Edit);
        EXPECT_EQ(ds.fieldText("NMJLN"), "Jl. Merdeka Raya");
        EXPECT_FALSE(Transaction::isActive(ds.database()));
    }
    expectStored(recordDb(), "tabjalan", road, {{"NMJLN", "Jl. Merdeka"}, {"row_version", 0}});
    // once the other write is done, the same save goes through
    ASSERT_NO_THROW(postInTransaction(ds));
    expectStored(recordDb(), "tabjalan", road, {{"NMJLN", "Jl. Merdeka Raya"}, {"row_version", 1}});
}

TEST(SqliteBusy, TheWaitIsASettingOfConfIni)
{
    struct Case {
        const char *value;
        int waitMs;
    };
    // The setting is in seconds and the result in milliseconds: "2" gives 2000. "0" is a valid
    // value meaning no wait, while a missing, non-numeric or negative one falls back to 5000.
    const Case cases[] = {{nullptr, 5000}, {"2", 2000}, {"0", 0}, {"dua", 5000}, {"-1", 5000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        QTemporaryDir home;
        const QString conf = QDir(home.path()).filePath("conf.ini");
        ASSERT_TRUE(WriteIni(conf, "koneksi", "protocol", "sqlite"));
        // With a null value the key is left out of the file altogether, which is a different case
        // from an empty one.
        if (c.value) {
            ASSERT_TRUE(WriteIni(conf, "koneksi", "busytimeout", c.value));
        }
        EXPECT_EQ(readConnectionSettings(conf, home.path(), home.path()).busyTimeoutMs, c.waitMs);
    }
}
