// The search, grid and panels that edit and cancel issued assessments,
// driven as an operator drives them.
#include "assessment/assessment_correction.h"
#include "assessment/assessment_windows.h"
#include "assessment/fpenetapanubahdatagrid.h"
#include "assessment/issued_grid_model.h"
#include "db/server_clock.h"
#include "issuing_fixture.h"
#include "main_window_test.h"
#include "shell/dispatch_window.h"
#include "shell/login_state.h"
#include "shell/routines.h"
#include "ui/office_texts.h"

#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>

using namespace issuing_fixture;

namespace {

// Expected word for word from a refused edit as well as from a refused cancellation.
const QString kPaid = QStringLiteral("Data Tidak Dapat Diubah, Karena sudah Pernah dilakukan Pembayaran...!!!");

// An issued record of March 2025: number, assessed on 5 March, due 4 April.
QVariantMap issued(int number, const QVariantMap &more = {})
{
    QVariantMap m{{"NOSKP", number}, {"NOUSKP", number}, {"THSKP", 25}, {"BLSKP", 3}, {"HRSKP", 5},
                  {"THBSKP", 25},    {"BLBSKP", 4},      {"HRBSKP", 4}, {"CARA", "O"}};
    // Runs after the defaults because insert() replaces an existing key, so a test can turn CARA
    // into "S" or add a location.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        m.insert(it.key(), it.value());
    return m;
}

// An empty record means that the row no longer exists; the deletion checks rely on this.
QSqlRecord recordOf(const char *table, qint64 id)
{
    QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(QLatin1String(table)), {id});
    return q.next() ? q.record() : QSqlRecord();
}

// Values come back in the order of `names`. NULL and a missing column both read as 0, so checks
// for an emptied column use isNull() on the record instead.
QList<int> columns(const QSqlRecord &r, const QStringList &names)
{
    QList<int> values;
    for (const QString &name : names)
        values << r.value(name).toInt();
    return values;
}

int auditRowsOf(const QString &kind)
{
    QSqlQuery q = runSql(recordDb(), "SELECT COUNT(*) FROM tblhistoriproses WHERE tblhistoriproses_jenisproses = ?",
                         {kind});
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

class AssessmentCorrectionWindowsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        registerAssessmentWindows();
        loginState().NamaPengguna = QStringLiteral("Operator Satu");
        // Proposed dates depend on the current day. Pinned to 5 March 2025, the search window must
        // propose 4 April as the due date.
        server_clock::pin(QDateTime(QDate(2025, 3, 5), QTime(9, 30)));
        for (int nopok : {1001, 1002, 1003})
            addTaxpayer(nopok, "O", 1);
    }

    void TearDown() override
    {
        // The windows go before the base class takes down what they were opened on. A window that
        // is not open is a null pointer, for which delete does nothing.
        for (const char *name : {"FPenetapanUbahDataCari", "FpenetapanUbahDatagrid"})
            delete FindForm(QLatin1String(name));
        MainWindowTest::TearDown();
        // The login and the pinned clock outlive the test object, so both are reset here;
        // otherwise the next test would start with this operator and date. This also runs when the
        // set-up was skipped.
        loginState().clearIdentity();
        server_clock::pin(QDateTime());
    }

    TFPenetapanUbahDatagrid *grid() const
    {
        // Looked up anew on each call, since each search brings a new grid and a kept pointer
        // would dangle. The result is null when no such window is open.
        return qobject_cast<TFPenetapanUbahDatagrid *>(FindForm("FpenetapanUbahDatagrid"));
    }

    // Opens the search as the menu does, chooses the tax and the March
    // period, and searches; the grid becomes the driven window.
    void search(const QString &tax, bool manual = false)
    {
        CloseOtherForms(QStringLiteral("FPenetapanUbahDataCari"));
        // An object given to deleteLater() lives until its deferred-delete event is delivered.
        // Forcing that here keeps a grid of an earlier search from being found by the lookup
        // below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget *search = openWorkingWindow(QStringLiteral("FPenetapanUbahDataCari"));
        // An ASSERT in a helper leaves only the helper; the calling test goes on after it.
        ASSERT_NE(search, nullptr);
        showActive(search);
        drive(search);
        chooseText("cxComboBox1", tax);
        child<QDateEdit>("datebulan")->setDate(QDate(2025, 3, 1));
        child<QCheckBox>("cxCheckbulan")->setChecked(true);
        child<QCheckBox>("cxCheckmanual")->setChecked(manual);
        press("btcari");
        QCoreApplication::processEvents();
        ASSERT_NE(grid(), nullptr);
        EXPECT_FALSE(IsFormOpen("FPenetapanUbahDataCari"));
        // From here on child(), text() and press() look for their controls in the grid window, no
        // longer in the search window.
        drive(grid());
    }

    // The grid's rows as "NOPOK:NOMOR SKP".
    QStringList gridRows() const
    {
        QStringList rows;
        const IssuedGridModel *m = grid()->model();
        // In manual mode the number text is empty, so a row reads "1002:" with nothing after the
        // colon.
        for (int r = 0; r < m->rowCount(); ++r)
            rows << QStringLiteral("%1:%2").arg(m->value(r, "NOPOK").toString(), m->numberText(r));
        return rows;
    }

    // Whether the grid shows the panel (the test's main window stays hidden).
    bool panelShown(const char *name) const { return !child<QWidget>(name)->isHidden(); }

    void focusRow(int row) { child<QTableView>("cxGrid1TableView1")->setCurrentIndex(grid()->model()->index(row, 1)); }

    // Answers are used up in the order in which the boxes appear. A question without a queued
    // answer goes ahead as if confirmed, which is why many presses below queue nothing.
    void answer(std::initializer_list<QMessageBox::StandardButton> answers)
    {
        for (QMessageBox::StandardButton a : answers)
            script.answer(a);
    }
};
INSTANTIATE_ON_ENGINES(AssessmentCorrectionWindowsTest);

