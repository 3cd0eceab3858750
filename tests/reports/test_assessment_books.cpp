// The books of assessments as members of the control-book window: the
// assessed-months recap of each kind (and the groundwater volume), the
// SKPDKB book and list, the SKPD-A book and the SKPD realisation recap.
#include "control_book_fixture.h"
#include "office_account.h"

#include "report/report_document.h"
#include "report/report_output.h"
#include "report/report_preview.h"
#include "reports/assessment_books_query.h"

#include <QPushButton>

#include <cmath>

// Drives the control-book windows as an operator would and checks what each print hands over: the
// rows, the header fields, the chosen template and any message. A test writes assessments, ledger
// rows or instalment terms with the helpers, opens a window by its menu entry, lets press() fill
// in the kind and year and click, and reads the rows back through rowsByTaxpayer(). The printed
// rows, loginState() and the message script are shared state that later prints change, so results
// are read before the next press. One test leaves the windows out and runs the realisation query
// directly.
class AssessmentBooks : public ControlBookTest {
protected:
    // The entry opens the window and the window name finds it again with FindForm(), so the two
    // must belong together.
    struct Member {
        const char *entry, *window;
    };
    // This window has two prints: cxButton1 gives the book of paid assessments by month, cxButton2
    // the list of single assessments with their arrears.
    static constexpr Member kUnderpayment{"dxBarButton335", "FormcetakBukukendaliSKPDKB"};
    static constexpr Member kInstalment{"dxBarButton334", "FormcetakBukukendaliSKPDAngsur"};
    static constexpr Member kRealisation{"R", "FormcetakRealisasiSKPD"};

    ControlBookWindow *open(const Member &m) { return openBook(m.entry, m.window); }

    // Chooses the kind and year and presses the button; true when it printed.
    bool press(ControlBookWindow *book, const char *button, const QString &kind, const QString &year)
    {
        pick(book, "DBLookupComboBox1", kind);
        type(book, "Edit13", year);
        // Closing the rows before the click keeps the result of an earlier print from being read
        // as the result of this one.
        mainReports().closeRows();
        // Counted after the boxes are filled, so only a message raised by the click itself makes
        // the press a failure.
        const qsizetype shown = script.texts().size();
        click(book, button);
        return script.texts().size() == shown; // no message
    }

    static QStringList kindsOffered(QWidget *window)
    {
        auto *box = child<QComboBox>(window, "DBLookupComboBox1");
        QStringList kinds;
        // Index 0 is the blank choice that stands for no kind, so the offered kinds start at 1.
        for (int i = 1; i < box->count(); ++i)
            kinds << box->itemText(i);
        return kinds;
    }

    // An underpayment assessment of 20<thp>/<blp>, at location `ke`.
    void underpayment(const QString &table, int ayt, int nopok, int thp, int blp, const QVariant &ke, int rpkb,
                      const NamedValues &more = {})
    {
        // The defaults add up: for an rpkb of 1000 the principal PAJAKP is 900, and BUKB 60 with
        // NAKB 40 make up the other 100. BLBKB is the month after the period, so a blp of 12 would
        // give month 13; keep the periods below that.
        NamedValues columns{{"KE", ke},
                            {"RPKB", rpkb},
                            {"NOKB", ++letter},
                            {"PAJAKP", rpkb - 100},
                            {"BUKB", 60},
                            {"NAKB", 40},
                            {"ADKB", 0},
                            {"THBKB", thp},
                            {"BLBKB", blp + 1},
                            {"HRBKB", 15},
                            {"SPT_BULANKBAWAL", blp},
                            {"SPT_BULANKBAKHIR", blp}};
        // The caller's values replace the defaults, nulls included, which is how a test takes away
        // BUKB or HRP. The two null amounts given to record() leave RPKB as the sum assessed here.
        overrideValues(columns, more);
        record(table, ayt, nopok, thp, blp, QVariant(), QVariant(), columns);
    }

    // One ledger row of an SKPDKB payment booked on 20<thset>-<blset>-<hrset>.
    static void ledger(int nopok, int thp, int blp, const QVariant &hrp, const QVariant &kep, int ayt, int rpset,
                       const NamedValues &more = {})
    {
        // The defaults describe a tax row booked on 16-6-1. Calls override only what makes their
        // row special, so this date shows up in the expected list wherever a test gives no other.
        // hrp and kep are variants because a monthly record is matched by rows that have neither.
        NamedValues columns{{"NOPOK", nopok},   {"THP", thp},  {"BLP", blp},     {"HRP", hrp},  {"KEP", kep},
                            {"PEND", 4},        {"PAD", 1},    {"PJK", 1},       {"AYT", ayt},  {"JEN", 1},
                            {"NMSU", "SKPDKB"}, {"AYSU", "K"}, {"RPSET", rpset}, {"THSET", 16}, {"BLSET", 6},
                            {"HRSET", 1},       {"KDBANK", 10}};
        overrideValues(columns, more);
        insertRow("seto", columns);
    }

