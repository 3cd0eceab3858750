/*
 * Tests the functions that number, issue and cancel assessments, and the lookup of the records of
 * one period, directly on the database. Rows are put in with plain SQL, one store function is
 * called, and the row is read back. A record starts as a candidate without a number, issuing fills
 * its group of columns, and cancelling empties the group so that it can be issued again. Both
 * changes raise row_version.
 */
#include "assessment/assessment_store.h"
#include "assessment/record_locations.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "test_database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Without `nouskp` the number columns stay NULL and the record is a candidate. One value is bound
// to both NOSKP and NOUSKP, as an issued record carries the same number in each.
qint64 addRecord(const char *table, int nopok, int thp, int blp, const QVariant &nouskp = QVariant(),
                 const QVariant &nossp = QVariant())
{
    QSqlQuery q = runSql(recordDb(),
                         QStringLiteral("INSERT INTO %1 (NOPOK, THP, BLP, HRP, KE, PAJAK, NOSKP, NOUSKP, NOSSP) "
                                        "VALUES (?, ?, ?, 0, 0, 750000, ?, ?, ?) RETURNING id")
                             .arg(QLatin1String(table)),
                         {nopok, thp, blp, nouskp, nouskp, nossp});
    return q.next() ? q.value(0).toLongLong() : 0;
}

QSqlRecord group(const char *table, qint64 id)
{
    QSqlQuery q = runSql(
        recordDb(),
        QStringLiteral("SELECT NOSKP, NOUSKP, RPSKP, THSKP, BLSKP, HRSKP, THBSKP, BLBSKP, HRBSKP, row_version "
                       "FROM %1 WHERE id = ?")
            .arg(QLatin1String(table)),
        {id});
    return q.next() ? q.record() : QSqlRecord();
}

// Assessment and due date lie one day apart, so swapped columns would be noticed. The amount
// equals the tax that addRecord stores.
AssessmentIssue issueNumbered(int number)
{
    return {number, *Decimal::parse(QStringLiteral("750000")), QDate(2025, 3, 5), QDate(2025, 3, 6)};
}

} // namespace

// No set-up of its own: the records are inserted without taxpayers in the register, and the store
// functions work without them.
class AssessmentStoreTest : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(AssessmentStoreTest);

TEST_P(AssessmentStoreTest, NextNumberFollowsTheLargestIssuedOfTheTableAndYear)
{
    EXPECT_EQ(nextAssessmentNumber(recordDb(), "spthi", 25), 1);
    addRecord("spthi", 1001, 25, 1, 0); // 0 is not issued
    EXPECT_EQ(nextAssessmentNumber(recordDb(), "spthi", 25), 1);
    addRecord("spthi", 1001, 25, 2, 9);
    addRecord("spthi", 1002, 25, 2, 41);
    addRecord("spthi", 1003, 24, 2, 300); // another year
    addRecord("sptre", 1004, 25, 0, 500); // another table
    // The largest number of table and year is 41, so 42 follows. The gap between 9 and 41 is not
    // filled, and neither 300 of year 24 nor 500 of sptre counts.
    EXPECT_EQ(nextAssessmentNumber(recordDb(), "spthi", 25), 42);
    EXPECT_EQ(nextAssessmentNumber(recordDb(), "sptibt", 25), 1);
    // wpr holds taxpayers, not assessments, and asking for its next number ends in an error
    // instead of a 1.
    EXPECT_THROW(nextAssessmentNumber(recordDb(), "wpr", 25), DbError);
}

TEST_P(AssessmentStoreTest, IssuingWritesTheGroupOnceAndRefusesATakenNumber)
{
    const qint64 first = addRecord("spthi", 1001, 25, 3);
    const qint64 second = addRecord("spthi", 1002, 25, 3);
    ASSERT_EQ(issueAssessment(recordDb(), "spthi", first, issueNumbered(7)), IssueResult::Issued);
    const QSqlRecord g = group("spthi", first);
    EXPECT_EQ(g.value("NOSKP").toInt(), 7);
    EXPECT_EQ(g.value("NOUSKP").toInt(), 7);
    EXPECT_EQ(Decimal::fromVariant(g.value("RPSKP")), Decimal(750000));
    EXPECT_EQ((QList<int>{g.value("THSKP").toInt(), g.value("BLSKP").toInt(), g.value("HRSKP").toInt(),
                          g.value("THBSKP").toInt(), g.value("BLBSKP").toInt(), g.value("HRBSKP").toInt()}),
              (QList<int>{25, 3, 5, 25, 3, 6}));
    EXPECT_EQ(g.value("row_version").toInt(), 1) << "an entry window that loaded the record before cannot overwrite it";

    // issued meanwhile by another workstation: nothing changes
    EXPECT_EQ(issueAssessment(recordDb(), "spthi", first, issueNumbered(8)), IssueResult::AlreadyIssued);
    EXPECT_EQ(group("spthi", first).value("NOUSKP").toInt(), 7);

    // Written out instead of EXPECT_THROW because the message is checked too; FAIL is reached only
    // if the call returns.
    try {
        issueAssessment(recordDb(), "spthi", second, issueNumbered(7));
        FAIL() << "a taken number was accepted";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nomor SKPD 7 sudah dipakai."));
    }
    EXPECT_TRUE(group("spthi", second).value("NOUSKP").isNull());
    // Number 8 is free, so the invalid assessment date alone causes the refusal. The next line
    // issues the same record with 8, which shows that nothing was left behind.
    EXPECT_THROW(issueAssessment(recordDb(), "spthi", second, {8, Decimal(1), QDate(), QDate(2025, 3, 6)}), DbError);
    EXPECT_EQ(issueAssessment(recordDb(), "spthi", second, issueNumbered(8)), IssueResult::Issued);
}

