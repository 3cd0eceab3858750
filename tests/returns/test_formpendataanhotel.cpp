/*
 * Drives the hotel return window through the whole life of a return: choosing taxpayer and period,
 * processing, typing, saving and reopening. Most tests add a taxpayer, fix today's date where
 * dates matter, open the window and call process, which starts a new return or asks about the one
 * already filed. They then compare four things: the boxes on screen, the messages in script, the
 * state of the shared dataset module.ZQpendataan and the rows of sptht with the audit lines.
 * Refusals matter as much as saves, so many tests check that nothing was written and whether the
 * typed return is still there.
 */
#include "returns_fixture.h"
#include "save_race.h"
#include "window_driver.h"

#include "returns/formpendataanhotel.h"
#include "returns/returns_windows.h"
#include "shell/dispatch.h"
#include "shell/routines.h"
#include "taxrecord/formpilihrekening.h"
#include "typed_or_pasted.h"
#include "ui/date_box.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

namespace {

const QString kSimpan = "APAKAH DATA AKAN Di SAVE?";
// Follows kSudah when a return is already filed for the period. Yes puts the record into Edit,
// unless it is locked.
const QString kUbah = "APAKAH DATA AKAN DIUBAH?";
const QString kSudah = "SPT Sudah pernah Diinputkan....";
// Given at two moments: when a locked return is processed, and at the save when the lock came
// after the processing.
const QString kTerkunci = "Data Tidak Dapat Diubah, Karena Sudah dalam Proses Selanjutnya...!!!";
const QString kBukanHotel = "Bukan WP Pajak Hotel...!!!";
// Comes after the save question and leaves the return open, so that the operator can go back to
// the old account.
const QString kRekeningTerpakai =
    "Rekening Tidak Dapat Diubah, Masih Ada SSPD atau Setoran Bank pada Rekening ini...!!!";

// The helpers act on the window opened last, so openWindow has to come before them, and again
// after a test deletes the driven window.
class HotelWindowTest : public ReturnsTest {
protected:
    TFormPendataanHotel *openWindow()
    {
        window = openDriven<TFormPendataanHotel>();
        return window;
    }

    QDate date(const char *name) const { return child<DateBox>(name)->value(); }
    // Qt calls a widget visible only if the window around it is shown too, so a false answer means
    // a hidden group only while the window itself is up.
    bool shown(const char *group) const { return child<QGroupBox>(group)->isVisible(); }

    // Types the taxpayer number, sets the period and presses Processing.
    void process(const QString &nopok, int month, int day = 0) { processPeriod(nopok, QDate(2025, month, 1), day); }

    // The question that follows is answered by script. The tests queue an answer mainly for No:
    // with nothing queued the save goes through as after a Yes.
    void save() { child<QPushButton>("btsimpan")->click(); }

    // Chooses the hotel account of the type in the account picker.
    void pickAccount(int jen)
    {
        // The button inside the line edit is its first action; triggering it is the same as
        // clicking the button.
        child<QLineEdit>("cxButtonEdit1")->actions().first()->trigger();
        auto *picker = qobject_cast<Tformpilihrekening *>(FindForm("formpilihrekening"));
        ASSERT_NE(picker, nullptr);
        // Puts the picker on the row with this JEN, and btnPilih then takes the current row. A
        // failed ASSERT leaves only this helper, so the calling test would go on with the old
        // account.
        ASSERT_TRUE(picker->refrekening()->locate("JEN", jen));
        picker->findChild<QPushButton *>("btnPilih")->click();
    }

    // Gives the first row by id, which is the return itself as long as the test keeps a single row
    // in sptht.
    static QSqlRecord hotelRow() { return row("SELECT * FROM sptht ORDER BY id"); }

    // A filed March return of taxpayer 1001, received on 20 April 2025.
    static void addMarchReturn(const QString &nossp = {}, const QVariant &noskp = {})
    {
        // The account is JEN 6, while the taxpayer's own is JEN 1, so tests can tell which of the
        // two was used. No due date is stored, and an empty nossp goes in as NULL, which leaves
        // the return open to change.
        runSql(recordDb(),
               "INSERT INTO sptht (NOPOK, THP, BLP, PR, GOL, KEC, KEL, URS, PEM, ORG, PRG, KGT, DIN, BID, PEND, "
               "PAD, PJK, AYT, JEN, SUB, TARIFPC, RPOMZ, PAJAK, BUSPT, NOSPT, THSPT, BLSPT, HRSPT, THTSPT, BLTSPT, "
               "HRTSPT, THMUJ, BLMUJ, HRMUJ, THAKJ, BLAKJ, HRAKJ, NOSSP, NOSKP) VALUES (1001, 25, 3, 'P', 3, 2, 4, "
               "1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 1, 6, 0, 10, 100000, 10000, 0, 'LAMA', 25, 4, 20, 25, 4, 20, "
               "25, 3, 1, 25, 3, 31, ?, ?)",
               {nossp.isEmpty() ? QVariant() : nossp, noskp});
    }

    static void addPlaceholder(int nopok, int hrp = 0)
    {
        // A row with a turnover of 0 and without account, tax or NOSPT, which processing offers to
        // delete. An hrp of 0 becomes NULL, a monthly row.
        runSql(recordDb(),
               "INSERT INTO sptht (NOPOK, THP, BLP, HRP, HRSPT, RPOMZ, HRESPT, BLESPT, THSPT, BLSPT) "
               "VALUES (?, 25, 3, ?, 1, 0, 0, 3, 25, 4)",
               {nopok, hrp ? QVariant(hrp) : QVariant()});
    }

    // Turns null if the window is deleted, which lets a test notice that it ended unexpectedly.
    QPointer<TFormPendataanHotel> window;
};
INSTANTIATE_ON_ENGINES(HotelWindowTest);

} // namespace