    // One instalment term of a plan over the period 20<thp>/<blp> of `table`.
    static void term(const QString &table, int nopok, int thp, int blp, int ke, int dueYear, int dueMonth, int rpang,
                     const QVariant &rpset)
    {
        // The interest is fixed at 20 on top of rpang. A first term of 300 is therefore settled by
        // an rpset of 320, while an unpaid term of 400 is expected as -400 and not -420. A null
        // rpset means nothing was paid.
        insertRow("angsur", {{"TABEL", table},
                             {"NOPOK", nopok},
                             {"THP", thp},
                             {"BLP", blp},
                             {"HRP", 0},
                             {"KE", ke},
                             {"PEND", 4},
                             {"PAD", 1},
                             {"PJK", 1},
                             {"AYT", 1},
                             {"THBSKP", dueYear},
                             {"BLBSKP", dueMonth},
                             {"HRBSKP", 10},
                             {"RPANG", rpang},
                             {"RPBUNGA", 20},
                             {"RPSET", rpset}});
    }

    // The printed rows keyed "nopok/thp", each a map of its fields.
    static std::map<QString, std::map<QString, QString>> rowsByTaxpayer()
    {
        // A later row with the same key replaces an earlier one, so the size counts taxpayer and
        // year pairs and not printed rows. The map also sorts by key, so a check of the printed
        // order has to read printedRows() itself.
        std::map<QString, std::map<QString, QString>> rows;
        for (const auto &row : printedRows())
            rows[row.at("nopok") + '/' + row.at("thp")] = row;
        return rows;
    }

    static qint64 money(const std::map<QString, QString> &row, const char *field)
    {
        // Parsing as a double and rounding makes "1500" and "1500.00" the same amount. A text that
        // is no number, the empty one included, becomes 0, while a field missing from the row
        // throws from at().
        return std::llround(row.at(QString::fromLatin1(field)).toDouble());
    }

    // Incremented before use, so the first assessment of a test gets NOKB 1 and no two share a
    // number. GoogleTest builds a new fixture object for each test, which starts the count again.
    int letter = 0;
};
INSTANTIATE_ON_ENGINES(AssessmentBooks);

