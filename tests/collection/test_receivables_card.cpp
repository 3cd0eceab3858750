// The receivables card: a taxpayer's assessments with an open plan, the
// plan of the focused one, and the card with each assessment followed by its
// own terms.
#include "pdf_text.h"
#include "print_checks.h"
#include "receivables_fixture.h"

#include "report/report_dataset.h"

#include <QRegularExpression>

namespace {

class ReceivablesCardTest : public ReceivablesTest {
protected:
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // year, month and taxpayer written one after another read "25112" for both
        addTaxpayer(12, "HOTEL DUABELAS");
        addTaxpayer(2, "WISMA KECIL");
        twelve = assessment("sptht", 12, 25, 1, {{"HRP", QVariant()}, {"RPKB", 300000}});
        for (int ke = 1; ke <= 3; ++ke)
            term("sptht", 12, 25, 1, ke, 100000, {{"HRP", 0}, {"RPSET", ke == 1 ? 100000 : 0}});
        two = assessment("sptht", 2, 25, 11, {{"RPKB", 99000}});
        term("sptht", 2, 25, 11, 1, 55000);
        term("sptht", 2, 25, 11, 2, 44000);
        assessment("sptht", 12, 25, 2); // a plan fully paid
        term("sptht", 12, 25, 2, 1, 100000, {{"RPSET", 100000}});
        assessment("sptht", 12, 25, 3); // an assessment without plan
        openWindow("FormCetakKartuPiutang", "dxBarButton398");
    }

    qint64 twelve = 0, two = 0;
};
INSTANTIATE_ON_ENGINES(ReceivablesCardTest);

} // namespace

TEST_P(ReceivablesCardTest, NeedsAKindAndATaxpayerAndListsTheOpenPlans)
{
    setNumbers("12");
    list->search();
    EXPECT_EQ(script.last(), "Pajak harus ditentukan...!!!");
    child<QLineEdit>("enomor")->clear();
    chooseKind("Pajak Hotel");
    list->search();
    EXPECT_EQ(script.last(), "Nopok harus ditentukan...!!!");
    EXPECT_EQ(list->gridRows(), 0);

    setNumbers("12");
    list->search();
    EXPECT_EQ(shownIds(), QList<qint64>{twelve}) << "a day left empty matches terms stored with day 0";
    EXPECT_EQ(shown("Totaltagihan"), QStringList{"300000"}) << "RP SKPDKB is the plan's principal";
    EXPECT_EQ(shown("sisangasur"), QStringList{"200000"});
    EXPECT_EQ(planRows("RPSET"), (QStringList{"100.000,00", "0,00", "0,00"}));
}