TEST_P(AssessmentCorrectionWindowsTest, TheSearchNeedsATaxAndFindsTheIssuedRecordsOfThePeriodByNumber)
{
    // Number 7 is stored before number 3, so the order of the grid cannot come from the order of
    // insertion.
    addRecord("sptibt", 1001, 3, issued(7));
    addRecord("sptibt", 1002, 3, issued(3));
    addRecord("sptibt", 1003, 3, issued(4, {{"CARA", "S"}})); // self-assessed: never corrected here
    addRecord("sptibt", 1003, 3, {{"KE", 1}});                // not issued
    addRecord("sptibt", 1003, 4, issued(5));                  // another month

    // Opened by hand because search() always chooses a tax, and the refusal without one is what is
    // tested first.
    QWidget *window = openWorkingWindow(QStringLiteral("FPenetapanUbahDataCari"));
    ASSERT_NE(window, nullptr);
    drive(window);
    EXPECT_EQ(child<DateBox>("cxDateBatasSKPD")->value(), QDate(2025, 4, 4)); // 5 March + 30 days
    EXPECT_FALSE(child<QPushButton>("btreset")->isEnabled());
    press("btcari");
    EXPECT_EQ(script.last(), "Jenis Pajak Harus di Tentukan   !!!");
    EXPECT_TRUE(IsFormOpen("FPenetapanUbahDataCari"));
    closeWindow(window);

    search("Pajak Air Tanah");
    // Two of the five records remain, sorted by number: 3 of taxpayer 1002 comes before 7 of
    // taxpayer 1001.
    EXPECT_EQ(gridRows(), (QStringList{"1002:3", "1001:7"}));
    EXPECT_EQ(grid()->windowTitle(), "Data Penetapan ");
    EXPECT_FALSE(child<QPushButton>("cxButton3")->isEnabled());
    EXPECT_FALSE(panelShown("pnledit"));
    EXPECT_FALSE(panelShown("pnlbatal"));

    search("Pajak Air Tanah", true);
    // Only the display of the numbers is dropped; the rows keep the order by number.
    EXPECT_EQ(gridRows(), (QStringList{"1002:", "1001:"})) << "manual mode: no numbers";
}

