/*
 * Checks how a payment slip in setbpd comes from a rental stored in sptaset, and when none may be
 * written. A test seeds rentals, opens the counter from the menu, loads a rental with
 * processRecord() and saves through validate() or, in one test, by direct key and mouse input;
 * then it reads the tables and the last message shown. Load and save are separate steps, and two
 * tests change the database between them, so the order of look-up, outside change and save must be
 * kept. Refusals are proved by row counts as well as by the message.
 */
#include "guarantees/guarantee_windows.h"

#include "db/connection.h"
#include "guarantees/rental_records.h"
#include "rental_fixture.h"
#include "save_race.h"
#include "shell/login_state.h"
#include "shipped_prints.h"
#include "table_rows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>
#include <functional>

namespace {

// The rental counter with "Kasir" logged in on 14 June 2024 and the rental
// of the worked example: 12,000,000 less 25 %, 9,000,000 due.
class RentalCounterTest : public RentalWindowTest {
protected:
    RentalCounterTest()
        : RentalWindowTest(QStringLiteral("Kasir"))
    {
    }

    QWidget *counter(const char *entry = "dxBarButton264") { return choose(entry, "FormEntryvalidasiSewaaset"); }

    // Sets the validation box and saves in one step, so a record must have been loaded before. An
    // empty answer stands for an operator who did not validate.
    void validate(const QString &answer)
    {
        child<QComboBox>("cxDBComboBox1")->setCurrentText(answer);
        press("btsimpan");
    }

