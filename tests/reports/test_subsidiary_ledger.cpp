// The subsidiary ledger per account: the month's deposits of one account
// and the account's sums of the month, before it and up to it.
#include "document_texts.h"
#include "ledger_books_fixture.h"

#include <QStyledItemDelegate>
#include <QTableView>

// The tests book deposits, open the ledger window from a menu entry, choose an account, year and
// month, and print. They then compare the rows and the three sums in the header: bulanini for the
// month, sd_bulanlalu for the months before it and sd_bulanini for both together.
class SubsidiaryLedger : public LedgerBookTest {
protected:
    static constexpr const char *kWindow = "FormcetakBukupembantu";

    // The hotel account's deposits of 2025 and what must never count.
    void depositsFixture()
    {
        taxpayer(101, 1);
        // The only deposit before March. For March the sums are 200 + 300 = 500 in the month, 100
        // before it and 600 up to it. Columns not given here take the defaults of ledger(), which
        // book into March 2025.
        ledger({{"KDBANK", 20}, {"BLSET", 1}, {"HRSET", 9}, {"RPSET", 100}});
        ledger({{"KDBANK", 20}, {"HRSET", 5}, {"RPSET", 200}, {"NOSSP", "A-200"}});
        // a deposit without a taxpayer: listed without a name
        ledger({{"KDBANK", 20}, {"HRSET", 2}, {"RPSET", 300}, {"NOPOK", 0}, {"NOSSP", "A-300"}});
        // April comes after the printed month and must be in none of the three sums, although it
        // is of the same year.
        ledger({{"KDBANK", 20}, {"BLSET", 4}, {"RPSET", 400}});
        ledger({{"KDBANK", 10}, {"RPSET", 5000}});                // a receipt
        ledger({{"KDBANK", 20}, {"THSET", 24}, {"RPSET", 7000}}); // another year
        ledger({{"KDBANK", 20}, {"AYT", 2}, {"RPSET", 900}});     // another account
    }

    ListPrintWindow *openLedger(const char *entry = "dxBarButton78") { return openWindow(entry, kWindow); }

    // The year and the month have a picker each, and both are set in the same year. The first of
    // the month is used because it exists in every month. An empty account leaves the list as the
    // window opened it.
    void choose(QWidget *window, const QString &account, int year, int month)
    {
        if (!account.isEmpty())
            pick(window, "DBLookupComboBox1", account);
        setDate(window, "DateTimePicker2", QDate(year, 1, 1));
        setDate(window, "DateTimePicker1", QDate(year, month, 1));
    }
};
INSTANTIATE_ON_ENGINES(SubsidiaryLedger);