// The same seven records are written for each kind into that kind's own table and the same sums
// are expected, so a window that reads another kind's table or account number fails its case.
TEST_P(AssessmentBooks, EachRecapOffersOnlyItsKindAndAddsWhatWasAssessedWhetherPaidOrNot)
{
    struct Case {
        const char *entry, *window, *caption, *kind, *table;
        int ayt;
        bool volume;
    };
    const Case cases[] = {
        {"dxBarButton385", "FormcetakKendaliHotel", "Cetak Laporan Kendali Hotel", "Pajak Hotel", "sptht", 1, false},
        {"dxBarButton386", "FormcetakKendaliRestoran", "Cetak Laporan Kendali Restoran", "Pajak Restoran", "sptrm", 2,
         false},
        {"dxBarButton387", "FormcetakKendaliHiburan", "Cetak Laporan Kendali Hiburan", "Pajak Hiburan", "spthi", 3,
         false},
        {"dxBarButton389", "FormcetakKendaliParkir", "Cetak Laporan Kendali Parkir", "Pajak Parkir", "sptpk", 7, false},
        {"dxBarButton345", "FormcetakKendaliAirTanah", "Cetak Laporan Kendali Air Tanah", "Pajak Air Tanah", "sptibt",
         8, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        // The lower number sits in the higher district, so 102 printing before 101 can only come
        // from sorting by district first.
        taxpayer(101, 2);
        taxpayer(102, 1);
        taxpayer(103, 1, QString()); // no business name: never listed
        record(c.table, c.ayt, 101, 16, 1, 1000, QVariant());
        record(c.table, c.ayt, 101, 16, 1, 500, 500);         // a second location of the month adds
        record(c.table, c.ayt, 101, 16, 2, -300, QVariant()); // negative: nowhere
        record(c.table, c.ayt, 101, 16, 0, 700, QVariant());  // yearly: the total, no month
        record(c.table, c.ayt, 101, 15, 1, 9000, 9000);       // another year
        record(c.table, c.ayt, 102, 16, 5, 0, QVariant());    // nothing assessed: a row of zeros
        record(c.table, c.ayt, 103, 16, 1, 8000, QVariant());
        // The account number is part of the name, so the header shows whether the signatory of
        // this very kind was found, such as "PEJABAT 8" for groundwater.
        signatory("bukukendali", c.ayt, QStringLiteral("PEJABAT %1").arg(c.ayt));

        ControlBookWindow *book = openBook(c.entry, c.window);
        ASSERT_TRUE(book);
        EXPECT_EQ(book->windowTitle(), c.caption);
        EXPECT_EQ(kindsOffered(book), QStringList{c.kind});
        EXPECT_EQ(book->findChild<QPushButton *>("cxButton2") != nullptr, c.volume) << "only groundwater has Vol";
        EXPECT_FALSE(book->findChild<QPushButton *>("btreset")) << "no small print";
        ASSERT_TRUE(press(book, "cxButton1", c.kind, "16")) << script.last().toStdString();

        auto rows = rowsByTaxpayer();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(printedRows()[0].at("nopok"), "102") << "district 1 first";
        // January is 1000 + 500 = 1500. The yearly 700 joins only the total, giving 2200, and the
        // -300 of February counts nowhere. The three records counted are the two of January and
        // the yearly one, although only one of them has a payment.
        const auto &assessed = rows.at("101/16");
        EXPECT_EQ(money(assessed, "januari"), 1500);
        EXPECT_EQ(money(assessed, "februari"), 0);
        EXPECT_EQ(money(assessed, "jumlah_pembayaran"), 2200);
        EXPECT_EQ(assessed.at("jumlah_skpd").toInt(), 3);
        EXPECT_EQ(money(rows.at("102/16"), "jumlah_pembayaran"), 0);
        EXPECT_EQ(rows.at("102/16").at("jumlah_skpd").toInt(), 0);
        EXPECT_EQ(header("JUDUL"), c.kind);
        EXPECT_EQ(header("tahun"), "2016");
        EXPECT_EQ(header("bulan"), "");
        EXPECT_EQ(header("petugas"), QStringLiteral("PEJABAT %1").arg(c.ayt));
        EXPECT_EQ(loginState().NamaTemplate, "Laporan Buku kendali.fr3");
        expectTemplateDraws(loginState().NamaTemplate);
        // The window is looked for only once pending events have run, since it does not have to be
        // gone at the moment the click returns.
        settle();
        EXPECT_FALSE(FindForm(c.window)) << "the window closes after the hand-over";
        // The next case writes the same taxpayers again and expects exactly two rows, so what this
        // case left has to go first.
        for (const char *table : {"seto", "wpr", "pejabat", "penandatangan"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(table));
        runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(c.table));
    }
}

// The amounts differ from the volumes on purpose: March must show 120 + 80 = 200 and not 3000. The
// April record has an amount but no volume, so it adds nothing and is not counted, which leaves a
// count of 2. The year box is empty, so 2017 gets a row of its own with 5.
TEST_P(AssessmentBooks, TheGroundwaterVolumeRecapAddsTheVolumesOfEveryYearWithoutOne)
{
    taxpayer(101, 1);
    record("sptibt", 8, 101, 16, 3, 1000, QVariant(), {{"VOL", 120}});
    record("sptibt", 8, 101, 16, 3, 2000, 2000, {{"VOL", 80}});
    record("sptibt", 8, 101, 16, 4, 3000, QVariant(), {{"VOL", QVariant()}}); // assessed, no volume: nowhere
    record("sptibt", 8, 101, 17, 1, 500, QVariant(), {{"VOL", 5}});
    ControlBookWindow *book = openBook("dxBarButton345", "FormcetakKendaliAirTanah");
    ASSERT_TRUE(book);
    ASSERT_TRUE(press(book, "cxButton2", "Pajak Air Tanah", "")) << script.last().toStdString();
    const auto rows = rowsByTaxpayer();
    ASSERT_EQ(rows.size(), 2u) << "every year without one typed";
    EXPECT_EQ(money(rows.at("101/16"), "maret"), 200);
    EXPECT_EQ(money(rows.at("101/16"), "april"), 0);
    EXPECT_EQ(money(rows.at("101/16"), "jumlah_pembayaran"), 200);
    EXPECT_EQ(rows.at("101/16").at("jumlah_skpd").toInt(), 2);
    EXPECT_EQ(money(rows.at("101/17"), "januari"), 5);
    EXPECT_EQ(header("tahun"), "");
    EXPECT_EQ(loginState().NamaTemplate, "Laporan Buku kendali.fr3");
}

// Taxpayer 101 of 2016: January at two locations paid (one in tax, interest
// and penalty rows, one by a lower-case "k" row), March unpaid, a monthly
// record of April without day or location, May paid in full (RPSSP equal to
// RPKB) and June under instalments; a row of another location and another
// kind pay nothing. Taxpayer 102 has only an unpaid assessment; 103 no name.
class UnderpaymentBooks : public AssessmentBooks {
protected:
    void SetUp() override
    {
        AssessmentBooks::SetUp();
        // A skip or fatal failure in the base SetUp() ends only that function, so it has to be
        // asked for here before anything is written to a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        taxpayer(101, 2);
        taxpayer(102, 1);
        taxpayer(103, 1, QString());
        // This assessment has two tax rows, an interest row and a penalty row. Joining it to them
        // without care would count it several times; the book must show its 1000 once, and the
        // list must show one line with the later tax date, 16-4-2.
        underpayment("sptht", 1, 101, 16, 1, 1, 1000);
        ledger(101, 16, 1, 0, 1, 1, 1000, {{"THSET", 16}, {"BLSET", 3}, {"HRSET", 9}});
        ledger(101, 16, 1, 0, 1, 1, 1000, {{"THSET", 16}, {"BLSET", 4}, {"HRSET", 2}}); // a second tax row
        ledger(101, 16, 1, 0, 1, 6, 60, {{"PJK", 4}, {"NMSU", "BNG SKB"}, {"JEN", 1}});
        ledger(101, 16, 1, 0, 1, 7, 40, {{"PJK", 4}, {"NMSU", "DND SKB"}, {"JEN", 1}});
        // The second January location brings the month to 1000 + 500 = 1500. Its BUKB is null
        // while NAKB keeps 40, which the list turns into an empty interest field and not into 40.
        underpayment("sptht", 1, 101, 16, 1, 2, 500, {{"BUKB", QVariant()}});
        ledger(101, 16, 1, QVariant(), 2, 1, 500, {{"AYSU", "k"}});
        // Each of the three ledger rows that follow misses for one reason alone: location 9
        // instead of 3, account 2 instead of 1, and a negative amount. March therefore stays
        // unpaid with 700 due.
        underpayment("sptht", 1, 101, 16, 3, 3, 700);
        ledger(101, 16, 3, 0, 9, 1, 700); // another location's row
        ledger(101, 16, 3, 0, 3, 2, 700); // another kind's row
        ledger(101, 16, 3, 0, 3, 1, -700);
        // Day and location are null on both sides here. In SQL a plain equality between nulls does
        // not hold, so this pair shows that the match treats missing values as equal.
        underpayment("sptht", 1, 101, 16, 4, QVariant(), 400, {{"HRP", QVariant()}});
        ledger(101, 16, 4, QVariant(), QVariant(), 1, 400, {{"BLSET", 7}, {"HRSET", 20}});
        underpayment("sptht", 1, 101, 16, 5, 5, 900, {{"RPSSP", 900}});
        ledger(101, 16, 5, 0, 5, 1, 900);
        // The plan number NOANG separates the two prints: the book counts this paid 800 in June,
        // while the list leaves the record out.
        underpayment("sptht", 1, 101, 16, 6, 6, 800, {{"NOANG", 7}});
        ledger(101, 16, 6, 0, 6, 1, 800);
        // Taxpayers 102 and 103 also separate the prints. The book needs a payment and a business
        // name and so drops both; the list shows 102 with 300 due and 103 with 600 paid.
        underpayment("sptht", 1, 102, 16, 2, 1, 300);
        underpayment("sptht", 1, 103, 16, 1, 1, 600);
        ledger(103, 16, 1, 0, 1, 1, 600);
    }
};
// An instantiation belongs to one suite name, so the derived fixture needs its own although its
// base already has one.
INSTANTIATE_ON_ENGINES(UnderpaymentBooks);

// The total is 1500 + 400 + 900 + 800 = 3600 from five records: two of January and one each of
// April, May and June. The ledger rows outnumber the records, so a sum over joined rows would come
// out higher.
TEST_P(UnderpaymentBooks, TheBookAddsEachPaidAssessmentOnceInItsMonth)
{
    // This book takes its signatory from the name "realisasi", whereas the recaps by kind use
    // "bukukendali".
    signatory("realisasi", 1, QStringLiteral("PEJABAT REALISASI"));
    ControlBookWindow *book = open(kUnderpayment);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->windowTitle(), "Cetak Laporan Buku Kendali SKPDKB");
    EXPECT_FALSE(kindsOffered(book).contains("Pajak Hiburan"));
    EXPECT_TRUE(kindsOffered(book).contains("Pajak Reklame"));
    ASSERT_TRUE(press(book, "cxButton1", "Pajak Hotel", "16")) << script.last().toStdString();

    const auto rows = rowsByTaxpayer();
    ASSERT_EQ(rows.size(), 1u) << "no row without a paid assessment or without a name";
    const auto &paid = rows.at("101/16");
    EXPECT_EQ(money(paid, "januari"), 1500) << "two locations, each once";
    EXPECT_EQ(money(paid, "maret"), 0);
    EXPECT_EQ(money(paid, "april"), 400) << "a monthly record meets its rows";
    EXPECT_EQ(money(paid, "mei"), 900) << "paid in full still counts";
    EXPECT_EQ(money(paid, "juni"), 800);
    EXPECT_EQ(money(paid, "jumlah_pembayaran"), 3600);
    EXPECT_EQ(paid.at("jumlah_skpd").toInt(), 5);
    EXPECT_EQ(header("petugas"), "PEJABAT REALISASI");
    EXPECT_EQ(header("tahun"), "2016");
    EXPECT_EQ(loginState().NamaTemplate, "Laporan Buku kendali skpdkb.fr3");
    expectTemplateDraws(loginState().NamaTemplate);
    settle();
    EXPECT_FALSE(FindForm(kUnderpayment.window));

    // The successful print closed the first window, so the search that finds nothing needs a new
    // one. Year 17 has no assessment, and a refused print must leave that same window open.
    book = open(kUnderpayment);
    EXPECT_FALSE(press(book, "cxButton1", "Pajak Hotel", "17"));
    EXPECT_EQ(script.last(), "Hasil Pencarian Tidak Ditemukan");
    EXPECT_EQ(FindForm(kUnderpayment.window), book) << "the window stays";
}

