/*
 * Drives the counter payment, transfer and simulation windows through their menu entries and
 * checks what each shows, stores and prints. A test opens an entry, names a term with enterTerm()
 * and then saves; the window's messages are collected in script, the stored rows are read by SQL
 * and the slip is read from the report header or the preview. The server clock stands at 5 April
 * 2025, 09:30, so term 3, due 10 March, is one month late unless a test picks another day. Reading
 * a preview also closes it, so each check sees the previews opened since the last one.
 */
#include "decimal_printing.h"
#include "letter_window_fixture.h"
#include "letters/instalment_payment_window.h"
#include "print_checks.h"
#include "typed_or_pasted.h"
#include "ui/date_box.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTest>

// The instalment payment windows driven as the operator does, the server
// clock at 5 April 2025: term 3 of the hotel plan of March 2025, principal
// 83.333 and interest 1.666, due 10 March 2025.
class InstalmentPaymentWindowTest : public LetterWindowTest {
protected:
    void SetUp() override
    {
        // Opens the main window, installs the menu dispatch and pins the clock; openEntry() relies
        // on all of these.
        LetterWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insertRow("wpr", {{"NOPOK", 1001},
                          {"PR", "P"},
                          {"GOL", 1},
                          {"BKEC", 5},
                          {"BKEL", 3},
                          {"BBU", "0101"},
                          {"BNAMA", "Hotel Melati"},
                          {"BAL", "Jl. Merdeka 1"}});
        // the record the plan's decision stands on
        insertRow("sptht", {{"NOPOK", 1001}, {"THP", 25}, {"BLP", 3}, {"KE", 1}, {"NOANG", 1}, {"AYT", 1}});
        // Two terms, due on 10 February and 10 March, with different interest. Term 2 lets a test
        // leave term 3 and return to it, or hold a payment number that term 3 then tries to use.
        for (int ke = 2; ke <= 3; ++ke)
            insertRow("angsur",
                      {{"TABEL", "sptht"}, {"NOPOK", 1001}, {"THP", 25},      {"BLP", 3},
                       {"HRP", 0},         {"KE", ke},      {"PR", "P"},      {"GOL", 1},
                       {"KEC", 5},         {"KEL", 3},      {"PEND", 4},      {"PAD", 1},
                       {"PJK", 1},         {"AYT", 1},      {"JEN", 1},       {"NOSKP", 77},
                       {"THSKP", 25},      {"BLSKP", 1},    {"HRSKP", 20},    {"THBSKP", 25},
                       {"BLBSKP", ke},     {"HRBSKP", 10},  {"RPANG", 83333}, {"RPBUNGA", ke == 3 ? 1666 : 18333},
                       {"RPSKP", 1000005}});
    }

    // Names March 2025, the taxpayer and the term, and presses Enter.
    void enterTerm(int ke, const char *enterButton = "cxButton1")
    {
        // Tests call this several times on one window, so the boxes are emptied first; otherwise
        // the new keys would join the text left from the last call.
        for (const char *box : {"datetahun", "datebulan", "enopok"})
            child<QLineEdit>(box)->clear();
        type("datetahun", "25");
        type("datebulan", "03");
        type("enopok", "1001");
        child<QSpinBox>("setoranke")->setValue(ke);
        // The button is a parameter because the transfer window has its Enter on cxButton2, the
        // others on cxButton1.
        press(enterButton);
    }
    // The save button is enabled while an unpaid term is loaded, so its state tells whether the
    // window would accept a payment.
    bool canSave() const { return child<QPushButton>("btsimpan")->isEnabled(); }
};
INSTANTIATE_ON_ENGINES(InstalmentPaymentWindowTest);

