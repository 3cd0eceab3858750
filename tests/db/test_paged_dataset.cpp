#include "db/bulk_insert.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/postgres_cursor.h"
#include "db/postgres_statement.h"
#include "db/sqlite_access.h"
#include "db/transaction.h"
#include "query_plans.h"
#include "test_database.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <tuple>

// A paged dataset over more rows than it keeps in memory, ordered by keys
// with NULLs and many ties, so pages start in the middle of equal keys and
// the first pages are dropped and read again.
class PagedDatasets : public DatabaseTest {
protected:
    static constexpr int kRows = 2600;

    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QSqlDatabase db = recordDb();
        createScratchTable(db, QStringLiteral("pg"),
                           QStringLiteral("A INTEGER, B INTEGER, NAMA VARCHAR(20), KOTA VARCHAR(20)"));
        // more rows than one statement of four columns takes
        addRows(0, kRows);
    }

    // Rows first..last-1 of the table: "r<i>", its keys with NULLs and ties.
    static void addRows(int first, int last)
    {
        QVector<QVariantList> rows;
        for (int i = first; i < last; ++i)
            rows.append({i % 10 == 0 ? QVariant() : QVariant(i % 3), i % 13 == 0 ? QVariant() : QVariant(i * 7 % 5),
                         QStringLiteral("r%1").arg(i), i % 2 ? QStringLiteral("X") : QStringLiteral("Y")});
        insertRows(recordDb(), QStringLiteral("pg"), {"A", "B", "NAMA", "KOTA"}, rows);
    }

    static PagedSelect select(const QString &where, bool scattered = false)
    {
        return {QStringLiteral("NAMA, A"),
                QStringLiteral("pg"),
                where,
                {QStringLiteral("COALESCE(A, -1)"), QStringLiteral("COALESCE(B, -1)"), QStringLiteral("id")},
                scattered};
    }

    // The names a grid shows scrolled to the end.
    static QStringList scrollToTheEnd(Dataset &ds)
    {
        QAbstractTableModel *model = ds.model();
        while (model->canFetchMore({}))
            model->fetchMore({});
        QStringList shown;
        for (int r = 0; r < model->rowCount(); ++r)
            shown << model->index(r, 0).data().toString();
        return shown;
    }

    // The read transactions that sessions of this database hold open beside
    // the record connection (a cursor's), once the server has seen the
    // sessions that ended go.
    static int openCursors(int expected)
    {
        int open = -1;
        for (int tries = 0; tries < 100 && open != expected; ++tries) {
            if (tries > 0)
                QThread::msleep(20);
            QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity "
                                                            "WHERE datname = current_database() AND pid <> "
                                                            "pg_backend_pid() AND xact_start IS NOT NULL"));
            open = q.next() ? q.value(0).toInt() : -1;
        }
        return open;
    }

    // The other sessions on the database (PostgreSQL): a session an earlier
    // test closed may still be leaving, so a cursor is seen by the sessions
    // it adds, not by a count.
    static QSet<int> otherSessions()
    {
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = "
                                                        "current_database() AND pid <> pg_backend_pid()"));
        QSet<int> pids;
        while (q.next())
            pids.insert(q.value(0).toInt());
        return pids;
    }

    // The names in key order, worked out here rather than by the database.
    static QStringList expectedNames(const QString &skipped)
    {
        std::vector<std::tuple<int, int, qint64, QString>> rows;
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT A, B, id, NAMA FROM pg"));
        while (q.next()) {
            const auto key = [&](int c) { return q.value(c).isNull() ? -1 : q.value(c).toInt(); };
            if (q.value(3).toString() != skipped)
                rows.emplace_back(key(0), key(1), q.value(2).toLongLong(), q.value(3).toString());
        }
        std::sort(rows.begin(), rows.end());
        QStringList names;
        for (const auto &row : rows)
            names << std::get<3>(row);
        return names;
    }
};
INSTANTIATE_ON_ENGINES(PagedDatasets);

// By pages, and for a search whose matches lie scattered along the order
// (on PostgreSQL the rest then comes through one cursor) alike.
TEST_P(PagedDatasets, ReadsEveryRowInKeyOrderAndDroppedPagesAgain)
{
    const QStringList expected = expectedNames("r5");
    ASSERT_EQ(expected.size(), kRows - 1);
    for (const bool scattered : {false, true}) {
        SCOPED_TRACE(scattered ? "scattered" : "by pages");
        Dataset ds("q", kConnRecord);
        ds.setPagedSelect(select(QStringLiteral("NAMA <> :skip"), scattered));
        ds.setParam("skip", "r5");
        ds.open();
        EXPECT_EQ(ds.fieldNames().join(',').toLower(), "nama,a") << "the keys are no fields";
        EXPECT_LT(ds.loadedRows(), expected.size()) << "the first page only";
        EXPECT_EQ(ds.countRows(), expected.size());
        EXPECT_EQ(scrollToTheEnd(ds), expected);

        // the first pages were dropped on the way: they are read again
        EXPECT_EQ(ds.value(0, "NAMA").toString(), expected[0]);
        ASSERT_TRUE(ds.setRecNo(150));
        EXPECT_EQ(ds.fieldText("nama"), expected[150]);
        ASSERT_TRUE(ds.locate("NAMA", expected[1234]));
        EXPECT_EQ(ds.recNo(), 1234);
        EXPECT_EQ(ds.rowCount(), expected.size());
    }
}

