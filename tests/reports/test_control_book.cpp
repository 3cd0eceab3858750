// The control book and its two realisation members: what each prints, the
// advertising list, every refusal and the template each menu entry leads to.
#include "control_book_fixture.h"
#include "office_account.h"

#include "report/freportprintgrid.h"
#include "reports/lookup_lists.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>

#include "ui/date_box.h"

class ControlBooks : public ControlBookTest {
protected:
    // Two taxpayers of 2016 in two districts and one without a business
    // name; the worked cases of the paid months.
    void paidMonthsFixture(const QString &table, int ayt)
    {
        // The second argument is the district. The lower number gets the higher district, so
        // sorting by number alone would give the wrong order.
        taxpayer(101, 2);
        taxpayer(102, 1);
        taxpayer(103, 1, QString()); // no business name: never listed
        // After the tax year and month come the assessed and the paid amount. For 101 in 2016 the
        // book must show January 1000 + 500 = 1500, February 2000 although only 10 was paid, and 0
        // for March and April. April still counts as a paid record, so the count is 4 and the
        // total 3500.
        record(table, ayt, 101, 16, 1, 1000, 1000);
        record(table, ayt, 101, 16, 1, 500, 500);         // a second location, same month
        record(table, ayt, 101, 16, 2, 2000, 10);         // paid in part: its full assessment
        record(table, ayt, 101, 16, 3, 3000, QVariant()); // unpaid
        record(table, ayt, 101, 16, 4, QVariant(), 700);  // paid without an assessed amount
        record(table, ayt, 101, 15, 1, 9000, 9000);       // another year
        record(table, ayt, 102, 16, 5, 4000, 0);          // all unpaid: a row of zeros
        record(table, ayt, 103, 16, 1, 8000, 8000);
    }
};
INSTANTIATE_ON_ENGINES(ControlBooks);

TEST_P(ControlBooks, EachMemberPrintsThePaidMonthsOfItsKind)
{
    // One row per window: the menu entry, the tax kind with its record table and account number,
    // and the template expected. print is the key under which the signatory is stored, and
    // accountName says whether the printed rows carry the account's name.
    struct Case {
        const char *entry, *window, *kind, *table;
        int ayt;
        const char *templateName, *print;
        bool accountName;
    };
    const Case cases[] = {
        {"tgh7", "FormcetakBukukendali", "Pajak Hotel", "sptht", 1, "Laporan Buku kendali.fr3", "bukukendali", false},
        {"dxBarButton244", "FormcetakRealisasiTunggakan", "Pajak Restoran", "sptrm", 2, "Laporan Buku kendali.fr3",
         "realisasi", false},
        {"dxBarButton240", "FormcetakRealisasiPembukuan", "Pajak Hiburan", "spthi", 3,
         "Laporan_Realisasi_penerimaan.fr3", "realisasi", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        paidMonthsFixture(c.table, c.ayt);
        // The name carries the account number because signatories are not deleted between the
        // cases. The last two share the key "realisasi", so a lookup that ignored the kind could
        // return PEJABAT 2 where PEJABAT 3 is expected.
        signatory(c.print, c.ayt, QStringLiteral("PEJABAT %1").arg(c.ayt));
        ControlBookWindow *book = openBook(c.entry, c.window);
        ASSERT_TRUE(book);
        pick(book, "DBLookupComboBox1", c.kind);
        type(book, "Edit13", "16");
        ASSERT_TRUE(book->print()) << script.last().toStdString();

        const auto rows = printedRows();
        // Only 101 and 102 remain: 103 has no business name. 102 paid nothing but is still listed,
        // with zeros.
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].at("nopok"), "102") << "district 1 first";
        EXPECT_EQ(rows[1].at("nopok"), "101");
        EXPECT_EQ(rows[0].at("jumlah_pembayaran").toDouble(), 0);
        EXPECT_EQ(rows[0].at("jumlah_skpd").toInt(), 0);
        const auto &paid = rows[1];
        EXPECT_EQ(paid.at("januari").toLongLong(), 1500);
        EXPECT_EQ(paid.at("februari").toLongLong(), 2000);
        EXPECT_EQ(paid.at("maret").toLongLong(), 0);
        EXPECT_EQ(paid.at("april").toLongLong(), 0);
        EXPECT_EQ(paid.at("jumlah_pembayaran").toLongLong(), 3500);
        EXPECT_EQ(paid.at("jumlah_skpd").toInt(), 4);
        EXPECT_EQ(paid.at("thp").toInt(), 16);
        // Only the third window adds this column, so its presence is checked first and its text is
        // read only where it is expected.
        EXPECT_EQ(paid.count("nmrekening"), c.accountName ? 1u : 0u);
        if (c.accountName) {
            EXPECT_FALSE(paid.at("nmrekening").isEmpty());
        }
        EXPECT_EQ(header("JUDUL"), c.kind);
        // The typed 16 is headed as a full year, and the month heading stays empty because no
        // month was typed.
        EXPECT_EQ(header("tahun"), "2016");
        EXPECT_EQ(header("bulan"), "");
        EXPECT_EQ(header("TGLSPT"), "5/03/25");
        EXPECT_EQ(header("petugas"), QStringLiteral("PEJABAT %1").arg(c.ayt));
        EXPECT_EQ(loginState().NamaTemplate, c.templateName);
        expectTemplateDraws(c.templateName);
        settle();
        // The window is gone from here on, so book must not be used again in this pass.
        EXPECT_FALSE(FindForm(c.window)) << "the window closes after the hand-over";
        EXPECT_TRUE(previewGrid());
        // The cases share one database, and the next one adds the same three taxpayers again.
        // Without this the earlier rows would mix with the new ones.
        runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(c.table));
        runSql(recordDb(), "DELETE FROM wpr");
    }
}

