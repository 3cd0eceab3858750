// The reminder placeholder entry: placeholders made, changed and removed by
// hand for each of its four tax tables.
#include "returns_fixture.h"
#include "table_rows.h"
#include "window_driver.h"

#include "returns/returns_windows.h"
#include "returns/teguran.h"
#include "shell/dispatch.h"
#include "shell/routines.h"
#include "ui/date_box.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// These are compared whole with what the window shows, so the capitals and dots must match the
// window's own texts.
const QString kHapus = "APAKAH DATA AKAN DIHAPUS?";
const QString kSimpan = "APAKAH DATA AKAN Di SAVE?";
const QString kUbah = "APAKAH DATA AKAN DIUBAH?";
const QString kSudah = "SPT Sudah pernah Diinputkan....";
const QString kTerkunci = "Data Tidak Dapat Diubah, Karena Sudah dalam Proses Selanjutnya...!!!";

// Drives the real window: its controls are found by name, its messages are answered by the script,
// and the results are read from the tables.
class TeguranTest : public ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        // Processing and saving take dates from today. With 20 June 2014 the running month is 6,
        // the date offered for the return is the 20th, and May is the month just past.
        pinToday(QDate(2014, 6, 20));
    }

    // The window as the menu leaves it for one tax table.
    TFormPendataanTeguranSPTPD *openWindow(const QString &table)
    {
        window = new TFormPendataanTeguranSPTPD;
        track(window);
        drive(window);
        // The label's text is how the window learns its tax table, so it is set before the window
        // is shown.
        child<QLabel>("lblnamatabel")->setText(table);
        showActive(window);
        drive(window);
        return window;
    }

    QDate date(const char *name) const { return child<DateBox>(name)->value(); }
    // Qt reports a widget as visible only if its parents are too, so a box inside a hidden group
    // counts as not shown.
    bool shown(const char *name) const { return child(name)->isVisible(); }

    void process(const QString &nopok, const QDate &period) { processPeriod(nopok, period); }

    void save() { child<QPushButton>("btsimpan")->click(); }

    // At least one further column is needed, since a comma always follows BLP. The values must
    // come in the order of the columns; HRP and KE stay empty unless named there.
    static void addRecord(const QString &table, int nopok, int thp, int blp, const QString &columns,
                          const QVariantList &values)
    {
        QString marks;
        for (int i = 0; i < values.size(); ++i)
            marks += QStringLiteral(", ?");
        // %1 and %2 are names and cannot be bound, so they are put into the text; the values are
        // bound. Two further columns give VALUES (?, ?, ?, ?, ?).
        runSql(recordDb(),
               QStringLiteral("INSERT INTO %1 (NOPOK, THP, BLP, %2) VALUES (?, ?, ?%3)").arg(table, columns, marks),
               QVariantList{nopok, thp, blp} + values);
    }

    // A placeholder of May 2014 as the copy makes it.
    static void addPlaceholder(const QString &table, int nopok)
    {
        // The marks of a placeholder are return day 1, turnover 0, entry day 0 and entry month 5,
        // the same as the period's. The last six values span 1 to 31 May.
        addRecord(table, nopok, 14, 5,
                  "HRSPT, RPOMZ, HRESPT, BLESPT, THESPT, THSPT, BLSPT, THMUJ, BLMUJ, HRMUJ, THAKJ, BLAKJ, HRAKJ",
                  {1, 0, 0, 5, 14, 14, 5, 14, 5, 1, 14, 5, 31});
    }

    // Turns null by itself once the window is deleted, so no dangling pointer is left between
    // cases.
    QPointer<TFormPendataanTeguranSPTPD> window;
};
INSTANTIATE_ON_ENGINES(TeguranTest);

} // namespace

