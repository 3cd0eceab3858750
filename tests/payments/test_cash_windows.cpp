/*
 * Drives the cash windows by keyboard and button and checks what they leave behind: database rows,
 * messages and printed pages. A window is opened from the menu, or built directly for the
 * administrator's edit, and handed to drive(); child(), press(), typeOver() and text() then work
 * on it. An entry test types a key, searches with cxButton1 and saves with btsimpan, which is
 * enabled once the search has opened an entry. Messages are read back from script and prints from
 * the global mainReports(), so TearDown has to clear the shared report and login state.
 */
#include "cash_fixture.h"
#include "shipped_templates.h"

#include "payments/cash_entry_window.h"
#include "payments/payments_windows.h"
#include "payments/slip_correction.h"
#include "report/report_engine.h"
#include "report/report_preview.h"
#include "scripted_messages.h"
#include "shell/dispatch.h"
#include "shell/formutama.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "ui/date_box.h"
#include "ui/number_box.h"
#include "window_driver.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <functional>

namespace {

// The cash windows as the treasurer reaches them from the menu, with
// "Bendahara" logged in on 5 April 2025.
class CashWindowTest
    : public CashTest
    , protected WindowDriver {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns from that function alone, so it has
        // to be tested here before anything is built on a database that may not be there.
        // TearDown() still runs afterwards, with main left null.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(home.isValid());
        main = std::make_unique<Tformutama>(home.path());
        loginState().NamaPengguna = QStringLiteral("Bendahara");
        installDispatch(*main);
        registerPaymentsWindows();
        main->show();
        QApplication::setActiveWindow(main.get());
        installShippedTemplates(loginState().FolderDataAplikasi);
    }

    // Undoes SetUp() in reverse: the driven window goes first, while the main window and the
    // database still exist, and the base fixture last. Tests that delete their window themselves
    // rely on driven() being null afterwards, or it would be deleted twice here.
    void TearDown() override
    {
        if (driven())
            delete driven();
        mainReports().ZQreport->close();
        main.reset();
        loginState().NamaPengguna.clear();
        CashTest::TearDown();
    }

    // Opens a window through its menu entry and makes it the one the driver helpers act on. A
    // missing window is reported with EXPECT, because ASSERT cannot be used in a function that
    // returns a value; callers that go on to use the window check for null themselves.
    QWidget *choose(const char *entry, const char *windowName)
    {
        main->chooseEntry(QString::fromLatin1(entry));
        QWidget *window = FindForm(QString::fromLatin1(windowName));
        EXPECT_NE(window, nullptr) << windowName;
        if (window)
            drive(window);
        return window;
    }

    // Types the kind and sub-kind (and the tax digit where the mask has one)
    // over the account field's typed parts.
    void typeAccount(const char *field, const QString &parts)
    {
        auto *account = child<QLineEdit>(field);
        account->setFocus();
        // Counted from the end of the mask: two digits, a separator and two digits, plus the tax
        // digit and its separator when five parts are typed. In the 29-character "1-20-
        // 1-20-26-0-0-4-1-1-01-01", "10101" starts at 29 - 5 - 2 = 22, the tax digit, and "0101"
        // would start at 24. The mask steps over the separators while typing.
        const int typedFrom = account->displayText().size() - 2 - 1 - 2 - (parts.size() > 4 ? 1 + 1 : 0);
        account->setCursorPosition(typedFrom);
        QTest::keyClicks(account, parts);
    }

    void typeAmount(const QString &amount) { typeOver("cxDBTextEdit3", amount); }

    // The header field of the last print.
    static QString header(const char *field)
    {
        // Without a bound dataset the result is an empty string, so a test that expected a print
        // fails on the comparison instead of on a null row.
        const auto row = mainReports().bindings().find("frxDBvDataset");
        return row ? row->value(0, QString::fromLatin1(field)).toString() : QString();
    }

    // Looks for previews among the window's children, so one left open by an earlier print also
    // counts. It proves a print just for the first one in a window; later prints are told apart by
    // their report fields.
    bool previewShown() const { return !driven()->findChildren<ReportPreview *>().isEmpty(); }

