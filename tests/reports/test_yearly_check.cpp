// The per-taxpayer yearly check of payments: what "View" lists and totals,
// and what "CETAK" prints, over a hotel taxpayer's year built here.
#include "yearly_check_fixture.h"

#include "reports/yearly_check_window.h"
#include "ui/number_box.h"

#include <QLabel>

namespace {

// Checks one taxpayer's year of payments in the window, in its totals and on paper. fullYear()
// stores tax records with their ledger rows, and openCheck() opens the window and fills in kind
// and number without running anything. A test then presses "cxButton2" to view or "cxButton3" to
// print, and the two work independently: printing needs no earlier view and leaves the grid alone.
// listed() reads the list again from the database, while total() reads the window's boxes. The
// template choice is tested at the end as a plain function, without a window.
class YearlyPaymentsTest : public BooksWindowTest {
protected:
    void SetUp() override
    {
        BooksWindowTest::SetUp();
        // The base SetUp may skip or fail, and that ends only its own call; the taxpayer must not
        // be inserted after it.
        if (IsSkipped() || HasFatalFailure())
            return;
        taxpayer(1002, QStringLiteral("HOTEL MELATI"));
    }

    // June paid in two ledger rows, with an interest row beside them; a
    // second location in June; July paid twice with equal rows; an SKPDKB
    // of August paid and one of September unpaid under an instalment
    // decision, whose first term is paid; a restaurant record under the
    // same key.
    void fullYear()
    {
        // The two payments below, 60000 and 40000, settle this 100000 exactly, so the tax has to
        // be counted once although it is listed on two rows.
        record("sptht", 1, {{"NOPOK", 1001}, {"BLP", 6}, {"PAJAK", 100000}, {"NOSKP", 11}});
        ledger({{"BLP", 6}, {"RPSET", 60000}, {"NOSSP", "A1"}});
        ledger({{"BLP", 6}, {"RPSET", 40000}, {"NOSSP", "A2"}});
        // Shares the month with the tax but carries PJK 4 and AYT 6. It is neither listed nor
        // added to the totals.
        ledger({{"BLP", 6}, {"PJK", 4}, {"AYT", 6}, {"RPSET", 2000}, {"NMSU", "BUNGA"}});
        record("sptht", 1, {{"NOPOK", 1001}, {"BLP", 6}, {"KE", 2}, {"PAJAK", 20000}});
        ledger({{"BLP", 6}, {"KEP", 2}, {"RPSET", 20000}});
        record("sptht", 1, {{"NOPOK", 1001}, {"BLP", 7}, {"PAJAK", 50000}});
        ledger({{"BLP", 7}, {"RPSET", 25000}});
        // Equal to the row above on purpose: a list that merged duplicates would show 25000 paid
        // in July instead of 50000.
        ledger({{"BLP", 7}, {"RPSET", 25000}});
        // PAJAK is 0, so this record adds nothing to the first total; its 30000 counts only as an
        // SKPDKB.
        record("sptht", 1, {{"NOPOK", 1001}, {"BLP", 8}, {"PAJAK", 0}, {"NOKB", 5}, {"PAJAKP", 30000}});
        ledger({{"BLP", 8}, {"AYSU", "K"}, {"RPSET", 30000}, {"NMSU", "SKPDKB"}});
        // NOANG 3 matches the NOSKP of the terms below. The 20000 enters the totals through those
        // two terms of 10000, and not a second time as an SKPDKB.
        record("sptht", 1, {{"NOPOK", 1001}, {"BLP", 9}, {"PAJAK", 0}, {"NOKB", 6}, {"PAJAKP", 20000}, {"NOANG", 3}});
        // The terms fall due in 9 + 1 = 10 and 9 + 2 = 11, and those are the months the list shows
        // for them, not the 9 of the record.
        for (int term : {1, 2})
            insertRow("angsur", {{"TABEL", "sptht"},
                                 {"NOPOK", 1001},
                                 {"THP", 24},
                                 {"BLP", 9},
                                 {"KE", term},
                                 {"PEND", 4},
                                 {"PAD", 1},
                                 {"PJK", 1},
                                 {"AYT", 1},
                                 {"JEN", 1},
                                 {"NOSKP", 3},
                                 {"THSKP", 24},
                                 {"BLSKP", 9},
                                 {"HRSKP", 20},
                                 {"BLBSKP", 9 + term},
                                 {"RPANG", 10000}});
        // KEP holds the term number here, where the June row with KEP 2 means a location. Only
        // term 1 is paid, so term 2 is listed without a deposit date.
        ledger({{"BLP", 9}, {"KEP", 1}, {"AYSU", "A"}, {"RPSET", 10000}, {"NMSU", "SKPD-A"}});
        // Same taxpayer, year and month in another table; if its 999 reached a hotel total, the
        // round sums expected below would break.
        record("sptrm", 2, {{"NOPOK", 1001}, {"BLP", 6}, {"PAJAK", 999}});
        ledger({{"BLP", 6}, {"AYT", 2}, {"RPSET", 999}});
    }