TEST_P(HotelWindowTest, NewReturnIsProposedComputedAndSaved)
{
    addTaxpayer(1001);
    // Has to come before the window opens, because the proposed period is taken from today's date
    // at that point.
    pinToday(QDate(2025, 5, 11));
    openWindow();
    EXPECT_EQ(window->windowTitle(), "Pendataan Hotel");
    EXPECT_EQ(text("cxButton1"), "  &Prosses  >>");
    EXPECT_EQ(child<QDateEdit>("datetahun")->date().year(), 2025);
    EXPECT_EQ(child<QDateEdit>("datebulan")->date().month(), 4); // the month before today's
    EXPECT_FALSE(shown("cxGroupBox1"));
    EXPECT_FALSE(shown("cxGroupBox4"));

    process("1001", 3);
    // A new return for a registered, active hotel starts without a question or a warning.
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    EXPECT_TRUE(shown("cxGroupBox1"));
    EXPECT_TRUE(shown("cxGroupBox4"));
    EXPECT_EQ(text("lblrekening"), "Hotel Bintang Lima");
    EXPECT_EQ(text("cxButtonEdit1"), "1.20.5.0.0.1.0.4.1.1.1.1.0");
    EXPECT_EQ(text("LblSptnama"), "HOTEL NOMOR 1001");
    EXPECT_EQ(text("LblSptalamat"), "Jl. Merdeka No. 1");
    EXPECT_EQ(date("cxDatetglomzawal"), QDate(2025, 3, 1));
    EXPECT_EQ(date("cxDatetglomzberakhir"), QDate(2025, 3, 31));
    for (const char *today : {"cxDateSPT", "cxDateterimaspt", "cxDateentryspt"})
        EXPECT_EQ(date(today), QDate(2025, 5, 11)) << today;
    // The tenth of the month after the period. Against this date a return received on 11 May
    // counts two late months, one received on 20 April counts one and one received on 10 April
    // none.
    EXPECT_EQ(date("cxDatebatasspt"), QDate(2025, 4, 10));
    // Both ends count: 1 to 31 March is 31 days.
    EXPECT_EQ(text("ejumlahhari"), "31");
    EXPECT_EQ(child<QComboBox>("cxDBComboBox6")->currentText(), "S");
    EXPECT_EQ(text("btsimpan"), "&Simpan");
    EXPECT_EQ(window->lateMonthCount(), 2); // received 11 May for a March return
    // Taxpayer and period are locked while the return is open, so the record being typed cannot
    // drift away from the key it was processed under.
    EXPECT_FALSE(child("enopok")->isEnabled());
    EXPECT_FALSE(child("datebulan")->isEnabled());
    // The cursor waits in the turnover, the first figure the operator has to supply.
    EXPECT_EQ(QApplication::focusWidget(), child("edbomsetbulanan"));

    // 10 % of 123.455 is 12.345,5: the tax goes to the even rupiah, the
    // interest is 2 % of it for each of the two late months
    typeAndLeave("edbomsetbulanan", "123455");
    EXPECT_EQ(text("cxDBCurrencyEdit1"), "12.346,00");
    // Two months at 2 percent are 4 percent of 12.345,5, which is 493,82 and rounds to 494.
    EXPECT_EQ(text("edbbungaspt"), "494,00");
    // Adding before rounding would give 12.839,32 and so 12.839, one rupiah less than the two
    // amounts above it.
    EXPECT_EQ(text("cxedtpajak"), "12.840,00"); // the sum of the parts shown
    auto *number = child<QLineEdit>("cxDBTextEdit1");
    QTest::keyClicks(number, QString(60, 'X'));
    EXPECT_EQ(number->text().size(), 50) << "no more than NOSPT holds";
    // Empties the box of the fifty letters before the real number is typed.
    number->clear();
    QTest::keyClicks(number, "SPT/III/01");
    child<QComboBox>("cxDBComboBox4")->setCurrentText("K");

    save();
    // The list holds the save question alone, so no warning came before or after it.
    EXPECT_EQ(script.texts(), QStringList{kSimpan});
    EXPECT_EQ(main->statusText(Tformutama::PanelPesan), "Data berhasil disimpan");
    const QSqlRecord r = hotelRow();
    EXPECT_EQ(count("sptht"), 1);
    // Dates are kept in three columns with a two-digit year. 11 May 2025 becomes THSPT 25, BLSPT 5
    // and HRSPT 11, and the due date of 10 April fills both THBSPT to HRBSPT and THBSKP to HRBSKP.
    const QList<QPair<const char *, int>> numbers{
        {"NOPOK", 1001}, {"THP", 25},   {"BLP", 3},     {"GOL", 3},     {"KEC", 2},    {"KEL", 4},
        {"JEN", 1},      {"ORG", 5},    {"JUMHR", 31},  {"THMUJ", 25},  {"BLMUJ", 3},  {"HRMUJ", 1},
        {"HRAKJ", 31},   {"THSPT", 25}, {"BLSPT", 5},   {"HRSPT", 11},  {"BLTSPT", 5}, {"HRTSPT", 11},
        {"THBSPT", 25},  {"BLBSPT", 4}, {"HRBSPT", 10}, {"THBSKP", 25}, {"BLBSKP", 4}, {"HRBSKP", 10},
        {"THESPT", 25},  {"BLESPT", 5}, {"HRESPT", 11}, {"THSKP", 0},   {"BLSKP", 5},  {"HRSKP", 0}};
    for (const auto &[field, value] : numbers)
        EXPECT_EQ(r.value(field).toInt(), value) << field;
    // An empty HRP marks a monthly return; a daily one stores its day there.
    EXPECT_TRUE(r.value("HRP").isNull());
    EXPECT_TRUE(r.value("KE").isNull());
    EXPECT_EQ(money(r, "RPOMZ"), Decimal(123455));
    EXPECT_EQ(money(r, "PAJAK"), Decimal(12346));
    EXPECT_EQ(money(r, "BUSPT"), Decimal(494));
    // RPSKP and RPSSKP take the tax alone, without the 494 of interest.
    EXPECT_EQ(money(r, "RPSKP"), Decimal(12346));
    EXPECT_EQ(money(r, "RPSSKP"), Decimal(12346));
    EXPECT_EQ(money(r, "TARIFPC"), Decimal(10));
    // CARA comes from the proposal "S" in cxDBComboBox6, KAS from the "K" chosen in cxDBComboBox4.
    EXPECT_EQ(r.value("CARA").toString(), "S");
    EXPECT_EQ(r.value("KAS").toString(), "K");
    EXPECT_EQ(r.value("PR").toString(), "P");
    EXPECT_EQ(r.value("NOSPT").toString(), "SPT/III/01");
    // The number at the end joins GOL, NOPOK, KEC and KEL: 3.1001.2.4. "Input Data" marks a new
    // return, "Update Data" a changed one.
    EXPECT_EQ(auditRows(),
              QStringList{"Entri data Pendataan Hotel Bintang Lima TH:25 BL:3 Berhasil, Nopok :3.1001.2.4 | "
                          "Operator Satu | Input Data"});

    // the window is ready for the next return
    EXPECT_FALSE(shown("cxGroupBox1"));
    // The caption tells the state of the window: "&Baru" when no return is open, "&Simpan" while
    // one can be saved.
    EXPECT_EQ(text("btsimpan"), "&Baru");
    EXPECT_EQ(text("lblrekening"), "Rekening");
    EXPECT_EQ(text("enopok"), "");
    EXPECT_EQ(text("cxedtpajak"), "0,00");
    EXPECT_TRUE(child("enopok")->isEnabled());
}