TEST_P(SubsidiaryLedger, TheMonthsDepositsOfTheAccountWithTheYearsSums)
{
    depositsFixture();
    ListPrintWindow *window = openLedger();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "Form Cetak Buku pembantu Per Rinci Obyek Pajak");
    choose(window, QStringLiteral("Pajak Hotel"), 2025, 3);
    ASSERT_TRUE(print(kWindow, "cxButton2")) << script.last().toStdString();

    // The deposit of day 2 was stored after that of day 5 but comes first: the rows follow the
    // booking day.
    EXPECT_EQ(column("NOSSP"), QStringList({"A-300", "A-200"})) << "in booking order";
    EXPECT_EQ(column("RPSet"), QStringList({"300", "200"}));
    const auto rows = printedRows();
    // A deposit with taxpayer 0 must not be lost through the join to the taxpayers, since its 300
    // is part of the month's sum.
    EXPECT_EQ(rows[0].at("nopok"), "0");
    EXPECT_EQ(rows[0].at("nmrek"), "Hotel Bintang Lima");
    EXPECT_EQ(rows[0].at("bnama"), "") << "a tax account carries no name";
    EXPECT_EQ(header("bulanini"), "500");
    EXPECT_EQ(header("sd_bulanlalu"), "100");
    EXPECT_EQ(header("sd_bulanini"), "600");
    EXPECT_EQ(header("bulanstr"), "Maret 2025");
    EXPECT_EQ(header("judul"), "PAJAK HOTEL");
    EXPECT_EQ(loginState().NamaTemplate, "buku pembantu per rincian obyek penerimaan.fr3");
    // the template it shares with the guarantees' ledger heads it with the account
    installShippedTemplates(loginState().FolderDataAplikasi);
    const PreparedReport report = prepareReport(loginState().FolderDataAplikasi, loginState().NamaTemplate,
                                                mainReports().bindings());
    ASSERT_TRUE(report.document) << report.error.toStdString();
    const QStringList texts = documentTexts(*report.document);
    EXPECT_TRUE(texts.contains("PAJAK HOTEL BULAN Maret 2025")) << texts.join(" | ").toStdString();
    // The log collects what the template could not resolve, so a field name the rows do not carry
    // would show here.
    EXPECT_TRUE(report.document->log.isEmpty())
        << "it names only fields the rows carry: " << report.document->log.join('\n').toStdString();
    EXPECT_FALSE(texts.join(' ').contains("JABONG")) << texts.join(" | ").toStdString();
    // The window goes away only after pending events have run, so the check for it comes after
    // settle().
    settle();
    EXPECT_FALSE(FindForm(kWindow)) << "the preview takes the window's place";
    EXPECT_TRUE(previewGrid());
}

TEST_P(SubsidiaryLedger, JanuaryHasNothingBeforeItAndTheOtherEntryOpensTheSameBook)
{
    depositsFixture();
    ListPrintWindow *window = openLedger("dxBarButton61");
    ASSERT_TRUE(window);
    choose(window, QString(), 2025, 1); // nothing chosen: the first account of the list, the hotel
    ASSERT_TRUE(print(kWindow, "cxButton2")) << script.last().toStdString();
    EXPECT_EQ(column("RPSet"), QStringList({"100"}));
    EXPECT_EQ(header("bulanini"), "100");
    // Nothing before January is a sum of "0" and not an empty field, because the year does have
    // deposits.
    EXPECT_EQ(header("sd_bulanlalu"), "0");
    EXPECT_EQ(header("sd_bulanini"), "100");
    EXPECT_EQ(header("bulanstr"), "Januari 2025");
}

TEST_P(SubsidiaryLedger, AMonthOrYearWithoutDepositsPrintsNothingAndKeepsTheWindow)
{
    depositsFixture();
    struct Case {
        int year, month;
        const char *bulanini, *sdBulanlalu, *sdBulanini;
    };
    // For February the year's deposits are found, so the month is "0" and January's 100 stands in
    // both other sums; March and April are not counted. For 2023 there is nothing to add up and
    // the fields stay empty.
    const Case cases[] = {
        {2025, 2, "0", "100", "100"}, // the year has deposits, the month none
        {2023, 3, "", "", ""},        // a year without any
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        // The window of the first round is still open, as a failed print does not close it, so the
        // menu entry is chosen again while its form exists.
        ListPrintWindow *window = openLedger();
        choose(window, QStringLiteral("Pajak Hotel"), c.year, c.month);
        EXPECT_FALSE(print(kWindow, "cxButton2"));
        EXPECT_EQ(script.last(), "Hasil Pencarian Tidak Ditemukan");
        settle();
        EXPECT_EQ(FindForm(kWindow), window);
        // The header is filled even though print() fails, so the sums can be checked without any
        // printed row.
        EXPECT_EQ(header("bulanini"), c.bulanini);
        EXPECT_EQ(header("sd_bulanlalu"), c.sdBulanlalu);
        EXPECT_EQ(header("sd_bulanini"), c.sdBulanini);
    }
}

