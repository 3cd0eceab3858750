/*
 * Takes Dataset through its working cycle on a small scratch table: set the statement and its
 * parameters, open, move, edit or insert, post, and cancel or apply. What the dataset shows is
 * compared with what separate queries through runSql find in the table, so a change held only in
 * memory is told apart from a written one. Two tests without a database cover the shared queries
 * of Tdm and the parsing of named placeholders.
 */
#include "common/decimal.h"
#include "db/connection.h"
#include "db/data_module.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "test_database.h"

#include <QSignalSpy>
#include <QSqlQuery>

// Every test starts from the same three rows of fx, and many expected values rest on their order
// by NOPOK and BLP. The id column the tests read is not in the list given here: createScratchTable
// supplies it.
class Datasets : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        const QSqlDatabase db = recordDb();
        createScratchTable(db, QStringLiteral("fx"),
                           QStringLiteral("NOPOK INTEGER, THP INTEGER, BLP INTEGER, NAMA VARCHAR(50), OMZET NUMERIC"));
        // This index is what refuses the duplicate key in the test of cached updates.
        runSql(db, "CREATE UNIQUE INDEX fx_key ON fx (NOPOK, THP, BLP)");
        // two rows share the taxpayer and year: only the row id tells them apart
        for (const QVariantList &row :
             {QVariantList{7, 26, 3, "Hotel Melati", "1500000.5"}, QVariantList{7, 26, 4, "Hotel Melati", "2000000"},
              QVariantList{8, 26, 3, "Rumah Makan Sari", "90"}})
            runSql(db, "INSERT INTO fx (NOPOK, THP, BLP, NAMA, OMZET) VALUES (?, ?, ?, ?, ?)", row);
    }

    // Reads the table itself and not a dataset, so it shows only what was really written. The
    // where text is pasted in as it stands.
    static QStringList names(const QString &where = QString())
    {
        QSqlQuery q = runSql(recordDb(), "SELECT NAMA FROM fx " + where + " ORDER BY NOPOK, BLP");
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};
INSTANTIATE_ON_ENGINES(Datasets);

TEST_P(Datasets, OpenWithBoundParametersAndNavigate)
{
    Dataset ds("q", kConnRecord);
    ds.setSql("SELECT * FROM fx WHERE nopok = :nopok AND thp = :thp ORDER BY blp");
    // Parameter names match in any letter case, and the text "26" works for an integer column.
    ds.setParam("nopok", 7);
    ds.setParam("THP", "26");
    ds.open();
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    EXPECT_EQ(ds.rowCount(), 2);
    ds.first();
    EXPECT_EQ(ds.field("BLP").toInt(), 3);
    EXPECT_EQ(ds.field("blp").toInt(), 3); // letter case does not matter
    // eof() turns true only on a step past the last row: after the first next() the dataset stands
    // on BLP 4, its last row, and eof() is still false.
    ds.next();
    EXPECT_EQ(ds.field("BLP").toInt(), 4);
    EXPECT_FALSE(ds.eof());
    ds.next();
    EXPECT_TRUE(ds.eof());
    // Compared as Decimal, so the value counts and not the form in which the driver hands over a
    // NUMERIC.
    EXPECT_EQ(Decimal::fromVariant(ds.value(0, "OMZET")), Decimal::parse("1500000.5"));

    // a value that would break a quoted statement is only a value here
    ds.setSql("SELECT * FROM fx WHERE nama = :nama");
    // Pasted between quotes this would read nama = 'x' OR '1'='1' and match all rows; bound as a
    // value it matches none.
    ds.setParam("nama", "x' OR '1'='1");
    ds.open();
    EXPECT_TRUE(ds.isEmpty());
    // An unknown field throws even though the result has no rows.
    EXPECT_THROW(ds.field("nosuchfield"), DbError);
}

TEST_P(Datasets, DigitColumnsMatchTextWithLeadingZeros)
{
    Dataset ds("q", kConnRecord);
    ds.setSql("SELECT * FROM fx WHERE nopok = :nopok AND blp = :blp");
    // The texts must be matched as the numbers 8 and 3, because the columns are integers and hold
    // no leading zeros.
    ds.setParam("nopok", "0000008");
    ds.setParam("blp", "03");
    ds.open();
    ASSERT_EQ(ds.rowCount(), 1);
    EXPECT_EQ(ds.fieldText("NAMA"), "Rumah Makan Sari");
}

TEST_P(Datasets, StatesAndTheirSignal)
{
    Dataset ds("q", kConnRecord);
    // The spy is attached before open(), or the first change to Browse would be missed.
    QSignalSpy spy(&ds, &Dataset::stateChanged);
    ds.setSql("SELECT * FROM fx ORDER BY id");
    ds.setUpdateTable("fx");
    ds.open();
    ds.edit();
    ds.cancel();
    ds.insert();
    ds.cancel();
    ds.close();
    QList<Dataset::State> seen;
    for (const auto &args : spy)
        seen << args.at(0).value<Dataset::State>();
    using S = Dataset::State;
    EXPECT_EQ(seen, (QList<S>{S::Browse, S::Edit, S::Browse, S::Insert, S::Browse, S::Inactive}));
    EXPECT_THROW(ds.setField("NAMA", "x"), DbError); // closed
}