// A scattered search on PostgreSQL reads its first page by a page statement
// and the rest through one cursor on a session of its own, started with the
// search to read ahead and closed at the end or when the grid closes; inside
// a write it keeps to page statements, which join the write.
TEST_P(PagedDatasets, AScatteredSearchReadsItsRestThroughOneCursorClosedAfterIt)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite reads every search by pages";
    Dataset ds("q", kConnRecord);
    ds.setPagedSelect(select(QStringLiteral("NAMA <> :skip"), true));
    ds.setParam("skip", "r5");
    ds.open();
    EXPECT_EQ(openCursors(1), 1) << "the next rows are read ahead";
    ds.model()->fetchMore({});
    EXPECT_EQ(openCursors(1), 1);
    EXPECT_EQ(scrollToTheEnd(ds), expectedNames("r5"));
    EXPECT_EQ(openCursors(0), 0) << "read to its end";

    ds.open();
    ds.model()->fetchMore({});
    ASSERT_EQ(openCursors(1), 1);
    ds.close();
    EXPECT_EQ(openCursors(0), 0) << "closed with the grid";

    {
        Transaction write(db);
        runSql(db, QStringLiteral("INSERT INTO pg (NAMA) VALUES ('baru')"));
        ds.open();
        const QStringList shown = scrollToTheEnd(ds);
        EXPECT_EQ(shown.size(), kRows) << "the pages see the write";
        EXPECT_TRUE(shown.contains("baru"));
        EXPECT_EQ(openCursors(0), 0);
        write.commit();
    }
    EXPECT_EQ(expectedNames("r5").size(), kRows) << "the write was kept";
}

// A search whose pages join each row anew reads its first steps by page
// statements on PostgreSQL and, once the grid is scrolled past them, the
// rest through one cursor that starts after the rows shown, where the server
// reads that rest along the order; where it would sort it first, and for any
// other list, page statements read on. Every row shows once, in key order,
// and no read transaction stays open at the end.
TEST_P(PagedDatasets, ASearchThatJoinsEachRowAnewReadsItsRestThroughOneCursorOnceScrolledFar)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite reads every search by pages";
    addRows(kRows, 6 * kRows); // more than two of the largest steps
    const QStringList expected = expectedNames("r5");

    const struct {
        const char *what;
        bool joinsAnew;
        bool alongOrder; // an index in the order, which the server takes
        bool cursor;
    } cases[] = {
        {"joins anew, the rest sorted first", true, false, false},
        {"joins anew, the rest read along the order", true, true, true},
        {"a plain list", false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.alongOrder) {
            runSql(db, QStringLiteral("CREATE INDEX IF NOT EXISTS pg_order ON pg ((COALESCE(A, -1)), "
                                      "(COALESCE(B, -1)), id)"));
            runSql(db, QStringLiteral("SET enable_sort = off"));
        }
        PagedSelect paged = select(QStringLiteral("NAMA <> :skip"));
        paged.joinsEachRowAnew = c.joinsAnew;
        Dataset ds("q", kConnRecord);
        ds.setPagedSelect(paged);
        ds.setParam("skip", "r5");
        ds.open();
        while (ds.loadedRows() < 6400)
            ds.model()->fetchMore({});
        EXPECT_EQ(openCursors(0), 0) << "the first steps run page statements";
        ds.model()->fetchMore({});
        EXPECT_EQ(openCursors(c.cursor ? 1 : 0), c.cursor ? 1 : 0) << "the rest found while the rows are shown";
        EXPECT_EQ(scrollToTheEnd(ds), expected);
        EXPECT_EQ(openCursors(0), 0) << "read to its end";
    }
    runSql(db, QStringLiteral("RESET enable_sort"));
}

