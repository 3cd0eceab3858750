/*
 * Checks how letter numbers are proposed and taken. A proposal is only the largest number in its
 * scope plus one and reserves nothing, so two workstations can hold the same one; the taking, done
 * in the transaction that writes the number, decides who keeps it. The tests go from one
 * connection, to two used in turn, to two threads saving at once. In the end one record holds the
 * number and the other save has failed with `DbError`.
 */
#include "letters/letter_numbers.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "save_race.h"
#include "table_rows.h"
#include "test_database.h"

#include <QSqlQuery>

#include <atomic>
#include <barrier>
#include <mutex>
#include <thread>

class LetterNumbers : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(LetterNumbers);

namespace {

// The last field is the tax kind, which matters for overpayment letters; the other scopes here
// leave it 0.
LetterNumberScope underpayment(int year2, const QString &table = QStringLiteral("sptht"))
{
    return {LetterNumberKind::Underpayment, table, year2, 0};
}

qint64 newRecord(const QString &table, int nopok, int thp, const NamedValues &more = {})
{
    NamedValues row{{"NOPOK", nopok}, {"THP", thp}, {"BLP", 6}, {"KE", 0}};
    overrideValues(row, more);
    insertRow(table, row);
    // The largest id is the row just inserted, as nothing else inserts into the table meanwhile.
    QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT MAX(id) FROM %1").arg(table));
    q.next();
    return q.value(0).toLongLong();
}

// A letter save as the windows do it: the number is taken and written in one
// transaction.
void saveUnderpayment(const QSqlDatabase &db, qint64 id, qint64 number)
{
    // When the number is refused, the exception leaves before the UPDATE and the commit, so the
    // record keeps its old values. The scope is fixed to hotel year 24, so callers must pass
    // records of that year.
    Transaction tx(db);
    takeLetterNumber(db, underpayment(24), number, id);
    runSql(db, "UPDATE sptht SET NOKB = ?, RPKB = ? WHERE id = ?", {number, 100000, id});
    tx.commit();
}

} // namespace

TEST_P(LetterNumbers, ProposeOneForAnEmptyScopeAndFollowTheLargestAsANumber)
{
    EXPECT_EQ(proposeLetterNumber(recordDb(), underpayment(24)), 1);
    newRecord("sptht", 1, 24, {{"NOKB", 9}});
    newRecord("sptht", 2, 24, {{"NOKB", 10}});
    newRecord("sptht", 3, 23, {{"NOKB", 40}});
    newRecord("sptrm", 4, 24, {{"NOKB", 50}});
    EXPECT_EQ(proposeLetterNumber(recordDb(), underpayment(24)), 11) << "10 follows 9; other years and tables apart";

    // collection numbers are typed text: still compared as numbers
    const LetterNumberScope collection{LetterNumberKind::Collection, "sptht", 24, 0};
    EXPECT_EQ(proposeLetterNumber(recordDb(), collection), 1);
    // As text "9" would beat "10" and the proposal would be 10 again; as numbers the next is 11.
    newRecord("sptht", 5, 24, {{"NOSTP", "9"}});
    newRecord("sptht", 6, 24, {{"NOSTP", "10"}});
    EXPECT_EQ(proposeLetterNumber(recordDb(), collection), 11);

    const LetterNumberScope overpaid{LetterNumberKind::Overpayment, {}, 24, 1};
    insertRow("reflebihbayar", {{"REFLEBIHBAYAR_SPT_ID", 1},
                                {"REFLEBIHBAYAR_NOPOK", 1},
                                {"REFLEBIHBAYAR_THP", 24},
                                {"REFLEBIHBAYAR_AYT", 2},
                                {"REFLEBIHBAYAR_NOLB", 30}});
    // The stored 30 belongs to tax kind 2 and the scope asks for kind 1, so numbering starts at 1.
    EXPECT_EQ(proposeLetterNumber(recordDb(), overpaid), 1) << "another tax kind";
    EXPECT_EQ(proposeLetterNumber(recordDb(), {LetterNumberKind::PbbOverpayment, {}, 0, 0}), 1);
    EXPECT_THROW(proposeLetterNumber(recordDb(), underpayment(24, "wpr")), DbError);
    EXPECT_THROW(proposeLetterNumber(recordDb(), {LetterNumberKind::Guarantee, "sptht", 24, 0}), DbError);
}

