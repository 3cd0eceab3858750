// The candidate searches, the issuing grid and the list of groundwater
// records not yet issued, driven as an operator drives them.
#include "assessment/assessment_windows.h"
#include "assessment/fpenetapangrid.h"
#include "assessment/issuing_grid_model.h"
#include "common/terbilang.h"
#include "db/dataset.h"
#include "db/server_clock.h"
#include "issuing_fixture.h"
#include "main_window_test.h"
#include "scripted_messages.h"
#include "shell/dispatch_window.h"
#include "shell/formutama.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "typed_or_pasted.h"
#include "ui/date_box.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

using namespace issuing_fixture;

// Drives the search windows and the grid through their controls. `drive` sets the window in which
// the helpers look up a control by name, so every change of window needs a new call before the
// next press or lookup.
class IssuingWindowsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before anything uses the database or the main window.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerAssessmentWindows();
        loginState().NamaPengguna = QStringLiteral("Operator Satu");
        // The windows propose their dates from the server clock. Without a pinned day, the due
        // dates expected below would change with the day of the run.
        pinToday(QDate(2025, 3, 5)); // a Wednesday
        for (int nopok : {1001, 1002, 1003})
            addTaxpayer(nopok, "O", 1);
    }

    void TearDown() override
    {
        // Deletes whichever of these windows are still open before the main window's teardown;
        // deleting a null pointer does nothing.
        for (const char *name : {"fpenetapanHiburancari", "fpenetapanreklamecari", "fpenetapanABTcari",
                                 "fpenetapanABTcariv2", "fpenetapangrid", "Formdaftarblmcetak"})
            delete FindForm(QLatin1String(name));
        MainWindowTest::TearDown();
        // Undoes the operator name and the clock set in SetUp, so that neither reaches a later
        // test.
        loginState().clearIdentity();
        server_clock::pin(QDateTime());
    }

    static void pinToday(const QDate &date) { server_clock::pin(QDateTime(date, QTime(9, 30))); }

    // Opens a search as the menu does and makes it the driven window.
    void openSearch(const char *name)
    {
        CloseOtherForms(QLatin1String(name));
        QWidget *search = openWorkingWindow(QLatin1String(name));
        // ASSERT_NE leaves only this helper and not the calling test, but it does keep a null
        // window from being shown and driven.
        ASSERT_NE(search, nullptr);
        showActive(search);
        drive(search);
    }

    // Sets a picker and leaves it with Tab, as the operator does.
    void setAndLeave(const char *name, const QDate &date)
    {
        auto *picker = child<QDateEdit>(name);
        picker->setFocus();
        picker->setDate(date);
        // Leaving the box is what triggers the proposal: the note number is still empty before
        // this step and filled after it.
        QTest::keyClick(picker, Qt::Key_Tab);
    }

    // Looked up anew on every call and null while no grid is open, so tests can use it to check
    // whether a search led to a grid, and no pointer outlives the window.
    Tfpenetapangrid *grid() const { return qobject_cast<Tfpenetapangrid *>(FindForm("fpenetapangrid")); }

    // The grid's rows as "NOPOK:number", a row without a tick as "NOPOK:-".
    QStringList gridRows() const
    {
        QStringList rows;
        const IssuingGridModel *m = grid()->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            // The tick is read through the check state role and not as text. For a row without a
            // tick the number cell is not read at all.
            const bool ticked = m->index(r, IssuingGridModel::kTick).data(Qt::CheckStateRole).toInt() == Qt::Checked;
            rows << QStringLiteral("%1:%2").arg(m->index(r, IssuingGridModel::kFirstField).data().toString(),
                                                ticked ? m->index(r, IssuingGridModel::kNumber).data().toString()
                                                       : QStringLiteral("-"));
        }
        return rows;
    }

    // Sets the tick through the model and then lets pending events run, so the renumbering is
    // complete before the rows are read.
    void setTick(int row, bool ticked)
    {
        IssuingGridModel *m = grid()->model();
        m->setData(m->index(row, IssuingGridModel::kTick), ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        QCoreApplication::processEvents();
    }

    // Writes the cell with setData's default edit role. The grid treats such a number as typed and
    // keeps it when ticks change.
    void typeNumber(int row, int number)
    {
        IssuingGridModel *m = grid()->model();
        m->setData(m->index(row, IssuingGridModel::kNumber), QString::number(number));
    }

    // Types into the number cell and leaves the editor open, as an operator
    // who presses a button right after typing.
    void typeIntoCell(int row, const QString &keys)
    {
        auto *view = child<QTableView>("cxGrid1TableView1");
        const QModelIndex cell = grid()->model()->index(row, IssuingGridModel::kNumber);
        view->setCurrentIndex(cell);
        view->edit(cell);
        // The open editor is a child of the view's viewport. Its text reaches the model only when
        // the editor commits, so a button pressed next must bring that about or the number is
        // lost.
        auto *editor = view->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, keys);
    }

    // Searches the March groundwater records with the proposal of the search.
    void searchGroundwaterOfMarch(bool manual = false)
    {
        openSearch("fpenetapanABTcari");
        setAndLeave("datebulan", QDate(2025, 3, 1));
        // Set after the month, whose Tab brings the proposed number; the search refuses to run
        // without a number, in manual mode too.
        child<QCheckBox>("cxCheckmanual")->setChecked(manual);
        press("btcari");
        // Lets pending events run before the grid is looked up, since the search window gives way
        // to it.
        QCoreApplication::processEvents();
        ASSERT_NE(grid(), nullptr);
        drive(grid());
    }

    ScriptedMessages &messages = script;
};
INSTANTIATE_ON_ENGINES(IssuingWindowsTest);