// A scattered search on PostgreSQL asks the server how it finds the first
// page: where it sorts every match for it, the first page runs alone and the
// later steps wait for the cursor, which finds them by the same sort; where
// it walks an index in the grid's order, page statements read on while the
// cursor sorts. A search whose matches lie spread along the order runs its
// first page unasked and asks for the steps after it. The grid shows the
// same rows in the same order either way, and each cursor after the first
// runs on the session the last one left.
TEST_P(PagedDatasets, AScatteredSearchShowsTheSameRowsWhetherItsFirstPageSortsOrWalks)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite reads every search by pages";
    const QStringList expected = expectedNames("r5");
    std::optional<QSet<int>> sessionsAfterFirst;
    for (const bool walked : {false, true}) {
        SCOPED_TRACE(walked ? "the first page walks the order index" : "the first page sorts every match");
        if (walked)
            runSql(db, QStringLiteral("CREATE INDEX pg_order ON pg ((COALESCE(A, -1)), (COALESCE(B, -1)), id)"));
        runSql(db, QStringLiteral("ANALYZE pg"));
        for (const bool spread : {false, true}) {
            SCOPED_TRACE(spread ? "the first page unasked" : "the first page asked");
            PagedSelect paged = select(QStringLiteral("NAMA <> :skip"), true);
            paged.spreadAlongOrder = spread;
            Dataset ds("q", kConnRecord);
            ds.setPagedSelect(paged);
            ds.setParam("skip", "r5");
            ds.open();
            EXPECT_EQ(scrollToTheEnd(ds), expected);
            ds.close();
            if (!sessionsAfterFirst)
                sessionsAfterFirst = otherSessions();
            else
                EXPECT_TRUE(sessionsAfterFirst->contains(otherSessions())) << "the kept session served the next cursor";
        }
    }
    EXPECT_EQ(openCursors(0), 0) << "no read transaction stays open";
}

// Where the server would walk far along the order for the first page, the
// walk is tried first, unasked, and ended by the server where it takes
// longer: where it sent rows by then the page walks on from the last of
// them, else it sorts every match; a walk done in its time is the page.
// The grid shows the same rows each way, and the walk's time limit does
// not stay with the session, which serves the next statements.
TEST_P(PagedDatasets, AFarWalkIsTriedFirstAndShowsTheSameRowsWhetherItGoesOnOrGivesWay)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite reads every search by pages";
    runSql(db, QStringLiteral("CREATE INDEX pg_order ON pg ((COALESCE(A, -1)), (COALESCE(B, -1)), id)"));
    runSql(db, QStringLiteral("ANALYZE pg"));
    // every row costly enough that a page's walk costs what a far one does
    runSql(db, QStringLiteral("SET cpu_tuple_cost = 10"));
    const QStringList expected = expectedNames("r5");
    const QStringList few{"r7", "r507", "r1007"};
    const struct {
        const char *what;
        const char *where;
        QStringList shown;
    } cases[] = {
        {"the walk finds its rows and goes on from them", "NAMA <> :skip", expected.mid(0, 100)},
        // the first row along the order takes longer than the first page runs unasked
        {"the walk gives way", "NAMA <> :skip AND (NAMA <> 'r0' OR pg_sleep(0.3) IS NOT NULL)", expected.mid(0, 100)},
        // a later row takes longer: the walk goes on from the rows it sent
        // before
        {"the walk goes on from the rows sent in its time",
         "NAMA <> :skip AND (NAMA <> :slow OR pg_sleep(0.3) IS NOT NULL)", expected.mid(0, 100)},
        {"the walk finds every match", "NAMA IN ('r7', 'r507', 'r1007')",
         QStringList(expected).filter(QRegularExpression(QStringLiteral("^r(7|507|1007)$")))},
    };
    // the few matches walked for too, as the server would for many
    runSql(db, QStringLiteral("SET enable_sort = off"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Dataset ds("q", kConnRecord);
        ds.setPagedSelect(select(QString::fromLatin1(c.where), true));
        ds.setParam("skip", "r5");
        ds.setParam("slow", expected.value(40));
        ds.open();
        QStringList shown;
        for (int r = 0; r < ds.loadedRows(); ++r)
            shown << ds.value(r, "NAMA").toString();
        EXPECT_EQ(shown, c.shown);
        ds.close();
        QSqlQuery timeout = runSql(db, QStringLiteral("SHOW statement_timeout"));
        ASSERT_TRUE(timeout.next());
        EXPECT_EQ(timeout.value(0).toString(), "0");
    }
    runSql(db, QStringLiteral("RESET cpu_tuple_cost"));
    runSql(db, QStringLiteral("RESET enable_sort"));
}