    // The texts of the last preview's first page, and what the engine could not fill.
    QString printedPage() const
    {
        // Takes the last preview found, since a window can hold several. The texts are joined with
        // '|' in page order, which lets a test check that two items are neighbours, as in
        // "JUMLAH|200.000". With no preview or no page the result is empty and such a check fails.
        const QList<ReportPreview *> previews = driven()->findChildren<ReportPreview *>();
        if (previews.isEmpty() || previews.last()->document().pages.isEmpty())
            return {};
        const ReportDocument &document = previews.last()->document();
        EXPECT_TRUE(document.log.isEmpty()) << document.log.join('\n').toStdString();
        QStringList items;
        for (const PageItem &item : document.pages.first().items)
            items << item.text;
        return items.join('|');
    }

    // Every cash window, each opened up to an entry ready to save; the
    // administrator's edit corrects the slip of writeSlipToCorrect().
    struct CashWindow {
        const char *window;
        const char *dateBox; // the day the save writes
        std::function<void()> open;
    };
    // The functions capture this and act on the driven window, so a caller runs one at a time and
    // deletes that window before opening the next.
    QList<CashWindow> cashWindows()
    {
        return {
            {"FormEntrySetoranBPDkeBKP", "datetahun",
             [this] {
                 choose("dxBarButton49", "FormEntrySetoranBPDkeBKP");
                 child<QSpinBox>("cxSpinEdit1")->setValue(1);
                 typeAccount("cxMaskEdit2", "10101");
                 press("cxButton1");
             }},
            {"FormEntrySetoranLain", "datetahun",
             [this] {
                 // This menu entry brings its own payer and account, so the search can be pressed
                 // without typing a key.
                 choose("dxBarButton271", "FormEntrySetoranLain");
                 press("cxButton1");
             }},
            {"FormEntrySetoranTanpaKetetapan", "datetahun",
             [this] {
                 choose("dxBarButton53", "FormEntrySetoranTanpaKetetapan");
                 typeOver("ENOPOK", "1001");
                 typeAccount("cxMaskEdit2", "0101");
                 press("cxButton1");
             }},
            {"FormEditSetoranTanpaKetetapan", "Datetahun_edit",
             [this] {
                 // Built directly instead of through the menu, so nothing but drive() knows of it
                 // and the test has to delete it. Payer, account and day must match the slip of
                 // writeSlipToCorrect(); with another day the search finds no slip and the edit
                 // does not open.
                 auto *window = new TFormEditSetoranTanpaKetetapan;
                 drive(window);
                 showActive(window);
                 typeOver("ENOPOK", "1001");
                 typeAccount("cxMaskEdit2", "0101");
                 child<QDateEdit>("datetahun")->setDate(QDate(2025, 4, 4));
                 press("cxButton1");
             }},
        };
    }
    // Books the slip that the administrator's edit needs to find. It is dated 4 April, while the
    // entry window for the same payer and account opens on 5 April. The amount of 300000 is what
    // written() uses to leave this row out, so the two must change together.
    static void writeSlipToCorrect()
    {
        CashEntry earlier;
        earlier.kind = CashEntryKind::WithoutAssessment;
        earlier.day = QDate(2025, 4, 4);
        earlier.payer = 1001;
        earlier.sequence = 1;
        // Both lookups are dereferenced directly, so the fixture's data must hold this account and
        // taxpayer 1001.
        earlier.account = *findCashAccount(earlier.kind, AccountText{0, 0, 1, 1, {}});
        earlier.taxpayer = *findTaxpayer(1001);
        earlier.slipNumber = QStringLiteral("SSPD-1");
        earlier.amount = Decimal(300000);
        saveCashEntry(earlier, "Bendahara", false);
    }
    // The rows a cash save writes, the corrected slip's own row left out.
    static int written()
    {
        // Adds up the rows of all four tables, so one comparison shows that nothing was written
        // anywhere. A correction that went through would change the amount from 300000 and bring
        // the slip into the count, so an unwanted edit shows up as well as an unwanted new row.
        return count("SELECT COUNT(*) FROM seto") + count("SELECT COUNT(*) FROM bankbkp")
               + count("SELECT COUNT(*) FROM setbpd WHERE RPSET <> 300000")
               + count("SELECT COUNT(*) FROM tblhistoriproses");
    }