TEST_P(IssuingWindowsTest, TheGroundwaterSelectionFillsTheGridAndARunIssuesTheTickedRows)
{
    // This record is of February, yet March is proposed 58: numbering continues from the highest
    // number of the table and does not restart each month.
    addRecord("sptibt", 1001, 2, {{"NOUSKP", 57}, {"NOSKP", 57}});
    const qint64 a = addRecord("sptibt", 1001, 3);
    const qint64 b = addRecord("sptibt", 1002, 3);
    const qint64 c = addRecord("sptibt", 1003, 3);
    addRecord("sptibt", 1003, 4); // another month

    openSearch("fpenetapanABTcari");
    EXPECT_EQ(child<DateBox>("cxDateBatasSKPD")->value(), QDate(2025, 4, 10)); // from 5 March
    EXPECT_EQ(text("enomornota"), "");
    setAndLeave("datebulan", QDate(2025, 3, 1));
    EXPECT_EQ(text("enomornota"), "58");
    press("btcari");
    QCoreApplication::processEvents();
    ASSERT_NE(grid(), nullptr);
    EXPECT_FALSE(IsFormOpen("fpenetapanABTcari"));
    drive(grid());
    EXPECT_EQ(gridRows(), (QStringList{"1001:58", "1002:59", "1003:60"}));
    EXPECT_EQ(grid()->model()->index(0, IssuingGridModel::kDate).data().toString(), "05/03/2025");
    // "btcari" is a print button on the grid but the search button on the search window; the
    // driven window decides which one is pressed. Before the run there is nothing issued to print,
    // so all three must be disabled.
    for (const char *print : {"cxButton1", "btcari", "ctkskpd"})
        EXPECT_FALSE(child<QPushButton>(print)->isEnabled()) << print;

    // the operator takes the second record out: the rest close the gap
    setTick(1, false);
    EXPECT_EQ(gridRows(), (QStringList{"1001:58", "1003:59"}));

    press("btcetak");
    // Read from the database and not from the grid: the unticked record keeps 0, and 59 goes to
    // the third record, so the run leaves no gap.
    EXPECT_EQ((QList<int>{issuedNumber("sptibt", a), issuedNumber("sptibt", b), issuedNumber("sptibt", c)}),
              (QList<int>{58, 0, 59}));
    EXPECT_EQ(gridRows(), (QStringList{"1001:58", "1003:59"})) << "the issued records, read again";
    EXPECT_EQ(main->statusText(Tformutama::PanelPesan), "Proses Selesai.....!!!");
    // The buttons change places after a run: issuing is closed, so the same rows cannot be sent
    // twice, and the prints open.
    EXPECT_FALSE(child<QPushButton>("btcetak")->isEnabled());
    for (const char *print : {"cxButton1", "btcari", "ctkskpd"})
        EXPECT_TRUE(child<QPushButton>(print)->isEnabled()) << print;
    EXPECT_EQ(auditRows(), 1);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
}