TEST_P(HotelWindowTest, ExistingReturnIsChangedOnlyAfterTheQuestion)
{
    addTaxpayer(1001);
    addMarchReturn();
    openWindow();

    // Answers are queued before the action, since the question comes up while process is still
    // running.
    script.answer(QMessageBox::No);
    process("1001", 3);
    EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah}));
    // After No the record stays loaded for viewing but cannot be edited, and the number box is
    // free for another taxpayer.
    EXPECT_EQ(module.ZQpendataan->state(), Dataset::State::Browse);
    EXPECT_EQ(QApplication::focusWidget(), child("cxDateSPT"));
    EXPECT_TRUE(child("enopok")->isEnabled());

    // Only the messages are cleared. No answer is queued this time, and the question then counts
    // as answered with Yes.
    script.shown.clear();
    process("1001", 3);
    EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah}));
    EXPECT_EQ(module.ZQpendataan->state(), Dataset::State::Edit);
    EXPECT_TRUE(shown("cxGroupBox1"));
    EXPECT_EQ(text("btsimpan"), "&Simpan");
    EXPECT_EQ(text("cxedtpajak"), "10.000,00");
    EXPECT_EQ(text("edbomsetbulanan"), "100.000,00");
    // The record has no daily turnover, and the box stays empty instead of showing 0.
    EXPECT_EQ(text("edbomsetharian"), "");
    EXPECT_EQ(date("cxDateterimaspt"), QDate(2025, 4, 20));
    EXPECT_EQ(date("cxDatetglomzberakhir"), QDate(2025, 3, 31));
    EXPECT_FALSE(date("cxDatebatasspt").isValid()); // the record holds no due date
    // the late months belong to this record: received 20 April, one late month
    EXPECT_EQ(window->lateMonthCount(), 1);

    // The dot is read as a thousands separator: 200.000 is two hundred thousand. The tax is
    // 20.000, and one late month at 2 percent adds 400.
    typeAndLeave("edbomsetbulanan", "200.000");
    EXPECT_EQ(text("cxDBCurrencyEdit1"), "20.000,00");
    EXPECT_EQ(text("edbbungaspt"), "400,00");
    save();
    EXPECT_EQ(count("sptht"), 1);
    const QSqlRecord r = hotelRow();
    EXPECT_EQ(money(r, "PAJAK"), Decimal(20000));
    EXPECT_EQ(money(r, "BUSPT"), Decimal(400));
    EXPECT_EQ(money(r, "RPOMZ"), Decimal(200000));
    EXPECT_EQ(r.value("NOSPT").toString(), "LAMA");
    EXPECT_EQ(r.value("JEN").toInt(), 6); // the record's own account stays
    // The save does not add a due date to a record that came without one.
    EXPECT_TRUE(r.value("THBSPT").isNull());
    EXPECT_EQ(auditRows(),
              QStringList{"Entri data Pendataan Hotel Bintang Lima TH:25 BL:3 Berhasil, Nopok :3.1001.2.4 | "
                          "Operator Satu | Update Data"});
}

TEST_P(HotelWindowTest, PaidOrAssessedReturnIsRefused)
{
    struct Case {
        const char *nossp;
        QVariant noskp;
    };
    // Either mark locks the return: a NOSSP in the first case, a NOSKP in the second, where the
    // empty nossp is stored as NULL.
    const Case cases[] = {{"SSP-0001", QVariant()}, {"", 17}};
    addTaxpayer(1001);
    openWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nossp);
        runSql(recordDb(), "DELETE FROM sptht");
        addMarchReturn(c.nossp, c.noskp);
        script.shown.clear();
        process("1001", 3);
        // The lock is reported only after the operator agreed to change the return, so the two
        // usual messages come first.
        EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah, kTerkunci}));
        EXPECT_FALSE(shown("cxGroupBox1"));
        EXPECT_FALSE(shown("cxGroupBox4"));
        EXPECT_EQ(text("btsimpan"), "&Baru");
        EXPECT_TRUE(child("enopok")->isEnabled());
    }
    // The row still has its first tax, and no audit line was written for either attempt.
    EXPECT_EQ(money(hotelRow(), "PAJAK"), Decimal(10000));
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(HotelWindowTest, ReturnAssessedMeanwhileIsNotSaved)
{
    addTaxpayer(1001);
    addMarchReturn();
    openWindow();
    process("1001", 3);
    typeAndLeave("edbomsetbulanan", "500000");
    // another workstation issues the assessment
    runSql(recordDb(), "UPDATE sptht SET NOSKP = 31");
    script.shown.clear();
    save();
    // The lock shows up only after the save question has been answered.
    EXPECT_EQ(script.texts(), (QStringList{kSimpan, kTerkunci}));
    const QSqlRecord r = hotelRow();
    EXPECT_EQ(money(r, "PAJAK"), Decimal(10000));
    EXPECT_EQ(money(r, "RPOMZ"), Decimal(100000));
    EXPECT_TRUE(auditRows().isEmpty());
    // A locked return is of no more use here, so the window goes back to its idle state. A
    // conflict with another save, tested next, keeps the screen instead.
    EXPECT_EQ(text("btsimpan"), "&Baru");
    EXPECT_FALSE(shown("cxGroupBox1"));
}

