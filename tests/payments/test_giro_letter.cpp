/*
 * Drives the giro deposit entry window as a teller would: fields are typed, focus is moved, the
 * print button is pressed, and the messages and the previewed letter are read back. One test
 * follows good input into the remark and the letter, the other checks which amounts stop the
 * printing. The branch name in the letter's remark comes from an ini setting written before the
 * window opens.
 */
#include "common/ini_file.h"
#include "payment_window_fixture.h"
#include "payments/formentrysetoranbg.h"
#include "ui/date_box.h"

#include <QPlainTextEdit>

class GiroLetterTest : public TellerWindowTest {
protected:
    void SetUp() override
    {
        TellerWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // tested here before the window is opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        // the branch line is the office's setting
        ASSERT_TRUE(WriteIni(loginState().confIni(), "kantor", "kliringbg", "BANK DAERAH CABANG UTAMA"));
        open(new TFormEntrySetoranBG);
    }

    void enterRemark()
    {
        // Focus goes elsewhere first, so that moving to the remark is a real focus change even if
        // the remark already had it.
        child<QLineEdit>("NoBG")->setFocus();
        child<QPlainTextEdit>("Keterangan")->setFocus();
        QCoreApplication::processEvents();
    }
};
INSTANTIATE_ON_ENGINES(GiroLetterTest);

TEST_P(GiroLetterTest, TheLetterPrintsWhatWasTypedWithTheAmountInWords)
{
    EXPECT_EQ(window->windowTitle(), "Form Entry Setoran BG");
    EXPECT_EQ(child<DateBox>("TGLBG")->value(), QDate(2025, 4, 5));
    typeOver("cxMaskEdit2", "03");
    typeOver("NamaWp", "PT. SINAR ' OR 1=1");
    typeOver("NmBank", "BANK MAKMUR");
    typeOver("NoBG", "BG-0042");
    // leaving the amount with Tab enters the remark: its first description
    typeAndLeave("Jmlsetoran", "1500000");
    enterRemark();
    const QString once = "Setoran Pajak PT. SINAR ' OR 1=1 \r\nBG No. BG-0042 Tgl. 05/04/2025\r\n"
                         "BANK MAKMUR. Kliring Melalui \r\nBANK DAERAH CABANG UTAMA";
    // Each entry into the remark appends the description again: once on leaving the amount, once
    // through enterRemark. The editor returns plain line feeds, hence the replacement.
    QString twice = once + once;
    EXPECT_EQ(child<QPlainTextEdit>("Keterangan")->toPlainText(), twice.replace("\r\n", "\n"));

    press("btcetak");
    ASSERT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    const QString letter = previewText();
    for (const char *shown : {"PT. SINAR ' OR 1=1", "BANK MAKMUR", "BG-0042", "05/04/2025", "4-1-1-03", "1.500.000,00",
                              "Satu Juta Lima ratus"})
        EXPECT_TRUE(letter.contains(QLatin1String(shown))) << shown << "\n" << letter.toStdString();
}

TEST_P(GiroLetterTest, AnAmountThatIsNoWholeRupiahAboveZeroIsRefused)
{
    const struct {
        const char *typed;
        QString message;
    } cases[] = {
        {"-", "Jumlah Setor harus diisi angka...!!!"},
        {"1500000,50", "Jumlah Setor harus rupiah utuh, tanpa sen...!!!"},
        {"0", "Jumlah Setor harus lebih besar dari 0...!!!"},
        {"-100.000", "Jumlah Setor harus lebih besar dari 0...!!!"},
    };
    for (const auto &c : cases) {
        // Messages pile up in the script, so each case starts from an empty list and must yield
        // exactly its own message.
        script.shown.clear();
        typeAndLeave("Jmlsetoran", QLatin1String(c.typed));
        press("btcetak");
        EXPECT_EQ(script.texts(), QStringList{c.message}) << c.typed;
        EXPECT_EQ(previews(), 0);
    }
    // nothing typed: the letter prints with empty fields
    script.shown.clear();
    // An empty amount is not treated like 0: it raises no message, and the letter still carries
    // the date.
    child<QLineEdit>("Jmlsetoran")->clear();
    press("btcetak");
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    EXPECT_TRUE(previewText().contains("05/04/2025"));
}
