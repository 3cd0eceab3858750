/*
 * Checks the search for records that still lack a number and the run that numbers them, directly
 * against the database and without windows. Records go in through the fixture, findCandidates
 * reads them back, runOf turns the result into a run with consecutive numbers, and issueRun writes
 * it. The outcome is then read from three sides: the returned outcome, the stored numbers and the
 * audit rows. The order matters, because a run works from what an earlier search saw, and the
 * later tests change the database between the two or make a write fail halfway.
 */
#include "assessment/candidate_search.h"
#include "assessment/issuing_run.h"
#include "issuing_fixture.h"
#include "save_race.h"

#include <QSqlRecord>

using namespace issuing_fixture;

namespace {

// Reads the first column, NOPOK, in the order the search returned the rows, so the comparisons
// below check the sorting along with the selection.
QList<int> nopoks(const Candidates &found)
{
    QList<int> list;
    for (const CandidateRow &row : found.rows)
        list << row.values.at(0).toInt();
    return list;
}

// The run of the candidates as the grid proposes it: numbered from `start`.
IssuingRun runOf(const Candidates &found, const QString &table, int start)
{
    // 25 is the two-digit year that reappears in the labels and the audit text. The `false` in
    // each row marks its number as proposed and not typed, which decides what happens when the
    // number is already taken: a proposed one moves on, a typed one is refused.
    IssuingRun run{table, 25, QDate(2025, 3, 7), QDate(2025, 3, 10), {}, QStringLiteral("Operator Satu")};
    for (const CandidateRow &row : found.rows)
        run.rows << RunRow{row.id, start++, false, row.amount, row.label()};
    return run;
}

// Leaves every criterion but table and year at its default, which narrows nothing, so each test
// adds just the one it needs.
CandidateFilter year2025(const char *table)
{
    CandidateFilter f;
    f.table = QLatin1String(table);
    f.periodYear = 2025;
    return f;
}

} // namespace

class IssuingRunTest : public DatabaseTest {};
// The instantiation may stand before the tests, since gtest joins the two when it registers the
// parameterized suites.
INSTANTIATE_ON_ENGINES(IssuingRunTest);