TEST_P(ControlBooks, AMonthTypedWithOrWithoutZeroSelectsTheSameAndHeadsAsThePartSays)
{
    paidMonthsFixture("sptht", 1);
    // The filter goes by the month's number, the heading by the text as typed: "1" is headed "01",
    // while "01" is headed "Januari". Both must select the same records.
    for (const auto &[typed, bulan] : {std::pair{"1", "01"}, std::pair{"01", "Januari"}}) {
        ControlBookWindow *book = openBook("tgh7");
        ASSERT_TRUE(book);
        pick(book, "DBLookupComboBox1", "Pajak Hotel");
        type(book, "Edit13", "16");
        type(book, "Edit14", QString::fromLatin1(typed));
        ASSERT_TRUE(book->print()) << script.last().toStdString();
        const auto rows = printedRows();
        // 102 has only a record for May, so with January chosen it drops out entirely instead of
        // showing a row of zeros.
        ASSERT_EQ(rows.size(), 1) << typed;
        EXPECT_EQ(rows[0].at("januari").toLongLong(), 1500);
        EXPECT_EQ(rows[0].at("februari").toLongLong(), 0) << "only January's records";
        EXPECT_EQ(header("bulan"), bulan);
        settle();
    }
}

TEST_P(ControlBooks, TheTaxpayerDistrictAndMethodNarrowTheBook)
{
    paidMonthsFixture("sptht", 1);
    // The record's district is 3 while the taxpayer's own is 1. The second search below finds it
    // under district 3, which shows that the filter follows the record and not the taxpayer.
    record("sptht", 1, 102, 16, 6, 600, 600, {{"CARA", "O"}, {"KEC", 3}});
    ControlBookWindow *book = openBook("tgh7");
    pick(book, "DBLookupComboBox1", "Pajak Hotel");
    type(book, "Edit13", "16");
    type(book, "edtnopok", "102");
    ASSERT_TRUE(book->print());
    ASSERT_EQ(printedRows().size(), 1);
    EXPECT_EQ(printedRows()[0].at("juni").toLongLong(), 600);
    settle();

    // The first print closed its window, so the book is opened anew. No taxpayer number is typed
    // this time: method and district alone must narrow the book to 102.
    book = openBook("tgh7");
    pick(book, "DBLookupComboBox1", "Pajak Hotel");
    type(book, "Edit16", "O");
    pick(book, "DBLookupComboBox3", "BUKIT INDAH"); // KEC 3
    ASSERT_TRUE(book->print());
    ASSERT_EQ(printedRows().size(), 1);
    EXPECT_EQ(printedRows()[0].at("nopok"), "102");
    EXPECT_EQ(header("CARA1"), "OFFICIAL ASSESMENT");
}

