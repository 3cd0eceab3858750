// The search-tick-print skeleton, on a small window built from its settings:
// what each action prints, from which search, and what it refuses.
#include "list_print_driver.h"
#include "report_fixtures.h"
#include "scripted_messages.h"
#include "test_database.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "report/report_job_output.h"
#include "ui/status_line.h"

#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

namespace {

// Hotel records of a year, listed by taxpayer and month, with a letter number.
ListPrintSettings hotelLetters()
{
    using Field = CriteriaField;
    // The tests find boxes and buttons by the object names given here, such as enomor, date1,
    // cxMaskEdit1 and the cxButton names, so a rename must be made in both places. In the grid the
    // tick column comes first and the id stays hidden, so NOPOK is column 2, BLP 3, BNAMA 4 and
    // PAJAK 5.
    ListPrintSettings s{
        .objectName = "FormCetakContoh",
        .title = QStringLiteral("Contoh Daftar"),
        .criteria = {{Field::Kind::Taxpayers, "enomor", QStringLiteral("Nomor Pokok"), QStringLiteral("t.NOPOK")},
                     {Field::Kind::Year, "date1", QStringLiteral("Tahun Pajak"), QStringLiteral("t.THP")},
                     {Field::Kind::MonthRange, "bulan", QStringLiteral("Bulan"), QStringLiteral("COALESCE(t.BLP, 0)")}},
        .letterFields = {{"cxMaskEdit1", QStringLiteral("Nomor Surat")}},
        .query = {.columns = QStringLiteral("t.id, t.NOPOK, t.THP, t.BLP, t.PAJAK, wpr.BNAMA"),
                  .from = QStringLiteral("sptht t INNER JOIN wpr ON wpr.NOPOK = t.NOPOK"),
                  .where = QStringLiteral("COALESCE(t.PAJAK, 0) > :least"),
                  .params = {{QStringLiteral("least"), 0}},
                  .keys = {QStringLiteral("COALESCE(t.NOPOK, 0)"), QStringLiteral("COALESCE(t.BLP, 0)"),
                           QStringLiteral("t.id")},
                  .rowId = QStringLiteral("t.id")},
        .table = QStringLiteral("sptht"),
        .columns = {{QStringLiteral("id"), QString(), true},
                    {QStringLiteral("NOPOK"), QStringLiteral("Nopok")},
                    {QStringLiteral("BLP"), QStringLiteral("Bulan")},
                    {QStringLiteral("BNAMA"), QStringLiteral("Nama BU")},
                    {QStringLiteral("PAJAK"), QStringLiteral("Pajak")}},
        .actions = {{"cxButton3", QStringLiteral("Cetak Surat Teguran"), ReportJob::Output::Preview,
                     ListAction::Rows::Ticked, QStringLiteral("surat teguran pajak hotel")},
                    {"cxButton1", QStringLiteral("Cetak Surat Teguran Semua"), ReportJob::Output::PrintGrid,
                     ListAction::Rows::All, QStringLiteral("surat teguran pajak hotel"),
                     QStringLiteral("%1 Surat teguran diproses ")},
                    {"cxButton5", QStringLiteral("Export Excel"), ReportJob::Output::Spreadsheet,
                     ListAction::Rows::All},
                    {"cxButton6", QStringLiteral("Cetak Kecil"), ReportJob::Output::SmallPrint,
                     ListAction::Rows::Ticked, QStringLiteral("nota teguran")}},
    };
    // The year comes from the criteria passed in, but the letter number is read from the window at
    // the moment of the call. The box must exist under that name, because the result of findChild
    // is used directly.
    s.header = [](const Criteria &search, const QWidget *window) -> QList<ReportJob::Field> {
        return {{QStringLiteral("tahun"), search.value("date1")},
                {QStringLiteral("nomorteguran"), window->findChild<QLineEdit *>("cxMaskEdit1")->text()}};
    };
    return s;
}

// Each test gets a window over freshly seeded records. The driver hands the window's jobs to
// runReportJob with `host`, so files land in the temporary folder and status texts in
// `statusText`, while `script` holds the messages shown and the answers to give.
class ListPrintWindowTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base only leaves the base's own function, so it has to be
        // asked for here before the database is used.
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The query joins wpr with an inner join, so a record whose taxpayer is missing here would
        // never be listed.
        for (int nopok : {1001, 1002, 1003})
            runSql(recordDb(), "INSERT INTO wpr (NOPOK, PR, GOL, BNAMA) VALUES (?, 'P', 3, ?)",
                   {nopok, QStringLiteral("HOTEL %1").arg(nopok)});
        // taxpayer, year, month, tax; the tax decides the order after sorting by it
        add(1002, 25, 2, 700);
        // The 1002 record above goes in before this one, so the taxpayer order the tests expect
        // cannot come from the order of insertion.
        add(1001, 25, 1, 500);
        add(1003, 25, 3, 900);
        add(1001, 25, 4, 100);
        add(1001, 24, 1, 300); // another year
        add(1002, 25, 5, 0);   // no tax: never listed
        status_line::setSink([this](const QString &text) { statusText = text; });
        // Only the path is given. The Outfile folder itself is not created by the fixture.
        host.outfileFolder = [this] { return files.filePath(QStringLiteral("Outfile")); };
        // This and the sink above write to the same string, so a test sees whichever status text
        // came last, from the window or from the report side.
        host.statusMessage = [this](const QString &text) { statusText = text; };
        window = std::make_unique<ListPrintWindow>(hotelLetters());
        // The unique_ptr owns the window. If closing it deleted it as well, it would be destroyed
        // twice.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        WindowDriver::showActive(window.get());
        list = std::make_unique<ListPrintDriver>(window.get());
        // The rows are read from the job itself, just as it was handed over. Since `host` is
        // reached through `this` at the time of the call, a test may still change it after SetUp,
        // as the one with the words does with dataFolder.
        list->forward = [this](const ReportJob &job, QWidget *parent) {
            return runReportJob(job, report_jobs::readRows(job), host, parent);
        };
    }

    void TearDown() override
    {
        // The driver works on the window, so it goes first. The sink captures this fixture and
        // must be gone before the fixture is. TearDown also runs after a skipped SetUp, when both
        // pointers are still null and reset does nothing.
        list.reset();
        window.reset();
        status_line::setSink({});
        DatabaseTest::TearDown();
    }

    // The year is stored with two digits: a search for 2025 finds the rows added with 25.
    static void add(int nopok, int year, int month, int tax)
    {
        runSql(recordDb(), "INSERT INTO sptht (NOPOK, THP, BLP, KE, PAJAK) VALUES (?, ?, ?, 0, ?)",
               {nopok, year, month, tax});
    }

    void typeOver(const char *name, const QString &text)
    {
        // The text goes in as key presses, so the box handles it as it would a user's typing. An
        // empty text just leaves the box cleared.
        auto *box = WindowDriver::child<QLineEdit>(window.get(), name);
        box->clear();
        QTest::keyClicks(box, text);
    }

    void searchYear(int year, const QString &numbers = {})
    {
        // Only the year counts for this criterion, so the day and month are arbitrary. Leaving out
        // `numbers` empties the taxpayer box, which keeps a list typed for an earlier search from
        // narrowing this one.
        WindowDriver::child<QDateEdit>(window.get(), "date1")->setDate(QDate(year, 1, 1));
        typeOver("enomor", numbers);
        list->search();
    }

    ScriptedMessages script;
    QTemporaryDir files;
    ReportWindowHost host;
    QString statusText;
    std::unique_ptr<ListPrintWindow> window;
    // Declared after the window it drives, so it is also destroyed before it.
    std::unique_ptr<ListPrintDriver> list;
};
INSTANTIATE_ON_ENGINES(ListPrintWindowTest);

} // namespace

