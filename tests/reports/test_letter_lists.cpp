// The lists of issued SKPDKB, nil and overpayment letters: which letters of
// a day, month or year each prints, in number order.
#include "yearly_check_fixture.h"

#include "reports/letter_lists.h"
#include "ui/date_box.h"

namespace {

// Each test stores letters first, then opens a ListPrintWindow with one of the three settings
// functions, fills the criteria and presses btcetak through print(). What is checked afterwards is
// the report job, the printed rows and header, or the message shown. The letters must be in the
// tables before print() is called, since the rows are read at that moment.
class LetterListTest : public BooksWindowTest {
protected:
    // A hotel record of month `blp` with a letter of the group `group`
    // ("KB" or "NI") numbered `number` and dated day/month/20yy.
    static void letter(const char *group, int blp, const QVariant &number, int yy, int month, int day, int thp = 24)
    {
        // The group is also the suffix of the date columns: "KB" fills NOKB, THKB, BLKB and HRKB.
        // A group other than "KB" puts its number in NONI while its date still goes to TH, BL and
        // HR plus the group, so only "KB" and "NI" give a matching set.
        const QString g = QLatin1String(group);
        record("sptht", 1,
               {{"NOPOK", 1001},
                {"THP", thp},
                {"BLP", blp},
                {g == "KB" ? "NOKB" : "NONI", number},
                {"TH" + g, yy},
                {"BL" + g, month},
                {"HR" + g, day}});
    }

    // The period year and the letter date are fixed at 24 and 15/6/24, so two letters made here
    // can differ only in kind, number and the record they point to.
    static void overpayment(int kind, int number, int record)
    {
        insertRow("reflebihbayar", {{"REFLEBIHBAYAR_SPT_ID", record},
                                    {"REFLEBIHBAYAR_NOPOK", 1001},
                                    {"REFLEBIHBAYAR_THP", 24},
                                    {"REFLEBIHBAYAR_AYT", kind},
                                    {"REFLEBIHBAYAR_NOLB", number},
                                    {"REFLEBIHBAYAR_THLB", 24},
                                    {"REFLEBIHBAYAR_BLLB", 6},
                                    {"REFLEBIHBAYAR_HRLB", 15}});
    }

    void letterDate(const QDate &date) { ui.child<DateBox>("datecetak")->setValue(date); }
    // With the date box empty, the letter's date is taken from the short fields ethn, ebln and
    // etgl instead.
    void clearLetterDate() { ui.child<DateBox>("datecetak")->setEmpty(); }
    // Gives the job of this press, or null when the window refused to print, so callers check it
    // before reading from it.
    const ReportJob *print() { return list->act("btcetak"); }
};
INSTANTIATE_ON_ENGINES(LetterListTest);

} // namespace