// Follows one placeholder through its whole life for each table: made, stored, offered for removal
// and replaced.
TEST_P(TeguranTest, NewPlaceholderOfEachTaxTableCarriesTheMarking)
{
    // Holds what differs between the tables and periods; the values expected of all cases stand in
    // the list further down.
    struct Case {
        const char *table;
        int gol;
        const char *bbu;
        QDate period;
        QDate due;
        int entryYear; // THESPT: the year of the 1st of the month after
        int skpMonth;  // BLSKP: the month of that day
        int jen;       // the account of the business type
        int rate;      // its TARIFPC
    };
    // December shows how the year turns: the due date is 10 January 2015, so the entry year is 15
    // and BLSKP is 1. BLESPT still stays on the period's month, 12, because that is what marks the
    // row as a placeholder.
    const Case cases[] = {
        {"sptht", 3, "0101", QDate(2014, 5, 1), QDate(2014, 6, 10), 14, 6, 1, 10},
        {"sptht", 3, "0101", QDate(2014, 12, 1), QDate(2015, 1, 10), 15, 1, 1, 10},
        {"sptrm", 2, "0204", QDate(2014, 5, 1), QDate(2014, 6, 10), 14, 6, 4, 10},
        {"spthi", 4, "0301", QDate(2014, 5, 1), QDate(2014, 6, 15), 14, 6, 1, 10}, // entertainment: the 15th
        {"sptpk", 2, "0701", QDate(2014, 5, 1), QDate(2014, 6, 10), 14, 6, 1, 20},
    };
    // Raised before each use, giving 7001 to 7005, so the two hotel cases do not meet each other's
    // rows.
    int nopok = 7000;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.period.toString("MM/yyyy").toStdString());
        addTaxpayer(++nopok, c.gol, c.bbu);
        openWindow(c.table);
        EXPECT_EQ(window->windowTitle(), "Pendataan Teguran SPTPD");
        // the period starts on the month now running
        EXPECT_EQ(child<QDateEdit>("datebulan")->date().month(), 6);
        EXPECT_FALSE(shown("cxhari"));
        EXPECT_FALSE(child("edbomsetbulanan")->isEnabled());
        EXPECT_FALSE(child("cxDBCurrencyEdit1")->isEnabled());
        // Forgets what was shown during opening, so the next check sees the texts of Processing
        // alone.
        script.shown.clear();

        process(QString::number(nopok), c.period);
        ASSERT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
        EXPECT_TRUE(shown("cxGroupBox1"));
        EXPECT_EQ(date("cxDatebatasspt"), c.due);
        // The box shows the 1st of the next month, but the day is stored as 0 and the month as the
        // period's.
        EXPECT_EQ(date("cxDateentryspt"), c.period.addMonths(1));
        EXPECT_EQ(date("cxDateSPT"), QDate(2014, 6, 20));
        EXPECT_EQ(text("btsimpan"), "&Simpan");
        save();
        EXPECT_EQ(script.texts(), QStringList{kSimpan});
        EXPECT_EQ(main->statusText(Tformutama::PanelPesan), "Data berhasil disimpan");

        const QSqlRecord r = row(QStringLiteral("SELECT * FROM %1 WHERE NOPOK = ?").arg(c.table), {nopok});
        const int y = c.period.year() - 2000, m = c.period.month();
        // For May 2014 this expects y 14, m 5, JUMHR 31 and a span from 1 to 31 May. THSPT, BLSPT
        // and HRSPT take today's month with day 1, while THTSPT, BLTSPT and HRTSPT keep the full
        // date, 20 June. THBSPT and THBSKP with their months and days both carry the due date.
        const QList<QPair<const char *, int>> numbers{{"THP", y},
                                                      {"BLP", m},
                                                      {"GOL", c.gol},
                                                      {"KEC", 2},
                                                      {"KEL", 4},
                                                      {"PEND", 4},
                                                      {"JEN", c.jen},
                                                      {"JUMHR", c.period.daysInMonth()},
                                                      {"THMUJ", y},
                                                      {"BLMUJ", m},
                                                      {"HRMUJ", 1},
                                                      {"THAKJ", y},
                                                      {"BLAKJ", m},
                                                      {"HRAKJ", c.period.daysInMonth()},
                                                      {"THSPT", 14},
                                                      {"BLSPT", 6},
                                                      {"HRSPT", 1},
                                                      {"THTSPT", 14},
                                                      {"BLTSPT", 6},
                                                      {"HRTSPT", 20},
                                                      {"THBSPT", c.due.year() - 2000},
                                                      {"BLBSPT", c.due.month()},
                                                      {"HRBSPT", c.due.day()},
                                                      {"THBSKP", c.due.year() - 2000},
                                                      {"BLBSKP", c.due.month()},
                                                      {"HRBSKP", c.due.day()},
                                                      {"THESPT", c.entryYear},
                                                      {"BLESPT", m},
                                                      {"HRESPT", 0},
                                                      {"THSKP", 0},
                                                      {"BLSKP", c.skpMonth},
                                                      {"HRSKP", 0}};
        for (const auto &[field, value] : numbers)
            EXPECT_EQ(r.value(field).toInt(), value) << field;
        // Compared as decimals, since these columns hold money and must not pass through a rounded
        // number.
        for (const char *zero : {"RPOMZ", "PAJAK", "BUSPT", "RPSKP", "RPSSKP"})
            EXPECT_EQ(money(r, zero), Decimal(0)) << zero;
        EXPECT_EQ(money(r, "TARIFPC"), Decimal(c.rate));
        EXPECT_EQ(r.value("CARA").toString(), "S");
        EXPECT_EQ(r.value("PR").toString(), "P");
        // An empty day and an empty KE make it the taxpayer's one monthly record of the period.
        EXPECT_TRUE(r.value("HRP").isNull());
        EXPECT_TRUE(r.value("KE").isNull());
        EXPECT_TRUE(auditRows().isEmpty()) << "a placeholder is saved without an audit row";

        // the window is ready for the next one
        EXPECT_FALSE(shown("cxGroupBox1"));
        // The caption tells the state: &Simpan while a placeholder is open, &Baru after the save.
        EXPECT_EQ(text("btsimpan"), "&Baru");
        EXPECT_EQ(text("enopok"), "");

        // entered again, the placeholder is offered for removal: a fresh one
        // is prepared, and the old one stays until the fresh one is saved
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NOPOK = ?").arg(c.table);
        // The count is 1 before and after the replacement, so the id has to tell the old row from
        // the new.
        const QVariant oldId = scalar(QStringLiteral("SELECT id FROM %1 WHERE NOPOK = ?").arg(c.table), {nopok});
        script.shown.clear();
        // No answer is queued for the question, and the window goes on as for Yes.
        process(QString::number(nopok), c.period);
        EXPECT_EQ(script.texts(), QStringList{kHapus});
        EXPECT_EQ(module.ZQpendataan->state(), Dataset::State::Insert) << "a fresh placeholder is prepared";
        EXPECT_EQ(scalar(count, {nopok}).toInt(), 1);
        EXPECT_TRUE(auditRows().isEmpty()) << "nothing is removed before the save";
        // Removal and insert happen in this one save; the old row has to go first, as both hold
        // the same period.
        save();
        EXPECT_EQ(scalar(count, {nopok}).toInt(), 1);
        EXPECT_NE(scalar(QStringLiteral("SELECT id FROM %1 WHERE NOPOK = ?").arg(c.table), {nopok}), oldId);
        // The removal is audited, the new placeholder is not, so exactly one row is expected.
        EXPECT_EQ(auditRows(), QStringList{QStringLiteral("Hapus Data Teguran %1 TH:%2 BL:%3 Nopok :%4 | "
                                                          "Operator Satu | Hapus Pendataan")
                                               .arg(c.table)
                                               .arg(y)
                                               .arg(m)
                                               .arg(nopok)});
        // The next case expects an empty audit table after its first save.
        runSql(recordDb(), "DELETE FROM tblhistoriproses");
        window->close();
    }
}