TEST_P(IssuingWindowsTest, ADayTheNextMonthLacksEmptiesTheDueDateAndNumbersTakenMeanwhileAreNamed)
{
    const qint64 a = addRecord("sptibt", 1001, 3);
    const qint64 b = addRecord("sptibt", 1002, 3);
    openSearch("fpenetapanABTcari");
    auto *due = child<DateBox>("cxDateBatasSKPD");
    ASSERT_EQ(due->value(), QDate(2025, 4, 10));
    setAndLeave("datebulan", QDate(2025, 3, 1));
    // Changing the entry date recomputes the due date. As the date cannot be formed, the box must
    // become empty; the earlier 10 April would belong to another entry date.
    child<DateBox>("cxDateentryskpt")->setValue(QDate(2025, 1, 31)); // February has no 31st
    EXPECT_TRUE(due->isEmpty()) << "no stale due date";
    press("btcari");
    EXPECT_EQ(messages.last(), "Tanggal Batas SKPd harus Terisi...!!!");
    // A due date entered by hand is enough to let the same search through.
    due->setValue(QDate(2025, 2, 28));
    press("btcari");
    QCoreApplication::processEvents();
    ASSERT_NE(grid(), nullptr);
    drive(grid());
    EXPECT_EQ(gridRows(), (QStringList{"1001:1", "1002:2"}));
    // another workstation issues number 1 meanwhile
    addRecord("sptibt", 1003, 2, {{"NOUSKP", 1}, {"NOSKP", 1}});
    messages.shown.clear();
    press("btcetak");
    // Number 1 is taken, so the first record moves to 2. That takes the second record's number,
    // which moves on to 3 although nobody else had used 2.
    EXPECT_EQ((QList<int>{issuedNumber("sptibt", a), issuedNumber("sptibt", b)}), (QList<int>{2, 3}));
    EXPECT_EQ(messages.last(), "Nomor SKP yang diterbitkan berbeda dari yang tertulis: "
                               "1001/25/3/0/0: 1 menjadi 2, 1002/25/3/0/0: 2 menjadi 3");
}

TEST_P(IssuingWindowsTest, InManualModeTheTickedRowsAreNumberedByRankAndTypedNumbersAreKept)
{
    const qint64 a = addRecord("sptibt", 1001, 3);
    addRecord("sptibt", 1002, 3);
    const qint64 c = addRecord("sptibt", 1003, 3);
    searchGroundwaterOfMarch(true);
    // Manual mode starts without ticks, and a row gets its number only once it is ticked.
    EXPECT_EQ(gridRows(), (QStringList{"1001:-", "1002:-", "1003:-"}));
    // The third row is ticked before the first, yet the first gets 1 and the third 2: the position
    // in the grid counts, not the order of ticking.
    setTick(2, true);
    setTick(0, true);
    EXPECT_EQ(gridRows(), (QStringList{"1001:1", "1002:-", "1003:2"}));
    // Row 0 keeps the typed 2 but still counts as rank 1, so the newly ticked row 1 gets 2 as well
    // and row 2 gets 3. The grid allows the duplicate; the run is what refuses it.
    typeNumber(0, 2);
    setTick(1, true);
    EXPECT_EQ(gridRows(), (QStringList{"1001:2", "1002:2", "1003:3"})) << "the typed number stays";

    // two rows with one number: refused, nothing written, the grid as it was
    press("btcetak");
    EXPECT_EQ(messages.last(), "NOMOR SKP dipakai lebih dari satu data: 2 (1001/25/3/0/0, 1002/25/3/0/0)");
    EXPECT_EQ(issuedNumber("sptibt", a), 0);
    // After a refusal the button stays enabled, so the operator can correct the numbers and try
    // again.
    EXPECT_TRUE(child<QPushButton>("btcetak")->isEnabled());

    setTick(1, false);
    EXPECT_EQ(gridRows(), (QStringList{"1001:2", "1002:-", "1003:2"}));
    // Without row 1, the third row falls back to rank 2 and clashes with the typed 2 again. The 9
    // resolves this, but only if pressing the button commits the editor that is still open.
    typeIntoCell(2, "9");
    press("btcetak");
    EXPECT_EQ(issuedNumber("sptibt", a), 2);
    EXPECT_EQ(issuedNumber("sptibt", c), 9);
}

