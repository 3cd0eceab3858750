/*
 * Drives the correction search windows and their result grids through the widgets, then checks the
 * tables, the dialog texts and the audit rows. A test types taxpayer numbers into a search window,
 * clicks the search button and picks up the grid by its form name; the grid's buttons then act on
 * its current row. Answers to dialogs are queued in the script before the click that uses them,
 * and a question with no queued answer counts as agreed. After a removal the grid reads its rows
 * again and the first one becomes current, so the order of clicks within a test matters.
 */
#include "corrections_fixture.h"
#include "main_window_test.h"

#include "corrections/correction_grid.h"
#include "corrections/correction_search_window.h"
#include "corrections/correction_texts.h"
#include "corrections/corrections_windows.h"
#include "db/row_version.h"
#include "db/server_clock.h"
#include "shell/routines.h"
#include "ui/dataset_grid_view.h"
#include "ui/office_texts.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace corrections_fixture;

namespace {

// Taxpayer 1001's hotel records of March (entered by mistake) and April
// (paid at the counter with slip "SSP-1"), and taxpayer 1002's March.
class CorrectionWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        grantCorrectionRight(true);
        // Pinned so that anything taken from the server's clock does not vary with the day the
        // tests run.
        server_clock::pin(QDateTime(QDate(2025, 5, 2), QTime(9, 30)));
        registerCorrectionsWindows();
        insertRow("wpr", {{"NOPOK", 1001}, {"PR", "P"}, {"GOL", 3}, {"PNAMA", "SITI"}, {"BNAMA", "HOTEL MAWAR"}});
        insertRow("wpr", {{"NOPOK", 1002}, {"PR", "P"}, {"GOL", 3}, {"PNAMA", "BUDI"}, {"BNAMA", "HOTEL MELATI"}});
        mistake = addRecord();
        NamedValues april = kPaid;
        overrideValues(april, {{"BLP", 4}});
        paid = addRecord(april);
        // The slip goes into setbpd alone. With no row in seto the payment is taken but not
        // booked, the state in which the grid enables cxButton5.
        addPaymentRow("setbpd", {{"BLP", 4}});
        addRecord({{"NOPOK", 1002}});
    }

    void TearDown() override
    {
        MainWindowTest::TearDown();
        // The identity would otherwise outlast this test; it is cleared after the base class has
        // finished its own teardown.
        loginState().clearIdentity();
    }

    template <class Search = Tfadminpenghapusancari>
    CorrectionSearchWindow *openSearch()
    {
        auto *search = open<Search>();
        // Lets work queued while the window opened run before a caller looks for its widgets.
        QCoreApplication::processEvents();
        return search;
    }

    // Searches the hotel records of the typed taxpayer numbers.
    template <class Search = Tfadminpenghapusancari>
    CorrectionGrid *searchHotel(const QString &numbers, const char *gridName = "fadminpenghapusangrid")
    {
        CorrectionSearchWindow *search = openSearch<Search>();
        auto *kind = search->findChild<QComboBox *>("DBLookupComboBox1");
        kind->setCurrentIndex(kind->findText("Pajak Hotel"));
        search->findChild<QLineEdit *>("nomor")->setText(numbers);
        click(search, "btcari");
        QCoreApplication::processEvents();
        // Null when the search was refused and no grid opened, so callers assert on the result
        // before using it.
        auto *grid = qobject_cast<CorrectionGrid *>(FindForm(gridName));
        if (grid)
            track(grid);
        return grid;
    }

    // Gives each row as taxpayer number and month, taken from columns 6 and 2: the March record of
    // 1001 reads "1001/3". The indexes follow the grid's column order and must change with it.
    static QStringList rows(CorrectionGrid *grid)
    {
        QStringList months;
        const QAbstractItemModel *m = grid->grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            months << m->index(r, 6).data().toString() + "/" + m->index(r, 2).data().toString();
        return months;
    }

    // One mark per button that exists, in the order cxButton1, 4, 5, 6. "1010" means 1 and 5 are
    // enabled. The SKPDKB grid has no cxButton1, so its string has three marks and "101" there
    // means 4 and 6.
    static QString enabled(CorrectionGrid *grid)
    {
        QString marks;
        for (const char *b : {"cxButton1", "cxButton4", "cxButton5", "cxButton6"})
            if (auto *button = grid->findChild<QPushButton *>(b))
                marks += button->isEnabled() ? "1" : "0";
        return marks;
    }

    QVariant mistake, paid;
};
INSTANTIATE_ON_ENGINES(CorrectionWindowTest);