TEST_P(ListPrintWindowTest, SearchFillsAPagedGridWhereOnlyTheTicksCanBeChanged)
{
    // Of the six records two fall out: 1001 of year 24, and 1002 with tax 0, since the query wants
    // a tax above 0. That leaves the four counted below.
    searchYear(2025);
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(statusText, "4 data ditampilkan ");
    ASSERT_EQ(list->gridRows(), 4);
    EXPECT_TRUE(window->rows()->isPaged());
    // the statement's order: taxpayer, then month
    QStringList shown;
    for (int r = 0; r < list->gridRows(); ++r)
        shown << list->cell(r, 2) + "/" + list->cell(r, 3);
    EXPECT_EQ(shown, (QStringList{"1001/1", "1001/4", "1002/2", "1003/3"}));
    EXPECT_EQ(list->cell(0, 5), "500,00") << "money shown grouped with decimals";
    EXPECT_EQ(window->grid()->model()->headerData(0, Qt::Horizontal).toString(), "..");

    TickedListModel *model = window->listModel();
    // Row 2 is 1002/2, the record inserted first. Its key is the taxpayer number and not the
    // record's id.
    EXPECT_EQ(model->rowKey(2).toInt(), 1002);
    EXPECT_TRUE(model->flags(model->index(0, 0)) & Qt::ItemIsUserCheckable);
    // Starts at 1 because column 0 holds the ticks. Neither flag may be set on any other column.
    for (int c = 1; c < model->columnCount(); ++c)
        EXPECT_FALSE(model->flags(model->index(0, c)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)) << c;

    // a search that finds nothing leaves nothing to print
    searchYear(2023);
    EXPECT_EQ(script.last(), "Data tidak ditemukan");
    // This action prints all rows and needs no ticks, so the refusal shows that the four rows of
    // the earlier search are really gone.
    EXPECT_EQ(list->act("cxButton1"), nullptr);
    EXPECT_EQ(script.last(), "Tidak Ada Data Yang Ditampilkan...!!!");
}