    // The templates the program ships, in the data folder as the run script puts them.
    ScriptedMessages script;
    QTemporaryDir home;
    // Declared after home, so even without TearDown() the main window is destroyed before the
    // temporary folder it works in.
    std::unique_ptr<Tformutama> main;
};
INSTANTIATE_ON_ENGINES(CashWindowTest);

TEST_P(CashWindowTest, TheReceiptBookPrintsTheChosenDayAndItsSmallPrintClosesTheWindow)
{
    // Two receipts share a number on the default day and a third falls on the 6th. The print of
    // the 5th must show two rows totalling 200.000, so receipts with the same number are not
    // merged.
    receipt({{"NOSSP", "S-1"}});
    receipt({{"NOSSP", "S-1"}});
    receipt({{"NOSSP", "S-3"}, {"HRSET", 6}});
    QWidget *window = choose("tgh8", "cetaksetoranharian");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Form Cetak Setoran Harian");
    EXPECT_EQ(child<QComboBox>("DBLookupComboBox1")->currentText(), "Pajak Hotel");
    chooseText("DBLookupComboBox2", "Pajak Restoran"); // one list for both groups
    EXPECT_EQ(child<QComboBox>("DBLookupComboBox1")->currentText(), "Pajak Restoran");
    chooseText("DBLookupComboBox1", "Pajak Hotel");

    // Just the day of this date counts: 5 January 2000 prints as 05 April 2025, with month and
    // year taken from elsewhere than the box.
    child<QDateEdit>("DateTimePicker3")->setDate(QDate(2000, 1, 5));
    press("cxButton2");
    EXPECT_TRUE(previewShown());
    EXPECT_EQ(mainReports().ZQreport->rowCount(), 2);
    EXPECT_EQ(header("judul"), "HOTEL");
    EXPECT_EQ(header("bulanstr"), "05 April 2025");
    const QString page = printedPage();
    EXPECT_TRUE(page.contains("BUKU PENERIMAAN HOTEL|TANGGAL 05 April 2025")) << page.toStdString();
    EXPECT_TRUE(page.contains("JUMLAH|200.000")) << page.toStdString();

    child<QDateEdit>("DateTimePicker3")->setDate(QDate(2000, 1, 31)); // April has no 31st
    press("cxButton2");
    EXPECT_EQ(script.last(), "Tanggal 31 tidak ada pada bulan April.");
    // The refused print leaves the dataset of the previous one as it was.
    EXPECT_EQ(mainReports().ZQreport->rowCount(), 2);

    const QPointer<QWidget> book(window);
    child<QDateEdit>("DateTimePicker5")->setDate(QDate(2025, 4, 6));
    press("cxButton4");
    // A deletion put off with deleteLater() is not carried out until control returns to an event
    // loop, which a test body does not do. Sending the deferred deletes by hand lets the QPointer
    // show whether the window has really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(book.isNull());
    EXPECT_TRUE(QFile::exists(QDir(loginState().folderOutfile()).filePath(kSmallPrintFileName)));
    // The small print up to the 6th holds all three receipts, not just the one of that day.
    EXPECT_EQ(mainReports().ZQreport->rowCount(), 3);
}

