// The warning letters of underpayment assessments (SKPDKB): one taxpayer's
// unpaid assessments, and the arrears without instalment plan of a tax kind.
#include "pdf_text.h"
#include "print_checks.h"
#include "warning_letter_fixture.h"

namespace {

// Checks which underpayment assessments two windows still list as unpaid, given tax payments in
// the ledger table seto. An assessment drops out when a ledger row matches its period, place,
// account and payment type; rows that differ in one of these leave it listed. The base class
// writes assessments and ledger rows, and the two derived fixtures combine them into found and
// excluded cases before opening their window. The tests then search, tick and print, and the
// prints must keep to the rows and criteria of the last search.
class SkpdkbLetterTest : public WarningLetterTest {
protected:
    static qint64 underpayment(const QString &table, int nopok, int thp, int blp, int nokb,
                               const NamedValues &more = {})
    {
        // The assessment is dated the 10th of the month after its period, so period month 2 gives
        // 10 March; blp has to stay below 12 for a real month. The account AYT follows the table,
        // 1 for sptht and 2 for the other, and has to agree with the ledger row that pays it.
        NamedValues row{{"NOPOK", nopok},   {"THP", thp},      {"BLP", blp},
                        {"KE", QVariant()}, {"NOKB", nokb},    {"RPKB", 500000},
                        {"BUKB", 20000},    {"THKB", thp},     {"BLKB", blp + 1},
                        {"HRKB", 10},       {"PAJAK", 400000}, {"PEND", 4},
                        {"PAD", 1},         {"PJK", 1},        {"AYT", table == QLatin1String("sptht") ? 1 : 2},
                        {"JEN", 1}};
        overrideValues(row, more);
        return addRecord(table, row);
    }
    // An SKPDKB ledger tax row of a record's period, on the hotel account
    // unless told.
    static void booked(int nopok, int thp, int blp, const NamedValues &more)
    {
        // KEP 0 counts as the same place as a record's empty KE: the restaurant assessment of
        // period 5 is paid by such a row. Restaurant callers have to pass AYT 2, or the row lands
        // on the hotel account and pays nothing of theirs.
        NamedValues row{{"NOPOK", nopok}, {"THP", thp}, {"BLP", blp}, {"HRP", 0}, {"KEP", 0},    {"PEND", 4},
                        {"PAD", 1},       {"PJK", 1},   {"AYT", 1},   {"JEN", 1}, {"AYSU", "K"}, {"RPSET", 500000}};
        overrideValues(row, more);
        insertRow("seto", row);
    }
};

// Of taxpayer 3001's five records, two remain: the unbooked one of 2024 and the one whose only
// ledger row has another payment type.
class OneTaxpayerSkpdkb : public SkpdkbLetterTest {
protected:
    void SetUp() override
    {
        SkpdkbLetterTest::SetUp();
        // The base SetUp can skip or fail without stopping this function, so nothing may be seeded
        // before this check.
        if (IsSkipped() || HasFatalFailure())
            return;
        addTaxpayer(3001, "RUMAH MAKAN SEDAP");
        addTaxpayer(3002, "WARUNG LAIN");
        older = underpayment("sptrm", 3001, 24, 3, 11);
        underpayment("sptrm", 3001, 25, 1, 12);
        booked(3001, 25, 1, {{"AYT", 2}, {"KEP", QVariant()}}); // an empty place matches the record's empty one
        otherKindBooked = underpayment("sptrm", 3001, 25, 2, 13);
        booked(3001, 25, 2, {{"AYT", 2}, {"AYSU", "T"}}); // a collection letter's payment, not this one's
        underpayment("sptrm", 3001, 25, 4, 0);            // no underpayment assessment
        underpayment("sptrm", 3001, 25, 5, 14);
        booked(3001, 25, 5, {{"AYT", 2}});
        booked(3001, 25, 5, {{"AYT", 2}, {"RPSET", 1}}); // booked twice: still one paid record
        // Unpaid as well, so only the taxpayer number keeps it off the list.
        underpayment("sptrm", 3002, 25, 1, 15);
        openWindow("FormCetakSTPDSKPDKB");
    }

    // Reads the ids in row order, so comparing them checks the sorting along with the selection.
    QList<qint64> shownIds() const
    {
        QList<qint64> ids;
        for (int r = 0; r < list->gridRows(); ++r)
            ids << qobject_cast<ListPrintWindow *>(driven())->listModel()->rowId(r).toLongLong();
        return ids;
    }