TEST_P(ControlBooks, EveryRefusalNamesWhatIsWrongAndKeepsTheWindowAsTyped)
{
    // Adds the account so that its case below can pick this kind; the test stores no record for
    // it.
    insertRow("tblrek", officeAccount({{"AYT", 5}, {"JEN", 0}, {"SUB", 0}, {"NMREK", "Pajak Penerangan Jalan"}}));
    taxpayer(101, 1);
    record("sptht", 1, 101, 16, 1, 1000, 1000);
    struct Case {
        const char *kind, *year, *month, *nopok;
        const char *message; // contained in the message shown
    };
    // The cases cover a missing kind, a year that is no number, a month out of range, a bad month
    // even without a year, a bad taxpayer number, a kind without data, and a valid year without
    // records. The only record stored is of 2016, so year 17 passes the input checks and fails in
    // the search.
    const Case cases[] = {
        {"", "16", "", "", "Jenis Pajak Harus di Tentukan   !!!"},
        {"Pajak Hotel", "1a", "", "", "Tahun Masa Pajak"},
        {"Pajak Hotel", "16", "13", "", "Bulan Masa Pajak"},
        {"Pajak Hotel", "", "x", "", "Bulan Masa Pajak"},
        {"Pajak Hotel", "16", "", "12x", "NPWPD"},
        {"Pajak Penerangan Jalan", "16", "", "", "Data Tidak Ditemukan...!!!"},
        {"Pajak Hotel", "17", "", "", "Hasil Pencarian Tidak Ditemukan"},
    };
    // One window serves all the cases, so each pass must set every field again. A leftover "12x"
    // in the taxpayer number, for example, would make the next case fail for the wrong reason.
    ControlBookWindow *book = openBook("tgh7");
    ASSERT_TRUE(book);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // An empty kind stands for no choice and is set through the first entry of the list, not
        // through pick.
        if (*c.kind)
            pick(book, "DBLookupComboBox1", c.kind);
        else
            child<QComboBox>(book, "DBLookupComboBox1")->setCurrentIndex(0);
        type(book, "Edit13", c.year);
        type(book, "Edit14", c.month);
        type(book, "edtnopok", c.nopok);
        // Closes the report rows first, so that nothing left open by an earlier case can affect
        // this one.
        mainReports().closeRows();
        EXPECT_FALSE(book->print());
        EXPECT_TRUE(script.last().contains(QString::fromLatin1(c.message))) << script.last().toStdString();
        settle();
        // Compares the pointer, so a window closed and opened again would not pass. It must be an
        // ASSERT because the next case goes on using book.
        ASSERT_EQ(FindForm("FormcetakBukukendali"), book) << "the window stays";
        EXPECT_EQ(child<QLineEdit>(book, "Edit13")->text(), c.year);
        EXPECT_FALSE(previewGrid());
    }
}