TEST_P(LetterNumbers, ATakenNumberIsRefusedNamingItsRecord)
{
    const qint64 first = newRecord("sptht", 1201, 24, {{"NOKB", 3}, {"KE", 2}});
    const qint64 second = newRecord("sptht", 1202, 24);
    try {
        saveUnderpayment(recordDb(), second, 3);
        FAIL() << "a taken number was accepted";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains("1201")) << e.what();
        EXPECT_TRUE(e.message().contains("lokasi 2")) << e.what();
    }
    // The record's own id is left out of the search for a holder, so a letter can be saved again
    // under its number.
    EXPECT_NO_THROW(saveUnderpayment(recordDb(), first, 3)) << "a record keeps its own number";
    EXPECT_THROW(saveUnderpayment(recordDb(), second, 0), DbError);
    // a typed collection number "003" is the number 3
    newRecord("sptht", 1203, 24, {{"NOSTP", "003"}});
    // Opened because a number is taken inside a transaction, as in `saveUnderpayment`; it is never
    // committed.
    Transaction tx(recordDb());
    EXPECT_THROW(takeLetterNumber(recordDb(), {LetterNumberKind::Collection, "sptht", 24, 0}, 3, second), DbError);
}

TEST_P(LetterNumbers, TwoWorkstationsSavingFromOneProposalNeverKeepTheSameNumber)
{
    const qint64 mine = newRecord("sptht", 1301, 24);
    const qint64 theirs = newRecord("sptht", 1302, 24);
    SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    const qint64 proposed = proposeLetterNumber(recordDb(), underpayment(24));
    ASSERT_EQ(proposeLetterNumber(other.db(), underpayment(24)), proposed);

    saveUnderpayment(recordDb(), mine, proposed);
    EXPECT_THROW(saveUnderpayment(other.db(), theirs, proposed), DbError);
    QSqlQuery q = runSql(recordDb(), "SELECT NOKB FROM sptht WHERE id = ?", {theirs});
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).isNull()) << "the refused save wrote nothing";
    // the refused workstation proposes again and gets the next number
    EXPECT_EQ(proposeLetterNumber(other.db(), underpayment(24)), proposed + 1);
}

TEST_P(LetterNumbers, SavesAtTheSameMomentAreSerialisedByTheScopeLock)
{
    const qint64 records[2] = {newRecord("sptht", 1401, 24), newRecord("sptht", 1402, 24)};
    const qint64 proposed = proposeLetterNumber(recordDb(), underpayment(24));
    std::barrier start(2);
    std::mutex opening;
    std::atomic<int> saved = 0;
    std::atomic<int> refused = 0;
    auto workstation = [&](int i) {
        const QString name = QStringLiteral("concurrent_%1").arg(i);
        {
            // Connections are opened one at a time. The lock ends with this block, before the
            // barrier: held any longer, it would keep the other thread from arriving and both
            // would wait for ever.
            std::lock_guard lock(opening);
            if (!database->openConnection(name).isEmpty()) {
                // Leaves the barrier for good, so the other thread does not wait for one that
                // never comes. The counts below then fail the test.
                start.arrive_and_drop();
                return;
            }
        }
        {
            // The handle lives in its own block because Qt wants no copy of a connection in use
            // when it is removed by name.
            const QSqlDatabase db = QSqlDatabase::database(name, false);
            start.arrive_and_wait();
            try {
                saveUnderpayment(db, records[i], proposed);
                ++saved;
            } catch (const DbError &) {
                ++refused;
            }
        }
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name); // in the thread that owns it
    };
    std::thread a(workstation, 0);
    std::thread b(workstation, 1);
    a.join();
    b.join();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(refused, 1);
    QSqlQuery q = runSql(recordDb(), "SELECT COUNT(*) FROM sptht WHERE THP = 24 AND NOKB = ?", {proposed});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}
