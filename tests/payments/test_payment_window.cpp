#include "common/terbilang.h"
#include "payments/payment_window.h"
#include "payments_fixture.h"
#include "report/report_output.h"
#include "report/report_preview.h"
#include "save_race.h"
#include "shell/main_reports.h"
#include "shipped_templates.h"
#include "typed_or_pasted.h"
#include "ui/number_box.h"
#include "window_driver.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class PaymentWindowTest : public PaymentsTest {
protected:
    void TearDown() override
    {
        mainReports().ZQreport->close();
        PaymentsTest::TearDown();
    }

    // Opens the window as the menu entry of the table and kind does.
    void open(PaymentWindow *window, const char *table, const char *kind)
    {
        installShippedTemplates(loginState().FolderDataAplikasi);
        track(window);
        showActive(window);
        drive(window);
        child<QLabel>("lblnmtabel")->setText(QLatin1String(table));
        chooseText("cxComboBox1", QLatin1String(kind));
    }

    // Types the period and the taxpayer number as the operator does and
    // presses Enter in the number.
    void lookUp()
    {
        auto *year = child<QLineEdit>("edtahun");
        year->setFocus();
        year->selectAll();
        QTest::keyClicks(year, "25");
        QTest::keyClicks(QApplication::focusWidget(), "03");
        typeOver("enopok", "1001");
        QTest::keyClick(child<QLineEdit>("enopok"), Qt::Key_Return);
    }

    Decimal amount(const char *name) const { return child<NumberBox>(name)->value().value_or(Decimal(-1)); }
    bool enabled(const char *name) const { return child(name)->isEnabled(); }
    bool paymentShown() const { return child<QGroupBox>("grpPenyetoran")->isVisible(); }
    QList<ReportPreview *> previews() const { return driven()->findChildren<ReportPreview *>(); }
};

