/*
 * Checks the rules in which the return windows differ: who may type a reduction, when the received
 * date recounts the tax, and which account sets the rate, the label and the audit text. The tests
 * add a taxpayer, open a window, press Processing, fill boxes and compare the displayed texts, and
 * some then save and read the row back. Messages shown by the window collect in script, which is
 * cleared where a test wants just the later ones. Where lateness matters, today is pinned before
 * the window opens, because interest depends on the dates.
 */
#include "test_return_variants.h"

#include "shell/routines.h"
#include "taxrecord/account_picker.h"

#include <QAction>

namespace {

const QString kPersenSalah = "Keringanan harus antara 0 sampai 100 %...!!!";

class ReturnVariantRulesTest : public VariantWindowTest {
protected:
    // Picks an account by name in the account picker of the window, as the
    // operator does with the ellipsis and "Pilih".
    void pickAccount(const QString &name)
    {
        // The first action of the account box opens the picker, which is then looked up by its
        // form name. A failed ASSERT leaves this helper but not the calling test, so the test goes
        // on with the old account.
        child<QLineEdit>("cxButtonEdit1")->actions().first()->trigger();
        auto *picker = qobject_cast<AccountPicker *>(FindForm("formpilihrekening"));
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->refrekening()->locate("NMREK", name)) << name.toStdString();
        picker->pilih();
        // Objects given to deleteLater wait for the event loop. Delivering those events here
        // destroys them before the test goes on, so a later lookup does not meet a closed picker.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
INSTANTIATE_ON_ENGINES(ReturnVariantRulesTest);

} // namespace

TEST_P(ReturnVariantRulesTest, ReductionIsTypedInTheRestaurantAndSwiftletWindows)
{
    struct Case {
        // A reference is enough, as the variants are namespace constants that outlive the table.
        const Variant &variant;
        int gol;
        const char *bbu;
        bool typed;
    };
    const Case cases[] = {
        {kRestaurant, 3, "0201", true},
        {kParking, 2, "0701", false},
        {kEntertainment, 4, "0301", false},
        {kSwiftlet, 1, "0901", true},
    };
    pinToday(QDate(2025, 4, 5)); // in time: no interest
    // Each case counts up to its own taxpayer, 1101 to 1104, so no return of an earlier case gets
    // in the way.
    int nopok = 1100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant.name);
        addTaxpayerOf(++nopok, c.gol, QString::fromLatin1(c.bbu));
        openWindow(c.variant);
        process(nopok, 3);
        // For parking and entertainment the test ends here: with the box disabled there is nothing
        // to type.
        EXPECT_EQ(enabled("edbkeringanan"), c.typed);
        if (!c.typed)
            continue;
        // more than the whole tax is never remitted: no negative tax
        typeAndLeave("edbomsetbulanan", "100000");
        script.shown.clear();
        typeAndLeave("edbkeringanan", "150");
        EXPECT_EQ(script.texts(), QStringList{kPersenSalah});
        // The refused 150 % leaves the full tax standing: 10 % of 100.000 is 10.000.
        EXPECT_EQ(text("cxDBCurrencyEdit1"), "10.000,00");
        // Saving checks the percentage again, so the same message comes a second time and no row
        // is written.
        save();
        EXPECT_EQ(script.texts(), (QStringList{kPersenSalah, kPersenSalah}));
        EXPECT_EQ(count(c.variant.table), 0);
        // half of 10 % of 100.000 is remitted
        typeAndLeave("edbkeringanan", "50");
        EXPECT_EQ(text("cxDBCurrencyEdit1"), "5.000,00");
        EXPECT_EQ(text("cxedtpajak"), "5.000,00");
        save();
        // The row keeps the percentage, the remitted amount and the remaining tax apart: 10.000 at
        // 50 % gives 5.000 remitted and 5.000 to pay.
        const QSqlRecord r = firstRow(c.variant.table);
        EXPECT_EQ(r.value("PCRING").toInt(), 50);
        EXPECT_EQ(money(r, "RPRING"), Decimal(5000));
        EXPECT_EQ(money(r, "PAJAK"), Decimal(5000));
    }
}

