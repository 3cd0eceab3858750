/*
 * Books receipts through the fixture, then checks what the deposit slip queries make of them for
 * one day: the total printed for an account and the list of accounts offered per slip kind. The
 * two database tests write receipts first and read back through the helpers, so expected values
 * depend on the fixture's default receipt fields. The header test works on a hand-made account and
 * needs no receipts.
 */
#include "cash_fixture.h"

#include "payments/deposit_slip.h"

namespace {

// Receipts written without HRSET are expected on this day, so it has to agree with the fixture's
// default date.
const QDate kDay(2025, 4, 5);

class DepositSlipTest : public CashTest {
protected:
    QStringList accounts(SlipKind kind)
    {
        QStringList list;
        for (const SlipAccount &a : slipAccounts(kind, kDay))
            list << a.ayat + " " + a.name;
        return list;
    }

    Decimal total(SlipKind kind, int pjk, int ayt, int jen = 0)
    {
        const SlipAccount account{QString(), 4, 1, pjk, ayt, jen, QString()};
        const QList<QStringList> rows = rowsOf(slipTotal(kind, account, kDay), {"setoran"});
        EXPECT_EQ(rows.size(), 1);
        // The size check above does not stop the function, so an empty result must be caught
        // before indexing. A blank total becomes -1, which no sum of the positive receipts here
        // can equal.
        return rows.isEmpty() || rows[0][0].isEmpty() ? Decimal(-1) : *Decimal::fromVariant(rows[0][0]);
    }
};
INSTANTIATE_ON_ENGINES(DepositSlipTest);

// The rows the tax slip must leave out carry 1, 2, 4, 8 and 16, so a wrong total names the rows
// that leaked in: 120005 would mean the stamped row and the treasurer's. The penalty total is 5000
// + 700, though those rows carry a stamp name or a transfer mark.
TEST_P(DepositSlipTest, TheTaxSlipCountsOnlyTheTellersRowsAndThePenaltySlipEveryRow)
{
    receipt({{"RPSET", 100000}});                                         // counted
    receipt({{"RPSET", 20000}, {"JEN", 2}});                              // counted
    receipt({{"RPSET", 1}, {"NMUK", "BKP     kasir  05:04:2509:00:00"}}); // counter stamp
    receipt({{"RPSET", 2}, {"LUNAS", "L"}});                              // transfer
    receipt({{"RPSET", 4}, {"NOPOK", 0}, {"KDSET", 2}, {"KDBANK", 20}});  // treasurer's deposit
    receipt({{"RPSET", 8}, {"JEN", 0}});                                  // heading account
    receipt({{"RPSET", 16}, {"HRSET", 6}});                               // another day
    receipt({{"RPSET", 5000}, {"PJK", 4}, {"AYT", 7}, {"JEN", 1}, {"NMUK", "BKP     kasir"}});
    receipt({{"RPSET", 700}, {"PJK", 4}, {"AYT", 7}, {"JEN", 1}, {"LUNAS", "L"}, {"KDBANK", 20}});
    receipt({{"RPSET", 300}, {"AYT", 8}, {"JEN", 0}}); // groundwater counts its heading account

    EXPECT_EQ(total(SlipKind::Tax, 1, 1), Decimal(120000));
    EXPECT_EQ(total(SlipKind::Tax, 1, 8), Decimal(300));
    EXPECT_EQ(total(SlipKind::Penalty, 4, 7, 1), Decimal(5700));
    EXPECT_EQ(total(SlipKind::Penalty, 4, 7, 2), Decimal(-1)); // nothing: no total to print
}

TEST_P(DepositSlipTest, TheListsHoldTheAccountsWithReceiptsOnTheDay)
{
    receipt({{"AYT", 1}, {"JEN", 3}});
    receipt({{"AYT", 3}, {"JEN", 1}});
    receipt({{"PJK", 4}, {"AYT", 7}, {"JEN", 2}}); // a penalty row does not bring its tax kind
    receipt({{"AYT", 2}, {"JEN", 1}, {"HRSET", 6}});

    EXPECT_EQ(accounts(SlipKind::Tax), QStringList({"4.1.1.1 0 Pajak Hotel", "4.1.1.3 0 Pajak Hiburan"}));
    EXPECT_EQ(accounts(SlipKind::Penalty), QStringList({"4.1.4.7.2 Denda Pajak Restoran"}));
}

TEST(DepositSlipHeader, NamesTheAccountOfTheTotalAndTheOperatorOnTheTaxSlip)
{
    const SlipAccount penalty{"Denda Pajak Hotel", 4, 1, 4, 7, 1, "4.1.4.7.1"};
    const auto header = slipHeader(SlipKind::Penalty, penalty, kDay, "Kasir");
    ASSERT_EQ(header.size(), 4);
    EXPECT_EQ(header[0], qMakePair(QString("ayat"), QVariant("4.1.4.7.1")));
    EXPECT_EQ(header[1], qMakePair(QString("namarekening"), QVariant("Denda Pajak Hotel")));
    EXPECT_EQ(header[2], qMakePair(QString("tanggalsetor"), QVariant("05 April 2025")));

    // The same account goes in again, so only the slip kind can turn the second entry from account
    // name to operator.
    const auto taxHeader = slipHeader(SlipKind::Tax, penalty, kDay, "Kasir");
    EXPECT_EQ(taxHeader[1], qMakePair(QString("namaoperator"), QVariant("Kasir")));
}

} // namespace