TEST_P(CorrectionWindowTest, ASearchNeedsAKindAndHandsItsRowsToTheGrid)
{
    CorrectionSearchWindow *search = openSearch();
    click(search, "btcari");
    EXPECT_EQ(script.texts(), QStringList{office_texts::taxKindFirst()});
    EXPECT_EQ(FindForm("fadminpenghapusangrid"), nullptr);

    CorrectionGrid *grid = searchHotel("1001, 1002");
    ASSERT_NE(grid, nullptr);
    // Sorted by month before taxpayer number: both March records come ahead of 1001's April one.
    EXPECT_EQ(rows(grid), (QStringList{"1001/3", "1002/3", "1001/4"}));
    EXPECT_EQ(status(), " 3 data ditampilkan");
    // isVisibleTo asks whether the label would show once the grid does, so the check does not
    // depend on the grid being on screen.
    EXPECT_FALSE(grid->findChild<QLabel *>("lblkosong")->isVisibleTo(grid));
    EXPECT_EQ(grid->grid()->model()->headerData(0, Qt::Horizontal).toString(), "NPWPD");
    EXPECT_EQ(grid->grid()->model()->columnCount(), 19);

    // Closed first, so that the lookup by form name in the next search cannot find this grid.
    closeWindow(grid);
    // No taxpayer 1003 exists here: an empty result still opens a grid, with the label shown and
    // its buttons disabled.
    CorrectionGrid *none = searchHotel("1003");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(rows(none).isEmpty());
    EXPECT_TRUE(none->findChild<QLabel *>("lblkosong")->isVisibleTo(none));
    EXPECT_EQ(enabled(none), "0000");
    EXPECT_EQ(status(), " 0 data ditampilkan");
}

TEST_P(CorrectionWindowTest, TheGridRemovesAWrongRecordAndASlip)
{
    CorrectionGrid *grid = searchHotel("1001");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(enabled(grid), "1000"); // the March record, first and current
    grid->grid()->setCurrentIndex(grid->grid()->model()->index(1, 0));
    EXPECT_EQ(enabled(grid), "1010"); // April: paid, not yet booked

    // Used up by the next click alone; the second click on the same button goes through.
    script.answer(QMessageBox::No);
    click(grid, "cxButton5");
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd"), 1);

    click(grid, "cxButton5");
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd"), 0);
    // Removing the slip clears its number from the record but leaves the record itself.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptht WHERE id = ? AND NOSSP IS NULL", {paid}), 1);
    EXPECT_EQ(rows(grid), (QStringList{"1001/3", "1001/4"})); // read again, the first row current
    EXPECT_EQ(enabled(grid), "1000");

    // Needs no selection: the reread made the March record current again.
    click(grid, "cxButton1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptht WHERE id = ?", {mistake}), 0);
    EXPECT_EQ(rows(grid), QStringList{"1001/4"});
    EXPECT_EQ(script.texts(), (QStringList{correction_texts::askRemove(), correction_texts::askRemove(),
                                           correction_texts::askRemove()}));
    // One row for the slip and one for the record; the declined attempt leaves none.
    EXPECT_EQ(auditRows().size(), 2);
}