TEST_P(ControlBooks, TheTemplateFollowsTheMenuEntryAndTheKindEvenOnAnOpenWindow)
{
    struct Step {
        const char *entry, *kind, *templateName;
    };
    // The order matters, since each step starts from the state the last one left. ttp8 sets the
    // assessment template for whatever kind is picked, even advertising, which has a template of
    // its own under tgh7. Going back to tgh7 or on to dxBarButton237 must drop that choice again.
    const Step steps[] = {
        {"tgh7", "Pajak Hotel", "Laporan Buku kendali.fr3"},
        {"tgh7", "Pajak Reklame", "cetaklaporanbukukendalireklame.fr3"},
        {"ttp8", "Pajak Air Tanah", "Laporan Buku kendali vpenetapan.fr3"},
        {"ttp8", "Pajak Reklame", "Laporan Buku kendali vpenetapan.fr3"},
        {"tgh7", "Pajak Hotel", "Laporan Buku kendali.fr3"}, // the marker is cleared
        {"ttp8", "Pajak Air Tanah", "Laporan Buku kendali vpenetapan.fr3"},
        {"dxBarButton237", "Pajak Parkir", "Laporan Buku kendali.fr3"},
    };
    // Remembers the window of the first step; later steps must get the same one, or the test would
    // not cover switching an open window.
    ControlBookWindow *first = nullptr;
    for (const Step &s : steps) {
        ControlBookWindow *book = openBook(s.entry);
        ASSERT_TRUE(book) << s.entry;
        if (!first)
            first = book;
        EXPECT_EQ(book, first) << "the open window is reused";
        pick(book, "DBLookupComboBox1", s.kind);
        EXPECT_EQ(book->templateName(), s.templateName) << s.entry << " " << s.kind;
    }
}

TEST_P(ControlBooks, TheAssessmentBookPrintsWithItsOwnTemplateAndKeluarCloses)
{
    paidMonthsFixture("sptibt", 8);
    ControlBookWindow *book = openBook("ttp8");
    ASSERT_TRUE(book);
    pick(book, "DBLookupComboBox1", "Pajak Air Tanah");
    type(book, "Edit13", "16");
    ASSERT_TRUE(book->print()) << script.last().toStdString();
    EXPECT_EQ(loginState().NamaTemplate, "Laporan Buku kendali vpenetapan.fr3");
    expectTemplateDraws(loginState().NamaTemplate);
    settle();

    // Each window is closed with nothing chosen, so the button must work without a valid input.
    for (const auto &[entry, window] :
         {std::pair{"tgh7", "FormcetakBukukendali"}, std::pair{"dxBarButton244", "FormcetakRealisasiTunggakan"},
          std::pair{"dxBarButton240", "FormcetakRealisasiPembukuan"}}) {
        ASSERT_TRUE(openBook(entry, window)) << window;
        click(FindForm(window), "btkeluar");
        settle();
        EXPECT_FALSE(FindForm(window)) << window;
    }
}

TEST_P(ControlBooks, TheSkpdGroupBelongsToAdvertisingAndTheWindowHeightFollowsIt)
{
    ControlBookWindow *book = openBook("tgh7");
    ASSERT_TRUE(book);
    auto *group = child<QGroupBox>(book, "GroupBox1");
    EXPECT_TRUE(group->isHidden());
    pick(book, "DBLookupComboBox1", "Pajak Reklame");
    EXPECT_FALSE(group->isHidden());
    EXPECT_EQ(book->parentWidget()->height(), ControlBookWindow::kHeightWithSkpd);
    // Ticking the months also ticks the year, and the test never unticks them. They are still set
    // when the kind changes to Pajak Hotel and the group is hidden, which the print below depends
    // on.
    child<QCheckBox>(book, "cxCheckBulan")->setChecked(true);
    EXPECT_TRUE(child<QCheckBox>(book, "cxCheckTahun")->isChecked()) << "the months tick their year";
    pick(book, "DBLookupComboBox1", "Pajak Hotel");
    EXPECT_TRUE(group->isHidden());
    EXPECT_EQ(book->parentWidget()->height(), ControlBookWindow::kHeight);

    // the hidden SKPD year no longer applies to another kind
    taxpayer(101, 1);
    // The assessment year 10 does not fit the year ticked in the hidden group. If that box still
    // applied, the record would be filtered out and the print refused.
    record("sptht", 1, 101, 16, 1, 1000, 1000, {{"THSKP", 10}});
    type(book, "Edit13", "16");
    ASSERT_TRUE(book->print()) << script.last().toStdString();
    EXPECT_EQ(printedRows().size(), 1);
    settle();

    // The realisation windows offer fewer choices: the month and the taxpayer number are hidden
    // and the reset button is disabled.
    auto *realisation = openBook("dxBarButton244", "FormcetakRealisasiTunggakan");
    ASSERT_TRUE(realisation);
    EXPECT_TRUE(child<QLineEdit>(realisation, "Edit14")->isHidden());
    EXPECT_TRUE(child<QLineEdit>(realisation, "edtnopok")->isHidden());
    EXPECT_FALSE(child<QPushButton>(realisation, "btreset")->isEnabled());
}

