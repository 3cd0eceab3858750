// The warning letters over five years of arrears, one row per taxpayer:
// groundwater, and the assessments of one tax kind of older years.
#include "../report/report_fixtures.h"
#include "pdf_text.h"
#include "print_checks.h"
#include "warning_letter_fixture.h"

#include <QTemporaryDir>

namespace {

// Gives both windows' tests one way to seed arrears and read them back. Rows go straight into the
// tax table before the window opens, and the helpers compare what the grid or the print shows with
// amounts added up by hand.
class FiveYearLetterTest : public WarningLetterTest {
protected:
    // An assessment of the table: period year and month, amount; open unless
    // `more` says otherwise.
    static void assessment(const QString &table, int nopok, int thp, int blp, int amount, const NamedValues &more = {})
    {
        // The assessment year THSKP starts out equal to the period year THP, both in two digits,
        // so 21 stands for 2021. THSSP and RPSSP start as NULL, which makes the row unpaid.
        NamedValues row{{"NOPOK", nopok}, {"THP", thp},          {"BLP", blp},         {"KE", QVariant()},
                        {"NOSKP", blp},   {"RPSKP", amount},     {"THSKP", thp},       {"BLSKP", blp},
                        {"HRSKP", 15},    {"THSSP", QVariant()}, {"RPSSP", QVariant()}};
        // Must come before the insert, so that values in `more` replace the defaults: {"THSKP",
        // 13} on a row of period year 12 makes it assessed one year later.
        overrideValues(row, more);
        addRecord(table, row);
    }

    // A money field of every printed row, in whole rupiah.
    QList<qint64> amounts(const QString &field) const
    {
        QList<qint64> values;
        // A text that is no number converts to 0, so an empty field and a printed zero look the
        // same here.
        for (const QString &value : list->printed(field))
            values << qRound64(value.toDouble());
        return values;
    }

    // Taxpayer numbers from grid column 1, top to bottom. The order is kept, so comparing the
    // result checks the sorting as well as the selection.
    QStringList shownTaxpayers() const
    {
        QStringList shown;
        for (int r = 0; r < list->gridRows(); ++r)
            shown << list->cell(r, 1);
        return shown;
    }
};

// Open arrears within 2021 to 2025 come to 900000 for 5002, 350000 for 5001 (100000 + 200000 +
// 50000) and 10000 for 5004. 5003 has none: one row is zero, the other belongs to 2020.
class GroundwaterLetters : public FiveYearLetterTest {
protected:
    void SetUp() override
    {
        FiveYearLetterTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only. Without
        // this check the seeding would go on with a main window or database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int nopok : {5001, 5002, 5003, 5004})
            addTaxpayer(nopok, QStringLiteral("SUMUR %1").arg(nopok));
        assessment("sptibt", 5001, 21, 1, 100000);
        assessment("sptibt", 5001, 23, 1, 200000);
        assessment("sptibt", 5001, 23, 2, 50000);
        assessment("sptibt", 5002, 25, 3, 900000);
        assessment("sptibt", 5002, 24, 3, 70000, {{"RPSSP", 70000}, {"THSSP", 24}}); // paid
        assessment("sptibt", 5003, 22, 5, 0);                                        // nothing assessed
        assessment("sptibt", 5003, 20, 5, 300000);                                   // before the window
        assessment("sptibt", 5004, 22, 1, 10000, {{"THSSP", 22}}); // a year without an amount paid: open
        openWindow("FormCetakSTPDAirtanah", "dxBarButton103");
    }

    void search(int firstYear)
    {
        // Only the first year is set in this window; the last one follows it, four years later.
        setYear("date1", firstYear);
        list->search();
    }
};
INSTANTIATE_ON_ENGINES(GroundwaterLetters);

// Same five-year window, but steered from its last year: 2012 gives 2008 to 2012. The four rows
// differ in what decides whether they count: the year of assessment, the amount paid, and a
// payment year without an amount.
class OlderArrearsLetters : public FiveYearLetterTest {
protected:
    void SetUp() override
    {
        FiveYearLetterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int nopok : {6001, 6002, 6003})
            addTaxpayer(nopok, QStringLiteral("RESTO %1").arg(nopok));
        assessment("sptrm", 6001, 10, 1, 100000);
        assessment("sptrm", 6001, 12, 2, 40000, {{"THSKP", 13}}); // assessed after the window
        assessment("sptrm", 6002, 11, 3, 500000, {{"RPSSP", 500000}});
        assessment("sptrm", 6003, 9, 4, 70000, {{"THSSP", 9}}); // nothing paid: still open
        openWindow("FormCetakSTPDsebelum2013", "dxBarButton382");
    }

    void search()
    {
        // findText gives -1 for a missing name, which would leave the box without a choice, and
        // the search asks for a tax kind first.
        child<QComboBox>("cxLookupComboBox1")
            ->setCurrentIndex(child<QComboBox>("cxLookupComboBox1")->findText("Pajak Restoran"));
        setYear("date2", 2012);
        list->search();
    }
};
INSTANTIATE_ON_ENGINES(OlderArrearsLetters);

} // namespace

