/*
 * Runs the four removals (a record, its assessment, its slips, its bank ledger rows) against a
 * real database and checks the outcome, the message, the rows left and the audit trail. Tests add
 * a record with its payment rows, call removeFromRecord and read the tables back with SQL. Others
 * cover the rule that enables the buttons, a payment saved from a second connection, a failure in
 * the middle, and two taxes of one period. Many cases share a database within a test, so the loops
 * empty the tables before they add rows.
 */
#include "corrections_fixture.h"
#include "save_race.h"

#include "corrections/correction_removals.h"
#include "corrections/correction_texts.h"
#include "db/dataset.h"
#include "taxrecord/tax_record.h"
#include "ui/office_texts.h"

#include <functional>

using namespace corrections_fixture;

namespace {

using Outcome = RemovalResult::Outcome;

class CorrectionRemovalTest : public CorrectionsTest {};
// Tests written with TEST_P do not run until they are instantiated, so this line is what makes the
// ones below run on the database engines.
INSTANTIATE_ON_ENGINES(CorrectionRemovalTest);

// One row of the matrix. The record is inserted before alsoAdd runs, so alsoAdd can look up its
// id. A case that removes something leaves the message empty.
struct MatrixCase {
    const char *what;
    Removal removal;
    NamedValues record;            // the record's columns beyond the plain March record
    std::function<void()> alsoAdd; // slips, ledger rows, letters of the record
    Outcome outcome;
    QString message;         // of a refusal
    QString stillThere = {}; // a condition on the record after a removal that keeps it
};

QString stillHas(const QString &document)
{
    return correction_texts::stillHas(document);
}

// Covers what blocks each kind of removal. Refusals come from the record's own numbers (NOSSP,
// NOSKP, NOKB, NOANG, NONI) or from rows in other tables that belong to it, and the message names
// the document in the way.
TEST_P(CorrectionRemovalTest, EachRemovalIsAllowedOrRefusedByTheRecordsState)
{
    const auto slip = [] { addPaymentRow("setbpd"); };
    const auto ledger = [] { addPaymentRow("seto"); };
    const NamedValues assessed{{"NOSKP", 5}, {"NOUSKP", 5}, {"THSKP", 25}, {"BLSKP", 4}, {"HRSKP", 1}, {"RPSKP", 900}};
    // Paid and assessed at once: the payment blocks clearing the assessment, but the assessment
    // does not block removing the ledger rows.
    NamedValues paidAndAssessed = kPaid;
    overrideValues(paidAndAssessed, assessed);
    const QList<MatrixCase> cases{
        {"a plain record goes", Removal::Record, {}, {}, Outcome::Removed, {}},
        {"a zero payment and assessment number count as none",
         Removal::Record,
         {{"NOSSP", "0"}, {"NOSKP", 0}},
         {},
         Outcome::Removed,
         {}},
        {"a paid record stays", Removal::Record, kPaid, {}, Outcome::Refused, office_texts::locked()},
        {"an assessed record stays", Removal::Record, assessed, {}, Outcome::Refused, office_texts::locked()},
        {"a record with an SKPDKB stays", Removal::Record, {{"NOKB", 3}}, {}, Outcome::Refused, stillHas("SKPDKB")},
        {"a record with an instalment decision stays",
         Removal::Record,
         {{"NOANG", 2}},
         {},
         Outcome::Refused,
         stillHas("SK Angsuran")},
        {"a record with a nil letter stays",
         Removal::Record,
         {{"NONI", 4}},
         {},
         Outcome::Refused,
         stillHas("SKPD Nihil")},
        {"a record with an overpayment letter stays",
         Removal::Record,
         {},
         [] {
             // MAX(id) is the record under test, because the table was emptied and this record is
             // the one just added.
             insertRow("reflebihbayar", {{"REFLEBIHBAYAR_SPT_ID", scalar("SELECT MAX(id) FROM sptht")},
                                         {"REFLEBIHBAYAR_NOPOK", 1001},
                                         {"REFLEBIHBAYAR_THP", 25},
                                         {"REFLEBIHBAYAR_AYT", 1},
                                         {"REFLEBIHBAYAR_NOLB", 1}});
         },
         Outcome::Refused,
         stillHas("SKPDLB")},
        {"a record with an SKPDKB slip stays",
         Removal::Record,
         {},
         [] {
             // The record itself has no NOSSP here; the slip row alone holds it back.
             addPaymentRow("setbpd", {{"AYSU", "K"}});
         },
         Outcome::Refused,
         stillHas("SSPD")},
        {"a record with ledger rows stays", Removal::Record, {}, ledger, Outcome::Refused, stillHas("Setoran Bank")},
        {"a record with instalment terms stays",
         Removal::Record,
         {},
         [] {
             // The term names its record by table, taxpayer, period and location, not by row id.
             insertRow("angsur", {{"TABEL", "sptht"}, {"NOPOK", 1001}, {"THP", 25}, {"BLP", 3}, {"KE", 1}});
         },
         Outcome::Refused,
         stillHas("Angsuran")},
        {"an unpaid assessment is cleared",
         Removal::Assessment,
         assessed,
         {},
         Outcome::Removed,
         {},
         "NOSKP IS NULL AND NOUSKP IS NULL AND RPSKP IS NULL AND THSKP IS NULL AND PAJAK = 1000"},
        {"a paid assessment stays", Removal::Assessment, paidAndAssessed, {}, Outcome::Refused, office_texts::locked()},
        {"the slips of a payment go",
         Removal::Slips,
         kPaid,
         slip,
         Outcome::Removed,
         {},
         "NOSSP IS NULL AND RPSSP IS NULL AND THSSP IS NULL AND THESSP IS NULL"},
        {"a payment without slips is cleared", Removal::Slips, kPaid, {}, Outcome::Removed, {}, "NOSSP IS NULL"},
        {"an unpaid record has no slips to remove",
         Removal::Slips,
         {},
         slip,
         Outcome::Refused,
         correction_texts::nosspEmpty()},
        {"slips booked by the bank go only with their ledger rows", Removal::Slips, kPaid,
         [&] {
             // With both a slip and a ledger row present, removing the slips alone would leave a
             // booked payment without its slip, so it is refused.
             slip();
             ledger();
         },
         Outcome::Refused, correction_texts::alreadyBanked()},
        {"the ledger rows of a payment go",
         Removal::BankRows,
         paidAndAssessed,
         [&] {
             // Removing the ledger rows takes the slips along and clears the payment on the
             // record, while the assessment number 5 stays.
             slip();
             ledger();
         },
         Outcome::Removed,
         {},
         "NOSSP IS NULL AND RPSSP IS NULL AND NOSKP = 5"},
        {"an unpaid record has no ledger rows to remove",
         Removal::BankRows,
         {},
         ledger,
         Outcome::Refused,
         correction_texts::nosspEmpty()},
    };
    for (const MatrixCase &c : cases) {
        SCOPED_TRACE(c.what);
        runSql(recordDb(), "DELETE FROM sptht");
        // The history table is not emptied here. That does no harm, since the snapshot is compared
        // with one taken in the same case.
        for (const char *table : {"setbpd", "seto", "reflebihbayar", "angsur", "tblhistoriproses"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        const QVariant id = addRecord(c.record);
        if (c.alsoAdd)
            c.alsoAdd();
        // Taken after all rows of the case are in and before the removal, so a difference can come
        // from the removal alone.
        const QStringList before = snapshot();

        const RemovalResult result = removeFromRecord(c.removal, "sptht", id, "Super Admin");

        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.message, c.message);
        // A refusal must leave the counts as they were, the audit table's included, so a refused
        // attempt is not logged.
        if (c.outcome != Outcome::Removed) {
            EXPECT_EQ(snapshot(), before);
            continue;
        }
        EXPECT_EQ(auditRows().size(), 1);
        // For a removed record the condition is true for any row, so the count must be 0.
        // Otherwise the row must still exist and meet stillThere, giving 1.
        const QString left = c.removal == Removal::Record ? QStringLiteral("1 = 1") : c.stillThere;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM sptht WHERE id = ? AND %1").arg(left), {id}),
                  c.removal == Removal::Record ? 0 : 1);
        // In the snapshot, index 3 counts setbpd and index 4 counts seto. A table may end empty if
        // this removal clears it or if it was empty before; a slip surviving Removal::Slips, for
        // example, makes the two sides differ.
        const bool paymentGone = c.removal == Removal::Slips || c.removal == Removal::BankRows;
        EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd") == 0, paymentGone || before[3] == "0");
        EXPECT_EQ(count("SELECT COUNT(*) FROM seto") == 0, c.removal == Removal::BankRows || before[4] == "0");
    }
}

// Beside the record: the same taxpayer and period at another location and
// on other days, each paid and booked, and the record's own SKPDKB and
// instalment payments.
TEST_P(CorrectionRemovalTest, OnlyTheChosenRecordAndItsOwnPaymentChange)
{
    NamedValues daily = kPaid;
    // The chosen record has a day but no location: KE is NULL. Its neighbours differ from it in
    // one column each, the day or the location.
    overrideValues(daily, {{"BLP", 5}, {"HRP", 3}, {"KE", QVariant()}});
    const QVariant chosen = addRecord(daily);
    NamedValues otherDay = daily;
    overrideValues(otherDay, {{"HRP", 4}});
    const QVariant sameMonth = addRecord(otherDay);
    NamedValues otherPlace = daily;
    overrideValues(otherPlace, {{"KE", 2}});
    const QVariant otherLocation = addRecord(otherPlace);
    for (const QString table : {"setbpd", "seto"}) {
        addPaymentRow(table, {{"BLP", 5}, {"HRP", 3}, {"KEP", QVariant()}}); // the chosen record's own
        // This row and the next have the chosen record's key, with KEP 0 standing for no location
        // just as NULL does. What sets them apart is AYSU and the slip number.
        addPaymentRow(table, {{"BLP", 5}, {"HRP", 3}, {"KEP", 0}, {"AYSU", "K"}, {"NOSSP", "KB-1"}});
        addPaymentRow(table, {{"BLP", 5}, {"HRP", 3}, {"KEP", 0}, {"AYSU", "A"}, {"NOSSP", "ANG-1"}});
        addPaymentRow(table, {{"BLP", 5}, {"HRP", 4}, {"KEP", 0}});
        addPaymentRow(table, {{"BLP", 5}, {"HRP", 3}, {"KEP", 2}});
    }

    // The removal of ledger rows clears both payment tables, so one call tests the matching in
    // setbpd and in seto.
    ASSERT_EQ(removeFromRecord(Removal::BankRows, "sptht", chosen, "Super Admin").outcome, Outcome::Removed);

    EXPECT_EQ(count("SELECT COUNT(*) FROM sptht WHERE id = ? AND NOSSP IS NULL", {chosen}), 1);
    for (const QVariant &id : {sameMonth, otherLocation})
        EXPECT_EQ(count("SELECT COUNT(*) FROM sptht WHERE id = ? AND NOSSP = 'SSP-1' AND RPSSP = 1000", {id}), 1);
    for (const QString table : {"setbpd", "seto"}) {
        SCOPED_TRACE(table.toStdString());
        QStringList left;
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT HRP, COALESCE(KEP, 0), COALESCE(AYSU, '') FROM %1 "
                                                        "ORDER BY HRP, KEP, AYSU")
                                             .arg(table));
        while (q.next())
            left << QStringLiteral("%1/%2/%3")
                        .arg(q.value(0).toInt())
                        .arg(q.value(1).toInt())
                        .arg(q.value(2).toString());
        // Read as day/location/AYSU. Five rows went in and four remain; the one gone is "3/0/",
        // the chosen record's own payment.
        EXPECT_EQ(left, (QStringList{"3/0/A", "3/0/K", "3/2/", "4/0/"}));
    }
}

