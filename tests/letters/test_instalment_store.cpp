/*
 * Checks against a real database that an instalment decision and its plan are saved together, read
 * back, numbered and protected from conflicting saves. Tests insert assessment rows, let
 * decision() load them and build a save, pass that to saveInstalmentDecision, then look at the
 * term rows, the decision columns and the history. The rows must exist before decision() runs,
 * because the save carries the records as loaded and is refused if they have changed since. A
 * number is merely a proposal unless numberTyped is set, and that flag decides whether a clash
 * moves on to the next number or fails.
 */
#include "letters/instalment_store.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "decimal_printing.h"
#include "letters/letter_numbers.h"
#include "letters/letter_record.h"
#include "save_race.h"
#include "table_rows.h"
#include "test_database.h"

#include <QSqlQuery>

class InstalmentStore : public DatabaseTest {
protected:
    // Matches the THP 24 and BLP 3 that addRecord fills in, so a record added for 1001 without
    // overrides belongs to this period.
    const PlanPeriod period{QStringLiteral("sptht"), 1001, 24, 3};

    // Each location has its own underpayment assessment.
    static qint64 addRecord(const QString &table, int nopok, int ke, const NamedValues &more = {})
    {
        // NOKB is built from nopok and ke, for example 10012 for 1001 at location 2, so rows
        // differing in either get different numbers as long as ke is a single digit.
        NamedValues row{{"NOPOK", nopok}, {"THP", 24},   {"BLP", 3},    {"HRP", 0},
                        {"KE", ke},       {"PR", "P"},   {"GOL", 1},    {"KEC", 5},
                        {"KEL", 3},       {"CARA", "S"}, {"NOSKP", 77}, {"NOKB", nopok * 10 + ke},
                        {"THKB", 24},     {"BLKB", 4},   {"HRKB", 2},   {"RPKB", 1000005}};
        overrideValues(row, more);
        insertRow(table, row);
        // The highest id is taken as that of the row just inserted, which holds while ids ascend
        // and nothing else inserts in between. The table name goes into the text because SQL
        // cannot bind an identifier.
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT MAX(id) FROM %1").arg(table));
        q.next();
        return q.value(0).toLongLong();
    }