TEST_P(IssuingRunTest, CandidatesFollowTheFiltersOfEachTable)
{
    // The second argument is the mode and the third the district; the "mode" and "district" cases
    // below tell 1001 and 1002 apart by them.
    addTaxpayer(1001, "O", 1);
    addTaxpayer(1002, "S", 2);
    addTaxpayer(150000);
    addTaxpayer(0);
    const qint64 march = addRecord("spthi", 1001, 3);
    addRecord("spthi", 1001, 4);
    // HRESPT is the day of the entry date. With 20 this record alone answers the filter for 20
    // March; the fixture's default day is 15.
    addRecord("spthi", 1002, 3, {{"HRESPT", 20}});
    addRecord("spthi", 1001, 3, {{"KE", 1}, {"NOUSKP", 9}}); // issued
    addRecord("spthi", 150000, 3);                           // entertainment takes this taxpayer
    addRecord("spthi", 0, 3);                                // never
    addRecord("sptre", 1001, 0, {{"KDRE", "T"}, {"KDJLN", 7}});
    addRecord("sptre", 1002, 0, {{"KDRE", "I"}});
    addRecord("sptre", 1002, 0, {{"KDRE", "U"}, {"KE", 2}, {"NOUSKP", 0}}); // 0 is not issued
    addRecord("sptre", 150000, 0, {{"KDRE", "I"}});                         // advertising never takes it
    addRecord("sptibt", 1001, 3);
    addRecord("sptibt", 1002, 5);

    // `narrow` changes a fresh year filter. It is a std::function and not a plain function pointer
    // because the case with the excluded record captures an id.
    struct Case {
        const char *what;
        const char *table;
        std::function<void(CandidateFilter &)> narrow;
        QList<int> expected;
    };
    const QList<Case> cases{
        {"a month", "spthi", [](CandidateFilter &f) { f.month = 3; }, {1001, 1002, 150000}},
        {"mode",
         "spthi",
         [](CandidateFilter &f) {
             f.month = 3;
             f.kind = "O";
         },
         {1001}},
        {"district",
         "spthi",
         [](CandidateFilter &f) {
             f.month = 3;
             // `place` depends on the table: for spthi it is the taxpayer's district, while the
             // "street" case on sptre compares it with the record's KDJLN.
             f.place = 2;
         },
         {1002}},
        {"entry date",
         "spthi",
         [](CandidateFilter &f) {
             f.month = 3;
             f.entryDate = QDate(2025, 3, 20);
         },
         {1002}},
        {"excluded record",
         "spthi",
         [march](CandidateFilter &f) {
             f.month = 3;
             f.excludedIds = {march};
         },
         {1002, 150000}},
        {"every kind", "sptre", [](CandidateFilter &) {}, {1001, 1002, 1002}},
        {"incidental is every kind but T", "sptre", [](CandidateFilter &f) { f.kind = "I"; }, {1002, 1002}},
        {"one kind", "sptre", [](CandidateFilter &f) { f.kind = "U"; }, {1002}},
        {"street", "sptre", [](CandidateFilter &f) { f.place = 7; }, {1001}},
        {"groundwater by taxpayer", "sptibt", [](CandidateFilter &f) { f.taxpayer = 1002; }, {1002}},
        {"another year", "sptibt", [](CandidateFilter &f) { f.periodYear = 2024; }, {}},
    };
    for (const Case &c : cases) {
        // Each case starts from a new filter, so a criterion set by one case cannot leak into the
        // next.
        CandidateFilter f = year2025(c.table);
        c.narrow(f);
        EXPECT_EQ(nopoks(findCandidates(recordDb(), f)), c.expected) << c.what;
    }

    // An unknown kind must be an error: an empty result would look like a year with nothing left
    // to issue.
    CandidateFilter unknownKind = year2025("sptre");
    unknownKind.kind = "X";
    EXPECT_THROW(findCandidates(recordDb(), unknownKind), DbError);

    const Candidates found = findCandidates(recordDb(), year2025("sptibt"));
    ASSERT_EQ(found.rows.size(), 2);
    EXPECT_EQ(found.columns.mid(0, 8), (QStringList{"NOPOK", "thp", "blp", "hrp", "ke", "BNAMA", "BAL", "PAJAK"}));
    EXPECT_EQ(found.columns.last(), "Tgl_ENTRY");
    EXPECT_EQ(found.rows[0].values.last().toString(), "15/03/2025");
    EXPECT_EQ(found.rows[0].amount, Decimal(101001));
    // The label joins taxpayer, two-digit year, month, one more part and KE. It identifies a
    // record in every message: a record of 1003 with month 0 and KE 4 reads 1003/25/0/0/4.
    EXPECT_EQ(found.rows[0].label(), "1001/25/3/0/0");
}