// Removed ledger rows are copied to historypenghapusansetoran with their old id in SETO_ID, the
// tax row and the interest row alike.
TEST_P(CorrectionRemovalTest, RemovedLedgerRowsAreKeptInTheHistory)
{
    const QVariant id = addRecord(kPaid);
    addPaymentRow("setbpd");
    addPaymentRow("seto", {{"RPSET", 1000}, {"THSET", 25}, {"BLSET", 4}, {"HRSET", 6}});
    // its interest row: account 4.6, the tax kind in JEN
    addPaymentRow("seto", {{"RPSET", 20}, {"PJK", 4}, {"AYT", 6}, {"THSET", 25}, {"BLSET", 4}, {"HRSET", 6}});
    // The ids have to be read before the removal, because the rows are gone afterwards. The lowest
    // is the tax row, the highest the interest row.
    const QList<QVariant> ledgerIds{scalar("SELECT MIN(id) FROM seto"), scalar("SELECT MAX(id) FROM seto")};

    ASSERT_EQ(removeFromRecord(Removal::BankRows, "sptht", id, "Super Admin").outcome, Outcome::Removed);

    QSqlQuery q = runSql(recordDb(), "SELECT SETO_ID, NOPOK, THP, BLP, KEP, AYT, NOSSP, RPSET, HRSET "
                                     "FROM historypenghapusansetoran ORDER BY SETO_ID");
    QStringList copies;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < 9; ++i)
            values << (i == 7 ? QString::number(q.value(i).toLongLong()) : q.value(i).toString());
        copies << values.join('/');
    }
    EXPECT_EQ(copies, (QStringList{ledgerIds[0].toString() + "/1001/25/3/1/1/SSP-1/1000/6",
                                   ledgerIds[1].toString() + "/1001/25/3/1/6/SSP-1/20/6"}));
}

