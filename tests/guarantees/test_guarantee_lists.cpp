// The guarantee list, the guarantee letters' selection and the monthly
// guarantee ledger, opened from the menu and driven as the office does.
#include "guarantee_fixture.h"
#include "list_print_driver.h"
#include "shipped_prints.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

// Works on one shared set of seven billboards in which the guarantee number serves as the name of
// a row. The tests compare the printed NOJABONG values, so both the selection and the sort order
// are checked at once.
class GuaranteeListTest : public GuaranteeWindowTest {
protected:
    GuaranteeListTest()
        : GuaranteeWindowTest(QStringLiteral("Petugas"))
    {
    }

    void prepareRecords() override
    {
        insertRow("wpr", {{"NOPOK", 150000}, {"PR", "P"}, {"GOL", 4}, {"BNAMA", "DINAS PENDAPATAN"}});
        insertRow("wpr", {{"NOPOK", 121}, {"PR", "P"}, {"GOL", 4}, {"BNAMA", "PT LAIN"}});
        // owner, period, location, kind, guarantee number, entry date (yy, m, d)
        billboard(120, 24, 4, 3, "T", 1, 24, 4, 10);
        // The rows vary the first one in location and kind, month, owner or year, so that each
        // criterion has something to leave out. Number 4 has a 2024 period but was entered in
        // 2023, which keeps period and entry date apart.
        billboard(120, 24, 4, 5, "I", 2, 24, 5, 2);
        billboard(120, 24, 3, 3, "T", 3, 24, 3, 10);
        billboard(121, 24, 4, 3, "T", 4, 23, 4, 10);
        billboard(120, 23, 4, 3, "T", 5, 23, 4, 10);
        billboard(150000, 24, 4, 1, "T", 6, 24, 4, 10); // the office itself
        billboard(121, 24, 4, 7, "T", 0, 24, 4, 10);    // guarantee removed
    }

    // The amount is 100,000 times the number, so guarantee 3 holds 300,000 and a printed amount
    // points to its row. Number 0 stands for a removed guarantee: NOJABONG becomes NULL and the
    // amounts 0, while the entry date stays.
    static void billboard(int nopok, int year, int month, int location, const char *kind, int number, int entryYear,
                          int entryMonth, int entryDay)
    {
        insertRow("sptre", {{"NOPOK", nopok},
                            {"THP", year},
                            {"BLP", month},
                            {"HRP", 0},
                            {"KE", location},
                            {"KDRE", kind},
                            {"NOJABONG", number == 0 ? QVariant() : QVariant(number)},
                            {"RPANG1", number == 0 ? 0 : 100000 * number},
                            {"RPANG2", 0},
                            {"RPANG4", number == 0 ? 0 : 100000 * number},
                            {"THANG1", entryYear},
                            {"BLANG1", entryMonth},
                            {"HRANG1", entryDay}});
    }

    ListPrintWindow *list(const char *entry = "dxBarButton340")
    {
        return qobject_cast<ListPrintWindow *>(choose(entry, "FormcetakDaftarJabong"));
    }

    // Ticks the period's or the entry date's boxes (year, month, day) on a date.
    void tickDate(const char *picker, const QStringList &boxes, const QDate &date)
    {
        // A date alone selects nothing; the ticked boxes decide which of its parts count. That is
        // why the picker always gets a full date, even when a single part is wanted.
        child<QDateEdit>(picker)->setDate(date);
        for (const QString &box : boxes)
            child<QCheckBox>(box.toLatin1().constData())->setChecked(true);
    }

    // The guarantee numbers printed, in order.
    static QStringList numbers(const ListPrintDriver &driver) { return driver.printed("NOJABONG"); }
};
INSTANTIATE_ON_ENGINES(GuaranteeListTest);

} // namespace

