// The bank's daily receipts: each payment once, for all tellers or for one
// teller's own stamp.
#include "ledger_books_fixture.h"

#include <QComboBox>

class BankReceipts : public LedgerBookTest {
protected:
    static constexpr const char *kWindow = "FormcetakrealisasiBPD";

    static void teller(const QString &name, const QVariant &counter)
    {
        insertRow("tblpengguna", {{"tblpengguna_id", name.toLower().replace(' ', '_')},
                                  {"tblpengguna_nama", name},
                                  {"tblpengguna_password", "hash"},
                                  {"tblloket_id", counter}});
    }

    static QString stamp(const QString &name) { return QStringLiteral("BPDB  %1  09:15    ").arg(name); }

    // The day's bookings of two tellers, one named inside the other's name,
    // and the rows the report never lists.
    void dayFixture()
    {
        teller(QStringLiteral("BUDI"), "1");
        teller(QStringLiteral("BUDI SANTOSO"), "2");
        teller(QStringLiteral("ADMIN"), QVariant()); // no counter: no teller
        const QString budi = stamp(QStringLiteral("BUDI"));
        const QString santoso = stamp(QStringLiteral("BUDI SANTOSO"));
        // a hotel payment with tax, interest and penalty: its tax row only
        ledger({{"RPSET", 1000}, {"BUSKP", 20}, {"DDSKP", 30}, {"KET", budi}, {"NOSSP", "TAX"}});
        ledger({{"PJK", 4}, {"AYT", 6}, {"RPSET", 20}, {"BUSKP", 20}, {"KET", budi}});
        ledger({{"PJK", 4}, {"AYT", 7}, {"RPSET", 30}, {"DDSKP", 30}, {"KET", budi}});
        // a payment of interest and penalty alone: both rows, without a tax amount
        ledger({{"PJK", 4}, {"AYT", 6}, {"RPSET", 50}, {"JENSET", "B"}, {"KET", santoso}, {"NOSSP", "INT"}});
        ledger({{"PJK", 4}, {"AYT", 7}, {"RPSET", 60}, {"JENSET", "B"}, {"KET", santoso}, {"NOSSP", "PEN"}});
        // an asset rental
        ledger({{"PJK", 4}, {"AYT", 23}, {"JEN", 0}, {"RPSET", 700}, {"KET", santoso}, {"NOSSP", "RENT"}});
        // never listed: keyed at the counter, a transfer, a deposit, another day
        ledger({{"NMUK", "BKP     BUDI  05:03:2509:00:00"}, {"KET", budi}});
        ledger({{"LUNAS", "L"}, {"KET", budi}});
        ledger({{"KDBANK", 20}, {"KET", budi}});
        ledger({{"HRSET", 6}, {"KET", budi}});
    }

    ListPrintWindow *openReport(const char *entry) { return openWindow(entry, kWindow); }
};
INSTANTIATE_ON_ENGINES(BankReceipts);

TEST_P(BankReceipts, AllTellersGetEachPaymentOnceInAccountOrder)
{
    dayFixture();
    ListPrintWindow *window = openReport("bpd5");
    ASSERT_TRUE(window);
    EXPECT_EQ(child<QDateEdit>(window, "DateTimePicker2")->date(), QDate(2025, 3, 5)) << "the server's day";
    EXPECT_TRUE(child<QWidget>(window, "DBLookupPetugas")->isHidden());
    EXPECT_TRUE(child<QWidget>(window, "Lblpetugas")->isHidden());
    ASSERT_TRUE(print(kWindow, "cxButton2")) << script.last().toStdString();

    EXPECT_EQ(column("NOSSP"), QStringList({"TAX", "INT", "PEN", "RENT"}));
    EXPECT_EQ(column("RPSET_1"), QStringList({"1000", "0", "0", "700"}));
    EXPECT_EQ(column("AYT_1"), QStringList({"1", "6", "7", "23"}));
    EXPECT_EQ(column("NMREK")[0], "Hotel Bintang Lima");
    EXPECT_EQ(header("namaoperator"), "");
    EXPECT_EQ(header("tglset"), "05 Maret 2025");
    EXPECT_EQ(header("bulan"), "Maret");
    EXPECT_EQ(loginState().NamaTemplate, "laporanharianpenerimaanbpd.fr3");
    expectTemplateDraws(QStringLiteral("laporanharianpenerimaanbpd.fr3"));
}

TEST_P(BankReceipts, ATellerGetsOnlyTheRowsOfTheirOwnStamp)
{
    dayFixture();
    teller(QStringLiteral("BU_I"), "3"); // a wildcard in a name matches only itself
    struct Case {
        const char *teller;
        QStringList rows;
    };
    const Case cases[] = {
        {"BUDI", {"TAX"}},
        {"BUDI SANTOSO", {"INT", "PEN", "RENT"}},
        {"BU_I", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.teller);
        ListPrintWindow *window = openReport("dxBarButton380");
        ASSERT_TRUE(window);
        EXPECT_FALSE(child<QWidget>(window, "DBLookupPetugas")->isHidden());
        pick(window, "DBLookupPetugas", QString::fromLatin1(c.teller));
        const bool printed = print(kWindow, "cxButton2");
        EXPECT_EQ(printed, !c.rows.isEmpty()) << script.last().toStdString();
        if (printed) {
            EXPECT_EQ(column("NOSSP"), c.rows);
            EXPECT_EQ(header("namaoperator"), c.teller);
        } else {
            EXPECT_EQ(script.last(), "Hasil Pencarian Tidak Ditemukan");
        }
        settle();
    }
}

TEST_P(BankReceipts, TheTellerListHoldsOperatorsWithACounterAndOneMustBeChosen)
{
    dayFixture();
    ListPrintWindow *window = openReport("dxBarButton380");
    ASSERT_TRUE(window);
    auto *tellers = child<QComboBox>(window, "DBLookupPetugas");
    QStringList names;
    for (int i = 0; i < tellers->count(); ++i)
        names << tellers->itemText(i);
    EXPECT_EQ(names, QStringList({"", "BUDI", "BUDI SANTOSO"}));

    EXPECT_FALSE(print(kWindow, "cxButton2"));
    EXPECT_EQ(script.last(), "Nama Petugas Harus di Tentukan   !!!");
    settle();
    EXPECT_EQ(FindForm(kWindow), window);

    // the other entry switches the open window to all tellers
    EXPECT_EQ(openReport("bpd5"), window);
    ASSERT_TRUE(print(kWindow, "cxButton2")) << script.last().toStdString();
    EXPECT_EQ(printedRows().size(), 4);
}
