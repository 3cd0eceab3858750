/*
 * Builds small tables on each engine, reads them through ListQuery, ListFilter and the date
 * expressions of triple_date_sql, and compares the rows with lists worked out by hand. The fixture
 * fills lq with five rows; query() describes the list over them, read() turns what a filter finds
 * into short "NOPOK/BLP" texts, and idOf() finds the row ids for filters on id. Order counts in
 * the comparisons, so a right set of rows in a wrong order fails too. The tests of dates and of
 * column names use tables of their own or the program's.
 */
#include "db/connection.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/list_query.h"
#include "db/triple_date_sql.h"
#include "test_database.h"

// A list's filter conditions read the rows they name on both engines, with
// every typed value bound, never written into the statement.
class ListQueries : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        const QSqlDatabase db = recordDb();
        createScratchTable(db, QStringLiteral("lq"), QStringLiteral("NOPOK INTEGER, BLP INTEGER, NAMA VARCHAR(30)"));
        // NOPOK 1001 has two months, so a condition on the number and one on the month give
        // different results. Month 12 lies outside the 1 to 11 filters, and three names carry a
        // percent sign, a quote or an underscore to search for.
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
        // The fixed condition holds for all the fixture's rows (BLP is at least 1), so it hides
        // nothing. It is there to make the query's own named parameter work beside the values a
        // filter binds. The id as last key settles the order of rows equal in the other two.
        return {.columns = QStringLiteral("id, NOPOK, BLP, NAMA"),
                .from = QStringLiteral("lq"),
                .where = QStringLiteral("BLP >= :first"),
                .params = {{QStringLiteral("first"), 1}},
                .keys = {QStringLiteral("NOPOK"), QStringLiteral("BLP"), QStringLiteral("id")},
                .rowId = QStringLiteral("id")};
    }

    // Keeps the list's order, so callers compare it as well. The month is asked for as "blp"
    // although the column is BLP: the lookup by name must not depend on case.
    static QStringList read(const ListFilter &filter)
    {
        const ListRows rows = readListRows(query(), filter);
        QStringList keys;
        for (int r = 0; r < rows.rowCount(); ++r)
            keys << QStringLiteral("%1/%2").arg(rows.value(r, "NOPOK").toInt()).arg(rows.value(r, "blp").toInt());
        return keys;
    }

    // Gives -1 when no row has this number and month. The fixture's pairs are unique, so the first
    // row found is the one meant.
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
    // The two interval conditions differ at the upper end: between 2 and 4 includes 1001/4, while
    // range from 2 to 4 stops before it and gives 1002/2 and 1003/3. A null end leaves range open
    // on that side. An empty oneOf selects no row, not every row.
    const Case cases[] = {
        {"nothing", [](ListFilter &) {}, {"1001/1", "1001/4", "1002/2", "1003/3", "1004/12"}},
        {"equal", [](ListFilter &f) { f.equal("NOPOK", 1001); }, {"1001/1", "1001/4"}},
        {"between", [](ListFilter &f) { f.between("BLP", 2, 4); }, {"1001/4", "1002/2", "1003/3"}},
        {"one of",
         [](ListFilter &f) {
             // Given in the reverse of the list's order, to show that the result follows the
             // query's keys and not the order of the values.
             f.oneOf("NOPOK", {1004, 1002});
         },
         {"1002/2", "1004/12"}},
        {"one of none", [](ListFilter &f) { f.oneOf("NOPOK", {}); }, {}},
        {"contains, any case", [](ListFilter &f) { f.contains("NAMA", "mawar"); }, {"1001/1", "1001/4"}},
        {"a typed % is a percent sign", [](ListFilter &f) { f.contains("NAMA", "50%"); }, {"1002/2"}},
        {"a typed _ is an underscore", [](ListFilter &f) { f.contains("NAMA", "N_I"); }, {"1003/3"}},
        {"a quote is text", [](ListFilter &f) { f.contains("NAMA", "O'B"); }, {"1003/3"}},
        {"range, both ends", [](ListFilter &f) { f.range("BLP", 2, 4); }, {"1002/2", "1003/3"}},
        {"range, open below", [](ListFilter &f) { f.range("BLP", QVariant(), 2); }, {"1001/1"}},
        {"range, open above", [](ListFilter &f) { f.range("BLP", 4, QVariant()); }, {"1001/4", "1004/12"}},
        {"without a column",
         [](ListFilter &f) {
             f.equal("NOPOK", 1001);
             f.between("BLP", 4, 12);
             // Drops the condition on NOPOK and keeps the one on BLP, so 1004/12 appears beside
             // 1001/4. The result is assigned back because the filter is read through f.
             f = f.without("NOPOK");
         },
         {"1001/4", "1004/12"}},
        {"together",
         [](ListFilter &f) {
             f.contains("NAMA", "hotel");
             // Conditions are joined by AND: "hotel" alone would also find 1004/12, which the
             // months 1 to 11 leave out.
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

// A list ordered from COALESCE(NOPOK, 0) compares the typed numbers on that
// key (so the engine seeks them in the order's index) and finds what the
// bare column finds: a 0 typed still finds no row without a number.
TEST_P(ListQueries, NumbersOnTheOrdersKeyFindTheirRowsAndNoEmptyNumber)
{
    // COALESCE(NOPOK, 0) turns this row's missing number into 0, so a comparison on the key alone
    // would find it when 0 is typed. It would show up here as "0/5".
    runSql(recordDb(), QStringLiteral("INSERT INTO lq (NOPOK, BLP, NAMA) VALUES (NULL, 5, 'TANPA NOMOR')"));
    ListQuery keyed = query();
    keyed.keys = {QStringLiteral("COALESCE(NOPOK, 0)"), QStringLiteral("BLP"), QStringLiteral("id")};
    const auto names = [&](const QList<QVariant> &numbers) {
        ListFilter filter;
        filter.oneOf("NOPOK", numbers);
        const ListRows rows = readListRows(keyed, filter);
        QStringList found;
        for (int r = 0; r < rows.rowCount(); ++r)
            found << QStringLiteral("%1/%2").arg(rows.value(r, "NOPOK").toInt()).arg(rows.value(r, "blp").toInt());
        return found;
    };
    EXPECT_EQ(names({1004, 1002}), (QStringList{"1002/2", "1004/12"}));
    EXPECT_EQ(names({1001}), (QStringList{"1001/1", "1001/4"}));
    EXPECT_EQ(names({0}), QStringList());
    // The 0 adds nothing, and must not keep 1003 from being found.
    EXPECT_EQ(names({0, 1003}), QStringList{"1003/3"});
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
    // Excluding no ids leaves the search as it was, the opposite of oneOf with an empty list,
    // which finds nothing.
    allOfThem.excluding("id", {});
    EXPECT_EQ(read(allOfThem), (QStringList{"1001/1", "1001/4"}));
    // the statement holds placeholders only
    EXPECT_FALSE(allBut.select(query()).sql().contains("1001"));
}

TEST_P(ListQueries, GroupedRowsTakeTheConditionsBeforeGrouping)
{
    // The order key is written g.NOPOK because it names a column of the grouped rows, not of lq
    // itself.
    ListQuery groups{.columns = QStringLiteral("NOPOK AS NOPOK, COUNT(*) AS months, SUM(BLP) AS total"),
                     .from = QStringLiteral("lq"),
                     .keys = {QStringLiteral("g.NOPOK")},
                     .groupBy = QStringLiteral("NOPOK"),
                     .having = QStringLiteral("SUM(BLP) > 2")};
    ListFilter filter;
    // Group 1004 would sum to 12 and pass the HAVING condition, so its absence shows that the
    // filter ran on the single rows. 1001 keeps both months: 1 + 4 = 5 over 2 rows.
    filter.between("BLP", 1, 11);
    const ListRows rows = readListRows(groups, filter);
    QStringList read;
    for (int r = 0; r < rows.rowCount(); ++r)
        read << QStringLiteral("%1:%2:%3")
                    .arg(rows.value(r, "NOPOK").toInt())
                    .arg(rows.value(r, "months").toInt())
                    .arg(rows.value(r, "total").toInt());
    // 1002 sums to 2 (dropped), 1004 is filtered out before grouping
    EXPECT_EQ(read, (QStringList{"1001:2:5", "1003:1:3"}));
}

TEST_P(ListQueries, DateTriplesThatAreNoDateMatchNothing)
{
    // The year is held as an offset from 2000, so 0 means 2000, and the key is the date as one
    // number: 24, 2, 29 becomes 20240229. A null key marks a triple that is no date, such as 29
    // February in 2023, 31 April, or a month of 0 or 13.
    const struct {
        int year, month, day;
        QVariant key;
    } cases[] = {
        {24, 2, 29, 20240229},   {23, 2, 29, QVariant()}, {0, 2, 29, 20000229},    {24, 2, 31, QVariant()},
        {24, 4, 31, QVariant()}, {24, 12, 31, 20241231},  {24, 13, 1, QVariant()}, {24, 0, 1, QVariant()},
    };
    const QSqlDatabase db = recordDb();
    createScratchTable(db, QStringLiteral("lqd"), QStringLiteral("Y INTEGER, M INTEGER, D INTEGER"));
    // the parts are columns, as in the records: a constant that is no date would
    // be refused by PostgreSQL when the statement is planned
    const QString select = QStringLiteral("SELECT %1, %2 FROM lqd")
                               .arg(triple_date_sql::key("Y", "M", "D"),
                                    triple_date_sql::value(engineOf(db), "Y", "M", "D"));
    for (const auto &c : cases) {
        // The table holds one triple at a time, so the single row read below belongs to this case.
        runSql(db, QStringLiteral("DELETE FROM lqd"));
        runSql(db, QStringLiteral("INSERT INTO lqd (Y, M, D) VALUES (?, ?, ?)"), {c.year, c.month, c.day});
        QSqlQuery typed = runSql(db, select);
        ASSERT_TRUE(typed.next());
        EXPECT_EQ(typed.value(0).isNull(), c.key.isNull()) << c.year << "/" << c.month << "/" << c.day;
        if (!c.key.isNull()) {
            EXPECT_EQ(typed.value(0).toInt(), c.key.toInt());
            EXPECT_EQ(typed.value(1).toDate(), QDate(2000 + c.year, c.month, c.day));
        } else {
            // Both expressions must agree on what is no date: where the key is NULL the value is
            // NULL too, not a neighbouring day.
            EXPECT_TRUE(typed.value(1).isNull());
        }
    }
}

TEST_P(ListQueries, APeriodIsWrittenAsFarAsItGoes)
{
    // Each part that is missing, as 0 or NULL, shortens the text: 24, 3, 5 gives the full date,
    // 24, 3, 0 gives "Maret 2024" and 26, 0, 0 gives "2026". A day the month does not have falls
    // back to the month, so 24, 2, 31 gives "Februari 2024". Without a year the result is NULL,
    // whatever the other parts hold.
    const struct {
        QVariant year, month, day;
        QVariant written;
    } cases[] = {
        {24, 3, 5, "05/03/2024"},     {5, 12, 1, "01/12/2005"},
        {24, 3, 0, "Maret 2024"},     {24, 3, QVariant(), "Maret 2024"},
        {26, 0, 0, "2026"},           {26, QVariant(), QVariant(), "2026"},
        {24, 2, 31, "Februari 2024"}, {QVariant(), 3, 5, QVariant()},
    };
    const QSqlDatabase db = recordDb();
    createScratchTable(db, QStringLiteral("lqp"), QStringLiteral("Y INTEGER, M INTEGER, D INTEGER"));
    const QString select = QStringLiteral("SELECT %1 FROM lqp").arg(triple_date_sql::period("Y", "M", "D"));
    for (const auto &c : cases) {
        runSql(db, QStringLiteral("DELETE FROM lqp"));
        runSql(db, QStringLiteral("INSERT INTO lqp (Y, M, D) VALUES (?, ?, ?)"), {c.year, c.month, c.day});
        QSqlQuery read = runSql(db, select);
        ASSERT_TRUE(read.next());
        EXPECT_EQ(read.value(0).isNull(), c.written.isNull()) << c.year.toInt() << "/" << c.month.toInt();
        EXPECT_EQ(read.value(0).toString(), c.written.toString());
    }
}

// A print's rows are named as SQLite names them, on both engines: an alias
// as the statement writes it, a column as the schema declares it however the
// statement writes it, never in PostgreSQL's lower case.
TEST_P(ListQueries, RowsAreNamedAsTheStatementWritesThem)
{
    runSql(recordDb(), QStringLiteral("INSERT INTO setbpd (NOPOK, THP, RPSET) VALUES (1001, 25, 5000)"));
    // Mixes the ways a column can be named: s.rpset in lower case must come back as RPSET, as the
    // schema declares it, while the aliases Dobel and TpSet keep their own case. The star adds
    // columns that the statement does not spell out.
    const ListRows rows = readRows(QStringLiteral("SELECT s.NOPOK, s.rpset, s.RPSET * 2 AS Dobel, s.TPSET AS TpSet, s.*"
                                                  " FROM setbpd s"
                                                  " WHERE s.THP = :thp AND s.nopok = :nopok"),
                                   {{QStringLiteral("thp"), 25}, {QStringLiteral("nopok"), 1001}});
    ASSERT_EQ(rows.rowCount(), 1);
    const QStringList named = rows.fields();
    EXPECT_EQ(named.mid(0, 4), (QStringList{"NOPOK", "RPSET", "Dobel", "TpSet"})) << named.join(", ").toStdString();
    // The first four names are those written out in the select; what follows comes from s.*.
    const QStringList all = named.mid(4);
    for (const char *declared : {"id", "THP", "NOPOK", "RPSET", "TPSET", "row_version"})
        EXPECT_TRUE(all.contains(QLatin1String(declared))) << declared << ": " << all.join(", ").toStdString();
    // Catches a column the list above does not mention, should it come back in lower case.
    for (const QString &name : all)
        EXPECT_TRUE(name == name.toUpper() || name == "id" || name == "row_version") << name.toStdString();
    EXPECT_EQ(rows.value(0, QStringLiteral("Dobel")).toInt(), 10000);

    // neither declared nor aliased: as the statement first writes it
    const ListRows named2 = readRows(
        QStringLiteral("WITH t(Nilai, Kode_2) AS (SELECT 1, 2) SELECT kode_2, Nilai FROM t"), {});
    // The select writes kode_2, but the WITH clause wrote Kode_2 before it, and the first spelling
    // counts. PostgreSQL folds unquoted names to lower case, so the spelling cannot come from its
    // result.
    EXPECT_EQ(named2.fields(), (QStringList{"Kode_2", "Nilai"})) << named2.fields().join(", ").toStdString();
}