// A date typed by hand into the counter's payment part: an impossible one is
// refused naming the box, which keeps the focus, and the save writes nothing.
TEST_P(PaymentWindowTest, AnImpossibleTypedDateIsRefusedAndNothingIsSaved)
{
    addRecord();
    open(new TFormEntrySetoranPajakv2, "sptht", "SPTPD");
    lookUp();
    ASSERT_TRUE(paymentShown()) << script.texts().join(" | ").toStdString();
    typeOver("ednossp", "SSPD/77");
    const struct {
        const char *box;
        const char *message;
    } cases[] = {
        {"dtglentry", "Tanggal Entry SSPD: tanggal 31/02/2025 tidak ada...!!!"},
        {"dtglhitungdenda", "Tanggal Hitungan Denda: tanggal 31/02/2025 tidak ada...!!!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        auto *box = child<DateBox>(c.box);
        const QDate before = box->value();
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClicks(box, "3102");
        press("btsimpan");
        EXPECT_EQ(script.last(), QLatin1String(c.message));
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(count("setbpd"), 0);
        EXPECT_EQ(auditRows().size(), 0);
        box->setValue(before);
    }
}

// A taxpayer number longer than the register takes, typed or pasted, is
// refused whole with the nine-digit message; nothing is looked up cut.
TEST_P(PaymentWindowTest, ATaxpayerNumberLongerThanNineDigitsIsRefusedWholeAndNothingIsLookedUp)
{
    const QList<TaxpayerNumberEntry> cases = taxpayerNumberEntries();
    addRecord();
    open(new TFormEntrySetoranPajakv2, "sptht", "SPTPD");
    typeOver("edtahun", "25");
    typeOver("edbulan", "03");
    auto *number = child<QLineEdit>("enopok");
    for (const TaxpayerNumberEntry &c : cases) {
        SCOPED_TRACE(c.keys);
        script.shown.clear();
        number->clear();
        typeOrPaste(number, c.keys, c.pasted);
        EXPECT_EQ(number->text(), c.shown);
        QTest::keyClick(number, Qt::Key_Return);
        EXPECT_EQ(script.texts(), c.said);
        EXPECT_EQ(paymentShown(), c.said.isEmpty());
        EXPECT_EQ(text("lblnama"), c.said.isEmpty() ? "HOTEL NOMOR 1001" : "");
    }
    EXPECT_EQ(count("setbpd"), 0);
}

// A text pasted longer than its box is never cut: a year of five digits is
// kept whole and refused naming the box, and a payment number of more than 50
// characters is kept whole for the save to refuse, naming the box, with
// nothing written.
TEST_P(PaymentWindowTest, ATextPastedLongerThanItsBoxIsNeverCut)
{
    addRecord();
    open(new TFormEntrySetoranPajakv2, "sptht", "SPTPD");
    auto *year = child<QLineEdit>("edtahun");
    typeOrPaste(year, "25031", true);
    EXPECT_EQ(year->text(), "25031");
    typeOver("edbulan", "03");
    typeOver("enopok", "1001");
    QTest::keyClick(child<QLineEdit>("enopok"), Qt::Key_Return);
    EXPECT_EQ(script.last(), "Tahun: ketik tahun dengan 2 angka (25) atau 4 angka (2025)...!!!");
    EXPECT_FALSE(paymentShown());
    lookUp();
    ASSERT_TRUE(paymentShown()) << script.texts().join(" | ").toStdString();
    const QString tooLong = "Isian %1 terlalu panjang: paling banyak 50 huruf. Data tidak disimpan.";
    const struct {
        const char *box;
        QString message;
    } cases[] = {
        {"ednossp", "Nomor SSPD hanya boleh berisi huruf, angka, titik, garis miring dan tanda minus, paling "
                    "banyak 50 karakter."},
        {"ednosstp", tooLong.arg("Nomor SSSPD STP")},
        {"ednoskb", tooLong.arg("Nomor SSPDKB")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        for (const char *number : {"ednossp", "ednosstp", "ednoskb"})
            typeOver(number, QString(60, 'N'));
        typeThenPastePastTheWidth(child<QLineEdit>(c.box), 50, QLatin1Char('N'));
        script.shown.clear();
        press("btsimpan");
        EXPECT_EQ(script.texts(), QStringList{c.message});
        EXPECT_EQ(count("setbpd"), 0);
        EXPECT_EQ(auditRows().size(), 0);
    }
}

// A hotel return paid at the counter: the digits hand the focus on, Enter
// looks the record up, the slip number is required, the save writes the
// payment and prints the slip with the words of the total; a second lookup
// shows the record as paid.
TEST_P(PaymentWindowTest, CounterTakesAHotelPaymentAndPrintsItsSlip)
{
    const qint64 id = addRecord();
    revokeTestOperatorRight("admin", 7); // a clerk without the super-admin right
    open(new TFormEntrySetoranPajakv2, "sptht", "SPTPD");
    EXPECT_FALSE(paymentShown());
    EXPECT_FALSE(enabled("btsimpan"));
    EXPECT_FALSE(child("btcetak")->isVisible()) << "only with the super-admin right";

    auto *year = child<QLineEdit>("edtahun");
    year->setFocus();
    QTest::keyClicks(year, "25");
    EXPECT_EQ(QApplication::focusWidget(), child("edbulan"));
    QTest::keyClicks(child<QLineEdit>("edbulan"), "03");
    EXPECT_EQ(QApplication::focusWidget(), child("cxComboBox1")) << "the day is not ticked";
    typeOver("enopok", "1001");
    QTest::keyClick(child<QLineEdit>("enopok"), Qt::Key_Return);

    ASSERT_TRUE(paymentShown()) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(text("lblnama"), "HOTEL NOMOR 1001");
    EXPECT_EQ(text("lbljenispajak"), "Hotel Bintang Lima");
    // a number the record does not hold shows empty on both engines, never 0
    const std::pair<const char *, const char *> numbers[] = {
        {"lblnokohir", "77"}, {"lblnostpd", ""}, {"lblnoskpdkb", ""}, {"ednosstp", ""}, {"ednoskb", ""}};
    for (const auto &[box, shown] : numbers)
        EXPECT_EQ(text(box), shown) << box;
    EXPECT_EQ(amount("edbunga"), dec("20000"));
    EXPECT_EQ(amount("eddenda"), dec("0"));
    EXPECT_EQ(amount("edtotal"), dec("1020000"));
    EXPECT_EQ(child<DateBox>("dtglsetor")->value(), QDate(2025, 5, 12));
    EXPECT_FALSE(child("lblfileexists")->isVisible());
    EXPECT_TRUE(enabled("btsimpan"));

    press("btsimpan");
    EXPECT_EQ(script.last(), payment_texts::noPaymentNumber());
    EXPECT_EQ(count("setbpd"), 0);

    typeOver("ednossp", "SSPD 77");
    press("btsimpan");
    EXPECT_TRUE(script.last().startsWith("Nomor SSPD hanya boleh")) << script.last().toStdString();
    EXPECT_EQ(count("setbpd"), 0);

    typeOver("ednossp", "SSPD/77");
    script.answer(QMessageBox::No);
    press("btsimpan");
    EXPECT_EQ(script.last(), "APAKAH DATA AKAN Di SAVE?");
    EXPECT_EQ(count("setbpd"), 0);
    press("btsimpan");
    EXPECT_EQ(count("setbpd"), 1);
    EXPECT_EQ(scalar("SELECT NOSSP FROM sptht WHERE id = ?", {id}).toString(), "SSPD/77");
    EXPECT_EQ(auditRows().size(), 1);
    EXPECT_FALSE(paymentShown());
    EXPECT_FALSE(enabled("btsimpan"));
    ASSERT_EQ(previews().size(), 1);
    const ReportDocument &slip = previews().first()->document();
    const QString printed = QString::fromUtf8(reportPlainText(slip));
    for (const char *shown : {"SURAT SETORAN PAJAK DAERAH", "SSPD/77", "HOTEL NOMOR 1001", "Hotel Bintang Lima",
                              "Maret 2025", "1.020.000", "Satu Juta Dua puluh  Ribu"})
        EXPECT_TRUE(printed.contains(QLatin1String(shown))) << shown << "\n" << printed.toStdString();
    EXPECT_TRUE(slip.log.isEmpty()) << slip.log.join('\n').toStdString();
    previews().first()->close();

    lookUp();
    EXPECT_EQ(script.last(), payment_texts::alreadyPaid());
    EXPECT_TRUE(paymentShown());
    EXPECT_TRUE(child("lblfileexists")->isVisible());
    EXPECT_FALSE(enabled("ednossp"));
    EXPECT_FALSE(enabled("btsimpan"));
}

// The year is found typed as the records keep it or whole; a year of three
// digits is refused naming the box, and nothing is looked up.
TEST_P(PaymentWindowTest, TheYearIsFoundTypedInTwoDigitsOrFour)
{
    addRecord();
    open(new TFormEntrySetoranPajakv2, "sptht", "SPTPD");
    const struct {
        const char *year;
        bool found;
    } cases[] = {{"202", false}, {"25", true}, {"2025", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.year);
        script.shown.clear();
        auto *year = child<QLineEdit>("edtahun");
        year->setFocus();
        year->selectAll();
        QTest::keyClicks(year, QString::fromLatin1(c.year));
        if (c.found) { // the whole year hands on to the month
            EXPECT_EQ(QApplication::focusWidget(), child("edbulan"));
        }
        typeOver("edbulan", "03");
        typeOver("enopok", "1001");
        QTest::keyClick(child<QLineEdit>("enopok"), Qt::Key_Return);
        EXPECT_EQ(paymentShown(), c.found);
        EXPECT_EQ(script.texts().join(" | ").toStdString(),
                  c.found ? "" : "Tahun: ketik tahun dengan 2 angka (25) atau 4 angka (2025)...!!!");
    }
}

// A payment number another record of the year carries is saved only once
// the operator confirms it.
TEST_P(PaymentWindowTest, ReusedPaymentNumberAsksFirst)
{
    addRecord({{"BLP", 2}, {"NOSSP", "SSPD-5"}, {"RPSSP", 1000000}});
    addRecord();
    open(new TFormEntrySetoranPajakv2, "sptht", "SPTPD");
    lookUp();
    typeOver("ednossp", "SSPD-5");
    script.answer(QMessageBox::No);
    press("btsimpan");
    EXPECT_EQ(script.last(), payment_texts::numberUsed().arg("SSPD-5"));
    EXPECT_EQ(count("setbpd"), 0);
    press("btsimpan"); // Yes
    EXPECT_EQ(count("setbpd"), 1);
}

// Picking a penalty date counts the months to it; an assessment without a
// due date cannot be paid.
TEST_P(PaymentWindowTest, PenaltyDateRecountsAndAMissingDueDateBlocksTheSave)
{
    addRecord();
    open(new TFormEntrySetoranPajakv2, "sptht", "SKPD");
    lookUp();
    EXPECT_EQ(amount("eddenda"), dec("40000"));
    pickDay("dtglhitungdenda", QDate(2025, 4, 10));
    EXPECT_EQ(amount("eddenda"), dec("0")) << "the due day itself";
    EXPECT_EQ(amount("edtotal"), dec("1020000"));
    pickDay("dtglhitungdenda", QDate(2025, 4, 11));
    EXPECT_EQ(amount("eddenda"), dec("20000"));
    EXPECT_TRUE(enabled("btsimpan"));
    showActive(driven()); // the calendar took the activation
    child("dtglhitungdenda")->setFocus();
    QTest::keyClick(child("dtglhitungdenda"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child("btsimpan"));

    chooseText("cxComboBox1", "SKPDKB");
    EXPECT_FALSE(enabled("btsimpan")) << "another kind needs its own lookup";
    EXPECT_FALSE(paymentShown());

    chooseText("cxComboBox1", "SKPD");
    runSql(recordDb(), "UPDATE sptht SET THBSKP = NULL, BLBSKP = NULL, HRBSKP = NULL");
    lookUp();
    EXPECT_EQ(script.last(), "Tanggal jatuh tempo tidak valid");
    EXPECT_FALSE(enabled("btsimpan"));
}

// The simulation shows what a return would cost on a picked day and writes
// nothing.
TEST_P(PaymentWindowTest, SimulationChargesAReturnAndChangesNothing)
{
    const qint64 id = addRecord();
    open(new TFormSimulasiSetoranPajakv2, "sptht", "SPTPD");
    EXPECT_EQ(driven()->windowTitle(), "Form Simulasi Perhitungan Pajak");
    lookUp();
    ASSERT_TRUE(paymentShown());
    EXPECT_EQ(amount("eddenda"), dec("0"));
    pickDay("dtglhitungdenda", QDate(2025, 5, 15));
    EXPECT_EQ(amount("eddenda"), dec("40000"));
    EXPECT_EQ(amount("edtotal"), dec("1060000"));
    EXPECT_FALSE(enabled("btsimpan"));
    typeOver("ednossp", "SSPD-1");
    press("btsimpan");
    EXPECT_EQ(count("setbpd"), 0);
    EXPECT_EQ(auditRows().size(), 0);
    expectStored(recordDb(), "sptht", id, {{"NOSSP", {}}, {"RPSSP", {}}, {"row_version", 0}});
}

// The reprint is offered to the super-admin right only, and checked again
// when pressed.
TEST_P(PaymentWindowTest, ReprintNeedsTheSuperAdminRight)
{
    addRecord();
    loginState().IdPengguna = QStringLiteral("op1");
    runSql(userDb(), "INSERT INTO tblmenu (tblpengguna_id, tblmenu_group, tblmenu_indeks) VALUES ('op1', 'admin', 7)");
    open(new TFormEntrySetoranPajakv2, "sptht", "SPTPD");
    ASSERT_TRUE(child("btcetak")->isVisible());
    lookUp();
    press("btcetak");
    ASSERT_EQ(previews().size(), 1);
    previews().first()->close();

    runSql(userDb(), "DELETE FROM tblmenu");
    const qsizetype before = previews().size();
    press("btcetak");
    EXPECT_TRUE(script.last().startsWith("Operator tidak memiliki hak akses \"")) << script.last().toStdString();
    EXPECT_EQ(previews().size(), before) << "no second print";
}

// A transfer of an underpayment assessment books its interest, penalty and
// tax rows straight into the ledger, adding up to the total shown, writes no
// slip and prints the transfer slip.
TEST_P(PaymentWindowTest, TransferBooksLedgerRowsInsteadOfASlip)
{
    const qint64 id = addRecord();
    installShippedTemplates(loginState().FolderDataAplikasi);
    open(new TFormEntrySetoranPajakTransferv2, "sptht", "SKPDKB");
    EXPECT_EQ(driven()->windowTitle(), "Form Entry Setoran Pajak Transfer");
    lookUp();
    ASSERT_TRUE(paymentShown()) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(amount("eddenda"), dec("1250000"));
    EXPECT_EQ(amount("edtotal"), dec("1657000"));
    EXPECT_FALSE(enabled("cxDBCurrencyEdit10"));
    typeOver("ednossp", "TRF/9");
    press("btsimpan");
    EXPECT_EQ(count("setbpd"), 0);
    EXPECT_EQ(count("seto"), 3);
    EXPECT_EQ(Decimal::fromVariant(scalar("SELECT SUM(RPSET) FROM seto")), dec("1657000"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM seto WHERE LUNAS = 'L'").toInt(), 3);
    // the rows carry the SKPDKB's payment; the record's own tax stays payable
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM seto WHERE NOSSP = 'TRF/9'").toInt(), 3);
    expectStored(recordDb(), "sptht", id, {{"NOSSP", {}}, {"RPSSP", {}}});
    EXPECT_FALSE(paymentShown());
    ASSERT_EQ(previews().size(), 1);
    EXPECT_TRUE(previews().first()->document().log.isEmpty());
    previews().first()->close();

    lookUp();
    EXPECT_EQ(script.last(), payment_texts::underpaymentAlreadyPaid());
    EXPECT_FALSE(enabled("btsimpan"));
}

// The administrator types the tax received, above 0; the total follows it.
// Without the right "admin" 8 nothing is booked.
TEST_P(PaymentWindowTest, AdminTransferTakesTheTypedTaxOnlyWithTheRight)
{
    const qint64 id = addRecord();
    installShippedTemplates(loginState().FolderDataAplikasi);
    open(new TFormEntrySetoranPajakTransferAdmin, "sptht", "SKPD");
    lookUp();
    ASSERT_TRUE(paymentShown()) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(amount("eddenda"), dec("0"));
    ASSERT_TRUE(enabled("cxDBCurrencyEdit10"));
    typeOver("ednossp", "TRF/10");
    const struct {
        const char *typed;
        QString refusal;
    } refused[] = {
        {"0", "Pajak harus lebih besar dari 0...!!!"}, // a tax received is above 0
        {"-100.000", "Pajak harus lebih besar dari 0...!!!"},
        // with the interest the total would pass what a money box takes
        {"999.999.999.999.999",
         "Total Setoran hasil hitungan melebihi 15 angka di depan koma, data tidak dapat disimpan...!!!"},
    };
    for (const auto &r : refused) {
        typeOver("cxDBCurrencyEdit10", QLatin1String(r.typed));
        script.shown.clear();
        press("btsimpan");
        EXPECT_EQ(script.texts(), QStringList{r.refusal}) << r.typed << ": before the question";
        EXPECT_EQ(count("seto"), 0);
    }
    typeOver("cxDBCurrencyEdit10", "900000");
    EXPECT_EQ(amount("edtotal"), dec("920000")) << "the interest and the typed tax, as booked";
    revokeTestOperatorRight("admin", 8);
    press("btsimpan");
    EXPECT_EQ(script.last(),
              "Operator tidak memiliki hak akses \"Edit Nilai Penyetoran: Pajak Hotel Transfer, Pajak "
              "Restoran Transfer, Pajak Hiburan Transfer, Pajak Parkir Transfer, Pajak BPHTB\" (admin 8)...!!!");
    EXPECT_EQ(count("seto"), 0);
    expectStored(recordDb(), "sptht", id, {{"RPSSP", {}}});

    runSql(userDb(), "INSERT INTO tblmenu (tblpengguna_id, tblmenu_group, tblmenu_indeks) VALUES (?, 'admin', 8)",
           {kTestOperator});
    press("btsimpan");
    EXPECT_EQ(count("seto"), 2);
    EXPECT_EQ(scalar("SELECT RPSET FROM seto WHERE NMSU = 'SKPD'").toInt(), 900000);
    expectStored(recordDb(), "sptht", id, {{"RPSSP", 900000}});
    for (ReportPreview *preview : previews())
        preview->close();
}

INSTANTIATE_ON_ENGINES(PaymentWindowTest);

// The supervisor cancels the SKPDKB on another workstation after the counter
// or transfer window looked it up: the clerk's save is refused in the
// window's words, nothing is booked and no slip prints. Another change of the
// record that leaves the SKPDKB as shown does not stop the payment.
TEST_P(PaymentWindowTest, AnSkpdkbCancelledAfterTheLookupIsNotPaidFromTheWindow)
{
    const struct {
        const char *what;
        bool transfer;
        const char *otherChange;
        bool paid;
    } cases[] = {
        {"counter, cancelled", false, "NOKB = NULL, PAJAKP = NULL, RPKB = NULL, BUKB = NULL", false},
        {"transfer, cancelled", true, "NOKB = NULL, PAJAKP = NULL, RPKB = NULL, BUKB = NULL", false},
        {"counter, its remark changed", false, "NOSPT = '78'", true},
    };
    SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *table : {"sptht", "setbpd", "seto"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        addRecord();
        if (c.transfer)
            open(new TFormEntrySetoranPajakTransferv2, "sptht", "SKPDKB");
        else
            open(new TFormEntrySetoranPajakv2, "sptht", "SKPDKB");
        lookUp();
        ASSERT_TRUE(paymentShown()) << script.texts().join(" | ").toStdString();

        runSql(other.db(), QStringLiteral("UPDATE sptht SET %1, row_version = row_version + 1").arg(c.otherChange));
        typeOver("ednossp", "KB/9");
        QTest::mouseClick(child<QPushButton>("btsimpan"), Qt::LeftButton);

        const int booked = scalar("SELECT COUNT(*) FROM setbpd").toInt() + scalar("SELECT COUNT(*) FROM seto").toInt();
        if (c.paid) {
            EXPECT_GT(booked, 0);
        } else {
            EXPECT_EQ(script.last(), office_texts::changedElsewhere());
            EXPECT_EQ(booked, 0);
            EXPECT_TRUE(previews().isEmpty());
        }
        for (ReportPreview *preview : previews())
            preview->close();
        closeWindow(driven());
    }
}