    // Leaves the year as the window opens with it; the tests store their records in year 24 to
    // match. Neither button is pressed, so the grid is still empty on return.
    YearlyCheckWindow *openCheck(qint64 nopok, const QString &kind = QStringLiteral("Pajak Hotel"))
    {
        auto *w = open(new TFormPembukuanPajakV2);
        choose("lookpajak", kind);
        typeOver("enomor", QString::number(nopok));
        return w;
    }

    // An empty box reads as -1, an amount no test expects, so it cannot pass for a total of 0.
    Decimal total(const char *box) const { return ui.child<NumberBox>(box)->value().value_or(Decimal(-1)); }

    QStringList listed(const char *field) const
    {
        // The key is fixed to hotel taxpayer 1001 in year 24. It does not follow what is chosen in
        // the window, so this suits only tests that view that taxpayer.
        const ListRows rows = readListRows(yearlyPaymentsList({"sptht", 1, 1001, 24}), {});
        QStringList values;
        for (int r = 0; r < rows.rowCount(); ++r)
            values << rows.value(r, QLatin1String(field)).toString();
        return values;
    }
};
INSTANTIATE_ON_ENGINES(YearlyPaymentsTest);

} // namespace

TEST_P(YearlyPaymentsTest, ViewListsEveryPaymentAndSplitsTheTotalsByDocument)
{
    fullYear();
    openCheck(1001);
    QTest::keyClick(ui.child<QLineEdit>("enomor"), Qt::Key_Return); // Enter runs View
    QCoreApplication::processEvents();                              // the count follows the rows
    EXPECT_EQ(messages(), "");
    // Two instalment terms, one paid SKPDKB and five payments of returns: two for June, one for
    // its second location and two for July. The unpaid SKPDKB of September has no row of its own.
    ASSERT_EQ(list->gridRows(), 8);
    // terms by their due month, the paid SKPDKB, then the payments of
    // returns; equal payments stay two rows
    EXPECT_EQ(listed("NMSU"), QStringList({"SKPD-A", "SKPD-A", "SKPDKB", "SSPD", "SSPD", "SSPD", "SSPD", "SSPD"}));
    EXPECT_EQ(listed("BLP"), QStringList({"10", "11", "8", "6", "6", "6", "7", "7"}));
    EXPECT_EQ(list->cell(0, 2), "20/9/2024");                               // TGL SKPD
    EXPECT_EQ(list->cell(1, 6), "//20") << "an unpaid term's deposit date"; // TGL SETOR
    EXPECT_EQ(list->cell(3, 6), "10/7/2024");
    EXPECT_EQ(ui.text("cxDBLabel1"), "HOTEL MAWAR");
    EXPECT_EQ(ui.text("cxDBLabel2"), "JL. HOTEL MAWAR");
    EXPECT_EQ(total("cxCurrencyEdit1"), Decimal(190000)); // 100.000 + 20.000 + 50.000 + two terms
    // 60000 + 40000 + 20000 + 25000 + 25000 for the returns, plus 10000 for the paid term.
    EXPECT_EQ(total("cxCurrencyEdit2"), Decimal(180000));
    EXPECT_EQ(total("cxCurrencyEdit3"), Decimal(30000)); // the paid SKPDKB, once
    EXPECT_EQ(total("cxCurrencyEdit4"), Decimal(30000));
    EXPECT_EQ(statusText, "8 data ditampilkan ");
}