// The panel opened on the record at location 2 edits that record, though the
// operator focuses another row before processing.
TEST_P(AssessmentCorrectionWindowsTest, TheEditPanelWritesNumberDatesAndDisplayPeriodOfItsRecord)
{
    const QVariantMap shown{{"THMRE", 25}, {"BLMRE", 3}, {"HRMRE", 1}, {"THARE", 25}, {"BLARE", 3}, {"HRARE", 31}};
    // Both records share taxpayer, month and day and differ in KE, so an edit that matched on the
    // period alone would change the two together.
    const qint64 atZero = addRecord("sptre", 1001, 3, issued(10, shown));
    QVariantMap atTwoColumns = shown;
    atTwoColumns.insert("KE", 2);
    const qint64 atTwo = addRecord("sptre", 1001, 3, issued(11, atTwoColumns));
    search("Pajak Reklame");
    ASSERT_EQ(gridRows(), (QStringList{"1001:10", "1001:11"}));

    // Row 1 is the record at location 2, since number 11 sorts after 10.
    focusRow(1);
    answer({QMessageBox::No});
    press("btedit");
    EXPECT_EQ(script.last(), "APAKAH DATA AKAN DIUBAH !?");
    EXPECT_FALSE(panelShown("pnledit")) << "No leaves the panel closed";
    // The queued No was used up by the first press, so this second question is confirmed and the
    // panel opens.
    press("btedit");
    ASSERT_TRUE(panelShown("pnledit"));
    EXPECT_EQ(text("noskpd"), "11");
    EXPECT_EQ(child<DateBox>("DateTimePicker1")->value(), QDate(2025, 3, 5));
    EXPECT_EQ(child<DateBox>("DateTimePicker2")->value(), QDate(2025, 4, 4));
    EXPECT_TRUE(panelShown("grpreklame"));
    EXPECT_EQ(child<DateBox>("Dateawal")->value(), QDate(2025, 3, 1));
    EXPECT_FALSE(child<QWidget>("Dateakhir")->isEnabled()) << "until the operator asks to change it";

    focusRow(0);
    typeOver("noskpd", "15");
    pickDay("DateTimePicker1", QDate(2025, 4, 7));
    // Set after the assessment date and deliberately not 7 May, which is 30 days after 7 April, so
    // the stored 8 May can only be the date entered here.
    child<DateBox>("DateTimePicker2")->setValue(QDate(2025, 5, 8));
    // Has to come before the display dates are picked, as the end date was still disabled when the
    // panel opened.
    child<QCheckBox>("cxCheckreklame")->setChecked(true);
    pickDay("Dateawal", QDate(2025, 4, 1));
    pickDay("Dateakhir", QDate(2025, 6, 30));
    press("btprosesubah");
    EXPECT_EQ(script.last(), "APAKAH DATA AKAN DIUBAH?");

    const QSqlRecord edited = recordOf("sptre", atTwo);
    EXPECT_EQ(columns(edited, {"NOSKP", "NOUSKP", "THSKP", "BLSKP", "HRSKP", "THBSKP", "BLBSKP", "HRBSKP"}),
              (QList<int>{15, 15, 25, 4, 7, 25, 5, 8}));
    EXPECT_EQ(columns(edited, {"THMRE", "BLMRE", "HRMRE", "THARE", "BLARE", "HRARE"}),
              (QList<int>{25, 4, 1, 25, 6, 30}));
    // The sibling keeps number 10, 5 March and a display period starting in March, although its
    // row had the focus during processing.
    EXPECT_EQ(columns(recordOf("sptre", atZero), {"NOUSKP", "BLSKP", "HRSKP", "BLMRE"}), (QList<int>{10, 3, 5, 3}));
    EXPECT_EQ(auditRowsOf(editAuditKind()), 1);

    // the row shows the stored values; its key stays for a later cancellation
    EXPECT_EQ(gridRows(), (QStringList{"1001:10", "1001:15"}));
    // The grid must follow the edit without a new search: assessment month 4, due day 8 and
    // display end month 6 are new, while location 2 is unchanged. Column names are found in either
    // case.
    const IssuedGridModel *m = grid()->model();
    EXPECT_EQ((QList<int>{m->value(1, "BLSKP").toInt(), m->value(1, "HRBSKP").toInt(), m->value(1, "blare").toInt(),
                          m->value(1, "ke").toInt()}),
              (QList<int>{4, 8, 6, 2}));
    EXPECT_FALSE(panelShown("pnledit"));
}