// A PostgreSQL session asks the disk for the table pages an index found
// many at a time; a database its administrator set not to read ahead stays
// so.
TEST_P(PagedDatasets, PostgresSessionsReadAheadUnlessTheDatabaseSaysNot)
{
    if (engineOf(recordDb()) != Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL's own reading of table pages";
    const auto readAhead = [](const QString &connection) {
        QSqlQuery q = runSql(QSqlDatabase::database(connection), QStringLiteral("SHOW effective_io_concurrency"));
        return q.next() ? q.value(0).toString() : QString();
    };
    EXPECT_EQ(readAhead(kConnRecord), "64");
    runSql(recordDb(),
           QStringLiteral("ALTER DATABASE \"%1\" SET effective_io_concurrency = 0").arg(database->databaseName()));
    ASSERT_EQ(database->openConnection(QStringLiteral("unread")), QString());
    EXPECT_EQ(readAhead(QStringLiteral("unread")), "0");
}

// A cursor passes over the rows page statements read meanwhile, those it
// read ahead and those beyond them alike, and reads on after them; it says
// when fewer rows are left. One that goes before its rows came leaves no
// session behind.
TEST_P(PagedDatasets, ACursorPassesOverTheRowsReadMeanwhile)
{
    if (engineOf(recordDb()) != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite reads every search by pages";
    const QString sql = QStringLiteral("SELECT NAMA FROM pg WHERE NAMA <> :skip ORDER BY id");
    const QHash<QString, QVariant> values{{QStringLiteral("skip"), QStringLiteral("r5")}};
    QStringList names;
    for (int i = 0; i < kRows; ++i)
        if (i != 5)
            names << QStringLiteral("r%1").arg(i);

    std::unique_ptr<PostgresCursor> cursor = PostgresCursor::declare(kConnRecord, sql, values, 10);
    ASSERT_TRUE(cursor);
    QVector<QVariant> last;
    ASSERT_TRUE(cursor->skip(4, last)) << "among the rows read ahead";
    EXPECT_EQ(last.value(0).toString(), names[3]);
    ASSERT_TRUE(cursor->skip(20, last)) << "past them";
    EXPECT_EQ(last.value(0).toString(), names[23]);
    PageRows rows;
    ASSERT_TRUE(cursor->fetch(3, rows));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.value(0, 0).toString(), names[24]);
    EXPECT_EQ(rows.value(2, 0).toString(), names[26]);
    EXPECT_FALSE(cursor->skip(static_cast<int>(names.size()), last));
    cursor.reset();

    PostgresCursor::declare(kConnRecord, sql, values, 10).reset();
    EXPECT_EQ(openCursors(0), 0);
}

// A scroll step ends once its time is spent, wherever its reading stands:
// on SQLite after a row or between two, on PostgreSQL where the server ends
// its statement, with the rows read by then shown (fewer than asked, a page
// left part-filled). The next step goes on exactly from there, and the grid
// reaches its last row with every row once, in key order: where the slow
// rows match, and where the last step walks past slow rows that do not.
TEST_P(PagedDatasets, AStepEndsByItsTimeWhereverItStandsAndTheNextGoesOnFromThere)
{
    const QSqlDatabase db = recordDb();
    const bool sqlite = engineOf(db) == Engine::SQLite;
    // the rows of the last group along the order, A = 2, take a while each
    // to test, and match where :match is 1
    QString slowRows;
    if (sqlite) {
        sqlite3_create_function(
            sqliteConnection(db), "slow_at", 2, SQLITE_UTF8, nullptr,
            [](sqlite3_context *context, int, sqlite3_value **values) {
                const bool slow = sqlite3_value_int(values[0]) == 2;
                if (slow)
                    QThread::usleep(1000);
                sqlite3_result_int(context, !slow || sqlite3_value_int(values[1]) == 1);
            },
            nullptr, nullptr);
        slowRows = QStringLiteral("slow_at(A, :match) = 1");
        runSql(db, QStringLiteral("CREATE INDEX pg_grid ON pg (COALESCE(A, -1), COALESCE(B, -1), id)"));
    } else {
        slowRows = QStringLiteral(
            "CASE WHEN COALESCE(A, -1) = 2 THEN (pg_sleep(0.001) IS NOT NULL) = (:match = 1) ELSE true END");
        runSql(db, QStringLiteral("CREATE INDEX pg_grid ON pg ((COALESCE(A, -1)), (COALESCE(B, -1)), id)"));
        runSql(db, QStringLiteral("ANALYZE pg"));
        // the page walks the grid's order index, sending each row it finds
        runSql(db, QStringLiteral("SET enable_sort = off"));
    }
    QSet<QString> slow;
    for (QSqlQuery q = runSql(db, QStringLiteral("SELECT NAMA FROM pg WHERE A = 2")); q.next();)
        slow.insert(q.value(0).toString());
    ASSERT_GT(slow.size(), 500) << "several steps' time";

    for (const bool match : {true, false}) {
        SCOPED_TRACE(match ? "the slow rows match" : "the last step walks past slow rows that do not match");
        QStringList expected = expectedNames(QString());
        if (!match)
            expected.removeIf([&slow](const QString &name) { return slow.contains(name); });
        Dataset ds("q", kConnRecord);
        ds.setPagedSelect(select(slowRows));
        ds.setParam("match", match ? 1 : 0);
        ds.open();
        QAbstractTableModel *model = ds.model();
        bool endedInAPage = false, endedBeforeARow = false;
        for (int steps = 0; model->canFetchMore({}) && steps < 1000; ++steps) {
            const int before = ds.loadedRows();
            model->fetchMore({});
            if (!model->canFetchMore({})) // the last step
                break;
            endedInAPage = endedInAPage || ds.loadedRows() % 100 != 0;
            endedBeforeARow = endedBeforeARow || ds.loadedRows() == before;
        }
        if (match)
            EXPECT_TRUE(endedInAPage) << "a step ended inside a page";
        else
            EXPECT_TRUE(endedBeforeARow) << "a step ended while it walked past the slow rows";
        EXPECT_FALSE(model->canFetchMore({}));
        EXPECT_EQ(scrollToTheEnd(ds), expected);
        // the rows of a page left part-filled, dropped and read again
        ASSERT_TRUE(ds.locate("NAMA", expected.value(1)));
        EXPECT_EQ(ds.recNo(), 1);
        ASSERT_TRUE(ds.setRecNo(static_cast<int>(expected.size()) - 1));
        EXPECT_EQ(ds.fieldText("NAMA"), expected.last());
    }
    if (!sqlite)
        runSql(db, QStringLiteral("RESET enable_sort"));
}

// A step that reads a scattered search's rest from its cursor ends by its
// time as a page statement does: where the cursor's rows come slowly (a
// column the server works out for each row it sends, after its sort), the
// step shows the rows that came by then, fewer than it asked or none, and
// the next goes on from there. The grid still shows every row once, in key
// order, and the cursor is closed at the end.
TEST_P(PagedDatasets, AStepReadFromACursorEndsByItsTime)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite reads every search by pages";
    PagedSelect slowColumn = select(QStringLiteral("NAMA <> :skip"), true);
    // slow for the last group along the order, the rows after the cursor's
    // first ones
    slowColumn.columns += QStringLiteral(
        ", CASE WHEN COALESCE(A, -1) = 2 THEN (pg_sleep(0.001) IS NOT NULL)::int ELSE 0 END AS Z");
    Dataset ds("q", kConnRecord);
    ds.setPagedSelect(slowColumn);
    ds.setParam("skip", "r5");
    ds.open();
    ASSERT_EQ(openCursors(1), 1) << "the rest is read through a cursor";
    QThread::msleep(200); // its first rows found while the first are shown
    QAbstractTableModel *model = ds.model();
    bool endedShort = false;
    for (int steps = 0; model->canFetchMore({}) && steps < 1000; ++steps) {
        const int before = ds.loadedRows();
        model->fetchMore({});
        if (model->canFetchMore({})) // not the last step
            endedShort = endedShort || ds.loadedRows() == before || ds.loadedRows() % 100 != 0;
    }
    EXPECT_TRUE(endedShort) << "a step ended before the cursor's rows it asked for came";
    EXPECT_EQ(scrollToTheEnd(ds), expectedNames("r5"));
    EXPECT_EQ(openCursors(0), 0) << "read to its end";
}