TEST_P(ListPrintWindowTest, TickedRowsPrintByTheirIdsAfterTheGridWasSorted)
{
    searchYear(2025);
    list->tick(0);                        // 1001, January
    list->tick(3);                        // 1003, March
    // By falling tax the rows become 1003 (900), 1002 (700), 1001 January (500) and 1001 April
    // (100). Row numbers from here on mean this new order, while the ticks must stay with their
    // records.
    list->sortBy(5, Qt::DescendingOrder); // by the tax: the ticked rows move
    EXPECT_EQ(list->cell(0, 2), "1003");
    EXPECT_EQ(list->cell(3, 2), "1001");
    EXPECT_EQ(list->cell(3, 3), "4");
    list->tick(1);        // 1002, February, now second
    list->tick(0, false); // 1003 again unticked

    const ReportJob *job = list->act("cxButton3");
    ASSERT_NE(job, nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(job->templateName, "surat teguran pajak hotel");
    // The print keeps the statement's order by taxpayer and month. In the grid's present order
    // 1002 would come before 1001.
    EXPECT_EQ(list->printed("NOPOK"), (QStringList{"1001", "1002"}));
    EXPECT_EQ(list->printed("BLP"), (QStringList{"1", "2"}));
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();

    // "Centang Semua" ticks every row found; one unticked afterwards stays out
    list->tickAll(true);
    // The grid is still sorted by tax, so row 0 is 1003 and the other three rows remain ticked.
    list->tick(0, false); // 1003
    ASSERT_NE(list->act("cxButton3"), nullptr);
    EXPECT_EQ(list->printed("NOPOK"), (QStringList{"1001", "1001", "1002"}));
}

TEST_P(ListPrintWindowTest, PrintsUseTheCriteriaOfTheLastSearch)
{
    searchYear(2025, "1001, 1003");
    // Two months of 1001 and one of 1003.
    ASSERT_EQ(list->gridRows(), 3);
    // the boxes change after the search; the print keeps to what was searched
    WindowDriver::child<QDateEdit>(window.get(), "date1")->setDate(QDate(2024, 1, 1));
    typeOver("enomor", "1002");
    typeOver("cxMaskEdit1", "900/12/2025");

    const ReportJob *job = list->act("cxButton1");
    ASSERT_NE(job, nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(job->output, ReportJob::Output::PrintGrid);
    EXPECT_EQ(list->printed("NOPOK"), (QStringList{"1001", "1001", "1003"}));
    // The date box says 2024 by now, so 2025 can only come from the criteria kept by the search.
    EXPECT_EQ(list->header("tahun").toInt(), 2025);
    EXPECT_EQ(list->header("nomorteguran").toString(), "900/12/2025") << "letter boxes are read when printing";
    // The action's text with %1 replaced by the number of rows printed.
    EXPECT_EQ(statusText, "3 Surat teguran diproses ");
    QWidget *grid = findOpenWindow("freportprintgrid"); // shown by the hand-over
    EXPECT_NE(grid, nullptr);
    // The fixture does not own this window. Left open, it could be found by a later test that
    // looks for the same name. Deleting null does nothing, so the check above need not stop the
    // test.
    delete grid;
}

TEST_P(ListPrintWindowTest, RefusesBeforeAnyStatementWithoutASearchOrATick)
{
    // refused in the window: no job reaches the report side
    for (const char *button : {"cxButton3", "cxButton1", "cxButton5", "cxButton6"}) {
        // A null result means that no job was handed over. The message tells which refusal it was.
        EXPECT_EQ(list->act(button), nullptr) << button;
        EXPECT_EQ(script.last(), "Tidak Ada Data Yang Ditampilkan...!!!") << button;
    }
    searchYear(2025);
    // Only the two actions on ticked rows are tried. The other two take all rows and would run
    // after this search.
    for (const char *button : {"cxButton3", "cxButton6"}) {
        EXPECT_EQ(list->act(button), nullptr) << button;
        EXPECT_EQ(script.last(), "Belum ada data yang dicentang") << button;
    }
    list->tickAll(true);
    // Unticking row by row must end in the same refusal as never ticking, so the tick-all click
    // may not count once its rows are cleared.
    for (int r = 0; r < list->gridRows(); ++r)
        list->tick(r, false);
    EXPECT_EQ(list->act("cxButton3"), nullptr);
    EXPECT_EQ(script.last(), "Belum ada data yang dicentang");
    // a new search starts unticked, whatever "Centang Semua" showed
    list->tickAll(true);
    searchYear(2025);
    // cek1 is the "Centang Semua" box. If it stayed checked over unticked rows, it would show a
    // state the list does not have.
    EXPECT_FALSE(WindowDriver::child<QAbstractButton>(window.get(), "cek1")->isChecked());
    EXPECT_EQ(list->act("cxButton3"), nullptr);
}

TEST_P(ListPrintWindowTest, AMalformedNumberListIsRefusedNamingTheItem)
{
    searchYear(2025);
    const struct {
        const char *typed;
        const char *message;
    } cases[] = {
        {"1001,,1003", "Nomor Pokok: Ada nomor yang kosong di antara tanda koma: \"1001,,1003\""},
        {"1001, 99999999999", "Nomor Pokok: Nomor 99999999999 terlalu besar"},
    };
    for (const auto &c : cases) {
        // Emptied for each case, so that the comparison below proves exactly one message per
        // refused search.
        script.shown.clear();
        typeOver("enomor", QString::fromLatin1(c.typed));
        list->search();
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)}) << c.typed;
        // The focus returns to the box at fault. This can be checked because SetUp shows the
        // window as the active one.
        EXPECT_EQ(QApplication::focusWidget(), WindowDriver::child<QWidget>(window.get(), "enomor")) << c.typed;
        EXPECT_EQ(list->gridRows(), 4) << "the grid keeps the last search";
    }
    // the last good search still prints
    list->tick(0);
    ASSERT_NE(list->act("cxButton3"), nullptr);
    EXPECT_EQ(list->printed("NOPOK"), QStringList{"1001"});
}