    qint64 older = 0, otherKindBooked = 0;
};
INSTANTIATE_ON_ENGINES(OneTaxpayerSkpdkb);

// Four hotel assessments are to be listed. The one with a NOANG and the booked first place of 4002
// drop out, and the restaurant row shares taxpayer and period with january, so only the tax kind
// keeps it apart.
class SkpdkbArrears : public SkpdkbLetterTest {
protected:
    void SetUp() override
    {
        SkpdkbLetterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addTaxpayer(4001, "HOTEL ANGGREK");
        addTaxpayer(4002, "HOTEL DUA TEMPAT");
        addTaxpayer(4003, "HOTEL BULANAN", {{"BAL", "Jl. Diponegoro No. 115"}});
        january = underpayment("sptht", 4001, 25, 1, 21);
        lastYear = underpayment("sptht", 4001, 24, 6, 22);
        underpayment("sptht", 4001, 25, 2, 23, {{"NOANG", 5}}); // paid by instalments
        underpayment("sptht", 4002, 25, 1, 24, {{"KE", 1}});
        // Same taxpayer and period as the row above, so a payment matched without its place would
        // wrongly remove this one too.
        secondPlace = underpayment("sptht", 4002, 25, 1, 25, {{"KE", 2}});
        booked(4002, 25, 1, {{"KEP", 1}}); // the first place's payment alone
        monthly = underpayment("sptht", 4003, 25, 3, 26, {{"HRP", QVariant()}, {"RPKB", 2842000}});
        // its interest and penalty paid on their own, without the tax
        booked(4003, 25, 3, {{"PJK", 4}, {"AYT", 6}, {"JENSET", "B"}, {"RPSET", 20000}});
        booked(4003, 25, 3, {{"PJK", 4}, {"AYT", 7}, {"JENSET", "B"}, {"RPSET", 5000}});
        restaurant = underpayment("sptrm", 4001, 25, 1, 27);
        openWindow("FormCetakDaftarSKPDKB", "dxBarButton393");
    }

    // The year does not remove older arrears: lastYear, of 2024, is expected after a search for
    // 2025. The year does reach the print as its header value.
    void search(const QString &kind = QStringLiteral("Pajak Hotel"))
    {
        chooseKind(kind);
        setYear("date1", 2025);
        list->search();
    }

    qint64 january = 0, lastYear = 0, secondPlace = 0, monthly = 0, restaurant = 0;
};
INSTANTIATE_ON_ENGINES(SkpdkbArrears);

} // namespace

TEST_P(OneTaxpayerSkpdkb, NeedsATaxpayerAndAKindAndFindsTheUnbookedAssessments)
{
    chooseKind("Pajak Restoran");
    list->search();
    EXPECT_EQ(script.last(), "Nomor Pokok Harus Diisi...!!!");
    setNumbers("3001");
    chooseKind(QString());
    list->search();
    EXPECT_EQ(script.last(), "Pajak harus ditentukan...!!!");
    EXPECT_EQ(list->gridRows(), 0);

    chooseKind("Pajak Restoran");
    // Has no effect until CheckBox1 is ticked, which is why the 2024 assessment is still in the
    // first result.
    setYear("date1", 2025);
    list->search();
    EXPECT_EQ(shownIds(), (QList<qint64>{older, otherKindBooked})) << "every year without the year box";
    child<QCheckBox>("CheckBox1")->setChecked(true);
    list->search();
    EXPECT_EQ(shownIds(), QList<qint64>{otherKindBooked});
    // Period month 2 plus one gives March, with the fixed day 10.
    EXPECT_EQ(list->cell(0, 4), "10/03/2025");
}