// A scattered search's first page that the server sorts sends no row before
// its sort is done: it runs once, to its end, as the engine's own client runs
// it, however long the sort takes, not given up and started again.
TEST_P(PagedDatasets, AFirstPageTheServerSortsRunsOnceToItsEnd)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite reads every search by pages";
    // a test of every row that counts itself, slow now and then: the sort
    // takes longer than a walk is given to send its first row
    runSql(db, QStringLiteral("CREATE SEQUENCE pg_rows_tested"));
    runSql(db, QStringLiteral("CREATE FUNCTION pg_tested(n BIGINT) RETURNS BOOLEAN VOLATILE LANGUAGE plpgsql AS $$ "
                              "BEGIN PERFORM nextval('pg_rows_tested'); "
                              "IF n % 40 = 0 THEN PERFORM pg_sleep(0.001); END IF; RETURN TRUE; END $$"));
    runSql(db, QStringLiteral("ANALYZE pg"));
    Dataset ds("q", kConnRecord);
    ds.setPagedSelect(select(QStringLiteral("NAMA <> :skip AND pg_tested(id)"), true));
    ds.setParam("skip", "r5");
    ds.open();
    // read before the cursor for the rest starts, which tests the rows again
    QSqlQuery tested(db);
    ASSERT_TRUE(tested.exec(QStringLiteral("SELECT last_value FROM pg_rows_tested")) && tested.next());
    EXPECT_EQ(tested.value(0).toInt(), kRows - 1) << "every row but the one skipped tested once";
    EXPECT_EQ(ds.loadedRows(), 100);
    EXPECT_EQ(scrollToTheEnd(ds), expectedNames("r5"));
    ds.close();
    runSql(db, QStringLiteral("DROP FUNCTION pg_tested(BIGINT)"));
    runSql(db, QStringLiteral("DROP SEQUENCE pg_rows_tested"));
}

// A scattered search on PostgreSQL whose count, asked as a grid asks it
// after the first rows, leaves a rest a page statement reads is read so: no
// cursor's session is opened for it, now or a while after.
TEST_P(PagedDatasets, AScatteredSearchAPageStatementFinishesOpensNoCursor)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite reads every search by pages";
    PostgresCursor::endIdleSession();
    const QSet<int> before = otherSessions();
    const QStringList expected = expectedNames(QString()).filter(QRegularExpression(QStringLiteral("^r1")));
    ASSERT_GT(expected.size(), 1000);

    Dataset ds("q", kConnRecord);
    ds.setPagedSelect(select(QStringLiteral("NAMA LIKE :few"), true));
    ds.setParam("few", "r1%");
    ds.open();
    EXPECT_EQ(ds.countRows(), expected.size());
    EXPECT_EQ(scrollToTheEnd(ds), expected);
    QThread::msleep(400); // longer than a cursor is put off after the first rows
    EXPECT_TRUE(before.contains(otherSessions())) << "no session was opened for a cursor";
    EXPECT_EQ(openCursors(0), 0);
}