TEST_P(ListPrintWindowTest, ExportWritesTheSearchedRowsAfterAskingBeforeOverwriting)
{
    ASSERT_TRUE(fixtures::haveUnzip()) << "unzip is missing (scripts/packages.sh installs it)";
    const QString path = files.filePath("daftar.xlsx");
    // Stands in for the file dialog. It gives the same path every time, so the second export meets
    // the file written by the first.
    window->chooseSaveFile = [&](const QString &suggested) {
        EXPECT_EQ(suggested, "Export_reporttemplate.xlsx");
        return path;
    };
    searchYear(2025, "1001");
    ASSERT_NE(list->act("cxButton5"), nullptr) << script.texts().join(" / ").toStdString();
    auto cells = fixtures::sheetCells(path);
    // The hidden id is not exported, so NOPOK moves to column A and PAJAK to D. Row 1 holds the
    // headings and rows 2 and 3 the two records of 1001, which leaves A4 empty. The first half of
    // each pair tells whether the cell is a number.
    EXPECT_EQ(cells.value("A1").second, "Nopok");
    EXPECT_EQ(cells.value("D1").second, "Pajak");
    EXPECT_EQ(cells.value("A2"), qMakePair(true, QString("1001")));
    EXPECT_EQ(cells.value("C2"), qMakePair(false, QString("HOTEL 1001")));
    EXPECT_EQ(cells.value("D3"), qMakePair(true, QString("100")));
    EXPECT_FALSE(cells.contains("A4"));
    EXPECT_EQ(statusText, "Data diekspor ke " + QDir::toNativeSeparators(path));
    EXPECT_EQ(script.last(), statusText) << "a message names the file too";

    // an existing file: "Tidak" keeps it and writes nothing
    searchYear(2025);
    // The answer is set beforehand because the question comes up inside act.
    script.answer(QMessageBox::No);
    EXPECT_EQ(list->act("cxButton5"), nullptr);
    EXPECT_TRUE(script.last().startsWith("File ")) << script.last().toStdString();
    EXPECT_FALSE(fixtures::sheetCells(path).contains("A4"));
    script.answer(QMessageBox::Yes);
    ASSERT_NE(list->act("cxButton5"), nullptr);
    // Four records below the heading reach row 5, so the old file with two records was replaced.
    EXPECT_TRUE(fixtures::sheetCells(path).contains("A5"));
}