TEST_P(AssessmentStoreTest, CancellingRefusesAPaidRecordAndMakesAnUnpaidOneACandidateAgain)
{
    const qint64 paid = addRecord("sptre", 1001, 25, 0, 12, QStringLiteral("SSPD-1"));
    const qint64 unpaid = addRecord("sptre", 1002, 25, 0, 13);
    const qint64 notIssued = addRecord("sptre", 1003, 25, 0);

    EXPECT_EQ(cancelAssessment(recordDb(), "sptre", paid), CancelResult::Paid);
    EXPECT_EQ(group("sptre", paid).value("NOUSKP").toInt(), 12);
    EXPECT_EQ(cancelAssessment(recordDb(), "sptre", notIssued), CancelResult::NotIssued);

    EXPECT_EQ(cancelAssessment(recordDb(), "sptre", unpaid), CancelResult::Cancelled);
    const QSqlRecord g = group("sptre", unpaid);
    // Goes through whatever group() selected, so a column added there is checked as well. The name
    // is compared without regard to case, so the spelling the driver reports does not matter.
    for (int i = 0; i < g.count(); ++i) {
        if (g.fieldName(i).compare(QLatin1String("row_version"), Qt::CaseInsensitive) == 0)
            continue; // not part of the assessment: it moves on, checked below
        EXPECT_TRUE(g.value(i).isNull()) << g.fieldName(i).toStdString();
    }
    // The record was inserted with its number already set, so the cancellation is the only change
    // that raised the version.
    EXPECT_EQ(g.value("row_version").toInt(), 1)
        << "an entry window that loaded the record before cannot overwrite the cancel";
    EXPECT_EQ(cancelAssessment(recordDb(), "sptre", unpaid), CancelResult::NotIssued);
    // The cancelled 13 is given out again, since the paid record with 12 now holds the largest
    // number.
    EXPECT_EQ(nextAssessmentNumber(recordDb(), "sptre", 25), 13); // 12 is still the largest
}

TEST_P(AssessmentStoreTest, RecordsOfAPeriodAreToldApartByLocationWithEmptyReadAsZero)
{
    // NULL month and day have to match the 0 and 0 asked for below. Location 3 goes in before the
    // empty one, so the expected order 0, 3 cannot be the order of insertion.
    runSql(recordDb(), "INSERT INTO sptre (NOPOK, THP, BLP, HRP, KE) VALUES (1001, 25, NULL, NULL, 3)");
    runSql(recordDb(), "INSERT INTO sptre (NOPOK, THP, BLP, HRP, KE) VALUES (1001, 25, 0, 0, NULL)");
    runSql(recordDb(), "INSERT INTO sptre (NOPOK, THP, BLP, HRP, KE) VALUES (1001, 25, 4, 0, 1)"); // another month
    runSql(recordDb(), "INSERT INTO sptre (NOPOK, THP, BLP, HRP, KE) VALUES (1002, 25, 0, 0, 1)"); // another taxpayer
    const QList<RecordLocation> found = recordLocations(recordDb(), "sptre", 1001, 25, 0, 0);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].ke, 0);
    EXPECT_EQ(found[1].ke, 3);
    // Month 4 does have a record, but on day 0, so day 9 finds nothing and gives an empty list,
    // not an error.
    EXPECT_TRUE(recordLocations(recordDb(), "sptre", 1001, 25, 4, 9).isEmpty()); // the day is part of the key
    EXPECT_THROW(recordLocations(recordDb(), "wpr", 1001, 25, 0, 0), DbError);
}