TEST_P(PagedDatasets, CountsItsFilterAndStaysReadOnly)
{
    Dataset ds("q", kConnRecord);
    ds.setPagedSelect(select(QStringLiteral("KOTA = :kota")));
    ds.setParam("kota", "X");
    ds.open();
    EXPECT_EQ(ds.countRows(), kRows / 2);
    EXPECT_THROW(ds.edit(), DbError);
    EXPECT_THROW(ds.insert(), DbError);
    EXPECT_THROW(ds.deleteRow(), DbError);
    EXPECT_EQ(ds.state(), Dataset::State::Browse);

    ds.setParam("kota", "nowhere");
    ds.open();
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_EQ(ds.countRows(), 0);
    EXPECT_EQ(ds.fieldNames().join(',').toLower(), "nama,a");
    EXPECT_FALSE(ds.model()->canFetchMore({}));
}

// PostgreSQL estimates a row comparison from its first key alone. Where most
// rows share that key, a page after a row in the middle of them must still
// read the index in order at a grid's largest read, not hash the join and
// sort everything after the row.
TEST_P(PagedDatasets, APageAfterARowReadsTheIndexWhereMostRowsShareTheFirstKey)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite pages by equal key prefixes";
    runSql(db, QStringLiteral("CREATE TABLE owner (NO INTEGER PRIMARY KEY, NAMA VARCHAR(20))"));
    createScratchTable(db, QStringLiteral("rec"), QStringLiteral("YR INTEGER, MON INTEGER, NO INTEGER"));
    QVector<QVariantList> owners, records;
    for (int no = 1; no <= 2000; ++no)
        owners.append({no, QStringLiteral("N%1").arg(no)});
    for (int i = 1; i <= 20000; ++i)
        records.append({i % 20 ? 25 : 26, 6, i % 2000 + 1});
    insertRows(db, QStringLiteral("owner"), {"NO", "NAMA"}, owners);
    insertRows(db, QStringLiteral("rec"), {"YR", "MON", "NO"}, records);
    runSql(db, QStringLiteral("CREATE INDEX rec_grid ON rec (YR, MON, id)"));
    runSql(db, QStringLiteral("ANALYZE owner"));
    runSql(db, QStringLiteral("ANALYZE rec"));

    const PagedSelect select{QStringLiteral("rec.id, owner.NAMA"),
                             QStringLiteral("rec INNER JOIN owner ON rec.NO = owner.NO"),
                             QString(),
                             {QStringLiteral("rec.YR"), QStringLiteral("rec.MON"), QStringLiteral("rec.id")}};
    const QHash<QString, QVariant> after{{pageKeyName(0), 25}, {pageKeyName(1), 6}, {pageKeyName(2), 500}};
    EXPECT_FALSE(sorts(db, withValues(select.pageSqlAfterRow(1000), after)));
}

// A page on PostgreSQL runs in a transaction of its own setting: inside a
// write it joins the write's transaction instead of ending it, and outside
// one it leaves the connection's settings as they were.
TEST_P(PagedDatasets, PagesReadInsideAWriteJoinItAndLeaveTheSessionAsItWas)
{
    const QSqlDatabase db = recordDb();
    const auto parallelWorkers = [&] {
        if (engineOf(db) != Engine::PostgreSQL)
            return QString();
        QSqlQuery q = runSql(db, QStringLiteral("SHOW max_parallel_workers_per_gather"));
        return q.next() ? q.value(0).toString() : QStringLiteral("?");
    };
    const QString before = parallelWorkers();
    const auto readToTheEnd = [](Dataset &ds) {
        ds.open();
        while (ds.model()->canFetchMore({}))
            ds.model()->fetchMore({});
        return ds.model()->rowCount();
    };
    Dataset ds("q", kConnRecord);
    ds.setPagedSelect(select(QString()));
    {
        Transaction write(db);
        runSql(db, QStringLiteral("INSERT INTO pg (NAMA) VALUES ('baru')"));
        EXPECT_EQ(readToTheEnd(ds), kRows + 1) << "the pages see the write";
        // left without commit: everything is rolled back
    }
    QSqlQuery left = runSql(db, QStringLiteral("SELECT COUNT(*) FROM pg WHERE NAMA = 'baru'"));
    ASSERT_TRUE(left.next());
    EXPECT_EQ(left.value(0).toInt(), 0) << "a page committed the write it was read in";
    EXPECT_EQ(readToTheEnd(ds), kRows);
    EXPECT_EQ(parallelWorkers(), before);
}

