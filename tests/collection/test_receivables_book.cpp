// The receivables book: unpaid instalment terms and unplanned underpayment
// assessments summed per taxpayer over five due years, the receivables
// letter of the ticked taxpayers with the kind's signatory, and the list.
#include "print_checks.h"
#include "receivables_fixture.h"

#include "collection/collection_signatory.h"

namespace {

// Each test starts from three hotel taxpayers whose instalment terms and assessments are stored
// before the receivables window opens. The tests search by tax kind and first due year, then read
// the grid sums or press a print button and check the message, the report job, its header and its
// laid-out text. The grid filled by the last search feeds both prints, so a search has to come
// before a successful print. The expected sums are worked out by hand from the stored rows, so
// changing an amount or due year there changes them in the tests too.
class ReceivablesBookTest : public ReceivablesTest {
protected:
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so without
        // this check the rows would be stored on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        addTaxpayer(6001, "HOTEL DUA TEMPAT");
        addTaxpayer(6002, "HOTEL KEMBAR");
        addTaxpayer(6003, "HOTEL LENGKAP");
        // a period at two places, one of them with the plan: its terms once
        assessment("sptht", 6001, 24, 1, {{"KE", 1}});
        // The terms below name no place, so they match both records of the period. Counting them
        // once per place would double the 2024 sum from 101500 to 203000.
        assessment("sptht", 6001, 24, 1, {{"KE", 2}, {"NOKB", 0}, {"NOANG", 0}});
        term("sptht", 6001, 24, 1, 1, 100000, {{"RPBUNGA", 1000}, {"RPDENDA", 500}, {"THBSKP", 24}});
        term("sptht", 6001, 24, 1, 2, 100000, {{"RPBUNGA", 1000}, {"THBSKP", 25}, {"RPSET", 50000}}); // partly paid
        term("sptht", 6001, 24, 1, 3, 100000, {{"RPBUNGA", 1000}, {"THBSKP", 25}});
        term("sptht", 6001, 24, 1, 4, 100000, {{"THBSKP", 29}}); // after the five years
        // a term and an unplanned assessment of the same amount and year
        assessment("sptht", 6002, 24, 2);
        term("sptht", 6002, 24, 2, 1, 300000, {{"THBSKP", 24}});
        unplanned(6002, 24, 3, 300000, 24);
        // SKPDKB paid: at the counter, and validated by the bank; the own tax
        // paid leaves nothing of it owed
        unplanned(6002, 24, 4, 900000, 24);
        paidUnderpayment("sptht", 6002, 24, 4, false);
        unplanned(6002, 24, 5, 900000, 24, {{"RPSSP", 500000}});
        paidUnderpayment("sptht", 6002, 24, 5, true);
        // both kinds in one year
        assessment("sptht", 6003, 24, 6);
        term("sptht", 6003, 24, 6, 1, 200000, {{"THBSKP", 26}});
        // Due year decides the column, not tax year: this tax year 25 assessment falls due in 26
        // and joins the 200000 term there, giving 350000.
        unplanned(6003, 25, 1, 150000, 26);
        unplanned(6003, 25, 2, 75000, 28);
        // another kind's
        assessment("sptrm", 6003, 24, 6);
        // Stored under the restaurant table, so 999000 must not show in the hotel sums. It is also
        // the one row a restaurant search finds.
        term("sptrm", 6003, 24, 6, 1, 999000, {{"THBSKP", 26}});
        // Opened last and not yet searched; the letter test relies on the grid still being empty
        // at its start.
        openWindow("FormCetakBukuPiutangSKPDAdanSKPDKB", "dxBarButton331");
    }

    // NOANG 0 marks the assessment as having no instalment plan, and due is the two-digit year it
    // falls due. The extra values are applied after the defaults, so a caller can replace any of
    // them.
    static void unplanned(int nopok, int thp, int blp, int rpkb, int due, const NamedValues &more = {})
    {
        NamedValues row{{"NOANG", 0}, {"RPKB", rpkb}, {"THBKB", due}, {"BLBKB", 3}, {"HRBKB", 1}};
        overrideValues(row, more);
        assessment("sptht", nopok, thp, blp, row);
    }

    // Puts the first year back to 2024 on each call; a test wanting another year sets it and calls
    // list->search() itself.
    void search(const QString &kind = QStringLiteral("Pajak Hotel"))
    {
        chooseText("lookpajak2", kind);
        setYear("date1", 2024);
        list->search();
    }

