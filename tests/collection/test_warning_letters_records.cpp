// The warning letters that list one row per record: unpaid returns (SPTPD)
// and unpaid advertising assessments (SKPD).
#include "pdf_text.h"
#include "print_checks.h"
#include "warning_letter_fixture.h"

#include "report/report_dataset.h"

namespace {

// Drives two list-and-print windows over seeded tables: returns without payment from sptht and
// advertising assessments without payment from sptre. Each fixture seeds the rows that must be
// found beside near misses that fail on one condition, keeps the ids of the first group and then
// opens its window. The tests set criteria, search, tick rows and press a print button, then
// compare ids, header values, messages and printed text. Printing works on the rows and criteria
// of the last search, so a search has to come first and later edits of the criteria must not show
// in a letter.
class ReturnWarningLetters : public WarningLetterTest {
protected:
    void SetUp() override
    {
        WarningLetterTest::SetUp();
        // A return inside the base SetUp leaves only that function, so a skip or a fatal failure
        // there has to be checked here before rows are written.
        if (IsSkipped() || HasFatalFailure())
            return;
        addTaxpayer(1001, "HOTEL MAWAR");
        addTaxpayer(1002, "HOTEL MELATI");
        addTaxpayer(1003, "HOTEL KENANGA");
        january = hotel(1001, 25, 1, 0, {});
        februarySecondPlace = hotel(1001, 25, 2, 2, {});
        hotel(1002, 25, 1, 0, {{"RPOMZ", 0}});     // a reminder placeholder: no turnover
        hotel(1002, 25, 3, 0, {{"RPSSP", 50000}}); // part paid: not in arrears any more
        hotel(1003, 24, 1, 0, {});                 // another year
        april = hotel(1003, 25, 4, 0, {});
        openWindow("FormCetakSTPD");
    }

    // The defaults make a listed return: turnover, tax and a null RPSSP, which stands for no
    // payment. `more` replaces single columns, so each seeded near miss names just the value that
    // takes it off the list.
    static qint64 hotel(int nopok, int thp, int blp, int ke, const NamedValues &more)
    {
        NamedValues row{{"NOPOK", nopok}, {"THP", thp},       {"BLP", blp},      {"KE", ke},
                        {"AYT", 1},       {"RPOMZ", 1000000}, {"PAJAK", 100000}, {"RPSSP", QVariant()}};
        overrideValues(row, more);
        return addRecord("sptht", row);
    }

    // Sets all three criteria on each call, so a taxpayer number from an earlier search cannot
    // narrow the next one by accident.
    void search(int year, const QString &numbers = {})
    {
        chooseKind("Pajak Hotel");
        setYear("date1", year);
        setNumbers(numbers);
        list->search();
    }

    qint64 january = 0, februarySecondPlace = 0, april = 0;
};
// A TEST_P suite runs only when it is instantiated, so a new fixture needs its own line like this.
INSTANTIATE_ON_ENGINES(ReturnWarningLetters);

// The three rows that count differ in kind, month and taxpayer, so each criterion tried below
// picks a different subset of them.
class AdvertisingWarningLetters : public WarningLetterTest {
protected:
    void SetUp() override
    {
        WarningLetterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addTaxpayer(2001, "TOKO SINAR");
        addTaxpayer(2002, "BENGKEL JAYA");
        // taxpayer, kind, assessed on; all of the period year 2025 unless told
        permanentFeb = billboard(2001, "T", QDate(2025, 2, 28));
        incidentalMar = billboard(2001, "I", QDate(2025, 3, 1));
        permanentApr = billboard(2002, "T", QDate(2025, 4, 10));
        billboard(2002, "T", QDate(2025, 4, 11), {{"RPSSP", 1}}); // paid in part
        billboard(2002, "T", QDate(2025, 4, 12), {{"PAJAK", 0}}); // no tax on the record
        billboard(2002, "T", QDate(2024, 6, 1), {{"THP", 24}});   // another period year
        openWindow("FormCetakSTPDSKPD", "dxBarButton337");
    }

    // The assessment date fills the period month, the place, the number and the assessment's own
    // date; 2025 is stored as 25. THP does not follow the date, so the 2024 row has to override
    // it. Because KE is the day, billboards of one taxpayer in one month need different days, as
    // 10, 11 and 12 April have.
    static qint64 billboard(int nopok, const char *kind, const QDate &assessed, const NamedValues &more = {})
    {
        NamedValues row{{"NOPOK", nopok},
                        {"THP", 25},
                        {"BLP", assessed.month()},
                        {"KE", assessed.day()}, // each its own billboard
                        {"KDRE", kind},
                        {"PAJAK", 300000},
                        {"NOSKP", assessed.day()},
                        {"RPSKP", 300000},
                        {"THSKP", assessed.year() - 2000},
                        {"BLSKP", assessed.month()},
                        {"HRSKP", assessed.day()}};
        overrideValues(row, more);
        return addRecord("sptre", row);
    }

    qint64 permanentFeb = 0, incidentalMar = 0, permanentApr = 0;
};
INSTANTIATE_ON_ENGINES(AdvertisingWarningLetters);

} // namespace