TEST_P(InstalmentPaymentWindowTest, ACounterPaymentIsSavedPrintedAndThenShownAsPaid)
{
    // The right is taken away before the window opens, because the reprint button's visibility is
    // checked straight after opening.
    revokeTestOperatorRight("admin", 7); // a clerk without the super-admin right
    openEntry("dxBarButton46", "FormEntryAngsuranv2");
    EXPECT_EQ(text("lblnamaform"), "Form Entry Setoran Angsuran");
    EXPECT_FALSE(child("btcetak")->isVisible()) << "no super-admin right";
    enterTerm(3);
    EXPECT_EQ(text("LblSptnama"), "Hotel Melati");
    EXPECT_EQ(child<DateBox>("datebatasskp")->value(), QDate(2025, 3, 10));
    // due 10 March, reckoned 5 April 09:30: one month
    EXPECT_EQ(amount("cxrptotalpokok"), dec("84999"));
    // 84,999 x 2 % = 1,699.98, rounded to 1,700; the total below adds it to 84,999.
    EXPECT_EQ(amount("cxrpdenda"), dec("1700"));
    EXPECT_EQ(amount("cxrptotalsetoran"), dec("86699"));
    EXPECT_TRUE(canSave());

    // the worked example: reckoned 15 April is two months, 3.399,96 rounded 3.400
    child<DateBox>("cxDateEdit2")->setValue(QDate(2025, 4, 15));
    // Setting the value in code opens and closes no calendar, so the signal that follows an
    // operator's pick is sent by hand to have the penalty reckoned again.
    emit child<DateBox>("cxDateEdit2")->closedUp();
    EXPECT_EQ(amount("cxrpdenda"), dec("3400"));
    EXPECT_EQ(amount("cxrptotalsetoran"), dec("88399"));

    type("cxDBMaskEdit4", "ANG/01");
    press("btsimpan");
    // A saved term can't be saved a second time from the same screen.
    EXPECT_FALSE(canSave());
    // The day paid stays 5 April although the penalty was reckoned for 15 April: the reckoning day
    // changes the amount and not the payment date.
    EXPECT_EQ(count("SELECT COUNT(*) FROM angsur WHERE KE = 3 AND RPSET = 83333 AND NOSET = 'ANG/01' "
                    "AND THSET = 25 AND BLSET = 4 AND HRSET = 5"),
              1);
    // The slip keeps the principal, the interest and the penalty in separate columns. NMUK is
    // matched up to the operator's name, leaving the stamp after it open.
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd WHERE KEP = 3 AND NMSU = 'SKPD-A' AND AYSU = 'A' AND DDSKP = 3400 "
                    "AND BUSKP = 1666 AND RPSET = 83333 AND KEC = 5 AND NMUK LIKE 'BKP     Operator Satu  %'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses WHERE tblhistoriproses_jenisproses = "
                    "'Input Penyetoran Angsuran'"),
              1);
    // These fields come from the report's data row, before any layout; the printed text is checked
    // separately below.
    EXPECT_EQ(header("berdasar").toString(), "skpd-a");
    EXPECT_EQ(header("DENDA").toString(), "3400");
    EXPECT_EQ(header("TOTPJK").toString(), "88399");
    EXPECT_EQ(header("NMREK").toString(), "OK");
    EXPECT_EQ(header("TGLSKP").toString(), "zevo");
    // Also checks that saving opened exactly one preview and that its template was read without
    // complaint.
    const QString printed = printedText();
    EXPECT_TRUE(printed.contains("Hotel Melati")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("ANG/01")) << printed.toStdString();
    // the slip: the term, penalty and total as money, the day paid as a date,
    // the plan's period as the office writes it
    expectAmountsWritten(printed, {83333, 3400, 88399});
    // The taxpayer's number is printed as kind, class, the number padded to seven digits, and the
    // district pair: P, 1, 0001001, 5 and 3.
    for (const char *shown : {"05/04/2025", "P.1.0001001.5.3", ": Maret 2025"})
        EXPECT_TRUE(printed.contains(shown)) << shown << " in " << printed.toStdString();

    // term 2 is still open; term 3 now shows its own slip
    enterTerm(2);
    EXPECT_TRUE(canSave());
    // Loading term 2 in between replaces the amounts on screen, so those shown now for term 3 must
    // have been read again.
    enterTerm(3);
    EXPECT_EQ(script.last(), "Data SSPD Angsuran sudah pernah di inputkan...!!!");
    EXPECT_TRUE(child("Label42")->isVisible());
    EXPECT_FALSE(canSave());
    EXPECT_EQ(amount("cxrptotalpokok"), dec("84999"));
    // Reckoned today the penalty would be 1,700. The 3,400 shown is the one stored on the slip, so
    // a paid term is not reckoned anew.
    EXPECT_EQ(amount("cxrpdenda"), dec("3400"));
    EXPECT_EQ(amount("cxrptotalsetoran"), dec("88399"));
}