TEST_P(IssuingWindowsTest, TheSearchRefusesMissingFieldsAndTheSearchByTaxpayerSaysWhenItFindsNothing)
{
    // The clock is pinned again before the window opens, because the window proposes its dates
    // when it opens. For entertainment the due date is the next day: 7 March gives Saturday the
    // 8th, which moves on to the 10th.
    pinToday(QDate(2025, 3, 7)); // a Friday
    openSearch("fpenetapanHiburancari");
    EXPECT_EQ(child<DateBox>("cxDateBatasSKPD")->value(), QDate(2025, 3, 10)) << "Saturday rolls to Monday";
    // The steps build on each other, since the window stays open between them: each one repairs
    // the previous refusal and causes the next. In the last step the due date is emptied after the
    // entry date is set, because setting that date can fill it again.
    const QList<std::pair<std::function<void()>, QString>> refusals{
        {[] {}, "Nomor Nota harus Terisi...!!!"},
        {[this] {
             typeOver("enomornota", "5");
             child<DateBox>("cxDateentryskpt")->setEmpty();
         },
         "Tanggal SKPd harus Terisi...!!!"},
        {[this] {
             child<DateBox>("cxDateentryskpt")->setValue(QDate(2025, 3, 7));
             child<DateBox>("cxDateBatasSKPD")->setEmpty();
         },
         "Tanggal Batas SKPd harus Terisi...!!!"},
    };
    for (const auto &[fill, message] : refusals) {
        fill();
        press("btcari");
        EXPECT_EQ(messages.last(), message);
        EXPECT_EQ(grid(), nullptr);
    }

    // Gives the table a record of 1001, so that the search for 1002 comes back empty because of
    // the taxpayer and not because the table is empty.
    addRecord("sptibt", 1001, 3);
    openSearch("fpenetapanABTcariv2");
    typeOver("enomornota", "1");
    typeOver("enopok", "1002");
    press("btcari");
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.last(), "Data Tidak Ditemukan.. !!!");
    ASSERT_NE(grid(), nullptr) << "the grid opens without rows";
    EXPECT_EQ(grid()->model()->rowCount(), 0);
}