TEST_P(ReturnWarningLetters, ListsReturnsWithTaxAndNoPaymentOfTheKindAndYear)
{
    // no tax kind: refused before anything is read
    setYear("date1", 2025);
    list->search();
    EXPECT_EQ(script.last(), "Pajak harus ditentukan...!!!");
    EXPECT_EQ(list->gridRows(), 0);

    search(2025);
    // Six returns are seeded; the one without turnover, the part-paid one and the one of 2024 drop
    // out. This is an ASSERT because the cells read below need these rows.
    ASSERT_EQ(list->gridRows(), 3) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(status(), "3 data ditampilkan ");
    EXPECT_EQ(list->cell(1, 5), "2") << "the second place of a taxpayer is its own row";
    EXPECT_EQ(list->cell(0, 3), "") << "an empty entry date shows nothing, as no date";

    // a comma list of taxpayers, each number bound
    search(2025, "1003, 1002");
    // Taxpayer 1002 has only the placeholder and the part-paid return in 2025, so the April return
    // of 1003 is all that remains.
    ASSERT_EQ(list->gridRows(), 1);
    EXPECT_EQ(list->cell(0, 4), "1003");
    search(2025, "1003,,1002");
    EXPECT_EQ(script.last(), "Nomor Pokok: Ada nomor yang kosong di antara tanda koma: \"1003,,1002\"");
    EXPECT_EQ(list->gridRows(), 1) << "the grid keeps the last search";
    search(2023);
    EXPECT_EQ(script.last(), "Data tidak ditemukan");
}

