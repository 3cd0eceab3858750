// The per-taxpayer yearly check finds its taxpayer through the register's
// search: "Cari", then "Pilih Data" on the chosen row, then "View".
#include "all_windows_fixture.h"
#include "table_rows.h"

#include "db/server_clock.h"
#include "shell/routines.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

class YearlyCheckSearch : public AllWindowsTest {
protected:
    // Replaces the time pinned by the test with a null one before the base class cleans up.
    void TearDown() override
    {
        server_clock::pin(QDateTime());
        AllWindowsTest::TearDown();
    }

    // Registers a taxpayer; the rows differ only in number and name, so those two alone tell them
    // apart.
    static void taxpayer(int nopok, const char *name)
    {
        insertRow("wpr", {{"NOPOK", nopok},
                          {"PR", "P"},
                          {"GOL", 1},
                          {"BNAMA", name},
                          {"BAL", "JL. MERDEKA"},
                          {"BKEC", 1},
                          {"BKEL", 1}});
    }
};
INSTANTIATE_ON_ENGINES(YearlyCheckSearch);

TEST_P(YearlyCheckSearch, PilihDataFillsTheNumberThatViewThenLists)
{
    server_clock::pin(QDateTime(QDate(2024, 6, 15), QTime(9, 0)));
    taxpayer(12, "HOTEL MAWAR");
    taxpayer(15, "HOTEL MELATI");
    // This row and the seto row below agree on taxpayer 12, THP 24, BLP 5 and the amount 75000.
    // Taxpayer 15 gets neither, so picking the wrong one would show.
    insertRow("sptht", {{"NOPOK", 12},
                        {"THP", 24},
                        {"BLP", 5},
                        {"KE", 1},
                        {"PEND", 4},
                        {"PAD", 1},
                        {"PJK", 1},
                        {"AYT", 1},
                        {"JEN", 1},
                        {"PAJAK", 75000}});
    insertRow("seto", {{"NOPOK", 12},
                       {"THP", 24},
                       {"BLP", 5},
                       {"KEP", 1},
                       {"PEND", 4},
                       {"PAD", 1},
                       {"PJK", 1},
                       {"AYT", 1},
                       {"JEN", 1},
                       {"NMSU", "SSPD"},
                       {"RPSET", 75000}});
    main->show();

    main->chooseEntry("dxBarButton283"); // "Check Data WP Per-Tahun V2"
    QWidget *check = FindForm("FormPembukuanPajakV2");
    ASSERT_NE(check, nullptr);
    track(check);
    click(check, "cxButton5"); // "Cari"
    QWidget *search = FindForm("fpendaftarancari");
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(child<QLabel>(search, "lblpenanda")->text(), "3");
    EXPECT_EQ(FindForm("FormPembukuanPajakV2"), check) << "the check stays open";

    // Asks for two taxpayers, so the result offers a real choice and the number handed back
    // depends on the row picked.
    child<QLineEdit>(search, "nomor")->setText("12,15");
    click(search, "btcari");
    // Deferred deletions wait for an event loop, which the test does not run here; this carries
    // them out before the next window is looked up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget *result = FindForm("fpendaftarangrid");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(child<QAbstractButton>(result, "btcetak")->text(), "Pilih Data");
    auto *rows = child<QTableView>(result, "gridhasil");
    int row = 0;
    // Finds the row by its number, so the test does not depend on the result's order: if 15 came
    // first, the loop would stop at row 1.
    while (row < rows->model()->rowCount() && rows->model()->index(row, 2).data().toString() != "12") // NOPOK
        ++row;
    // Reaching the row count means taxpayer 12 was not found, and the test stops before it selects
    // an invalid index.
    ASSERT_LT(row, rows->model()->rowCount());
    rows->setCurrentIndex(rows->model()->index(row, 2));
    click(result, "btcetak");

    // Comparing pointers shows that the choice went back to the window already open, not to a new
    // one of the same name.
    EXPECT_EQ(FindForm("FormPembukuanPajakV2"), check) << "no second check";
    EXPECT_EQ(child<QLineEdit>(check, "enomor")->text(), "12");
    // findText gives -1 when the text is absent, which would leave the box with no choice.
    auto *kinds = child<QComboBox>(check, "lookpajak");
    kinds->setCurrentIndex(kinds->findText("Pajak Hotel"));
    click(check, "cxButton2"); // "View"
    // The message after << is evaluated only on failure, so last() is called only when there is a
    // text to report.
    EXPECT_TRUE(script.texts().isEmpty()) << script.last().toStdString();
    // The two records inserted for taxpayer 12 must come out as a single line.
    EXPECT_EQ(child<QTableView>(check, "grid")->model()->rowCount(), 1);
    EXPECT_EQ(child<QLabel>(check, "cxDBLabel1")->text(), "HOTEL MAWAR");
}