TEST_P(HotelWindowTest, ReturnSavedMeanwhileElsewhereIsRefusedAndKeepsWhatWasTyped)
{
    // Stands for a second user of the same database, whose save this window does not hear about.
    const SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    addTaxpayer(1001);
    addMarchReturn();
    openWindow();
    process("1001", 3);
    typeAndLeave("edbomsetbulanan", "500000");
    const QString typed = text("edbomsetbulanan");
    // Changes the row after the window has loaded it, so the window now works from an outdated
    // copy.
    other.saveRow("sptht", hotelRow().value("id"), {{"RPOMZ", 300000}, {"PAJAK", 30000}});
    script.shown.clear();
    save();
    EXPECT_EQ(script.texts(), (QStringList{kSimpan, QString::fromUtf8(SaveConflict::kMessage)}));
    // The typed turnover stays on screen, so the operator does not lose it with the refusal.
    EXPECT_EQ(text("edbomsetbulanan"), typed);
    EXPECT_TRUE(shown("cxGroupBox1"));
    const QSqlRecord r = hotelRow();
    // The figures of the other workstation win; the 500000 typed here must not overwrite them.
    EXPECT_EQ(money(r, "RPOMZ"), Decimal(300000));
    EXPECT_EQ(money(r, "PAJAK"), Decimal(30000));
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(HotelWindowTest, PlaceholderIsRemovedOnlyAfterTheTaxpayerChecks)
{
    addTaxpayer(1001);
    addTaxpayer(3003, 2); // a hotel business type, but not a group 3 taxpayer
    addTaxpayer(4004);
    // 2002 gets a row although it was never added as a taxpayer, so its refusal must leave that
    // row alone.
    for (int nopok : {1001, 2002, 3003, 4004})
        addPlaceholder(nopok);
    addPlaceholder(1001, 9); // a daily row of the same month stays
    openWindow();

    process("2002", 3);
    EXPECT_EQ(script.texts(), QStringList{"WP Belum terdaftar... Mohon Check Nopok sekali lagi..!!!"});
    script.shown.clear();
    process("3003", 3);
    EXPECT_EQ(script.texts(), QStringList{kBukanHotel});
    // Four monthly rows and the daily one: neither refusal removed anything or asked about it.
    EXPECT_EQ(count("sptht"), 5);

    // No keeps the placeholder, which is then an existing return
    script.shown.clear();
    // Two answers for two questions: the first No keeps the row, the second declines to change it
    // as an existing return.
    script.answer(QMessageBox::No);
    script.answer(QMessageBox::No);
    process("4004", 3);
    EXPECT_EQ(script.texts(), (QStringList{"APAKAH DATA AKAN DIHAPUS?", kSudah, kUbah}));
    EXPECT_EQ(count("sptht"), 5);

    // Yes: the real return starts; the placeholder goes only with its save
    const auto rowsOf1001 = [] {
        // COALESCE counts a missing HRP as 0, which leaves the daily row of day 9 out.
        return scalar("SELECT COUNT(*) FROM sptht WHERE NOPOK = 1001 AND COALESCE(HRP, 0) = 0").toInt();
    };
    script.shown.clear();
    process("1001", 3);
    EXPECT_EQ(script.texts(), QStringList{"APAKAH DATA AKAN DIHAPUS?"});
    // The new return is only being typed at this point, while the old row still stands beside it
    // in the table.
    EXPECT_EQ(module.ZQpendataan->state(), Dataset::State::Insert);
    EXPECT_EQ(rowsOf1001(), 1) << "not removed before the save";
    EXPECT_TRUE(auditRows().isEmpty());

    // the window abandoned: the placeholder is still there to ask about
    delete driven();
    openWindow();
    script.shown.clear();
    process("1001", 3);
    EXPECT_EQ(script.texts(), QStringList{"APAKAH DATA AKAN DIHAPUS?"});
    typeAndLeave("edbomsetbulanan", "1000000");
    press("btsimpan");
    EXPECT_EQ(rowsOf1001(), 1) << "replaced by the return";
    // The count is 1 before and after the save, so only the turnover shows that the old row was
    // replaced by the new return.
    EXPECT_EQ(scalar("SELECT RPOMZ FROM sptht WHERE NOPOK = 1001 AND COALESCE(HRP, 0) = 0").toInt(), 1000000);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sptht WHERE NOPOK = 1001 AND HRP = 9").toInt(), 1);
    const QStringList audit = auditRows();
    // One save leaves two lines, first for the removed row and then for the new return.
    ASSERT_EQ(audit.size(), 2);
    EXPECT_EQ(audit.first(), "Hapus Data Teguran sptht TH:25 BL:3 Nopok :1001 | Operator Satu | Hapus Pendataan");
    EXPECT_TRUE(audit.last().endsWith("| Operator Satu | Input Data")) << audit.last().toStdString();
}

TEST_P(HotelWindowTest, EverySaveTakesTheTaxFromTheTurnoverItStores)
{
    addTaxpayer(1001);
    pinToday(QDate(2025, 6, 5));
    struct Case {
        // The last entry is typed but not left, so its value reaches the save without the box
        // having reacted to losing the focus.
        QList<QPair<const char *, QString>> typed; // after 123.455 was typed and left
        QString refusal;
        std::optional<int> tax; // none: nothing saved
    };
    // The tax of 123.455 is on screen when each case begins. A save that trusted it would store
    // 12.346 in the three accepted cases instead of 0, 0 and 20.000.
    const QList<Case> cases{
        {{{"edbomsetbulanan", "-1"}}, "Omset Bulanan tidak boleh kurang dari 0...!!!", std::nullopt},
        {{{"edbomsetbulanan", ""}, {"edbomsetharian", "-5"}},
         "Omset Harian tidak boleh kurang dari 0...!!!",
         std::nullopt},
        {{{"edbomsetbulanan", "0"}}, "", 0},
        {{{"edbomsetbulanan", ""}}, "", 0},
        {{{"edbomsetbulanan", "200000"}}, "", 20000}, // typed, never left
    };
    // Every case takes a month of its own, January to May, so an earlier save is never met as an
    // existing return.
    int month = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.last().second.toStdString());
        // Drops the window with its unsaved return, which the refused cases leave behind.
        delete driven();
        openWindow();
        process("1001", ++month);
        typeAndLeave("edbomsetbulanan", "123455");
        ASSERT_EQ(text("cxDBCurrencyEdit1"), "12.346,00");
        for (const auto &[box, typed] : c.typed) {
            typeOver(box, typed);
            // Typing an empty string sends no key at all, so the selected text is removed with
            // Backspace.
            if (typed.isEmpty()) // emptied as the operator does
                QTest::keyClick(child<QLineEdit>(box), Qt::Key_Backspace);
        }
        script.shown.clear();
        save();
        const QString where = QStringLiteral("FROM sptht WHERE NOPOK = 1001 AND BLP = %1").arg(month);
        // A refused case ends with the message, no row and the return still in Insert; the checks
        // after this block are for saved ones.
        if (!c.tax) {
            EXPECT_EQ(script.texts(), QStringList{c.refusal});
            EXPECT_EQ(scalar("SELECT COUNT(*) " + where).toInt(), 0);
            EXPECT_EQ(module.ZQpendataan->state(), Dataset::State::Insert) << "kept to be mended";
            continue;
        }
        EXPECT_EQ(script.texts(), QStringList{kSimpan});
        const QSqlRecord r = row("SELECT * " + where);
        EXPECT_EQ(money(r, "PAJAK"), Decimal(*c.tax));
        EXPECT_EQ(money(r, "RPSKP"), Decimal(*c.tax));
        if (*c.tax == 0) {
            EXPECT_EQ(money(r, "BUSPT"), Decimal()) << "no interest on nothing";
        }
    }
}

