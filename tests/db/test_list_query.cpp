#include "db/connection.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/list_query.h"
#include "test_database.h"

// A list's filter conditions read the rows they name on both engines, with
// every typed value bound, never written into the statement.
class ListQueries : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QSqlDatabase db = recordDb();
        runSql(db, QStringLiteral("CREATE TABLE lq (%1, NOPOK INTEGER, BLP INTEGER, NAMA VARCHAR(30))")
                       .arg(dialect::idColumn(engineOf(db))));
        const QList<std::tuple<int, int, const char *>> rows{{1001, 1, "HOTEL MAWAR"},
                                                             {1001, 4, "HOTEL MAWAR"},
                                                             {1002, 2, "WISMA 50% SALE"},
                                                             {1003, 3, "O'BRIEN_INN"},
                                                             {1004, 12, "HOTEL MELATI"}};
        for (const auto &[nopok, month, name] : rows)
            runSql(db, QStringLiteral("INSERT INTO lq (NOPOK, BLP, NAMA) VALUES (?, ?, ?)"),
                   {nopok, month, QString::fromLatin1(name)});
    }

    static ListQuery query()
    {
        return {.columns = QStringLiteral("id, NOPOK, BLP, NAMA"),
                .from = QStringLiteral("lq"),
                .where = QStringLiteral("BLP >= :first"),
                .params = {{QStringLiteral("first"), 1}},
                .keys = {QStringLiteral("NOPOK"), QStringLiteral("BLP"), QStringLiteral("id")},
                .rowId = QStringLiteral("id")};
    }

    static QStringList read(const ListFilter &filter)
    {
        const ListRows rows = readListRows(query(), filter);
        QStringList keys;
        for (int r = 0; r < rows.rows.size(); ++r)
            keys << QStringLiteral("%1/%2").arg(rows.value(r, "NOPOK").toInt()).arg(rows.value(r, "blp").toInt());
        return keys;
    }

    static qint64 idOf(int nopok, int month)
    {
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT id FROM lq WHERE NOPOK = ? AND BLP = ?"),
                             {nopok, month});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
};
INSTANTIATE_ON_ENGINES(ListQueries);

TEST_P(ListQueries, EachConditionSelectsItsRowsInTheListOrder)
{
    struct Case {
        const char *what;
        std::function<void(ListFilter &)> add;
        QStringList rows;
    };
    const Case cases[] = {
        {"nothing", [](ListFilter &) {}, {"1001/1", "1001/4", "1002/2", "1003/3", "1004/12"}},
        {"equal", [](ListFilter &f) { f.equal("NOPOK", 1001); }, {"1001/1", "1001/4"}},
        {"between", [](ListFilter &f) { f.between("BLP", 2, 4); }, {"1001/4", "1002/2", "1003/3"}},
        {"one of",
         [](ListFilter &f) {
             f.oneOf("NOPOK", {1004, 1002});
         },
         {"1002/2", "1004/12"}},
        {"one of none", [](ListFilter &f) { f.oneOf("NOPOK", {}); }, {}},
        {"below", [](ListFilter &f) { f.below("BLP", 3); }, {"1001/1", "1002/2"}},
        {"contains, any case", [](ListFilter &f) { f.contains("NAMA", "mawar"); }, {"1001/1", "1001/4"}},
        {"a typed % is a percent sign", [](ListFilter &f) { f.contains("NAMA", "50%"); }, {"1002/2"}},
        {"a typed _ is an underscore", [](ListFilter &f) { f.contains("NAMA", "N_I"); }, {"1003/3"}},
        {"a quote is text", [](ListFilter &f) { f.contains("NAMA", "O'B"); }, {"1003/3"}},
        {"together",
         [](ListFilter &f) {
             f.contains("NAMA", "hotel");
             f.between("BLP", 1, 11);
         },
         {"1001/1", "1001/4"}},
    };
    for (const Case &c : cases) {
        ListFilter filter;
        c.add(filter);
        EXPECT_EQ(read(filter), c.rows) << c.what;
    }
}

TEST_P(ListQueries, RowIdsNarrowOrWidenTheSearchedRows)
{
    ListFilter searched;
    searched.equal("NOPOK", 1001);
    ListFilter ticked = searched;
    ticked.oneOf("id", {idOf(1001, 4), idOf(1002, 2)}); // the second is outside the search
    EXPECT_EQ(read(ticked), QStringList{"1001/4"});
    ListFilter allBut = searched;
    allBut.excluding("id", {idOf(1001, 1)});
    EXPECT_EQ(read(allBut), QStringList{"1001/4"});
    ListFilter allOfThem = searched;
    allOfThem.excluding("id", {});
    EXPECT_EQ(read(allOfThem), (QStringList{"1001/1", "1001/4"}));
    // the statement holds placeholders only
    EXPECT_FALSE(allBut.select(query()).sql().contains("1001"));
}