TEST_P(AssessmentCorrectionWindowsTest, AnEditThatTheStoreRefusesChangesNothingAndKeepsWhatWasTyped)
{
    // Each case has exactly one ground for refusal; its other values would be accepted. Number 20
    // is free, and 7 April is a valid date.
    const struct {
        const char *name;
        QVariantMap more;
        QString number;
        QDate assessedOn;
        QString message;
    } cases[] = {
        {"paid", {{"NOSSP", "SSP-1"}}, "20", QDate(2025, 4, 7), kPaid},
        {"number taken", {}, "9", QDate(2025, 4, 7), "Nomor SKPD 9 sudah dipakai."},
        {"no date", {}, "20", QDate(), "Tanggal SKPD tidak valid."},
    };
    // Same table and period year, so 9 is taken; but it belongs to February, which keeps it out of
    // the March grid.
    addRecord("spthi", 1002, 2, issued(9));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = addRecord("spthi", 1001, 3, issued(8, c.more));
        search("Pajak Hiburan");
        press("btedit");
        typeOver("noskpd", c.number);
        // In the last case this is a null date, which empties the box.
        child<DateBox>("DateTimePicker1")->setValue(c.assessedOn);
        press("btprosesubah");
        EXPECT_EQ(script.last(), c.message);
        EXPECT_EQ(columns(recordOf("spthi", id), {"NOUSKP", "BLSKP", "HRSKP"}), (QList<int>{8, 3, 5}));
        EXPECT_TRUE(panelShown("pnledit"));
        EXPECT_EQ(text("noskpd"), c.number);
        // The grid still shows the stored number 8, while the panel above keeps the typed one for
        // another try.
        EXPECT_EQ(gridRows(), (QStringList{"1001:8"}));
        // Each round inserts its own record with number 8, so this one has to go before the next
        // search expects a single row.
        runSql(recordDb(), "DELETE FROM spthi WHERE id = ?", {id});
    }
    EXPECT_EQ(auditRowsOf(editAuditKind()), 0);
}

