// Editing and cancelling issued assessments, by the record's row id.
#include "assessment/assessment_correction.h"
#include "issuing_fixture.h"

#include <QSqlRecord>

using namespace issuing_fixture;

namespace {

// The loops below run one scenario on each table without clearing between rounds. Numbers such as
// 10, 11 and 15 come back in every round and are still accepted, so a number is taken only within
// its own table. sptre is the one with the extra display-period columns.
const char *const kTables[] = {"spthi", "sptibt", "sptre"};

// `textStart` becomes a LIKE prefix, so the default empty text counts each row of the kind that
// has a text at all. A query without a row gives -1, which no real count can equal.
int auditRowsOf(const QString &kind, const QString &textStart = {})
{
    QSqlQuery q = runSql(recordDb(),
                         "SELECT COUNT(*) FROM tblhistoriproses WHERE tblhistoriproses_jenisproses = ? "
                         "AND tblhistoriproses_keterangan LIKE ?",
                         {kind, textStart + QStringLiteral("%")});
    return q.next() ? q.value(0).toInt() : -1;
}

// Only sptre gets the display-period columns, because selecting them from the other two tables
// would fail. A deleted id gives an empty record, whose values all read as 0.
QSqlRecord groupOf(const char *table, qint64 id)
{
    QSqlQuery q = runSql(recordDb(),
                         QStringLiteral("SELECT NOSKP, NOUSKP, THSKP, BLSKP, HRSKP, THBSKP, BLBSKP, HRBSKP%2 "
                                        "FROM %1 WHERE id = ?")
                             .arg(QLatin1String(table), QLatin1String(table) == QLatin1String("sptre")
                                                            ? QStringLiteral(", BLMRE, HRMRE, BLARE, HRARE")
                                                            : QString()),
                         {id});
    return q.next() ? q.record() : QSqlRecord();
}

// Assessed on 5 March 2025, with the year kept in two digits. `ke` tells records of one taxpayer
// and period apart, and a filled NOSSP is what makes a record count as paid.
QVariantMap issued(int number, int ke, bool paid = false)
{
    QVariantMap m{{"NOSKP", number}, {"NOUSKP", number}, {"KE", ke}, {"THSKP", 25}, {"BLSKP", 3}, {"HRSKP", 5}};
    if (paid)
        m.insert("NOSSP", "SSP-1");
    return m;
}

// The dates are, in order, the assessment date, the due date and the first and last day of the
// display period. Each differs from the 5 March of issued(), so an unwritten column shows up.
AssessmentEdit editTo(int number)
{
    return {number, QDate(2025, 4, 7), QDate(2025, 5, 8), QDate(2025, 4, 1), QDate(2025, 6, 30)};
}

} // namespace

class AssessmentCorrectionTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        addTaxpayer(3001, "O");
    }
};
INSTANTIATE_ON_ENGINES(AssessmentCorrectionTest);

// The record at location 2 is edited by its id; its sibling at location 0
// of the same taxpayer and period keeps its letter.
TEST_P(AssessmentCorrectionTest, AnEditWritesNumberAndDatesOfThatRecordWithItsAuditRow)
{
    for (const char *table : kTables) {
        SCOPED_TRACE(table);
        const qint64 sibling = addRecord(table, 3001, 3, issued(10, 0));
        const qint64 atTwo = addRecord(table, 3001, 3, issued(11, 2));
        // Audit rows pile up over the three rounds, so each round compares with its own starting
        // count instead of a fixed number.
        const int auditBefore = auditRowsOf(editAuditKind());
        EXPECT_EQ(editIssuedAssessment(recordDb(), QLatin1String(table), atTwo, editTo(15), "Operator"),
                  EditResult::Edited);
        const QSqlRecord g = groupOf(table, atTwo);
        EXPECT_EQ(g.value("NOUSKP").toInt(), 15);
        EXPECT_EQ(g.value("NOSKP").toInt(), 15);
        EXPECT_EQ((QList<int>{g.value("THSKP").toInt(), g.value("BLSKP").toInt(), g.value("HRSKP").toInt(),
                              g.value("THBSKP").toInt(), g.value("BLBSKP").toInt(), g.value("HRBSKP").toInt()}),
                  (QList<int>{25, 4, 7, 25, 5, 8}));
        if (QLatin1String(table) == QLatin1String("sptre")) {
            EXPECT_EQ((QList<int>{g.value("HRMRE").toInt(), g.value("BLMRE").toInt(), g.value("HRARE").toInt(),
                                  g.value("BLARE").toInt()}),
                      (QList<int>{1, 4, 30, 6}))
                << "the display period";
        }
        EXPECT_EQ(issuedNumber(table, sibling), 10);
        EXPECT_EQ(auditRowsOf(editAuditKind()), auditBefore + 1);
    }
}

