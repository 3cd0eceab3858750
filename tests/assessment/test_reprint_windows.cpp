// The reprint searches, the reprint grid and the groundwater batch print,
// driven as an operator drives them.
#include "assessment/assessment_windows.h"
#include "assessment/fpenetapangrid_cetakulang.h"
#include "assessment/issuing_grid_model.h"
#include "db/dataset.h"
#include "db/server_clock.h"
#include "main_window_test.h"
#include "reprint_fixture.h"
#include "shell/dispatch_window.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shell/routines.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

using namespace reprint_fixture;

// Drives the search windows and the grids they open. The helpers rely on one driven window at a
// time: openSearch sets it to the search, and search() moves it to the grid once one exists, so
// later presses reach the grid.
class ReprintWindowsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        registerAssessmentWindows();
        // The windows see 5 March 2025 as the server time, whatever day the test runs.
        server_clock::pin(QDateTime(QDate(2025, 3, 5), QTime(9, 30)));
        for (int nopok : {1001, 1002})
            issuing_fixture::addTaxpayer(nopok);
    }

    void TearDown() override
    {
        // Any of the five windows may still be open, depending on where the test stopped. They are
        // deleted before the base fixture tears down.
        for (const char *name : {"fpenetapanCetakUlang", "fpenetapanCetakUlangBytanggal", "fCetakpenetapanMailmerge",
                                 "fpenetapangridCetakulang", "fCetakpenetapangridMailmerge"})
            delete FindForm(QLatin1String(name));
        MainWindowTest::TearDown();
        // The pinned time is shared state, so it is replaced with a null moment to keep it from
        // reaching later tests.
        server_clock::pin(QDateTime());
    }

    // Opens a search as the menu does and makes it the driven window.
    void openSearch(const char *name)
    {
        CloseOtherForms(QLatin1String(name));
        QWidget *search = openWorkingWindow(QLatin1String(name));
        // A fatal check inside a helper ends just the helper; the test that called it goes on.
        ASSERT_NE(search, nullptr);
        showActive(search);
        drive(search);
    }

    // Presses "&Cari" and drives the grid it opened, if any.
    ReprintGridWindow *search(const char *gridName = "fpenetapangridCetakulang")
    {
        // The grid has its own button named btcari, which prints a list, so this must be pressed
        // while the search window is still the driven one. Queued events run before the grid is
        // looked up. If the search was refused there is no grid, null is returned and the search
        // stays driven, ready for another try.
        press("btcari");
        QCoreApplication::processEvents();
        auto *grid = qobject_cast<ReprintGridWindow *>(FindForm(QLatin1String(gridName)));
        if (grid)
            drive(grid);
        return grid;
    }

    // The rows as "NOPOK/KE:number", an unticked row as "NOPOK/KE:-".
    static QStringList gridRows(const ReprintGridWindow *grid)
    {
        QStringList rows;
        const IssuingGridModel *m = grid->model();
        // The column list comes from the filter of the grid's own search, and the data columns
        // start at kFirstField. A field's place in the model is therefore its place in that list
        // plus this offset.
        const QStringList columns = reprintColumns(grid->handOver().filter);
        const auto field = [&](int r, const char *name) {
            return m->index(r, IssuingGridModel::kFirstField + int(columns.indexOf(QLatin1String(name)))).data();
        };
        for (int r = 0; r < m->rowCount(); ++r) {
            const bool ticked = m->index(r, IssuingGridModel::kTick).data(Qt::CheckStateRole).toInt() == Qt::Checked;
            rows << QStringLiteral("%1/%2:%3")
                        .arg(field(r, "NOPOK").toString(), field(r, "KE").toString(),
                             ticked ? m->index(r, IssuingGridModel::kNumber).data().toString() : QStringLiteral("-"));
        }
        return rows;
    }

    // Finds a header field by its title in the first row of the shared header. The answer "(none)"
    // tells a field that is absent from one that is there but empty.
    static QString headerValue(const char *name)
    {
        const QAbstractItemModel *header = mainReports().ZQvreport();
        for (int c = 0; c < header->columnCount(); ++c)
            if (header->headerData(c, Qt::Horizontal).toString() == QLatin1String(name))
                return header->index(0, c).data().toString();
        return QStringLiteral("(none)");
    }

    struct PrintCase {
        const char *button;
        const char *templateName;
        QList<int> numbers; // NOUSKP1 of the rows printed
    };
    // Presses each print button and checks the template and the rows it printed.
    void pressPrints(const QList<PrintCase> &prints)
    {
        // Each press overwrites the shared template name and dataset, so both are checked before
        // the next button is pressed.
        for (const PrintCase &print : prints) {
            press(print.button);
            EXPECT_EQ(loginState().NamaTemplate, print.templateName);
            EXPECT_EQ(printedNumbers(), print.numbers) << print.button;
        }
    }

    static QList<int> printedNumbers()
    {
        QList<int> numbers;
        Dataset &rows = *mainReports().ZQreport;
        for (int r = 0; r < rows.rowCount(); ++r)
            numbers << rows.value(r, "NOUSKP1").toInt();
        return numbers;
    }
};
INSTANTIATE_ON_ENGINES(ReprintWindowsTest);