    // Gives six entries: the five due years starting with the year in date1, then the total.
    QStringList yearSums(int row) const
    {
        QStringList sums;
        for (const char *field : {"tunggakan1", "tunggakan2", "tunggakan3", "tunggakan4", "tunggakan5", "Total"})
            sums << plain(window()->rows()->value(row, QString::fromLatin1(field)));
        return sums;
    }
};
INSTANTIATE_ON_ENGINES(ReceivablesBookTest);

} // namespace

TEST_P(ReceivablesBookTest, SumsEachTaxpayersReceivablesPerDueYear)
{
    search();
    // The window fills in the last year itself: 2024 and the four years after it.
    EXPECT_EQ(child<QDateEdit>("date2")->date().year(), 2028);
    EXPECT_EQ(shown("NOPOK"), (QStringList{"6001", "6002", "6003"}));
    // 2024 holds 100000 + 1000 + 500 and 2025 holds 100000 + 1000. The term with 50000 already
    // paid is dropped whole, not reduced to its remainder, and the one due in 2029 lies past the
    // range.
    EXPECT_EQ(yearSums(0), (QStringList{"101500", "101000", "0", "0", "0", "202500"}))
        << "terms with principal, penalty and interest, each once, partly paid ones left out";
    // A 300000 term plus a 300000 assessment; merging equal rows would show only 300000. The two
    // paid 900000 assessments add nothing.
    EXPECT_EQ(yearSums(1), (QStringList{"600000", "0", "0", "0", "0", "600000"}))
        << "two equal receivables are two amounts";
    EXPECT_EQ(yearSums(2), (QStringList{"0", "0", "350000", "0", "75000", "425000"}));
    EXPECT_EQ(list->cell(0, 2), "HOTEL DUA TEMPAT");
    EXPECT_FALSE(child<QWidget>("cek1")->isVisible());

    setYear("date1", 2025);
    list->search();
    // Everything 6002 owes fell due in 2024, so its row goes, while 6001 and 6003 still have later
    // amounts.
    EXPECT_EQ(shown("NOPOK"), (QStringList{"6001", "6003"})) << "what fell due earlier is left out";
}

TEST_P(ReceivablesBookTest, TheLetterGoesToTheTickedTaxpayersSignedForTheKind)
{
    signatory(collection_prints::kReceivables, 1, "Ir. Putu Astawa", "197002021995031002");
    // a letter goes out with its number and date
    const struct {
        const char *number;
        QDate date;
        const char *refusal;
    } missing[] = {
        {"", QDate(2025, 5, 12), "Nomor Surat Masih Kosong...!!!"},
        {"900/PIUTANG/2024", QDate(), "Tanggal Surat Masih Kosong...!!!"},
    };
    // Each case lacks just one of the two fields, and the refusal comes although no search has
    // been made. The second case leaves its number in the box, so only the date has to be filled
    // in afterwards.
    for (const auto &c : missing) {
        typeOver("cxTextEdit1", c.number);
        if (c.date.isValid())
            child<DateBox>("cxDateEdit1")->setValue(c.date);
        else
            child<DateBox>("cxDateEdit1")->setEmpty();
        EXPECT_EQ(list->act("cxButton3"), nullptr) << c.refusal;
        EXPECT_EQ(script.last(), c.refusal);
    }
    child<DateBox>("cxDateEdit1")->setValue(QDate(2025, 5, 12));
    // With number and date present, the next refusals follow in order: no rows before a search,
    // then no ticked row after it.
    EXPECT_EQ(list->act("cxButton3"), nullptr);
    EXPECT_EQ(script.last(), "Tidak Ada Data Yang Ditampilkan...!!!");
    search();
    EXPECT_EQ(list->act("cxButton3"), nullptr);
    EXPECT_EQ(script.last(), "Belum ada data yang dicentang");
    // Rows are ordered by taxpayer number, so row 1 is 6002.
    list->tick(1);
    const ReportJob *letter = list->act("cxButton3");
    ASSERT_NE(letter, nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(letter->templateName, "surat teguran pajak airtanah");
    EXPECT_EQ(printedValues("NOPOK"), QStringList{"6002"});
    EXPECT_EQ(printedValues("Total"), QStringList{"600000"});
    // This letter's header carries two-digit years, 24 to 28, whereas the list print hands over
    // the full 2024.
    EXPECT_EQ(list->header("tahun").toInt(), 24);
    EXPECT_EQ(list->header("tahun5").toInt(), 28);
    EXPECT_EQ(list->header("petugas").toString(), "Ir. Putu Astawa");
    EXPECT_EQ(list->header("nip").toString(), "197002021995031002");
    EXPECT_EQ(list->header("jenispajak").toString(), "Pajak Hotel");
    EXPECT_EQ(list->header("nomorsurat").toString(), "900/PIUTANG/2024");
    const QString text = printedText();
    EXPECT_TRUE(text.contains("HOTEL KEMBAR")) << text.toStdString();
    EXPECT_TRUE(text.contains("Ir. Putu Astawa")) << text.toStdString();
    EXPECT_TRUE(text.contains("900/PIUTANG/2024")) << text.toStdString();
    EXPECT_TRUE(text.contains("12 Mei 2025")) << text.toStdString();
    // the years are headed as the grid heads them
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("Tahun ke -%1").arg(i))) << text.toStdString();
    EXPECT_FALSE(text.contains("Tahun 24")) << text.toStdString();

    // a kind without a signatory signs with nothing
    search("Pajak Restoran");
    // Only 6003 has a restaurant receivable, so it is row 0. The number and date typed earlier are
    // still in place.
    list->tick(0);
    ASSERT_NE(list->act("cxButton3"), nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(printedValues("NOPOK"), QStringList{"6003"});
    EXPECT_EQ(list->header("petugas").toString(), "");
    EXPECT_EQ(list->header("nip").toString(), "");
    // The text is not compared; the call lays the letter out with an empty signatory.
    printedText();
}