TEST_P(YearlyPaymentsTest, CetakPrintsEverySkpdkbWithItsInstalmentMark)
{
    fullYear();
    openCheck(1001);
    // Printed without viewing first, so rows and header have to come from the print's own search.
    const ReportJob *job = list->act("cxButton3");
    ASSERT_NE(job, nullptr) << messages().toStdString();
    EXPECT_EQ(job->templateName, "PAJAK WP PERTAHUNv2.fr3") << "the first row is a term due in October";
    // Nine rows against eight in the view: the print adds the unpaid SKPDKB of September, marked
    // as paid by instalments.
    EXPECT_EQ(list->printed("NMSU1"),
              QStringList({"SKPD-A", "SKPD-A", "SKPDKB", "SKPDKB di angsur", "SSPD", "SSPD", "SSPD", "SSPD", "SSPD"}));
    // For SKPDKB rows this column carries the NOKB of the record, 5 for August and 6 for
    // September.
    EXPECT_EQ(list->printed("NOSKP").mid(2, 2), QStringList({"5", "6"}));
    EXPECT_EQ(list->header("Namabu").toString(), "HOTEL MAWAR");
    EXPECT_EQ(list->header("judul").toString(), "HOTEL");
    EXPECT_EQ(list->header("tglskrng").toString(), "15 Juni 2024");
    EXPECT_EQ(list->gridRows(), 0) << "the list is neither filled nor cleared";
    const QStringList texts = laidOut();
    EXPECT_TRUE(texts.contains("SKPDKB di angsur"));
    EXPECT_TRUE(texts.contains("Nama Usaha : HOTEL MAWAR   Alamat : JL. HOTEL MAWAR")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("NPWPD : P.1.0001001.1.1")) << texts.join('|').toStdString();
}

// An SKPDKB paid in parts, beside its own interest row: its principal stands
// on its first row alone, on the list and on the print, so the SKPD column
// adds up to the totals under it.
TEST_P(YearlyPaymentsTest, AnSkpdkbPaidInPartsShowsItsPrincipalOnce)
{
    record("sptht", 1, {{"NOPOK", 1001}, {"BLP", 6}, {"PAJAK", 100000}});
    ledger({{"BLP", 6}, {"RPSET", 100000}});
    record("sptht", 1, {{"NOPOK", 1001}, {"BLP", 8}, {"PAJAK", 0}, {"NOKB", 5}, {"PAJAKP", 400000}});
    // Pays 250000 + 100000 = 350000 of the 400000, so part of the principal stays open and
    // principal and payments cannot be mistaken for each other.
    for (int part : {250000, 100000})
        ledger({{"BLP", 8}, {"AYSU", "K"}, {"RPSET", part}, {"NMSU", "SKPDKB"}});
    // AYSU "K" ties this interest to the SKPDKB. Unlike the June interest row in fullYear(), it is
    // listed and counted as paid.
    ledger({{"BLP", 8}, {"AYSU", "K"}, {"PJK", 4}, {"AYT", 6}, {"RPSET", 8000}, {"NMSU", "BNG SKB"}});
    const auto column = [](const ListRows &rows, const char *field) {
        QStringList values;
        Decimal sum;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QVariant value = rows.value(r, QLatin1String(field));
            // A null becomes an empty text but adds 0 to the sum, so the caller can tell a blanked
            // principal from a printed 0.
            values << (value.isNull() ? QString() : Decimal::fromVariant(value).value_or(Decimal()).toString());
            sum += Decimal::fromVariant(value).value_or(Decimal());
        }
        return std::pair{values, sum};
    };

    openCheck(1001);
    ui.press("cxButton2");
    ASSERT_EQ(list->gridRows(), 4) << messages().toStdString();
    EXPECT_EQ(listed("NMSU"), QStringList({"SKPDKB", "SKPDKB", "SKPDKB", "SSPD"}));
    const auto [shown, shownSum] = column(readListRows(yearlyPaymentsList({"sptht", 1, 1001, 24}), {}), "PAJAK");
    EXPECT_EQ(shown, QStringList({"400000", "", "", "100000"}));
    EXPECT_EQ(list->cell(1, 4), "") << "the SKPD column of the second part";
    EXPECT_EQ(total("cxCurrencyEdit3"), Decimal(400000));
    EXPECT_EQ(shownSum, total("cxCurrencyEdit1") + total("cxCurrencyEdit3")) << "the SKPD column adds up";
    // 250000 + 100000 + 8000, the interest included.
    EXPECT_EQ(total("cxCurrencyEdit4"), Decimal(358000));

    const ReportJob *job = list->act("cxButton3");
    ASSERT_NE(job, nullptr) << messages().toStdString();
    const auto [printed, printedSum] = column(list->printedRows(), "PAJAK");
    EXPECT_EQ(printed, QStringList({"400000", "", "", "100000"}));
    EXPECT_EQ(printedSum, Decimal(500000));
    const QStringList texts = laidOut();
    EXPECT_EQ(texts.count("400.000"), 1) << texts.join('|').toStdString();
    // 100000 for the June return plus the 358000 paid on the SKPDKB.
    EXPECT_TRUE(texts.contains("458.000")) << "the payments' sum: " << texts.join('|').toStdString();
}

