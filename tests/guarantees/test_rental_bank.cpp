#include "guarantees/guarantee_windows.h"
#include "guarantees/rental_bank.h"

#include "db/connection.h"
#include "db/server_clock.h"
#include "db/transaction.h"
#include "rental_fixture.h"
#include "save_race.h"
#include "second_process.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shipped_prints.h"
#include "table_rows.h"
#include "taxrecord/record_money.h"
#include "ui/office_texts.h"

#include <QComboBox>

namespace {

// The rental station's validation of the slip of that id on another
// workstation: "booked", "not booked", or its refusal as "error: ...".
const bool rentalValidationRegistered = registerProcessWork("validate rental slip", [](const QStringList &w) {
    return validateRentalSlip(recordDb(), w.value(0).toLongLong(), QStringLiteral("Teller 2"), WaktuServer())
               ? QStringLiteral("booked")
               : QStringLiteral("not booked");
});

// "Validasi Sewa Aset" of the bank as the menu opens it, with "Teller"
// logged in on 14 June 2024 at 09:05 and the counter's slip of the yearly
// rental of the worked example (9,000,000) waiting.
class RentalBankTest : public RentalWindowTest {
protected:
    RentalBankTest()
        : RentalWindowTest(QStringLiteral("Teller"))
    {
    }

    static qint64 slip(const NamedValues &more = {})
    {
        NamedValues columns{{"NOPOK", 120},     {"PR", "P"},          {"GOL", 4},         {"THP", 24},
                            {"BLP", 0},         {"HRP", 0},           {"KEP", 3},         {"KDKB", "T"},
                            {"PEND", 4},        {"PAD", 1},           {"PJK", 4},         {"AYT", 23},
                            {"JEN", 0},         {"AYSU", "J"},        {"KDTAG", "J"},     {"NMSU", "SKPD"},
                            {"KDSET", 1},       {"KDBANK", 10},       {"THSET", 24},      {"BLSET", 6},
                            {"HRSET", 13},      {"NOSSP", "SSPD/12"}, {"PAJAK", 9000000}, {"RPSKP", 9000000},
                            {"RPSET", 9000000}, {"BUSKP", 0},         {"DDSKP", 0}};
        overrideValues(columns, more);
        insertRow("setbpd", columns);
        return scalar("SELECT MAX(id) FROM setbpd").toLongLong();
    }

    static int ledgerRows() { return scalar("SELECT COUNT(*) FROM seto").toInt(); }

    // Owner 120's hotel record of the year at location 3 with its SKPD of
    // 9,000,000, and its slip as the counter wrote it.
    static std::pair<QVariant, qint64> hotelRecordAndSlip()
    {
        insertRow("sptht", {{"NOPOK", 120},
                            {"PR", "P"},
                            {"GOL", 4},
                            {"THP", 24},
                            {"BLP", 0},
                            {"HRP", 0},
                            {"KE", 3},
                            {"PEND", 4},
                            {"PAD", 1},
                            {"PJK", 1},
                            {"AYT", 1},
                            {"JEN", 1},
                            {"NOSKP", 5},
                            {"PAJAK", 9000000},
                            {"RPSKP", 9000000}});
        const QVariant record = scalar("SELECT MAX(id) FROM sptht");
        return {record, slip({{"PJK", 1}, {"AYT", 1}, {"JEN", 1}, {"AYSU", ""}, {"KDTAG", ""}, {"KDKB", ""}})};
    }

    QWidget *station() { return choose("bpd4", "FormEntrySetoranBankBPDsewaaset"); }

    void load(const QString &month = QString(), const QString &account = QStringLiteral("14230"))
    {
        child<QLineEdit>("datebulan")->clear();
        type("datebulan", month);
        typeOver("datetahun", QStringLiteral("24"));
        typeOver("enosspd", QStringLiteral("120"));
        typeOver("edtlokasi", QStringLiteral("3"));
        typeOver("cxMaskEdit2", account);
        press("cxButton1");
    }