// Checks the second button on the same data as the book. Where the book adds up paid months, the
// list keeps one line for each record and sets what was paid against what is due.
TEST_P(UnderpaymentBooks, TheListShowsEveryAssessmentNotInInstalmentsPaidOrInArrears)
{
    ControlBookWindow *book = open(kUnderpayment);
    ASSERT_TRUE(book);
    ASSERT_TRUE(press(book, "cxButton2", "Pajak Hotel", "16")) << script.last().toStdString();
    // a field as printed, empty when null (the engines give nulls different texts)
    const auto rows = printedRowSet();
    ASSERT_TRUE(rows);
    // Numbers go through a double so that 1000 and 1000.00 read alike, and null stays an empty
    // text so that it cannot pass for a zero.
    const auto field = [&rows](int r, const char *name) {
        const QVariant v = rows->value(r, QString::fromLatin1(name));
        return v.isNull() ? QString() : QString::number(v.toDouble());
    };
    // One text line per row lets a single comparison check content, order and number of rows. An
    // unpaid record has no payment date, so its three empty parts leave just "--" at the end.
    QStringList listed;
    for (int r = 0; r < rows->rowCount(); ++r) {
        listed << QStringLiteral("%1/%2 paid %3 due %4 on %5-%6-%7")
                      .arg(field(r, "NOPOK"), field(r, "BLP"), field(r, "TERBAYARKAN"), field(r, "TUNGGAKAN"),
                           field(r, "THSSP"), field(r, "BLSSP"), field(r, "HRSSP"));
    }
    EXPECT_EQ(listed, QStringList({"101/1 paid 1000 due 0 on 16-4-2", "101/1 paid 500 due 0 on 16-6-1",
                                   "101/3 paid 0 due 700 on --", "101/4 paid 400 due 0 on 16-7-20",
                                   "101/5 paid 900 due 0 on 16-6-1", "102/2 paid 0 due 300 on --",
                                   "103/1 paid 600 due 0 on 16-6-1"}))
        << "one row per record, by taxpayer and period; no instalments";
    // Row 0 is the first January location: RPKB 1000 is the principal of 900 plus BUKB 60 and NAKB
    // 40.
    EXPECT_EQ(field(0, "JUMLAH"), "1000");
    EXPECT_EQ(field(0, "POKOK"), "900");
    EXPECT_EQ(field(0, "BUNGA"), "100");
    EXPECT_EQ(field(1, "BUNGA"), "") << "no interest without BUKB";
    // The width of the row is pinned, so a column added to or dropped from the query shows here
    // even if no other check reads it.
    EXPECT_EQ(printedRows()[0].size(), 26u);
    EXPECT_EQ(loginState().NamaTemplate, "Laporan Buku kendali skpdkbv2.fr3");
    expectTemplateDraws(loginState().NamaTemplate);
}

