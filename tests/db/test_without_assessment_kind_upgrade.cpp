#include "db/migrations.h"
#include "table_rows.h"
#include "test_database.h"

#include <QSqlQuery>

namespace {

constexpr int kWithoutAssessmentKind = 51;

// A database as it stood before a payment without assessment carried a kind
// letter of its own: taxpayer 1001 paid on 12-05-2025 a daily entertainment
// record at location 1 at the counter, and beside it, as "Setoran Ke" 1 on
// the same account, a payment without assessment; the bank validated both.
class WithoutAssessmentKindUpgrade : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        startBefore(kWithoutAssessmentKind);
    }
};
INSTANTIATE_ON_ENGINES(WithoutAssessmentKindUpgrade);

} // namespace

TEST_P(WithoutAssessmentKindUpgrade, SlipsWithoutAssessmentAndTheirBankRowsTakeTheirLetter)
{
    // what the window of payments without assessment writes, and what a
    // record's counter slip writes beside it
    const NamedValues withoutAssessment{{"NMSU", "SKPD"}, {"THSET", 25}, {"BLSET", 5},  {"HRSET", 12},    {"THSU", 0},
                                        {"BLSU", 0},      {"HRSU", 0},   {"THESSP", 0}, {"BLESSP", 0},    {"HRESSP", 0},
                                        {"BUSKP", 0},     {"DDSKP", 0},  {"BPD", "Y"},  {"NOSSP", "TK/1"}};
    const NamedValues recordsSlip{{"NMSU", "SKPD"}, {"THSET", 25}, {"BLSET", 5},       {"HRSET", 12},
                                  {"NOSU", 17},     {"THSU", 25},  {"BLSU", 5},        {"HRSU", 2},
                                  {"THESSP", 25},   {"BLESSP", 5}, {"HRESSP", 12},     {"BUSKP", 0},
                                  {"DDSKP", 20400}, {"BPD", "Y"},  {"NOSSP", "SSPD/1"}};
    const struct {
        const char *table;
        NamedValues more;
        bool takesLetter;
    } rows[] = {
        {"setbpd", withoutAssessment, true},
        {"seto", {{"NMSU", "SKPD"}, {"NOSSP", "TK/1"}}, true}, // the bank's row of it
        {"setbpd", recordsSlip, false},
        {"seto", {{"NMSU", "SKPD"}, {"NOSSP", "SSPD/1"}}, false}, // the bank's row of the record's
        {"seto",
         {{"NMSU", "DND SKP"}, {"NOSSP", "SSPD/1"}, {"PJK", 4}, {"AYT", 7}, {"JEN", 3}},
         false},                                                                // and its penalty row
        {"seto", {{"NMSU", "SKPD"}, {"NOSSP", "TK/1"}, {"LUNAS", "L"}}, false}, // a transfer of the record
        {"setbpd", withoutAssessment + NamedValues{{"BPD", QVariant()}, {"KEP", 2}, {"NOSSP", "TK/2"}}, true},
        // a slip of the record that states no assessment is no payment without it
        {"setbpd", withoutAssessment + NamedValues{{"KEP", 3}, {"NOSU", 18}}, false},
    };
    for (const auto &r : rows) {
        NamedValues values{{"NOPOK", 1001}, {"THP", 25}, {"BLP", 5}, {"HRP", 12}, {"KEP", 1},     {"PEND", 4},
                           {"PAD", 1},      {"PJK", 1},  {"AYT", 3}, {"JEN", 1},  {"RPSET", 1000}};
        overrideValues(values, r.more);
        insertRow(r.table, values);
    }

    ASSERT_NO_THROW(migrate(recordDb()));

    QStringList kinds, expected;
    for (const char *table : {"setbpd", "seto"}) {
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT KDRE FROM %1 ORDER BY id").arg(table));
        while (q.next())
            kinds << (q.value(0).isNull() ? QStringLiteral("-") : q.value(0).toString());
        for (const auto &r : rows)
            if (QLatin1String(r.table) == QLatin1String(table))
                expected << (r.takesLetter ? QStringLiteral("TK") : QStringLiteral("-"));
    }
    EXPECT_EQ(kinds, expected);
}