TEST_P(SubsidiaryLedger, TheAssetRentalBookReadsPjk4AndCarriesTheTenantsName)
{
    taxpayer(101, 1);
    ledger({{"KDBANK", 20}, {"PJK", 4}, {"AYT", 23}, {"JEN", 0}, {"RPSET", 700}, {"NOSSP", "S-1"}});
    // Same account number and month as the booking above and different only in PJK and amount. If
    // it were counted, the sum would be 709 and there would be two rows.
    ledger({{"KDBANK", 20}, {"PJK", 1}, {"AYT", 23}, {"JEN", 0}, {"RPSET", 9}}); // not a rental booking
    ListPrintWindow *window = openLedger();
    choose(window, QStringLiteral("Sewa Aset Daerah (Titik Reklame)"), 2025, 3);
    ASSERT_TRUE(print(kWindow, "cxButton2")) << script.last().toStdString();
    const auto rows = printedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].at("nossp"), "S-1");
    // A rental booking carries the tenant's name, where the same column is empty for a tax
    // account.
    EXPECT_EQ(rows[0].at("bnama"), "USAHA 101");
    EXPECT_EQ(header("sd_bulanini"), "700");
    expectTemplateDraws(QStringLiteral("buku pembantu per rincian obyek penerimaan.fr3"));
}

TEST_P(SubsidiaryLedger, ThePreviewGridShowsRoundAmountsAsTheOfficeWritesThem)
{
    taxpayer(101, 1);
    const struct {
        int day;
        qint64 amount;
        const char *shown;
    } cases[] = {{1, 500000000, "500.000.000"}, {2, 400000, "400.000"}, {3, 11000000, "11.000.000"}};
    // The days 1, 2 and 3 fix the order of the rows, so row r of the grid belongs to cases[r]
    // below.
    for (const auto &c : cases)
        ledger({{"KDBANK", 20}, {"HRSET", c.day}, {"RPSET", c.amount}});
    choose(openLedger(), QStringLiteral("Pajak Hotel"), 2025, 3);
    ASSERT_TRUE(print(kWindow, "cxButton2")) << script.last().toStdString();
    settle();
    ASSERT_TRUE(previewGrid());
    auto *grid = previewGrid()->findChild<QTableView *>(QStringLiteral("cxGrid1DBTableView1"));
    ASSERT_TRUE(grid);
    // the same headings on both engines, as SQLite names the columns: an
    // alias as written ("RPSet"), a column as the schema declares it
    int amounts = -1, name = -1, kind = -1;
    QStringList headings;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QString heading = grid->model()->headerData(c, Qt::Horizontal).toString();
        headings << heading;
        // The comparison respects case: "RPSET" is the schema's column and a different one from
        // the alias "RPSet", which is checked separately.
        if (heading == "RPSET")
            amounts = c;
        if (heading == "BNAMA")
            name = c;
        if (heading == "HRP") // a number column the deposits leave empty
            kind = c;
    }
    EXPECT_TRUE(headings.contains("RPSet")) << headings.join(", ").toStdString();
    EXPECT_TRUE(headings.contains("NMREK"));
    ASSERT_GE(amounts, 0);
    ASSERT_GE(name, 0);
    ASSERT_GE(kind, 0);
    for (int r = 0; r < 3; ++r) {
        const QModelIndex cell = grid->model()->index(r, amounts);
        SCOPED_TRACE(cases[r].shown);
        // The model holds the plain number; the dots are added by the delegate when the cell is
        // drawn. The test therefore asks the delegate in charge of this very cell, and the cast
        // gives null if it is of another type.
        const auto *delegate = qobject_cast<QStyledItemDelegate *>(grid->itemDelegateForIndex(cell));
        ASSERT_TRUE(delegate);
        EXPECT_EQ(delegate->displayText(cell.data(), QLocale()), cases[r].shown);
        // an empty cell is empty on both engines, a number column's too
        for (int column : {name, kind}) {
            const QModelIndex empty = grid->model()->index(r, column);
            // A text column and a number column are both tried, because an empty number could
            // otherwise come out as "0".
            EXPECT_EQ(delegate->displayText(empty.data(), QLocale()), "") << column;
        }
    }
}