// Follows one plan whose terms fall due on both sides of a new year. A paid term shows what was
// paid, an unpaid one its principal as a negative amount, and only paid terms reach the total and
// the count.
TEST_P(AssessmentBooks, TheInstalmentBookCountsEachTermOnceInItsDueMonthAndYear)
{
    taxpayer(101, 1);
    taxpayer(102, 1);
    // one plan over a period with two locations: each term counts once
    record("sptht", 1, 101, 16, 1, 1000, QVariant());
    // A second record of the same period gives the plan two records to join. If terms were
    // repeated for each record, November would show 640 instead of 320.
    record("sptht", 1, 101, 16, 1, 500, QVariant());
    term("sptht", 101, 16, 1, 1, 16, 11, 300, 320);        // paid: what was paid
    term("sptht", 101, 16, 1, 2, 16, 12, 400, QVariant()); // unpaid: minus the principal
    // An rpset of 0 is treated like the null above it: the term is unpaid and January 2017 shows
    // -400.
    term("sptht", 101, 16, 1, 3, 17, 1, 400, 0);
    term("sptht", 101, 16, 1, 4, 17, 2, 400, -5);   // negative: nowhere
    term("sptrm", 101, 16, 1, 1, 16, 11, 999, 999); // another table's plan
    term("sptht", 102, 16, 1, 1, 16, 11, 999, 999); // no record of the kind for it

    ControlBookWindow *book = open(kInstalment);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->windowTitle(), "Cetak Laporan Buku Kendali SKPD ANGSUR");
    EXPECT_FALSE(book->findChild<QPushButton *>("cxButton2"));
    // The map is keyed by pointer, so it is only walked through and not searched by month name.
    // Its order is of no importance to the checks.
    struct Case {
        const char *year;
        std::map<const char *, qint64> months;
        qint64 paid;
        int count;
    };
    // For 2016 the total is 320 with a count of 1, because the unpaid December term changes its
    // month but not the total. For 2017 the unpaid January term leaves both at 0. The zero in
    // November 2017 shows that the due year matters as well as the month.
    const Case cases[] = {
        {"16", {{"november", 320}, {"desember", -400}, {"januari", 0}}, 320, 1},
        {"17", {{"januari", -400}, {"februari", 0}, {"november", 0}}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year);
        book = open(kInstalment);
        ASSERT_TRUE(press(book, "cxButton1", "Pajak Hotel", c.year)) << script.last().toStdString();
        const auto rows = rowsByTaxpayer();
        ASSERT_EQ(rows.size(), 1u);
        // The key keeps year 16 in both cases, since the row carries the period of the assessment.
        // The typed year selects by due date and appears only in the header.
        const auto &row = rows.at("101/16");
        for (const auto &[month, amount] : c.months)
            EXPECT_EQ(money(row, month), amount) << month;
        EXPECT_EQ(money(row, "jumlah_pembayaran"), c.paid);
        EXPECT_EQ(row.at("jumlah_skpd").toInt(), c.count);
        EXPECT_EQ(header("tahun"), QStringLiteral("20") + c.year);
        EXPECT_EQ(loginState().NamaTemplate, "Laporan Buku kendali skpda.fr3");
        expectTemplateDraws(loginState().NamaTemplate);
        settle();
    }

    // the record's filters choose the plans: no record of method O
    book = open(kInstalment);
    type(book, "Edit16", "O");
    EXPECT_FALSE(press(book, "cxButton1", "Pajak Hotel", "16"));
    EXPECT_EQ(script.last(), "Hasil Pencarian Tidak Ditemukan");
}