TEST_P(Datasets, PostingAnEditChangesOnlyThatRow)
{
    Dataset ds("q", kConnRecord);
    ds.setSql("SELECT * FROM fx WHERE nopok = 7 ORDER BY blp");
    ds.setUpdateTable("fx");
    ds.open();
    // After opening, the current row is the first one, BLP 3. The row with BLP 4 has the same
    // NOPOK, THP and name, and the check after post() shows it untouched.
    ds.edit();
    ds.setField("NAMA", "Hotel Melati Baru");
    EXPECT_EQ(ds.fieldText("NAMA"), "Hotel Melati Baru"); // the buffer while editing
    ds.post();
    EXPECT_EQ(names(), (QStringList{"Hotel Melati Baru", "Hotel Melati", "Rumah Makan Sari"}));

    ds.insert();
    ds.setField("NOPOK", 7);
    ds.setField("THP", 26);
    ds.setField("BLP", 5);
    ds.setField("NAMA", "Parkir Jaya");
    ds.post();
    // The id is given by the database during the insert, so post() has to bring it back into the
    // dataset; the later delete needs it to find the row.
    EXPECT_GT(ds.field("id").toLongLong(), 0);
    ds.refresh();
    EXPECT_EQ(ds.fieldText("NAMA"), "Parkir Jaya"); // refresh keeps the row
    // Removes the row just added, the current one after the refresh, which brings the table from
    // four rows back to three.
    ds.deleteRow();
    EXPECT_EQ(names().size(), 3);

    // a row another workstation removed meanwhile is not silently "saved"
    ds.first();
    runSql(recordDb(), "DELETE FROM fx WHERE id = ?", {ds.field("id")});
    ds.edit();
    ds.setField("NAMA", "x");
    EXPECT_THROW(ds.post(), DbError);
}

TEST_P(Datasets, CachedUpdatesApplyTogetherOrNotAtAll)
{
    Dataset ds("q", kConnRecord);
    ds.setSql("SELECT * FROM fx ORDER BY nopok, blp");
    ds.setUpdateTable("fx");
    ds.setCachedUpdates(true);
    ds.open();
    ds.edit();
    ds.setField("NAMA", "Diubah");
    // With cached updates on, post() only keeps the change in the dataset; the table is written by
    // applyUpdates().
    ds.post();
    ds.insert();
    ds.setField("NOPOK", 8);
    ds.setField("THP", 26);
    ds.setField("BLP", 3); // same key as an existing row: the unique index refuses it
    ds.setField("NAMA", "Kembar");
    ds.post();
    EXPECT_EQ(names().first(), "Hotel Melati"); // nothing written before apply
    // The edit alone would succeed, and only the insert of the duplicate key 8, 26, 3 is refused.
    // The unchanged names below show that the edit was undone with it.
    EXPECT_THROW(ds.applyUpdates(), DbError);
    EXPECT_EQ(names(), (QStringList{"Hotel Melati", "Hotel Melati", "Rumah Makan Sari"}));
    // A failed apply keeps the changes, so the caller can correct or cancel them.
    EXPECT_TRUE(ds.hasPendingUpdates());

    ds.cancelUpdates();
    EXPECT_FALSE(ds.hasPendingUpdates());
    EXPECT_EQ(ds.fieldText("NAMA"), "Hotel Melati");
    ds.edit();
    ds.setField("NAMA", "Diubah");
    ds.post();
    ds.insert();
    ds.setField("NOPOK", 9);
    ds.setField("THP", 26);
    ds.setField("BLP", 1);
    ds.setField("NAMA", "Baru");
    ds.post();
    ds.applyUpdates();
    EXPECT_FALSE(ds.hasPendingUpdates());
    // The inserted row was posted without an id and receives it when the updates are applied.
    EXPECT_GT(ds.field("id").toLongLong(), 0);
    EXPECT_EQ(names(), (QStringList{"Diubah", "Hotel Melati", "Rumah Makan Sari", "Baru"}));
}

// A dataset that is not paged reads every row when it opens, so no statement
// stays open behind a grid.
TEST_P(Datasets, GridModelShowsOneColumnPerFieldAndEveryRowAtOnce)
{
    const QSqlDatabase db = recordDb();
    // Together with the three rows of the fixture this makes 603, well above the 255 rows that
    // Qt's QSqlQueryModel fetches at a time. The rising NOPOK keeps the unique index satisfied.
    for (int i = 0; i < 600; ++i)
        runSql(db, "INSERT INTO fx (NOPOK, THP, BLP, NAMA) VALUES (?, 25, 1, 'x')", {1000 + i});
    Dataset ds("q", kConnRecord);
    ds.setSql("SELECT nopok, nama FROM fx ORDER BY nopok");
    ds.open();
    QAbstractTableModel *model = ds.model();
    EXPECT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString().toLower(), "nopok");
    EXPECT_EQ(model->rowCount(), 603);
    EXPECT_FALSE(model->canFetchMore({}));
}