// Walks the search by date from its refusals to the print of the whole result. Each refusal leaves
// the window open, so the test corrects one field and presses again.
TEST_P(ReprintWindowsTest, TheSearchByDateRefusesARangeBefore2014AndFillsTheGridWithTheRange)
{
    addIssued("sptibt", 1001, 3, 11, 5, 3, 25);
    addIssued("sptibt", 1002, 3, 12, 20, 3, 25);
    openSearch("fpenetapanCetakUlangBytanggal");
    EXPECT_EQ(child<QDateEdit>("datetahun")->date().year(), 2013) << "the pickers are not preset";
    EXPECT_FALSE(child<QPushButton>("btreset")->isEnabled());
    EXPECT_EQ(search(), nullptr);
    EXPECT_EQ(script.last(), "Jenis Pajak Harus di Tentukan   !!!");

    chooseText("cxComboBox1", "Pajak Air Tanah");
    child<DateBox>("cxDateEdit2")->setValue(QDate(2025, 3, 10));
    // An empty start and the last day before the limit are both refused; 1 January 2014, set
    // further down, is the first day accepted.
    for (const QDate &start : {QDate(), QDate(2013, 12, 31)}) {
        child<DateBox>("cxDateEdit1")->setValue(start);
        // Remembers how many messages came before, so that the comparison sees just those of this
        // press and fails if the refusal appears twice.
        const qsizetype before = script.shown.size();
        EXPECT_EQ(search(), nullptr);
        EXPECT_EQ(script.texts().mid(before),
                  QStringList{"Aplikasi Belum mendukung Untuk Pembetulan data dibawah 2014"})
            << "shown once";
    }

    child<DateBox>("cxDateEdit1")->setValue(QDate(2014, 1, 1));
    child<DateBox>("cxDateentryskpt")->setValue(QDate(2025, 3, 7)); // a Friday: +30 is a Sunday
    // 7 March plus 30 days is Sunday 6 April, and the due date moves on to Monday 7 April.
    EXPECT_EQ(child<DateBox>("cxDateBatasSKPD")->value(), QDate(2025, 4, 7));
    // Emptied again, so the search also shows that it runs without an entry date, which the search
    // by period insists on.
    child<DateBox>("cxDateentryskpt")->setEmpty();
    ReprintGridWindow *grid = search();
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(IsFormOpen("fpenetapanCetakUlangBytanggal"));
    // Number 12 was assessed on 20 March, after the end of the range, so one row remains.
    EXPECT_EQ(gridRows(grid), (QStringList{"1001/0:11"})) << "the range ends on 10 March";
    EXPECT_EQ(grid->handOver().rangeText, "01 Januari 2014 s/d 10 Maret 2025");
    EXPECT_EQ(grid->handOver().yearText, "2013") << "the year picker, though its tick is off";
    EXPECT_FALSE(child<QPushButton>("cxButton3")->isEnabled());

    // This button prints the whole result. Number 12 must stay out here as well, which shows that
    // the repeated search keeps the range.
    press("cxButton6");
    EXPECT_EQ(loginState().NamaTemplate, "daftar skpd pjk ABT.fr3");
    EXPECT_EQ(printedNumbers(), QList<int>{11});
    EXPECT_EQ(headerValue("dateskpd"), "01 Januari 2014 s/d 10 Maret 2025");
    EXPECT_EQ(headerValue("bulan"), "3");
}

