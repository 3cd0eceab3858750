#include "db/bulk_insert.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/transaction.h"
#include "query_plans.h"
#include "test_database.h"

#include <QSqlQuery>
#include <QThread>

#include <algorithm>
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
        QVector<QVariantList> rows;
        for (int i = 0; i < kRows; ++i)
            rows.append({i % 10 == 0 ? QVariant() : QVariant(i % 3), i % 13 == 0 ? QVariant() : QVariant(i * 7 % 5),
                         QStringLiteral("r%1").arg(i), i % 2 ? QStringLiteral("X") : QStringLiteral("Y")});
        // more rows than one statement of four columns takes
        insertRows(db, QStringLiteral("pg"), {"A", "B", "NAMA", "KOTA"}, rows);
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
// and the rest through one cursor on a session of its own, closed at the end
// or when the grid closes; inside a write it keeps to page statements, which
// join the write.
TEST_P(PagedDatasets, AScatteredSearchReadsItsRestThroughOneCursorClosedAfterIt)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite reads every search by pages";
    Dataset ds("q", kConnRecord);
    ds.setPagedSelect(select(QStringLiteral("NAMA <> :skip"), true));
    ds.setParam("skip", "r5");
    ds.open();
    EXPECT_EQ(openCursors(0), 0) << "the first page needs none";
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
