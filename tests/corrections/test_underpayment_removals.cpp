/*
 * Runs the removals for an SKPDKB against database tables and compares the record, the payment
 * rows and the audit rows with what they held before. The helpers build one paid record with an
 * SKPDKB, add slips to setbpd or ledger rows to seto, and list what is left. Table-driven tests
 * then call removeFromRecord or enablingRule once per case, emptying the shared tables first so
 * that no case sees another's rows. Later tests cover a failing write, a second workstation, stale
 * row versions, and two taxes of one taxpayer sharing the payment tables.
 */
#include "corrections_fixture.h"
#include "save_race.h"

#include "corrections/correction_removals.h"
#include "corrections/correction_texts.h"
#include "db/row_version.h"

#include <functional>
#include <optional>

using namespace corrections_fixture;

namespace {

using Outcome = RemovalResult::Outcome;

class UnderpaymentRemovalTest : public CorrectionsTest {};
INSTANTIATE_ON_ENGINES(UnderpaymentRemovalTest);

// A paid record with its SKPDKB, the audited months and the increase.
NamedValues underpaymentRecord(const NamedValues &more = {})
{
    // The base is copied and overridden twice, `more` last, so a case's value wins: {{"NOKB", 0}}
    // replaces the 7 set here. The amounts agree with each other: RPKB 515 is PAJAKP 500 plus BUKB
    // 10 plus ADKB 5, and skpdkbRow pays the same 515.
    NamedValues columns = kPaid;
    overrideValues(columns, {{"NOKB", 7},
                             {"HRPER", 2},
                             {"BLPER", 5},
                             {"THPER", 25},
                             {"NOPER", 3},
                             {"PAJAKP", 500},
                             {"THKB", 25},
                             {"BLKB", 6},
                             {"HRKB", 1},
                             {"AYKB", "K"},
                             {"BUKB", 10},
                             {"ADKB", 5},
                             {"RPKB", 515},
                             {"THBKB", 25},
                             {"BLBKB", 7},
                             {"HRBKB", 1},
                             {"NAKB", 25},
                             {"SPT_BULANKBAWAL", 1},
                             {"SPT_BULANKBAKHIR", 3}});
    overrideValues(columns, more);
    return columns;
}

// The record after a cancellation: the number, audited months, increase and dates are null, while
// NAKB, the two SPT_BULANKB months and the payment SSP-1 over 1000 must survive. A cancellation
// that cleared too much fails here just as one that cleared too little.
const char kCancelled[] =
    "NOKB IS NULL AND HRPER IS NULL AND BLPER IS NULL AND THPER IS NULL AND NOPER IS NULL AND PAJAKP IS NULL "
    "AND THKB IS NULL AND BLKB IS NULL AND HRKB IS NULL AND AYKB IS NULL AND BUKB IS NULL AND ADKB IS NULL "
    "AND RPKB IS NULL AND THBKB IS NULL AND BLBKB IS NULL AND HRBKB IS NULL "
    "AND NAKB = 25 AND SPT_BULANKBAWAL = 1 AND SPT_BULANKBAKHIR = 3 AND NOSSP = 'SSP-1' AND RPSSP = 1000";
// A payment removal with nothing to restore empties all eight payment columns but leaves the
// SKPDKB itself, hence NOKB = 7 at the end.
const char kPaymentEmpty[] = "NOSSP IS NULL AND THSSP IS NULL AND BLSSP IS NULL AND HRSSP IS NULL AND THESSP IS NULL "
                             "AND BLESSP IS NULL AND HRESSP IS NULL AND RPSSP IS NULL AND NOKB = 7";

// The slip of the SKPDKB payment, and the record's own return slip of 5 April.
void skpdkbRow(const QString &table, const QString &letter = "K")
{
    // Columns not named here come from addPaymentRow's defaults. The letter K in AYSU marks the
    // row as the SKPDKB's, and the number, amount and date differ from the own slip's, so a
    // restore from the wrong row shows in the record.
    addPaymentRow(table,
                  {{"AYSU", letter}, {"NOSSP", "KB-1"}, {"RPSET", 515}, {"THSET", 25}, {"BLSET", 8}, {"HRSET", 1}});
}
void ownSlip()
{
    // Number, amount and location stay at the defaults, which the cases see as SSP-1, 1000 and KEP
    // 1, with no letter in AYSU. The date 25-4-5 is what a restore has to copy into the record.
    addPaymentRow("setbpd", {{"THSET", 25}, {"BLSET", 4}, {"HRSET", 5}});
}

// The slips and ledger rows left, as "table/NOSSP/AYSU/KEP", sorted.
QStringList paymentRowsLeft()
{
    // The COALESCE calls keep null columns readable in the text: a slip without number, letter K,
    // at location 1 becomes "setbpd/-/K/1", and an own slip is "setbpd/SSP-1//1" with nothing
    // between the last two slashes.
    QStringList rows;
    for (const QString table : {"setbpd", "seto"}) {
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT COALESCE(NOSSP, '-'), COALESCE(AYSU, ''), "
                                                        "COALESCE(KEP, 0) FROM %1")
                                             .arg(table));
        while (q.next())
            rows << QStringLiteral("%1/%2/%3/%4")
                        .arg(table, q.value(0).toString(), q.value(1).toString())
                        .arg(q.value(2).toInt());
    }
    // The queries have no ORDER BY, so sorting makes the lists comparable. The expected lists have
    // to be written in the same order, with setbpd entries before seto ones.
    rows.sort();
    return rows;
}