TEST_P(AssessmentBooks, TheRealisationOfEachOfferedKindShowsInTheWindowsOwnPreview)
{
    // The preview lays out the real template from the application's data folder, so the shipped
    // files have to be there before the first press.
    installShippedTemplates(loginState().FolderDataAplikasi);
    // A marker no print would choose, so any write to the shared template name becomes visible in
    // the check after each kind.
    loginState().NamaTemplate = QStringLiteral("sebelumnya.fr3");
    const QStringList kinds{"Pajak Hotel",
                            "Pajak Restoran",
                            "Pajak Hiburan",
                            "Pajak Parkir",
                            "Pajak Sarang Burung Walet",
                            "Bea Perolehan Hak atas Tanah dan Bangunan"};
    // The tables and account numbers run parallel to the kinds, index by index. The kinds are also
    // compared with the combo box in this order, so a new kind goes into all three at the same
    // place.
    const QStringList tables{"sptht", "sptrm", "spthi", "sptpk", "sptbr", "spttb"};
    const int ayts[] = {1, 2, 3, 7, 9, 11};
    taxpayer(101, 1);
    ControlBookWindow *book = open(kRealisation);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->windowTitle(), "Cetak Laporan Realisasi SKPD");
    EXPECT_EQ(kindsOffered(book), kinds);
    for (int k = 0; k < kinds.size(); ++k) {
        SCOPED_TRACE(tables[k].toStdString());
        // The turnover of 3000 differs from the assessed 300, so finding "3.000" in the text shows
        // that RPOMZ itself was printed, with a dot between the thousands.
        record(tables[k], ayts[k], 101, 16, 3, 300, 300, {{"RPOMZ", 3000}});
        for (int print = 0; print < 2; ++print) { // a second print shows the report again
            ASSERT_TRUE(press(book, "cxButton1", kinds[k], "16")) << script.last().toStdString();
            settle();
            ASSERT_EQ(FindForm(kRealisation.window), book) << "the window stays open";
            const QList<ReportPreview *> previews = book->findChildren<ReportPreview *>();
            ASSERT_EQ(previews.size(), 1);
            const ReportDocument &document = previews.first()->document();
            EXPECT_TRUE(document.log.isEmpty()) << document.log.join('\n').toStdString();
            const QString text = QString::fromUtf8(reportPlainText(document));
            EXPECT_TRUE(text.contains("REKAP REALISASI SKPD " + kinds[k])) << text.left(300).toStdString();
            EXPECT_TRUE(text.contains("3.000")) << "the record's turnover";
            // The preview is a child of the window and would be found again after the next press,
            // so it is deleted to keep the count of one meaningful.
            delete previews.first();
        }
        EXPECT_EQ(loginState().NamaTemplate, "sebelumnya.fr3") << "the shared template is left alone";
        // This print has its own preview inside the window, so the shared preview grid must not
        // open as well.
        EXPECT_FALSE(previewGrid());
    }
    EXPECT_FALSE(press(book, "cxButton1", kinds[0], "17"));
    EXPECT_EQ(script.last(), "Hasil Pencarian Tidak Ditemukan");
    EXPECT_TRUE(book->findChildren<ReportPreview *>().isEmpty());
}