// PostgreSQL's pages, and the rows of a cursor, are read through libpq, not
// Qt's driver: every type a grid shows, and NULL in each, reads as the driver
// reads it, and the keys of each type bound for the next page find it. The
// statements prepared for the pages go when the grid closes.
TEST_P(PagedDatasets, APageReadsEveryTypeAndNullAsTheDriverDoes)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite reads its pages through Qt's driver";
    createScratchTable(db, QStringLiteral("typed"),
                       QStringLiteral("I INTEGER, S SMALLINT, L BIGINT, N NUMERIC(15,2), F DOUBLE PRECISION, R REAL, "
                                      "B BOOLEAN, D DATE, T TIME, TTZ TIMETZ, TS TIMESTAMP, TSZ TIMESTAMPTZ, "
                                      "V VARCHAR(20), X TEXT, BY BYTEA"));
    // each column NULL in a row of its own; NaN and infinity, an empty text
    // and bytes that need escaping among the values
    runSql(db, QStringLiteral(
                   "INSERT INTO typed (I, S, L, N, F, R, B, D, T, TTZ, TS, TSZ, V, X, BY) SELECT "
                   "CASE WHEN g % 15 <> 0 THEN g - 100 END, CASE WHEN g % 15 <> 1 THEN g % 300 END, "
                   "CASE WHEN g % 15 <> 2 THEN (g - 120) * 10000000000 END, "
                   "CASE WHEN g % 15 <> 3 THEN (g - 100) * 1.25 END, "
                   "CASE WHEN g % 15 = 4 THEN NULL WHEN g = 1 THEN 'NaN' WHEN g = 2 THEN '-Infinity' ELSE g / 3.0 END, "
                   "CASE WHEN g % 15 <> 5 THEN g / 7.0 END, CASE WHEN g % 15 <> 6 THEN g % 2 = 0 END, "
                   "CASE WHEN g % 15 <> 7 THEN DATE '2025-01-01' + g % 40 END, "
                   "CASE WHEN g % 15 <> 8 THEN TIME '08:00' + g * INTERVAL '1 minute 1.5 second' END, "
                   "CASE WHEN g % 15 <> 9 THEN TIMETZ '08:00:00+07' END, "
                   "CASE WHEN g % 15 <> 10 THEN TIMESTAMP '2025-01-01 08:00' + g * INTERVAL '1 hour 0.25 second' END, "
                   "CASE WHEN g % 15 <> 11 THEN TIMESTAMPTZ '2025-01-01 08:00+07' + g * INTERVAL '1 day' END, "
                   "CASE WHEN g % 15 <> 12 THEN 'nama ' || g % 3 || ' é' END, "
                   "CASE WHEN g % 15 <> 13 THEN repeat('x', g % 3) END, "
                   "CASE WHEN g % 15 <> 14 THEN decode(lpad(to_hex(g), 4, '0') || '005c27', 'hex') END "
                   "FROM generate_series(1, 260) g"));
    const QString columns = QStringLiteral("I, S, L, N, F, R, B, D, T, TTZ, TS, TSZ, V, X, BY, id");
    const PagedSelect select{columns,
                             QStringLiteral("typed"),
                             QStringLiteral("id <> :skip"),
                             {QStringLiteral("COALESCE(D, DATE '1900-01-01')"), QStringLiteral("COALESCE(V, '')"),
                              QStringLiteral("COALESCE(N, 0)"), QStringLiteral("id")}};

    // what the driver reads of the whole statement
    QSqlQuery q(db);
    q.setForwardOnly(true);
    prepareOrThrow(q, select.sql());
    q.addBindValue(0);
    execOrThrow(q);
    QVector<QVariantList> expected;
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < q.record().count(); ++c)
            row << q.value(c);
        expected << row;
    }
    ASSERT_EQ(expected.size(), 260);

    const auto preparedPages = [&] {
        QSqlQuery prepared = runSql(db, QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements "
                                                       "WHERE name LIKE 'belunor_page%'"));
        return prepared.next() ? prepared.value(0).toInt() : -1;
    };
    for (const bool scattered : {false, true}) {
        SCOPED_TRACE(scattered ? "the rest through a cursor" : "by pages");
        PagedSelect read = select;
        read.scattered = scattered;
        Dataset ds("q", kConnRecord);
        ds.setPagedSelect(read);
        ds.setParam("skip", 0);
        ds.open();
        EXPECT_EQ(ds.fieldNames().join(", ").toUpper(), columns.toUpper());
        scrollToTheEnd(ds);
        ASSERT_EQ(ds.loadedRows(), expected.size());
        const QStringList names = ds.fieldNames();
        for (int r = 0; r < expected.size(); ++r) {
            for (int c = 0; c < names.size(); ++c) {
                SCOPED_TRACE(QStringLiteral("row %1, %2").arg(r).arg(names[c]).toStdString());
                const QVariant got = ds.value(r, names[c]), want = expected[r][c];
                EXPECT_EQ(got.typeId(), want.typeId());
                EXPECT_EQ(got.isNull(), want.isNull());
                EXPECT_TRUE(got == want || got.toString() == want.toString()) // NaN equals no number
                    << got.toString().toStdString() << " read, " << want.toString().toStdString() << " by the driver";
            }
        }
        EXPECT_GT(preparedPages(), 0);
        ds.close();
        EXPECT_EQ(preparedPages(), 0);
    }
}