    static long long count(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q = runSql(recordDb(), sql, values);
        // -1 marks a query without a row, so it cannot be mistaken for a count of zero.
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    // The worked plan: 1,000,005 in `terms` terms from 10 May 2024.
    static QList<PlanTerm> plan(int terms = 12)
    {
        // The application is five days after the due date, so the first term has interest of
        // 20,000. Just the terms are returned and an error would be lost, so the count must be one
        // that instalmentPlan accepts.
        PlanInput input;
        input.terms = terms;
        input.principalTotal = dec("1000005");
        input.firstDue = QDate(2024, 5, 10);
        input.appliedOn = QDate(2024, 4, 20);
        input.assessmentDue = QDate(2024, 4, 15);
        return instalmentPlan(input).terms;
    }

    // Without a period of its own the save is for the fixture's period. A test that redirects it
    // afterwards must replace period, records and source.record together, or the save would mix
    // two taxpayers.
    DecisionSave decision(const QSqlDatabase &db, const QList<PlanTerm> &terms, qint64 number = 1,
                          const std::optional<PlanPeriod> &of = std::nullopt) const
    {
        DecisionSave save;
        save.period = of.value_or(period);
        // Read through the given connection at this moment; these are the loaded records a later
        // save is checked against.
        save.records = periodRecords(db, save.period);
        save.terms = terms;
        save.source.record = loadLetterRecord(db, save.period.table, save.records.value(0).id);
        save.source.name = QStringLiteral("Hotel Melati");
        save.source.address = QStringLiteral("Jl. Merdeka 1");
        save.source.account = {4, 1, 1, 1, 1};
        save.source.decidedOn = QDate(2024, 4, 25);
        DecisionInput input;
        input.terms = terms.isEmpty() ? 12 : static_cast<int>(terms.size());
        // The fractions show that rounded values are what gets stored: 0.4 becomes 0 and
        // 1,000,005.4 becomes 1,000,005.
        input.extraInterest = dec("0.4");
        input.principalTotal = dec("1000005.4");
        input.decidedOn = QDate(2024, 4, 25);
        input.number = number;
        input.appliedOn = QDate(2024, 4, 20);
        save.values = decisionValues(input);
        return save;
    }

    QList<qint64> decisionNumbers() const
    {
        QList<qint64> numbers;
        // A row without a decision is reported as 0, and the order by KE lets a test compare the
        // list location by location.
        QSqlQuery q = runSql(recordDb(), "SELECT COALESCE(NOANG, 0) FROM sptht WHERE NOPOK = ? ORDER BY KE",
                             {period.nopok});
        while (q.next())
            numbers << q.value(0).toLongLong();
        return numbers;
    }
};
// The TEST_P cases below are parameterised, and GoogleTest runs such cases only for the parameters
// of an instantiation.
INSTANTIATE_ON_ENGINES(InstalmentStore);

TEST_P(InstalmentStore, ADecisionAndItsPlanAreSavedAndReadBack)
{
    const qint64 id = addRecord("sptht", 1001, 0);
    // NOKB is overridden because nopok and ke equal those of the first row and would give the same
    // 10010 again.
    addRecord("sptht", 1001, 0, {{"BLP", 4}, {"NOKB", 1}}); // another month: not this period
    const qint64 number = saveInstalmentDecision(recordDb(), decision(recordDb(), plan()), "Operator Satu");
    EXPECT_EQ(number, 1);

    const StoredPlan stored = readPlan(recordDb(), period);
    ASSERT_EQ(stored.terms.size(), 12);
    EXPECT_EQ(stored.terms[0].term, 1);
    EXPECT_EQ(stored.terms[0].due, QDate(2024, 5, 10));
    EXPECT_EQ(stored.terms[0].interest, dec("20000"));
    EXPECT_EQ(stored.terms[1].interest, dec("18333"));
    EXPECT_EQ(stored.terms[11].due, QDate(2025, 4, 10));
    EXPECT_EQ(stored.terms[11].principal, dec("83342"));
    EXPECT_EQ(stored.terms[11].interest, dec("1666"));
    EXPECT_EQ(stored.terms[11].rpskp, dec("1000005"));
    EXPECT_EQ(stored.principalSum, dec("1000005"));
    EXPECT_FALSE(stored.hasPayments());
    // Same nopok, year and month, but another table: the lookup must include the table, or this
    // would return the twelve terms.
    EXPECT_EQ(readPlan(recordDb(), {"sptrm", 1001, 24, 3}).terms.size(), 0) << "a plan belongs to its table";

    // Two dates end up on the record: 25 April, the day of the decision, in THANG, BLANG and
    // HRANG, and 20 April, the day of the application, in THSANG1, BLSANG1 and HRSANG1.
    expectStored(recordDb(), "sptht", id,
                 {{"SPT_JMLANGSUR", 12},
                  {"SPTANG_BNGTMBHN", 0},
                  {"SPTANG_TOTTMBHN", 1000005},
                  {"THANG", 24},
                  {"BLANG", 4},
                  {"HRANG", 25},
                  {"NOANG", 1},
                  {"THSANG1", 24},
                  {"BLSANG1", 4},
                  {"HRSANG1", 20}});
    // In angsur KE is the term number, while in sptht it tells locations apart. The last term is
    // read because its due date, 10 April 2025, falls in another year than the decision and so
    // shows the two dates are not swapped.
    QSqlQuery term = runSql(recordDb(),
                            "SELECT TABEL, HRP, PR, GOL, KEC, KEL, BNAMA, BAL, CARA, KDSU, NOSKP, PEND, AYT, JEN, "
                            "THSKP, BLSKP, HRSKP, THESKP, THASKP, THBSKP, BLBSKP, HRBSKP FROM angsur WHERE KE = 12");
    ASSERT_TRUE(term.next());
    const QVariantList expected{
        "sptht", 0, "P", 1, 5, 3, "Hotel Melati", "Jl. Merdeka 1", "S", "A", 77, 4, 1, 1, 24, 4, 25, 24, 0, 25, 4, 10};
    // Compared as text so that a difference in the column types the database drivers return does
    // not matter.
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(term.value(i).toString(), expected[i].toString()) << term.record().fieldName(i).toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses WHERE tblhistoriproses_keterangan LIKE ?",
                    {"%Angsuran sptht%Nopok :1001 No:1%"}),
              1);
}