// A placeholder offered for removal and the window then left unsaved: the
// placeholder stays as it was, and no removal is recorded.
TEST_P(TeguranTest, APlaceholderOfAWindowLeftUnsavedStays)
{
    addTaxpayer(7101, 3, "0101");
    addPlaceholder("sptht", 7101);
    // Kept to prove that the row found at the end is this one and not a copy put in its place.
    const QVariant id = scalar("SELECT id FROM sptht WHERE NOPOK = 7101");
    openWindow("sptht");
    script.shown.clear();
    process("7101", QDate(2014, 5, 1));
    EXPECT_EQ(script.texts(), QStringList{kHapus});
    // The fresh placeholder is still unsaved in the dataset when the window closes.
    EXPECT_EQ(module.ZQpendataan->state(), Dataset::State::Insert);
    window->close();
    // Qt carries out a deleteLater() when control returns to the event loop, which a test does not
    // do by itself. Sending the event here makes sure the window's destruction is part of what is
    // tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sptht WHERE NOPOK = 7101").toInt(), 1);
    EXPECT_EQ(scalar("SELECT id FROM sptht WHERE NOPOK = 7101"), id);
    EXPECT_TRUE(auditRows().isEmpty());
}

// A placeholder that carries an SKPDKB is replaced by the fresh one only
// while the money gate lets its SKPDKB be cancelled: once money of it was
// received or it is under a plan, the save is refused and the placeholder
// stays with its money.
TEST_P(TeguranTest, APlaceholderWhoseSkpdkbTookMoneyStays)
{
    // The slip and the plan's term must name the same account as the placeholder, whose five
    // columns are set to these values below.
    const NamedValues account{{"PEND", 4}, {"PAD", 1}, {"PJK", 1}, {"AYT", 1}, {"JEN", 1}};
    // Each case adds its money to a placeholder that already carries an SKPDKB; replaced tells
    // whether the save may then remove it.
    const struct {
        const char *what;
        std::function<void()> money;
        bool replaced;
    } cases[] = {
        {"its SKPDKB issued only", [] {}, true},
        {"its SKPDKB paid at the counter",
         [&] {
             // A counter payment of 500 for May 2014, tied to the placeholder by taxpayer, period
             // and account.
             NamedValues slip{{"NOPOK", 7101}, {"THP", 14},        {"BLP", 5},     {"KEP", 0},
                              {"AYSU", "K"},   {"NMSU", "SKPDKB"}, {"PAJAK", 500}, {"RPSET", 500}};
             overrideValues(slip, account);
             insertRow("setbpd", slip);
         },
         false},
        {"its SKPDKB under a plan",
         [&] {
             // The plan shows in two places: its number on the placeholder itself and a term row
             // in angsur.
             runSql(recordDb(), "UPDATE sptht SET NOANG = 3 WHERE NOPOK = 7101");
             NamedValues term{{"TABEL", "sptht"}, {"NOPOK", 7101}, {"THP", 14},    {"BLP", 5},
                              {"HRP", 0},         {"KE", 1},       {"RPANG", 500}, {"RPSKP", 515}};
             overrideValues(term, account);
             insertRow("angsur", term);
         },
         false},
    };
    addTaxpayer(7101, 3, "0101");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Rows left by the case before would count as money of this one, so all four tables are
        // emptied.
        for (const char *table : {"sptht", "setbpd", "angsur", "tblhistoriproses"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        addPlaceholder("sptht", 7101);
        // The SKPDKB is numbered 7, dated 1 June 2014, and its sum adds up: 500 tax and 15
        // interest give 515.
        runSql(recordDb(),
               "UPDATE sptht SET PEND = 4, PAD = 1, PJK = 1, AYT = 1, JEN = 1, NOKB = 7, THKB = 14, BLKB = 6, "
               "HRKB = 1, PAJAKP = 500, BUKB = 15, RPKB = 515 WHERE NOPOK = 7101");
        // Runs after the placeholder is complete, because the plan case updates that row, and
        // before Processing loads it.
        c.money();
        const QVariant id = scalar("SELECT id FROM sptht WHERE NOPOK = 7101");
        openWindow("sptht");
        process("7101", QDate(2014, 5, 1));
        // Drops the removal question, leaving the texts of the save.
        script.shown.clear();
        QTest::mouseClick(child<QPushButton>("btsimpan"), Qt::LeftButton);

        EXPECT_EQ(scalar("SELECT COUNT(*) FROM sptht WHERE NOPOK = 7101").toInt(), 1);
        // In all cases one row remains; whether it is the old one is seen by its id. A replaced
        // row also leaves one audit row, a kept one none.
        EXPECT_EQ(scalar("SELECT id FROM sptht WHERE NOPOK = 7101") == id, !c.replaced);
        EXPECT_EQ(auditRows().size(), c.replaced ? 1 : 0);
        if (!c.replaced) {
            EXPECT_EQ(script.last().toStdString(), kSudah.toStdString()) << script.texts().join(" | ").toStdString();
            // The refused save must leave the SKPDKB's sum untouched as well as the row.
            EXPECT_EQ(scalar("SELECT RPKB FROM sptht WHERE id = ?", {id}).toInt(), 515);
        }
        window->close();
        // The window is really gone before the next case empties the tables and opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A taxpayer must fit the table by group and by business type; one of the two is not enough.
TEST_P(TeguranTest, TaxpayersOfAnotherTaxOrGroupAreRefused)
{
    struct Case {
        const char *table;
        int nopok;
        int gol;
        const char *bbu;
        const char *sta;
        QString message; // empty: accepted
    };
    // The first two digits of the type name the tax: 01 hotel, 02 restaurant, 03 entertainment, 07
    // parking. Restaurant and parking share group 2, so the type has to tell them apart. Case 8004
    // has the right group with a hotel type, 8003 the right type with a wrong group.
    const Case cases[] = {
        {"sptrm", 8001, 2, "0204", "", ""},
        {"sptrm", 8002, 4, "0201", "", "Bukan WP Pajak Rumah makan...!!!"},
        {"spthi", 8003, 3, "0301", "", "Bukan WP Pajak Hiburan...!!!"},
        {"spthi", 8004, 4, "0101", "", "Bukan WP Pajak Hiburan...!!!"},
        {"sptpk", 8005, 3, "0701", "", "Bukan WP Pajak Parkir...!!!"},
        {"sptht", 8006, 2, "0101", "", "Bukan WP Pajak Hotel...!!!"},
        {"sptht", 8007, 3, "0101", "N", "WP sudah non Aktif...!!!"},
        {"sptht", 8999, 0, "", "", "WP Belum terdaftar... Mohon Check Nopok sekali lagi..!!!"},
    };
    // Group 0 marks the number that must stay unregistered.
    for (const Case &c : cases)
        if (c.gol)
            addTaxpayer(c.nopok, c.gol, c.bbu, c.sta);
    openWindow("sptht");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nopok);
        // The window stays open and gets another table each time, so Processing has to read the
        // label anew.
        child<QLabel>("lblnamatabel")->setText(c.table);
        script.shown.clear();
        process(QString::number(c.nopok), QDate(2014, 5, 1));
        EXPECT_EQ(script.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        // The first case is accepted and shows the box, so the refusal after it must also hide it
        // again.
        EXPECT_EQ(shown("cxGroupBox1"), c.message.isEmpty());
        // The accepted taxpayer leaves a new row under way; dropping it keeps the tables empty for
        // the final count.
        module.ZQpendataan->cancel();
    }
    for (const char *table : {"sptht", "sptrm", "spthi", "sptpk"})
        EXPECT_EQ(count(table), 0);
}

TEST_P(TeguranTest, KeptPlaceholderIsChangedAndStaysAPlaceholder)
{
    addTaxpayer(1001);
    addPlaceholder("sptht", 1001);
    openWindow("sptht");

    // Answers are used up in order. Three texts appear but two answers are enough, since kSudah
    // between the questions is a notice.
    script.answer(QMessageBox::No);  // keep it
    script.answer(QMessageBox::Yes); // and change it
    process("1001", QDate(2014, 5, 1));
    EXPECT_EQ(script.texts(), (QStringList{kHapus, kSudah, kUbah}));
    EXPECT_EQ(module.ZQpendataan->state(), Dataset::State::Edit);
    EXPECT_EQ(date("cxDateSPT"), QDate(2014, 5, 1));      // the return date on its day 1
    EXPECT_EQ(date("cxDateentryspt"), QDate(2014, 5, 1)); // entry day 0 shown as the 1st
    EXPECT_EQ(date("cxDatetglomzberakhir"), QDate(2014, 5, 31));
    // The cursor waits in the return date, the first thing to change.
    EXPECT_EQ(QApplication::focusWidget(), child("cxDateSPT"));

    QTest::keyClicks(child<QLineEdit>("cxDBTextEdit1"), "TEG/05/001");
    script.shown.clear();
    save();
    EXPECT_EQ(script.texts(), QStringList{kSimpan});
    EXPECT_EQ(count("sptht"), 1);
    const QSqlRecord r = row("SELECT * FROM sptht");
    EXPECT_EQ(r.value("NOSPT").toString(), "TEG/05/001");
    // The day shown as the 1st goes back as 0, so the row is still recognised as a placeholder.
    // BLSKP follows the entry date in the box, here May and so 5, where a new placeholder of May
    // has 6. GOL was empty before and is filled in by the save.
    const QList<QPair<const char *, int>> marking{{"HRSPT", 1}, {"HRESPT", 0}, {"BLESPT", 5}, {"THESPT", 14},
                                                  {"BLSKP", 5}, {"GOL", 3},    {"HRMUJ", 1}};
    for (const auto &[field, value] : marking)
        EXPECT_EQ(r.value(field).toInt(), value) << field;
    EXPECT_EQ(money(r, "RPOMZ"), Decimal(0));
    EXPECT_TRUE(auditRows().isEmpty());
}

// Neither row is a placeholder, so kHapus must not appear; the questions start with the notice
// that a return exists.
TEST_P(TeguranTest, RealReturnIsNeverOfferedForRemoval)
{
    addTaxpayer(1001);
    // a filed return: entered on the 20th, with turnover
    addRecord("sptht", 1001, 14, 5, "HRSPT, RPOMZ, HRESPT, BLESPT, THESPT, PAJAK", {1, 500000, 20, 6, 14, 50000});
    // a paid placeholder-like row of another taxpayer is locked
    addTaxpayer(1002);
    // Entry day 5 rules out a placeholder, and the payment number locks the row.
    addRecord("sptht", 1002, 14, 5, "HRSPT, RPOMZ, HRESPT, BLESPT, NOSSP", {1, 0, 5, 5, "SSP-9"});
    openWindow("sptht");

    // Answers kUbah: the return is not to be changed, so the dataset stays in browse.
    script.answer(QMessageBox::No);
    process("1001", QDate(2014, 5, 1));
    EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah}));
    EXPECT_EQ(module.ZQpendataan->state(), Dataset::State::Browse);

    script.shown.clear();
    process("1002", QDate(2014, 5, 1));
    // The lock is told after the user agrees to change the record, not before the question.
    EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah, kTerkunci}));
    EXPECT_FALSE(shown("cxGroupBox1"));
    EXPECT_EQ(count("sptht"), 2);
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(TeguranTest, EveryMenuEntryReusesTheOneWindowWithItsTable)
{
    // The menu needs both calls before an entry is chosen: the dispatch carries out the choice,
    // and the registration makes the returns windows known to it.
    installDispatch(*main);
    registerReturnsWindows();
    main->show();
    main->chooseEntry("dxBarButton306");
    // The window is looked up by its form name, since the menu and not the test creates it.
    window = qobject_cast<TFormPendataanTeguranSPTPD *>(FindForm("FormPendataanTeguranSPTPD"));
    drive(window);
    ASSERT_NE(window, nullptr) << script.texts().join(" / ").toStdString();
    track(window);
    EXPECT_EQ(text("lblnamatabel"), "sptht");
    main->chooseEntry("dxBarButton309");
    // The same object as before: the second entry changes the table of the open window instead of
    // making another.
    EXPECT_EQ(FindForm("FormPendataanTeguranSPTPD"), window.data());
    EXPECT_EQ(text("lblnamatabel"), "sptpk");

    // the parking table is the one Processing works on now
    addTaxpayer(2001, 2, "0701");
    process("2001", QDate(2014, 5, 1));
    save();
    // The save went to the table of the entry chosen last, and nothing reached the hotel table of
    // the first.
    EXPECT_EQ(count("sptpk"), 1);
    EXPECT_EQ(count("sptht"), 0);
}
