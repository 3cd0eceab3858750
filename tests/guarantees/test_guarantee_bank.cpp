/*
 * Follows a guarantee slip through the bank counter: the teller looks it up, confirms it, and the
 * slip is stamped while one ledger row and one audit row are written. The tests cover the full
 * path with its printed receipt, and then what must leave the slip alone: an empty answer, a
 * colleague who was faster, a failing write and an ambiguous search. The last one calls the
 * validation function directly, without the window.
 */
#include "guarantees/guarantee_bank.h"
#include "guarantees/guarantee_slips.h"
#include "guarantees/guarantee_windows.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "guarantee_fixture.h"
#include "save_race.h"
#include "shell/dispatch.h"
#include "shell/formutama.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "shipped_prints.h"
#include "table_rows.h"

#include <QComboBox>
#include <QSqlQuery>

namespace {

// "Validasi Penerimaan Jabong" as the menu opens it, with "Teller" logged in
// on 14 June 2024 at 09:05 and the counter's slip of 700,000 for billboard 3
// of owner 120 waiting.
class GuaranteeBankTest : public GuaranteeWindowTest {
protected:
    GuaranteeBankTest()
        : GuaranteeWindowTest(QStringLiteral("Teller"))
    {
    }
    // The slip has to be there before the station opens; tests that need a second one add it
    // themselves.
    void prepareRecords() override { slip(); }

    // The amounts fit together: RPSKP 600000 plus BUSKP 100000 is RPSET 700000. Location and kind
    // are the parts that tell slips of the same owner apart.
    static void slip(int location = 3, const QString &kind = QStringLiteral("T"))
    {
        insertRow("jabpd",
                  {{"NOPOK", 120},    {"PR", "P"},       {"GOL", 4},        {"THP", 24},       {"BLP", 0},
                   {"HRP", 0},        {"KEP", location}, {"PEND", 4},       {"PAD", 1},        {"PJK", 1},
                   {"AYT", 4},        {"JEN", 2},        {"AYSU", "J"},     {"KDTAG", "J"},    {"NMSU", "SKPD"},
                   {"KDSET", 1},      {"KDBANK", 10},    {"THSET", 24},     {"BLSET", 6},      {"HRSET", 13},
                   {"NOSSP", "JB/7"}, {"PAJAK", 600000}, {"RPSKP", 600000}, {"BUSKP", 100000}, {"RPSET", 700000},
                   {"KDKB", kind},    {"KDRE", kind}});
    }

    static int ledgerRows() { return scalar("SELECT COUNT(*) FROM jator").toInt(); }

    QWidget *station() { return choose("bpd3", "FormEntrySetoranBankBPDJabong"); }

    // Year, owner and location narrow the search; an empty location leaves it open, so several
    // slips can match.
    void load(const QString &location = QStringLiteral("3"))
    {
        typeOver("datetahun", QStringLiteral("24"));
        typeOver("enosspd", QStringLiteral("120"));
        typeOver("edtlokasi", location);
        press("cxButton1");
    }

