/*
 * Checks the table that ties menu entries to the windows they open, first as plain data and then
 * against a database. The plain tests compare the menu table and the dispatch table in both
 * directions, then check the size of each group and the shape of each step. The database tests
 * open the SQL held in the rows and look at the tax kinds and names it returns. They share the
 * parameter values set by one helper and a fixture method that gathers the kinds a statement
 * selects.
 */
#include "shell_fixture.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "shell/dispatch_rows.h"
#include "shell/dispatch_table.h"
#include "shell/menu_table.h"
#include "test_database.h"

#include <QRegularExpression>

#include <set>

namespace {

// The sub-kind statements take the tax kind chosen in the window.
void setAdvertisingKind(Dataset &query)
{
    // AYT 4 is the same kind that the advertising list is expected to return as its only one.
    query.setParam("PEND", 4);
    query.setParam("PAD", 1);
    query.setParam("PJK", 1);
    query.setParam("AYT", 4);
}

QString windowOf(const MenuRow &entry)
{
    return QString::fromLatin1(entry.window);
}

} // namespace

TEST(DispatchTable, EveryEntryThatOpensAWindowHasExactlyOneRow)
{
    int entriesWithWindow = 0;
    for (const MenuRow &entry : menuTable()) {
        if (entry.kind != MenuKind::Command || windowOf(entry).isEmpty())
            continue;
        ++entriesWithWindow;
        SCOPED_TRACE(entry.name);
        int rows = 0;
        for (const DispatchRow &row : dispatchTable()) {
            if (QLatin1String(row.entry) == QLatin1String(entry.name)) {
                ++rows;
                EXPECT_EQ(QString::fromLatin1(row.window), windowOf(entry));
            }
        }
        EXPECT_EQ(rows, 1);
    }
    // Each counted entry has one row, so equal totals leave no room for a row that belongs to no
    // such entry.
    EXPECT_EQ(entriesWithWindow, int(dispatchTable().size()));
}

TEST(DispatchTable, EveryRowNamesACommandEntryAndItsWindow)
{
    for (const DispatchRow &row : dispatchTable()) {
        SCOPED_TRACE(row.entry);
        const MenuRow *entry = findMenuRow(QString::fromLatin1(row.entry));
        // Stops the test here, since the next checks dereference the pointer.
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->kind, MenuKind::Command);
        EXPECT_EQ(windowOf(*entry), QString::fromLatin1(row.window));
        // Compares addresses, so the lookup must hand back the table's own element. Two rows with
        // the same entry name would fail for one of them.
        EXPECT_EQ(findDispatchRow(QString::fromLatin1(row.entry)), &row);
    }
    EXPECT_EQ(findDispatchRow("Mkeluar"), nullptr);
    EXPECT_EQ(findDispatchRow("ad3"), nullptr);
    EXPECT_EQ(findDispatchRow(""), nullptr);
}

TEST(DispatchTable, EachMenuGroupHoldsItsRows)
{
    // A row added to or removed from a group changes its count here. The five add up to 251, and a
    // row in none of these groups would make the table larger than that sum.
    const std::pair<DispatchGroup, size_t> expected[] = {
        {DispatchGroup::ShellRegisterReturns, 48},
        {DispatchGroup::AdminPendaftaran, 36},
        {DispatchGroup::Penetapan, 61},
        {DispatchGroup::Penyetoran, 63},
        {DispatchGroup::PembukuanPenagihan, 43},
    };
    size_t total = 0;
    for (const auto &[group, count] : expected) {
        EXPECT_EQ(dispatchRows(group).size(), count) << int(group);
        total += count;
    }
    EXPECT_EQ(dispatchTable().size(), total);
}

TEST(DispatchTable, EveryStepNamesWhatItNeeds)
{
    using Kind = DispatchStep::Kind;
    for (const DispatchRow &row : dispatchTable()) {
        for (const DispatchStep &step : row.steps) {
            SCOPED_TRACE(row.entry);
            const bool needsTarget = step.kind != Kind::WindowCaption && step.kind != Kind::Status
                                     && step.kind != Kind::CloseRecord;
            const bool needsValue = step.kind == Kind::WindowCaption || step.kind == Kind::Sql
                                    || step.kind == Kind::Status;
            // Both directions count: a missing string fails, and so does one the kind does not
            // use. A CloseRecord step has both strings empty, a Status step only a value, an Sql
            // step both. Unused strings are empty rather than null, as they are dereferenced here.
            EXPECT_EQ(*step.target != '\0', needsTarget);
            // a text step may be empty: it clears its control (a marker label)
            if (step.kind != Kind::Text) {
                EXPECT_EQ(*step.value != '\0', needsValue);
            }
        }
    }
}

// The tax-kind lookups that the rows give the report windows run on both
// engines and select what their entries promise.
class DispatchStatementsTest : public DatabaseTest {
protected:
    // The AYT of every row the statement selects.
    std::set<int> kindsOf(const char *statement)
    {
        // No parameters are set, so this suits only statements that run without them.
        Dataset query("ZQjenispajak", kConnRecord);
        query.setSql(QString::fromUtf8(statement));
        query.open();
        std::set<int> kinds;
        for (query.first(); !query.eof(); query.next()) {
            EXPECT_EQ(query.field("JEN").toInt(), 0);
            kinds.insert(query.field("AYT").toInt());
        }
        return kinds;
    }
};

TEST_P(DispatchStatementsTest, EveryStatementOfTheTableRuns)
{
    for (const DispatchRow &row : dispatchTable()) {
        for (const DispatchStep &step : row.steps) {
            const QString sql = QString::fromUtf8(step.value);
            // Other steps carry no SQL, or SQL that does not mention the quoted table name, and
            // are passed over.
            if (step.kind != DispatchStep::Kind::Sql || !sql.contains("\"tblrek\""))
                continue;
            SCOPED_TRACE(row.entry);
            Dataset query(QString::fromLatin1(step.target), kConnRecord);
            query.setSql(sql);
            setAdvertisingKind(query);
            EXPECT_NO_THROW(query.open());
        }
    }
}

TEST_P(DispatchStatementsTest, TaxKindListsSplitAdvertisingFromTheRest)
{
    EXPECT_EQ(kindsOf(dispatch_rows::kJenisReklame), std::set<int>{4});
    const std::set<int> others = kindsOf(dispatch_rows::kJenisNonReklame);
    // An empty result would pass the check for 4 without proving anything.
    EXPECT_FALSE(others.empty());
    EXPECT_EQ(others.count(4), 0u);
    EXPECT_EQ(others.count(1), 1u);
}

TEST_P(DispatchStatementsTest, AdvertisingSubKindsAreNamedByTheirWholeKind)
{
    Dataset query("ZQsubjenispajak", kConnRecord);
    query.setSql(QString::fromUtf8(dispatch_rows::kSubJenisReklame));
    setAdvertisingKind(query);
    query.open();
    QStringList names;
    for (query.first(); !query.eof(); query.next()) {
        EXPECT_GT(query.field("JEN").toInt(), 61);
        names << query.field("NMREK").toString();
    }
    // With no rows the loops would check nothing and pass.
    ASSERT_FALSE(names.isEmpty());
    EXPECT_TRUE(names.contains("62|Reklame Papan, Billboard dan Videotron")) << names.join(", ").toStdString();
    EXPECT_TRUE(names.contains("100|Reklame Videotron Semi Permanen"));
    for (const QString &name : names)
        EXPECT_TRUE(QRegularExpression("^\\d{2,}\\|\\S").match(name).hasMatch()) << name.toStdString();
}

INSTANTIATE_ON_ENGINES(DispatchStatementsTest);