TEST_P(IssuingWindowsTest, ANumberLongerThanNineDigitsTypedOrPastedIsRefusedWholeAndNothingIsSearched)
{
    const QString nopokTooLong = "Nopok hanya dapat diisi 9 angka...!!!";
    struct Case {
        const char *box;
        const char *keys;
        bool pasted;
        const char *shown; // what the box holds after typing or pasting
        QStringList said;  // the messages of typing and Cari
    };
    // Cutting the pasted 0000010010 to nine digits would leave 000001001, which is the existing
    // taxpayer 1001, so the search would silently find the wrong one. The typed case is refused
    // twice: at the tenth digit and again at the search. The valid case must come last, because it
    // opens the grid and the search window goes.
    const Case cases[] = {
        {"enopok", "0000010011", false, "000001001", {nopokTooLong, nopokTooLong}}, // the tenth digit is refused
        {"enopok", "0000010010", true, "0000010010", {nopokTooLong}},               // kept whole, never cut to nine
        {"enomornota", "1234567890", true, "1234567890", {"No Nota hanya dapat diisi 9 angka...!!!"}},
        {"enopok", "000001001", false, "000001001", {}},
    };
    addRecord("sptibt", 1001, 3);
    openSearch("fpenetapanABTcariv2");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        // Both boxes get valid values first, so that only the box under test can be the cause of a
        // refusal.
        typeOver("enomornota", "1");
        typeOver("enopok", "1001");
        messages.shown.clear();
        auto *box = child<QLineEdit>(c.box);
        box->clear();
        typeOrPaste(box, c.keys, c.pasted);
        EXPECT_EQ(box->text(), c.shown);
        press("btcari");
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.texts(), c.said);
        // A grid must open exactly when nothing was said, so a message followed by a search anyway
        // would fail as well.
        EXPECT_EQ(grid() != nullptr, c.said.isEmpty());
    }
    ASSERT_NE(grid(), nullptr);
    drive(grid());
    EXPECT_EQ(gridRows(), (QStringList{"1001:1"}));
}

TEST_P(IssuingWindowsTest, TheAdvertisingKindProposesNumberAndDueDateAndCariReopensTheSearch)
{
    addRecord("sptre", 1001, 0, {{"KDRE", "T"}, {"NOUSKP", 4}, {"NOSKP", 4}});
    addRecord("sptre", 1002, 0, {{"KDRE", "T"}});
    addRecord("sptre", 1003, 0, {{"KDRE", "I"}});
    openSearch("fpenetapanreklamecari");
    chooseText("KODE", "T");
    EXPECT_EQ(text("enomornota"), "5");
    EXPECT_EQ(child<DateBox>("cxDateBatasSKPD")->value(), QDate(2025, 4, 4)); // 5 March + 30
    // Changing the kind replaces the due date already proposed: 4 April for "T" becomes the next
    // day, 6 March, for "I".
    chooseText("KODE", "I");
    EXPECT_EQ(child<DateBox>("cxDateBatasSKPD")->value(), QDate(2025, 3, 6));
    press("btcari");
    QCoreApplication::processEvents();
    ASSERT_NE(grid(), nullptr);
    drive(grid());
    EXPECT_EQ(gridRows(), (QStringList{"1003:5"}));

    press("cxButton3");
    // The grid is destroyed by a deferred delete, which processEvents does not deliver at this
    // point, so it is sent explicitly. Otherwise the grid would still be found below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(grid(), nullptr);
    EXPECT_TRUE(IsFormOpen("fpenetapanreklamecari"));
}

TEST_P(IssuingWindowsTest, TheListOfRecordsNotIssuedLeavesOutPlaceholdersAndIssuedRecords)
{
    // A day of 0 in HRESPT marks the placeholder. It has no number either, so that day is the only
    // thing that keeps it off the list.
    addRecord("sptibt", 1001, 3, {{"HRESPT", 0}});                       // a reminder placeholder
    const qint64 issued = addRecord("sptibt", 1002, 3, {{"NOUSKP", 3}}); // issued
    QWidget *list = openWorkingWindow("Formdaftarblmcetak");
    ASSERT_NE(list, nullptr);
    drive(list);
    child<QDateEdit>("Datetahun")->setDate(QDate(2025, 1, 1));
    press("btcetak");
    EXPECT_EQ(messages.last(), "Tidak ada data ditemukan...!!!");

    // Clearing the number puts the record back among those not issued; the same search that found
    // nothing above can now find it.
    runSql(recordDb(), "UPDATE sptibt SET NOUSKP = NULL WHERE id = ?", {issued}); // cancelled
    typeOver("Edit13", "1001");
    press("btcetak");
    // The count includes the earlier message. It must rise to 2 here, as 1001 has only its
    // placeholder, and stay at 2 after the successful search below.
    EXPECT_EQ(messages.shown.size(), 2) << "no record of that taxpayer";

    child<QLineEdit>("Edit13")->clear();
    press("btcetak");
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(loginState().NamaTemplate, "daftar_skpdblmcetak.fr3");
    // The lookup can come back empty, so it is asserted before `rows` is dereferenced.
    const auto rows = mainReports().bindings().find(reportnames::kRows);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->value(0, "NOPOK").toInt(), 1002);
    list->close();
    EXPECT_EQ(FindForm("Formdaftarblmcetak"), list) << "closing hides the window";
}