TEST_P(InstalmentStore, AnUnpaidPlanIsReplacedAndAFailedSaveKeepsTheOldOne)
{
    const qint64 id = addRecord("sptht", 1001, 0);
    saveInstalmentDecision(recordDb(), decision(recordDb(), plan(12)), "op");
    // The second save finds the record already decided: its terms take the place of the twelve and
    // the number stays 1.
    saveInstalmentDecision(recordDb(), decision(recordDb(), plan(6)), "op");
    EXPECT_EQ(readPlan(recordDb(), period).terms.size(), 6) << "replaced, never added beside";
    expectStored(recordDb(), "sptht", id, {{"SPT_JMLANGSUR", 6}, {"NOANG", 1}});

    // a failure while inserting terms (two terms numbered 1) leaves the plan and decision as they were
    QList<PlanTerm> broken = plan(3);
    // The terms are now numbered 1, 2, 1, so the failure comes once the save is under way, when
    // the old plan must be restored by the rollback.
    broken[2].term = 1;
    EXPECT_THROW(saveInstalmentDecision(recordDb(), decision(recordDb(), broken), "op"), DbError);
    EXPECT_EQ(readPlan(recordDb(), period).terms.size(), 6);
    expectStored(recordDb(), "sptht", id, {{"SPT_JMLANGSUR", 6}});
    EXPECT_FALSE(Transaction::isActive(recordDb()));
    // Two entries for the two completed saves; the failed one must not leave a history line
    // behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), 2);
}

TEST_P(InstalmentStore, APlanWithAPaidTermIsNeverReplaced)
{
    const qint64 id = addRecord("sptht", 1001, 0);
    saveInstalmentDecision(recordDb(), decision(recordDb(), plan(4)), "op");
    // Marks the first term as paid in full. Its principal is 1,000,005 / 4 = 250,001.25, cut to
    // 250,001, the sum expected in the exception.
    runSql(recordDb(), "UPDATE angsur SET RPSET = RPANG WHERE KE = 1");
    // Caught by hand, because EXPECT_THROW alone would not give access to the amount and the
    // message.
    try {
        saveInstalmentDecision(recordDb(), decision(recordDb(), plan(2)), "op");
        FAIL() << "a paid plan was replaced";
    } catch (const PlanHasPayments &e) {
        EXPECT_EQ(e.paid(), dec("250001"));
        EXPECT_EQ(e.message(), "Angsuran SKP Sudah pernah Diinputkan.... Dan Sudah ada Pembayaran Sebesar 250001");
    }
    const StoredPlan stored = readPlan(recordDb(), period);
    EXPECT_EQ(stored.terms.size(), 4);
    EXPECT_EQ(stored.paidSum, dec("250001"));
    EXPECT_TRUE(stored.hasPayments());
    expectStored(recordDb(), "sptht", id, {{"SPT_JMLANGSUR", 4}});
}

TEST_P(InstalmentStore, APeriodAtTwoLocationsHasOnePlanAndTheDecisionOnBothRows)
{
    const qint64 first = addRecord("sptht", 1001, 1);
    const qint64 second = addRecord("sptht", 1001, 2);
    addRecord("sptht", 1001, 3, {{"THKB", 0}}); // no underpayment assessment: not decided
    // The row with THKB 0 is left out, so it gets no decision and shows up as 0 in
    // decisionNumbers().
    ASSERT_EQ(periodRecords(recordDb(), period).size(), 2);
    saveInstalmentDecision(recordDb(), decision(recordDb(), plan(12)), "op");
    const StoredPlan stored = readPlan(recordDb(), period);
    EXPECT_EQ(stored.terms.size(), 12);
    // Matching the terms to both location rows would double the sum to 2,000,010.
    EXPECT_EQ(stored.principalSum, dec("1000005")) << "terms counted once";
    EXPECT_EQ(decisionNumbers(), (QList<qint64>{1, 1, 0}));
    for (qint64 id : {first, second})
        expectStored(recordDb(), "sptht", id, {{"SPT_JMLANGSUR", 12}, {"THANG", 24}, {"HRANG", 25}});

    // the next period of the table and year gets the next number; this one keeps its own
    addRecord("sptht", 2002, 0, {{"BLP", 3}});
    DecisionSave other = decision(recordDb(), plan(2));
    other.period.nopok = 2002;
    other.records = periodRecords(recordDb(), other.period);
    other.source.record = loadLetterRecord(recordDb(), "sptht", other.records[0].id);
    // The save still proposes 1, which period 1001 holds, so it is given 2.
    EXPECT_EQ(saveInstalmentDecision(recordDb(), other, "op"), 2);
    // Even a typed 9 does not renumber a period that is already decided.
    DecisionSave again = decision(recordDb(), plan(3), 9);
    again.numberTyped = true;
    EXPECT_EQ(saveInstalmentDecision(recordDb(), again, "op"), 1) << "a decided record keeps its number";
    EXPECT_EQ(decisionNumbers(), (QList<qint64>{1, 1, 0}));
}

