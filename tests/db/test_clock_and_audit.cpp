/*
 * Checks the server clock, the audit rows and the transaction guard together, since an audit row
 * takes its time from the clock and its fate from the transaction around it. Pinning the clock
 * makes times exact, and counting tblhistoriproses shows whether a commit or a rollback took
 * effect.
 */
#include "db/audit.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/server_clock.h"
#include "db/transaction.h"
#include "test_database.h"

#include <QSqlQuery>

class ClockAndAudit : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(ClockAndAudit);

namespace {

int auditRows()
{
    QSqlQuery q = runSql(recordDb(), "SELECT COUNT(*) FROM tblhistoriproses");
    q.next();
    return q.value(0).toInt();
}

} // namespace

TEST_P(ClockAndAudit, ServerTimeComesFromTheServerUnlessPinned)
{
    const QDateTime server = WaktuServer();
    ASSERT_TRUE(server.isValid());
    // Two minutes of tolerance absorb a slow run and a small clock difference, yet would expose a
    // time zone mistake of an hour.
    EXPECT_LT(qAbs(server.secsTo(QDateTime::currentDateTime())), 120);
    const QDateTime pinned(QDate(2015, 3, 5), QTime(9, 30, 0));
    server_clock::pin(pinned);
    EXPECT_EQ(WaktuServer(), pinned);
}

TEST_P(ClockAndAudit, AuditRowKeepsQuotesAndNonAsciiText)
{
    server_clock::pin(QDateTime(QDate(2026, 12, 14), QTime(8, 5, 9)));
    const QString text = QStringLiteral("Input Data O'Neil Ñandú — Jl. Merdeka \"5\" Berhasil, Nopok :42");
    SimpanHistoriProses(text, QStringLiteral("Siti d'Arc"), QStringLiteral("Input Data"));
    QSqlQuery q = runSql(recordDb(), "SELECT tblhistoriproses_keterangan, tblhistoriproses_pengguna, "
                                     "tblhistoriproses_jenisproses, tblhistoriproses_tglentry FROM tblhistoriproses");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), text);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Siti d'Arc"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Input Data"));
    EXPECT_TRUE(q.value(3).toString().startsWith("2026-12-14")) << q.value(3).toString().toStdString();
    EXPECT_TRUE(q.value(3).toString().contains("08:05:09"));
}

TEST_P(ClockAndAudit, AuditRowRollsBackWithItsTransaction)
{
    {
        Transaction tx(recordDb());
        SimpanHistoriProses("dibatalkan", "op", "Hapus Pendataan");
        // The same connection sees its own uncommitted row, which proves that the later 0 comes
        // from the rollback.
        EXPECT_EQ(auditRows(), 1);
        // leaving without commit, as when the action's next statement fails
    }
    EXPECT_EQ(auditRows(), 0);
    {
        Transaction tx(recordDb());
        SimpanHistoriProses("disimpan", "op", "Input Data");
        tx.commit();
    }
    EXPECT_EQ(auditRows(), 1);
}

TEST_P(ClockAndAudit, InnerGuardsJoinAndAnAbandonedOneSpoilsTheCommit)
{
    const QSqlDatabase db = recordDb();
    {
        Transaction outer(db);
        {
            Transaction inner(db);
            SimpanHistoriProses("a", "op", "Input Data");
            inner.commit(); // joins: nothing is written yet for good
        }
        EXPECT_TRUE(Transaction::isActive(db));
        outer.commit();
    }
    EXPECT_FALSE(Transaction::isActive(db));
    EXPECT_EQ(auditRows(), 1);
    {
        Transaction outer(db);
        {
            Transaction inner(db);
            SimpanHistoriProses("b", "op", "Input Data");
        }
        // The inner guard ended without commit, so the outer one must refuse to commit row b; the
        // count stays at the 1 left by row a.
        EXPECT_THROW(outer.commit(), DbError);
    }
    EXPECT_EQ(auditRows(), 1);
}

// PostgreSQL answers in the session's time zone: a zone fourteen hours away
// shows whether the clock was asked again.
TEST_P(ClockAndAudit, ATransactionMomentGivesItsFirstAnswerUntilItEnds)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite has no transaction moment";
    // The Etc names have inverted signs: GMT+12 is twelve hours behind UTC and GMT-2 two ahead,
    // hence fourteen hours between them.
    runSql(db, "SET TIME ZONE 'Etc/GMT+12'");
    QDateTime first;
    {
        Transaction tx(db);
        const server_clock::TransactionMoment moment;
        first = WaktuServer();
        runSql(db, "SET TIME ZONE 'Etc/GMT-2'");
        EXPECT_EQ(WaktuServer(), first);
        tx.commit();
    }
    // With the moment over, the server is asked again and answers about fourteen hours later;
    // thirteen leaves a margin.
    EXPECT_GE(first.secsTo(WaktuServer()), 13 * 3600);

    const QDateTime pinned(QDate(2015, 3, 5), QTime(9, 30, 0));
    server_clock::pin(pinned);
    {
        // Starting and ending a moment must not drop a pinned time.
        const server_clock::TransactionMoment moment;
    }
    EXPECT_EQ(WaktuServer(), pinned);
    // Puts the session's zone back, so that later use of this connection does not inherit the
    // shifted one.
    runSql(db, "RESET TIME ZONE");
}