TEST_P(CashWindowTest, TheDepositSlipPrintsTheDaysTotalsAndFollowsAPickedDay)
{
    // The first two receipts differ in JEN but belong to the same tax, so they add up to 100000 +
    // 25000 = 125000. The third, with PJK 4 and AYT 7, is the fine under 4.1.4.7.1 and must stay
    // out of that sum; its own button prints it as 4000.
    receipt({{"RPSET", 100000}});
    receipt({{"RPSET", 25000}, {"JEN", 2}});
    receipt({{"RPSET", 4000}, {"PJK", 4}, {"AYT", 7}, {"JEN", 1}});
    ASSERT_NE(choose("dxBarButton381", "FormCetakSTSHarian"), nullptr);
    EXPECT_EQ(text("cxDBLabel1"), "4.1.1.1 0");
    EXPECT_EQ(text("cxDBLabel2"), "4.1.4.7.1");

    press("cxButton2");
    EXPECT_TRUE(previewShown());
    EXPECT_EQ(Decimal::fromVariant(mainReports().ZQreport->field("setoran")), Decimal(125000));
    EXPECT_EQ(header("namarekening"), "Pajak Hotel");
    EXPECT_EQ(header("namaoperator"), "Bendahara");
    EXPECT_TRUE(printedPage().contains("Rekening: 4.1.1.1 0 Pajak Hotel")) << printedPage().toStdString();
    press("cxButton1");
    EXPECT_EQ(Decimal::fromVariant(mainReports().ZQreport->field("setoran")), Decimal(4000));
    EXPECT_EQ(header("namarekening"), "Denda Pajak Hotel");
    EXPECT_EQ(header("ayat"), "4.1.4.7.1");

    // Picking a day without receipts reloads the list at once, so it is empty before any button is
    // pressed, and printing then gives a message.
    pickDay("DateTimePicker2", QDate(2025, 4, 6));
    EXPECT_EQ(child<QComboBox>("DBLookupComboBox2")->count(), 0);
    press("cxButton2");
    EXPECT_EQ(script.last(), "Hasil Pencarian Tidak Ditemukan");
}