TEST_P(LetterListTest, TheUnderpaymentListTakesTheDayMonthOrYearOfItsLetters)
{
    letter("KB", 1, 2, 24, 3, 5);
    // The numbers 2, 10 and 9 are stored out of order and are expected back as 2, 9, 10. Sorting
    // them as text would put 10 first.
    letter("KB", 2, 10, 24, 3, 5);
    letter("KB", 3, 9, 24, 3, 5);
    // Letters 12 and 13 lie one day and one month off 5 March, so each looser date criterion lets
    // in exactly one more letter.
    letter("KB", 4, 12, 24, 3, 6);
    letter("KB", 5, 13, 24, 4, 5);
    letter("KB", 6, 0, 24, 3, 5);      // "0" is no letter
    letter("KB", 7, 14, 24, 3, 5, 23); // another period year
    open(new ListPrintWindow(underpaymentListSettings()));
    EXPECT_EQ(ui.child<QDateEdit>("datetahun")->date().year(), 2024) << "the server's year";
    // This list opens with an empty date box, while the nil list opens with today's date.
    EXPECT_TRUE(ui.child<DateBox>("datecetak")->isEmpty());

    // A row gives either a full date for the date box or the short fields. A default QDate is
    // invalid and marks the second form.
    const struct {
        QDate printed; // invalid: typed in the short fields
        const char *yy, *month, *day;
        int periodYear;
        QStringList numbers;
        const char *monthName;
    } cases[] = {
        {{2024, 3, 5}, "", "", "", 2024, {"2", "9", "10"}, "Maret"},
        {{}, "24", "3", "5", 2024, {"2", "9", "10"}, ""},
        {{}, "24", "3", "", 2024, {"2", "9", "10", "12"}, ""},
        {{}, "24", "", "", 2024, {"2", "9", "10", "12", "13"}, ""},
        {{2024, 3, 5}, "", "", "", 2023, {"14"}, "Maret"},
    };
    // One window serves all rows, so each round sets every criterion, also the empty ones.
    // Otherwise the "24" typed in the fourth row would still stand in ethn when the fifth is
    // printed.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.numbers.join(",").toStdString());
        if (c.printed.isValid())
            letterDate(c.printed);
        else
            clearLetterDate();
        typeOver("ethn", c.yy);
        typeOver("ebln", c.month);
        typeOver("etgl", c.day);
        // The period year is a criterion apart from the letter date: 5 March 2024 gives 2, 9 and
        // 10 for period year 2024, but only 14 for 2023.
        year("datetahun", c.periodYear);
        const ReportJob *job = print(); // no kind chosen: the first of the list
        ASSERT_NE(job, nullptr) << messages().toStdString();
        EXPECT_EQ(job->templateName, "daftar skpdkb.fr3");
        EXPECT_EQ(list->printed("NOKB"), c.numbers);
        // The month name comes from the full date only. With 24 and 3 typed in the short fields
        // the list is narrowed to March, yet bulanstr stays empty.
        EXPECT_EQ(list->header("bulanstr").toString(), c.monthName);
        EXPECT_EQ(list->header("judul").toString(), "HOTEL");
        EXPECT_EQ(laidOut().contains("HOTEL MAWAR"), !c.numbers.isEmpty());
    }
    EXPECT_EQ(messages(), "");
    EXPECT_TRUE(window->isVisible()) << "the window stays open";
}