TEST_P(IssuingRunTest, ARunIssuesTheTickedRowsWithOneAuditRowAndReadsThemBack)
{
    addTaxpayer(1001);
    addTaxpayer(1002);
    addRecord("spthi", 1001, 3);
    addRecord("spthi", 1002, 3);
    CandidateFilter f = year2025("spthi");
    f.month = 3;
    const Candidates found = findCandidates(recordDb(), f);
    // The rows are proposed 41 and 42. Overtyping the first with 77 must leave the second at 42,
    // since the run takes the numbers as given and does not count on from 77.
    IssuingRun run = runOf(found, "spthi", 41);
    run.rows[0].number = 77; // overtyped
    run.rows[0].typed = true;

    const RunOutcome outcome = issueRun(recordDb(), run);
    EXPECT_TRUE(outcome.skipped.isEmpty());
    EXPECT_EQ(outcome.numbers, (QList<int>{77, 42}));
    EXPECT_EQ(issuedNumber("spthi", found.rows[0].id), 77);
    EXPECT_EQ(issuedNumber("spthi", found.rows[1].id), 42);
    // One audit row covers the whole run and lists its numbers in row order, 77 before 42, unlike
    // the reread below, which sorts them.
    EXPECT_EQ(auditRows(), 1);
    QSqlQuery audit = runSql(recordDb(), "SELECT tblhistoriproses_keterangan, tblhistoriproses_pengguna "
                                         "FROM tblhistoriproses");
    ASSERT_TRUE(audit.next());
    EXPECT_EQ(audit.value(0).toString(), "spthi THP 25 NOSKP 77,42");
    EXPECT_EQ(audit.value(1).toString(), "Operator Satu");

    const Candidates reread = issuedRecords(recordDb(), "spthi", outcome.issued);
    ASSERT_EQ(reread.rows.size(), 2);
    EXPECT_EQ(reread.rows[0].issuedNumber.toInt(), 42); // in the order of the numbers
    EXPECT_EQ(reread.rows[1].issuedNumber.toInt(), 77);
    // The filter that found both rows now finds none, so a repeated search cannot offer an issued
    // record again.
    EXPECT_TRUE(findCandidates(recordDb(), f).rows.isEmpty());
}

TEST_P(IssuingRunTest, RefusalsWriteNothing)
{
    addTaxpayer(1001);
    addTaxpayer(1002);
    addRecord("sptibt", 1001, 3);
    addRecord("sptibt", 1002, 3);
    // Supplies the taken number 50 for the last case. It is of April and already issued, so
    // neither the March search nor the count after each case includes it.
    addRecord("sptibt", 1002, 4, {{"NOUSKP", 50}, {"NOSKP", 50}});
    const Candidates found = findCandidates(recordDb(), [] {
        CandidateFilter f = year2025("sptibt");
        f.month = 3;
        return f;
    }());

    struct Case {
        const char *what;
        std::function<void(IssuingRun &)> change;
        QString message;
    };
    const QList<Case> cases{
        {"no row", [](IssuingRun &r) { r.rows.clear(); }, "Tidak ada data yang dicentang...!!!"},
        {"no number", [](IssuingRun &r) { r.rows[1].number = 0; }, "NOMOR SKP harus diisi lebih dari 0: 1002/25/3/0/0"},
        {"one number twice",
         [](IssuingRun &r) {
             // Row 0 is already proposed 1, so this makes a clash within the run itself, found
             // without any number being taken in the database.
             r.rows[1].number = 1;
             r.rows[1].typed = true;
         },
         "NOMOR SKP dipakai lebih dari satu data: 1 (1001/25/3/0/0, 1002/25/3/0/0)"},
        {"typed number taken",
         [](IssuingRun &r) {
             r.rows[1].number = 50;
             r.rows[1].typed = true;
         },
         "NOMOR SKP sudah dipakai: 50 (1002/25/3/0/0)"},
    };
    for (const Case &c : cases) {
        IssuingRun run = runOf(found, "sptibt", 1);
        c.change(run);
        try {
            issueRun(recordDb(), run);
            // ADD_FAILURE records the failure and goes on, so the remaining cases still run; FAIL
            // would leave the test here.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), c.message) << c.what;
        }
        // Both records must still be candidates after each refusal. This also lets the next case
        // reuse `found`.
        EXPECT_EQ(findCandidates(recordDb(), year2025("sptibt")).rows.size(), 2) << c.what;
        EXPECT_EQ(auditRows(), 0) << c.what;
    }
}