    // Counts the whole table, so slips that a test inserts itself are included in the expected
    // numbers.
    static int slips() { return scalar("SELECT COUNT(*) FROM setbpd").toInt(); }
};

TEST_P(RentalCounterTest, TheSlipCarriesTheRentAndLeavesTheBankColumnsEmpty)
{
    // The override puts a payment number on the rental, so that the proposal and the number typed
    // over it can be told apart: 77 is shown, SSPD/12 must be stored.
    rental({{"NOSSP", "77"}});
    ASSERT_TRUE(counter());
    processRecord();
    EXPECT_EQ(text("cxDBTextEdit1"), "9.000.000,00");
    EXPECT_EQ(text("cxDBTextEdit4"), "9.000.000,00");
    EXPECT_EQ(text("cxDBTextEdit2"), "77") << "the rental's payment number is proposed";
    typeOver("cxDBTextEdit2", "SSPD/12");
    validate("Y");
    ASSERT_EQ(slips(), 1);
    const QVariant id = scalar("SELECT id FROM setbpd");
    // The slip is dated with the login day, 14 June 2024, split into THSET 24, BLSET 6 and HRSET
    // 14; years are stored with two digits. The rent goes into PAJAK, RPSET and RPSKP alike, while
    // the other amounts are 0.
    expectStored(recordDb(), "setbpd", id,
                 {{"PAJAK", 9000000}, {"RPSET", 9000000},   {"RPSKP", 9000000}, {"BUSKP", 0},  {"DDSKP", 0},
                  {"RPSTP", 0},       {"RPKB", 0},          {"NMSU", "SKPD"},   {"AYSU", "J"}, {"KDTAG", "J"},
                  {"KDSET", 1},       {"KDBANK", 10},       {"PJK", 4},         {"AYT", 23},   {"JEN", 0},
                  {"KEP", 3},         {"KDKB", "T"},        {"KDRE", "T"},      {"NOSU", 31},  {"THSU", 24},
                  {"BLSU", 2},        {"NOSSP", "SSPD/12"}, {"THSET", 24},      {"BLSET", 6},  {"HRSET", 14}});
    // These columns must be NULL; a 0 or an empty string would fail here.
    for (const char *bank : {"BPD", "KETBPD", "TGBPD"})
        EXPECT_TRUE(scalar(QStringLiteral("SELECT %1 FROM setbpd").arg(bank)).isNull()) << bank;
    EXPECT_EQ(auditRows(), 1);
    EXPECT_EQ(loginState().NamaTemplate, "validasisewaaset");
    expectPrinted(shippedPrintTexts(), {"120", "CV IKLAN", "9.000.000,00"});

    // loaded again: shown, not changed
    processRecord();
    EXPECT_EQ(script.last(), "Sewa Aset sudah pernah di validasi...!!!");
    EXPECT_FALSE(child<QWidget>("cxDBTextEdit2")->isEnabled());
    EXPECT_NE(text("btsimpan"), "&Simpan");
}

TEST_P(RentalCounterTest, NothingIsWrittenWithoutValidationOrRent)
{
    rental();
    ASSERT_TRUE(counter());
    processRecord();
    validate("");
    EXPECT_EQ(script.last(), "Validasi Kosong, Data Tidak Disimpan...!!!");
    EXPECT_EQ(slips(), 0);

    // The rent is cleared behind the window's back, so the record has to be loaded again before
    // the counter can notice it.
    runSql(recordDb(), QStringLiteral("UPDATE sptaset SET RPASET = 0"));
    processRecord();
    EXPECT_EQ(script.last(), "Biaya Sewa Aset Belum Dihitung...!!!");
    validate("Y");
    EXPECT_EQ(slips(), 0);
    EXPECT_EQ(auditRows(), 0);
}

TEST_P(RentalCounterTest, TwoCountersCreateOneSlip)
{
    // An incidental rental is keyed by month and day too, here 5 March, so the look-up below
    // passes that date. The slip inserted afterwards repeats the rental's key, and that is what
    // makes it the same rent.
    rental({{"BLP", 3}, {"HRP", 5}, {"KDRE", "I"}});
    ASSERT_TRUE(counter("dxBarButton265"));
    processRecord(QDate(2024, 3, 5));
    // the other counter takes the same rent first
    insertRow("setbpd", {{"NOPOK", 120},
                         {"THP", 24},
                         {"BLP", 3},
                         {"HRP", 5},
                         {"KEP", 3},
                         {"KDKB", "I"},
                         {"AYT", 23},
                         {"AYSU", "J"},
                         {"RPSET", 9000000}});
    // The window was loaded before the slip existed, so the duplicate can only be found while
    // saving. The one slip left is the inserted one, and the refused save adds no audit row.
    validate("Y");
    EXPECT_EQ(script.last(), "Sewa Aset sudah pernah di validasi...!!!");
    EXPECT_EQ(slips(), 1);
    EXPECT_EQ(auditRows(), 0);
}

// Another workstation changes the rent or removes the rental after this
// counter looked it up: the counter takes nothing and says why, as the rent it
// shows is no longer the rental's.
TEST_P(RentalCounterTest, ARentChangedAfterTheLookUpIsNotTaken)
{
    const struct {
        const char *what;
        std::function<void(const SecondWorkstation &, qint64)> change;
        const char *told;
    } changes[] = {
        {"the reduction changed",
         [](const SecondWorkstation &other, qint64 id) {
             // Reads the current version without naming an id, which works because each round
             // leaves just one rental in the table. With the current version the other
             // workstation's write succeeds, and only the counter's copy is out of date.
             const int version = scalar("SELECT row_version FROM sptaset").toInt();
             const RentalWrite write{.figures = {.basePrice = Decimal(100000),
                                                 .indexS = *Decimal::parse(QStringLiteral("1.5")),
                                                 .indexK = Decimal(2),
                                                 .reductionPercent = Decimal(10)},
                                     .operatorName = QStringLiteral("Operator Dua"),
                                     .auditText = QStringLiteral("Ubah Sewa Aset")};
             ASSERT_EQ(changeRental(other.db(), id, version, write), RentalWriteResult::Saved);
         },
         "Data sudah dihapus atau diubah dari komputer lain."},
        {"the rental removed",
         [](const SecondWorkstation &other, qint64 id) {
             runSql(other.db(), QStringLiteral("DELETE FROM sptaset WHERE id = ?"), {id});
         },
         "Referensi SPT belum terdaftar...!!!"},
    };
    SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    for (const auto &c : changes) {
        SCOPED_TRACE(c.what);
        // Both rounds share one database, so the rental and the history of the round before are
        // removed. Slips need no clearing, as neither round may write one.
        runSql(recordDb(), QStringLiteral("DELETE FROM sptaset"));
        runSql(recordDb(), QStringLiteral("DELETE FROM tblhistoriproses"));
        const qint64 id = rental();
        ASSERT_TRUE(counter());
        processRecord();
        ASSERT_EQ(text("cxDBTextEdit4"), "9.000.000,00");
        c.change(other, id);
        // Taken after the change, because the other workstation's write carries an audit text of
        // its own; only rows added by the counter would then show as a difference.
        const int auditRowsBefore = auditRows();
        auto *validated = child<QComboBox>("cxDBComboBox1");
        validated->setFocus();
        QTest::keyClicks(validated, "Y");
        QTest::mouseClick(child<QAbstractButton>("btsimpan"), Qt::LeftButton);
        EXPECT_EQ(script.last(), c.told);
        EXPECT_EQ(slips(), 0);
        EXPECT_EQ(auditRows(), auditRowsBefore);
        closeWindow(driven());
    }
}

TEST_P(RentalCounterTest, ANumberUsedThatYearMustBeConfirmed)
{
    // Two yearly rentals of the same owner and year, at locations 3 and 4. Location 4 already has
    // a slip numbered SSPD/5, so using that number for location 3 is no duplicate rent, only a
    // repeated number.
    rental();
    rental({{"KE", 4}});
    insertRow("setbpd", {{"NOPOK", 120},
                         {"THP", 24},
                         {"BLP", 0},
                         {"HRP", 0},
                         {"KEP", 4},
                         {"KDKB", "T"},
                         {"AYT", 23},
                         {"AYSU", "J"},
                         {"NOSSP", "SSPD/5"},
                         {"RPSET", 9000000}});
    ASSERT_TRUE(counter());
    processRecord();
    typeOver("cxDBTextEdit2", "SSPD/5");
    // The answer is queued before the save that raises the question. No leaves the count at the
    // one inserted slip; Yes, on the same window and without a new look-up, brings it to 2.
    script.answer(QMessageBox::No);
    validate("Y");
    EXPECT_EQ(script.last(), "Nomor SSPD SSPD/5 sudah dipakai pada tahun ini. Tetap disimpan?");
    EXPECT_EQ(slips(), 1);
    script.answer(QMessageBox::Yes);
    validate("Y");
    EXPECT_EQ(slips(), 2);
}

} // namespace

// TEST_P only defines the test bodies; they run for the parameter values supplied here.
INSTANTIATE_ON_ENGINES(RentalCounterTest);
