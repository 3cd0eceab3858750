#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "report/freportprintgrid.h"
#include "save_race.h"
#include "scripted_messages.h"
#include "shell/formutama.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "test_database.h"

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
        if (IsSkipped() || HasFatalFailure())
            return;
        main = std::make_unique<Tformutama>(home.path());
        main->show();
        loginState().FolderDataAplikasi = QDir(home.path()).filePath("DataAplikasi");
        for (const QVariantList &row : {QVariantList{11, "HOTEL MELATI"}, QVariantList{12, "RUMAH MAKAN O'HARA"}})
            runSql(recordDb(), "INSERT INTO wpr (NOPOK, GOL, BNAMA) VALUES (?, 2, ?)", row);
        mainReports().ZQreport->setSql("SELECT NOPOK, BNAMA FROM wpr ORDER BY NOPOK");
        mainReports().ZQreport->open();
    }
    void TearDown() override
    {
        mainReports().ZQreport->close();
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Dataset mine("mine", kConnRecord);
    loadRow(mine, "wpr", first);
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