// A grid heads its columns as the statement writes them, on both engines
// (PostgreSQL folds the names): a statement of the same fields spelled
// otherwise, opened after it, brings its own spelling.
TEST_P(Datasets, GridHeadingsFollowTheStatementOpened)
{
    Dataset ds("q", kConnRecord);
    const auto headings = [&ds] {
        QStringList list;
        for (int c = 0; c < ds.model()->columnCount(); ++c)
            list << ds.model()->headerData(c, Qt::Horizontal).toString();
        return list;
    };
    // The statements differ only in the spelling of the headings. The third repeats the first, so
    // headings left over from the second would show.
    const struct {
        const char *sql;
        QStringList expected;
    } statements[] = {
        {"SELECT NAMA AS Nama_Wp, THP AS Tahun FROM fx", {"Nama_Wp", "Tahun"}},
        {"SELECT NAMA AS NAMA_WP, THP AS TAHUN FROM fx", {"NAMA_WP", "TAHUN"}},
        {"SELECT NAMA AS Nama_Wp, THP AS Tahun FROM fx", {"Nama_Wp", "Tahun"}},
    };
    for (const auto &statement : statements) {
        ds.setSql(QString::fromLatin1(statement.sql));
        ds.open();
        EXPECT_EQ(headings(), statement.expected) << statement.sql;
        // Opening again without a new setSql() must keep the spelling as well.
        ds.close();
        ds.open();
        EXPECT_EQ(headings(), statement.expected) << statement.sql << " (opened again)";
    }
}

TEST(DataModule, HoldsTheSharedQueriesByName)
{
    Tdm module;
    EXPECT_EQ(module.all().size(), 27);
    // The lookup by name must give the very object the member points to, not a second query.
    EXPECT_EQ(module.query("ZQpendataan"), module.ZQpendataan);
    EXPECT_EQ(module.zqoperator->connectionName(), kConnUser);
    EXPECT_EQ(module.cektime->connectionName(), kConnRecord);
}

TEST(NamedPlaceholders, SkipsQuotesAndCasts)
{
    // Holds one trap of each kind: a colon inside quotes, a cast with two colons, and a name
    // repeated in other letters, which counts as one parameter.
    const QString sql = "select * from wpr where nopok=:nopok and x='a:b' and y::text = :y and z = :NOPOK";
    EXPECT_EQ(namedPlaceholders(sql), (QStringList{"nopok", "y"}));
    // PostgreSQL's numbered form, as a cursor's declaration binds it
    QStringList names;
    // Both spellings of nopok become $1, so three places need only two values, bound in the order
    // of the names list.
    EXPECT_EQ(positionalPlaceholders(sql, &names),
              "select * from wpr where nopok=$1 and x='a:b' and y::text = $2 and z = $1");
    EXPECT_EQ(names, (QStringList{"nopok", "y"}));
}

// A text longer than its column is refused before the write on both engines
// (SQLite would keep it, PostgreSQL refuse it in English); a control
// character pasted into a box is dropped before it is bound.
TEST_P(Datasets, TextsMeetTheirColumnWidthAndLoseControlCharacters)
{
    Dataset ds("q", kConnRecord);
    ds.setSql("SELECT * FROM wpr WHERE NOPOK = 5");
    ds.setUpdateTable("wpr");
    ds.open();
    ds.insert();
    ds.setField("NOPOK", 5);
    // One letter more than the 100 that BNAMA holds.
    ds.setField("BNAMA", QString(101, QChar('A')));
    try {
        ds.post();
        FAIL() << "a name longer than its column was written";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), "Isian BNAMA terlalu panjang: paling banyak 100 huruf. Data tidak disimpan.");
    }
    // The refused post leaves the new row in the dataset, so it is dropped before the next insert.
    ds.cancel();
    QSqlQuery none = runSql(recordDb(), "SELECT COUNT(*) FROM wpr");
    ASSERT_TRUE(none.next());
    EXPECT_EQ(none.value(0).toInt(), 0);

    ds.insert();
    ds.setField("NOPOK", 5);
    // With the zero character this is 101 long and without it exactly 100, so the text must be
    // cleaned before its width is checked.
    ds.setField("BNAMA", QString(50, QChar('A')) + QChar(0) + QString(50, QChar('B')));
    // Tab and line break are kept; only the escape character 0x1b is dropped.
    ds.setField("BAL", QString("JL.\tMERDEKA") + QChar(0x1b) + "\n1");
    ds.post();
    QSqlQuery stored = runSql(recordDb(), "SELECT BNAMA, BAL FROM wpr WHERE NOPOK = 5");
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.value(0).toString(), QString(50, QChar('A')) + QString(50, QChar('B')));
    EXPECT_EQ(stored.value(1).toString(), "JL.\tMERDEKA\n1");
}
