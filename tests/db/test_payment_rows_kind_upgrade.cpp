#include "db/migrations.h"
#include "table_rows.h"
#include "test_database.h"

#include <QSqlQuery>

namespace {

constexpr int kKindOnPaymentRows = 50;
const char *const kTables[] = {"setbpd", "seto", "jabpd", "jator"};

// A database as it stood before slips and ledger rows carried the kind
// letter: taxpayer 3001 holds in 2025 a permanent advertising record at
// location 1 under an instalment decision, a permanent and a semi-permanent
// one at location 3, and the rental of the first.
class PaymentRowsKindUpgrade : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        startBefore(kKindOnPaymentRows);
        if (IsSkipped() || HasFatalFailure())
            return;
        const NamedValues key{{"NOPOK", 3001}, {"THP", 25}, {"BLP", 0}, {"HRP", 0}, {"PEND", 4}, {"PAD", 1}};
        for (const NamedValues &more : {NamedValues{{"KE", 1}, {"KDRE", "T"}, {"NOANG", 7}},
                                        NamedValues{{"KE", 3}, {"KDRE", "T"}}, NamedValues{{"KE", 3}, {"KDRE", "S"}}}) {
            NamedValues record = key;
            overrideValues(record, {{"PJK", 1}, {"AYT", 4}, {"JEN", 62}});
            overrideValues(record, more);
            insertRow("sptre", record);
        }
        NamedValues rental = key;
        overrideValues(rental, {{"KE", 1}, {"KDRE", "T"}, {"PJK", 4}, {"AYT", 23}, {"JEN", 0}});
        insertRow("sptaset", rental);
    }
};
INSTANTIATE_ON_ENGINES(PaymentRowsKindUpgrade);

} // namespace

TEST_P(PaymentRowsKindUpgrade, RowsOfOneKindLetterTakeItAndOthersStayWithout)
{
    const struct {
        const char *table;
        int kep;
        const char *account; // PJK.AYT.JEN
        NamedValues more;
        const char *kind; // after the upgrade; null: none
    } rows[] = {
        {"setbpd", 1, "1.4.62", {{"NMSU", "SKPD"}}, "T"},
        {"seto", 1, "1.4.62", {{"NMSU", "SKPD"}}, "T"},
        {"seto", 1, "4.6.4", {{"NMSU", "BNG SKP"}}, "T"},     // its interest row names the tax kind in JEN
        {"seto", 1, "1.1.1", {{"NMSU", "SPTPD"}}, nullptr},   // another tax of the key
        {"setbpd", 3, "1.4.62", {{"NMSU", "SKPD"}}, nullptr}, // two records, two letters
        {"seto", 3, "4.7.4", {{"NMSU", "DND SKP"}}, nullptr},
        {"setbpd", 2, "1.4.62", {{"NMSU", "SKPD-A"}, {"AYSU", "A"}}, "T"}, // term 2 of the decision at location 1
        {"seto", 1, "4.23.0", {{"NMSU", "SKPD"}, {"AYSU", "J"}}, "T"},     // the rental's
        {"setbpd", 1, "4.23.0", {{"NMSU", "SKPD"}, {"AYSU", "J"}, {"KDKB", "S"}}, "S"},  // a rental slip names its own
        {"jabpd", 1, "1.4.62", {{"NMSU", "SKPD"}, {"AYSU", "J"}, {"KDKB", "S"}}, "S"},   // so do guarantee slips
        {"jator", 1, "1.4.62", {{"NMSU", "JABONG"}, {"AYSU", "J"}, {"KDKB", "S"}}, "S"}, // and their rows
    };
    for (const auto &r : rows) {
        const QStringList account = QString::fromLatin1(r.account).split('.');
        NamedValues values{{"NOPOK", 3001},
                           {"THP", 25},
                           {"BLP", 0},
                           {"HRP", 0},
                           {"KEP", r.kep},
                           {"PEND", 4},
                           {"PAD", 1},
                           {"PJK", account[0].toInt()},
                           {"AYT", account[1].toInt()},
                           {"JEN", account[2].toInt()},
                           {"RPSET", 1000}};
        overrideValues(values, r.more);
        insertRow(r.table, values);
    }

    ASSERT_NO_THROW(migrate(recordDb()));

    QStringList kinds;
    for (const char *table : kTables) {
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT KDRE FROM %1 ORDER BY id").arg(table));
        while (q.next())
            kinds << (q.value(0).isNull() ? QStringLiteral("-") : q.value(0).toString());
    }
    QStringList expected;
    for (const char *table : kTables)
        for (const auto &r : rows)
            if (QLatin1String(r.table) == QLatin1String(table))
                expected << (r.kind ? QString::fromLatin1(r.kind) : QStringLiteral("-"));
    EXPECT_EQ(kinds, expected);
}