TEST_P(ReceivablesBookTest, TheListPrintsEveryRowOfTheLastSearch)
{
    search();
    // Number and date are both empty here, and the missing number is reported first.
    EXPECT_EQ(list->act("cxButton1"), nullptr);
    EXPECT_EQ(script.last(), "Nomor Surat Masih Kosong...!!!");
    typeOver("cxTextEdit1", "901");
    EXPECT_EQ(list->act("cxButton1"), nullptr);
    EXPECT_EQ(script.last(), "Tanggal Surat Masih Kosong...!!!");
    child<DateBox>("cxDateEdit1")->setValue(QDate(2025, 5, 12));
    const ReportJob *listed = list->act("cxButton1");
    ASSERT_NE(listed, nullptr) << script.texts().join(" / ").toStdString();
    // a letter of the book's receivables: no period or place of a return
    EXPECT_EQ(listed->templateName, "surat teguran piutang");
    EXPECT_EQ(printedValues("NOPOK"), (QStringList{"6001", "6002", "6003"})) << "ticked or not";
    EXPECT_EQ(list->header("tahun").toInt(), 2024);
    EXPECT_EQ(list->header("tanggal").toString(), "12 Mei 2025");
    EXPECT_EQ(status(), "3 Surat teguran diproses ");
    const QString text = printedText(); // the letter template finds every field it binds
    EXPECT_TRUE(text.contains("HOTEL LENGKAP")) << text.toStdString();
    EXPECT_EQ(emptyLabelPairs(text), QStringList{}) << text.toStdString();
    for (const char *gone : {"Masa Pajak", "Tempat Ke", "Pajak (Rp)"})
        EXPECT_FALSE(text.contains(gone)) << gone;
    // One match per taxpayer's letter, three in all; the pattern allows for varying space around
    // the colon.
    EXPECT_EQ(text.count(QRegularExpression(R"(Tahun Pajak\s*:\s*2024 s/d 2028)")), 3) << text.toStdString();
    // the day of the print, as the other letters write it
    EXPECT_EQ(text.count(QRegularExpression(R"(Dicetak pada\s*:\s*05 Mei 2025)")), 3) << text.toStdString();
    EXPECT_EQ(text.count("Piutang (Rp)"), 3) << text.toStdString();
    // The taxpayer number is padded to seven digits, 6003 becoming 0006003.
    EXPECT_TRUE(text.contains("P.2.0006003.1.2")) << "the NPWPD as the register writes it";
    // These are the grid's totals for 6001, 6002 and 6003, so letter and book must agree.
    expectAmountsWritten(text, {202500, 600000, 425000});
}