    void validate(const QString &answer)
    {
        child<QComboBox>("cxDBComboBox1")->setCurrentText(answer);
        press("btsimpan");
    }
};

TEST_P(RentalBankTest, TheTellerStampsTheSlipAndBooksTheTaxRow)
{
    const qint64 id = slip();
    ASSERT_TRUE(station());
    EXPECT_EQ(driven()->windowTitle(), "Form Entry Setoran Sewa Aset");
    load();
    EXPECT_EQ(text("LblSptnama"), "CV IKLAN");
    EXPECT_EQ(text("edtpajak"), "9.000.000,00");
    EXPECT_EQ(text("edtJumlahsetor"), "9.000.000,00");
    validate("Y");

    expectStored(recordDb(), "setbpd", id, {{"BPD", "Y"}, {"TGBPD", "240614"}});
    const QString stamp = scalar("SELECT KETBPD FROM setbpd").toString();
    EXPECT_TRUE(stamp.contains("Teller") && stamp.contains("09:05")) << stamp.toStdString();
    ASSERT_EQ(ledgerRows(), 1);
    expectStored(recordDb(), "seto", scalar("SELECT id FROM seto"),
                 {{"NMSU", "SKPD"},
                  {"RPSET", 9000000},
                  {"RPSSKP", 9000000},
                  {"PAJAK", 0},
                  {"RPSKP", 0},
                  {"PJK", 4},
                  {"AYT", 23},
                  {"JEN", 0},
                  {"KEC", 5},
                  {"KEL", 2},
                  {"KEP", 3},
                  {"NOSSP", "SSPD/12"}});
    EXPECT_EQ(auditRows(), 1);
    EXPECT_EQ(loginState().NamaTemplate, "sspd_bank");
    EXPECT_EQ(header("RUPIAH").toString(), "9000000");
    // the day validated as a date, the amount as money
    expectPrinted(shippedPrintTexts(), {"CV IKLAN", "9.000.000,00", "14/06/2024"});

    load();
    EXPECT_EQ(script.last(), " Entry sudah pernah Dilakukan.....!!!!!");
    EXPECT_FALSE(child<QWidget>("cxDBComboBox1")->isEnabled());
}

TEST_P(RentalBankTest, InterestAndPenaltyRowsComeBeforeTheTaxRow)
{
    slip({{"BUSKP", 150000}, {"DDSKP", 60000}});
    ASSERT_TRUE(station());
    load();
    EXPECT_EQ(text("edtJumlahsetor"), "9.210.000,00");
    validate("Y");
    ASSERT_EQ(ledgerRows(), 3);
    QSqlQuery rows = runSql(recordDb(), "SELECT NMSU, AYT, JEN, PJK, RPSET FROM seto ORDER BY id");
    const QList<QStringList> expected{
        {"BNG SKP", "6", "23", "4", "150000"}, {"", "7", "23", "4", "60000"}, {"SKPD", "23", "0", "4", "9000000"}};
    for (const QStringList &row : expected) {
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.value(0).toString().trimmed(), row[0]);
        for (int i = 1; i < 5; ++i)
            EXPECT_EQ(QString::number(rows.value(i).toLongLong()), row[i]) << row[0].toStdString() << " " << i;
    }
}

TEST_P(RentalBankTest, TheSlipIsFoundByItsFullKindAndKey)
{
    slip();
    ASSERT_TRUE(station());
    auto *kinds = child<QComboBox>("cxComboBox1");
    EXPECT_FALSE(kinds->isEditable()) << "no typed kind, \"%\" included";
    EXPECT_EQ(kinds->count(), 4);
    kinds->setCurrentText("%");
    EXPECT_EQ(kinds->currentText(), "SKPD");

    load(QStringLiteral("6")); // a yearly rental's slip has month 0
    EXPECT_EQ(script.last(), " Referensi dari BPD Belum ADA.....!!!!!");
    kinds->setCurrentText("STPD");
    load();
    EXPECT_EQ(script.last(), " Referensi dari BPD Belum ADA.....!!!!!");
    kinds->setCurrentText("SKPD");
    load(QString(), QStringLiteral("1423"));
    EXPECT_EQ(script.last(), "Rekening Belum Diisi...!!!");
    EXPECT_FALSE(child<QWidget>("btsimpan")->isEnabled());
    EXPECT_EQ(ledgerRows(), 0);
}

TEST_P(RentalBankTest, TwoTellersValidateTheSlipOnce)
{
    const qint64 id = slip();
    ASSERT_TRUE(station());
    load();
    ASSERT_TRUE(validateRentalSlip(recordDb(), id, "Teller 2", WaktuServer()));
    validate("Y");
    EXPECT_EQ(script.last(), " Entry sudah pernah Dilakukan.....!!!!!");
    EXPECT_EQ(ledgerRows(), 1);
    EXPECT_TRUE(scalar("SELECT KETBPD FROM setbpd").toString().contains("Teller 2"));
    EXPECT_EQ(auditRows(), 1);
}

// The rentals of a permanent and a semi-permanent billboard of one key: each
// slip is booked, into ledger rows of its own kind letter.
TEST_P(RentalBankTest, RentalsOfOneKeyAreBookedEachByItsKindLetter)
{
    const qint64 permanent = slip({{"KDRE", "T"}});
    const qint64 semiPermanent = slip({{"KDKB", "S"}, {"KDRE", "S"}, {"NOSSP", "SSPD/13"}});
    ASSERT_TRUE(validateRentalSlip(recordDb(), permanent, "Teller", WaktuServer()));
    ASSERT_TRUE(validateRentalSlip(recordDb(), semiPermanent, "Teller", WaktuServer()));
    EXPECT_FALSE(validateRentalSlip(recordDb(), semiPermanent, "Teller", WaktuServer()));
    QSqlQuery rows = runSql(recordDb(), "SELECT KDRE, NOSSP FROM seto ORDER BY id");
    QStringList booked;
    while (rows.next())
        booked << rows.value(0).toString() + ' ' + rows.value(1).toString();
    EXPECT_EQ(booked, QStringList({"T SSPD/12", "S SSPD/13"}));
}