TEST_P(CorrectionWindowTest, APaymentTakenSinceTheRowWasChosenIsNotRemovedAsARecord)
{
    CorrectionGrid *grid = searchHotel("1001");
    ASSERT_NE(grid, nullptr);
    // Sets NOSSP without raising row_version, and the answer below is locked() rather than the
    // save conflict. The removal therefore has to look at the stored payment, not just at the row
    // the grid shows.
    runSql(recordDb(), "UPDATE sptht SET NOSSP = 'SSP-2' WHERE id = ?", {mistake});

    click(grid, "cxButton1");

    EXPECT_EQ(count("SELECT COUNT(*) FROM sptht WHERE id = ?", {mistake}), 1);
    EXPECT_EQ(script.texts(), (QStringList{correction_texts::askRemove(), office_texts::locked()}));
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(CorrectionWindowTest, UbahDataRefusesAPaidRecordAndTheGridStays)
{
    CorrectionGrid *grid = searchHotel("1001");
    ASSERT_NE(grid, nullptr);
    grid->grid()->setCurrentIndex(grid->grid()->model()->index(1, 0));

    const QPointer<CorrectionGrid> stays(grid);
    click(grid, "btnedit");
    // A window closed with deleteLater lives until its deferred delete is delivered. Without this
    // the pointer check would pass even if the grid had been closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(script.texts(), QStringList{office_texts::locked()});
    EXPECT_FALSE(stays.isNull());
}

// May: an SKPDKB nothing was paid for; June: an SKPDKB paid and booked
// beside the return's own slip of 5 June.
TEST_P(CorrectionWindowTest, TheSkpdkbGridCancelsAnUnpaidSkpdkbAndRemovesABooking)
{
    const NamedValues skpdkb{{"NOKB", 7}, {"PAJAKP", 500}, {"RPKB", 515}, {"NAKB", 25}};
    NamedValues may = kPaid;
    overrideValues(may, skpdkb);
    overrideValues(may, {{"BLP", 5}});
    const QVariant unpaid = addRecord(may);
    // June starts as a copy of May, so it keeps PAJAKP 500, RPKB 515 and NAKB 25 and differs in
    // month, SKPDKB number and payment.
    NamedValues june = may;
    overrideValues(june, {{"BLP", 6}, {"NOKB", 8}, {"NOSSP", "KB-1"}, {"RPSSP", 515}});
    const QVariant booked = addRecord(june);
    addPaymentRow("setbpd", {{"BLP", 6}, {"THSET", 25}, {"BLSET", 6}, {"HRSET", 5}});
    // The SKPDKB's payment stands in both tables, which makes it booked; AYSU "K" and number KB-1
    // tell it from the return's own slip.
    for (const QString table : {"setbpd", "seto"})
        addPaymentRow(table, {{"BLP", 6}, {"AYSU", "K"}, {"NOSSP", "KB-1"}, {"RPSET", 515}});

    CorrectionGrid *grid = searchHotel<TfadminpenghapusanSKPDKBcari>("1001", "fadminpenghapusanSKPDKBgrid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->findChild<QPushButton *>("cxButton1"), nullptr);
    // 1001's March and April records carry no SKPDKB and are not listed.
    EXPECT_EQ(rows(grid), (QStringList{"1001/5", "1001/6"}));
    EXPECT_EQ(enabled(grid), "100");
    grid->grid()->setCurrentIndex(grid->grid()->model()->index(1, 0));
    EXPECT_EQ(enabled(grid), "101");

    click(grid, "cxButton4"); // paid: refused before the second question
    EXPECT_EQ(script.texts(),
              (QStringList{correction_texts::askCancelUnderpayment(), correction_texts::underpaymentPaid()}));
    click(grid, "cxButton6");
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd WHERE BLP = 6"), 1);
    // With the booking gone the record's payment falls back from KB-1 with 515 to the return's
    // slip, SSP-1 with 1000 of 5 June. The SKPDKB, number 8, stays.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptht WHERE id = ? AND NOSSP = 'SSP-1' AND RPSSP = 1000 AND BLSSP = 6 "
                    "AND HRESSP = 5 AND NOKB = 8",
                    {booked}),
              1);
    EXPECT_EQ(rows(grid), (QStringList{"1001/5", "1001/6"})); // read again, the first row current

    script.shown.clear();
    // Cancelling asks two questions and needs a yes to both; here the second is declined and
    // number 7 must remain.
    script.answer(QMessageBox::Yes);
    script.answer(QMessageBox::No);
    click(grid, "cxButton4");
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptht WHERE id = ? AND NOKB = 7", {unpaid}), 1);
    click(grid, "cxButton4");
    // The cancel empties the SKPDKB's number and tax, while NAKB keeps its 25.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM sptht WHERE id = ? AND NOKB IS NULL AND PAJAKP IS NULL AND NAKB = 25", {unpaid}),
        1);
    EXPECT_EQ(rows(grid), QStringList{"1001/6"}); // no SKPDKB any more
    EXPECT_EQ(script.texts(), (QStringList{correction_texts::askCancelUnderpayment(), office_texts::askCancel(),
                                           correction_texts::askCancelUnderpayment(), office_texts::askCancel()}));
    // Two entries for the two changes made; the refused and the declined cancel add nothing.
    EXPECT_EQ(auditRows(), (QStringList{"Hapus Setoran Bank Hotel Bintang Lima TH:25 BL:6 HRP: KE:1 Berhasil, "
                                        "Nopok :3.1001.2.5 | Super Admin | Hapus Setoran Bank",
                                        "Hapus Ketetapan SKPDKBsptht TH:25 BL:5 Berhasil, Nopok :1001 | Super Admin | "
                                        "Hapus Ketetapan SKPDKB"}));
}