TEST_P(CashWindowTest, ADepositReplacesTheEarlierOneOnlyWhenSavedAndAbandoningLosesNothing)
{
    // An earlier deposit under the key the window is about to search: THP, BLP and HRP give 5
    // April 2025 and KEP is the sequence 1. The number "old" lets the checks below follow this row
    // into the history table.
    receipt({{"NOPOK", 0},
             {"GOL", 0},
             {"THP", 25},
             {"BLP", 4},
             {"HRP", 5},
             {"KEP", 1},
             {"KDSET", 2},
             {"KDBANK", 20},
             {"NOSSP", "old"}});
    QWidget *window = choose("dxBarButton49", "FormEntrySetoranBPDkeBKP");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(text("lblnamaform"), "Form Entry Setoran BKP ke BPD");
    EXPECT_FALSE(child<QPushButton>("btsimpan")->isEnabled());
    child<QSpinBox>("cxSpinEdit1")->setValue(1);
    typeAccount("cxMaskEdit2", "10101");
    EXPECT_EQ(child<QLineEdit>("cxMaskEdit2")->displayText(), "1-20- 1-20-26-0-0-4-1-1-01-01");

    // No: the next free sequence is proposed and nothing is open
    script.answer(QMessageBox::No);
    press("cxButton1");
    EXPECT_EQ(script.texts().mid(0, 2), QStringList({cash_texts::kAlreadyEntered, cash_texts::kReplaceEarlier}));
    EXPECT_EQ(child<QSpinBox>("cxSpinEdit1")->value(), 2);
    EXPECT_FALSE(child<QPushButton>("btsimpan")->isEnabled());

    // Yes, then leaving the window: the earlier deposit stays
    child<QSpinBox>("cxSpinEdit1")->setValue(1);
    // No answer is queued this time, so the script's default reply stands for Yes. The earlier No
    // served for one question only.
    press("cxButton1");
    EXPECT_TRUE(child<QPushButton>("btsimpan")->isEnabled());
    EXPECT_EQ(text("lblrekening"), "Hotel Bintang Lima");
    EXPECT_EQ(text("cxDBTextEdit1"), "20");
    press("btkeluar");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto WHERE NOSSP = 'old'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM historypenghapusansetoran"), 0);

    // Yes and saved: replaced in the save
    ASSERT_NE(choose("dxBarButton49", "FormEntrySetoranBPDkeBKP"), nullptr);
    child<QSpinBox>("cxSpinEdit1")->setValue(1);
    typeAccount("cxMaskEdit2", "10101");
    press("cxButton1");
    typeOver("cxDBTextEdit2", "STS-77");
    typeAmount("1,2,3");
    EXPECT_EQ(script.last(), "Jumlah Setor harus diisi angka...!!!") << "the second comma, refused at the key";
    press("btsimpan");
    EXPECT_EQ(script.last(), "Jumlah Setor harus rupiah utuh, tanpa sen...!!!") << "1,23 as typed";
    typeAmount("12,5");
    press("btsimpan");
    EXPECT_EQ(script.last(), "Jumlah Setor harus rupiah utuh, tanpa sen...!!!");
    // The search agreed to replace the old deposit, yet refused saves have not moved it to the
    // history: the replacement belongs to the save that succeeds.
    EXPECT_EQ(count("SELECT COUNT(*) FROM historypenghapusansetoran"), 0);
    // Dots group thousands and the comma starts the cents, so this is 1500000. One save must move
    // the old row to the history and write the new amount to both seto and bankbkp.
    typeAmount("1.500.000");
    press("btsimpan");
    EXPECT_FALSE(child<QPushButton>("btsimpan")->isEnabled());
    EXPECT_EQ(count("SELECT COUNT(*) FROM historypenghapusansetoran WHERE NOSSP = 'old'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto WHERE NOSSP = 'STS-77' AND RPSET = 1500000 AND KEP = 1 AND KDBANK = 20"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM bankbkp WHERE NOTOR = 'STS-77' AND RSETOR = 1500000"), 1);
}

TEST_P(CashWindowTest, TheOtherReceiptAccountIsTypedFromItsFirstBlankPlaceHoweverItWasEntered)
{
    ASSERT_NE(choose("dxBarButton52", "FormEntrySetoranLain"), nullptr);
    auto *account = child<QLineEdit>("cxMaskEdit2");
    const QString empty = account->displayText();
    // The test means something only while the last two groups are blank; with a preset account
    // there would be no first blank place to find.
    ASSERT_TRUE(empty.endsWith("-4-1-1-  -  ")) << empty.toStdString();
    const struct {
        const char *way;
        std::function<void()> enter;
    } ways[] = {
        {"click at the end",
         [&] { QTest::mouseClick(account, Qt::LeftButton, {}, QPoint(account->width() - 4, account->height() / 2)); }},
        {"Tab", [&] { QTest::keyClick(child("cxSpinEdit1"), Qt::Key_Tab); }},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.way);
        account->setText(empty);
        // Focus is moved away first, so that the click or Tab really enters the field and its
        // focus handling runs in both rounds.
        child("cxSpinEdit1")->setFocus(Qt::OtherFocusReason);
        w.enter();
        ASSERT_TRUE(account->hasFocus());
        QTest::keyClicks(account, QStringLiteral("1000"));
        // All four digits must land in the two blank groups. A cursor left where the click fell,
        // near the right edge, would have no room for them.
        EXPECT_TRUE(account->displayText().endsWith("-4-1-1-10-00")) << account->displayText().toStdString();
    }
}

TEST_P(CashWindowTest, ThePresetOtherReceiptIsBookedAsTyped)
{
    ASSERT_NE(choose("dxBarButton271", "FormEntrySetoranLain"), nullptr);
    EXPECT_EQ(child<QLineEdit>("cxMaskEdit2")->displayText(), "1-20- 1-20-26-0-0-4-1-4-23-00");
    EXPECT_EQ(text("edit812"), "101190");
    child<QSpinBox>("cxSpinEdit1")->setValue(3);
    child<QLineEdit>("cxMaskEdit2")->setFocus();
    QTest::keyClick(child<QLineEdit>("cxMaskEdit2"), Qt::Key_Return); // Enter in the account searches
    EXPECT_EQ(text("lblrekening"), "Sewa Aset Daerah (Titik Reklame)");
    typeAmount("750.000");
    press("btsimpan");
    // The typed parts of the account come back as columns: in "4-1-4-23-00" the 4 is PJK and the
    // 23 is AYT, while KEP takes the sequence 3 from the spin box.
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto WHERE NOPOK = 101190 AND KEP = 3 AND KDSU = 'R' AND RPSET = 750000 "
                    "AND AYT = 23 AND PJK = 4"),
              1);
}