TEST_P(IssuingRunTest, AFailingRowRollsTheWholeRunBack)
{
    // The refused record is the middle one of three, so the write of 1001 has already gone through
    // when the run fails and has to be undone.
    addTaxpayer(1001);
    addTaxpayer(1002);
    addTaxpayer(1003);
    for (int nopok : {1001, 1002, 1003})
        addRecord("spthi", nopok, 3);
    // the database refuses the second record's write
    if (database->engine() == Engine::SQLite) {
        // RAISE(ABORT) undoes only the failing statement and leaves the transaction open, so the
        // earlier update survives unless the run rolls back itself.
        runSql(recordDb(), "CREATE TRIGGER refuse BEFORE UPDATE ON spthi WHEN NEW.NOPOK = 1002 "
                           "BEGIN SELECT RAISE(ABORT, 'ditolak'); END");
    } else {
        // PostgreSQL triggers call a function, so the refusal needs one of its own. FOR EACH ROW
        // is required because a statement trigger cannot refer to NEW in its WHEN clause.
        runSql(recordDb(), "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'ditolak'; END $$ "
                           "LANGUAGE plpgsql");
        runSql(recordDb(), "CREATE TRIGGER refuse BEFORE UPDATE ON spthi FOR EACH ROW WHEN (NEW.NOPOK = 1002) "
                           "EXECUTE FUNCTION refuse()");
    }
    const Candidates found = findCandidates(recordDb(), year2025("spthi"));
    EXPECT_THROW(issueRun(recordDb(), runOf(found, "spthi", 1)), DbError);
    for (const CandidateRow &row : found.rows)
        EXPECT_EQ(issuedNumber("spthi", row.id), 0) << row.label().toStdString();
    // The audit row belongs to the same transaction: a failed run must not leave a trace that
    // claims numbers were given.
    EXPECT_EQ(auditRows(), 0);
}

TEST_P(IssuingRunTest, TwoWorkstationsFromOneProposalNeverShareANumberOrIssueARecordTwice)
{
    addTaxpayer(1001);
    addTaxpayer(1002);
    addTaxpayer(1003);
    const qint64 first = addRecord("sptre", 1001, 0, {{"KDRE", "T"}});
    const qint64 second = addRecord("sptre", 1002, 0, {{"KDRE", "T"}});
    const qint64 third = addRecord("sptre", 1003, 0, {{"KDRE", "I"}});
    SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();

    // both searched before either issued: both were proposed 1
    CandidateFilter permanent = year2025("sptre");
    // This workstation sees only the two records of kind T and proposes 1 and 2. The other
    // searches without a kind and proposes 1, 2 and 3, so the runs overlap in two records.
    permanent.kind = "T";
    const IssuingRun here = runOf(findCandidates(recordDb(), permanent), "sptre", 1);
    IssuingRun there = runOf(findCandidates(other.db(), year2025("sptre")), "sptre", 1);
    ASSERT_EQ(there.rows.size(), 3);

    issueRun(recordDb(), here);
    // The other workstation still holds its old rows. The two records issued meanwhile are skipped
    // and named, not treated as an error, and the third is still issued.
    const RunOutcome late = issueRun(other.db(), there);
    EXPECT_EQ(late.skipped, (QStringList{"1001/25/0/0/0", "1002/25/0/0/0"}));
    EXPECT_EQ(late.numbers, (QList<int>{3})); // moved past the numbers taken meanwhile
    EXPECT_EQ((QList<int>{issuedNumber("sptre", first), issuedNumber("sptre", second), issuedNumber("sptre", third)}),
              (QList<int>{1, 2, 3}));

    // a typed number taken meanwhile is refused, naming the row
    addRecord("sptre", 1003, 0, {{"KDRE", "B"}, {"KE", 4}});
    // The only candidate left is the record just added, so it gets the start number 2, which
    // `second` already holds. Marked as typed, it must be refused and not moved to a free number.
    IssuingRun typed = runOf(findCandidates(other.db(), year2025("sptre")), "sptre", 2);
    typed.rows[0].typed = true;
    try {
        issueRun(other.db(), typed);
        FAIL() << "a taken number was accepted";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), "NOMOR SKP sudah dipakai: 2 (1003/25/0/0/4)");
    }
}