TEST_P(ReturnWarningLetters, TickedLettersPrintThoseRecordsWithTheSearchedYear)
{
    EXPECT_EQ(list->act("cxButton3"), nullptr) << "no search yet";
    EXPECT_EQ(script.last(), "Tidak Ada Data Yang Ditampilkan...!!!");
    search(2025);
    EXPECT_EQ(list->act("cxButton3"), nullptr);
    EXPECT_EQ(script.last(), "Belum ada data yang dicentang");

    // The row between the two ticks stays unticked, so a print that ignored the ticks would show
    // februarySecondPlace as well.
    list->tick(0);
    list->tick(2);
    // an edit of a shown cell is refused: only the tick can change
    QAbstractItemModel *grid = child<QTableView>("grid")->model();
    EXPECT_FALSE(grid->setData(grid->index(0, 4), "1003"));
    // criteria changed after the search do not change what prints
    setYear("date1", 2024);
    // Either change would drop both ticked rows if the print searched again: they are of 2025 and
    // belong to 1001 and 1003.
    setNumbers("1002");
    typeOver("cxMaskEdit1", "12");
    const ReportJob *job = list->act("cxButton3");
    ASSERT_NE(job, nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(job->templateName, "surat teguran pajak hotel");
    EXPECT_EQ(printedIds(), (QList<qint64>{january, april}));
    EXPECT_EQ(list->header("tahun").toInt(), 2025);
    // The month of the print day, 05 Mei 2025, and not a period: the ticked rows are of January
    // and April.
    EXPECT_EQ(list->header("bulan").toString(), "Mei");
    EXPECT_EQ(list->header("nomorteguran").toString(), "12");
    // read from the PDF: each period as its month, the day of the print, the tax as money
    const QString text = previewedPdfText();
    expectReadable(text,
                   {"HOTEL MAWAR", "HOTEL KENANGA", "Masa Pajak : Januari 2025", "Masa Pajak : April 2025",
                    "Dicetak pada : 05 Mei 2025"},
                   {100000});
    EXPECT_FALSE(text.contains("HOTEL MELATI")) << text.toStdString();

    // all rows of the search, whatever is ticked
    ASSERT_NE(list->act("cxButton1"), nullptr);
    // Rows 0 and 2 are still ticked here, yet the middle row prints too.
    EXPECT_EQ(printedIds(), (QList<qint64>{january, februarySecondPlace, april}));
    EXPECT_EQ(status(), "3 Surat teguran diproses ");
    printedText();
}

TEST_P(AdvertisingWarningLetters, CriteriaSelectTheUnpaidAssessments)
{
    // `set` changes the criteria from the common starting state, and `expected` holds the ids in
    // grid order. An empty list also means that the not-found message must appear.
    struct Case {
        const char *name;
        std::function<void()> set;
        QList<qint64> expected;
    };
    // The last case shows that its bound is exclusive: incidentalMar, assessed on 1 March itself,
    // is not expected.
    const QList<Case> cases = {
        {"the period year alone", [] {}, {permanentFeb, incidentalMar, permanentApr}},
        {"incidental only", [this] { chooseText("cxComboBox2", "I"); }, {incidentalMar}},
        {"one taxpayer", [this] { setNumbers("2002"); }, {permanentApr}},
        {"assessed in March or April",
         [this] {
             // The range counts whole months: it ends at 1 April, yet permanentApr, assessed on 10
             // April, is expected.
             child<QCheckBox>("cxCheckBulan")->setChecked(true);
             setYear("DateTimePicker5", 2025);
             child<QDateEdit>("DateTimePicker3")->setDate(QDate(2025, 3, 1));
             child<QDateEdit>("DateTimePicker4")->setDate(QDate(2025, 4, 1));
         },
         {incidentalMar, permanentApr}},
        {"assessed in another year",
         [this] {
             // The period year stays 2025 and both criteria must hold. The only billboard assessed
             // in 2024 has period year 24, so nothing is left.
             child<QCheckBox>("cxCheckTahun")->setChecked(true);
             setYear("DateTimePicker5", 2024);
         },
         {}},
        {"assessed before 1 March",
         [this] { child<DateBox>("cxDateEdit3")->setValue(QDate(2025, 3, 1)); },
         {permanentFeb}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // every criterion back to "any"
        setNumbers({});
        child<QComboBox>("cxComboBox2")->setCurrentIndex(0);
        child<QCheckBox>("cxCheckTahun")->setChecked(false);
        child<QCheckBox>("cxCheckBulan")->setChecked(false);
        // Empty means no bound; any date left in the box would go on cutting the list in later
        // cases.
        child<DateBox>("cxDateEdit3")->setEmpty();
        setYear("date1", 2025);
        c.set();
        // Without this, a message from an earlier case could satisfy the not-found check below.
        script.shown.clear();
        list->search();
        QList<qint64> shown;
        for (int r = 0; r < list->gridRows(); ++r)
            shown << qobject_cast<ListPrintWindow *>(driven())->listModel()->rowId(r).toLongLong();
        EXPECT_EQ(shown, c.expected);
        if (c.expected.isEmpty()) {
            EXPECT_EQ(script.last(), "Data tidak ditemukan");
        }
    }
}

TEST_P(AdvertisingWarningLetters, LettersFromThePanelAndTheListWithItsCounts)
{
    setYear("date1", 2025);
    list->search();
    ASSERT_EQ(list->gridRows(), 3);
    auto *panel = child<QWidget>("Panel3");
    EXPECT_FALSE(panel->isVisible());
    // In this window the button only opens the panel for the letter's details; in the returns
    // window the button of the same name prints.
    press("cxButton1");
    EXPECT_TRUE(panel->isVisible());
    // The place is filled in beforehand, and the same two lines must reach the letter's header
    // below.
    EXPECT_EQ(child<QPlainTextEdit>("cxMemo1")->toPlainText(), "Ruang Rapat Lt. 2\nJl. Balai Kota No. 1");

    list->tick(0);
    list->tick(2);
    // the letter needs its number and both days, in this order
    EXPECT_EQ(list->act("cxButton5"), nullptr);
    EXPECT_EQ(script.last(), "Nomor Surat Masih Kosong...!!!");
    typeOver("cxTextEdit1", "973");
    EXPECT_EQ(list->act("cxButton5"), nullptr);
    EXPECT_EQ(script.last(), "Tanggal Surat Masih Kosong...!!!");
    // Supplies both days, which the header joins into one span, 12 Mei 2025 s/d 16 Mei 2025.
    fillLetter("973", QDate(2025, 5, 12), QDate(2025, 5, 16));
    // a criterion changed after the search: the letters keep to the rows found
    setYear("date1", 2024);
    const ReportJob *letters = list->act("cxButton5");
    ASSERT_NE(letters, nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(letters->templateName, "surat teguran pajak reklame");
    EXPECT_EQ(printedIds(), (QList<qint64>{permanentFeb, permanentApr}));
    EXPECT_EQ(list->header("tahun").toInt(), 2025);
    EXPECT_EQ(list->header("tempat").toString(), "Ruang Rapat Lt. 2\nJl. Balai Kota No. 1");
    EXPECT_EQ(list->header("tanggal").toString(), "12 Mei 2025 s/d 16 Mei 2025");
    EXPECT_EQ(list->header("nomorsurat").toString(), "973");
    // The figure is the three rows found, not the two letters printed.
    EXPECT_EQ(status(), "3 Surat teguran diproses ");
    const QString text = printedText();
    EXPECT_TRUE(text.contains("TOKO SINAR")) << text.toStdString();
    EXPECT_TRUE(text.contains("BENGKEL JAYA")) << text.toStdString();
    press("cxButton6");
    EXPECT_FALSE(panel->isVisible());

    // three letters to two taxpayers
    list->tick(1);
    // The ticks on rows 0 and 2 outlast the letters and the closed panel, so ticking row 1
    // completes all three.
    const ReportJob *listed = list->act("cxButton3");
    ASSERT_NE(listed, nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(listed->templateName, "surat daftar teguran pajak reklame skpd");
    EXPECT_EQ(printedIds(), (QList<qint64>{permanentFeb, incidentalMar, permanentApr}));
    EXPECT_EQ(countSent(reportnames::kRows2, "JUMLAH_TEGURAN").toInt(), 3);
    // Counts each taxpayer once: 2001 has two of the letters and 2002 has one, which makes two.
    EXPECT_EQ(countSent(reportnames::kRows3, "JUMLAH_WP").toInt(), 2);
    const QString listText = printedText();
    EXPECT_TRUE(listText.contains("BENGKEL JAYA")) << listText.toStdString();
}