TEST_P(IssuingWindowsTest, ThePrintsOfARunReadTheTickedIssuedRecordsUnderTheirTemplates)
{
    addRecord("sptibt", 1001, 3);
    // The tax of 101002 plus the 500 in BUSPT gives 101502, the amount whose words are expected
    // for the second row below.
    addRecord("sptibt", 1002, 3, {{"BUSPT", 500}});
    searchGroundwaterOfMarch();
    press("btcetak");
    ASSERT_EQ(gridRows(), (QStringList{"1001:1", "1002:2"}));

    // Maps each print button of the grid to its template. The choice is read back from
    // loginState().NamaTemplate after each press.
    const struct {
        const char *button;
        const char *templateName;
    } prints[] = {{"cxButton1", "nota perhitungan pjk ABT.fr3"},
                  {"btcari", "daftar skpd pjk ABT.fr3"},
                  {"ctkskpd", "skpd_air.fr3"}};
    for (const auto &print : prints) {
        press(print.button);
        EXPECT_EQ(loginState().NamaTemplate, print.templateName);
        Dataset *rows = mainReports().ZQreport;
        ASSERT_TRUE(rows->isOpen());
        ASSERT_EQ(rows->rowCount(), 2) << print.button;
        EXPECT_EQ(rows->value(1, "NOPOK").toInt(), 1002);
        EXPECT_EQ(mainReports().ZQvreport2()->index(1, 0).data().toString(), Terbilang("101502"));
    }
    // The ticks still matter after the run: each print reads them when its button is pressed, so
    // unticking a row leaves the record issued but off the paper.
    setTick(0, false); // now only the second record prints
    press("ctkskpd");
    EXPECT_EQ(mainReports().ZQreport->rowCount(), 1);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
}

// Between the search and "&Proses SKPD" another workstation changed one
// record's tax, removed another and paid a third: the run issues only the
// record that still stands as the grid showed it, and names the others as
// changed elsewhere, none of them written.
TEST_P(IssuingWindowsTest, ARunLeavesOutAndNamesTheRecordsChangedRemovedOrPaidSinceTheSearch)
{
    // SetUp adds only 1001 to 1003, and this test needs a fourth taxpayer so that each record has
    // its own fate.
    addTaxpayer(1004, "O", 1);
    const qint64 kept = addRecord("sptibt", 1001, 3);
    const qint64 changed = addRecord("sptibt", 1002, 3);
    const qint64 removed = addRecord("sptibt", 1003, 3);
    const qint64 paid = addRecord("sptibt", 1004, 3);
    searchGroundwaterOfMarch();
    ASSERT_EQ(gridRows(), (QStringList{"1001:1", "1002:2", "1003:3", "1004:4"}));

    // Both updates raise row_version together with the data. The payment leaves PAJAK as it was,
    // so comparing the tax alone would not notice it.
    runSql(recordDb(), "UPDATE sptibt SET PAJAK = 150000, row_version = row_version + 1 WHERE id = ?", {changed});
    runSql(recordDb(), "DELETE FROM sptibt WHERE id = ?", {removed});
    runSql(recordDb(), "UPDATE sptibt SET NOSSP = 'SSP-4', RPSSP = PAJAK, row_version = row_version + 1 WHERE id = ?",
           {paid});
    messages.shown.clear();
    // The button is clicked with the mouse here, so the main window is shown first and the
    // button's visibility is asserted before the click.
    showActive(main.get());
    ASSERT_TRUE(child("btcetak")->isVisible());

    QTest::mouseClick(child<QPushButton>("btcetak"), Qt::LeftButton);

    // The helper returns -1 for a record that no longer exists and 0 for one without a number, so
    // the removed record can be told from the two that were left alone.
    EXPECT_EQ((QList<int>{issuedNumber("sptibt", kept), issuedNumber("sptibt", changed),
                          issuedNumber("sptibt", removed), issuedNumber("sptibt", paid)}),
              (QList<int>{1, 0, -1, 0}));
    // All three records are named in one message, in grid order, whatever kept each of them out.
    EXPECT_EQ(messages.texts().join(" | ").toStdString(),
              "Data sudah dihapus atau diubah dari komputer lain. Tidak diproses: 1002/25/3/0/0, 1003/25/3/0/0, "
              "1004/25/3/0/0");
    EXPECT_EQ(gridRows(), (QStringList{"1001:1"})) << "the issued record, read again";
}