// Runs the query without a window, so that each filter can be set alone and the order and columns
// of the result seen directly.
TEST_P(AssessmentBooks, TheRealisationSelectsTheKindsRecordsOfTheYearUnderItsFilters)
{
    taxpayer(101, 1);
    taxpayer(102, 1);
    for (const auto &[table, ayt] : {std::pair{"sptrm", 2}, std::pair{"sptbr", 9}}) {
        SCOPED_TRACE(table);
        const QString t = QString::fromLatin1(table);
        // Written first but expected last, and location 2 is written before location 1, so the
        // order found comes from sorting and not from insertion. The null KE reads as 0, which
        // gives "102/16/2/0".
        record(t, ayt, 102, 16, 2, 200, 200, {{"KE", QVariant()}});
        record(t, ayt, 101, 16, 3, 300, QVariant(), {{"KE", 2}});
        record(t, ayt, 101, 16, 3, 100, QVariant(), {{"KE", 1}});
        // The one record with method O, district 3 and street 7, so each of those three filters
        // must find it and nothing else.
        record(t, ayt, 101, 16, 1, 100, QVariant(), {{"KE", 4}, {"CARA", "O"}, {"KEC", 3}, {"KDJLN", 7}});
        record(t, ayt, 101, 15, 1, 100, QVariant(), {{"KE", 5}});
        const TaxKindHeading kind{QStringLiteral("kind"), ayt, 4, 1, 1};
        // An unset year means every year, and an empty method or a null street or district means
        // no filter. The choices are made by a function so that each case states all four.
        const auto choices = [](std::optional<int> year, const QString &method, const QVariant &street,
                                const QVariant &district) {
            BookChoices c;
            c.year = year;
            c.method = method;
            c.street = street;
            c.district = district;
            return c;
        };
        struct Case {
            const char *what;
            BookChoices choices;
            QStringList rows; // nopok/thp/blp/ke
        };
        const Case cases[] = {
            {"the year", choices(16, {}, {}, {}), {"101/16/1/4", "101/16/3/1", "101/16/3/2", "102/16/2/0"}},
            {"every year",
             choices({}, {}, {}, {}),
             {"101/15/1/5", "101/16/1/4", "101/16/3/1", "101/16/3/2", "102/16/2/0"}},
            {"the method", choices(16, QStringLiteral("O"), {}, {}), {"101/16/1/4"}},
            {"the street", choices(16, {}, 7, {}), {"101/16/1/4"}},
            {"the district", choices(16, {}, {}, 3), {"101/16/1/4"}},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            const ListRows rows = readListRows(skpdRealisationQuery(t, kind, c.choices), {});
            QStringList listed;
            for (int r = 0; r < rows.rowCount(); ++r)
                listed << QStringLiteral("%1/%2/%3/%4")
                              .arg(rows.value(r, "NOPOK").toString(), rows.value(r, "THP").toString(),
                                   rows.value(r, "BLP").toString())
                              .arg(rows.value(r, "KE").toInt());
            EXPECT_EQ(listed, c.rows);
            // The columns are compared only for a result with rows, and in order, so a reordered
            // select fails here too.
            if (!rows.isEmpty()) {
                EXPECT_EQ(rows.fields().join(',').toUpper().split(','), // the engines differ in letter case
                          QStringList({"THP", "BLP", "HRP", "KE", "GOL", "NOPOK", "RPOMZ", "PAJAK", "THSSP", "BLSSP",
                                       "HRSSP", "NOSSP", "THSKP", "BLSKP", "HRSKP", "RPSKP"}));
            }
        }
    }
}