// The record at location 2 is cancelled and kept, then its sibling at
// location 0 is cancelled and deleted.
TEST_P(AssessmentCorrectionWindowsTest, ACancellationEmptiesTheGroupAndDeletesTheRecordWhenAsked)
{
    const qint64 atZero = addRecord("sptre", 1001, 3, issued(10, {{"ISIRE", "Papan nama"}}));
    const qint64 atTwo = addRecord("sptre", 1001, 3, issued(11, {{"KE", 2}, {"HRP", 6}, {"ISIRE", "Baliho"}}));
    search("Pajak Reklame");

    focusRow(1);
    press("btbatal");
    EXPECT_EQ(script.last(), "Apakah Proses SKPD akan dilakukan !?");
    ASSERT_TRUE(panelShown("pnlbatal"));
    const QStringList panel{text("edtglskpd"), text("edmasapajak"),  text("ednoskpd"), text("ednamawp"),
                            text("edlokasi"),  text("edketerangan"), text("edpajak")};
    // Day 6, month 3 and year 25 of the period give "6 Maret 2025", location 2 comes from KE, and
    // the tax 100000 + 1001 = 101001 is shown with a thousands point. For advertising the
    // description is the ISIRE text.
    EXPECT_EQ(panel, (QStringList{"05/03/2025", "6 Maret 2025", "11", "USAHA 1001", "2", "Baliho", "101.001"}));

    // Yes confirms the cancellation, No answers the second question and so keeps the record.
    answer({QMessageBox::Yes, QMessageBox::No});
    press("btprosesbatal");
    // Only the last two boxes are compared, because opening the panel already showed one.
    EXPECT_EQ(
        script.texts().mid(script.shown.size() - 2),
        (QStringList{"APAKAH DATA AKAN DIUBAH?", "Pembatalan SKPD Berhasil !!!, APAKAH PENDATAAN AKAN DIHAPUS JUGA?"}));
    const QSqlRecord kept = recordOf("sptre", atTwo);
    // Must stop the test here: a deleted record would give invalid values, and isNull() is true
    // for those too, so the two checks below would pass wrongly.
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_TRUE(kept.value("NOUSKP").isNull());
    EXPECT_TRUE(kept.value("THSKP").isNull());
    EXPECT_EQ(recordOf("sptre", atZero).value("NOUSKP").toInt(), 10);
    // A cancelled record is no longer an issued one and leaves the grid, which moves the sibling
    // to row 0.
    EXPECT_EQ(gridRows(), (QStringList{"1001:10"}));
    EXPECT_FALSE(panelShown("pnlbatal"));
    EXPECT_EQ(auditRowsOf(cancelAuditKind()), 1);

    focusRow(0);
    press("btbatal");
    answer({QMessageBox::Yes, QMessageBox::Yes});
    press("btprosesbatal");
    EXPECT_TRUE(recordOf("sptre", atZero).isEmpty());
    EXPECT_FALSE(recordOf("sptre", atTwo).isEmpty());
    EXPECT_TRUE(gridRows().isEmpty());
    // One row from the first cancellation plus two from this one.
    EXPECT_EQ(auditRowsOf(cancelAuditKind()), 3) << "cancel and delete: two rows";
}

// What another workstation did after the grid was filled decides: a payment
// refuses the cancellation, a cancellation there leaves nothing to match.
TEST_P(AssessmentCorrectionWindowsTest, ACancellationThatIsRefusedOrMatchesNothingLeavesTheRowInTheGrid)
{
    // `meanwhile` is the statement that stands for the other workstation, with the row id as its
    // only parameter.
    const struct {
        const char *name;
        const char *meanwhile;
        QString message;
    } cases[] = {
        {"paid", "UPDATE sptibt SET NOSSP = 'SSP-9' WHERE id = ?", kPaid},
        {"cancelled elsewhere", "UPDATE sptibt SET NOUSKP = NULL, NOSKP = NULL WHERE id = ?",
         office_texts::changedElsewhere()},
        {"deleted elsewhere", "DELETE FROM sptibt WHERE id = ?", office_texts::changedElsewhere()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = addRecord("sptibt", 1001, 3, issued(8, {{"VOLUM", 120}}));
        search("Pajak Air Tanah", true);
        press("btbatal");
        EXPECT_EQ(text("ednoskpd"), "") << "manual mode: the grid shows no number";
        // For groundwater the description is built from VOLUM, where advertising shows its ISIRE
        // text.
        EXPECT_EQ(text("edketerangan"), "volume : 120");
        // Runs after the panel has opened and before processing, so the grid and the panel hold
        // outdated values and only a fresh look at the database can give the right outcome.
        runSql(recordDb(), QLatin1String(c.meanwhile), {id});
        press("btprosesbatal");
        EXPECT_EQ(script.last(), c.message);
        // The row stays even when its record is gone from the table; the grid drops a row only
        // after a successful cancellation.
        EXPECT_EQ(grid()->model()->rowCount(), 1);
        EXPECT_TRUE(panelShown("pnlbatal"));
        // In the last case this deletes nothing; in the others it clears the record for the next
        // round.
        runSql(recordDb(), "DELETE FROM sptibt WHERE id = ?", {id});
    }
    EXPECT_EQ(auditRowsOf(cancelAuditKind()), 0);
}