// Wrong values typed into the issuing search, then "Cari" pressed with the
// mouse: refused with a message naming the box, and no grid opens. A letter
// typed into a number cell of the grid never enters it.
TEST_P(IssuingWindowsTest, WrongValuesTypedIntoTheSearchAreRefusedNamingTheirBox)
{
    const qint64 record = addRecord("sptibt", 1001, 3);
    // 31022025 is a complete date that does not exist, while 1503 stops after day and month. The
    // two need different messages, and each must carry the label of its own box.
    const struct {
        const char *box, *keys;
        const char *message;
    } typed[] = {
        {"cxDateentryskpt", "31022025", "Tgl. Entry SKPD: tanggal 31/02/2025 tidak ada...!!!"},
        {"cxDateBatasSKPD", "31022025", "Tgl. Batas SKPD: tanggal 31/02/2025 tidak ada...!!!"},
        {"cxDateentryskpt", "1503", "Tgl. Entry SKPD: tanggal belum lengkap, ketik tanggal sebagai hh/bb/tttt...!!!"},
        {"enomornota", "1a", "No Nota harus diisi angka...!!!"},
    };
    for (const auto &t : typed) {
        SCOPED_TRACE(std::string(t.box) + " <- " + t.keys);
        openSearch("fpenetapanABTcari");
        // Brings in the proposed number, so that the value under test is the only thing wrong with
        // the search.
        setAndLeave("datebulan", QDate(2025, 3, 1));
        // Date boxes are typed into, with the proposed date selected so that the keys replace it.
        // Other names fall through to the plain line edit.
        if (auto *date = driven()->findChild<DateBox *>(QLatin1String(t.box))) {
            date->setFocus(Qt::MouseFocusReason);
            date->findChild<QLineEdit *>()->selectAll();
            QTest::keyClicks(date, QLatin1String(t.keys));
        } else {
            auto *box = child<QLineEdit>(t.box);
            box->selectAll();
            typeOrPaste(box, QLatin1String(t.keys), true); // typing stops the letter
        }
        messages.shown.clear();
        QTest::mouseClick(child<QPushButton>("btcari"), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.texts().join(" / ").toStdString(), t.message);
        EXPECT_EQ(grid(), nullptr);
        // Removes the window with its wrong value, so the next round opens a new one with its own
        // proposals.
        delete FindForm("fpenetapanABTcari");
    }

    // The second half turns to the number cell, where the letter is stopped as it is typed: "9a"
    // leaves "9" in the editor and no message is needed.
    searchGroundwaterOfMarch(true);
    setTick(0, true);
    typeIntoCell(0, "9a");
    auto *editor = child<QTableView>("cxGrid1TableView1")->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "9");
    showActive(main.get());
    // The click comes while the editor is still open, so finding 9 in the database shows that the
    // number was committed before the run read the rows.
    QTest::mouseClick(child<QPushButton>("btcetak"), Qt::LeftButton);
    EXPECT_EQ(issuedNumber("sptibt", record), 9);
}