// Goes through the ways a print is turned down. Besides the message it checks that the operator
// loses nothing: the window, the typed year and the absence of a preview.
TEST_P(AssessmentBooks, EveryRefusalOfTheirPrintsNamesWhatIsWrongAndKeepsTheWindow)
{
    // With this account the windows offer a kind that the underpayment and instalment prints do
    // not handle, so the refusal has something to choose.
    insertRow("tblrek", officeAccount({{"AYT", 5}, {"JEN", 0}, {"SUB", 0}, {"NMREK", "Pajak Penerangan Jalan"}}));
    struct Case {
        Member member;
        const char *button, *kind, *year, *message;
    };
    // There are no assessments at all in this test, so the two texts for finding nothing depend on
    // the kind: "Data Tidak Ditemukan...!!!" answers a kind without a book, "Hasil Pencarian Tidak
    // Ditemukan" a valid kind whose search came back empty.
    const Case cases[] = {
        {kUnderpayment, "cxButton1", "", "16", "Jenis Pajak Harus di Tentukan   !!!"},
        {kUnderpayment, "cxButton2", "Pajak Hotel", "1a", "Tahun Masa Pajak"},
        {kUnderpayment, "cxButton2", "Pajak Penerangan Jalan", "16", "Data Tidak Ditemukan...!!!"},
        {kInstalment, "cxButton1", "Pajak Penerangan Jalan", "16", "Data Tidak Ditemukan...!!!"},
        {kInstalment, "cxButton1", "Pajak Hotel", "16", "Hasil Pencarian Tidak Ditemukan"},
        {kRealisation, "cxButton1", "", "16", "Jenis Pajak Harus di Tentukan   !!!"},
        {{"dxBarButton385", "FormcetakKendaliHotel"}, "cxButton1", "Pajak Hotel", "x", "Tahun Masa Pajak"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.member.window);
        SCOPED_TRACE(c.message);
        ControlBookWindow *book = open(c.member);
        ASSERT_TRUE(book);
        // An empty kind cannot be picked by its text, so the blank entry at index 0 is selected
        // instead. This is also why the test clicks by itself and does not use press().
        if (*c.kind)
            pick(book, "DBLookupComboBox1", c.kind);
        else
            child<QComboBox>(book, "DBLookupComboBox1")->setCurrentIndex(0);
        type(book, "Edit13", c.year);
        click(book, c.button);
        // Only a part of the message is compared, because for a wrong year the table names just
        // the field concerned.
        EXPECT_TRUE(script.last().contains(QString::fromLatin1(c.message))) << script.last().toStdString();
        settle();
        EXPECT_EQ(FindForm(c.member.window), book) << "the window stays";
        EXPECT_EQ(child<QLineEdit>(book, "Edit13")->text(), c.year);
        EXPECT_FALSE(previewGrid());
    }
}