// What the screen shows before the save is what the save stores: a turnover
// of 0 typed and left shows a tax of 0 (not the tax of the turnover before),
// a negative one is refused as the box is left and at the save.
TEST_P(HotelWindowTest, TheTaxShownFollowsTheTurnoverLeftAndIsTheTaxStored)
{
    addTaxpayer(1001);
    pinToday(QDate(2025, 6, 5));
    const struct {
        const char *box;
        const char *typed;
        // The same text is expected twice, so a negative turnover cannot be saved by ignoring the
        // first message.
        QString refusal; // at leaving and at the save; empty: saved as shown
    } cases[] = {
        {"edbomsetbulanan", "0", ""},
        {"edbomsetbulanan", "-1", "Omset Bulanan tidak boleh kurang dari 0...!!!"},
        {"edbomsetharian", "0", ""},
        {"edbomsetharian", "-1", "Omset Harian tidak boleh kurang dari 0...!!!"},
    };
    int month = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        delete driven();
        openWindow();
        process("1001", ++month);
        typeAndLeave(c.box, "123455");
        // Without a tax above 0 at this point, the later check for "0,00" would prove nothing.
        ASSERT_NE(text("cxDBCurrencyEdit1"), "0,00") << "a tax shown before";
        script.shown.clear();
        // The new value is left as well, unlike in the test before, so the tax on screen must
        // follow it before the save.
        typeAndLeave(c.box, c.typed);
        const QString where = QStringLiteral("FROM sptht WHERE NOPOK = 1001 AND BLP = %1").arg(month);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(script.texts(), QStringList{c.refusal});
            script.shown.clear();
            save();
            EXPECT_EQ(script.texts(), QStringList{c.refusal});
            EXPECT_EQ(scalar("SELECT COUNT(*) " + where).toInt(), 0);
            continue;
        }
        EXPECT_TRUE(script.texts().isEmpty());
        EXPECT_EQ(text("cxDBCurrencyEdit1"), "0,00");
        EXPECT_EQ(text("cxedtpajak"), "0,00");
        save();
        EXPECT_EQ(script.texts(), QStringList{kSimpan});
        const QSqlRecord r = row("SELECT * " + where);
        // Formatted as the boxes are, so that the stored amount is compared with the very text the
        // operator saw.
        EXPECT_EQ(money(r, "PAJAK").format(Decimal::indonesian(), 2), "0,00");
        EXPECT_EQ((money(r, "PAJAK") + money(r, "BUSPT")).format(Decimal::indonesian(), 2), "0,00");
    }
}

// The save takes the tax from the turnover in the box, the focus still in
// it: a tax past the money a record holds is refused before the question,
// and nothing is written.
TEST_P(HotelWindowTest, ATaxComputedAtTheSavePastTheMoneyRangeIsRefused)
{
    addTaxpayer(1001);
    pinToday(QDate(2025, 5, 11));
    openWindow();
    process("1001", 3, 5);
    typeAndLeave("ejumlahhari", "31");
    // The turnover has 15 digits and passes on its own. 31 days of it at 10 percent come to
    // 3.099.999.999.999.996,9, which has 16 digits before the comma.
    typeOver("edbomsetharian", "999999999999999");
    script.shown.clear();
    save();
    // The refusal stands alone in the list: the save question was not asked.
    EXPECT_EQ(script.texts(), QStringList{"Pajak hasil hitungan melebihi 15 angka di depan koma, data tidak dapat "
                                          "disimpan...!!!"});
    EXPECT_EQ(count("sptht"), 0);
    EXPECT_EQ(module.ZQpendataan->state(), Dataset::State::Insert) << "the typed return is kept";
}

