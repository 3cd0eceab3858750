// The receipts of a year against the targets: the month sums, the target of
// the report year and the four members' groups.
#include "ledger_books_fixture.h"
#include "office_account.h"

// Runs four report windows over one small ledger and compares every printed row with sums worked
// out by hand. Each test loads yearFixture() before it prints, since the expected figures are sums
// over those rows, then opens a window, sets its dates and reads back rows, header fields and
// template name.
class TargetReports : public LedgerBookTest {
protected:
    // Stores one target amount for an account and year. An invalid QVariant as amount leaves the
    // column empty, which yearFixture() uses to show that such a row adds nothing.
    static void target(int org, int ayt, int jen, int thpd, const QVariant &amount)
    {
        insertRow(
            "tblrektarget",
            officeAccount({{"ORG", org}, {"AYT", ayt}, {"JEN", jen}, {"THPD", thpd}, {"TARGETANGGARAN", amount}}));
    }

    // The receipts of 2025 up to March and after it, what never counts, and
    // targets of two years and two sub-kinds.
    void yearFixture()
    {
        // Rows that name no account are expected under hotel account 1.1, which so gets 100 before
        // March, 200 in March and 400 after it.
        ledger({{"BLSET", 1}, {"RPSET", 100}});
        ledger({{"BLSET", 3}, {"RPSET", 200}});
        ledger({{"BLSET", 4}, {"RPSET", 400}});                       // after the month
        ledger({{"JEN", 2}, {"BLSET", 3}, {"RPSET", 50}});            // a second sub-kind
        ledger({{"AYT", 2}, {"BLSET", 5}, {"RPSET", 300}});           // the restaurant: after the month only
        ledger({{"PJK", 4}, {"AYT", 6}, {"BLSET", 3}, {"RPSET", 5}}); // interest: not a regional tax
        ledger({{"PJK", 4}, {"AYT", 23}, {"JEN", 0}, {"RPSET", 70}}); // asset rental
        ledger({{"KDBANK", 20}, {"RPSET", 9999}});                    // a deposit: never
        ledger({{"THSET", 24}, {"RPSET", 8000}});                     // another year
        target(5, 1, 1, 25, 1000);
        target(6, 1, 1, 25, 500);  // a second row of the account and year: they add up
        target(5, 1, 1, 24, 7000); // another year: never
        target(5, 1, 2, 25, 300);
        target(5, 1, 0, 25, QVariant()); // empty: read as 0
        // a sub-account of the same five parts: neither fails nor doubles a row
        insertRow("tblrek",
                  officeAccount({{"AYT", 1}, {"JEN", 1}, {"SUB", 1}, {"NMREK", "Hotel Bintang Lima (Resort)"}}));
    }

    void chooseMonth(QWidget *window, int year, int month)
    {
        // Only the first picker gets the chosen month; the second stays on January. A report that
        // took its month from there would show 100 for March instead of 200.
        setDate(window, "DateTimePicker1", QDate(year, month, 1));
        setDate(window, "DateTimePicker2", QDate(year, 1, 1));
    }

    // The values follow the order of the field list, so a whole row compares with one string list.
    // std::map::at throws for a field the report does not return, which fails the test instead of
    // comparing an empty text.
    static QStringList row(const std::map<QString, QString> &r, const QStringList &fields)
    {
        QStringList values;
        for (const QString &f : fields)
            values << r.at(f);
        return values;
    }
};
INSTANTIATE_ON_ENGINES(TargetReports);

TEST_P(TargetReports, TheMonthlyAttachmentListsEveryAccountWithReceiptsUpToTheMonth)
{
    yearFixture();
    ListPrintWindow *window = openWindow("dxBarButton327", "FcetakLampiranLaporanBulanan");
    ASSERT_TRUE(window);
    EXPECT_EQ(child<QDateEdit>(window, "DateTimePicker1")->date(), QDate(2025, 3, 5));
    pick(window, "ComboBox1", "POS"); // read by no report
    ASSERT_TRUE(print("FcetakLampiranLaporanBulanan", "cxButton1")) << script.last().toStdString();

    const QStringList fields{"ayt", "jen", "bulan_ini", "sd_bulanlalu", "sd_bulanini", "targetanggaran", "nmrek"};
    const auto rows = printedRows();
    // Accounts 1.1, 1.2, 6.1 and 23.0 remain. The restaurant's only receipt is from May, and
    // account 1.0 has a target row but no receipt.
    ASSERT_EQ(rows.size(), 4);
    // 200 of March and 100 of January make 300. The target is 1000 + 500 from the two ORG rows of
    // 2025.
    EXPECT_EQ(row(rows[0], fields), QStringList({"1", "1", "200", "100", "300", "1500", "Hotel Bintang Lima"}));
    EXPECT_EQ(row(rows[1], fields), QStringList({"1", "2", "50", "0", "50", "300", "Hotel Bintang Empat"}));
    // No target row exists for this account; the column must then read 0, not empty.
    EXPECT_EQ(row(rows[2], fields), QStringList({"6", "1", "5", "0", "5", "0", "Bunga Pajak Hotel"}));
    EXPECT_EQ(row(rows[3], fields).mid(0, 6), QStringList({"23", "0", "70", "0", "70", "0"}));
    EXPECT_EQ(header("TGLset"), "05-03-25");
    EXPECT_EQ(header("TGLsetSTR"), "05 Maret 2025");
    EXPECT_EQ(loginState().NamaTemplate, "LAMPIRAN LAPORAN BULANAN.fr3");
    expectTemplateDraws(QStringLiteral("LAMPIRAN LAPORAN BULANAN.fr3"));
    settle();

    // without receipts the preview opens all the same
    window = openWindow("dxBarButton327", "FcetakLampiranLaporanBulanan");
    setDate(window, "DateTimePicker1", QDate(2023, 3, 1));
    // Here print() succeeds with no rows, while the other three windows refuse an empty result
    // with a message.
    EXPECT_TRUE(print("FcetakLampiranLaporanBulanan", "cxButton1"));
    EXPECT_TRUE(printedRows().isEmpty());
}