TEST_P(CashWindowTest, APaymentWithoutAssessmentIsSavedOnceAndPrinted)
{
    ASSERT_NE(choose("dxBarButton53", "FormEntrySetoranTanpaKetetapan"), nullptr);
    EXPECT_EQ(child<QDateEdit>("datetahun")->date(), QDate(2025, 4, 5));
    typeOver("ENOPOK", "9999");
    typeAccount("cxMaskEdit2", "0101");
    press("cxButton1");
    EXPECT_EQ(script.last(), cash_texts::kTaxpayerMissing);

    typeOver("ENOPOK", "1001");
    child<QSpinBox>("cxSpinEdit1")->setValue(1);
    press("cxButton1");
    EXPECT_EQ(text("LblSptnama"), "HOTEL MAWAR");
    typeAmount("300.000");
    press("btsimpan");
    EXPECT_EQ(script.last(), "No SSPD Harap Disi Dulu...!!!") << "the slip is found and printed by its number";
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd"), 0);
    typeOver("cxDBTextEdit2", "SSPD-300");
    press("btsimpan");
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd WHERE NOPOK = 1001 AND KEP = 1 AND RPSET = 300000 "
                    "AND NOSSP = 'SSPD-300'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), 1);

    // Saving does not clear the key, so a second search meets the slip just written. It moves on
    // to sequence 2 and leaves saving disabled, which keeps a repeated press from booking the
    // payment twice.
    press("cxButton1"); // the same key again: the next sequence is proposed
    EXPECT_EQ(script.last(), cash_texts::kAlreadyEntered);
    EXPECT_EQ(child<QSpinBox>("cxSpinEdit1")->value(), 2);
    EXPECT_FALSE(child<QPushButton>("btsimpan")->isEnabled());

    // Printing works although saving is disabled, and it prints the saved slip, not the sequence
    // now proposed.
    press("btcetak");
    EXPECT_TRUE(previewShown());
    EXPECT_EQ(mainReports().ZQreport->rowCount(), 1);
    EXPECT_EQ(header("TGLSKP"), "zevo");
    EXPECT_TRUE(printedPage().contains("HOTEL MAWAR|JL. MAWAR 1")) << printedPage().toStdString();
    // the day paid as the office writes a date
    EXPECT_TRUE(printedPage().contains("|05/04/2025|")) << printedPage().toStdString();
}

TEST_P(CashWindowTest, TheAdminEditRefusesWhatItMustNotChange)
{
    CashEntry payment;
    payment.kind = CashEntryKind::WithoutAssessment;
    payment.day = QDate(2025, 4, 5);
    payment.payer = 1001;
    payment.sequence = 1;
    payment.account = *findCashAccount(payment.kind, AccountText{0, 0, 1, 1, {}});
    payment.taxpayer = *findTaxpayer(1001);
    payment.slipNumber = QStringLiteral("SSPD-300");
    payment.amount = Decimal(300000);
    saveCashEntry(payment, "Bendahara", false);

    auto *window = new TFormEditSetoranTanpaKetetapan;
    drive(window);
    showActive(window);
    EXPECT_FALSE(child<QWidget>("cxGroupBox2")->isVisible());
    typeOver("ENOPOK", "1001");
    typeAccount("cxMaskEdit2", "0101");
    // One day off the booked slip: the search must fail and the edit group must stay hidden, so
    // there is nothing to change by mistake.
    child<QDateEdit>("datetahun")->setDate(QDate(2025, 4, 6));
    press("cxButton1");
    EXPECT_EQ(script.last(), kSlipNotEntered);
    EXPECT_FALSE(child<QWidget>("cxGroupBox2")->isVisible());

    child<QDateEdit>("datetahun")->setDate(QDate(2025, 4, 5));
    press("cxButton1");
    ASSERT_TRUE(child<QWidget>("cxGroupBox2")->isVisible());
    EXPECT_EQ(text("enopok_edit"), "1001");
    typeOver("enopok_edit", "4242"); // not registered
    press("btsimpan");
    EXPECT_EQ(script.last(), cash_texts::kTaxpayerMissing);
    typeOver("enopok_edit", "1001");
    typeAmount("310.000");
    press("btsimpan");
    // A correction changes RPSET and PAJAK together; a slip with just one of them changed would
    // not be counted here.
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd WHERE RPSET = 310000 AND PAJAK = 310000"), 1);

    // The mark is set straight in the table, behind the open window. The next search has to read
    // the row afresh, refuse it and disable saving again.
    runSql(recordDb(), "UPDATE setbpd SET BPD = 'Y'");
    press("cxButton1");
    EXPECT_EQ(script.last(), kSlipValidated);
    EXPECT_FALSE(child<QPushButton>("btsimpan")->isEnabled());
}