TEST_P(ReceivablesCardTest, EachTermPrintsUnderItsOwnPeriod)
{
    chooseKind("Pajak Hotel");
    setNumbers("12,2");
    list->search();
    ASSERT_EQ(shownIds(), (QList<qint64>{twelve, two}));
    EXPECT_EQ(list->act("cxButton3"), nullptr);
    EXPECT_EQ(script.last(), "Belum ada data yang dicentang");
    list->tickAll(true);
    typeOver("cxMaskEdit1", "77");
    const ReportJob *card = list->act("cxButton3");
    ASSERT_NE(card, nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(card->templateName, "kartu_piutang");
    ASSERT_TRUE(card->detail.has_value());
    EXPECT_EQ(card->detail->dataset, reportnames::kDetail);
    EXPECT_EQ(printedValues("NOPOK1"), (QStringList{"12", "2"}));
    EXPECT_EQ(printedValues("jumlahangsur"), (QStringList{"1", "0"}));
    EXPECT_EQ(printedValues("totalangsur"), (QStringList{"3", "2"}));
    EXPECT_EQ(list->header("nomorteguran").toString(), "77");
    EXPECT_EQ(list->header("tahun").toInt(), 2025);

    // the card: each record's block holds its own terms and no other
    const QString text = printedText();
    const qsizetype first = text.indexOf("HOTEL DUABELAS");
    const qsizetype second = text.indexOf("WISMA KECIL");
    ASSERT_TRUE(first >= 0 && second > first) << text.toStdString();
    const QString twelveBlock = text.mid(first, second - first);
    const QString twoBlock = text.mid(second);
    EXPECT_TRUE(twelveBlock.contains("100.000")) << twelveBlock.toStdString();
    EXPECT_FALSE(twelveBlock.contains("55.000")) << twelveBlock.toStdString();
    EXPECT_TRUE(twoBlock.contains("55.000") && twoBlock.contains("44.000")) << twoBlock.toStdString();
    EXPECT_FALSE(twoBlock.contains("100.000")) << twoBlock.toStdString();
    // each record's period as far as it goes
    EXPECT_TRUE(twelveBlock.contains(QRegularExpression(R"(Masa Pajak\s*:\s*Januari 2025\s+ke \d)")))
        << twelveBlock.toStdString();
    EXPECT_TRUE(twoBlock.contains(QRegularExpression(R"(Masa Pajak\s*:\s*November 2025\s+ke \d)")))
        << twoBlock.toStdString();
}

// A plan on two locations is listed once, on its first location: another
// location has nothing that remains, so neither the grid nor the card shows
// it as a row of 0 or "0 dari 0 angsuran".
TEST_P(ReceivablesCardTest, APlanOnTwoLocationsIsListedOnceInTheGridAndOnTheCard)
{
    addTaxpayer(30, "HOTEL DUA LOKASI");
    const qint64 first = assessment("sptht", 30, 25, 5, {{"KE", 1}, {"RPKB", 400000}});
    assessment("sptht", 30, 25, 5, {{"KE", 2}, {"RPKB", 400000}});
    term("sptht", 30, 25, 5, 1, 200000, {{"RPSET", 200000}, {"THSET", 25}, {"BLSET", 6}, {"HRSET", 3}});
    term("sptht", 30, 25, 5, 2, 200000);
    chooseKind("Pajak Hotel");
    setNumbers("30");
    list->search();
    ASSERT_EQ(shownIds(), (QList<qint64>{first}));
    EXPECT_EQ(shown("Totalangsuran"), (QStringList{"200000"}));
    EXPECT_EQ(shown("sisangasur"), (QStringList{"200000"}));

    list->tickAll(true);
    typeOver("cxMaskEdit1", "78");
    ASSERT_NE(list->act("cxButton3"), nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(printedValues("jumlahangsur"), (QStringList{"1"}));
    const QString text = printedText();
    const qsizetype firstBlock = text.indexOf("HOTEL DUA LOKASI");
    ASSERT_GE(firstBlock, 0) << text.toStdString();
    EXPECT_EQ(text.indexOf("HOTEL DUA LOKASI", firstBlock + 1), -1) << "one card: " << text.toStdString();
    EXPECT_FALSE(text.contains("0 dari 0")) << text.toStdString();
    // the plan, its terms and their dates
    for (const char *shown : {"200.000", "15/01/2025", "15/02/2025", "03/06/2025"})
        EXPECT_TRUE(text.contains(shown)) << shown << " in " << text.toStdString();
    EXPECT_EQ(emptyLabelPairs(text), QStringList{}) << text.toStdString();
    EXPECT_TRUE(cutShort.isEmpty()) << cutShort.join(" | ").toStdString();
}

// The card of a plan over two locations prints the plan's total as its
// SKPDKB, as the grid shows it, so its figures add up: that total less what
// was paid is what remains. A long name and wide amounts stay whole, in the
// small print and in the PDF.
TEST_P(ReceivablesCardTest, APlanOverTwoLocationsPrintsThePlansTotal)
{
    const QString name = QStringLiteral("PT. HOTEL DAN RESTORAN SEJAHTERA ABADI NUSANTARA RAYA INTERNASIONAL TBK");
    addTaxpayer(31, name);
    assessment("sptht", 31, 25, 7, {{"KE", 1}, {"RPKB", 3000000000LL}});
    assessment("sptht", 31, 25, 7, {{"KE", 2}, {"RPKB", 1234567890LL}});
    term("sptht", 31, 25, 7, 1, 2117283945,
         {{"RPSET", 2117283945}, {"THSET", 25}, {"BLSET", 8}, {"HRSET", 4}, {"RPSKP", 3000000000LL}});
    term("sptht", 31, 25, 7, 2, 2117283945, {{"RPSKP", 3000000000LL}});
    chooseKind("Pajak Hotel");
    setNumbers("31");
    list->search();
    ASSERT_EQ(list->gridRows(), 1);
    EXPECT_EQ(shown("Totaltagihan"), QStringList{"4234567890"}) << "RP SKPDKB";

    list->tickAll(true);
    typeOver("cxMaskEdit1", "79");
    ASSERT_NE(list->act("cxButton3"), nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(printedValues("Totaltagihan"), QStringList{"4234567890"});
    EXPECT_EQ(printedValues("Totalangsuran"), QStringList{"2117283945"});
    EXPECT_EQ(printedValues("sisangasur"), QStringList{"2117283945"});
    const QString smallPrint = printedText();
    ASSERT_NE(list->act("cxButton3"), nullptr) << script.texts().join(" / ").toStdString();
    const QString pdf = previewedPdfText(&cutShort);
    for (const QString &text : {smallPrint, pdf}) {
        expectReadable(text,
                       {name + QStringLiteral(" / 31"), QStringLiteral("Jumlah SKPDKB : 4.234.567.890"),
                        QStringLiteral("Jumlah dibayar : 2.117.283.945"),
                        QStringLiteral("Sisa angsuran : 2.117.283.945")},
                       {4234567890LL, 2117283945LL});
        EXPECT_FALSE(text.contains("3.000.000.000")) << "the first location's own SKPDKB: " << text.toStdString();
    }
    EXPECT_TRUE(cutShort.isEmpty()) << cutShort.join(" | ").toStdString();
}