TEST_P(YearlyPaymentsTest, CetakNamesTheTaxpayerOfTheTypedNumberWhateverWasViewed)
{
    fullYear();
    record("sptht", 1, {{"NOPOK", 1002}, {"BLP", 3}, {"PAJAK", 7000}});
    ledger({{"NOPOK", 1002}, {"BLP", 3}, {"RPSET", 7000}});
    openCheck(1001);
    ui.press("cxButton2");
    // Only the number changes and View is not pressed again, so the window still shows 1001 while
    // the print has to search for 1002, rows and name alike.
    typeOver("enomor", "1002");
    ASSERT_NE(list->act("cxButton3"), nullptr) << messages().toStdString();
    EXPECT_EQ(list->header("Namabu").toString(), "HOTEL MELATI");
    EXPECT_EQ(list->printed("NOPOK"), QStringList({"1002"}));
    EXPECT_EQ(ui.text("cxDBLabel1"), "HOTEL MAWAR") << "the window still shows what View found";
}

TEST_P(YearlyPaymentsTest, NothingFoundChangesNothingAndPrintsNothing)
{
    fullYear();
    openCheck(1001);
    ui.press("cxButton2");
    // 1002 is a known taxpayer but has no records in this test, so the search fails for want of
    // payments, not of a taxpayer.
    typeOver("enomor", "1002");
    ui.press("cxButton2");
    EXPECT_EQ(script.last(), "Data tidak ditemukan");
    // The grid is emptied, while the labels and totals still belong to the earlier view of 1001.
    EXPECT_EQ(list->gridRows(), 0);
    EXPECT_EQ(ui.text("cxDBLabel1"), "HOTEL MAWAR") << "the labels keep what they showed";
    EXPECT_EQ(total("cxCurrencyEdit1"), Decimal(190000));

    script.shown.clear();
    EXPECT_EQ(list->act("cxButton3"), nullptr);
    EXPECT_EQ(messages(), "Data tidak ditemukan");
}

TEST_P(YearlyPaymentsTest, AKindWithoutTableEmptiesTheListOfTheLastView)
{
    fullYear();
    taxKindWithoutTable();
    openCheck(1001);
    ui.press("cxButton2");
    // Makes sure there are rows to remove; without them the 0 expected at the end would prove
    // nothing.
    ASSERT_EQ(list->gridRows(), 8);
    choose("lookpajak", "Pajak Tanpa Tabel");
    script.shown.clear();
    ui.press("cxButton2");
    EXPECT_EQ(messages(), "Data tidak ditemukan");
    EXPECT_EQ(list->gridRows(), 0) << "no rows of another kind stay listed";
}