TEST_P(RentalBankTest, AFailureOnTheTaxRowLeavesTheSlipUnstamped)
{
    slip({{"BUSKP", 150000}});
    // a row of the rental account the tax row collides with
    runSql(recordDb(), "CREATE UNIQUE INDEX seto_test_collision ON seto (NOPOK) WHERE AYT = 23");
    insertRow("seto", {{"NOPOK", 120}, {"THP", 20}, {"AYT", 23}, {"NMSU", "LAIN"}});
    ASSERT_TRUE(station());
    load();
    const qsizetype shownBefore = script.shown.size();
    validate("Y");
    EXPECT_EQ(script.shown.size(), shownBefore + 1) << "the failure is reported";
    EXPECT_EQ(ledgerRows(), 1) << "only the row that was there";
    EXPECT_TRUE(scalar("SELECT KETBPD FROM setbpd").isNull());
    EXPECT_EQ(auditRows(), 0);
}

// The teller may type a tax's kind and account: a hotel SKPD slip of owner
// 120 is booked through its record's money gate, as at the bank station,
// and the record's version is raised. The rental's own slips raise none.
TEST_P(RentalBankTest, ATaxSlipIsBookedThroughItsRecordsMoneyGate)
{
    const qint64 id = hotelRecordAndSlip().second;
    const qint64 version = scalar("SELECT row_version FROM sptht").toLongLong();
    const qint64 rentalRecord = rental();
    const qint64 rentalVersion = scalar("SELECT row_version FROM sptaset").toLongLong();
    ASSERT_TRUE(station());
    load(QString(), QStringLiteral("11011"));
    ASSERT_EQ(text("edtJumlahsetor"), "9.000.000,00");
    validate("Y");
    expectStored(recordDb(), "setbpd", id, {{"BPD", "Y"}});
    EXPECT_EQ(ledgerRows(), 1);
    EXPECT_EQ(scalar("SELECT row_version FROM sptht").toLongLong(), version + 1);

    ASSERT_TRUE(validateRentalSlip(recordDb(), slip({{"KDRE", "T"}}), "Teller", WaktuServer()));
    EXPECT_EQ(scalar("SELECT row_version FROM sptaset WHERE id = ?", {rentalRecord}).toLongLong(), rentalVersion);
}

// Another workstation removes the hotel record under its money lock while
// the rental station validates its slip: the validation waits for the lock,
// finds the record gone and books the money the counter took, as it does
// when the record went before the teller looked the slip up. SQLite
// serialises the whole of both writes: there the validation starts only
// once the record is gone.
TEST_P(RentalBankTest, ATaxSlipWhoseRecordGoesWhileTheBankWaitsIsStillBooked)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "the validation waits on the record's money lock on PostgreSQL only";
    const auto [record, id] = hotelRecordAndSlip();
    SecondProcess other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    {
        Transaction remover(recordDb());
        record_money::lockMoneyOf(recordDb(), QStringLiteral("sptht"), record.toLongLong());
        runSql(recordDb(), "DELETE FROM sptht WHERE id = ?", {record});
        other.start("validate rental slip", {QString::number(id)});
        ASSERT_EQ(sessionsWaitingOnAMoneyLock(recordDb()), 1) << "the validation waits on the record's money lock";
        remover.commit();
    }
    EXPECT_EQ(other.outcome(), "booked");
    EXPECT_EQ(ledgerRows(), 1);
    EXPECT_FALSE(scalar("SELECT KETBPD FROM setbpd WHERE id = ?", {id}).isNull());
}

TEST_P(RentalBankTest, NothingIsWrittenWithoutValidationOrAmount)
{
    slip();
    ASSERT_TRUE(station());
    load();
    validate("");
    EXPECT_EQ(script.last(), "Validasi Kosong, Data Tidak Disimpan...!!!");
    runSql(recordDb(), "UPDATE setbpd SET RPSKP = 0, RPSET = 0, PAJAK = 0");
    load();
    EXPECT_EQ(script.last(), " Jumlah Setor 0, Tidak Dapat Divalidasi.....!!!!!");
    EXPECT_FALSE(child<QWidget>("btsimpan")->isEnabled());
    EXPECT_EQ(ledgerRows(), 0);
    EXPECT_TRUE(scalar("SELECT KETBPD FROM setbpd").isNull());
}

} // namespace

INSTANTIATE_ON_ENGINES(RentalBankTest);
