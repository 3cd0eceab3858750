#include "db/migrations.h"
#include "table_rows.h"
#include "test_database.h"

#include <QSqlQuery>

#include <tuple>

namespace {

constexpr int kHistoryPerRecord = 33;

// A database as it stood before the history was kept per record, with two
// daily records at one location (the second assessed under 78), a yearly
// record at another location and a history row of a record deleted since.
class SpecialAssessmentHistoryUpgrade : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        startBefore(kHistoryPerRecord);
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const auto &[hrp, ke, nouskp] : {std::tuple{1, 1, 77}, std::tuple{2, 1, 78}, std::tuple{0, 2, 79}})
            insertRow("sptre", {{"NOPOK", 3001},
                                {"THP", 25},
                                {"BLP", hrp ? 3 : 0},
                                {"HRP", hrp},
                                {"KE", ke},
                                {"KDRE", hrp ? "I" : "T"},
                                {"NOUSKP", nouskp}});
        // the old key held one row per taxpayer, year and location
        for (const auto &[blp, hrp, ke, noskp] :
             {std::tuple{3, 2, 1, 78}, std::tuple{0, 0, 2, 79}, std::tuple{0, 0, 3, 80}})
            insertRow("refhistskpdkhusus", {{"REFHISTSKPDKHUSUS_NOPOK", 3001},
                                            {"REFHISTSKPDKHUSUS_THP", 25},
                                            {"REFHISTSKPDKHUSUS_BLP", blp},
                                            {"REFHISTSKPDKHUSUS_HRP", hrp},
                                            {"REFHISTSKPDKHUSUS_KE", ke},
                                            {"REFHISTSKPDKHUSUS_NOSKP", noskp},
                                            {"REFHISTSKPDKHUSUS_RPBARU", 1000 * noskp}});
    }

    static QVariant recordOf(int nouskp)
    {
        QSqlQuery q = runSql(recordDb(), "SELECT id FROM sptre WHERE NOUSKP = ?", {nouskp});
        return q.next() ? q.value(0) : QVariant();
    }
};
INSTANTIATE_ON_ENGINES(SpecialAssessmentHistoryUpgrade);

} // namespace

TEST_P(SpecialAssessmentHistoryUpgrade, KeepsEveryRowTiedToItsRecordAndThenOneRowPerRecord)
{
    ASSERT_NO_THROW(migrate(recordDb()));

    QSqlQuery q = runSql(recordDb(), "SELECT REFHISTSKPDKHUSUS_NOSKP, REFHISTSKPDKHUSUS_SPTRE_ID, "
                                     "REFHISTSKPDKHUSUS_RPBARU FROM refhistskpdkhusus ORDER BY id");
    QList<QPair<int, QVariant>> rows;
    while (q.next()) {
        rows.append({q.value(0).toInt(), q.value(1)});
        EXPECT_EQ(q.value(2).toInt(), 1000 * q.value(0).toInt()) << "figures kept";
    }
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].second.toLongLong(), recordOf(78).toLongLong()) << "the record assessed under its number";
    EXPECT_EQ(rows[1].second.toLongLong(), recordOf(79).toLongLong());
    EXPECT_TRUE(rows[2].second.isNull()) << "a row whose record is gone stays";

    // the first daily record now gets a row of its own beside the second's
    insertRow("refhistskpdkhusus", {{"REFHISTSKPDKHUSUS_NOPOK", 3001},
                                    {"REFHISTSKPDKHUSUS_THP", 25},
                                    {"REFHISTSKPDKHUSUS_KE", 1},
                                    {"REFHISTSKPDKHUSUS_SPTRE_ID", recordOf(77)}});
    EXPECT_THROW(insertRow("refhistskpdkhusus", {{"REFHISTSKPDKHUSUS_SPTRE_ID", recordOf(77)}}), DbError)
        << "still one row per record";
}
