/*
 * Drives the advertising payment window as an operator would, once for a permanent record at the
 * counter and once for an incidental one by transfer. Each test stores a record, opens the window
 * through its menu entry, looks the record up, types a payment number and saves. It then checks
 * three places: the amounts on screen, the rows in the database and the text of the printed slip.
 * openEntry() has to come first, since the other helpers act on the window it hands to drive().
 */
#include "advertising_payment_fixture.h"
#include "payments/payment_window.h"
#include "payments/payments_windows.h"
#include "payments_fixture.h"
#include "report/report_output.h"
#include "report/report_preview.h"
#include "save_race.h"
#include "shell/dispatch.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "shipped_templates.h"
#include "ui/number_box.h"
#include "window_driver.h"

#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

class AdvertisingPaymentWindowTest : public PaymentsTest {
protected:
    void SetUp() override
    {
        PaymentsTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it is
        // checked again before the main window is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        installDispatch(*main);
        registerPaymentsWindows();
        // Has to follow the base set-up, which pins 12 May 2025. On 9 April at 8:00 the penalty is
        // 2 %: 24691.34 on a tax of 1234567.
        server_clock::pin(QDateTime(QDate(2025, 4, 9), QTime(8, 0)));
    }

    void TearDown() override
    {
        // The report query is reached through mainReports(), not through the fixture, so it is
        // closed here before the base class tears down.
        mainReports().ZQreport->close();
        PaymentsTest::TearDown();
    }

    // Opens the window through its menu entry, as the operator does.
    void openEntry(const char *entry, const char *windowName)
    {
        main->chooseEntry(QLatin1String(entry));
        QWidget *window = FindForm(QLatin1String(windowName));
        ASSERT_TRUE(window);
        showActive(main.get());
        // the main window knows its data folder once it is shown
        installShippedTemplates(loginState().FolderDataAplikasi);
        drive(window);
    }

    // Types the key and presses Enter in the taxpayer number.
    void lookUp(const QString &year, const QString &location, const QString &month = {}, const QString &day = {})
    {
        typeOver("datetahun", year);
        // The permanent entry hides month and day, so they are typed only where the operator could
        // reach them.
        if (child("datebulan")->isVisible()) {
            typeOver("datebulan", month);
            typeOver("datehari", day);
        }
        child<QSpinBox>("cxSpinEdit1")->setValue(location.toInt());
        typeOver("enopok", "1001");
        // Return in this field starts the lookup, so it comes after all other parts of the key.
        QTest::keyClick(child<QLineEdit>("enopok"), Qt::Key_Return);
    }

    // An empty box reads as -1, which keeps it apart from an amount of 0.
    Decimal amount(const char *name) const { return child<NumberBox>(name)->value().value_or(Decimal(-1)); }
    bool paymentShown() const { return child<QGroupBox>("cxGroupBox2")->isVisible(); }

    QString printed()
    {
        const QList<ReportPreview *> previews = driven()->findChildren<ReportPreview *>();
        EXPECT_EQ(previews.size(), 1);
        if (previews.isEmpty())
            return {};
        const ReportDocument &document = previews.first()->document();
        // Messages logged while the report was built fail the test even if the text looks right.
        EXPECT_TRUE(document.log.isEmpty()) << document.log.join('\n').toStdString();
        const QString text = QString::fromUtf8(reportPlainText(document));
        // The document is held by reference, so the text is taken before its preview goes.
        // Deleting the preview lets a later call again expect exactly one.
        delete previews.first();
        return text;
    }
};