// A page statement is prepared with its first run, in its round trip: one
// refused in its run (a value) is prepared all the same and runs again with
// another value; one refused as it is prepared (a column) is refused alike
// each time, as the driver refuses it, and the session takes the next
// statements.
TEST_P(PagedDatasets, APageStatementRefusedOnItsFirstRunIsPreparedOnceOrRefusedAlike)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) != Engine::PostgreSQL)
        GTEST_SKIP() << "pages are prepared through libpq on PostgreSQL only";
    const std::unique_ptr<PostgresStatement> page = PostgresStatement::prepare(
        db, QStringLiteral("SELECT NAMA FROM pg WHERE A = :a ORDER BY id LIMIT 3"));
    ASSERT_TRUE(page);
    EXPECT_THROW(page->rows({{"a", QStringLiteral("abc")}}), DbError);
    const std::shared_ptr<const TextRows> rows = page->rows({{"a", 1}});
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->count(), 3);

    const QString unknown = QStringLiteral("SELECT NAMA FROM pg WHERE NOSUCH = :a");
    QSqlQuery q(db);
    ASSERT_FALSE(q.prepare(unknown) && q.exec());
    const QString driverSays = queryFailure(q);
    q.finish();
    const std::unique_ptr<PostgresStatement> refused = PostgresStatement::prepare(db, unknown);
    ASSERT_TRUE(refused);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        try {
            refused->rows({{"a", 1}});
            ADD_FAILURE() << "an unknown column read";
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), driverSays);
        }
    }
    EXPECT_EQ(runSql(db, QStringLiteral("SELECT COUNT(*) FROM pg")).next(), true);
}

// A statement the server ends at its time gives the rows it sent before, in
// their order, and says it was ended; one done in its time gives them all.
TEST_P(PagedDatasets, AStatementEndedAtItsTimeGivesTheRowsSentBefore)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) != Engine::PostgreSQL)
        GTEST_SKIP() << "statements run through libpq on PostgreSQL only";
    QStringList byId;
    for (QSqlQuery q = runSql(db, QStringLiteral("SELECT NAMA FROM pg ORDER BY id LIMIT 40")); q.next();)
        byId << q.value(0).toString();
    const std::unique_ptr<PostgresStatement> page = PostgresStatement::prepare(
        db,
        QStringLiteral("SELECT NAMA FROM pg WHERE NAMA <> :slow OR pg_sleep(0.5) IS NOT NULL ORDER BY id LIMIT 40"));
    ASSERT_TRUE(page);
    const struct {
        const char *what;
        QString slow; // the row that takes longer than the statement may
        bool ended;
        QStringList sent;
    } cases[] = {
        {"ended at its 14th row", byId.value(13), true, byId.mid(0, 13)},
        {"ended before its first row", byId.value(0), true, {}},
        {"done in its time", QStringLiteral("none"), false, byId},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        bool ended = !c.ended;
        // walked along the id, each row sent as it is found
        const std::shared_ptr<const TextRows> rows = page->rowsSent(
            {{"slow", c.slow}}, {"enable_sort = off", "statement_timeout = 200"}, ended);
        QStringList sent;
        for (int r = 0; rows && r < rows->count(); ++r)
            sent << rows->value(r, 0).toString();
        EXPECT_EQ(ended, c.ended);
        EXPECT_EQ(sent, c.sent);
    }
    QSqlQuery timeout = runSql(db, QStringLiteral("SHOW statement_timeout"));
    ASSERT_TRUE(timeout.next());
    EXPECT_EQ(timeout.value(0).toString(), "0") << "the time held for that statement alone";
}

// A page statement the server refuses is told in the operator's words, as
// the driver's refusal is, and the next statements run.
TEST_P(PagedDatasets, APageTheServerRefusesIsToldAsTheDriversRefusal)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite takes a text for a number";
    const PagedSelect refused = select(QStringLiteral("A = :a"));
    QSqlQuery q(db);
    prepareOrThrow(q, refused.pageSql(-1, 100));
    q.addBindValue(QStringLiteral("abc"));
    ASSERT_FALSE(q.exec());
    const QString driverSays = queryFailure(q);
    q.finish();

    Dataset ds("q", kConnRecord);
    ds.setPagedSelect(refused);
    ds.setParam("a", "abc");
    try {
        ds.open();
        ADD_FAILURE() << "a number read from a text";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), driverSays);
        EXPECT_FALSE(e.message().contains("invalid input")) << e.message().toStdString();
    }
    EXPECT_FALSE(ds.isOpen());
    ds.setParam("a", 1);
    ds.open();
    EXPECT_GT(ds.countRows(), 0);
}