// One round of the table below. The last two fields have defaults because a refusal is checked
// against the state before the call and needs neither.
struct Case {
    const char *what;
    Removal removal;
    NamedValues record;            // beyond the paid record with its SKPDKB
    std::function<void()> alsoAdd; // slips, ledger rows, instalment terms
    Outcome outcome;
    // Compared for removals too, so a case that expects Removed leaves it empty and thereby
    // demands an empty message.
    QString message;       // of a refusal
    // Put as raw SQL behind "WHERE id = ? AND", so a case that expects Removed must fill it; an
    // empty text would leave a broken statement.
    QString after = {};    // a condition the record meets after a removal
    QStringList left = {}; // the slips and ledger rows left after a removal
};

// Walks a table of record states through three removals. A refusal has to give its own message and
// change nothing; a removal has to leave the record as `after` says, the rows as `left` says and
// one audit row.
TEST_P(UnderpaymentRemovalTest, EachRemovalIsAllowedOrRefusedByTheRecordsState)
{
    using namespace correction_texts;
    // The slip's single date 25-4-5 fills both date groups of the record, THSSP/BLSSP/HRSSP and
    // THESSP/BLESSP/HRESSP. NOKB = 7 shows that taking the payment rows away does not cancel the
    // SKPDKB.
    const QString restoredFromOwnSlip = "NOSSP = 'SSP-1' AND RPSSP = 1000 AND THSSP = 25 AND THESSP = 25 "
                                        "AND BLSSP = 4 AND BLESSP = 4 AND HRSSP = 5 AND HRESSP = 5 AND NOKB = 7";
    const QList<Case> cases{
        // the cancellation
        {"an unpaid SKPDKB is cancelled",
         Removal::Underpayment,
         {},
         ownSlip,
         Outcome::Removed,
         {},
         kCancelled,
         {"setbpd/SSP-1//1"}},
        {"an SKPDKB paid at another location does not count",
         Removal::Underpayment,
         {},
         [] {
             // The letter alone would block the cancellation; KEP 2 takes the row out of account,
             // since the record is at location 1. The row must also still be there afterwards.
             addPaymentRow("seto", {{"AYSU", "K"}, {"KEP", 2}});
         },
         Outcome::Removed,
         {},
         kCancelled,
         {"seto/SSP-1/K/2"}},
        {"a booked SKPDKB payment",
         Removal::Underpayment,
         {},
         [] { skpdkbRow("seto"); },
         Outcome::Refused,
         underpaymentPaid()},
        {"a booked SKPDKB payment under a lower-case letter",
         Removal::Underpayment,
         {},
         [] { skpdkbRow("seto", "k"); },
         Outcome::Refused,
         underpaymentPaid()},
        {"an SKPDKB slip at the counter",
         Removal::Underpayment,
         {},
         [] { skpdkbRow("setbpd"); },
         Outcome::Refused,
         underpaymentPaid()},
        {"an instalment decision",
         Removal::Underpayment,
         {{"NOANG", 2}},
         {},
         Outcome::Refused,
         underpaymentInInstalments()},
        {"instalment terms",
         Removal::Underpayment,
         {},
         [] {
             // The record itself carries no instalment decision in this case, so the refusal can
             // come from this angsur row alone.
             insertRow("angsur", {{"TABEL", "sptht"}, {"NOPOK", 1001}, {"THP", 25}, {"BLP", 3}, {"KE", 1}});
         },
         Outcome::Refused,
         underpaymentInInstalments()},
        {"no SKPDKB any more", Removal::Underpayment, {{"NOKB", 0}}, {}, Outcome::Refused, underpaymentGone()},
        // the SKPDKB slips
        {"the record gets its own slip's payment back",
         Removal::UnderpaymentSlips,
         {{"NOSSP", "KB-1"}, {"RPSSP", 515}, {"THSSP", 25}, {"BLSSP", 8}, {"HRSSP", 1}},
         [] {
             // The record starts out showing the SKPDKB's payment, KB-1 over 515. Once that slip
             // is gone the own slip must put back SSP-1 and 1000.
             ownSlip();
             skpdkbRow("setbpd");
         },
         Outcome::Removed,
         {},
         restoredFromOwnSlip,
         {"setbpd/SSP-1//1"}},
        {"the latest own slip; instalment and other locations' slips are never taken",
         Removal::UnderpaymentSlips,
         {},
         [] {
             // Dated 30 March against the own slip's 5 April. A choice by day alone would take
             // this one, 30 being more than 5, so year, month and day have to count together.
             addPaymentRow("setbpd", {{"NOSSP", "SSP-0"}, {"THSET", 25}, {"BLSET", 3}, {"HRSET", 30}});
             ownSlip();
             // This slip and the next are dated September, later than the own slip. A restore that
             // overlooked the letter A or the location KEP 2 would pick one of them instead of
             // SSP-1.
             addPaymentRow("setbpd", {{"AYSU", "A"}, {"NOSSP", "ANG-1"}, {"THSET", 25}, {"BLSET", 9}, {"HRSET", 1}});
             addPaymentRow("setbpd", {{"KEP", 2}, {"NOSSP", "SSP-2"}, {"THSET", 25}, {"BLSET", 9}, {"HRSET", 2}});
             skpdkbRow("setbpd");
         },
         Outcome::Removed,
         {},
         restoredFromOwnSlip,
         {"setbpd/ANG-1/A/1", "setbpd/SSP-0//1", "setbpd/SSP-1//1", "setbpd/SSP-2//2"}},
        {"an own slip without number leaves the number empty",
         Removal::UnderpaymentSlips,
         {},
         [] {
             // The restore must overwrite NOSSP with the slip's null instead of keeping the
             // record's old SSP-1, while the amount and date still come from the slip.
             addPaymentRow("setbpd", {{"NOSSP", QVariant()}, {"THSET", 25}, {"BLSET", 4}, {"HRSET", 5}});
             // The slip's letter is lower-case here, and it must be found and removed like an
             // upper-case one.
             skpdkbRow("setbpd", "k");
         },
         Outcome::Removed,
         {},
         "NOSSP IS NULL AND RPSSP = 1000 AND HRESSP = 5",
         {"setbpd/-//1"}},
        {"no own slip left empties the payment",
         Removal::UnderpaymentSlips,
         {},
         [] { skpdkbRow("setbpd"); },
         Outcome::Removed,
         {},
         kPaymentEmpty,
         {}},
        {"an SKPDKB slip the bank booked",
         Removal::UnderpaymentSlips,
         {},
         [] {
             // The same two rows are removed under UnderpaymentBankRows further down. Here the
             // ledger row is what turns the slip removal into a refusal, and both rows have to
             // stay.
             skpdkbRow("setbpd");
             skpdkbRow("seto");
         },
         Outcome::Refused,
         underpaymentSlipsBanked()},
        {"no SKPDKB slip", Removal::UnderpaymentSlips, {}, ownSlip, Outcome::Refused, noUnderpaymentSlips()},
        // an SKPDKB paid before the record's own tax leaves the record's NOSSP empty
        {"an SKPDKB paid before the record's own tax",
         Removal::UnderpaymentSlips,
         {{"NOSSP", "0"}},
         [] { skpdkbRow("setbpd"); },
         Outcome::Removed,
         {},
         kPaymentEmpty,
         {}},
        // the SKPDKB ledger rows
        {"the ledger rows and slips go, the own slip gives the payment back",
         Removal::UnderpaymentBankRows,
         {},
         [] {
             // Four rows, two of each kind: the slip and ledger row with the letter go, the two
             // without it stay, and the own slip supplies the payment.
             ownSlip();
             addPaymentRow("seto"); // the return's own booking stays
             skpdkbRow("setbpd");
             // A lower-case ledger letter beside an upper-case slip letter checks that both tables
             // are matched without regard to case.
             skpdkbRow("seto", "k");
         },
         Outcome::Removed,
         {},
         restoredFromOwnSlip,
         {"setbpd/SSP-1//1", "seto/SSP-1//1"}},
        {"no own slip left empties the payment",
         Removal::UnderpaymentBankRows,
         {},
         [] {
             // With both rows gone and no own slip there is nothing to restore from, so the
             // payment columns end up null and not at the record's former SSP-1.
             skpdkbRow("setbpd");
             skpdkbRow("seto");
         },
         Outcome::Removed,
         {},
         kPaymentEmpty,
         {}},
        {"no SKPDKB ledger row",
         Removal::UnderpaymentBankRows,
         {},
         [] { skpdkbRow("setbpd"); },
         Outcome::Refused,
         noUnderpaymentLedgerRows()},
        {"an SKPDKB paid before the record's own tax",
         Removal::UnderpaymentBankRows,
         {{"NOSSP", QVariant()}},
         [] { skpdkbRow("seto"); },
         Outcome::Removed,
         {},
         kPaymentEmpty,
         {}},
    };
    // Arrange, photograph, remove, compare. The state is captured after the case's own rows are
    // in, so a later difference can come from the removal alone.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one database. Leftover payment rows would change the next outcome, and
        // leftover history or audit rows would upset the counts below.
        for (const char *table : {"sptht", "setbpd", "seto", "angsur", "historypenghapusansetoran", "tblhistoriproses"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        const QVariant id = addRecord(underpaymentRecord(c.record));
        // Cases that need no extra rows pass {}, which is an empty std::function; calling it would
        // throw std::bad_function_call.
        if (c.alsoAdd)
            c.alsoAdd();
        const QStringList before = snapshot();
        const QStringList rowsBefore = paymentRowsLeft();

        const RemovalResult result = removeFromRecord(c.removal, "sptht", id, "Super Admin");

        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.message, c.message);
        // A refusal must be free of side effects, in the record as well as in the payment rows.
        if (c.outcome != Outcome::Removed) {
            EXPECT_EQ(snapshot(), before);
            EXPECT_EQ(paymentRowsLeft(), rowsBefore);
            // Tests for IS NOT NULL and not for 7, because the case "no SKPDKB any more" stores
            // NOKB 0 and must pass as well.
            EXPECT_EQ(count("SELECT COUNT(*) FROM sptht WHERE NOKB IS NOT NULL AND PAJAKP = 500"), 1);
            // Skips the checks for removals, whose condition text is empty in a refused case.
            continue;
        }
        EXPECT_EQ(auditRows().size(), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM sptht WHERE id = ? AND %1").arg(c.after), {id}), 1);
        EXPECT_EQ(paymentRowsLeft(), c.left);
        // Ledger rows that a removal takes are kept in historypenghapusansetoran. before[4] serves
        // as the ledger count before the call, so the difference is the number removed: with an
        // own booking and one K row, 2 - 1 = 1 history row. UPPER lets a row booked under "k"
        // count too.
        if (c.removal == Removal::UnderpaymentBankRows) {
            EXPECT_EQ(count("SELECT COUNT(*) FROM historypenghapusansetoran WHERE UPPER(AYSU) = 'K'"),
                      before[4].toInt() - count("SELECT COUNT(*) FROM seto"));
        }
    }
}

// Pins the exact audit texts for a record whose key has nulls, where the two removals write the
// missing month differently.
TEST_P(UnderpaymentRemovalTest, AuditTextsCarryTheKeyOrTheRecord)
{
    // BLP and KE are null here while the slip added next has BLP 0 and KEP null. The removal must
    // still see them as the same key, or it would find no slip and refuse.
    const QVariant id = addRecord(underpaymentRecord({{"BLP", QVariant()}, {"KE", QVariant()}}));
    addPaymentRow("setbpd", {{"BLP", 0}, {"KEP", QVariant()}, {"AYSU", "K"}});

    // The order matters: as long as the slip exists the cancellation is refused as paid, so the
    // slip has to go first. The audit rows are then expected in this same order.
    ASSERT_EQ(removeFromRecord(Removal::UnderpaymentSlips, "sptht", id, "Super Admin").outcome, Outcome::Removed);
    ASSERT_EQ(removeFromRecord(Removal::Underpayment, "sptht", id, "Super Admin").outcome, Outcome::Removed);

    // The null month is blank in the slip text ("BL:") but 0 in the cancellation text ("BL:0").
    // The table name follows SKPDKB without a space, and the comparison is exact, so any change of
    // wording fails here.
    EXPECT_EQ(
        auditRows(),
        (QStringList{"Hapus SSPD Hotel Bintang Lima TH:25 BL: HRP: KE: Berhasil, Nopok :3.1001.2.5 | Super Admin | "
                     "Hapus SSPD",
                     "Hapus Ketetapan SKPDKBsptht TH:25 BL:0 Berhasil, Nopok :1001 | Super Admin | "
                     "Hapus Ketetapan SKPDKB"}));
}

// Makes the database fail inside a removal that touches several tables and checks that no part of
// the work is kept.
TEST_P(UnderpaymentRemovalTest, AFailureInThePaymentRestoreLeavesEverythingAsItWas)
{
    const QVariant id = addRecord(underpaymentRecord());
    // The own slip is needed so that there is a payment to restore; the other two rows are the
    // ones the removal is to take.
    ownSlip();
    skpdkbRow("setbpd");
    skpdkbRow("seto");
    // Captured before the trigger exists, with all rows in place, as the state to which everything
    // has to return.
    const QStringList before = snapshot();
    const QStringList rowsBefore = paymentRowsLeft();
    // the database refuses the restore's write of the payment columns
    if (database->engine() == Engine::SQLite) {
        // In SQLite, RAISE(ABORT) undoes just the failing statement and leaves the transaction
        // open. Earlier statements of the removal go back only if the removal rolls its
        // transaction back.
        runSql(recordDb(), "CREATE TRIGGER refuse BEFORE UPDATE OF NOSSP ON sptht "
                           "BEGIN SELECT RAISE(ABORT, 'ditolak'); END");
    } else {
        // PostgreSQL triggers call a function, so one is created first. UPDATE OF NOSSP fires when
        // a statement sets that column, so writes to other columns of sptht still pass.
        runSql(recordDb(), "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'ditolak'; END $$ "
                           "LANGUAGE plpgsql");
        runSql(recordDb(), "CREATE TRIGGER refuse BEFORE UPDATE OF NOSSP ON sptht FOR EACH ROW "
                           "EXECUTE FUNCTION refuse()");
    }

    // A database failure comes out as an exception and not as a RemovalResult, unlike the refusals
    // in the other tests.
    EXPECT_THROW(removeFromRecord(Removal::UnderpaymentBankRows, "sptht", id, "Super Admin"), DbError);

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(paymentRowsLeft(), rowsBefore);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptht WHERE id = ? AND NOSSP = 'SSP-1' AND NOKB = 7", {id}), 1);
}

// The grid's answer can be out of date by the time the user acts, so removeFromRecord has to judge
// the row as it is at that moment.
TEST_P(UnderpaymentRemovalTest, AnSkpdkbCancelledMeanwhileIsNotCancelledAgain)
{
    const QVariant id = addRecord(underpaymentRecord());
    ASSERT_TRUE(enablingRule("sptht", id).underpayment); // the grid has read the row
    // Both questions asked in advance say yes, which proves that the later refusal is caused by
    // the other workstation's save.
    ASSERT_TRUE(underpaymentCancelRefusal("sptht", id).isEmpty());
    SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    // Clears the number alone and leaves PAJAKP at 500, so a second cancellation would show by
    // emptying that amount.
    other.saveRow("sptht", id, {{"NOKB", QVariant()}});

    // No version is passed, so the refusal rests on the row's present content: the outcome is
    // Refused with underpaymentGone, not Changed.
    const RemovalResult result = removeFromRecord(Removal::Underpayment, "sptht", id, "Super Admin");

    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_EQ(result.message, correction_texts::underpaymentGone());
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptht WHERE id = ? AND PAJAKP = 500", {id}), 1);
    EXPECT_TRUE(auditRows().isEmpty());

    // There is no SKPDKB slip either, which would give Refused; NotAllowed shows that the missing
    // right is what decides.
    grantCorrectionRight(false);
    EXPECT_EQ(removeFromRecord(Removal::UnderpaymentSlips, "sptht", id, "Super Admin").outcome, Outcome::NotAllowed);
}

struct RuleCase {
    const char *what;
    NamedValues record;
    std::function<void()> alsoAdd;
    // The expected buttons. `cancel` stays true with a payment present, because the rule looks at
    // the number; the payment is held against the cancellation when it is attempted.
    bool cancel, slips, bankRows;
};

// Checks which removals a record offers. A K slip offers the slip removal until a K row stands in
// the ledger at the record's location; then the bank-row removal takes its place.
TEST_P(UnderpaymentRemovalTest, TheEnablingRuleFollowsTheSkpdkbNumberSlipsAndLedgerRows)
{
    const QList<RuleCase> cases{
        {"an SKPDKB, nothing paid for it", {}, {}, true, false, false},
        {"no SKPDKB number", {{"NOKB", 0}}, {}, false, false, false},
        {"an SKPDKB slip", {}, [] { skpdkbRow("setbpd"); }, true, true, false},
        {"an SKPDKB slip under a lower-case letter", {}, [] { skpdkbRow("setbpd", "k"); }, true, true, false},
        // an SKPDKB payment writes no payment number of the record
        {"an SKPDKB slip, the record's own tax unpaid",
         {{"NOSSP", "0"}},
         [] { skpdkbRow("setbpd"); },
         true,
         true,
         false},
        {"an SKPDKB slip booked, the record's own tax unpaid",
         {{"NOSSP", QVariant()}, {"RPSSP", QVariant()}},
         [] {
             // The slip alone would enable `slips`. The ledger row added next turns that off and
             // `bankRows` on, even though the record has no payment number.
             skpdkbRow("setbpd");
             skpdkbRow("seto");
         },
         true,
         false,
         true},
        {"an SKPDKB slip booked",
         {},
         [] {
             skpdkbRow("setbpd");
             skpdkbRow("seto");
         },
         true,
         false,
         true},
        {"only the return's slip and booking",
         {},
         [] {
             // Rows without the letter K belong to the return itself and must enable neither
             // SKPDKB payment removal.
             ownSlip();
             addPaymentRow("seto");
         },
         true,
         false,
         false},
        {"an SKPDKB booked at another location",
         {},
         [] {
             // KEP 2 is not the record's location, so the ledger row does not enable the bank-row
             // removal.
             addPaymentRow("seto", {{"AYSU", "K"}, {"KEP", 2}});
         },
         true,
         false,
         false},
    };
    for (const RuleCase &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *table : {"sptht", "setbpd", "seto"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        const QVariant id = addRecord(underpaymentRecord(c.record));
        if (c.alsoAdd)
            c.alsoAdd();
        const RemovalButtons b = enablingRule("sptht", id);
        EXPECT_EQ(b.underpayment, c.cancel);
        EXPECT_EQ(b.underpaymentSlips, c.slips);
        EXPECT_EQ(b.underpaymentBankRows, c.bankRows);
    }
}

// A letter window's save of an SKPDKB over the record, as loaded at
// `version`: the versioned update every save makes.
void saveLetterLoadedAt(const QVariant &id, const QVariant &version)
{
    // Throws SaveConflict if the row no longer has the given version. The values 9 and 900 differ
    // from the fixture's 7 and 500, so a save that slipped through can be counted.
    updateLoadedRow(recordDb(), "sptht", {"NOKB = ?", "PAJAKP = ?"}, {9, 900}, id, version);
}

// Every removal raises the record's version: a letter window that loaded the
// record before is refused and the removal stands. Given the version the
// grid showed, a removal after another workstation's save is refused.
TEST_P(UnderpaymentRemovalTest, ASaveLoadedBeforeARemovalIsRefusedAndTheRemovalStands)
{
    // Six removals, since a letter window can be open during any of them; a case whose removal
    // left the version alone would let the late save in.
    const struct {
        const char *what;
        Removal removal;
        std::function<void()> alsoAdd;
        QString after; // the record after the removal
    } cases[] = {
        {"the SKPDKB cancelled", Removal::Underpayment, {}, "NOKB IS NULL AND PAJAKP IS NULL"},
        {"the SKPDKB slips", Removal::UnderpaymentSlips, [] { skpdkbRow("setbpd"); }, "NOKB = 7"},
        {"the SKPDKB bank rows", Removal::UnderpaymentBankRows,
         [] {
             skpdkbRow("setbpd");
             skpdkbRow("seto");
         },
         "NOKB = 7"},
        {"the assessment of an unpaid record", Removal::Assessment,
         [] { runSql(recordDb(), "UPDATE sptht SET NOSSP = NULL, RPSSP = NULL"); }, "NOSKP IS NULL"},
        {"the slips", Removal::Slips, ownSlip, "NOSSP IS NULL"},
        {"the bank rows", Removal::BankRows,
         [] {
             ownSlip();
             addPaymentRow("seto");
         },
         "NOSSP IS NULL"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *table : {"sptht", "setbpd", "seto", "historypenghapusansetoran", "tblhistoriproses"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // NOSKP is set for all cases so that the assessment removal has an assessment to take
        // away.
        const QVariant id = addRecord(underpaymentRecord({{"NOSKP", 4}}));
        if (c.alsoAdd)
            c.alsoAdd();
        // Read after the case's additions, because one of them updates the record itself. The
        // removal must get the version the row has now, or it could end as Changed.
        const QVariant loaded = scalar("SELECT row_version FROM sptht WHERE id = ?", {id});

        ASSERT_EQ(removeFromRecord(c.removal, "sptht", id, "Super Admin", loaded).outcome, Outcome::Removed);
        // The version that was good enough for the removal a moment ago must now be stale; that is
        // how the late save is stopped.
        EXPECT_THROW(saveLetterLoadedAt(id, loaded), SaveConflict);

        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM sptht WHERE id = ? AND %1").arg(c.after), {id}), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM sptht WHERE NOKB = 9 OR PAJAKP = 900"), 0);
        EXPECT_EQ(auditRows().size(), 1);
    }

    // the other way round: the grid showed the record before a letter was saved
    for (const char *table : {"sptht", "setbpd", "seto", "tblhistoriproses"})
        runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    const QVariant id = addRecord(underpaymentRecord());
    const QVariant shown = scalar("SELECT row_version FROM sptht WHERE id = ?", {id});
    // The save succeeds because `shown` is still current, and it raises the version, so the
    // removal below arrives with an old one.
    saveLetterLoadedAt(id, shown);
    const QStringList before = snapshot();

    const RemovalResult result = removeFromRecord(Removal::Underpayment, "sptht", id, "Super Admin", shown);

    // Changed is distinct from Refused: the SKPDKB could be cancelled as it stands, but the user
    // decided on a row that has since become number 9 over 900.
    EXPECT_EQ(result.outcome, Outcome::Changed);
    EXPECT_EQ(result.message, QString::fromUtf8(SaveConflict::kMessage));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptht WHERE id = ? AND NOKB = 9 AND PAJAKP = 900", {id}), 1);
}

// The record of `tax` with its SKPDKB.
QVariant addRecordOf(const TaxOfPeriod &tax)
{
    // The two taxes' records get the same columns apart from AYT and their table, so a query that
    // forgets to tell the taxes apart will hit both.
    NamedValues columns = underpaymentRecord();
    overrideValues(columns, {{"AYT", tax.ayt}});
    return addRecord(columns, tax.table);
}

// Cancelling one record's SKPDKB is refused only by a payment of its own
// SKPDKB, at the counter or booked; the other tax's payment of the same
// taxpayer, period and location neither keeps it nor is touched.
TEST_P(UnderpaymentRemovalTest, EachTaxOfAPeriodKeepsItsSkpdkbByItsOwnPaymentOnly)
{
    // Four payment states, two payers and two cancelled taxes give 16 rounds. Six of them must be
    // refused: the three real payments, each where the payer is also the one cancelled.
    const struct {
        const char *what;
        std::optional<PaidRow> paid; // of the payer's record
    } payments[] = {
        {"nothing paid", std::nullopt},
        {"a slip at the counter", PaidRow::SkpdkbSlip},
        {"a booked tax row", PaidRow::SkpdkbTaxRow},
        {"a booked interest row alone", PaidRow::SkpdkbInterestRow},
    };
    for (const auto &p : payments) {
        for (const TaxOfPeriod &payer : {kHotel, kRestaurant}) {
            for (const TaxOfPeriod &cancelled : {kHotel, kRestaurant}) {
                SCOPED_TRACE(
                    QStringLiteral("%1 of %2, %3 cancelled").arg(p.what, payer.table, cancelled.table).toStdString());
                clearBothTaxes();
                const QVariant hotel = addRecordOf(kHotel);
                const QVariant restaurant = addRecordOf(kRestaurant);
                if (p.paid)
                    addPaidRow(payer, *p.paid);
                const QStringList rowsBefore = paymentRowsLeft();
                // The whole rule in one line: a payment exists and it belongs to the record being
                // cancelled. A hotel payment with the restaurant cancelled gives false.
                const bool refused = p.paid && payer.table == cancelled.table;
                const QVariant id = cancelled.table == kHotel.table ? hotel : restaurant;

                // The answer given in advance must agree with what removeFromRecord does next, in
                // both directions.
                EXPECT_EQ(underpaymentCancelRefusal(cancelled.table, id).isEmpty(), !refused);
                const RemovalResult result = removeFromRecord(Removal::Underpayment, cancelled.table, id,
                                                              "Super Admin");

                EXPECT_EQ(result.outcome, refused ? Outcome::Refused : Outcome::Removed);
                EXPECT_EQ(result.message, refused ? correction_texts::underpaymentPaid() : QString());
                EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NOKB = 7").arg(cancelled.table)),
                          refused ? 1 : 0);
                // The record not cancelled has to keep its number and its amount in all rounds,
                // whichever tax paid.
                const TaxOfPeriod &other = cancelled.table == kHotel.table ? kRestaurant : kHotel;
                EXPECT_EQ(
                    count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NOKB = 7 AND PAJAKP = 500").arg(other.table)),
                    1);
                // Neither a refusal nor a cancellation may delete payment rows, so this holds
                // without a distinction.
                EXPECT_EQ(paymentRowsLeft(), rowsBefore);
                EXPECT_EQ(auditRows().size(), refused ? 0 : 1);
            }
        }
    }
}

// The hotel record's removals of its payment rows, own or SKPDKB, take its
// rows only: the restaurant's of the same taxpayer, period and location stay,
// neither enables nor refuses the hotel's removal, and the restaurant's own
// slip never becomes the hotel's payment.
TEST_P(UnderpaymentRemovalTest, EachTaxOfAPeriodRemovesItsOwnPaymentRowsOnly)
{
    // The restaurant's extra rows are chosen to mislead: counted as the hotel's, its booked SKPDKB
    // would refuse the hotel's slip removal, and its own slip would be restored as the hotel's
    // payment.
    const struct {
        Removal removal;
        QList<PaidRow> rows; // of each record
        QList<PaidRow> restaurantAlso;
    } cases[] = {
        {Removal::Slips, {PaidRow::OwnSlip}, {PaidRow::OwnTaxRow}},
        {Removal::BankRows, {PaidRow::OwnSlip, PaidRow::OwnTaxRow, PaidRow::OwnInterestRow}, {}},
        {Removal::UnderpaymentSlips, {PaidRow::SkpdkbSlip}, {PaidRow::SkpdkbTaxRow, PaidRow::OwnSlip}},
        {Removal::UnderpaymentBankRows,
         {PaidRow::SkpdkbSlip, PaidRow::SkpdkbTaxRow, PaidRow::SkpdkbInterestRow},
         {PaidRow::OwnSlip}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(correction_texts::wordsOf(c.removal).action.toStdString());
        clearBothTaxes();
        const QVariant hotel = addRecordOf(kHotel);
        addRecordOf(kRestaurant);
        // Both taxes get the same kinds of row, so a delete that matched on taxpayer, period and
        // location alone would take the restaurant's as well.
        for (const PaidRow row : c.rows) {
            addPaidRow(kHotel, row);
            addPaidRow(kRestaurant, row);
        }
        for (const PaidRow row : c.restaurantAlso)
            addPaidRow(kRestaurant, row);
        const int restaurantRows = rowsOf(kRestaurant);
        const QVariant restaurantVersion = scalar("SELECT row_version FROM sptrm");

        EXPECT_TRUE(enablingRule("sptht", hotel).allows(c.removal));
        const RemovalResult result = removeFromRecord(c.removal, "sptht", hotel, "Super Admin");

        ASSERT_EQ(result.outcome, Outcome::Removed) << result.message.toStdString();
        EXPECT_EQ(rowsOf(kHotel), 0);
        // Holds for the SKPDKB removals too, because the hotel has no own slip in those cases; a
        // filled payment would have come from the restaurant.
        EXPECT_EQ(count("SELECT COUNT(*) FROM sptht WHERE NOSSP IS NULL AND RPSSP IS NULL"), 1);
        EXPECT_EQ(rowsOf(kRestaurant), restaurantRows);
        // The unchanged row_version shows that the restaurant's record was not saved at all, not
        // even with equal values.
        EXPECT_EQ(count("SELECT COUNT(*) FROM sptrm WHERE NOSSP = 'SSP-1' AND RPSSP = 1000 AND NOKB = 7 "
                        "AND row_version = ?",
                        {restaurantVersion}),
                  1);
    }
}

} // namespace