TEST_P(ReturnVariantRulesTest, ReceivedDateRoundsTheTaxAgainOnlyInTheEntertainmentWindow)
{
    struct Case {
        const Variant &variant;
        int gol;
        const char *bbu;
        const char *turnoverBox, *turnover;
        // 25.000,00 is 25 % of 100.000 counted anew, replacing the typed 1. 1,00 means that the
        // operator's own figure stayed.
        const char *taxAfterRecount;
    };
    const Case cases[] = {
        {kEntertainment, 4, "0306", "edbomsetbulanan", "100000", "25.000,00"},
        {kParking, 2, "0701", "edbomsetbulanan", "100000", "1,00"},
        // a daily return's tax does not come from the monthly turnover
        {kEntertainment, 4, "0306", "edbomsetharian", "1000", "1,00"},
    };
    pinToday(QDate(2025, 4, 5));
    int nopok = 1200;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.variant.name) + " " + c.turnoverBox);
        addTaxpayerOf(++nopok, c.gol, QString::fromLatin1(c.bbu));
        openWindow(c.variant);
        process(nopok, 3);
        typeAndLeave(c.turnoverBox, c.turnover);
        // This has to follow the turnover, since leaving the turnover box computes the tax and
        // would replace the typed value.
        typeAndLeave("cxDBCurrencyEdit1", "1"); // the operator overwrites the tax
        // The picked day is the pinned today, so the choice of a date alone sets off the recount,
        // without any lateness.
        pickDay("cxDateterimaspt", QDate(2025, 4, 5));
        EXPECT_EQ(text("cxDBCurrencyEdit1"), c.taxAfterRecount);
    }
}

TEST_P(ReturnVariantRulesTest, EntertainmentComputesWithTheRateOfThePickedAccount)
{
    addTaxpayerOf(1301, 4, "0306"); // karaoke, 25 %
    pinToday(QDate(2025, 4, 10));
    openWindow(kEntertainment);
    process(1301, 3);
    // The first account follows from the business type; the pick below replaces it.
    EXPECT_EQ(text("lblrekening"), "Karaoke");
    pickAccount("Diskotik dan Klub Malam"); // 35 %
    EXPECT_EQ(text("lblrekening"), "Diskotik dan Klub Malam");
    // The code ends in AYT 3, JEN 5 and SUB 0; the same JEN is expected in the saved row.
    EXPECT_EQ(text("cxButtonEdit1"), "1.20.5.0.0.1.0.4.1.1.3.5.0");

    typeAndLeave("edbomsetbulanan", "100000");
    // 35 % of 100.000. The first account's 25 % would have given 25.000.
    EXPECT_EQ(text("cxDBCurrencyEdit1"), "35.000,00");
    EXPECT_EQ(text("edbbungaspt"), "0,00");
    // received on 16 May: two months late, 2 % of the tax for each
    pickDay("cxDateterimaspt", QDate(2025, 5, 16));
    // 35.000 x 2 % x 2 months = 1.400. The interest has its own box and leaves the tax at 35.000;
    // the total to pay is 36.400.
    EXPECT_EQ(text("edbbungaspt"), "1.400,00");
    EXPECT_EQ(text("cxDBCurrencyEdit1"), "35.000,00");
    EXPECT_EQ(text("cxedtpajak"), "36.400,00");
    save();

    const QSqlRecord r = firstRow("spthi");
    EXPECT_EQ(money(r, "TARIFPC"), Decimal(35));
    EXPECT_EQ(r.value("JEN").toInt(), 5);
    // The tax is saved without the interest, which goes into BUSPT.
    EXPECT_EQ(money(r, "PAJAK"), Decimal(35000));
    EXPECT_EQ(money(r, "BUSPT"), Decimal(1400));
    EXPECT_EQ(r.value("HRTSPT").toInt(), 16);
    // The audit text must name the picked account, not the Karaoke account the return started
    // with.
    EXPECT_TRUE(auditRows().last().startsWith("Entri data Pendataan Diskotik dan Klub Malam TH:25 BL:3"));
}