    void validate(const QString &answer)
    {
        child<QComboBox>("cxDBComboBox1")->setCurrentText(answer);
        press("btsimpan");
    }
};

TEST_P(GuaranteeBankTest, TheTellerStampsTheSlipAndBooksOneLedgerRow)
{
    ASSERT_TRUE(station());
    load();
    EXPECT_EQ(text("LblSptnama"), "CV IKLAN");
    EXPECT_EQ(text("edtJumlahsetor"), "700.000,00");
    EXPECT_EQ(text("edtbunga"), "100.000,00");
    EXPECT_EQ(text("edtdenda"), "600.000,00");
    validate("Y");

    const QVariant slipId = scalar("SELECT id FROM jabpd");
    // TGBPD is the pinned day as year, month and day in two digits each: 14 June 2024 becomes
    // 240614.
    expectStored(recordDb(), "jabpd", slipId, {{"BPD", "Y"}, {"TGBPD", "240614"}});
    const QString stamp = scalar("SELECT KETBPD FROM jabpd").toString();
    EXPECT_TRUE(stamp.contains("Teller") && stamp.contains("09:05")) << stamp.toStdString();
    ASSERT_EQ(ledgerRows(), 1);
    // The ledger row carries the whole 700000 in RPSET and 0 in PAJAK, although the slip has
    // 600000 there. The slip sets no KEC or KEL; 5 and 2 are the owner's BKEC and BKEL.
    expectStored(
        recordDb(), "jator", scalar("SELECT id FROM jator"),
        {{"NMSU", "JABONG"}, {"RPSET", 700000}, {"PAJAK", 0}, {"KEC", 5}, {"KEL", 2}, {"KEP", 3}, {"NOSSP", "JB/7"}});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblhistoriproses").toInt(), 1);
    EXPECT_EQ(loginState().NamaTemplate, "sspd_bankjabong");
    expectPrinted(shippedPrintTexts(), {"JB/7", "CV IKLAN", "600.000,00", "100.000,00", "700.000,00"});

    // Looking up the stamped slip again reports it and locks the answer box, so it cannot be
    // confirmed a second time from here.
    load();
    EXPECT_EQ(script.last(), " Sudah Pernah Di Validasi Sebelumnya.....!!!!!");
    EXPECT_FALSE(child<QWidget>("cxDBComboBox1")->isEnabled());
}

TEST_P(GuaranteeBankTest, AnEmptyValidationBoxWritesNothing)
{
    ASSERT_TRUE(station());
    load();
    validate("");
    EXPECT_EQ(script.last(), "Validasi Kosong, Data Tidak Disimpan...!!!");
    EXPECT_EQ(ledgerRows(), 0);
    EXPECT_TRUE(scalar("SELECT KETBPD FROM jabpd").isNull());
}

TEST_P(GuaranteeBankTest, TwoTellersValidateTheSlipOnce)
{
    ASSERT_TRUE(station());
    load();
    // the other teller validates the same slip first
    ASSERT_TRUE(
        validateGuaranteeSlip(recordDb(), scalar("SELECT id FROM jabpd").toLongLong(), "Teller 2", WaktuServer()));
    // This window loaded the slip while it was still open, so the check made on loading is out of
    // date. The save must check again, and the stamp stays that of Teller 2.
    validate("Y");
    EXPECT_EQ(script.last(), " Sudah Pernah Di Validasi Sebelumnya.....!!!!!");
    EXPECT_EQ(ledgerRows(), 1);
    EXPECT_TRUE(scalar("SELECT KETBPD FROM jabpd").toString().contains("Teller 2"));
}

TEST_P(GuaranteeBankTest, AFailureAfterTheLedgerRowLeavesTheSlipUnstamped)
{
    ASSERT_TRUE(station());
    load();
    // Dropped only after loading, so the search works and the failure falls inside the save.
    runSql(recordDb(), "DROP TABLE tblhistoriproses"); // the audit row, written last, fails
    const qsizetype shownBefore = script.shown.size();
    validate("Y");
    EXPECT_EQ(script.shown.size(), shownBefore + 1) << "the failure is reported";
    EXPECT_NE(script.last(), "Validasi Kosong, Data Tidak Disimpan...!!!");
    // The ledger row was already written when the audit row failed; finding neither it nor the
    // stamp shows that all three share one transaction.
    EXPECT_EQ(ledgerRows(), 0);
    EXPECT_TRUE(scalar("SELECT KETBPD FROM jabpd").isNull());
}

TEST_P(GuaranteeBankTest, SeveralWaitingSlipsAskTheTellerToNarrowTheSearch)
{
    // Together with the prepared slip at location 3 this makes two matches for an empty location.
    // Naming location 4 leaves one, and only that slip gets the stamp.
    slip(4);
    ASSERT_TRUE(station());
    load(QString());
    EXPECT_EQ(script.last(), " Lebih dari satu SSPD Jabong, isi Bulan, Tanggal dan Lokasi...!!!");
    load(QStringLiteral("4"));
    validate("Y");
    EXPECT_EQ(scalar("SELECT KEP FROM jabpd WHERE BPD = 'Y'").toInt(), 4);

    // No slip exists at location 9, and the message for no match differs from the one for too
    // many.
    load(QStringLiteral("9"));
    EXPECT_EQ(script.last(), " Referensi dari BPD Belum ADA.....!!!!!");
}

// Two advertising records of different kinds at one location each have a
// guarantee slip; each slip books its own ledger row.
TEST_P(GuaranteeBankTest, SlipsOfTwoKindsAtOneLocationAreBookedEach)
{
    // Differs from the prepared slip only in its kind, T against S.
    slip(3, QStringLiteral("S"));
    for (const char *kind : {"T", "S"})
        EXPECT_TRUE(validateGuaranteeSlip(
            recordDb(), scalar("SELECT id FROM jabpd WHERE KDKB = ?", {kind}).toLongLong(), "Teller", WaktuServer()))
            << kind;
    // Were bookings told apart by owner and location alone, the second slip would clash with the
    // first; two distinct kinds show that both got through.
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT KDKB) FROM jator").toInt(), 2);
}

} // namespace

INSTANTIATE_ON_ENGINES(GuaranteeBankTest);