TEST_P(TargetReports, ThePercentageReportListsTheSubKindsOfTheChosenKind)
{
    yearFixture();
    ListPrintWindow *window = openWindow("dxBarButton328", "Formcetakpersentaserealisasi");
    ASSERT_TRUE(window);
    chooseMonth(window, 2025, 3); // no kind chosen: the first of the list, the hotel
    ASSERT_TRUE(print("Formcetakpersentaserealisasi", "cxButton1")) << script.last().toStdString();
    const QStringList fields{"jen", "bulan_ini", "sd_bulanlalu", "sd_bulanini", "targetanggaran"};
    const auto rows = printedRows();
    // Only the sub-kinds of kind 1 are read, so accounts 6.1 and 23.0 of the monthly attachment do
    // not appear.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(row(rows[0], fields), QStringList({"1", "200", "100", "300", "1500"}));
    EXPECT_EQ(row(rows[1], fields), QStringList({"2", "50", "0", "50", "300"}));
    EXPECT_EQ(header("bulanini"), "");
    EXPECT_EQ(header("sd_bulanini"), "");
    expectTemplateDraws(QStringLiteral("persentase_realisasi_penerimaan_pajak_hotel(OK).fr3"));
    settle();

    // January: nothing before it; the restaurant has receipts only after March
    struct Case {
        const char *kind;
        int month;
        int rows;
    };
    // In January sub-kind 1 has its 100 and sub-kind 2 nothing, as its 50 is from March. One row
    // is left although both have a target.
    for (const Case c : {Case{"Pajak Hotel", 1, 1}, Case{"Pajak Restoran", 3, 0}}) {
        SCOPED_TRACE(c.kind);
        window = openWindow("dxBarButton328", "Formcetakpersentaserealisasi");
        pick(window, "DBLookupComboBox1", QString::fromLatin1(c.kind));
        chooseMonth(window, 2025, c.month);
        EXPECT_EQ(print("Formcetakpersentaserealisasi", "cxButton1"), c.rows > 0);
        if (c.rows == 0) {
            EXPECT_EQ(script.last(), "Hasil Pencarian Tidak Ditemukan");
            continue;
        }
        // The target is that of the whole year, 1500 in January as in March.
        EXPECT_EQ(row(printedRows()[0], fields), QStringList({"1", "100", "0", "100", "1500"}));
        settle();
    }
}

TEST_P(TargetReports, TheRegionalReportsGroupByKindOrSubKindWithTheirOwnTargets)
{
    yearFixture();
    struct Case {
        const char *entry, *window;
        QList<QStringList> rows;
    };
    const QStringList fields{"ayt",        "bulanini", "sd_bulanlalu", "sd_bulanini", "targetanggaran",
                             "nmrekening", "rekening"};
    // By kind the hotel's sub-kinds add up: 200 + 50 = 250 for March and 1500 + 300 + 0 = 1800 as
    // target. The restaurant's receipt of May is too late for the sums, yet its row is listed with
    // zeros. The rekening ends with the kind in the first report and gets the sub-kind as one more
    // part in the second.
    const Case cases[] = {
        {"dxBarButton281",
         "FormcetakRealisasipajakD",
         {{"1", "250", "100", "350", "1800", "Pajak Hotel", "1.20.5.0.0.1.0.4.1.1.1"},
          {"2", "0", "0", "0", "0", "Pajak Restoran", "1.20.5.0.0.1.0.4.1.1.2"}}},
        {"dxBarButton282",
         "FormcetakRealisasipajakDetail",
         {{"1", "200", "100", "300", "1500", "Hotel Bintang Lima", "1.20.5.0.0.1.0.4.1.1.1.1"},
          {"1", "50", "0", "50", "300", "Hotel Bintang Empat", "1.20.5.0.0.1.0.4.1.1.1.2"},
          {"2", "0", "0", "0", "0", "Restoran", "1.20.5.0.0.1.0.4.1.1.2.1"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        ListPrintWindow *window = openWindow(c.entry, c.window);
        ASSERT_TRUE(window);
        EXPECT_EQ(child<QDateEdit>(window, "DateTimePicker1")->date(), QDate(2025, 3, 5));
        chooseMonth(window, 2025, 3);
        ASSERT_TRUE(print(c.window, "cxButton1")) << script.last().toStdString();
        const auto rows = printedRows();
        ASSERT_EQ(rows.size(), c.rows.size());
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_EQ(row(rows[i], fields), c.rows[i]) << i;
        EXPECT_EQ(header("bulan"), "Maret");
        EXPECT_EQ(header("tahun"), "2025");
        // Both pickers stand on the 1st, so the day printed here is not the one chosen there.
        EXPECT_EQ(header("tanggal"), "05 Maret 2025");
        EXPECT_EQ(loginState().NamaTemplate, "Laporan realisasi penerimaan Pembukuan.fr3");
        expectTemplateDraws(QStringLiteral("Laporan realisasi penerimaan Pembukuan.fr3"));
        settle();

        window = openWindow(c.entry, c.window);
        chooseMonth(window, 2023, 3);
        // No zero rows stand in for a year without ledger rows; the print is refused.
        EXPECT_FALSE(print(c.window, "cxButton1"));
        EXPECT_EQ(script.last(), "Hasil Pencarian Tidak Ditemukan");
        settle();
    }
}