// The audit text is put together from the stored row, so a column that is NULL leaves its place
// blank, as in "HRP: KE:". The number after Nopok joins group, taxpayer, district and
// sub-district: 3.1001.2.5.
TEST_P(CorrectionRemovalTest, AuditTextsCarryTheRecordAsStored)
{
    const QVariant located = addRecord(kPaid);
    NamedValues withoutPlace{{"KE", QVariant()}, {"BLP", 4}};
    overrideValues(withoutPlace, kPaid);
    const QVariant unlocated = addRecord(withoutPlace);
    const QVariant plain = addRecord({{"BLP", 6}, {"HRP", 9}, {"NOSKP", 8}});

    ASSERT_EQ(removeFromRecord(Removal::Slips, "sptht", located, "Super Admin").outcome, Outcome::Removed);
    ASSERT_EQ(removeFromRecord(Removal::BankRows, "sptht", unlocated, "Super Admin").outcome, Outcome::Removed);
    // The assessment has to go before the record: with NOSKP 8 still set, the next removal would
    // be refused as locked.
    ASSERT_EQ(removeFromRecord(Removal::Assessment, "sptht", plain, "Super Admin").outcome, Outcome::Removed);
    ASSERT_EQ(removeFromRecord(Removal::Record, "sptht", plain, "Super Admin").outcome, Outcome::Removed);

    EXPECT_EQ(
        auditRows(),
        (QStringList{
            "Hapus SSPD Hotel Bintang Lima TH:25 BL:3 HRP: KE:1 Berhasil, Nopok :3.1001.2.5 | Super Admin | "
            "Hapus SSPD",
            "Hapus Setoran Bank Hotel Bintang Lima TH:25 BL:4 HRP: KE: Berhasil, Nopok :3.1001.2.5 | Super Admin "
            "| Hapus Setoran Bank",
            "Hapus Ketetapan Hotel Bintang Lima TH:25 BL:6 HRP:9 KE:1 Berhasil, Nopok :3.1001.2.5 | Super Admin | "
            "Hapus Ketetapan",
            "Hapus data Pendataan Hotel Bintang Lima TH:25 BL:6 HRP:9 KE:1 Berhasil, Nopok :3.1001.2.5 | Super "
            "Admin | Hapus Pendataan",
        }));
}