// A letter window saved the SKPDKB again after the grid showed the row: the
// grid's cancel is refused as a change from another workstation and the
// grid reads the rows again.
TEST_P(CorrectionWindowTest, TheSkpdkbGridRefusesACancelOfARecordSavedSinceItWasShown)
{
    NamedValues may = kPaid;
    overrideValues(may, {{"BLP", 5}, {"NOKB", 7}, {"PAJAKP", 500}, {"RPKB", 515}});
    const QVariant id = addRecord(may);
    CorrectionGrid *grid = searchHotel<TfadminpenghapusanSKPDKBcari>("1001", "fadminpenghapusanSKPDKBgrid");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(rows(grid), QStringList{"1001/5"});
    // a letter window's save: the versioned update every save makes
    updateLoadedRow(recordDb(), "sptht", {"PAJAKP = ?"}, {800}, id,
                    scalar("SELECT row_version FROM sptht WHERE id = ?", {id}));

    click(grid, "cxButton4");

    EXPECT_EQ(script.last(), QString::fromUtf8(SaveConflict::kMessage));
    // The other save's 800 must survive the refused cancel.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptht WHERE id = ? AND NOKB = 7 AND PAJAKP = 800", {id}), 1);
    EXPECT_TRUE(auditRows().isEmpty());
    click(grid, "cxButton4"); // shown again: the cancel goes through
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptht WHERE id = ? AND NOKB IS NULL", {id}), 1);
}

TEST_P(CorrectionWindowTest, WithoutTheRightNothingIsSearched)
{
    // Takes back the right that SetUp granted, before the search window opens.
    grantCorrectionRight(false);
    EXPECT_EQ(searchHotel("1001"), nullptr);
    // the guard's one refusal, naming the super-admin right
    ASSERT_EQ(script.shown.size(), 1);
    // Checks just the start and end of the message, leaving the name of the right between them
    // open.
    EXPECT_TRUE(script.last().startsWith("Operator tidak memiliki hak akses \"")) << script.last().toStdString();
    EXPECT_TRUE(script.last().endsWith("(admin 7)...!!!")) << script.last().toStdString();
}

} // namespace