TEST_P(HotelWindowTest, TaxpayersTheWindowDoesNotServeAreRefused)
{
    struct Case {
        int nopok;
        const char *message;
        // The label follows the taxpayer's business type even when the taxpayer is refused. An
        // unknown number leaves the caption "Rekening", and a type without an account empties it.
        const char *account;
    };
    // "N" makes this taxpayer inactive. Group and business type are right, so nothing else can
    // cause the refusal.
    addTaxpayer(5001, 3, "0101", "N");
    addTaxpayer(5002, 2);
    addTaxpayer(5003, 3, "0201"); // a restaurant
    addTaxpayer(5004, 3, "9999"); // a business type without an account
    const Case cases[] = {
        {9999, "WP Belum terdaftar... Mohon Check Nopok sekali lagi..!!!", "Rekening"},
        {5001, "WP sudah non Aktif...!!!", "Hotel Bintang Lima"},
        {5002, "Bukan WP Pajak Hotel...!!!", "Hotel Bintang Lima"},
        {5003, "Bukan WP Pajak Hotel...!!!", "Restoran"},
        {5004, "Bukan WP Pajak Hotel...!!!", ""},
    };
    // One window serves all the cases, so each refusal must also leave it fit for the next number.
    openWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nopok);
        script.shown.clear();
        process(QString::number(c.nopok), 3);
        EXPECT_EQ(script.texts(), QStringList{c.message});
        EXPECT_EQ(text("lblrekening"), c.account);
        EXPECT_FALSE(shown("cxGroupBox1"));
        EXPECT_EQ(text("btsimpan"), "&Baru");
        EXPECT_TRUE(child("enopok")->isEnabled());
    }
    EXPECT_EQ(count("sptht"), 0);
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(HotelWindowTest, SaveIsRefusedUntilProcessingFoundATaxpayer)
{
    openWindow();
    // The first press only switches the idle window to "&Simpan"; the second is the save that gets
    // refused for want of a taxpayer.
    save(); // "&Baru"
    EXPECT_EQ(text("btsimpan"), "&Simpan");
    save();
    EXPECT_EQ(script.texts(),
              QStringList{"Data Wajib Pajak belum diproses. Tekan tombol Proses terlebih dahulu...!!!"});
    EXPECT_EQ(count("sptht"), 0);

    // a number that does not read as money is refused before any statement
    addTaxpayer(1001);
    process("1001", 3);
    script.shown.clear();
    // Dots are accepted as thousands separators, but not in these places.
    typeAndLeave("edbomsetbulanan", "1.2.3");
    EXPECT_EQ(script.texts(), QStringList{"Omset Bulanan harus diisi angka...!!!"});
    // Saving with the bad number still in the box brings the same refusal again, not the save
    // question.
    save();
    EXPECT_EQ(script.last(), "Omset Bulanan harus diisi angka...!!!");
    EXPECT_EQ(count("sptht"), 0);
}

TEST_P(HotelWindowTest, DailyReturnIsRoundedOnceToWholeRupiah)
{
    addTaxpayer(1001);
    pinToday(QDate(2025, 5, 11));
    openWindow();
    // The third value is the day, which makes this a daily return.
    process("1001", 3, 5);
    EXPECT_EQ(module.ZQpendataan->state(), Dataset::State::Insert);
    // The turnover of one day; the 31 days proposed for March multiply it to 31.031.
    typeAndLeave("edbomsetharian", "1001");
    EXPECT_FALSE(child("edbomsetbulanan")->isEnabled()); // one turnover or the other
    // 31 x 1.001 at 10 % is 3.103,1 and its interest 124,124
    EXPECT_EQ(text("cxDBCurrencyEdit1"), "3.103,00");
    EXPECT_EQ(text("edbbungaspt"), "124,00");
    EXPECT_EQ(text("cxedtpajak"), "3.227,00");
    save();
    const QSqlRecord r = hotelRow();
    EXPECT_EQ(r.value("HRP").toInt(), 5);
    // A daily return keeps its turnover in RPOMT as typed for one day, not multiplied, and leaves
    // RPOMZ empty.
    EXPECT_EQ(money(r, "RPOMT"), Decimal(1001));
    EXPECT_TRUE(r.value("RPOMZ").isNull());
    EXPECT_EQ(money(r, "PAJAK"), Decimal(3103));
    EXPECT_EQ(money(r, "BUSPT"), Decimal(124));

    // the daily record is found again by its day
    script.shown.clear();
    process("1001", 3, 5);
    EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah}));
    EXPECT_EQ(text("edbomsetharian"), "1.001,00");
    EXPECT_EQ(text("edbomsetbulanan"), "");
}

TEST_P(HotelWindowTest, ReceivedDateAndTurnoverDaysAreRecounted)
{
    addTaxpayer(1001);
    pinToday(QDate(2025, 5, 11));
    openWindow();
    process("1001", 3);
    typeAndLeave("edbomsetbulanan", "123455");
    EXPECT_EQ(text("edbbungaspt"), "494,00");

    // received in time after all: no interest, the tax stays as computed
    pickDay("cxDateterimaspt", QDate(2025, 4, 10));
    EXPECT_EQ(text("edbbungaspt"), "0,00");
    EXPECT_EQ(text("cxedtpajak"), "12.346,00");
    EXPECT_EQ(text("cxDBCurrencyEdit1"), "12.346,00");
    EXPECT_EQ(window->lateMonthCount(), 0);
    // received on 12 May: two late months again, 493,82 to the whole rupiah
    pickDay("cxDateterimaspt", QDate(2025, 5, 12));
    // Read from the dataset instead of the box, so the recount must have reached the record that
    // will be saved.
    EXPECT_EQ(Decimal::fromVariant(module.ZQpendataan->field("BUSPT")), Decimal(494));
    EXPECT_EQ(text("cxedtpajak"), "12.840,00");

    // 1 to 15 March counts 15 days
    pickDay("cxDatetglomzberakhir", QDate(2025, 3, 15));
    // The last day counts as well: 1 to 15 March is 15 days, and 6 to 15 March is 10.
    EXPECT_EQ(text("ejumlahhari"), "15");
    // and from the 6th, 10 days
    pickDay("cxDatetglomzawal", QDate(2025, 3, 6));
    EXPECT_EQ(text("ejumlahhari"), "10");
    save();
    EXPECT_EQ(hotelRow().value("JUMHR").toInt(), 10);
    // The day of the last received date picked, 12 May, and not the 11 May proposed at first.
    EXPECT_EQ(hotelRow().value("HRTSPT").toInt(), 12);
}