TEST_P(OneTaxpayerSkpdkb, LettersNeedTheirFieldsAndPrintTheTickedRows)
{
    setNumbers("3001");
    chooseKind("Pajak Restoran");
    list->search();
    ASSERT_EQ(list->gridRows(), 2);
    list->tick(1);
    const struct {
        const char *box;
        const char *message;
    } steps[] = {{"cxTextEdit1", "Nomor Surat Masih Kosong...!!!"},
                 {"cxTextEdit2", "Waktu Surat Masih Kosong...!!!"},
                 {"cxDateEdit1", "Tanggal Surat Masih Kosong...!!!"},
                 {"cxDateEdit2", "Tanggal Surat Masih Kosong...!!!"}};
    // Each round asks for the letter first, expects the message for the field still missing and
    // then fills that field, so the next round stops one field further. The steps therefore have
    // to stay in the order in which the window checks them. Both dates share one message; the box
    // name in the output tells them apart.
    for (const auto &step : steps) {
        EXPECT_EQ(list->act("cxButton1"), nullptr) << step.box;
        EXPECT_EQ(script.last(), step.message) << step.box;
        if (QString::fromLatin1(step.box).startsWith("cxTextEdit"))
            typeOver(step.box, step.box == QByteArray("cxTextEdit1") ? "973/TGR/2025" : "09.00 WITA");
        else
            child<DateBox>(step.box)->setValue(QDate(2025, 5, step.box == QByteArray("cxDateEdit1") ? 12 : 16));
    }
    const ReportJob *job = list->act("cxButton1");
    ASSERT_NE(job, nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(job->templateName, "surat teguran pajak");
    EXPECT_EQ(printedIds(), QList<qint64>{otherKindBooked}) << "the ticked rows only";
    EXPECT_EQ(list->header("pajak").toString(), "Pajak Restoran");
    EXPECT_EQ(list->header("waktu").toString(), "09.00 WITA");
    EXPECT_EQ(list->header("tanggal").toString(), "12 Mei 2025 s/d 16 Mei 2025");
    // No step above types the place, so this is the text the window already held.
    EXPECT_EQ(list->header("tempat").toString(), "Ruang Rapat Lt. 2\nJl. Balai Kota No. 1");
    // Two rows were found, though only one was ticked and printed.
    EXPECT_EQ(status(), "2 Surat teguran diproses ");
    // read from the PDF: the period as its month, the day of the print, the letter as money
    expectReadable(
        previewedPdfText(),
        {"RUMAH MAKAN SEDAP", "Waktu : 09.00 WITA", "Masa Pajak : Februari 2025", "Dicetak pada : 05 Mei 2025"},
        {500000});
}

TEST_P(SkpdkbArrears, ListsUnbookedAssessmentsWithoutPlanByTaxpayerLatestYearFirst)
{
    search();
    QList<qint64> shown;
    for (int r = 0; r < list->gridRows(); ++r)
        shown << qobject_cast<ListPrintWindow *>(driven())->listModel()->rowId(r).toLongLong();
    // Taxpayer 4001 comes first with 2025 before 2024, then 4002 and 4003.
    EXPECT_EQ(shown, (QList<qint64>{january, lastYear, secondPlace, monthly}));
    EXPECT_EQ(list->cell(0, 11), "0,00") << "no booked amount";
    EXPECT_EQ(list->cell(3, 8), "2.842.000,00");
}

TEST_P(SkpdkbArrears, LettersAndTheListPrintTheTickedRowsOfTheLastSearch)
{
    search();
    ASSERT_EQ(list->gridRows(), 4);
    list->tick(1); // last year's
    list->tick(3); // the monthly record
    // another kind and year chosen after the search change nothing
    chooseKind("Pajak Restoran");
    setYear("date1", 2020);
    fillLetter("973", QDate(2025, 5, 12), QDate(2025, 5, 16));
    typeOver("cxTextEdit2", "09.00 WITA");
    const ReportJob *letter = list->act("cxButton3");
    ASSERT_NE(letter, nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(letter->templateName, "surat teguran pajak hotel new");
    // The letters follow the grid's order, by taxpayer; the list further down prints the same
    // ticks by year instead.
    EXPECT_EQ(printedIds(), (QList<qint64>{lastYear, monthly}));
    EXPECT_EQ(list->header("pajak").toString(), "Pajak Hotel");
    EXPECT_EQ(list->header("tahun").toInt(), 2025);
    expectReadable(previewedPdfText(), {"Masa Pajak : Juni 2024", "Masa Pajak : Maret 2025"}, {500000, 2842000});

    // the list needs its number and prints by year, the latest first
    list->tick(0);
    // The number typed for the letters is still in the box and would let the list print at once.
    child<QLineEdit>("cxTextEdit1")->clear();
    EXPECT_EQ(list->act("cxButton1"), nullptr);
    EXPECT_EQ(script.last(), "Nomor Surat Masih Kosong...!!!");
    typeOver("cxTextEdit1", "974");
    const ReportJob *listed = list->act("cxButton1");
    ASSERT_NE(listed, nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(listed->templateName, "daftar surat teguran skpdkb");
    // The earlier ticks on rows 1 and 3 still hold and row 0 joins them. Both records of 2025 come
    // before the one of 2024.
    EXPECT_EQ(printedIds(), (QList<qint64>{january, monthly, lastYear}));
    EXPECT_EQ(list->header("nomorteguran").toString(), "974");
    cutShort.clear();
    QStringList drawn; // the address whole, wrapped in its column
    // A preview may belong to the main window or to the driven one, so both are searched.
    for (ReportPreview *preview : main->findChildren<ReportPreview *>())
        drawn += documentTexts(preview->document());
    for (ReportPreview *preview : driven()->findChildren<ReportPreview *>())
        drawn += documentTexts(preview->document());
    // A line break inside the wrapped address becomes a space, while the bars separate the drawn
    // texts. With a bar required on both sides, a shortened address or one split over two texts
    // does not match.
    EXPECT_TRUE(drawn.join('|').replace('\n', ' ').contains("|Jl. Diponegoro No. 115|"))
        << drawn.join('|').toStdString();
    // amounts as the office writes them, periods as months, every heading whole
    const QString text = previewedPdfText(&cutShort);
    // 20000 is the BUKB default that the listed assessments share.
    expectReadable(text,
                   {"HOTEL BULANAN", "No SKPDKB", "Dicetak : 05 Mei 2025", "Januari 2025", "Maret 2025", "Juni 2024"},
                   {2842000, 20000});
    EXPECT_TRUE(cutShort.isEmpty()) << cutShort.join(" | ").toStdString();

    // any other kind prints the plain letter
    search("Pajak Restoran");
    list->tick(0);
    // The letter's number, time and days are still filled in from before, so a fresh search and
    // one tick are enough.
    ASSERT_NE(list->act("cxButton3"), nullptr);
    EXPECT_EQ(list->jobs.last().templateName, "surat teguran pajak");
    EXPECT_EQ(printedIds(), QList<qint64>{restaurant});
    printedText();
}