// Checks which taxpayers the search lists, their order by total debt (900000, 350000, 10000), and
// how one taxpayer's debt spreads over the year columns.
TEST_P(GroundwaterLetters, TaxpayersWithOpenAssessmentsLargestDebtorFirst)
{
    EXPECT_FALSE(child<QWidget>("cek1")->isVisible()) << "no tick-all in this window";
    setYear("date1", 2021);
    EXPECT_EQ(child<QDateEdit>("date2")->date().year(), 2025) << "the window is five years";
    EXPECT_FALSE(child<QDateEdit>("date2")->isEnabled());
    search(2021);
    EXPECT_EQ(shownTaxpayers(), (QStringList{"5002", "5001", "5004"}));
    EXPECT_EQ(status(), "3 data ditampilkan ");
    // Tahun ke -1 is the first year of the window
    EXPECT_EQ(list->cell(1, 4), "100.000,00");
    // Column 4 is 2021, so column 6 is 2023, where the January 200000 and the February 50000 of
    // 5001 are added together.
    EXPECT_EQ(list->cell(1, 6), "250.000,00");
    // Column 9 is the total of the five year columns: 100000 + 0 + 250000 + 0 + 0.
    EXPECT_EQ(list->cell(1, 9), "350.000,00");
    // The window 2026 to 2030 holds no assessment, so the operator gets a message.
    search(2026);
    EXPECT_EQ(script.last(), "Data tidak ditemukan");
}