TEST_P(ReturnVariantRulesTest, SwiftletNestAccountComesFromTheOwnersOrTheBusinesssType)
{
    struct Case {
        const char *bbu, *pbu;
        bool served;
    };
    // Either type may lead to the account. In the first case 9999 has none, so the owner's 0901
    // decides; in the last case neither type belongs to swiftlet nests, and the message appears.
    const Case cases[] = {
        {"9999", "0901", true}, // only the owner's business type has an account
        {"0901", "", true},
        {"", "0901", true},
        {"9999", "0101", false},
    };
    int nopok = 1400;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.bbu) + "/" + c.pbu);
        addTaxpayerOf(++nopok, 1, QString::fromLatin1(c.bbu), QString::fromLatin1(c.pbu));
        openWindow(kSwiftlet);
        // Cleared after opening, so that just the messages of Processing are compared.
        script.shown.clear();
        process(nopok, 3);
        EXPECT_EQ(script.texts(), c.served ? QStringList{} : QStringList{"Bukan WP Pajak Burung Walet...!!!"});
        // A refused taxpayer still gets an account code in the box, one ending in 1.1.0 instead of
        // 9.1.0.
        EXPECT_EQ(text("cxButtonEdit1"), c.served ? "1.20.5.0.0.1.0.4.1.1.9.1.0" : "1.20.5.0.0.1.0.4.1.1.1.1.0");
    }
}

TEST_P(ReturnVariantRulesTest, SwiftletNestLabelsFollowThePickedAccountAndProcessingResetsTheTotal)
{
    // A second swiftlet account at 5 %. Its key columns, read in this order, form the code
    // 1.20.5.0.0.1.0.4.1.1.9.2.0 that the window shows after the pick.
    runSql(recordDb(), "INSERT INTO tblrek (URS, PEM, ORG, PRG, KGT, DIN, BID, PEND, PAD, PJK, AYT, JEN, SUB, "
                       "NMREK, PCT) VALUES (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 9, 2, 0, 'Sarang Walet Gua Alam', 5)");
    addTaxpayerOf(1501, 1, "0901");
    pinToday(QDate(2025, 4, 5));
    openWindow(kSwiftlet);
    process(1501, 3);
    typeAndLeave("edbomsetbulanan", "100000");
    EXPECT_EQ(text("cxedtpajak"), "10.000,00");
    // Processing again starts the return afresh
    process(1501, 3);
    EXPECT_EQ(text("cxedtpajak"), "0,00");

    pickAccount("Sarang Walet Gua Alam");
    EXPECT_EQ(text("lblrekening"), "Sarang Walet Gua Alam");
    EXPECT_EQ(text("cxButtonEdit1"), "1.20.5.0.0.1.0.4.1.1.9.2.0");
    // The turnover is typed again because Processing cleared the total. At the picked 5 % the tax
    // is 5.000, not the 10.000 of the first account.
    typeAndLeave("edbomsetbulanan", "100000");
    EXPECT_EQ(text("cxDBCurrencyEdit1"), "5.000,00");
    save();
    const QSqlRecord r = firstRow("sptbr");
    EXPECT_EQ(r.value("NOPOK").toInt(), 1501);
    EXPECT_EQ(r.value("JEN").toInt(), 2);
    EXPECT_EQ(money(r, "TARIFPC"), Decimal(5));
    EXPECT_TRUE(auditRows().last().startsWith("Entri data Pendataan Sarang Walet Gua Alam TH:25 BL:3"));
}