// Shows that a removal is one transaction. When the audit insert fails, the changes made before it
// to the record, the slips, the ledger rows and the history must be undone.
TEST_P(CorrectionRemovalTest, AFailureOnTheLastStatementLeavesEverythingAsItWas)
{
    const QVariant id = addRecord(kPaid);
    addPaymentRow("setbpd");
    addPaymentRow("seto");
    const QStringList before = snapshot();
    // the audit row is the last statement; without its table it fails
    runSql(recordDb(), "ALTER TABLE tblhistoriproses RENAME TO tblhistoriproses_away");

    EXPECT_THROW(removeFromRecord(Removal::BankRows, "sptht", id, "Super Admin"), DbError);

    // The table has to be back before the comparison, because snapshot counts its rows too.
    runSql(recordDb(), "ALTER TABLE tblhistoriproses_away RENAME TO tblhistoriproses");
    EXPECT_EQ(snapshot(), before);
    // The snapshot holds counts, so the slip number and the amount on the record are checked
    // separately.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptht WHERE id = ? AND NOSSP = 'SSP-1' AND RPSSP = 1000", {id}), 1);
}

// The answer given when the grid read the row can be out of date by the time of the removal.
// removeFromRecord must judge the row as it is now, or it would delete a record that has just been
// paid.
TEST_P(CorrectionRemovalTest, APaymentSavedAfterTheGridReadTheRecordKeepsIt)
{
    const QVariant id = addRecord();
    ASSERT_TRUE(enablingRule("sptht", id).record); // the grid has read the row
    SecondWorkstation counter(*database);
    ASSERT_TRUE(counter.error().isEmpty()) << counter.error().toStdString();
    // Saves a payment from the second workstation, between the grid's reading and the removal.
    counter.saveRow("sptht", id, {{"NOSSP", "SSP-9"}, {"RPSSP", 1000}});

    const RemovalResult result = removeFromRecord(Removal::Record, "sptht", id, "Super Admin");

    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_EQ(result.message, office_texts::locked());
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptht WHERE id = ? AND NOSSP = 'SSP-9'", {id}), 1);
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(CorrectionRemovalTest, ARemovalNeedsTheRightAndARecord)
{
    const QVariant id = addRecord();
    // The operator stays logged in and loses just the menu right, so the refusal comes from the
    // missing right.
    grantCorrectionRight(false);
    for (Removal removal : {Removal::Record, Removal::Assessment, Removal::Slips, Removal::BankRows}) {
        const RemovalResult result = removeFromRecord(removal, "sptht", id, "Super Admin");
        // NotAllowed comes back for all four removals, even those this plain record could not
        // undergo anyway, so the right is judged ahead of the record's state.
        EXPECT_EQ(result.outcome, Outcome::NotAllowed);
        EXPECT_EQ(result.message, correction_texts::rightMissing());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptht"), 1);

    grantCorrectionRight(true);
    ASSERT_EQ(removeFromRecord(Removal::Record, "sptht", id, "Super Admin").outcome, Outcome::Removed);
    // A second removal of the same id reports Gone and adds no audit row, which is what a user
    // meets when somebody else was quicker.
    const RemovalResult again = removeFromRecord(Removal::Record, "sptht", id, "Super Admin");
    EXPECT_EQ(again.outcome, Outcome::Gone);
    EXPECT_EQ(auditRows().size(), 1);
    // A table that is not a tax table raises an error instead of giving an outcome.
    EXPECT_THROW(removeFromRecord(Removal::Record, "wpr", id, "Super Admin"), DbError);
}

// The four flags in expected stand in the order record, assessment, slips, bankRows.
struct RuleCase {
    const char *what;
    NamedValues record;
    std::function<void()> alsoAdd;
    RemovalButtons expected;
};

// The record flag stays on in all these cases, paid and assessed ones included, so the refusal is
// left to removeFromRecord. Once a payment is booked, the ledger flag replaces the slips flag; a
// number of 0 counts as none.
TEST_P(CorrectionRemovalTest, TheEnablingRuleFollowsTheRecordsNumbersAndLedgerRows)
{
    const QList<RuleCase> cases{
        {"plain", {}, {}, {true, false, false, false}},
        {"assessed", {{"NOSKP", 5}}, {}, {true, true, false, false}},
        {"zero numbers", {{"NOSKP", 0}, {"NOSSP", "0"}}, {}, {true, false, false, false}},
        {"paid at the counter", kPaid, [] { addPaymentRow("setbpd"); }, {true, false, true, false}},
        {"paid and booked", kPaid, [] { addPaymentRow("seto"); }, {true, false, false, true}},
        {"only an SKPDKB payment booked",
         kPaid,
         [] {
             // A booked SKPDKB payment is not the booking of the record's own payment, so the
             // slips can still be removed.
             addPaymentRow("seto", {{"AYSU", "K"}});
         },
         {true, false, true, false}},
        {"booked at another location",
         kPaid,
         [] {
             // The record stands at location 1, so a ledger row at location 2 is not its own.
             addPaymentRow("seto", {{"KEP", 2}});
         },
         {true, false, true, false}},
    };
    for (const RuleCase &c : cases) {
        SCOPED_TRACE(c.what);
        runSql(recordDb(), "DELETE FROM sptht");
        runSql(recordDb(), "DELETE FROM seto");
        runSql(recordDb(), "DELETE FROM setbpd");
        const QVariant id = addRecord(c.record);
        if (c.alsoAdd)
            c.alsoAdd();
        const RemovalButtons b = enablingRule("sptht", id);
        EXPECT_EQ(b.record, c.expected.record);
        EXPECT_EQ(b.assessment, c.expected.assessment);
        EXPECT_EQ(b.slips, c.expected.slips);
        EXPECT_EQ(b.bankRows, c.expected.bankRows);
    }
    // An id with no row switches all four flags off and raises no error.
    const RemovalButtons gone = enablingRule("sptht", 999999);
    EXPECT_FALSE(gone.record || gone.assessment || gone.slips || gone.bankRows);
}

// A taxpayer's hotel and restaurant records of one period and location: each
// record's removal is kept back by its own slips and ledger rows alone,
// whatever payment they are; the other tax's payment neither keeps it nor is
// touched, and the other record stays.
TEST_P(CorrectionRemovalTest, EachTaxOfAPeriodIsKeptByItsOwnPaymentRowsOnly)
{
    // Six kinds of payment row, two payers and two removed records make 24 combinations, each
    // starting from emptied tables.
    const PaidRow kinds[] = {PaidRow::OwnSlip,    PaidRow::OwnTaxRow,    PaidRow::OwnInterestRow,
                             PaidRow::SkpdkbSlip, PaidRow::SkpdkbTaxRow, PaidRow::SkpdkbInterestRow};
    for (const PaidRow paid : kinds) {
        // Decides which document the refusal names: a row in setbpd is reported as "SSPD", one in
        // seto as "Setoran Bank".
        const bool slip = paid == PaidRow::OwnSlip || paid == PaidRow::SkpdkbSlip;
        for (const TaxOfPeriod &payer : {kHotel, kRestaurant}) {
            for (const TaxOfPeriod &removed : {kHotel, kRestaurant}) {
                SCOPED_TRACE(QStringLiteral("row %1 of %2, %3 removed")
                                 .arg(static_cast<int>(paid))
                                 .arg(payer.table, removed.table)
                                 .toStdString());
                clearBothTaxes();
                const QVariant hotel = addRecord({{"AYT", kHotel.ayt}}, kHotel.table);
                const QVariant restaurant = addRecord({{"AYT", kRestaurant.ayt}}, kRestaurant.table);
                addPaidRow(payer, paid);
                // This compares pointers, not text. It works because both names are copied from
                // kHotel or kRestaurant, so the same tax has the same pointer.
                const bool refused = payer.table == removed.table;
                const TaxOfPeriod &other = removed.table == kHotel.table ? kRestaurant : kHotel;

                const RemovalResult result = removeFromRecord(
                    Removal::Record, removed.table, removed.table == kHotel.table ? hotel : restaurant, "Super Admin");

                EXPECT_EQ(result.outcome, refused ? Outcome::Refused : Outcome::Removed);
                EXPECT_EQ(result.message, refused ? stillHas(slip ? "SSPD" : "Setoran Bank") : QString());
                EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(removed.table)), refused ? 1 : 0);
                EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(other.table)), 1);
                // The payment row must survive in both outcomes. With a hotel slip, for example,
                // the restaurant record is removed and the hotel slip stays.
                EXPECT_EQ(rowsOf(payer), 1);
                EXPECT_EQ(auditRows().size(), refused ? 0 : 1);
            }
        }
    }
}

