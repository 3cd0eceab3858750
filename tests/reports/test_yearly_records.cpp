// The older per-taxpayer yearly check: each record of the year with what was
// paid on it, its SKPDKB and its instalments.
#include "yearly_check_fixture.h"

#include "reports/yearly_check_window.h"
#include "ui/number_box.h"

namespace {

class YearlyRecordsTest : public BooksWindowTest {
protected:
    // June at location 1 paid, with an SKPDKB paid and two instalment
    // payments (their location holds the term number), an interest row and
    // a restaurant payment under the same key; June at location 2 unpaid;
    // July unpaid.
    static void year()
    {
        record("sptht", 1,
               {{"NOPOK", 1001},
                {"BLP", 6},
                {"PAJAK", 100000},
                {"NOSKP", 11},
                {"RPSSP", 100000},
                {"THSSP", 24},
                {"BLSSP", 7},
                {"HRSSP", 10},
                {"NOKB", 5},
                {"RPKB", 33000},
                {"THKB", 24},
                {"BLKB", 8},
                {"HRKB", 1}});
        ledger({{"BLP", 6}, {"RPSET", 100000}});
        ledger({{"BLP", 6}, {"AYSU", "K"}, {"RPSET", 33000}});
        ledger({{"BLP", 6}, {"KEP", 1}, {"AYSU", "A"}, {"RPSET", 5000}});
        ledger({{"BLP", 6}, {"KEP", 2}, {"AYSU", "A"}, {"RPSET", 5000}});
        ledger({{"BLP", 6}, {"PJK", 4}, {"AYT", 6}, {"RPSET", 2000}});
        ledger({{"BLP", 6}, {"AYT", 2}, {"RPSET", 999}});
        record("sptht", 1, {{"NOPOK", 1001}, {"BLP", 6}, {"KE", 2}, {"PAJAK", 20000}});
        record("sptht", 1, {{"NOPOK", 1001}, {"BLP", 7}, {"PAJAK", 50000}});
    }

    void openCheck()
    {
        open(new TFormPembukuanPajak);
        choose("lookpajak", QStringLiteral("Pajak Hotel"));
        typeOver("enomor", QStringLiteral("1001"));
    }

    Decimal total(const char *box) const { return ui.child<NumberBox>(box)->value().value_or(Decimal(-1)); }
};
INSTANTIATE_ON_ENGINES(YearlyRecordsTest);

} // namespace

TEST_P(YearlyRecordsTest, CariListsEachRecordWithWhatWasPaidOnIt)
{
    year();
    openCheck();
    EXPECT_EQ(ui.text("cxButton2"), "Cari");
    EXPECT_EQ(ui.driven()->findChild<QWidget *>("cxButton5"), nullptr) << "no taxpayer search here";
    list->search();
    EXPECT_EQ(messages(), "");
    ASSERT_EQ(list->gridRows(), 3);
    const ListRows rows = readListRows(yearlyRecordsList({"sptht", 1, 1001, 24}), {});
    // its SKPDKB's payment and both instalment payments, on the record that
    // holds the period's plan alone; its own payment is its RPSSP
    EXPECT_EQ(Decimal::fromVariant(rows.value(0, "jumlah")), Decimal(43000));
    EXPECT_TRUE(rows.value(1, "jumlah").isNull());
    EXPECT_TRUE(rows.value(2, "jumlah").isNull());
    const struct {
        int row, column;
        const char *shown;
    } cells[] = {
        {0, 4, "10/7/2024"}, {0, 6, "8"}, {0, 9, "1/8/2024"}, // payment date, SKPDKB month and date
        {2, 4, "//20"},      {2, 6, "0"}, {2, 9, ""},         // nothing paid, no SKPDKB
    };
    for (const auto &c : cells)
        EXPECT_EQ(list->cell(c.row, c.column), c.shown) << c.row << "," << c.column;
    EXPECT_EQ(ui.text("cxDBLabel1"), "HOTEL MAWAR");
    EXPECT_EQ(total("cxCurrencyEdit1"), Decimal(170000));
    EXPECT_EQ(total("cxCurrencyEdit2"), Decimal(100000));
    EXPECT_EQ(total("cxCurrencyEdit3"), Decimal(33000));
    EXPECT_EQ(total("cxCurrencyEdit4"), Decimal(43000)) << "each payment once across the totals";
    EXPECT_EQ(statusText, "3 data ditampilkan ");
}

TEST_P(YearlyRecordsTest, CetakPrintsTheRecordsAndAnEmptyListBeforeTheMessage)
{
    year();
    openCheck();
    const ReportJob *job = list->act("cxButton3");
    ASSERT_NE(job, nullptr) << messages().toStdString();
    EXPECT_EQ(job->templateName, "PAJAK WP PERTAHUN.fr3");
    EXPECT_EQ(list->printed("BLP"), QStringList({"6", "6", "7"}));
    EXPECT_EQ(list->printed("BNAMA"), QStringList(3, "HOTEL MAWAR")) << "every taxpayer column comes along";
    EXPECT_EQ(list->header("judul").toString(), "HOTEL");
    EXPECT_EQ(list->header("berdasar").toString(), "JIN");
    EXPECT_EQ(messages(), "");
    EXPECT_TRUE(laidOut().contains("Berdasarkan : JIN"));

    typeOver("enomor", QStringLiteral("1002"));
    ASSERT_NE(list->act("cxButton3"), nullptr) << "the empty list is printed";
    EXPECT_TRUE(list->printedRows().isEmpty());
    EXPECT_EQ(messages(), "Data tidak ditemukan");
}