TEST_P(InstalmentPaymentWindowTest, BadInputAndAnUnknownTermChangeNothing)
{
    openEntry("dxBarButton46", "FormEntryAngsuranv2");
    // The plan holds terms 2 and 3, so 7 matches nothing and the window must stay unable to save.
    enterTerm(7);
    EXPECT_EQ(script.last(), "Referensi Tidak Ditemukan...!!!");
    EXPECT_FALSE(canSave());

    enterTerm(3);
    // a sign the number may not hold, and a number pasted longer than 50, kept whole
    for (const auto &[keys, pasted] : {std::pair{QString("1;DROP"), false}, std::pair{QString(51, 'N'), true}}) {
        auto *number = child<QLineEdit>("cxDBMaskEdit4");
        number->clear();
        typeOrPaste(number, keys, pasted);
        // The box takes the text whole instead of cutting or filtering it. The refusal comes at
        // saving, so the operator sees what was wrong.
        EXPECT_EQ(number->text(), keys);
        press("btsimpan");
        EXPECT_TRUE(script.last().startsWith("Nomor SSPD hanya boleh")) << script.last().toStdString();
        // Checked after each bad number, since the term is valid and payable and the number is the
        // one thing that stops the save.
        EXPECT_EQ(count("SELECT COUNT(*) FROM angsur WHERE RPSET IS NOT NULL"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd"), 0);
    }

    // a number used by another term of the year needs the operator's word
    runSql(recordDb(), "UPDATE angsur SET NOSET = 'ANG/01' WHERE KE = 2");
    child<QLineEdit>("cxDBMaskEdit4")->clear();
    type("cxDBMaskEdit4", "ANG/01");
    // The answer is set before the press because the question appears while the press is still
    // being handled.
    script.answer(QMessageBox::No);
    press("btsimpan");
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd"), 0);
    // Declining leaves the term loaded and payable, so the operator can type another number.
    EXPECT_TRUE(canSave());
}

TEST_P(InstalmentPaymentWindowTest, ATaxpayerNumberLongerThanNineDigitsIsRefusedWholeAndNoTermIsLookedUp)
{
    // Each case holds the keys, whether they are typed or pasted, the text the box should then
    // show and the messages expected; no message means the number is accepted.
    const QList<TaxpayerNumberEntry> cases = taxpayerNumberEntries();
    openEntry("dxBarButton46", "FormEntryAngsuranv2");
    auto *number = child<QLineEdit>("enopok");
    for (const TaxpayerNumberEntry &c : cases) {
        SCOPED_TRACE(c.keys);
        for (const char *box : {"datetahun", "datebulan", "enopok"})
            child<QLineEdit>(box)->clear();
        type("datetahun", "25");
        type("datebulan", "03");
        // Emptied in each round so that the comparison below covers this case's messages alone.
        script.shown.clear();
        typeOrPaste(number, c.keys, c.pasted);
        EXPECT_EQ(number->text(), c.shown);
        child<QSpinBox>("setoranke")->setValue(3);
        press("cxButton1");
        EXPECT_EQ(script.texts(), c.said);
        // An accepted number brings up the taxpayer's name. A refused one leaves the label empty,
        // which shows that no lookup took place and that no name remains from the case before.
        EXPECT_EQ(text("LblSptnama"), c.said.isEmpty() ? "Hotel Melati" : "");
        EXPECT_EQ(canSave(), c.said.isEmpty());
    }
}

TEST_P(InstalmentPaymentWindowTest, TheReprintNeedsTheSuperAdminRight)
{
    openEntry("dxBarButton46", "FormEntryAngsuranv2");
    // The test operator holds right 7 from the start, so here the button is there to press.
    ASSERT_TRUE(child("btcetak")->isVisible());
    enterTerm(3);
    press("btsimpan");
    // Saving prints the slip by itself. Counting closes the preview, so the next count covers the
    // reprint alone.
    EXPECT_EQ(previewsShown(), 1);
    press("btcetak");
    EXPECT_EQ(previewsShown(), 1);

    // The right goes while the window is open and its button still in place, so the press itself
    // must check it again.
    revokeTestOperatorRight("admin", 7);
    press("btcetak");
    EXPECT_EQ(previewsShown(), 0);
    EXPECT_TRUE(script.last().startsWith("Operator tidak memiliki hak akses \"")) << script.last().toStdString();
}

TEST_P(InstalmentPaymentWindowTest, ATransferBooksTheLedgerRowsAndAPaidTermShowsThem)
{
    openEntry("dxBarButton317", "FormEntryAngsuranTransferv2");
    EXPECT_EQ(text("lblnamaform"), "Form Entry Setoran Angsuran Transfer");
    enterTerm(3, "cxButton2");
    // This box is the day of entry; the day paid is left at the clock's 5 April. The two days
    // differ so that the checks below can tell them apart.
    child<DateBox>("cxDateEdit1")->setValue(QDate(2025, 4, 3));
    type("cxDBMaskEdit4", "TRF-9");
    press("btsimpan");
    EXPECT_FALSE(canSave());
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd"), 0);
    // All three rows carry the day paid (5) in HRSET and the day entered (3) in HRESSP.
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto WHERE LUNAS = 'L' AND KDSU = '03' AND NOSSP = 'TRF-9' "
                    "AND THSET = 25 AND BLSET = 4 AND HRSET = 5 AND HRESSP = 3"),
              3);
    // 83,333 + 1,666 + 1,700 = 86,699, the same figure the report shows as its total.
    EXPECT_EQ(count("SELECT SUM(RPSET) FROM seto"), 86699) << "principal, interest and one month's penalty";
    EXPECT_EQ(count("SELECT COUNT(*) FROM angsur WHERE KE = 3 AND HRSET = 5 AND HRESET = 3"), 1)
        << "paid on \"Tangal Setor\", entered on \"Tanggal Entry SSPD\"";
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses WHERE tblhistoriproses_jenisproses = "
                    "'Input Angsuran Transfer'"),
              1);
    EXPECT_EQ(header("TOTPJK").toString(), "86699");
    const QString printed = printedText();
    for (const char *shown : {"Transfer Bank", ": Maret 2025"})
        EXPECT_TRUE(printed.contains(shown)) << shown << " in " << printed.toStdString();

    // a second transfer of the term is refused and the booked amounts shown
    enterTerm(2, "cxButton2");
    // Term 3 is named again after term 2, so the amounts below come from the ledger rows and not
    // from what the save left on screen.
    enterTerm(3, "cxButton2");
    EXPECT_EQ(script.last(), "Data SSPD Angsuran sudah pernah di inputkan...!!!");
    EXPECT_FALSE(canSave());
    EXPECT_EQ(amount("cxrptotalpokok"), dec("84999"));
    EXPECT_EQ(amount("cxrpdenda"), dec("1700"));
    EXPECT_EQ(amount("cxrptotalsetoran"), dec("86699"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto"), 3);
}

TEST_P(InstalmentPaymentWindowTest, TheSimulationShowsAmountsAndWritesNothing)
{
    openEntry("dxBarButton370", "FormSimulasiEntryAngsuran");
    EXPECT_EQ(text("lblnamaform"), "Form Simulasi Pembayaran Setoran Angsuran");
    // The simulation uses the same form without its save and reprint buttons and with the payment
    // number locked.
    EXPECT_FALSE(child("btsimpan")->isVisible());
    EXPECT_FALSE(child("btcetak")->isVisible());
    EXPECT_FALSE(child("cxDBMaskEdit4")->isEnabled());
    enterTerm(3);
    EXPECT_EQ(amount("cxrpdenda"), dec("1700"));
    // the due date itself: none; a day later: one month; a month and a day later: two
    const std::pair<QDate, const char *> picks[] = {
        {QDate(2025, 3, 10), "0"}, {QDate(2025, 3, 11), "1700"}, {QDate(2025, 4, 11), "3400"}};
    // A month counts as soon as it begins: 11 March is one day into the first, 11 April one day
    // into the second. The base is 84,999 each time.
    for (const auto &[day, penalty] : picks) {
        child<DateBox>("cxDateEdit2")->setValue(day);
        emit child<DateBox>("cxDateEdit2")->closedUp();
        EXPECT_EQ(amount("cxrpdenda"), dec(penalty)) << day.toString().toStdString();
    }
    // The last day picked stays in force, so the total is 84,999 + 3,400.
    EXPECT_EQ(amount("cxrptotalsetoran"), dec("88399"));
    press("btsimpan"); // hidden, and refused even when pressed
    // Either column filled would show that the simulation had marked a term, so both are checked.
    EXPECT_EQ(count("SELECT COUNT(*) FROM angsur WHERE RPSET IS NOT NULL OR NOSET IS NOT NULL"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), 0);
}

// Impossible or half-typed dates typed into the term's dates, then Simpan
// pressed with the mouse: refused with the message naming the box, which
// keeps the focus; no term is marked paid and no slip is written.
TEST_P(InstalmentPaymentWindowTest, AnImpossibleDateTypedIsRefusedNamingItsBoxAndNothingIsPaid)
{
    openEntry("dxBarButton46", "FormEntryAngsuranv2");
    enterTerm(3);
    // Makes sure the term could be saved before any date is spoilt; otherwise the refusals below
    // might have another cause.
    ASSERT_TRUE(canSave()) << script.texts().join(" / ").toStdString();
    const struct {
        const char *box, *keys;
        const char *message;
    } typed[] = {
        {"cxDateEdit1", "31022025", "Tanggal Entry SSPD: tanggal 31/02/2025 tidak ada...!!!"},
        {"cxDateEdit2", "31022025", "Tanggal Hitung Denda: tanggal 31/02/2025 tidak ada...!!!"},
        {"cxDateEdit1", "1503", "Tanggal Entry SSPD: tanggal belum lengkap, ketik tanggal sebagai hh/bb/tttt...!!!"},
    };
    for (const auto &t : typed) {
        SCOPED_TRACE(std::string(t.box) + " <- " + t.keys);
        auto *date = child<DateBox>(t.box);
        // The valid date is kept and put back at the end of the round, so the next case is refused
        // for its own box and not for this one.
        const QDate shown = date->value();
        date->setFocus(Qt::MouseFocusReason);
        // The keys must replace the date shown; the selection is made on the line edit inside the
        // date box.
        date->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(date, QLatin1String(t.keys));
        script.shown.clear();
        // A real mouse click, so that leaving the half-typed box for the button happens as it does
        // for the operator.
        QTest::mouseClick(child<QPushButton>("btsimpan"), Qt::LeftButton);
        // The messages are joined before comparing, so a second message after the right one would
        // also fail.
        EXPECT_EQ(script.texts().join(" / ").toStdString(), t.message);
        // The focus is back on the refused box after the click on the button, ready for the date
        // to be corrected.
        EXPECT_TRUE(date->hasFocus());
        date->setValue(shown);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM angsur WHERE RPSET IS NOT NULL"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd"), 0);
}