TEST_P(HotelWindowTest, TypedReceivedDateRecountsLikeAPickedOne)
{
    // 10 % of 12.345.678 is 1.234.567,8; 2 % of it a late month is 24.691,356
    addTaxpayer(1001);
    pinToday(QDate(2025, 5, 11));
    openWindow();
    process("1001", 3);
    typeAndLeave("edbomsetbulanan", "12345678");
    EXPECT_EQ(text("cxDBCurrencyEdit1"), "1.234.568,00");
    // Four percent of 1.234.567,8 is 49.382,712, rounded to 49.383.
    EXPECT_EQ(text("edbbungaspt"), "49.383,00");
    EXPECT_EQ(text("cxedtpajak"), "1.283.951,00");

    // typed and left for another box: one late month instead of two
    auto *received = child<DateBox>("cxDateterimaspt");
    // The box needs the focus first, otherwise moving to the next one would not count as leaving
    // it.
    received->setFocus();
    received->setDate(QDate(2025, 4, 20)); // what typing into the box does
    // Leaving the box is what takes the typed date over; the late months and the interest are
    // checked only after this step.
    child<QWidget>("cxDateentryspt")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(date("cxDateterimaspt"), QDate(2025, 4, 20));
    EXPECT_EQ(window->lateMonthCount(), 1);
    EXPECT_EQ(text("edbbungaspt"), "24.691,00");
    EXPECT_EQ(text("cxedtpajak"), "1.259.259,00");
    // leaving the turnover again keeps to the date shown
    typeAndLeave("edbomsetbulanan", "12345678");
    // Computing again from the turnover must not fall back to the two late months of the proposed
    // date.
    EXPECT_EQ(text("cxedtpajak"), "1.259.259,00");
    save();
    QSqlRecord r = hotelRow();
    EXPECT_EQ(r.value("HRTSPT").toInt(), 20);
    EXPECT_EQ(money(r, "PAJAK"), Decimal(1234568));
    EXPECT_EQ(money(r, "BUSPT"), Decimal(24691));

    // reopened, the total is the same sum of the stored parts
    script.answer(QMessageBox::Yes);
    // The stored parts, 1.234.568 and 24.691, add up to the same 1.259.259.
    process("1001", 3);
    EXPECT_EQ(text("cxedtpajak"), "1.259.259,00");
}

TEST_P(HotelWindowTest, RecordOpenedFromTheSearchIsUpdated)
{
    addTaxpayer(1001);
    addMarchReturn();
    openWindow();
    Dataset *record = module.ZQpendataan;
    // Prepares the shared dataset before openRecord is called: one record selected, its table
    // named for updates, opened and already in Edit.
    record->setSql("SELECT * FROM sptht WHERE NOPOK = 1001");
    record->setUpdateTable("sptht");
    record->open();
    record->edit();
    window->openRecord();

    // Unlike processing the same period by hand, this way asks nothing about an existing return.
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_EQ(text("enopok"), "1001");
    EXPECT_FALSE(child("enopok")->isEnabled());
    EXPECT_EQ(child<QDateEdit>("datebulan")->date().month(), 3);
    // Processing an existing return shows the taxpayer's account, Bintang Lima; opening the record
    // shows the account stored in it, JEN 6.
    EXPECT_EQ(text("lblrekening"), "Hotel Melati"); // the record's account
    // The parts are the record's columns from URS to SUB in the order addMarchReturn lists them,
    // so the last but one, 6, is JEN.
    EXPECT_EQ(text("cxButtonEdit1"), "1.20.5.0.0.1.0.4.1.1.1.6.0");
    EXPECT_EQ(text("LblSptnama"), "HOTEL NOMOR 1001");
    EXPECT_EQ(text("cxedtpajak"), "10.000,00");
    EXPECT_EQ(text("btsimpan"), "&Simpan");

    typeAndLeave("edbomsetbulanan", "150000");
    save();
    EXPECT_EQ(count("sptht"), 1);
    EXPECT_EQ(money(hotelRow(), "PAJAK"), Decimal(15000));
    EXPECT_EQ(auditRows().size(), 1);
    EXPECT_TRUE(auditRows().first().startsWith("Entri data Pendataan Hotel Melati TH:25 BL:3"));
    EXPECT_TRUE(auditRows().first().endsWith("| Update Data"));
}

// The slips and ledger rows of a return belong to it by its account: while
// any stand on it, another account is refused at the save with nothing
// written and the return stays as typed; the return's own account saves it.
// Another tax's slip of the same taxpayer and period is not the return's.
TEST_P(HotelWindowTest, TheReturnKeepsTheAccountItsPaymentRowsStandOn)
{
    const struct {
        const char *what;
        const char *table; // of the row, none when empty
        // Put into the INSERT as a list of column names; values must have one entry for each of
        // them.
        const char *account;
        QVariantList values;
        bool refused;
    } cases[] = {
        {"nothing paid", "", "", {}, false},
        {"its interest and penalty at the counter", "setbpd", "PJK, AYT, JEN, JENSET", {1, 1, 6, "B"}, true},
        {"its interest booked", "seto", "PJK, AYT, JEN", {4, 6, 1}, true},
        {"a restaurant slip of the period", "setbpd", "PJK, AYT, JEN", {1, 2, 6}, false},
    };
    addTaxpayer(1001);
    openWindow();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from empty tables. The audit table is among them, because the number of
        // audit lines is checked for every case.
        for (const char *table : {"sptht", "setbpd", "seto", "tblhistoriproses"})
            runSql(recordDb(), QString("DELETE FROM %1").arg(table));
        addMarchReturn();
        if (*c.table) {
            // One question mark for each value, so that cases with three and with four columns
            // share the statement.
            const QString marks = QStringList(c.values.size(), "?").join(", ");
            runSql(
                recordDb(),
                QString("INSERT INTO %1 (NOPOK, THP, BLP, PEND, PAD, RPSET, %2) VALUES (1001, 25, 3, 4, 1, 20000, %3)")
                    .arg(c.table, c.account, marks),
                c.values);
        }
        script.shown.clear();
        process("1001", 3);
        ASSERT_EQ(module.ZQpendataan->state(), Dataset::State::Edit);
        typeAndLeave("edbomsetbulanan", "200.000");
        // Moves the return from JEN 6 to JEN 2, the change that payment rows may forbid.
        pickAccount(2);
        script.shown.clear();
        save();

        // In the refused cases the return's interest stands either on its own account, 1, 1, 6, or
        // booked under 4, 6, 1. The restaurant slip differs only in AYT 2 and does not count.
        EXPECT_EQ(script.texts(), (c.refused ? QStringList{kSimpan, kRekeningTerpakai} : QStringList{kSimpan}));
        QSqlRecord r = hotelRow();
        // After a refusal neither the account nor the new turnover has reached the table; the tax
        // is still 10.000.
        EXPECT_EQ(r.value("JEN").toInt(), c.refused ? 6 : 2);
        EXPECT_EQ(money(r, "PAJAK"), Decimal(c.refused ? 10000 : 20000));
        EXPECT_EQ(auditRows().size(), c.refused ? 0 : 1);
        if (!c.refused)
            continue;
        EXPECT_EQ(module.ZQpendataan->state(), Dataset::State::Edit);
        EXPECT_EQ(text("edbomsetbulanan"), "200.000,00");

        // Back on its own account the same typed return can be saved, without typing the turnover
        // again.
        pickAccount(6);
        save();
        r = hotelRow();
        EXPECT_EQ(r.value("JEN").toInt(), 6);
        EXPECT_EQ(money(r, "PAJAK"), Decimal(20000));
        // One line in total, from the save that succeeded.
        EXPECT_EQ(auditRows().size(), 1);
    }
}