// The permanent counter entry: month and day hidden, the yearly record of the
// typed location found, the penalty shown unrounded, the save writes the slip
// and marks the record, prints "sspdreklame" and a second lookup finds it paid.
TEST_P(AdvertisingPaymentWindowTest, CounterTakesAPermanentPayment)
{
    const qint64 id = addRecord(advertisingRecord(), "sptre");
    openEntry("dxBarButton44", "FormEntrySetoranPajakReklamev2");
    EXPECT_EQ(driven()->windowTitle(), "Form Entry Setoran Pajak Reklame");
    EXPECT_EQ(text("lblnamaform"), "Form Entry Setoran Pajak Reklame Tetap");
    EXPECT_FALSE(child("datebulan")->isVisible());
    EXPECT_EQ(child<QComboBox>("cxComboBox1")->currentText(), "SKPD");
    EXPECT_FALSE(paymentShown());

    lookUp("25", "1");
    ASSERT_TRUE(paymentShown()) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(amount("edbunga"), dec("15000"));
    EXPECT_EQ(amount("eddenda"), dec("24691.34"));
    // 15000 interest + 24691.34 penalty + 1234567 tax.
    EXPECT_EQ(amount("edtotal"), dec("1274258.34"));
    ASSERT_TRUE(child("btsimpan")->isEnabled());

    // Pressed without a payment number first: the window must ask for one, and the single slip
    // counted further down shows that this press wrote nothing.
    press("btsimpan");
    EXPECT_EQ(script.last(), payment_texts::noPaymentNumber());
    typeOver("ednossp", "SSPD/31");
    press("btsimpan"); // confirmed
    EXPECT_EQ(count("setbpd"), 1);
    // The slip holds whole rupiah although the window showed 24691.34.
    EXPECT_EQ(Decimal::fromVariant(scalar("SELECT DDSKP FROM setbpd")), dec("24691"));
    expectStored(recordDb(), "sptre", id, {{"NOSSP", "SSPD/31"}, {"RPSSP", 1234567}});
    EXPECT_FALSE(paymentShown());
    EXPECT_FALSE(child("btsimpan")->isEnabled());
    const QString slip = printed();
    for (const char *shown : {"REKLAME", "SSPD/31", "HOTEL NOMOR 1001", "1.274.258"})
        EXPECT_TRUE(slip.contains(QLatin1String(shown))) << shown << "\n" << slip.toStdString();

    // Same key again: the record now carries RPSSP, so the lookup reports it as paid and saving
    // stays disabled.
    lookUp("25", "1");
    EXPECT_EQ(script.last(), payment_texts::alreadyPaid());
    EXPECT_TRUE(child("lblfileexists")->isVisible());
    EXPECT_FALSE(child("btsimpan")->isEnabled());
}

// The incidental transfer entry: month and day shown, an empty day finds the
// record whose day is empty; the transfer books its rows, marked paid, and
// prints "sspd_transfer_reklame".
TEST_P(AdvertisingPaymentWindowTest, TransferPaysAnIncidentalRecordWithDayZero)
{
    // HRP is stored as NULL, not 0, to match the day field left empty in the lookup below.
    const qint64 id = addRecord(advertisingRecord({{"BLP", 6}, {"HRP", QVariant()}, {"KE", 2}, {"KDRE", "I"}}),
                                "sptre");
    openEntry("dxBarButton249", "FormEntrySetoranPajakReklameTransferv2");
    EXPECT_TRUE(child("datebulan")->isVisible());
    EXPECT_FALSE(child("dtglhitungdenda")->isVisible());

    lookUp("25", "2", "06", "");
    ASSERT_TRUE(paymentShown()) << script.texts().join(" | ").toStdString();
    // The transfer rounds the penalty before adding up, so the total is 15000 + 24691 + 1234567 =
    // 1274258, without the counter's fraction.
    EXPECT_EQ(amount("eddenda"), dec("24691"));
    EXPECT_EQ(amount("edtotal"), dec("1274258"));
    typeOver("ednossp", "TRF/31");
    press("btsimpan");
    // One row each for interest, penalty and tax; their RPSET must add up to the total shown.
    EXPECT_EQ(count("seto"), 3);
    EXPECT_EQ(Decimal::fromVariant(scalar("SELECT SUM(RPSET) FROM seto WHERE LUNAS = 'L'")), dec("1274258"));
    EXPECT_EQ(Decimal::fromVariant(scalar("SELECT RPSET FROM seto WHERE NMSU = 'BNG SKP'")), dec("15000"));
    expectStored(recordDb(), "sptre", id, {{"NOSSP", "TRF/31"}, {"RPSSP", 1234567}});
    EXPECT_TRUE(printed().contains("TRANSFER REKLAME"));
}

// TEST_P bodies run only through an instantiation; this one repeats both tests for each database
// engine the macro supplies.
INSTANTIATE_ON_ENGINES(AdvertisingPaymentWindowTest);