TEST_P(ReprintWindowsTest, TheSearchByPeriodChecksItsFieldsAndTheRowPrintsReadOnlyTheTickedLocation)
{
    addIssued("sptre", 1001, 0, 41, 5, 3, 25, {{"KDRE", "T"}, {"KE", 1}});
    addIssued("sptre", 1001, 0, 42, 5, 3, 25, {{"KDRE", "T"}, {"KE", 2}});
    addIssued("sptre", 1002, 0, 43, 5, 3, 25, {{"KDRE", "I"}});
    openSearch("fpenetapanCetakUlang");
    // The steps build on each other: each one fills the field the previous message asked for, so
    // the next message proves both that the field was accepted and in what order the checks run.
    const QList<std::pair<std::function<void()>, QString>> refusals{
        {[] {}, "Jenis Pajak Harus di Tentukan   !!!"},
        {[this] { chooseText("cxComboBox1", "Pajak Reklame"); }, "Tanggal Entry SKPD Harap  di isi   !!!"},
        {[this] { child<DateBox>("cxDateentryskpt")->setValue(QDate(2025, 3, 5)); }, "Jenis Reklame harus diisi   !!!"},
    };
    for (const auto &[fill, message] : refusals) {
        fill();
        EXPECT_EQ(search(), nullptr);
        EXPECT_EQ(script.last(), message);
    }
    chooseText("KODE", "T");
    // The records belong to 2025, so the year has to be set before the search can find them.
    child<QDateEdit>("datetahun")->setDate(QDate(2025, 1, 1));
    ReprintGridWindow *grid = search();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(gridRows(grid), (QStringList{"1001/1:41", "1001/2:42"}));
    EXPECT_EQ(grid->model()->index(0, IssuingGridModel::kDate).data().toString(), "05/03/2025");

    // only the second location is ticked: only its record prints
    grid->model()->setData(grid->model()->index(0, IssuingGridModel::kTick), Qt::Unchecked, Qt::CheckStateRole);
    // The first three buttons print the ticked rows, here just 42. The last two repeat the search
    // and ignore the ticks, so 41 comes back.
    pressPrints({{"cxButton1", "nota perhitungan pjk reklame tetap.fr3", {42}},
                 {"ctkskpd", "skpd_reklame.fr3", {42}},
                 {"btcari", "daftar skpd pjk Reklame.fr3", {42}},
                 {"cxButton4", "nota perhitungan pjk reklame tetap.fr3", {41, 42}},
                 {"cxButton5", "skpd_reklame.fr3", {41, 42}}});
    // Both header checks read what the last button pressed, cxButton5, left behind. A print of all
    // letters has no dateskpd field.
    EXPECT_EQ(headerValue("CARA"), "T") << "the letter shows the kind letter";
    EXPECT_EQ(headerValue("dateskpd"), "(none)");

    // a manual check list: nothing ticked; a search that finds nothing
    openSearch("fpenetapanCetakUlang");
    chooseText("cxComboBox1", "Pajak Reklame");
    chooseText("KODE", "I");
    child<QDateEdit>("datetahun")->setDate(QDate(2025, 1, 1));
    child<DateBox>("cxDateentryskpt")->setValue(QDate(2025, 3, 5));
    // With this box checked the rows arrive unticked, so the number shows as a dash although the
    // record has been issued.
    child<QCheckBox>("cxCheckmanual")->setChecked(true);
    grid = search();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(gridRows(grid), (QStringList{"1002/0:-"}));

    openSearch("fpenetapanCetakUlang");
    chooseText("cxComboBox1", "Pajak Air Tanah");
    child<DateBox>("cxDateentryskpt")->setValue(QDate(2025, 3, 5));
    grid = search();
    ASSERT_NE(grid, nullptr);
    // No groundwater record was added in this test. The grid still opens, empty, and it is the
    // print button that reports the lack of data.
    EXPECT_EQ(grid->model()->rowCount(), 0);
    press("cxButton1");
    EXPECT_EQ(script.last(), "Tidak Ada Data Yang Ditampilkan...!!!");
}

// Covers the batch print, whose grid has a name of its own that must be passed to search(), or the
// lookup would go to the ordinary grid.
TEST_P(ReprintWindowsTest, TheBatchPrintTakesAMonthOfGroundwaterAndPrintsWithItsOwnTemplates)
{
    addIssued("sptibt", 1001, 3, 11, 5, 3, 25);
    addIssued("sptibt", 1002, 3, 12, 5, 3, 25);
    addIssued("sptibt", 1002, 4, 13, 5, 4, 25);
    openSearch("fCetakpenetapanMailmerge");
    EXPECT_EQ(search("fCetakpenetapangridMailmerge"), nullptr);
    EXPECT_EQ(script.last(), "Jenis Pajak Harus di Tentukan   !!!");
    chooseText("cxComboBox1", "Pajak Air Tanah");
    chooseText("KODE", "T");
    EXPECT_EQ(search("fCetakpenetapangridMailmerge"), nullptr);
    EXPECT_EQ(script.last(), "Kode hanya diisi untuk Pajak Reklame   !!!");
    // The kind is refused for groundwater, so it has to be cleared before the search can go
    // through.
    chooseText("KODE", "");
    child<QDateEdit>("datetahun")->setDate(QDate(2025, 1, 1));
    // March selects numbers 11 and 12 and leaves out 13, which belongs to April.
    child<QDateEdit>("datebulan")->setDate(QDate(2025, 3, 1));
    ReprintGridWindow *grid = search("fCetakpenetapangridMailmerge");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(gridRows(grid), (QStringList{"1001/0:11", "1002/0:12"}));
    // The batch grid has no buttons for the note of ticked rows or for the letters, so they must
    // be absent and not merely disabled.
    for (const char *absent : {"cxButton1", "ctkskpd", "cxButton5"})
        EXPECT_EQ(grid->findChild<QPushButton *>(absent), nullptr) << absent;

    // With the second row unticked, the list of ticked rows prints 11 alone, while the two
    // whole-result prints still give 11 and 12.
    grid->model()->setData(grid->model()->index(1, IssuingGridModel::kTick), Qt::Unchecked, Qt::CheckStateRole);
    pressPrints({{"btcari", "daftar mailmerge pjk ABT.fr3", {11}},
                 {"cxButton4", "nota mailmerge pjk ABT.fr3", {11, 12}},
                 {"cxButton6", "daftar mailmerge pjk ABT.fr3", {11, 12}}});
    EXPECT_EQ(headerValue("bulan"), "3");
    // The two messages are the refusals at the start, so none of the prints raised another.
    EXPECT_EQ(script.shown.size(), 2) << script.last().toStdString();
}