// An entry window's save cannot move a record off the account its slips
// stand on, so they keep its removal back; without rows of its own the
// record takes another account and goes.
TEST_P(CorrectionRemovalTest, ARecordKeepsTheAccountItsPaymentRowsStandOn)
{
    // The slip belongs to the hotel in the first round and to the restaurant in the second, while
    // the record edited and removed is the restaurant's both times. So the save and the removal
    // are held back in the second round alone.
    for (const TaxOfPeriod &payer : {kHotel, kRestaurant}) {
        SCOPED_TRACE(payer.table);
        clearBothTaxes();
        addRecord({{"AYT", kHotel.ayt}}, kHotel.table);
        addRecord({{"AYT", kRestaurant.ayt}}, kRestaurant.table);
        addPaidRow(payer, PaidRow::OwnSlip);
        const bool held = payer.table == kRestaurant.table;

        Dataset restaurant(QStringLiteral("ZQpendataan"), kConnRecord);
        TaxRecord record(&restaurant, kRestaurant.table);
        record.find(TaxRecordKey::of(1001, QDate(2025, 3, 1)));
        ASSERT_FALSE(record.isEmpty());
        const QVariant id = restaurant.field("id");
        restaurant.edit();
        // JEN is part of the account, so going from 1 to 3 would move the record away from a slip
        // booked on JEN 1.
        restaurant.setField("JEN", 3);
        if (held) {
            try {
                record.save("Ubah", "Operator Satu");
                // Reached when save does not throw; without it, a save that wrongly succeeded
                // would pass this branch unnoticed.
                ADD_FAILURE() << "saved";
            } catch (const DbError &e) {
                EXPECT_EQ(e.message(), office_texts::accountHasPayments());
            }
            // A refused save leaves the dataset in edit, so the typed change is not thrown away.
            EXPECT_EQ(restaurant.state(), Dataset::State::Edit);
        } else {
            EXPECT_EQ(record.save("Ubah", "Operator Satu"), TaxRecord::SaveResult::Saved);
        }
        // Read from the table, not from the dataset, which still holds the edited 3 after a
        // refusal.
        EXPECT_EQ(scalar("SELECT JEN FROM sptrm").toInt(), held ? 1 : 3);

        // With its slip in place the record cannot be removed either. Without one it goes from its
        // new account, and the hotel's slip stays untouched.
        const RemovalResult result = removeFromRecord(Removal::Record, kRestaurant.table, id, "Super Admin");
        EXPECT_EQ(result.outcome, held ? Outcome::Refused : Outcome::Removed);
        EXPECT_EQ(rowsOf(payer), 1);
    }
}

} // namespace