// Money typed into a cash window is money received: 0 or less is refused
// with a message naming the box, a 16th digit refuses the number whole (never
// its first 15), and nothing is written.
TEST_P(CashWindowTest, ZeroNegativeAndOverlongAmountsAreRefusedInEveryCashWindow)
{
    writeSlipToCorrect();
    // Taken after the slip is written, since saving that slip may itself add rows to the tables
    // counted.
    const int before = written();
    for (const CashWindow &w : cashWindows()) {
        SCOPED_TRACE(w.window);
        w.open();
        ASSERT_TRUE(child<QPushButton>("btsimpan")->isEnabled()) << script.texts().join(" | ").toStdString();
        // Filled in so that a missing slip number cannot be the reason for the refusal.
        typeOver("cxDBTextEdit2", "SSPD-9");
        const QList<QPair<const char *, QString>> refused{
            {"0", "Jumlah Setor harus lebih besar dari 0...!!!"},
            {"-100.000", "Jumlah Setor harus lebih besar dari 0...!!!"},
            {"1234567890123456", "Jumlah Setor hanya dapat diisi 15 angka di depan koma...!!!"},
        };
        for (const auto &[typed, message] : refused) {
            typeAmount(QLatin1String(typed));
            press("btsimpan");
            EXPECT_EQ(script.last(), message) << typed;
            EXPECT_EQ(written(), before) << typed;
            EXPECT_TRUE(child<QPushButton>("btsimpan")->isEnabled()) << "what was typed stays to be mended";
        }
        delete driven();
    }
}

// The day a cash window saves is typed by hand: an impossible or emptied
// date is refused naming the box, which keeps the focus, and nothing is written.
TEST_P(CashWindowTest, AnImpossibleOrEmptyDayIsRefusedInEveryCashWindow)
{
    writeSlipToCorrect();
    const int before = written();
    const struct {
        std::function<void(DateBox *)> type;
        QString message;
    } cases[] = {
        {[](DateBox *box) {
             QTest::keyClick(box, Qt::Key_Home);
             QTest::keyClicks(box, "3102");
         },
         "Tanggal Setor: tanggal 31/02/2025 tidak ada...!!!"},
        {[](DateBox *box) {
             // Eight backspaces from the end, one for each digit of day, month and year.
             QTest::keyClick(box, Qt::Key_End);
             for (int i = 0; i < 8; ++i)
                 QTest::keyClick(box, Qt::Key_Backspace);
         },
         "Tanggal Setor: tanggal belum diisi...!!!"},
    };
    for (const CashWindow &w : cashWindows()) {
        SCOPED_TRACE(w.window);
        w.open();
        ASSERT_TRUE(child<QPushButton>("btsimpan")->isEnabled()) << script.texts().join(" | ").toStdString();
        typeOver("cxDBTextEdit2", "SSPD-9");
        typeAmount("250.000");
        auto *day = child<DateBox>(w.dateBox);
        const QDate opened = day->value();
        for (const auto &c : cases) {
            SCOPED_TRACE(c.message.toStdString());
            day->setFocus(Qt::TabFocusReason);
            c.type(day);
            press("btsimpan");
            EXPECT_EQ(script.last(), c.message);
            EXPECT_TRUE(day->hasFocus());
            EXPECT_EQ(written(), before);
            EXPECT_TRUE(child<QPushButton>("btsimpan")->isEnabled()) << "what was typed stays to be mended";
            // Puts back the day the window opened with, so the next case starts from a complete
            // date and not from the remains of this one.
            day->setValue(opened);
        }
        delete driven();
    }
}

} // namespace