TEST_P(AssessmentCorrectionTest, AnEditIsRefusedForATakenNumberAPaidLetterOrARecordNotIssued)
{
    const qint64 other = addRecord("spthi", 3001, 2, issued(20, 0));
    const qint64 record = addRecord("spthi", 3001, 3, issued(21, 2));
    const qint64 paid = addRecord("spthi", 3001, 4, issued(22, 0, true));
    const qint64 candidate = addRecord("spthi", 3001, 5);
    // THP 24 overrides the 25 that addRecord fills in, which puts number 30 into another period
    // year.
    const qint64 otherYear = addRecord("spthi", 3001, 6, {{"THP", 24}, {"NOSKP", 30}, {"NOUSKP", 30}});

    EXPECT_THROW(editIssuedAssessment(recordDb(), "spthi", record, editTo(20), "Operator"), DbError) << "taken";
    EXPECT_THROW(editIssuedAssessment(recordDb(), "spthi", record, editTo(0), "Operator"), DbError);
    // Number 25 is free, so the missing due date is the only ground for this refusal.
    AssessmentEdit badDate = editTo(25);
    badDate.dueOn = QDate();
    EXPECT_THROW(editIssuedAssessment(recordDb(), "spthi", record, badDate, "Operator"), DbError);
    // A paid or unissued record is an expected outcome and comes back as a result, while bad input
    // such as a taken number, 0 or an invalid date throws DbError.
    EXPECT_EQ(editIssuedAssessment(recordDb(), "spthi", paid, editTo(26), "Operator"), EditResult::Paid);
    EXPECT_EQ(editIssuedAssessment(recordDb(), "spthi", candidate, editTo(27), "Operator"), EditResult::NotIssued);
    // The candidate has NULL as its number, which toInt() reads as 0.
    EXPECT_EQ((QList<int>{issuedNumber("spthi", record), issuedNumber("spthi", paid), issuedNumber("spthi", candidate),
                          issuedNumber("spthi", other)}),
              (QList<int>{21, 22, 0, 20}));
    EXPECT_EQ(auditRowsOf(editAuditKind()), 0);

    // the number of another period year is free in this one
    EXPECT_EQ(editIssuedAssessment(recordDb(), "spthi", record, editTo(30), "Operator"), EditResult::Edited);
    // Two records now hold 30, one for each period year.
    EXPECT_EQ(issuedNumber("spthi", otherYear), 30);
}

// The payment test looks at the record itself: the unpaid letter at
// location 2 cancels although its sibling at location 0 is paid.
TEST_P(AssessmentCorrectionTest, CancelTestsThePaymentOfThatRecordAndDeletesItOnlyWhenAsked)
{
    for (const char *table : kTables) {
        SCOPED_TRACE(table);
        const QString t = QLatin1String(table);
        const qint64 paid = addRecord(table, 3001, 7, issued(40, 0, true));
        const qint64 kept = addRecord(table, 3001, 7, issued(41, 2));
        const qint64 removed = addRecord(table, 3001, 8, issued(42, 0));
        const int ketetapan = auditRowsOf(cancelAuditKind(), "Hapus Ketetapan");
        const int pendataan = auditRowsOf(cancelAuditKind(), "Hapus Pendataan");

        // Deletion is asked for here too, yet the payment decides first and the record stays
        // whole.
        EXPECT_EQ(cancelIssuedAssessment(recordDb(), t, paid, true, "Operator"), CancelResult::Paid);
        EXPECT_EQ(cancelIssuedAssessment(recordDb(), t, kept, false, "Operator"), CancelResult::Cancelled);
        EXPECT_EQ(cancelIssuedAssessment(recordDb(), t, removed, true, "Operator"), CancelResult::Cancelled);
        EXPECT_EQ(issuedNumber(table, paid), 40);
        EXPECT_EQ(issuedNumber(table, kept), 0) << "a candidate again";
        EXPECT_EQ(issuedNumber(table, removed), -1) << "deleted";
        // Both cancellations write a "Hapus Ketetapan" row, and only the one that also deletes
        // adds a "Hapus Pendataan" row.
        EXPECT_EQ(auditRowsOf(cancelAuditKind(), "Hapus Ketetapan"), ketetapan + 2);
        EXPECT_EQ(auditRowsOf(cancelAuditKind(), "Hapus Pendataan"), pendataan + 1);

        // nothing matched: failure, no audit row
        EXPECT_EQ(cancelIssuedAssessment(recordDb(), t, kept, true, "Operator"), CancelResult::NotIssued);
        EXPECT_EQ(cancelIssuedAssessment(recordDb(), t, removed, false, "Operator"), CancelResult::NotIssued);
        EXPECT_EQ(issuedNumber(table, kept), 0) << "a record not issued is not deleted";
        // Without a prefix both sorts of row are counted: 0 + 0 + 3 = 3 in the first round, then 2
        // + 1 + 3 = 6 in the second.
        EXPECT_EQ(auditRowsOf(cancelAuditKind()), ketetapan + pendataan + 3);
    }
}