// The grid has one row per taxpayer, the letter one row per month in arrears with a column per
// year. Only the ticked taxpayer may appear in it.
TEST_P(GroundwaterLetters, TheLetterBreaksTheTickedTaxpayersArrearsDownByMonth)
{
    search(2021);
    list->tick(1);          // 5001
    setYear("date1", 2015); // after the search: the letter keeps its years
    fillLetter("973", QDate(2025, 5, 12), QDate(2025, 5, 16));
    const ReportJob *job = list->act("cxButton3");
    // A refused print returns null; stopping here keeps the lines below from using it, and the
    // messages shown tell why it was refused.
    ASSERT_NE(job, nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(job->templateName, "surat teguran pajak airtanah2");
    EXPECT_EQ(list->printed("NOPOK"), (QStringList{"5001", "5001"}));
    EXPECT_EQ(list->printed("BULAN"), (QStringList{"Januari", "Februari"}));
    // tunggakan1 is 2021 and tunggakan3 is 2023. Each list runs over the months: in 2021 January
    // owes 100000 and February nothing.
    EXPECT_EQ(amounts("tunggakan1"), (QList<qint64>{100000, 0}));
    EXPECT_EQ(amounts("tunggakan3"), (QList<qint64>{200000, 50000}));
    // Built from the seeded taxpayer: PR "P", GOL 2, NOPOK filled up to seven digits, BKEC 1 and
    // BKEL 2.
    EXPECT_EQ(list->printed("NPWP").value(0), "P.2.0005001.1.2");
    EXPECT_EQ(list->header("tahun").toInt(), 2021);
    EXPECT_EQ(list->header("tahun5").toInt(), 2025);
    EXPECT_EQ(list->header("tanggal").toString(), "12 Mei 2025 s/d 16 Mei 2025");
    // read from the PDF: the years as years, the arrears as money
    const QString text = previewedPdfText(&cutShort);
    expectReadable(text, {"SUMUR 5001", "Tahun 2021 Tahun 2022 Tahun 2023", "Jumlah tunggakan : 350.000"},
                   {100000, 200000, 50000, 350000});
    // 5002 heads the list but was not ticked.
    EXPECT_FALSE(text.contains("SUMUR 5002")) << text.toStdString();
    EXPECT_EQ(cutShort, QStringList{});
}

TEST_P(GroundwaterLetters, TheListGoesToASpreadsheetChosenInADialog)
{
    ASSERT_TRUE(fixtures::haveUnzip()) << "unzip is missing (scripts/packages.sh installs it)";
    QTemporaryDir folder;
    const QString path = folder.filePath("tunggakan.xlsx");
    auto *window = qobject_cast<ListPrintWindow *>(driven());
    QString offered;
    // Stands in for the file dialog, so the test chooses the path itself and nothing waits for an
    // operator.
    window->chooseSaveFile = [&](const QString &suggested) {
        offered = suggested;
        return path;
    };
    search(2021);
    ASSERT_NE(list->act("cxButton5"), nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(script.last(), "Export Success... !!!");
    const auto cells = fixtures::sheetCells(path);
    EXPECT_EQ(cells.value("A1").second, "Nopok");
    EXPECT_EQ(cells.value("D1").second, "Tahun ke -1");
    EXPECT_EQ(cells.value("A2"), qMakePair(true, QString("5002")));
    EXPECT_EQ(cells.value("B3"), qMakePair(false, QString("SUMUR 5001")));
    EXPECT_EQ(cells.value("I3"), qMakePair(true, QString("350000"))) << "the total written as a number";
    // Headings and three taxpayers fill rows 1 to 4, so row 5 must not exist.
    EXPECT_FALSE(cells.contains("A5"));

    // a cancelled dialog writes nothing and says nothing
    window->chooseSaveFile = [](const QString &) { return QString(); };
    // Drops the earlier success message, so that the check below sees only what the cancelled
    // export says.
    script.shown.clear();
    EXPECT_EQ(list->act("cxButton5"), nullptr);
    EXPECT_TRUE(script.texts().isEmpty());
    // an existing file is overwritten only when the operator agrees
    window->chooseSaveFile = [&](const QString &) { return path; };
    // The answer has to be ready before the button is pressed, because the question comes up
    // during the press. The file exists from the first export, and "No" ends without a job.
    script.answer(QMessageBox::No);
    EXPECT_EQ(list->act("cxButton5"), nullptr);
    EXPECT_TRUE(script.last().startsWith("File ")) << script.last().toStdString();
}

// Two different years are at work: the search picks assessments by THSKP, while the letter and the
// list place them by THP. The February row of 6001, with THP 12 and THSKP 13, tells them apart.
TEST_P(OlderArrearsLetters, SearchByAssessmentYearLettersAndListByPeriodYear)
{
    setYear("date2", 2012);
    EXPECT_EQ(child<QDateEdit>("date1")->date().year(), 2008);
    // No tax kind is chosen yet, so the search stops with a message.
    list->search();
    EXPECT_EQ(script.last(), "Pajak harus ditentukan...!!!");

    search();
    // 6001 with 100000 comes before 6003 with 70000; 6002 paid its 500000 in full and is left out.
    EXPECT_EQ(shownTaxpayers(), (QStringList{"6001", "6003"}));
    EXPECT_EQ(list->cell(0, 9), "100.000,00") << "the period assessed after the window is not searched";

    list->tick(0);
    fillLetter("975", QDate(2025, 5, 12), QDate(2025, 5, 16));
    // Refused while the time of the summons is empty; the same press succeeds once it is typed in.
    EXPECT_EQ(list->act("cxButton3"), nullptr);
    EXPECT_EQ(script.last(), "Waktu Surat Masih Kosong...!!!");
    typeOver("cxTextEdit2", "10.00");
    const ReportJob *letter = list->act("cxButton3");
    ASSERT_NE(letter, nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(letter->templateName, "surat teguran pajak baru");
    EXPECT_EQ(list->printed("BULAN_ID"), (QStringList{"1", "2"}));
    // With 2008 as the first year, tunggakan3 is 2010 and tunggakan5 is 2012.
    EXPECT_EQ(amounts("tunggakan3"), (QList<qint64>{100000, 0}));
    EXPECT_EQ(amounts("tunggakan5"), (QList<qint64>{0, 40000})) << "the letter reads the period year";
    EXPECT_EQ(list->header("pajak").toString(), "Pajak Restoran");
    EXPECT_EQ(list->header("tahun").toInt(), 2008);
    EXPECT_EQ(list->header("waktu").toString(), "10.00");
    // The letter's total is 140000 although the grid showed 100000, since it takes in the 40000
    // the search left out.
    expectReadable(previewedPdfText(&cutShort), {"RESTO 6001", "Tahun 2008", "Jumlah tunggakan : 140.000"},
                   {100000, 40000, 140000});

    // Adds 6003 to the tick already on 6001, so the list covers both. In this window cxButton5
    // prints a list; in the groundwater window it writes the spreadsheet.
    list->tick(1);
    const ReportJob *listed = list->act("cxButton5");
    ASSERT_NE(listed, nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(listed->templateName, "daftar surat teguran");
    // One row per assessment, in order of period year (9, 10, 12), so 6003 comes first here
    // although it is second in the grid.
    EXPECT_EQ(list->printed("NOPOK"), (QStringList{"6003", "6001", "6001"}));
    EXPECT_EQ(list->printed("THP"), (QStringList{"9", "10", "12"}));
    // Only the January assessment of 6001 falls in this column; the other two rows belong to April
    // and February.
    EXPECT_EQ(amounts("tungakan_januari"), (QList<qint64>{0, 100000, 0}));
    EXPECT_EQ(amounts("jumlah_skpd"), (QList<qint64>{1, 1, 1}));
    // printed on the day of the print, over the window's years, its headings whole
    expectReadable(previewedPdfText(&cutShort),
                   {"RESTO 6003", "Tahun Pajak : 2008 s/d 2012", "Nomor Teguran : 975", "Dicetak : 05 Mei 2025",
                    "2009 P.2.0006003.1.2", "2010 P.2.0006001.1.2"},
                   {70000, 100000, 40000});
    EXPECT_EQ(cutShort, QStringList{});
    // without a letter number the list leaves its line out
    typeOver("cxTextEdit1", QString());
    QTest::keyClick(child<QLineEdit>("cxTextEdit1"), Qt::Key_Delete);
    ASSERT_NE(list->act("cxButton5"), nullptr) << script.texts().join(" / ").toStdString();
    const QString unnumbered = previewedPdfText();
    EXPECT_FALSE(unnumbered.contains("Nomor Teguran")) << unnumbered.toStdString();
    expectReadable(unnumbered, {"RESTO 6003"}, {70000});
}
