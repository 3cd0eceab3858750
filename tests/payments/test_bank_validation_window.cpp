/*
 * Drives the bank teller's validation windows through their named widgets, once per database
 * engine, and checks both what the teller sees and what reaches the tables. A test stores a slip
 * through PaymentStore, opens one of three stations, fills the boxes with typeSlip, which also
 * presses Processing, and then saves with btsimpan. Results are read from three places: the
 * messages collected in script, the rows of setbpd and seto, and the previewed receipt. Messages
 * pile up between presses, so script.shown is cleared before a later press is judged.
 */
#include "payment_window_fixture.h"
#include "payments/bank_validation_window.h"
#include "payments/payment_store.h"
#include "slip_fixture.h"
#include "typed_or_pasted.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace slip_fixture;

class BankValidationWindowTest : public TellerWindowTest {
protected:
    void SetUp() override
    {
        TellerWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so without this check
        // the insert would still run against a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // District 7 and village 12 reappear as KEC and KEL in the ledger rows expected later, so
        // these values and the expectations must change together.
        runSql(recordDb(), "INSERT INTO wpr (NOPOK, PR, GOL, BNAMA, BAL, BKEC, BKEL) "
                           "VALUES (1001, 'P', 3, 'HIBURAN RIA', 'Jl. Merdeka 1', 7, 12)");
    }

    // The teller types the slip's period, kind letter, location, taxpayer and
    // account (entertainment, sub-item 1) and presses Processing.
    void typeSlip(const char *letter, const char *nopok = "1001")
    {
        retype("datetahun", "25");
        retype("datebulan", "3");
        // Not every station need have a kind letter box. Asking with findChild lets the same
        // helper serve a window without one, where the letter is simply not used.
        if (driven()->findChild<QLineEdit *>("edtnmsu"))
            retype("edtnmsu", QLatin1String(letter));
        retype("edtlokasi", "2");
        retype("enosspd", QLatin1String(nopok));
        typeOver("cxMaskEdit2", settingsDigits());
        press("cxButton1");
    }

    // Clearing first matters because typeSlip runs several times in one window, and keys typed
    // into a filled box would mix with the previous entry.
    void retype(const char *name, const QString &keys)
    {
        child<QLineEdit>(name)->clear();
        type(name, keys);
    }

    // The account's last part is as wide as the window's settings ask: sub-item 1 after 03 becomes
    // 03001 with three digits and 0301 otherwise. The cast is unchecked, so the driven window must
    // be a BankValidationWindow.
    QString settingsDigits() const
    {
        return static_cast<BankValidationWindow *>(driven())->settings().subKindDigits == 3 ? "03001" : "0301";
    }

    bool saveEnabled() const { return child<QPushButton>("btsimpan")->isEnabled(); }
};
INSTANTIATE_ON_ENGINES(BankValidationWindowTest);