TEST_P(HotelWindowTest, MenuOpensTheWindowWithItsHeading)
{
    // The menu entry and the windows have to be set up before the entry is chosen.
    installDispatch(*main);
    registerReturnsWindows();
    main->show();
    // Opened on purpose, so that the check further down can show that the menu closed it.
    module.ZQpendataan->setSql("SELECT * FROM sptht");
    module.ZQpendataan->open();
    main->chooseEntry("dxBarButton31");
    window = qobject_cast<TFormPendataanHotel *>(FindForm("FormPendataanHotel"));
    // The menu made this window, not openWindow, so the helpers must be pointed at it.
    drive(window);
    ASSERT_NE(window, nullptr) << main->statusText(Tformutama::PanelPesan).toStdString() << " / "
                               << script.texts().join(" / ").toStdString();
    track(window);
    EXPECT_FALSE(module.ZQpendataan->isOpen()); // the menu closes the record first
    EXPECT_EQ(text("lblnamaform"), "Entry Pendataan Pajak Hotel");
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);

    // the account button offers the hotel accounts
    child<QLineEdit>("cxButtonEdit1")->actions().first()->trigger();
    QWidget *picker = FindForm("formpilihrekening");
    ASSERT_NE(picker, nullptr);
    track(picker);
}

TEST_P(HotelWindowTest, TurnoverTooLargeForTheMoneyTypeIsRefusedAndTheReturnStaysOnScreen)
{
    addTaxpayer(1001);
    pinToday(QDate(2025, 5, 11));
    openWindow();
    process("1001", 3, 5);
    typeAndLeave("ejumlahhari", "31");
    script.shown.clear();
    // Far more digits than the box takes; each refused digit may bring the message again, so the
    // test checks what is said and not how often.
    typeAndLeave("edbomsetharian", "9000000000000000000000000");
    ASSERT_TRUE(window) << "the window ended";
    EXPECT_TRUE(window->isVisible());
    // stopped at the digits the box takes, and said so; the number is refused whole at the save
    ASSERT_FALSE(script.texts().isEmpty());
    for (const QString &said : script.texts())
        EXPECT_EQ(said, "Omset Harian hanya dapat diisi 15 angka di depan koma...!!!");
    EXPECT_EQ(text("edbomsetharian"), "900000000000000");
    EXPECT_EQ(module.ZQpendataan->state(), Dataset::State::Insert) << "the typed return is kept";
    EXPECT_EQ(text("LblSptnama"), "HOTEL NOMOR 1001");
    script.shown.clear();
    // The 15 digits left in the box would fit a record, but they are not the number the operator
    // typed, so the save must not take them.
    save();
    EXPECT_EQ(script.texts(), QStringList{"Omset Harian hanya dapat diisi 15 angka di depan koma...!!!"});
    EXPECT_EQ(count("sptht"), 0);
}

TEST_P(HotelWindowTest, TaxpayerNumberLongerThanNineDigitsIsRefusedWholeAndNothingIsSearched)
{
    const QString tooLong = "Nopok hanya dapat diisi 9 angka...!!!";
    const QString notRegistered = "WP Belum terdaftar... Mohon Check Nopok sekali lagi..!!!";
    struct Case {
        const char *keys;
        // Pasting brings the whole text in at once and without a message, so only Processing can
        // refuse it.
        bool pasted;
        const char *shown;        // what the box holds after typing or pasting
        QStringList whileTyping;  // messages before Processing
        QStringList atProcessing; // messages of Processing
    };
    const Case cases[] = {
        {"1234567891", false, "123456789", {tooLong}, {tooLong}}, // the tenth digit is refused, not dropped
        {"1234567891", true, "1234567891", {}, {tooLong}},        // kept whole, never cut to nine
        {"123456789a", true, "123456789a", {}, {tooLong}},        // kept whole, never searched without it
        {"12a34", false, "1234", {tooLong}, {notRegistered}},     // the letter is refused with a word
        {"123456789", false, "123456789", {}, {}},
    };
    // This is the number the first cases would shrink to. If the window cut them down without a
    // word, it would find this taxpayer and the test would fail.
    addTaxpayer(123456789);
    openWindow();
    auto *number = child<QLineEdit>("enopok");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        script.shown.clear();
        number->clear();
        typeOrPaste(number, c.keys, c.pasted);
        EXPECT_EQ(number->text(), c.shown);
        EXPECT_EQ(script.texts(), c.whileTyping);
        script.shown.clear();
        // Set anew in each round, so that every case asks for March 2025.
        child<QDateEdit>("datebulan")->setDate(QDate(2025, 3, 1));
        press("cxButton1");
        EXPECT_EQ(script.texts(), c.atProcessing);
        const bool found = c.atProcessing.isEmpty();
        // An empty name shows that no taxpayer was loaded, also after the refusals that still
        // leave nine valid digits in the box.
        EXPECT_EQ(text("LblSptnama"), found ? "HOTEL NOMOR 123456789" : "");
        EXPECT_EQ(shown("cxGroupBox1"), found);
    }
    EXPECT_EQ(count("sptht"), 0);
}