TEST_P(LetterListTest, AnEmptyListIsAnsweredWithAMessageNotAnEmptyPrint)
{
    // Each table holds a letter, so an empty list comes from the criteria and not from an empty
    // table: the nil letter is of 14 June, the overpayment of 15 June, and 16 June is asked for.
    letter("KB", 1, 2, 24, 3, 5);
    letter("NI", 2, 1, 24, 6, 14);
    overpayment(2, 4, 1); // a restaurant letter
    // The settings are kept as function pointers, so every round builds a fresh settings object
    // for its own window.
    const struct {
        ListPrintSettings (*settings)();
        const char *message;
    } cases[] = {
        {underpaymentListSettings, "Hasil Pencarian Tidak Ditemukan"},
        {nilListSettings, "Tidak ada data ditemukan...!!!"},
        {overpaymentListSettings, "Hasil Pencarian Tidak Ditemukan"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        open(new ListPrintWindow(c.settings()));
        // Starts as true so that the check below also fails when the handler is never called; only
        // a preview that was tried and declined makes it false.
        bool previewed = true;
        // The lambda holds previewed by reference and is therefore valid only within this round of
        // the loop. Its result is handed back to the window, which learns from it whether anything
        // was shown.
        list->forward = [&](const ReportJob &job, QWidget *parent) {
            previewed = runReportJob(job, report_jobs::readRows(job), host,
                                     parent); // the report side, as the main window runs it
            return previewed;
        };
        choose("lookrekening", "Pajak Hotel");
        letterDate({2024, 6, 16}); // no letter of that day
        year("datetahun", 2024);
        // Drops what opening and filling the window may have shown, so the comparison sees the
        // message of the print alone.
        script.shown.clear();
        list->act("btcetak");
        EXPECT_EQ(messages(), c.message);
        EXPECT_FALSE(previewed) << "nothing is previewed";
        EXPECT_TRUE(list->printedRows().rowCount() == 0);
    }
}

TEST_P(LetterListTest, TheNilListPrintsTheLettersOfItsDay)
{
    // Number 3 is stored before number 1, so the expected order 1, 3 can't come from the order of
    // insertion.
    letter("NI", 1, 3, 24, 6, 14);
    letter("NI", 2, 1, 24, 6, 14);
    open(new ListPrintWindow(nilListSettings()));
    // The window starts on 15 June, a day without a nil letter; the test has to move it to the
    // 14th before printing.
    EXPECT_EQ(ui.child<DateBox>("datecetak")->value(), QDate(2024, 6, 15)) << "today";
    choose("lookrekening", "Pajak Hotel");
    letterDate({2024, 6, 14});
    ASSERT_NE(print(), nullptr);
    EXPECT_EQ(list->printed("NONI"), QStringList({"1", "3"}));
    EXPECT_EQ(list->jobs.last().templateName, "daftar skpdnihil.fr3");
    EXPECT_TRUE(laidOut().contains("DAFTAR SKPD NIHIL PAJAK HOTEL"));
}

TEST_P(LetterListTest, TheOverpaymentListKeepsToItsKind)
{
    // Both letters share taxpayer, record, period year and date. Only the kind differs, so leaving
    // out number 4 can be due to nothing else.
    overpayment(1, 3, 1);
    overpayment(2, 4, 1);
    open(new ListPrintWindow(overpaymentListSettings()));
    choose("lookrekening", "Pajak Hotel");
    ASSERT_NE(print(), nullptr) << messages().toStdString();
    EXPECT_EQ(list->printed("REFLEBIHBAYAR_NOLB"), QStringList({"3"}));
    // The overpayment row stores no name, only the taxpayer number 1001, so the name must be
    // joined in from the taxpayer.
    EXPECT_EQ(list->printed("BNAMA"), QStringList({"HOTEL MAWAR"}));
    EXPECT_EQ(list->jobs.last().templateName, "daftar skpdlb.fr3");
    EXPECT_TRUE(laidOut().contains("DAFTAR SKPDLB PAJAK HOTEL"));
}

TEST_P(LetterListTest, RefusesALetterDateItCannotRead)
{
    // Provides the kind "Pajak Tanpa Tabel" that the last case chooses; it has to exist before the
    // window loads its list of kinds.
    taxKindWithoutTable();
    open(new ListPrintWindow(underpaymentListSettings()));
    // Range and calendar are checked separately: month 13 and day 32 are refused by their own
    // field, while 30 February passes both ranges and fails only as a date. In the last case the
    // year alone is a valid date, so the refusal is due to the kind.
    const struct {
        const char *kind, *yy, *month, *day;
        const char *message;
    } cases[] = {
        {"Pajak Hotel", "", "3", "5", "Tahun surat harus diisi (THN) bila Tanggal Cetak kosong"},
        {"Pajak Hotel", "24", "2", "30", "Tanggal surat tidak ada dalam bulan itu"},
        {"Pajak Hotel", "24", "13", "", "BLN: bulan harus 1 sampai 12"},
        {"Pajak Hotel", "24", "1", "32", "TGL: tanggal harus 1 sampai 31"},
        {"Pajak Tanpa Tabel", "24", "", "", "Data Tidak Ditemukan...!!!"},
    };
    // Once is enough, because nothing in the loop fills the box again. The short fields are needed
    // only while it is empty.
    clearLetterDate();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        script.shown.clear();
        choose("lookrekening", c.kind);
        typeOver("ethn", c.yy);
        typeOver("ebln", c.month);
        typeOver("etgl", c.day);
        EXPECT_EQ(print(), nullptr);
        EXPECT_EQ(messages(), c.message);
    }
}