TEST_P(InstalmentStore, TwoWorkstationsDecidingOneTableAndYearGetDistinctNumbers)
{
    addRecord("sptht", 1001, 0);
    addRecord("sptht", 2002, 0);
    // A second connection to the same database, so both sides can load before either saves.
    SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    PlanPeriod theirs = period;
    theirs.nopok = 2002;
    // both load and are proposed 1
    DecisionSave mine = decision(recordDb(), plan(2));
    DecisionSave their = decision(other.db(), plan(2));
    their.period = theirs;
    their.records = periodRecords(other.db(), theirs);
    their.source.record = loadLetterRecord(other.db(), "sptht", their.records[0].id);

    EXPECT_EQ(saveInstalmentDecision(recordDb(), mine, "op"), 1);
    EXPECT_EQ(saveInstalmentDecision(other.db(), their, "op"), 2) << "the proposal moves on at save";

    // a number the operator typed is refused when another period holds it
    addRecord("sptht", 3003, 0);
    DecisionSave typed = decision(other.db(), plan(2), 1);
    typed.period.nopok = 3003;
    typed.records = periodRecords(other.db(), typed.period);
    typed.source.record = loadLetterRecord(other.db(), "sptht", typed.records[0].id);
    // The flag makes the difference: the same clash over number 1 moved on to 2 for the proposal
    // above, but here it must fail, since the operator chose that number.
    typed.numberTyped = true;
    EXPECT_THROW(saveInstalmentDecision(other.db(), typed, "op"), DbError);
    EXPECT_EQ(readPlan(recordDb(), typed.period).terms.size(), 0) << "the refused save wrote nothing";

    // a record saved by another workstation since it was loaded is not overwritten
    DecisionSave stale = decision(recordDb(), plan(3));
    // Changes the row after stale was loaded. The save must notice this and leave the two-term
    // plan in place.
    other.saveRow("sptht", stale.records[0].id, {{"SPT_JMLANGSUR", 5}});
    EXPECT_THROW(saveInstalmentDecision(recordDb(), stale, "op"), SaveConflict);
    EXPECT_EQ(readPlan(recordDb(), period).terms.size(), 2);
}

// Advertising decisions take their numbers in the year's hotel numbering:
// decisions of both saved in turn never share a number, whether the number
// was proposed or typed.
TEST_P(InstalmentStore, AdvertisingAndHotelDecisionsOfAYearNeverShareANumber)
{
    QList<qint64> numbers;
    int nopok = 1001;
    for (const char *table : {"sptre", "sptre", "sptht", "sptre", "sptht"}) {
        SCOPED_TRACE(nopok);
        addRecord(table, nopok, 0);
        // nopok is increased here, after addRecord has used it, so each round decides a new
        // taxpayer and the row matches its period.
        const PlanPeriod of{QLatin1String(table), nopok++, 24, 3};
        const qint64 proposed = proposeLetterNumber(recordDb(),
                                                    {LetterNumberKind::InstalmentDecision, of.table, 24, 0});
        // The proposal has to look at both tables: in the third round sptht has no decision yet,
        // but sptre holds 1 and 2, so 3 is proposed.
        EXPECT_EQ(proposed, numbers.size() + 1);
        numbers << saveInstalmentDecision(recordDb(), decision(recordDb(), plan(2), proposed, of), "op");
    }
    EXPECT_EQ(numbers, (QList<qint64>{1, 2, 3, 4, 5}));

    // a typed number held in the other table is refused
    for (const char *table : {"sptht", "sptre"}) {
        addRecord(table, 9009, 0);
        // The numbers are chosen from the other table: 1 went to an sptre record and 3 to an sptht
        // record in the loop above. A check limited to the record's own table would let both
        // through.
        DecisionSave typed = decision(recordDb(), plan(2), QLatin1String(table) == "sptht" ? 1 : 3,
                                      PlanPeriod{QLatin1String(table), 9009, 24, 3});
        typed.numberTyped = true;
        EXPECT_THROW(saveInstalmentDecision(recordDb(), typed, "op"), DbError) << table;
    }
}
