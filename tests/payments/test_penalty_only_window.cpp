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

#include <QGroupBox>
#include <QLabel>

// The penalty-only windows opened from their menu entries and driven as the
// operator does.
class PenaltyOnlyWindowTest : public PaymentsTest {
protected:
    void SetUp() override
    {
        PaymentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        installDispatch(*main);
        registerPaymentsWindows();
        main->show();
    }

    void TearDown() override
    {
        mainReports().ZQreport->close();
        PaymentsTest::TearDown();
    }

    void openFromMenu(const char *entry, const char *windowName)
    {
        main->chooseEntry(QLatin1String(entry));
        QWidget *window = FindForm(QLatin1String(windowName));
        ASSERT_NE(window, nullptr) << script.texts().join(" / ").toStdString();
        track(window);
        drive(window);
        installShippedTemplates(loginState().FolderDataAplikasi);
    }

    void lookUpHotelMarch(const char *kind)
    {
        chooseText("cxComboBox1", QLatin1String(kind));
        typeOver("edtahun", "25");
        typeOver("edbulan", "03");
        typeOver("enopok", "1001");
        press("btnenter");
    }

    Decimal amount(const char *name) const { return child<NumberBox>(name)->value().value_or(Decimal(-1)); }
    bool saveEnabled() const { return child("btsimpan")->isEnabled(); }

    // The text of the one receipt printed, closed after reading.
    QString printed()
    {
        const QList<ReportPreview *> previews = driven()->findChildren<ReportPreview *>();
        EXPECT_EQ(previews.size(), 1);
        if (previews.size() != 1)
            return QString();
        EXPECT_TRUE(previews.first()->document().log.isEmpty());
        const QString text = QString::fromUtf8(reportPlainText(previews.first()->document()));
        delete previews.first();
        return text;
    }
};

// The hotel entry of "Setoran Khusus Denda": the return's interest counted
// to the entry date, a recount with the month count shown, one slip saved and
// printed with its own number, and a second payment refused.
TEST_P(PenaltyOnlyWindowTest, CounterTakesTheInterestOfAPaidReturnOnce)
{
    const qint64 id = addRecord(
        {{"THBSPT", 25}, {"BLBSPT", 4}, {"HRBSPT", 15}, {"RPSSP", 1000000}, {"NOSSP", "SSPD/1"}});
    openFromMenu("dxBarButton346", "FormEntrySetoranDendaPajakv2");
    EXPECT_EQ(driven()->windowTitle(), "Form Entry Setoran Denda Pajak");
    EXPECT_EQ(text("lblnamaform"), "Form Entry Setoran Denda Pajak Hotel");
    EXPECT_EQ(child<QGroupBox>("grpPenyetoran")->title(), "Setoran Pajak Terbayar");

    pickDay("dtglentry", QDate(2025, 4, 16));
    lookUpHotelMarch("SPTPD");
    ASSERT_TRUE(child("grpPenyetoran")->isVisible()) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(amount("edbunga"), dec("40000"));
    EXPECT_EQ(amount("edtotal"), dec("40000"));
    pickDay("dtglhitungdenda", QDate(2025, 5, 16));
    EXPECT_EQ(script.last(), "2") << "the months counted";
    EXPECT_EQ(amount("edbunga"), dec("40000")) << "two months, without the stated interest";

    press("btsimpan");
    EXPECT_EQ(script.last(), payment_texts::noPaymentNumber());
    typeOver("ednossp", "DND/7");
    press("btsimpan");
    ASSERT_EQ(count("setbpd"), 1);
    EXPECT_EQ(scalar("SELECT NOSSP FROM setbpd").toString(), "DND/7");
    // the record keeps its own payment; its version moves on, as with every change of its money
    expectStored(recordDb(), "sptht", id, {{"NOSSP", "SSPD/1"}, {"row_version", 1}});
    const QString receipt = printed();
    for (const char *shown : {"SURAT SETORAN DENDA PAJAK DAERAH", "DND/7", "40.000", "Empat puluh  Ribu"})
        EXPECT_TRUE(receipt.contains(QLatin1String(shown))) << shown << "\n" << receipt.toStdString();

    lookUpHotelMarch("SPTPD");
    EXPECT_EQ(script.last(), payment_texts::penaltyAlreadyPaid());
    EXPECT_TRUE(child("lblfileexists")->isVisible());
    EXPECT_FALSE(saveEnabled());
}

// The transfer entry books the interest row without a slip number and
// leaves the record's payment alone; a record whose tax is unpaid is refused.
TEST_P(PenaltyOnlyWindowTest, TransferBooksTheInterestRowOfAPaidReturn)
{
    const qint64 id = addRecord({{"THBSPT", 25}, {"BLBSPT", 4}, {"HRBSPT", 15}});
    openFromMenu("dxBarButton348", "FormEntrySetoranDendaPajakTransferv2");
    EXPECT_EQ(driven()->windowTitle(), "Form Entry Setoran Denda Pajak Transfer");
    EXPECT_EQ(child<QGroupBox>("grpPenyetoran")->title(), "Setoran Denda  Pajak");

    pickDay("dtglentry", QDate(2025, 4, 16));
    lookUpHotelMarch("SPTPD");
    EXPECT_EQ(script.last(), payment_texts::taxNotPaidYet());
    EXPECT_FALSE(saveEnabled());

    runSql(recordDb(), "UPDATE sptht SET RPSSP = 1000000, HRSSP = 20 WHERE id = ?", {id});
    lookUpHotelMarch("SPTPD");
    ASSERT_TRUE(saveEnabled()) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(amount("edtotal"), dec("40000"));
    press("btsimpan");
    ASSERT_EQ(count("seto"), 1);
    EXPECT_EQ(scalar("SELECT NMSU FROM seto").toString(), "BNG SKP");
    EXPECT_EQ(Decimal::fromVariant(scalar("SELECT RPSET FROM seto")), dec("40000"));
    expectStored(recordDb(), "sptht", id, {{"HRSSP", 20}, {"NOSSP", {}}});
    EXPECT_TRUE(printed().contains("SURAT SETORAN DENDA PAJAK DAERAH"));
    EXPECT_FALSE(child("grpPenyetoran")->isVisible());
}

INSTANTIATE_ON_ENGINES(PenaltyOnlyWindowTest);