TEST_P(BankValidationWindowTest, TellerValidatesTodaysSlipWithHerOwnStampAndPrintsTheReceipt)
{
    // Tax 1000000, interest 20000 and penalty 40000 add up to the 1060000 that the total box, the
    // ledger and the receipt must all show.
    const qint64 slipId = PaymentStore(recordDb()).appendSlip(slipOf("SKPD", "1000000", "20000", "40000"));
    open(new TFormEntrySetoranBankBPDmanual);
    EXPECT_EQ(window->windowTitle(), "Form Setoran BPD");
    EXPECT_FALSE(saveEnabled());

    typeSlip("");
    ASSERT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(text("LblSptnama"), "HIBURAN RIA");
    EXPECT_EQ(text("lblrekening"), "Tontonan Film (Bioskop)");
    EXPECT_EQ(text("lblnmsu"), "SPTPD");
    EXPECT_EQ(text("edtbunga"), "20.000,00");
    EXPECT_EQ(text("edtdenda"), "40.000,00");
    EXPECT_EQ(text("edtpajak"), "1.000.000,00");
    EXPECT_EQ(text("edtJumlahsetor"), "1.060.000,00");
    EXPECT_EQ(text("cxDBTextEdit1"), "SSPD-77");
    EXPECT_EQ(child<QComboBox>("cxDBComboBox1")->currentText(), "Y");
    ASSERT_TRUE(saveEnabled());

    press("btsimpan");
    EXPECT_EQ(script.texts(), QStringList{"APAKAH DATA AKAN Di SAVE?"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd WHERE id = ? AND BPD = 'Y' AND KETBPD = ?",
                    {slipId, "BPDB  Operator Satu  09:30    "}),
              1);
    // Three rows, one each for tax, interest and penalty, carry the same stamp as the slip. The
    // stamp's padding blanks are part of the compared text.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM seto WHERE KET = ? AND KEC = 7 AND KEL = 12", {"BPDB  Operator Satu  09:30    "}),
        3);
    EXPECT_EQ(sum("SELECT SUM(RPSET) FROM seto"), dec("1060000"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses WHERE tblhistoriproses_pengguna = 'Operator Satu'"), 1);
    EXPECT_FALSE(saveEnabled());
    const QString receipt = previewText();
    for (const char *shown : {"SSPD-77", "HIBURAN RIA", "Tontonan Film (Bioskop)", "1.060.000,00", "E0 - 95"})
        EXPECT_TRUE(receipt.contains(QLatin1String(shown))) << shown << "\n" << receipt.toStdString();

    // the same slip again: refused, nothing more booked
    script.shown.clear();
    // The boxes still hold the first entry, so this press looks up the very slip just validated.
    press("cxButton1");
    EXPECT_EQ(script.texts(), QStringList{" Entry sudah pernah Dilakukan.....!!!!!"});
    EXPECT_FALSE(saveEnabled());
    EXPECT_FALSE(child<QComboBox>("cxDBComboBox1")->isEnabled());
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto"), 3);
}

TEST_P(BankValidationWindowTest, WhatCannotBeLookedUpIsRefusedWithAMessageAndNothingIsWritten)
{
    PaymentStore(recordDb()).appendSlip(slipOf("SKPD", "1000000", "0", "0"));
    open(new TFormEntrySetoranBankBPDmanual);
    const struct {
        const char *letter, *nopok;
        QString message;
    } cases[] = {
        {"", "", " Nopok Tidak Boleh Kosong...!!!"},
        {"X", "1001", "Jenis Setoran diisi kosong, T, K atau A...!!!"},
        {"K", "1001", " Referensi dari BPD Belum ADA.....!!!!!, Check Tanggal Penetapan...!!!"},
        {"", "1002", " Referensi dari BPD Belum ADA.....!!!!!, Check Tanggal Penetapan...!!!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        script.shown.clear();
        typeSlip(c.letter, c.nopok);
        EXPECT_EQ(script.texts(), QStringList{c.message});
        EXPECT_FALSE(saveEnabled());
        // A bad letter or an empty taxpayer number is refused before any search, so the total
        // stays blank. Once a search has run and found nothing, as with letter K, it reads 0,00.
        // The letter is compared by content because one side is a QLatin1String.
        EXPECT_EQ(text("edtJumlahsetor"), c.letter == QLatin1String("X") || !*c.nopok ? QString() : "0,00");
    }
    // pasted, a kind of two letters stays whole, never cut to its first, a
    // taxpayer number of ten digits or with a letter stays whole, refused,
    // never searched cut, and a month no slip can hold finds none
    const struct {
        const char *box, *pasted;
        QString message;
    } pastes[] = {
        {"edtnmsu", "KX", "Jenis Setoran diisi kosong, T, K atau A...!!!"},
        {"enosspd", "1001000000", "Nopok hanya dapat diisi 9 angka...!!!"},
        {"enosspd", "10a1", "Nopok hanya dapat diisi 9 angka...!!!"},
        {"datebulan", "13", " Referensi dari BPD Belum ADA.....!!!!!, Check Tanggal Penetapan...!!!"},
    };
    for (const auto &p : pastes) {
        SCOPED_TRACE(p.box);
        // A complete valid entry goes in first, so the pasted box is the one thing wrong. That
        // entry finds the stored slip, and the refused press afterwards has to leave saving
        // disabled all the same.
        typeSlip("", "1001");
        auto *box = child<QLineEdit>(p.box);
        box->clear();
        typeOrPaste(box, p.pasted, true);
        script.shown.clear();
        press("cxButton1");
        EXPECT_EQ(script.texts(), QStringList{p.message});
        EXPECT_FALSE(saveEnabled());
    }
    // a letter pasted into a box of digits never enters it
    for (const char *box : {"datebulan", "datetahun", "edtlokasi", "cxMaskEdit2"}) {
        SCOPED_TRACE(box);
        typeSlip("", "1001");
        auto *digits = child<QLineEdit>(box);
        digits->selectAll();
        typeOrPaste(digits, QStringLiteral("1a"), true);
        // Just the absence of the letter is checked, so a box may keep the 1 or drop the whole
        // paste.
        EXPECT_FALSE(digits->text().contains(QLatin1Char('a'))) << digits->text().toStdString();
    }
    // One check after all the rounds is enough, since any booking or slip mark made along the way
    // would still be there.
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd WHERE BPD IS NOT NULL"), 0);
}

TEST_P(BankValidationWindowTest, PenaltyOnlyStationBooksInterestAndPenaltyWithoutAReceipt)
{
    // as the penalty-only counter writes it
    RowValues slip = with(slipOf("SPTPD", "1000000", "15000", "5000"), "RPSKP", 0);
    slip = with(slip, "JENSET", QStringLiteral("B"));
    // With RPSKP at zero, the amount paid has to equal what is left: 15000 interest plus 5000
    // penalty.
    slip = with(slip, "RPSET", dec("20000").toVariant());
    PaymentStore(recordDb()).appendSlip(slip);
    open(new TFormEntrySetoranKhususDendaBankBPDmanual);
    EXPECT_EQ(window->windowTitle(), "Form Setoran Khusus Denda BPD");

    typeSlip("");
    EXPECT_EQ(text("edtpajak"), "0,00");
    EXPECT_EQ(text("edtJumlahsetor"), "20.000,00");
    press("btsimpan");
    // Interest and penalty give two rows and no tax row. Unlike the first station, this one leaves
    // KET empty in the ledger and puts the teller's stamp on the slip alone.
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto WHERE JENSET = 'B' AND PJK = 4 AND KET IS NULL"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd WHERE KETBPD LIKE 'BPDB  Operator Satu%'"), 1);
    EXPECT_EQ(previews(), 0);

    script.shown.clear();
    press("cxButton1");
    EXPECT_EQ(script.texts(), QStringList{" Entry sudah pernah Dilakukan.....!!!!!"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto"), 2);
}

TEST_P(BankValidationWindowTest, OlderStationFindsLastMonthsSlipByItsListKind)
{
    // BLSET 3 matches the month typeSlip enters, and zero interest and penalty leave a single
    // ledger row to expect.
    PaymentStore(recordDb()).appendSlip(with(slipOf("SPTPD", "500000", "0", "0"), "BLSET", 3));
    open(new TFormEntrySetoranBankBPDlama);
    EXPECT_EQ(child<QLabel>("lblnamaform")->text(), "Form Entry Setoran Bank");
    EXPECT_FALSE(child<QPushButton>("btcetak")->isVisible());

    chooseText("cxComboBox1", "SKPD");
    typeSlip("");
    EXPECT_EQ(script.texts(), QStringList{" Referensi dari BPD Belum ADA.....!!!!!"});

    script.shown.clear();
    chooseText("cxComboBox1", "SPTPD");
    // Nothing is retyped between the two presses, so the kind chosen in the list is what turns the
    // refusal into a match.
    press("cxButton1");
    ASSERT_TRUE(saveEnabled()) << script.texts().join(" / ").toStdString();
    press("btsimpan");
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto WHERE NMSU = 'SPTPD' AND KET IS NULL AND HRESSP = 3"), 1);
    EXPECT_TRUE(previewText().contains("500.000,00"));
}
