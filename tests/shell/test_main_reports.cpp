/*
 * Runs the main window's shared report data against each database engine: header values and rows
 * are handed to the templates as bindings, shown in the preview grid or written to nota.prn. The
 * fixture opens a row query over two taxpayers, which the tests use or replace. mainReports() and
 * loginState() outlive a single test, so the rows are closed at the end of each. The later tests
 * check how long rows are held: a closed preview must not stand in the way of a save, and a list's
 * packed rows must go when nothing shows them.
 */
#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "report/freportprintgrid.h"
#include "save_race.h"
#include "scripted_messages.h"
#include "shell/formutama.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "test_database.h"
#include "ui/report_job.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

class MainReportsTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only, so it is
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        main = std::make_unique<Tformutama>(home.path());
        main->show();
        loginState().FolderDataAplikasi = QDir(home.path()).filePath("DataAplikasi");
        // The apostrophe in O'HARA would break any step that pasted the name into SQL or a
        // template expression.
        for (const QVariantList &row : {QVariantList{11, "HOTEL MELATI"}, QVariantList{12, "RUMAH MAKAN O'HARA"}})
            runSql(recordDb(), "INSERT INTO wpr (NOPOK, GOL, BNAMA) VALUES (?, 2, ?)", row);
        mainReports().ZQreport->setSql("SELECT NOPOK, BNAMA FROM wpr ORDER BY NOPOK");
        mainReports().ZQreport->open();
    }
    // The rows are closed first, while the window and the database connection they were read
    // through still exist. After a skipped SetUp main is null, and reset() does nothing.
    void TearDown() override
    {
        mainReports().closeRows();
        main.reset();
        DatabaseTest::TearDown();
    }
    QTemporaryDir home;
    std::unique_ptr<Tformutama> main;
    ScriptedMessages script;
};
INSTANTIATE_ON_ENGINES(MainReportsTest);

TEST_P(MainReportsTest, HeaderValuesReachTheTemplatesUnchanged)
{
    // Values are stored under upper-case names and asked for in mixed case below: "JUDUL" is found
    // as "judul", so field lookup must ignore case.
    mainReports().setHeader({{"JUDUL", "DAFTAR O'HARA"}, {"TAHUN", 2026}});
    mainReports().setTerbilang("Satu Juta Rupiah");
    const ReportBindings b = mainReports().bindings();
    ASSERT_TRUE(b.find("frxDBvDataset"));
    EXPECT_EQ(b.find("frxDBvDataset")->value(0, "judul").toString(), "DAFTAR O'HARA");
    EXPECT_EQ(b.find("frxDBvDataset")->value(0, "TAHUN").toInt(), 2026);
    EXPECT_EQ(b.find("frxDBvDataset2")->value(0, "terbilang").toString(), "Satu Juta Rupiah");
    EXPECT_EQ(b.find("frxDBDataset1")->rowCount(), 2);
    EXPECT_FALSE(b.find("frxDBDataset4")); // nothing opened there
}

TEST_P(MainReportsTest, PreviewGridShowsOneColumnPerFieldAlsoWhenReused)
{
    Tfreportprintgrid *grid = TampilGridLaporan("daftar induk wajib pajak.fr3");
    ASSERT_TRUE(grid);
    EXPECT_EQ(loginState().NamaTemplate, "daftar induk wajib pajak.fr3");
    auto *view = grid->findChild<QTableView *>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->model()->columnCount(), 2);
    // The second call must return the same window. Its two columns have to be replaced, not added
    // to, which would make four.
    EXPECT_EQ(TampilGridLaporan("daftar induk wajib pajak.fr3"), grid);
    EXPECT_EQ(view->model()->columnCount(), 2);
}

// The preview shows the report rows and is closed; another workstation
// saves; the next save here goes through.
TEST_P(MainReportsTest, AClosedPreviewDoesNotBlockTheNextSave)
{
    const SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    for (int i = 0; i < 600; ++i)
        runSql(recordDb(), "INSERT INTO wpr (NOPOK, GOL, BNAMA) VALUES (?, 2, 'KARTU')", {1000 + i});
    QVariant first, last;
    {
        // The block ends this query before the saves start; a SELECT left unfinished can hold a
        // read lock on SQLite and would blur what the preview itself leaves behind.
        QSqlQuery ids = runSql(recordDb(), "SELECT MIN(id), MAX(id) FROM wpr");
        ASSERT_TRUE(ids.next());
        first = ids.value(0);
        last = ids.value(1);
    }
    mainReports().ZQreport->setSql("SELECT * FROM wpr ORDER BY NOPOK");
    mainReports().ZQreport->open();
    QPointer<Tfreportprintgrid> preview = TampilGridLaporan("KARTUDATA.fr3");
    ASSERT_TRUE(preview);
    preview->close();
    // Deletion after close() is only queued. Sending the DeferredDelete events carries it out now,
    // as no event loop is running to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Dataset mine("mine", kConnRecord);
    loadRow(mine, "wpr", first);
    // The two workstations save different rows, the lowest and the highest id, so a failure cannot
    // come from both editing one record. In SQLite's WAL mode, a connection still reading an old
    // state may not write once another has committed; a preview that kept its query open would
    // fail here. The row is loaded once and saved three times, ending at "SINI 2".
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        other.saveRow("wpr", last, {{"BNAMA", QStringLiteral("SANA %1").arg(round)}});
        mine.edit();
        mine.setField("BNAMA", QStringLiteral("SINI %1").arg(round));
        ASSERT_NO_THROW(postInTransaction(mine));
    }
    expectStored(recordDb(), "wpr", first, {{"BNAMA", "SINI 2"}});
}