// Each row's words print beside that row, linked by the key the job names,
// though the template links nothing itself.
TEST_P(ListPrintWindowTest, EachRowGetsTheWordsOfItsOwnAmount)
{
    const QByteArray words = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.9.32" DotMatrixReport="True">
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">
    <TfrxMasterData Name="MasterData1" Height="18" Left="0" Top="40" Width="718" DataSet="frxDBDataset1" DataSetName="frxDBDataset1" RowCount="0">
      <TfrxMemoView Name="Memo1" Left="0" Top="0" Width="300" Height="18" Text="Nopok [frxDBDataset1.&quot;NOPOK&quot;]"/>
    </TfrxMasterData>
    <TfrxDetailData Name="DetailData1" Height="18" Left="0" Top="80" Width="718" DataSet="frxDBvDataset2" DataSetName="frxDBvDataset2" RowCount="0">
      <TfrxMemoView Name="Memo2" Left="0" Top="0" Width="700" Height="18" Text="[frxDBvDataset2.&quot;terbilang&quot;] Rupiah"/>
    </TfrxDetailData>
  </TfrxReportPage>
</TfrxReport>
)";
    fixtures::writeTemplate(files.path(), QStringLiteral("nota kata.fr3"), words);
    // Set after SetUp, yet in time, because the host is only used when the job runs.
    host.dataFolder = [this] { return files.path(); };
    ListAction action{"cxButton7", QStringLiteral("Cetak Kata"), ReportJob::Output::SmallPrint,
                      ListAction::Rows::Ticked, QStringLiteral("nota kata")};
    // The link is the record's id because a taxpayer can have several records: 1001 has one of 500
    // and one of 100, which NOPOK could not tell apart.
    action.words = ReportJob::Words{QStringLiteral("id"), {QStringLiteral("PAJAK")}};
    searchYear(2025, QStringLiteral("1001, 1003"));
    // The search lists 1001 January, 1001 April and 1003 March as rows 0 to 2. Row 0 stays
    // unticked, so its 500 must not show up in words.
    list->tick(1); // 1001, 100
    list->tick(2); // 1003, 900
    ASSERT_TRUE(window->runAction(action)) << script.texts().join(" / ").toStdString();
    QFile file(QDir(files.filePath("Outfile")).filePath("nota.prn"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines;
    for (const QString &line : QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'))) {
        // Blank lines and runs of spaces depend on the page layout. Only the words and their order
        // matter here.
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    }
    // The lines must alternate. Without the link, the words of both amounts could print under each
    // row.
    EXPECT_EQ(lines, (QStringList{"Nopok 1001", "Seratus Rupiah", "Nopok 1003", "Sembilan ratus Rupiah"}));
}

TEST_P(ListPrintWindowTest, SmallPrintWritesTheTickedRowsWholeToNotaPrn)
{
    searchYear(2025);
    // In the statement's order row 2 is 1002's only listed record.
    list->tick(2); // 1002
    ASSERT_NE(list->act("cxButton6"), nullptr) << script.texts().join(" / ").toStdString();
    const QString path = QDir(files.filePath("Outfile")).filePath("nota.prn");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLocal8Bit(file.readAll());
    EXPECT_TRUE(text.contains("1002")) << text.toStdString();
    EXPECT_FALSE(text.contains("1003")) << text.toStdString();
    EXPECT_TRUE(statusText.endsWith(QDir::toNativeSeparators(path))) << statusText.toStdString();
    // Comparing the whole folder listing also catches leftovers under any other name.
    EXPECT_EQ(QDir(files.filePath("Outfile")).entryList(QDir::Files), QStringList{"nota.prn"})
        << "written whole: no part file left";
}