TEST_P(GuaranteeListTest, ListSelectsGuaranteesByEachCriterion)
{
    struct Case {
        const char *name;
        std::function<void()> fill;
        QStringList numbers;
    };
    // The expected order follows period year, month, owner and location: 5 is from 2023, 3 from
    // March, then 1 and 2 are owner 120 at locations 3 and 5, and 4 is owner 121. For April 2024,
    // number 5 must drop out, although its month is April too.
    const QList<Case> cases{
        {"nothing: every guarantee but the office's and the removed one", [] {}, {"5", "3", "1", "2", "4"}},
        // a ticked month brings the picker's year
        {"period month April 2024",
         [this] { tickDate("DateTimePicker2", {"CheckBox2"}, QDate(2024, 4, 1)); },
         {"1", "2", "4"}},
        {"location 3 of owner 120",
         [this] {
             typeOver("edtnopok", "120");
             typeOver("edtlokasi", "3");
         },
         {"5", "3", "1"}},
        {"kind I", [this] { chooseText("ComboBox1", "I"); }, {"2"}},
        // each entry-date part on its own: day 10 of any month and year
        {"entry day 10",
         [this] { tickDate("DateTimePicker5", {"CheckBox4"}, QDate(2024, 6, 10)); },
         {"5", "3", "1", "4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ListPrintWindow *window = list();
        ListPrintDriver driver(window);
        c.fill();
        driver.search();
        ASSERT_NE(driver.act("cxButton3"), nullptr) << script.texts().join(" / ").toStdString();
        EXPECT_EQ(driver.jobs.last().templateName, "daftar jabong");
        EXPECT_EQ(numbers(driver), c.numbers);
        window->close();
        // A window that deletes itself on close does so through a deferred event. Sending it now
        // keeps the old window and its ticked boxes from being found in the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(GuaranteeListTest, ListPrintsAndSmallPrintsWithTheEntryDateInItsHeader)
{
    ListPrintWindow *window = list("dxBarButton13");
    ListPrintDriver driver(window);
    type("edtnopok", "1a2b0"); // digits only
    EXPECT_EQ(text("edtnopok"), "120");
    // Year and month are ticked but not the day. Of owner 120's guarantees, 2 was entered in May,
    // 3 in March and 5 in 2023, which leaves number 1.
    tickDate("DateTimePicker5", {"CheckBox6", "CheckBox5"}, QDate(2024, 4, 10));
    driver.search();
    ASSERT_NE(driver.act("cxButton3"), nullptr);
    EXPECT_EQ(numbers(driver), (QStringList{"1"}));
    EXPECT_EQ(driver.header("tahun").toInt(), 2024);
    EXPECT_EQ(driver.header("bulan").toInt(), 4);
    // The day was not ticked, so the header leaves it empty instead of showing the picker's 10.
    EXPECT_EQ(driver.header("tanggal").toString(), "");
    expectPrinted(shippedPrintTexts(), {"DAFTAR JAMINAN BONGKAR REKLAME", "100.000"});

    // The small print needs its template in the application data folder, so the shipped ones are
    // put there before the button is used.
    installShippedTemplates(loginState().FolderDataAplikasi);
    ASSERT_NE(driver.act("cxButton1"), nullptr);
    EXPECT_EQ(driver.jobs.last().output, ReportJob::Output::SmallPrint);
    QFile nota(QDir(loginState().folderOutfile()).filePath("nota.prn"));
    ASSERT_TRUE(nota.open(QIODevice::ReadOnly));
    const QString small = QString::fromUtf8(nota.readAll());
    EXPECT_TRUE(small.contains("CV IKLAN")) << small.toStdString();
}

TEST_P(GuaranteeListTest, LetterSelectionOpensThePrintGridOnTheGuaranteesItSelects)
{
    QWidget *selection = choose("dxBarButton333", "FormcetakJabong");
    typeOver("edtnopok", "120");
    // Only the year is ticked, so the January date does not narrow the months: March, April and
    // both kinds are selected. Number 5 falls out by its year and number 4 by its owner.
    tickDate("DateTimePicker2", {"CheckBox3"}, QDate(2024, 1, 1));
    press("cxButton2");
    QCoreApplication::processEvents();
    EXPECT_FALSE(selection->isVisible());
    auto *grid = qobject_cast<ListPrintWindow *>(FindForm("FormPencetakanSewaasetjabong"));
    ASSERT_NE(grid, nullptr);
    track(grid);
    EXPECT_EQ(grid->findChild<QLabel *>("lblpenanda")->text(), "sptre");
    ListPrintDriver driver(grid);
    ASSERT_NE(driver.act("cxButton5"), nullptr);
    EXPECT_EQ(numbers(driver), (QStringList{"3", "1", "2"}));
}

TEST_P(GuaranteeListTest, LedgerRowsAddUpToTheMonthAndTheTotalsCountTheYear)
{
    // receipts: payment month and day, period month, amount
    int key = 0;
    // The running key serves as both location and receipt number, so the receipts are numbered 1
    // to 7 in the order of the calls below.
    auto receipt = [&key](int year, int month, int day, int periodMonth, int amount, int pend = 4) {
        insertRow("jator", {{"NOPOK", 120},
                            {"THP", 24},
                            {"BLP", periodMonth},
                            {"HRP", 0},
                            {"KEP", ++key},
                            {"PEND", pend},
                            {"NMSU", "JABONG"},
                            {"NOSSP", QString::number(key)},
                            {"THSET", year},
                            {"BLSET", month},
                            {"HRSET", day},
                            {"RPSET", amount}});
    };
    // January and March make 100,000 + 200,000 = 300,000 before April, April itself 300,000 +
    // 400,000 = 700,000, together 1,000,000. The May receipt, the one of 2023 and the one with
    // PEND 0 must not enter any total.
    receipt(24, 1, 5, 1, 100000);
    receipt(24, 3, 9, 2, 200000);
    receipt(24, 4, 2, 4, 300000);
    receipt(24, 4, 20, 3, 400000); // paid in April for March: still April's receipt
    receipt(24, 5, 1, 5, 800000);
    receipt(23, 4, 1, 4, 900000);
    receipt(24, 4, 3, 4, 700000, 0); // no account: never counted

    auto *window = qobject_cast<ListPrintWindow *>(choose("dxBarButton280", "FormcetakBukupembantuJabong"));
    ASSERT_NE(window, nullptr);
    ListPrintDriver driver(window);
    // Year and month come from separate pickers; the year's date is in January, so the ledger
    // shows April only if the month is read from dtBulan.
    child<QDateEdit>("dtTahun")->setDate(QDate(2024, 1, 1));
    child<QDateEdit>("dtBulan")->setDate(QDate(2024, 4, 1));
    driver.search();
    const ReportJob *job = driver.act("cxButton3");
    ASSERT_NE(job, nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(job->output, ReportJob::Output::PrintGrid);
    EXPECT_EQ(job->templateName, "buku pembantu per rincian obyek penerimaan");
    EXPECT_EQ(driver.printed("NOSSP"), (QStringList{"3", "4"})); // the April receipts, by day
    EXPECT_EQ(driver.header("bulanini").toString(), "700000");
    EXPECT_EQ(driver.header("sd_bulanlalu").toString(), "300000");
    EXPECT_EQ(driver.header("sd_bulanini").toString(), "1000000");
    EXPECT_EQ(driver.header("bulanstr").toString(), "April 2024");
    EXPECT_EQ(driver.printed("NMREK"), (QStringList{"Jabong", "Jabong"}));
    expectPrinted(shippedPrintTexts(), {"JAMINAN BONGKAR REKLAME BULAN April 2024", "700.000", "1.000.000"});
}