TEST_P(MainReportsTest, SmallPrintWritesTheRowsToNotaPrnInOutfile)
{
    // The name matches no template, yet the small print still has to write the rows. An empty path
    // would mean failure, with the reason in the last message.
    const QString path = CetakKecil("no such template");
    ASSERT_FALSE(path.isEmpty()) << script.last().toStdString();
    EXPECT_EQ(QFileInfo(path).fileName(), "nota.prn");
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(loginState().folderOutfile()).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(text.contains("HOTEL MELATI"));
    EXPECT_TRUE(text.contains("RUMAH MAKAN O'HARA"));
    EXPECT_TRUE(main->statusText(Tformutama::PanelPesan).contains("nota.prn"));
}

// A list's print through the main window: its rows, read once and packed,
// stand in for the row queries while something shows them. The grid holds
// them until it closes; a window's own print takes the row query back.
TEST_P(MainReportsTest, AListsPrintHandsItsPackedRowsOnAndLetsThemGo)
{
    ReportJob job;
    job.output = ReportJob::Output::PrintGrid;
    job.templateName = "daftar induk wajib pajak.fr3";
    job.rows = {.columns = "NOPOK, BNAMA", .from = "wpr", .keys = {"NOPOK", "id"}, .rowId = "id"};
    job.header = {{"JUDUL", "DAFTAR"}};
    job.counts = {{reportnames::kRows2, "JUMLAH"}};
    // Asks for the bindings anew on each call, so it tells what a template would get at that
    // moment. With no rows bound, the loop does not start and the list is empty.
    const auto printedNames = [] {
        QStringList names;
        const auto rows = mainReports().bindings().find(reportnames::kRows);
        for (int r = 0; rows && r < rows->rowCount(); ++r)
            names << rows->value(r, "bnama").toString();
        return names;
    };

    ASSERT_TRUE(report_jobs::run(job)) << script.last().toStdString();
    // SetUp left this query open, so the job must have closed it; the names read next can come
    // only from the packed rows.
    EXPECT_FALSE(mainReports().ZQreport->isOpen()) << "the row query is closed";
    EXPECT_EQ(printedNames(), QStringList({"HOTEL MELATI", "RUMAH MAKAN O'HARA"}));
    const ReportBindings b = mainReports().bindings();
    ASSERT_TRUE(b.find(reportnames::kRows2));
    // The count asked for in job.counts arrives as a one-field row: two taxpayers, so JUMLAH is 2.
    EXPECT_EQ(b.find(reportnames::kRows2)->value(0, "jumlah").toInt(), 2);
    EXPECT_EQ(b.find(reportnames::kHeader)->value(0, "judul").toString(), "DAFTAR");
    QPointer<QWidget> grid = FindForm("freportprintgrid");
    ASSERT_TRUE(grid);
    QAbstractItemModel *shown = grid->findChild<QTableView *>()->model();
    ASSERT_EQ(shown->rowCount(), 2);
    EXPECT_EQ(shown->index(1, 1).data().toString(), "RUMAH MAKAN O'HARA");
    grid->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The QPointer turns null once the window is really destroyed, which has to happen before the
    // rows can be expected to be gone.
    ASSERT_FALSE(grid);
    EXPECT_EQ(printedNames(), QStringList()) << "the rows went with the grid";

    // the small print lays the packed rows out; a window's own print then fills the row query
    job.output = ReportJob::Output::SmallPrint;
    // The filter leaves one of the two rows, so HOTEL MELATI in nota.prn would mean that the
    // filter was ignored or an older file was read.
    job.filter.equal("NOPOK", 12);
    ASSERT_TRUE(report_jobs::run(job)) << script.last().toStdString();
    QFile nota(QDir(loginState().folderOutfile()).filePath("nota.prn"));
    ASSERT_TRUE(nota.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(nota.readAll());
    EXPECT_TRUE(text.contains("RUMAH MAKAN O'HARA"));
    EXPECT_FALSE(text.contains("HOTEL MELATI"));
    EXPECT_EQ(printedNames(), QStringList({"RUMAH MAKAN O'HARA"}));
    // Opening the row query takes over from the packed rows: the name changes from RUMAH MAKAN
    // O'HARA to HOTEL MELATI.
    mainReports().ZQreport->setSql("SELECT NOPOK, BNAMA FROM wpr WHERE NOPOK = 11");
    mainReports().ZQreport->open();
    EXPECT_EQ(printedNames(), QStringList({"HOTEL MELATI"}));
    EXPECT_FALSE(mainReports().bindings().find(reportnames::kRows2)) << "the list's count went with its rows";
}