TEST_P(YearlyPaymentsTest, RefusesWhatItCannotCheck)
{
    taxKindWithoutTable();
    const struct {
        const char *kind; // null: none chosen
        const char *number;
        const char *message;
    } cases[] = {
        {nullptr, "1001", "Pajak harus ditentukan...!!!"},
        {"Pajak Hotel", "", "Nopok harus ditentukan...!!!"},
        {"Pajak Tanpa Tabel", "1001", "Data tidak ditemukan"},
    };
    open(new TFormPembukuanPajakV2);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        // The window is shared by all cases, so the kind of the previous case is taken back before
        // the next one is set.
        ui.child<QComboBox>("lookpajak")->setCurrentIndex(0);
        if (c.kind)
            choose("lookpajak", c.kind);
        typeOver("enomor", c.number);
        // View and CETAK must refuse with the same text, and clearing before each click keeps one
        // button's message from standing in for the other's.
        for (const char *button : {"cxButton2", "cxButton3"}) {
            script.shown.clear();
            WindowDriver::click(window.get(), button);
            EXPECT_EQ(messages(), c.message) << button;
        }
    }
    EXPECT_TRUE(list->jobs.isEmpty());

    typeOver("enomor", "10a,0 1");
    EXPECT_EQ(ui.text("enomor"), "1001") << "only digits are typed";
}

TEST_P(YearlyPaymentsTest, AYearlyFirstRowPrintsOnTheYearlyTemplate)
{
    // BLP 0 marks a record for the whole year, which leads to the v3 template. The SKPDKB of 80000
    // has no ledger row, so it stays unpaid.
    record("sptre", 4, {{"NOPOK", 1001}, {"BLP", 0}, {"PAJAK", 500000}, {"NOKB", 4}, {"PAJAKP", 80000}});
    ledger({{"BLP", 0}, {"AYT", 4}, {"RPSET", 500000}});
    openCheck(1001, QStringLiteral("Pajak Reklame"));
    const ReportJob *job = list->act("cxButton3");
    ASSERT_NE(job, nullptr) << messages().toStdString();
    EXPECT_EQ(job->templateName, "PAJAK WP PERTAHUNv3.fr3");
    EXPECT_EQ(list->printed("NMSU"), QStringList({"SSPD"})) << "an unpaid advertising SKPDKB is not printed";
    EXPECT_EQ(list->header("judul").toString(), "");
    const QStringList texts = laidOut();
    EXPECT_TRUE(texts.contains("2024"));
    EXPECT_TRUE(texts.contains("NPWPD : P.1.0001001.1.1")) << texts.join('|').toStdString();
}

// {3, 0} and {0, 3} show that a first row holding a number decides, whatever follows. After a null
// first row the later ones matter: {null, 0} gives v3, but {null, 0, 5} gives v2. Text that is no
// number ends up with 0 on v3, and an empty list gets no template name.
TEST(YearlyPaymentsTemplate, FollowsTheFirstRowsMonth)
{
    const struct {
        QList<QVariant> months;
        const char *expected;
    } cases[] = {
        {{}, ""},
        {{3, 0}, "PAJAK WP PERTAHUNv2.fr3"},
        {{0, 3}, "PAJAK WP PERTAHUNv3.fr3"},
        {{QVariant(), 0}, "PAJAK WP PERTAHUNv3.fr3"},
        {{QVariant(), 0, 5}, "PAJAK WP PERTAHUNv2.fr3"},
        {{QString("x")}, "PAJAK WP PERTAHUNv3.fr3"},
    };
    for (const auto &c : cases) {
        // With BLP as the only column, each value added below makes a row of its own, in the order
        // given.
        ListRows rows({"BLP"});
        for (const QVariant &m : c.months)
            rows.addValue(m);
        EXPECT_EQ(yearlyPaymentsTemplate(rows), c.expected) << c.months.size();
    }
}