TEST_P(ControlBooks, TheAdvertisingListShowsEachPaidAssessmentWithItsLedgerRows)
{
    taxpayer(201, 1);
    taxpayer(202, 2);
    // Assessed on 10 March 2016, key 160310. KE is null, and the ledger rows below must match it
    // with KEP 0 as well as with a null KEP.
    const NamedValues assessed{{"THSKP", 16}, {"BLSKP", 3},       {"HRSKP", 10},
                               {"NOSKP", 11}, {"KE", QVariant()}, {"KDRE", "T"}};
    // paid, with two ledger rows of its key: listed twice
    record("sptre", 4, 201, 16, 0, 5000, 5000, assessed);
    // assessed later (after the cut-off) and in month 8
    NamedValues later = assessed;
    // Moves the assessment to 20 August 2016, key 160820, so that the cut-off and the month range
    // can each tell 202 from 201.
    overrideValues(later, {{"BLSKP", 8}, {"HRSKP", 20}, {"NOSKP", 12}});
    record("sptre", 4, 202, 16, 0, 7000, 7000, later);
    // not paid: never listed
    record("sptre", 4, 201, 15, 0, 3000, QVariant(), assessed);
    // a ledger tax row of a permanent billboard's payment
    const auto ledger = [](int nopok, int thp, const QVariant &kep, int rpset, const char *aysu,
                           const char *kind = "T") {
        // Only the taxpayer, year, location, billboard kind, AYSU and amount vary. The other
        // columns are the same for every row, so a row that is left out is left out for one of
        // those.
        insertRow("seto", {{"NOPOK", nopok},
                           {"THP", thp},
                           {"BLP", 0},
                           {"HRP", QVariant()},
                           {"KEP", kep},
                           {"KDRE", kind},
                           {"PEND", 4},
                           {"PAD", 1},
                           {"PJK", 1},
                           {"AYT", 4},
                           {"JEN", 1},
                           {"AYSU", aysu},
                           {"RPSET", rpset},
                           {"KDBANK", 10}});
    };
    // The amounts all differ, so a wrongly joined row shows up by name in the result, such as
    // 201:999 or 201:888.
    ledger(201, 16, 0, 4000, "");           // an empty location matches 0
    ledger(201, 16, QVariant(), 1000, "T"); // a collection letter's row
    ledger(201, 16, 0, 999, "K");           // an underpayment assessment's: not this list's
    ledger(201, 16, 0, 888, "", "S");       // another kind of billboard's, of the same key and account
    ledger(202, 16, 0, 7000, "");

    struct Case {
        const char *what;
        // Runs after the kind and the year 16 are set, and adds the one choice the case is about.
        std::function<void(ControlBookWindow *)> choose;
        QStringList rows; // nopok:RPSET
    };
    // Taxpayer 201 appears twice because two ledger rows match its one assessment. The cut-off of
    // 20 August leaves out 202, assessed on that very day, because the limit is strict.
    const Case cases[] = {
        {"everything", [](ControlBookWindow *) {}, {"201:4000", "201:1000", "202:7000"}},
        {"before the cut-off",
         [](ControlBookWindow *b) { child<DateBox>(b, "cxDateEdit1")->setValue(QDate(2016, 8, 20)); },
         {"201:4000", "201:1000"}},
        {"assessment months 8 to 12 of 2016",
         [](ControlBookWindow *b) {
             // The third picker gives the year, the first and second the months from and to.
             // Ticking the months ticks the year too, so one box is enough. March falls outside 8
             // to 12, while August, the lower end, is included.
             child<QDateEdit>(b, "DateTimePicker3")->setDate(QDate(2016, 1, 1));
             child<QDateEdit>(b, "DateTimePicker1")->setDate(QDate(2016, 8, 1));
             child<QDateEdit>(b, "DateTimePicker2")->setDate(QDate(2016, 12, 1));
             child<QCheckBox>(b, "cxCheckBulan")->setChecked(true);
         },
         {"202:7000"}},
        {"a taxpayer", [](ControlBookWindow *b) { type(b, "edtnopok", "202"); }, {"202:7000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ControlBookWindow *book = openBook("tgh7");
        ASSERT_TRUE(book);
        pick(book, "DBLookupComboBox1", "Pajak Reklame");
        type(book, "Edit13", "16");
        c.choose(book);
        ASSERT_TRUE(book->print()) << script.last().toStdString();
        QStringList rows;
        for (const auto &row : printedRows())
            rows << row.at("nopok") + ':' + QString::number(row.at("rpset").toLongLong());
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(loginState().NamaTemplate, "cetaklaporanbukukendalireklame.fr3");
        expectTemplateDraws(loginState().NamaTemplate);
        for (const auto &row : printedRows()) {
            // The printed date is put together from the record's day, month and two-digit year, so
            // 10, 3 and 16 give 10/03/2016.
            EXPECT_EQ(row.at("tanggal_ketetapan"), row.at("nopok") == "201" ? "10/03/2016" : "20/08/2016");
            EXPECT_EQ(row.at("status"), "SKPD Sudah Dicetak");
        }
        settle();
    }
    ControlBookWindow *book = openBook("tgh7");
    // No tax year is typed here, so the cut-off alone selects. 201 with key 160310 is before 17
    // August, which leaves something to print, and the chosen date must appear in the heading
    // written out.
    pick(book, "DBLookupComboBox1", "Pajak Reklame");
    child<DateBox>(book, "cxDateEdit1")->setValue(QDate(2016, 8, 17));
    ASSERT_TRUE(book->print());
    EXPECT_EQ(header("masapajakawal"), "17 Agustus 2016");
}

TEST_P(ControlBooks, APrintHandsOverToThePreviewGridOnceAndTheWindowIsGone)
{
    taxpayer(101, 1);
    record("sptht", 1, 101, 16, 1, 1000, 1000);
    // The second pass prints again after the first has already filled the preview grid, which is
    // where leftover rows or columns would show.
    for (int print = 0; print < 2; ++print) {
        ControlBookWindow *book = openBook("tgh7");
        ASSERT_TRUE(book);
        pick(book, "DBLookupComboBox1", "Pajak Hotel");
        type(book, "Edit13", "16");
        // Clicks the button instead of calling print, so the button's connection is tested too. No
        // message may appear on the way.
        click(book, "cxButton1");
        EXPECT_TRUE(script.texts().isEmpty()) << script.last().toStdString();
        settle();
        EXPECT_FALSE(FindForm("FormcetakBukukendali"));
        // The cast gives null if the form found is of another type, and the ASSERT stops the test
        // before the grid is used.
        auto *grid = qobject_cast<Tfreportprintgrid *>(previewGrid());
        ASSERT_TRUE(grid);
        // One taxpayer gives one row. If a second print added to the old columns instead of
        // replacing them, the count would rise above 23.
        EXPECT_EQ(grid->gridView()->model()->rowCount(), 1);
        EXPECT_EQ(grid->gridView()->model()->columnCount(), 23) << "never duplicated by a second print";
        EXPECT_EQ(loginState().NamaTemplate, "Laporan Buku kendali.fr3");
        EXPECT_EQ(header("tahun"), "2016");
        EXPECT_EQ(header("JUDUL"), "Pajak Hotel");
    }
}
