/*
 * Drives the reduction windows for entertainment and parking against a real database and checks
 * the boxes, the stored record, its history row and the audit lines after each step. A case
 * inserts taxpayers and returns, opens a window, looks up a period with process(), types into the
 * boxes and presses save(). The lookup has to come first, because it loads module.ZQpendataan, the
 * dataset the boxes edit and the save writes. Messages collect in script across steps, so a case
 * clears script.shown before a step whose messages it wants to compare alone.
 */
#include "keringanan_fixture.h"
#include "typed_or_pasted.h"
#include "window_driver.h"

#include "returns/keringanan_forms.h"
#include "returns/returns_windows.h"
#include "shell/dispatch.h"
#include "shell/routines.h"
#include "taxrecord/formpilihrekening.h"
#include "ui/date_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// The texts are compared whole with what the window shows, so capitals, spacing and the trailing
// dots and exclamation marks all count. kUbah is asked by the lookup before a record opens for
// editing, kSimpan by the save before it writes.
const QString kUbah = "APAKAH DATA AKAN DIUBAH?";
const QString kSimpan = "APAKAH DATA AKAN Di SAVE?";
// Shown in two places: by the lookup, after the question, when the record is already locked, and
// by the save when it became locked in the meantime.
const QString kTerkunci = "Data Tidak Dapat Diubah, Karena Sudah dalam Proses Selanjutnya...!!!";
const QString kBelumPernah = "Pendataan Belum Pernah Dilakukan, Silahkan Menghubungi Bagian Pendaftaran...!!!";
const QString kPersen = "Keringanan harus antara 0 sampai 100 %...!!!";

// Holds the steps the cases share on top of the database fixture. The cases are parameterised by
// engine, so anything written in SQL here must suit both SQLite and PostgreSQL or branch on
// GetParam().
class ReductionWindowTest : public ReductionTest {
protected:
    // Opens the entertainment window unless a case names another class. The pointer is also kept
    // in window, which typeAndLeave() and the late month checks use, so a case has to open a
    // window before calling them.
    template <class W = TFormPendataankeringananhiburan>
    ReductionWindow *openWindow()
    {
        window = openDriven<W>();
        return window;
    }

    // Types the taxpayer number, sets a period of 2025 and presses "Proses".
    void process(const QString &nopok, int month, int day = 0) { processPeriod(nopok, QDate(2025, month, 1), day); }

    // Hides the WindowDriver method of the same name to make sure that the window is active first.
    // Without that, keyboard focus could still be missing after the list of records closed, and
    // leaving a box would not behave as it does for a user.
    void typeAndLeave(const char *name, const QString &value)
    {
        if (!window->isActiveWindow()) { // the list of records had the focus
            QApplication::setActiveWindow(window);
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        WindowDriver::typeAndLeave(name, value);
    }

    // Presses the button whatever its caption is. While it reads "&Baru" the press only readies
    // the window, and a save is attempted only when it reads "&Simpan".
    void save() { child<QPushButton>("btsimpan")->click(); }

    // The date of the reduction decree, which every save needs.
    void dateTheReduction(const QDate &date = QDate(2025, 6, 10))
    {
        child<DateBox>("dateHistkeringanan")->setValue(date);
    }

    // Answers the list of a month's records, when it comes up, by choosing
    // the row, or cancels it (row -1).
    void answerChooser(int row, int attempts = 50)
    {
        // Has to be called before process(), because the list is modal and the lookup does not
        // return until it closes. The timer fires inside the event loop of the list; if no modal
        // dialog is up yet it arms itself again, up to 50 more times, and then gives up silently.
        QTimer::singleShot(0, [this, row, attempts] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                if (attempts > 0)
                    answerChooser(row, attempts - 1); // not up yet
                return;
            }
            // Counted before a button closes the dialog. The value stays from one lookup to the
            // next, so a case that wants to prove no list came up must start from 0.
            chooserRows = dialog->findChild<QTableWidget *>("gridpendataan")->rowCount();
            if (row < 0) {
                dialog->findChild<QPushButton *>("btbatal")->click();
                return;
            }
            dialog->findChild<QTableWidget *>("gridpendataan")->selectRow(row);
            dialog->findChild<QPushButton *>("btpilih")->click();
        });
    }

    // Reads straight from the database, not from the window's dataset, so it shows what was really
    // saved. Pass a condition when the table holds several records, as the parking case does with
    // "HRP = 20".
    static QSqlRecord record(const QString &table, const QString &where = "1 = 1")
    {
        return row(QString("SELECT * FROM %1 WHERE %2 ORDER BY id").arg(table, where));
    }

    // A column of the record being reduced, as the window left it.
    Decimal edited(const char *field) const
    {
        // A field that yields no decimal becomes -999999, which none of the expected amounts
        // equals, so an empty field cannot pass for 0.
        return Decimal::fromVariant(module.ZQpendataan->field(field)).value_or(Decimal(-999999));
    }

    static Decimal historyMoney(const QSqlRecord &h, const char *column)
    {
        // The temporary QByteArray lives until the end of the full expression, so the pointer
        // stays valid while money() runs. Storing constData() in a variable first would leave it
        // dangling.
        return money(h, (QByteArray("REFHISTKERINGANAN_") + column).constData());
    }

    // Makes the database refuse every write of the history rows.
    void refuseHistoryWrites(bool refuse)
    {
        // The refusal comes from a trigger inside the database, so the window meets a genuine SQL
        // error in the middle of its save. SQLite allows one event per trigger and needs two of
        // them, while PostgreSQL covers both events with one trigger that calls a function.
        const bool sqlite = GetParam() == Engine::SQLite;
        QStringList statements;
        if (refuse && sqlite) {
            for (const char *event : {"INSERT", "UPDATE"})
                statements << QString("CREATE TRIGGER tolak_%1 BEFORE %1 ON refhistkeringanan BEGIN "
                                      "SELECT RAISE(ABORT, 'riwayat keringanan ditolak'); END")
                                  .arg(event);
        } else if (refuse) {
            statements << "CREATE FUNCTION tolak_riwayat() RETURNS trigger AS $$ BEGIN "
                          "RAISE EXCEPTION 'riwayat keringanan ditolak'; END $$ LANGUAGE plpgsql"
                       << "CREATE TRIGGER tolak_riwayat BEFORE INSERT OR UPDATE ON refhistkeringanan "
                          "FOR EACH ROW EXECUTE FUNCTION tolak_riwayat()";
        } else if (sqlite) {
            statements << "DROP TRIGGER tolak_INSERT"
                       << "DROP TRIGGER tolak_UPDATE";
        } else {
            // Dropping the trigger is enough to let the writes through again; the function stays
            // behind unused.
            statements << "DROP TRIGGER tolak_riwayat ON refhistkeringanan";
        }
        for (const QString &sql : statements) {
            QSqlQuery q(recordDb());
            // A failed ASSERT leaves only this helper, not the case that called it. The case then
            // goes on and fails at its own checks.
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        }
    }

    // QPointer turns null by itself when the window is deleted, which matters because some cases
    // close one window and open another.
    QPointer<ReductionWindow> window;
    int chooserRows = 0;
};
// A TEST_P suite runs nothing until it is instantiated, so this line is what makes the cases below
// run on the engines.
INSTANTIATE_ON_ENGINES(ReductionWindowTest);

} // namespace

TEST_P(ReductionWindowTest, FirstReductionAppendsTheHistoryAndALaterOneKeepsItsAmountsBefore)
{
    addEntertainer(1001);
    insert("spthi", marchEntertainment());
    openWindow();
    EXPECT_EQ(window->windowTitle(), "Pendataan Keringanan Hiburan");
    EXPECT_EQ(text("cxButton1"), "  &Proses  >>");
    EXPECT_EQ(child<QDateEdit>("datebulan")->date().month(), 4); // today's month

    // The lookup asks kUbah and the script lets it through, so the record is open for editing from
    // here on.
    process("1001", 3);
    EXPECT_EQ(script.texts(), QStringList{kUbah});
    EXPECT_EQ(window->lateMonthCount(), 2); // received 20 May: 15 April and 15 May have passed
    EXPECT_EQ(text("lblrekening"), "Diskotik dan Klub Malam");
    EXPECT_EQ(text("LblSptnama"), "HOTEL NOMOR 1001");
    EXPECT_EQ(text("edbomsetbulanan"), "10.000.000,00");
    EXPECT_EQ(text("edbomsetharian"), "");
    // Nothing is recomputed by the lookup: the total is the stored tax of 3.500.000 plus the
    // stored interest of 70.000, although two late months would already give 140.000.
    EXPECT_EQ(text("cxedtpajak"), "3.570.000,00");
    EXPECT_EQ(text("edbtanpakeringanan"), "3.500.000,00");
    EXPECT_EQ(text("btsimpan"), "&Simpan");

    // half of 3.500.000; the interest of two months on the tax before the reduction
    child<DateBox>("dateHistkeringanan")->setValue(QDate(2025, 6, 10));
    typeAndLeave("edbnoregkeringanan", "12");
    typeAndLeave("edbnosuratkeringanan", "973/KEP/2025");
    typeAndLeave("edbkeringanan", "50");
    // 35 % of 10.000.000 is 3.500.000 and half of it stays. The interest is 2 % a month for two
    // months on 3.500.000, that is 140.000, and the total is 1.750.000 + 140.000 = 1.890.000.
    EXPECT_EQ(text("cxDBCurrencyEdit1"), "1.750.000,00");
    EXPECT_EQ(text("edbbungaspt"), "140.000,00");
    EXPECT_EQ(text("cxedtpajak"), "1.890.000,00");
    EXPECT_EQ(text("edbrpkeringanan"), "1.750.000,00");
    EXPECT_EQ(text("edbbungabaru"), "140.000,00");
    script.shown.clear();
    save();
    EXPECT_EQ(script.texts(), QStringList{kSimpan});

    QSqlRecord r = record("spthi");
    EXPECT_EQ(money(r, "PAJAK"), Decimal(1750000));
    EXPECT_EQ(money(r, "RPRING"), Decimal(1750000));
    EXPECT_EQ(money(r, "BUSPT"), Decimal(140000));
    // The assessed amounts follow the reduced tax, without the interest.
    EXPECT_EQ(money(r, "RPSKP"), Decimal(1750000));
    EXPECT_EQ(money(r, "RPSSKP"), Decimal(1750000));
    EXPECT_EQ(money(r, "PCRING"), Decimal(50));
    EXPECT_EQ(money(r, "RPOMZ"), Decimal(10000000));
    EXPECT_EQ(r.value("HRBSKP").toInt(), 15); // the assessment falls due with the return
    EXPECT_EQ(r.value("KDHR").toString(), "I");
    EXPECT_EQ(r.value("NOSPT").toString(), "S-1");
    EXPECT_TRUE(r.value("HRP").isNull());

    // The history row carries the key of the return, the data of the decree and the amounts before
    // and after. The names ending in LAMA hold what the return was stored with, those ending in
    // BARU what the reduction made of it.
    QSqlRecord h = historyRow();
    const QList<QPair<const char *, int>> numbers{
        {"NOPOK", 1001}, {"THP", 25},    {"BLP", 3},    {"GOL", 4},     {"PEND", 4},   {"PAD", 1},
        {"PJK", 1},      {"AYT", 3},     {"JEN", 5},    {"THPER", 25},  {"BLPER", 6},  {"HRPER", 2},
        {"PCRING", 50},  {"THRING", 25}, {"BLRING", 6}, {"HRRING", 10}, {"NORING", 12}};
    for (const auto &[field, value] : numbers)
        EXPECT_EQ(h.value(QString("REFHISTKERINGANAN_") + field).toInt(), value) << field;
    EXPECT_EQ(h.value("REFHISTKERINGANAN_NOPER").toString(), "LHP-7");
    EXPECT_EQ(h.value("REFHISTKERINGANAN_NOSURAT").toString(), "973/KEP/2025");
    EXPECT_EQ(historyMoney(h, "PAJAKP"), Decimal(3600000));
    EXPECT_EQ(historyMoney(h, "BULAMA"), Decimal(70000)); // the interest the return was stored with
    EXPECT_EQ(historyMoney(h, "RPLAMA"), Decimal(3500000));
    EXPECT_EQ(historyMoney(h, "RPRING"), Decimal(1750000));
    EXPECT_EQ(historyMoney(h, "BUBARU"), Decimal(140000));
    EXPECT_EQ(historyMoney(h, "RPBARU"), Decimal(1750000));
    EXPECT_EQ(auditRows(), QStringList{"Entri data Pendataan Keringanan Hiburan 50% TH:25 BL:3 Berhasil, "
                                       "Nopok :4.1001.2.4 | Operator Satu | Update Data"});
    // A successful save empties the search fields and totals and sets the button back to "&Baru",
    // so the next reduction has to start with a lookup.
    EXPECT_EQ(text("enopok"), "");
    EXPECT_EQ(text("lblrekening"), "Rekening");
    EXPECT_EQ(text("cxedtpajak"), "0,00");
    EXPECT_EQ(text("btsimpan"), "&Baru");

    // a second reduction of the month: a new turnover and percent, the same row
    script.shown.clear();
    // The record now holds the reduced tax of 1.750.000 and the interest of 140.000. If the save
    // took its amounts before from the record again, the original ones would be lost.
    process("1001", 3);
    EXPECT_EQ(text("edbkeringanan"), "50");
    EXPECT_EQ(text("edbnoregkeringanan"), "12");
    EXPECT_TRUE(child<DateBox>("dateHistkeringanan")->isEmpty()); // not carried over from the first lookup
    typeAndLeave("edbnoregkeringanan", "13");
    typeAndLeave("edbnosuratkeringanan", "974/KEP/2025");
    typeAndLeave("edbomsetbulanan", "12000000");
    typeAndLeave("edbkeringanan", "20");
    // 35 % of 12.000.000 is 4.200.000, and 20 % of that, 840.000, comes off. The percent applies
    // to the full tax of the new turnover, not to the tax already halved. Interest is 4 % of
    // 4.200.000, that is 168.000.
    EXPECT_EQ(text("cxDBCurrencyEdit1"), "3.360.000,00");
    dateTheReduction(QDate(2025, 6, 12));
    save();
    // The same month updates its history row instead of adding one. The new percent, decree and
    // results replace the old ones, while BULAMA and RPLAMA still show 70.000 and 3.500.000 from
    // before the first reduction.
    EXPECT_EQ(count("refhistkeringanan"), 1);
    h = historyRow();
    EXPECT_EQ(historyMoney(h, "BULAMA"), Decimal(70000));
    EXPECT_EQ(historyMoney(h, "RPLAMA"), Decimal(3500000));
    EXPECT_EQ(historyMoney(h, "RPRING"), Decimal(840000));
    EXPECT_EQ(historyMoney(h, "BUBARU"), Decimal(168000));
    EXPECT_EQ(historyMoney(h, "RPBARU"), Decimal(3360000));
    EXPECT_EQ(h.value("REFHISTKERINGANAN_PCRING").toInt(), 20);
    EXPECT_EQ(h.value("REFHISTKERINGANAN_NORING").toInt(), 13);
    EXPECT_EQ(h.value("REFHISTKERINGANAN_NOSURAT").toString(), "974/KEP/2025");
    EXPECT_EQ(h.value("REFHISTKERINGANAN_HRRING").toInt(), 12);
    r = record("spthi");
    EXPECT_EQ(money(r, "RPOMZ"), Decimal(12000000));
    EXPECT_EQ(money(r, "PAJAK"), Decimal(3360000));
    EXPECT_EQ(auditRows().size(), 2);
}

TEST_P(ReductionWindowTest, LateMonthsCountFromTheFifteenthAndEachLookupShowsOnlyItsDates)
{
    struct Case {
        QDate received; // invalid: the record holds no received date
        int lateMonths;
    };
    // The March return is due on 15 April. The 15th itself is still in time, and each 15th that
    // has passed adds a month, so 16 April counts 1 and 16 May counts 2.
    const Case cases[] = {
        {QDate(2025, 4, 15), 0},
        {QDate(2025, 4, 16), 1},
        {QDate(2025, 5, 15), 1},
        {QDate(2025, 5, 16), 2},
        {QDate(), 0},
    };
    addEntertainer(1001);
    openWindow();
    // One window serves all the cases, and the one without dates comes last on purpose of the
    // check: dates left over from the lookup before it would show up as values that its record
    // does not hold.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.received.toString().toStdString());
        runSql(recordDb(), "DELETE FROM spthi");
        QVariantMap values = marchEntertainment();
        // For a record without a received date the columns are left out of the insert altogether,
        // the due date with them, so both date boxes must come out empty and no month counts as
        // late.
        if (c.received.isValid())
            values = with(values, {{"BLTSPT", c.received.month()}, {"HRTSPT", c.received.day()}});
        else
            for (const char *column : {"THTSPT", "BLTSPT", "HRTSPT", "THBSPT", "BLBSPT", "HRBSPT"})
                values.remove(column);
        insert("spthi", values);
        process("1001", 3);
        EXPECT_EQ(window->lateMonthCount(), c.lateMonths);
        EXPECT_EQ(child<DateBox>("cxDateterimaspt")->value(), c.received);
        EXPECT_EQ(child<DateBox>("cxDatebatasspt")->value(), c.received.isValid() ? QDate(2025, 4, 15) : QDate());
    }
    // a return received in time pays no interest
    runSql(recordDb(), "DELETE FROM spthi");
    insert("spthi", with(marchEntertainment(), {{"HRTSPT", 15}, {"BLTSPT", 4}}));
    process("1001", 3);
    typeAndLeave("edbkeringanan", "10");
    // With no late month the interest is worked out as 0 and replaces whatever the return was
    // stored with; the tax is 3.500.000 less 10 %.
    EXPECT_EQ(text("edbbungaspt"), "0,00");
    EXPECT_EQ(text("cxDBCurrencyEdit1"), "3.150.000,00");
}

TEST_P(ReductionWindowTest, RoundingAndAnEmptyPercentAsTheFormulasSay)
{
    // 35 % of 1.001 is 350,35; half of it is 175,175, stored as 175, and so
    // is the reduction; two months of interest, 14,014, stored as 14; the
    // total is the sum of the two
    addEntertainer(1001);
    // The stored reduction of 5.000 does not match the turnover, so it can be told apart from any
    // recomputed amount: 5.000 means kept, 175 means worked out anew.
    insert("spthi", with(marchEntertainment(), {{"RPOMZ", 1001}, {"RPRING", 5000}}));
    openWindow();
    process("1001", 3);
    typeAndLeave("edbkeringanan", "50");
    EXPECT_EQ(edited("PAJAK"), Decimal(175));
    EXPECT_EQ(edited("RPRING"), Decimal(175));
    EXPECT_EQ(edited("BUSPT"), Decimal(14));
    // The total adds the rounded amounts, 175 + 14 = 189.
    EXPECT_EQ(text("cxedtpajak"), "189,00");

    // looked up again without a percent: the full tax, and the stored
    // reduction stays in the record and goes into the history
    process("1001", 3);
    EXPECT_EQ(text("edbkeringanan"), "");
    typeAndLeave("edbnosuratkeringanan", "X");
    dateTheReduction();
    save();
    const QSqlRecord r = record("spthi");
    // An empty percent takes nothing off: 350,35 is stored as 350 and the interest of 14,014 as
    // 14. The percent itself stays null and does not become 0.
    EXPECT_EQ(money(r, "PAJAK"), Decimal(350));
    EXPECT_EQ(money(r, "BUSPT"), Decimal(14));
    EXPECT_EQ(money(r, "RPRING"), Decimal(5000));
    EXPECT_TRUE(r.value("PCRING").isNull());
    EXPECT_EQ(historyMoney(historyRow(), "RPRING"), Decimal(5000));
    EXPECT_EQ(historyMoney(historyRow(), "RPBARU"), Decimal(350));
}

TEST_P(ReductionWindowTest, ParkingReducesTheChosenDailyRecordToWholeRupiah)
{
    // Two daily returns in the same month, so a lookup without a day cannot decide by itself which
    // one is meant.
    addParkingOperator(2002);
    insert("sptpk", marchParkingDay(5));
    insert("sptpk", marchParkingDay(20));
    openWindow<TFormPendataankeringananparkir>();
    EXPECT_EQ(window->windowTitle(), "Pendataan Keringanan Parkir");
    EXPECT_TRUE(child("cxDBComboBox1")->isHidden()); // no kind for parking

    // without a day both records of the month are offered; cancelling ends the lookup
    answerChooser(-1);
    process("2002", 3);
    EXPECT_EQ(chooserRows, 2);
    EXPECT_TRUE(script.texts().isEmpty());
    // Cancelling leaves the dataset out of edit mode and the boxes disabled. The question kUbah is
    // not reached, as no record was chosen.
    EXPECT_EQ(module.ZQpendataan->state(), Dataset::State::Browse);
    EXPECT_FALSE(child("edbkeringanan")->isEnabled());

    // Rows count from 0, so this picks the second record, that of day 20.
    answerChooser(1);
    process("2002", 3);
    EXPECT_EQ(script.texts(), QStringList{kUbah});
    EXPECT_EQ(window->lateMonthCount(), 1); // received 16 April
    EXPECT_EQ(text("edbomsetharian"), "1.001,00");
    EXPECT_EQ(text("edbtanpakeringanan"), "600,60"); // 3 days of 1.001 at 20 %
    // 33 % of 600,60 off; one month of interest on the tax before the reduction
    // (402,402, 198,198 and 12,012 before rounding)
    typeAndLeave("edbkeringanan", "33");
    dateTheReduction();
    save();
    const QSqlRecord r = record("sptpk", "HRP = 20");
    EXPECT_EQ(money(r, "PAJAK"), Decimal(402));
    EXPECT_EQ(money(r, "RPRING"), Decimal(198));
    EXPECT_EQ(money(r, "BUSPT"), Decimal(12));
    EXPECT_EQ(money(r, "RPOMT"), Decimal(1001));
    // A daily parking return has only a daily turnover. The save must leave the monthly one null
    // and not write a 0 from the empty box.
    EXPECT_TRUE(r.value("RPOMZ").isNull());
    // The other daily record shares taxpayer and month and differs only in the day, so this proves
    // that the save hits the chosen record alone.
    const QSqlRecord other = record("sptpk", "HRP = 5");
    EXPECT_EQ(money(other, "PAJAK"), dec("600.6"));
    EXPECT_TRUE(other.value("PCRING").isNull());
    const QSqlRecord h = historyRow();
    EXPECT_EQ(h.value("REFHISTKERINGANAN_HRP").toInt(), 20);
    EXPECT_EQ(h.value("REFHISTKERINGANAN_AYT").toInt(), 7);
    // Amounts before the reduction go into the history unrounded, as the return held them; only
    // the new amounts are rounded to whole rupiah.
    EXPECT_EQ(historyMoney(h, "RPLAMA"), dec("600.6"));
    EXPECT_EQ(historyMoney(h, "BULAMA"), dec("12.012"));
    EXPECT_EQ(historyMoney(h, "RPBARU"), Decimal(402));

    // with the day ticked its own record is taken at once
    script.shown.clear();
    // Set back to 0 so that the check below proves no list came up; the lookup before left it at
    // 2. No answer is prepared this time either.
    chooserRows = 0;
    process("2002", 3, 5);
    EXPECT_EQ(script.texts(), QStringList{kUbah});
    EXPECT_EQ(chooserRows, 0);
    EXPECT_EQ(edited("HRP"), Decimal(5));
}

TEST_P(ReductionWindowTest, PaidRecordIsRefusedAssessedOneIsReduced)
{
    addEntertainer(1001);
    // A payment number on the record locks it. The question still comes first, and the refusal
    // follows the answer.
    insert("spthi", with(marchEntertainment(), {{"NOSSP", "SSP-9"}}));
    openWindow();
    process("1001", 3);
    EXPECT_EQ(script.texts(), (QStringList{kUbah, kTerkunci}));
    EXPECT_FALSE(child<QGroupBox>("cxGroupBox1")->isVisible());
    EXPECT_FALSE(child("edbkeringanan")->isEnabled());
    EXPECT_EQ(text("btsimpan"), "&Baru");

    runSql(recordDb(), "DELETE FROM spthi");
    // An assessment number alone does not lock the record. The reduced tax then has to reach the
    // assessment too, so RPSKP is checked beside PAJAK: 3.500.000 less 10 % is 3.150.000.
    insert("spthi", with(marchEntertainment(), {{"NOSKP", 17}}));
    script.shown.clear();
    process("1001", 3);
    EXPECT_EQ(script.texts(), QStringList{kUbah});
    EXPECT_TRUE(child<QGroupBox>("cxGroupBox1")->isVisible());
    typeAndLeave("edbkeringanan", "10");
    dateTheReduction();
    save();
    QSqlRecord r = record("spthi");
    EXPECT_EQ(money(r, "PAJAK"), Decimal(3150000));
    EXPECT_EQ(money(r, "RPSKP"), Decimal(3150000));
    EXPECT_EQ(r.value("THBSKP").toInt(), 25);
    EXPECT_EQ(r.value("BLBSKP").toInt(), 4);
    EXPECT_EQ(r.value("HRBSKP").toInt(), 15);
    EXPECT_EQ(count("refhistkeringanan"), 1);

    // paid at another workstation between the lookup and the save
    process("1001", 3);
    typeAndLeave("edbkeringanan", "40");
    dateTheReduction();
    // Written past the window, so the dataset it loaded still shows an unpaid record. The save
    // must look at the database again after its question to notice the payment.
    runSql(recordDb(), "UPDATE spthi SET NOSSP = 'SSP-10'");
    script.shown.clear();
    save();
    EXPECT_EQ(script.texts(), (QStringList{kSimpan, kTerkunci}));
    r = record("spthi");
    EXPECT_EQ(money(r, "PAJAK"), Decimal(3150000));
    // The figures of the first reduction remain: 10 % in the history and a single audit line. The
    // refused 40 % left no trace.
    EXPECT_EQ(money(historyRow(), "REFHISTKERINGANAN_PCRING"), Decimal(10));
    EXPECT_EQ(auditRows().size(), 1);
    // A locked record ends the editing, so the button is back at "&Baru". Refusals that the user
    // can put right keep it at "&Simpan".
    EXPECT_EQ(text("btsimpan"), "&Baru");
}

// An assessed return under reduction keeps the account its slips stand on:
// another account is refused at the save, and neither the record nor the
// history is written.
TEST_P(ReductionWindowTest, TheRecordUnderReductionKeepsTheAccountItsSlipsStandOn)
{
    addEntertainer(1001);
    // Assessed but without a payment number of its own, so the lookup still opens it. What ties it
    // to its account is the instalment in setbpd, stored under the same account columns.
    insert("spthi", with(marchEntertainment(), {{"NOSKP", 17}}));
    // an instalment of its assessment paid at the counter
    insert("setbpd", {{"NOPOK", 1001},
                      {"THP", 25},
                      {"BLP", 3},
                      {"PEND", 4},
                      {"PAD", 1},
                      {"PJK", 1},
                      {"AYT", 3},
                      {"JEN", 5},
                      {"AYSU", "A"},
                      {"RPSET", 1000000}});
    openWindow();
    process("1001", 3);
    typeAndLeave("edbkeringanan", "10");
    dateTheReduction();
    // The action inside the account box opens the picker as a form of its own, which is then found
    // by name. Its choice is written into the record being edited.
    child<QLineEdit>("cxButtonEdit1")->actions().first()->trigger();
    auto *picker = qobject_cast<Tformpilihrekening *>(FindForm("formpilihrekening"));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->refrekening()->locate("JEN", 1));
    picker->findChild<QPushButton *>("btnPilih")->click();
    // Checked before the save, because the refusal below would mean nothing if the other account
    // had never reached the record.
    ASSERT_EQ(module.ZQpendataan->field("JEN").toInt(), 1);
    script.shown.clear();
    save();

    EXPECT_EQ(script.texts(),
              (QStringList{kSimpan, "Rekening Tidak Dapat Diubah, Masih Ada SSPD atau Setoran Bank pada Rekening "
                                    "ini...!!!"}));
    const QSqlRecord r = record("spthi");
    EXPECT_EQ(r.value("JEN").toInt(), 5);
    EXPECT_EQ(money(r, "PAJAK"), Decimal(3500000));
    EXPECT_EQ(count("refhistkeringanan"), 0);
    EXPECT_TRUE(auditRows().isEmpty());
    // The button still reads "&Simpan": the reduction stays open so that the account can be
    // corrected.
    EXPECT_EQ(text("btsimpan"), "&Simpan");
}

TEST_P(ReductionWindowTest, FailedHistoryWriteLeavesTheRecordUnchanged)
{
    addEntertainer(1001);
    insert("spthi", marchEntertainment());
    openWindow();
    process("1001", 3);
    typeAndLeave("edbkeringanan", "50");
    dateTheReduction();
    // Switched on only after the lookup and the typing, so the save is the one step that can fail.
    refuseHistoryWrites(true);
    script.shown.clear();
    save();
    // First the question, then the database's own error. Its wording differs between the engines,
    // so only the text raised by the trigger is looked for.
    ASSERT_EQ(script.texts().size(), 2);
    EXPECT_TRUE(script.texts()[1].contains("riwayat keringanan ditolak")) << script.texts()[1].toStdString();
    // The record and its history are saved together or not at all: when the history is refused,
    // the reduced tax must not stay behind in spthi.
    QSqlRecord r = record("spthi");
    EXPECT_EQ(money(r, "PAJAK"), Decimal(3500000));
    EXPECT_TRUE(r.value("PCRING").isNull());
    EXPECT_EQ(count("refhistkeringanan"), 0);
    EXPECT_TRUE(auditRows().isEmpty());

    // the reduction is still being recorded and goes through once the database takes it
    EXPECT_EQ(text("btsimpan"), "&Simpan");
    EXPECT_EQ(text("cxDBCurrencyEdit1"), "1.750.000,00");
    refuseHistoryWrites(false);
    save();
    r = record("spthi");
    EXPECT_EQ(money(r, "PAJAK"), Decimal(1750000));
    EXPECT_EQ(money(r, "PCRING"), Decimal(50));
    // The failed attempt must not leave its reduced amount as the amount before, so the history
    // still starts from 3.500.000 after the second try.
    EXPECT_EQ(historyMoney(historyRow(), "RPLAMA"), Decimal(3500000));
    EXPECT_EQ(auditRows().size(), 1);
}

TEST_P(ReductionWindowTest, PercentAboveHundredIsRefusedAndChangesNothing)
{
    addEntertainer(1001);
    insert("spthi", marchEntertainment());
    openWindow();
    process("1001", 3);
    script.shown.clear();
    typeAndLeave("edbkeringanan", "150");
    EXPECT_EQ(script.texts(), QStringList{kPersen});
    // The refused percent does not enter the computation, so the tax keeps its full amount.
    EXPECT_EQ(text("cxDBCurrencyEdit1"), "3.500.000,00");
    save();
    EXPECT_EQ(script.texts(), (QStringList{kPersen, kPersen})); // refused before the question
    EXPECT_TRUE(record("spthi").value("PCRING").isNull());
    EXPECT_EQ(count("refhistkeringanan"), 0);

    // the whole tax may be waived
    typeAndLeave("edbkeringanan", "100");
    // 100 is the upper limit and still allowed. The tax falls to 0, but the interest is worked out
    // on the tax before the reduction, so 140.000 remains to be paid.
    EXPECT_EQ(text("cxDBCurrencyEdit1"), "0,00");
    EXPECT_EQ(text("cxedtpajak"), "140.000,00");
}

// A turnover below 0, typed or pasted, is refused by name on leaving its box
// and again by the save before its question; so is a registration number
// pasted below 0, which a recomputation does not wipe. The record and its
// history stay as they were.
TEST_P(ReductionWindowTest, AFigureBelowZeroIsRefusedByNameAndNothingIsWritten)
{
    addEntertainer(1001);
    insert("spthi", marchEntertainment());
    addParkingOperator(2002);
    // A monthly parking return: day and daily turnover are cleared and the monthly turnover of
    // 3.000.000 gives 600.000 at 20 % and 12.000 for one late month. That lets both windows run
    // through the same boxes.
    insert("sptpk",
           with(marchParkingDay(0),
                {{"HRP", QVariant()}, {"RPOMT", QVariant()}, {"RPOMZ", 3000000}, {"PAJAK", 600000}, {"BUSPT", 12000}}));
    const QString turnover = "Penjualan / Bulan tidak boleh kurang dari 0...!!!";
    const QString registration = "No Reg. Keringanan tidak boleh kurang dari 0...!!!";
    // One entry for each box and way of entering. U+2212 is the typographic minus that copied text
    // may carry. The turnover box turns it into a plain minus, while the registration box shows it
    // as pasted.
    const struct {
        const char *box;
        QString keys;
        bool pasted;
        QString shown;
        QStringList said; // on leaving the box, then at the save
    } cases[] = {
        {"edbomsetbulanan", "-5000", false, "-5.000,00", {turnover, turnover}},
        {"edbomsetbulanan", QStringLiteral("\u22125000"), true, "-5.000,00", {turnover, turnover}},
        {"edbnoregkeringanan", "-5", true, "-5", {registration}},
        {"edbnoregkeringanan", QStringLiteral("\u22125"), true, QStringLiteral("\u22125"), {registration}},
    };
    for (const bool parking : {false, true}) {
        const char *table = parking ? "sptpk" : "spthi";
        // Taken before the window opens and compared after each refused save, so a change made by
        // an earlier entry would also be caught by the later ones.
        const QSqlRecord before = record(table);
        if (parking)
            openWindow<TFormPendataankeringananparkir>();
        else
            openWindow();
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(table) + " " + c.box + " " + c.keys.toStdString());
            // A new lookup for each entry loads the stored record again and drops the refused
            // figure of the entry before.
            process(parking ? "2002" : "1001", 3);
            dateTheReduction();
            script.shown.clear();
            auto *box = child<QLineEdit>(c.box);
            box->selectAll();
            typeOrPaste(box, c.keys, c.pasted);
            QTest::keyClick(box, Qt::Key_Tab);
            // Only for the registration number: changing the turnover recomputes and redisplays
            // the record, and the refused text has to survive that. For the turnover itself this
            // would overwrite the figure under test.
            if (QLatin1String(c.box) != QLatin1String("edbomsetbulanan"))
                typeAndLeave("edbomsetbulanan", "12000000"); // recomputed and shown again
            EXPECT_EQ(text(c.box), c.shown) << "kept as typed";
            save();
            // kSimpan is absent from the expected texts, so the figure is refused before the
            // question. The registration number gives one message over both steps, the turnover
            // one at each.
            EXPECT_EQ(script.texts(), c.said) << "refused before the question";
            const QSqlRecord after = record(table);
            for (const char *column : {"RPOMZ", "PAJAK", "BUSPT", "PCRING"})
                EXPECT_EQ(after.value(column), before.value(column)) << column;
            EXPECT_EQ(count("refhistkeringanan"), 0);
            EXPECT_TRUE(auditRows().isEmpty());
        }
        window->close();
    }
}

TEST_P(ReductionWindowTest, TaxpayersAndPeriodsTheWindowDoesNotServeAreRefused)
{
    struct Case {
        int nopok;
        QString message;
        QString account;
    };
    // The hotel and the inactive entertainer both get a March return, so their refusal can only
    // come from the taxpayer. The active entertainer 5003 has none and fails on that alone.
    addTaxpayer(5001); // a hotel
    addEntertainer(5002, "N");
    addEntertainer(5003); // has no return for March
    insert("spthi", with(marchEntertainment(), {{"NOPOK", 5001}}));
    insert("spthi", with(marchEntertainment(), {{"NOPOK", 5002}}));
    // A refused taxpayer still has its account shown, which tells the user who was found. Only an
    // unregistered number leaves the label at its default.
    const Case cases[] = {
        {9999, "WP Belum terdaftar... Mohon Check Nopok sekali lagi..!!!", "Rekening"},
        {5001, "Bukan WP Pajak Hiburan...!!!", "Hotel Bintang Lima"},
        {5002, "WP sudah non Aktif...!!!", "Diskotik dan Klub Malam"},
        {5003, kBelumPernah, "Diskotik dan Klub Malam"},
    };
    openWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nopok);
        script.shown.clear();
        process(QString::number(c.nopok), 3);
        EXPECT_EQ(script.texts(), QStringList{c.message});
        EXPECT_EQ(text("lblrekening"), c.account);
        EXPECT_EQ(text("btsimpan"), "&Baru");
        EXPECT_FALSE(child("edbkeringanan")->isEnabled());
    }
    // A refused lookup creates no record; the two inserted above are still the only ones.
    EXPECT_EQ(count("spthi"), 2);

    // the parking window turns an entertainer away with its own text
    window->close();
    openWindow<TFormPendataankeringananparkir>();
    script.shown.clear();
    process("5003", 3);
    EXPECT_EQ(script.texts(), QStringList{"Bukan WP Pajak Parkir...!!!"});
}

TEST_P(ReductionWindowTest, APlaceholderIsNoReturnToReduceAndStays)
{
    // A row with turnover 0 that only marks the month. It must not be offered as a return,
    // although it matches the taxpayer and the period.
    const QVariantMap placeholder{{"THP", 25},   {"BLP", 3},    {"HRSPT", 1},  {"RPOMZ", 0},
                                  {"HRESPT", 0}, {"BLESPT", 3}, {"THESPT", 25}};
    addEntertainer(1001);
    addEntertainer(1002);
    for (int nopok : {1001, 1002})
        insert("spthi", with(placeholder, {{"NOPOK", nopok}}));
    // The real return is given a day, so the field HRP tells which of the two records the lookup
    // opened.
    insert("spthi", with(marchEntertainment(), {{"HRP", 9}}));
    openWindow();

    // beside a daily return: that return is the one to reduce, with no choice
    process("1001", 3);
    EXPECT_EQ(script.texts(), QStringList{kUbah});
    EXPECT_EQ(chooserRows, 0);
    EXPECT_EQ(edited("HRP"), Decimal(9));

    // alone: no return to reduce
    script.shown.clear();
    process("1002", 3);
    EXPECT_EQ(script.texts(), QStringList{kBelumPernah});

    // the lookups saved nothing, so both placeholders still mark their month
    EXPECT_EQ(count("spthi"), 3);
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(ReductionWindowTest, EntertainmentRecomputesOnlyMonthlyRecordsAndKeepsTheTurnovers)
{
    addEntertainer(1001);
    // Holds both a monthly and a daily turnover. The window cannot treat it as a plain monthly
    // record, so the percent is kept without changing the tax.
    insert("spthi", with(marchEntertainment(), {{"RPOMT", 300000}}));
    openWindow();
    process("1001", 3);
    // a record with a daily turnover shows neither, so nothing is recomputed
    EXPECT_EQ(text("edbomsetbulanan"), "");
    EXPECT_EQ(text("edbomsetharian"), "");
    typeAndLeave("edbkeringanan", "50");
    EXPECT_EQ(text("cxDBCurrencyEdit1"), "3.500.000,00");
    dateTheReduction();
    save();
    const QSqlRecord r = record("spthi");
    // The turnover boxes were empty during the save, yet both stored turnovers are still there: an
    // empty box must not overwrite them here.
    EXPECT_EQ(money(r, "RPOMZ"), Decimal(10000000));
    EXPECT_EQ(money(r, "RPOMT"), Decimal(300000));
    EXPECT_EQ(money(r, "PAJAK"), Decimal(3500000));
    // The percent is recorded all the same, beside a tax that still stands at 3.500.000.
    EXPECT_EQ(money(r, "PCRING"), Decimal(50));
}

TEST_P(ReductionWindowTest, NothingIsEditedOrSavedWithoutARecordOpenedForReduction)
{
    addEntertainer(1001);
    insert("spthi", marchEntertainment());
    openWindow();
    // "&Baru" readies the button, but the window creates no record
    save();
    EXPECT_EQ(text("btsimpan"), "&Simpan");
    // The first press only changed the caption and showed nothing. This second one tries to save
    // and is refused, because no lookup has loaded a record.
    save();
    EXPECT_EQ(script.texts(),
              QStringList{"Data Wajib Pajak belum diproses. Tekan tombol Proses terlebih dahulu...!!!"});
    EXPECT_EQ(count("spthi"), 1);

    // No to the question: the record is shown but cannot be typed into
    script.shown.clear();
    // Answers No to the question of the next lookup.
    script.answer(QMessageBox::No);
    process("1001", 3);
    EXPECT_EQ(script.texts(), QStringList{kUbah});
    // The record is loaded but not in edit mode, and the boxes are disabled to match.
    EXPECT_EQ(module.ZQpendataan->state(), Dataset::State::Browse);
    for (const char *name : {"edbkeringanan", "edbomsetbulanan", "edbomsetharian", "edbnoregkeringanan",
                             "edbnosuratkeringanan", "cxDBComboBox1"})
        EXPECT_FALSE(child(name)->isEnabled()) << name;
    EXPECT_EQ(text("btsimpan"), "&Baru");

    // an opened record is saved only while the search fields still name it
    script.shown.clear();
    process("1001", 3);
    typeAndLeave("edbkeringanan", "50");
    auto *number = child<QLineEdit>("enopok");
    // Only the search field changes; Proses is not pressed again. The dataset still holds the
    // record of 1001, so saving now would reduce a taxpayer other than the one on screen.
    number->clear();
    QTest::keyClicks(number, "1002");
    save();
    EXPECT_EQ(script.texts(),
              (QStringList{kUbah, "No. Pokok WP atau Masa Pajak sudah diubah. Tekan tombol Proses lagi...!!!"}));
    EXPECT_TRUE(record("spthi").value("PCRING").isNull());
}

TEST_P(ReductionWindowTest, MenuOpensEachWindowAlone)
{
    installDispatch(*main);
    registerReturnsWindows();
    main->show();
    main->chooseEntry("dxBarButton312");
    QWidget *entertainment = FindForm("FormPendataankeringananhiburan");
    ASSERT_NE(entertainment, nullptr) << main->statusText(Tformutama::PanelPesan).toStdString();
    track(entertainment);
    main->chooseEntry("dxBarButton391");
    QWidget *parking = FindForm("FormPendataankeringananparkir");
    ASSERT_NE(parking, nullptr);
    track(parking);
    // A window closed with deleteLater() exists until its deferred delete event is handled.
    // Sending it here makes the lookup by name below see the result at once, without waiting for
    // the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FindForm("FormPendataankeringananhiburan"), nullptr);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
}

TEST_P(ReductionWindowTest, ReductionIsNotSavedWithoutItsDate)
{
    addEntertainer(1001);
    insert("spthi", marchEntertainment());
    openWindow();
    process("1001", 3);
    typeAndLeave("edbkeringanan", "50");
    script.shown.clear();
    save();
    // The date is asked for before the question kSimpan, and the focus goes to its box so that it
    // can be filled in directly.
    EXPECT_EQ(script.texts(), QStringList{"Tanggal Keringanan harus diisi...!!!"});
    EXPECT_EQ(QApplication::focusWidget(), child("dateHistkeringanan"));
    EXPECT_TRUE(record("spthi").value("PCRING").isNull());
    EXPECT_EQ(count("refhistkeringanan"), 0);
    EXPECT_EQ(text("btsimpan"), "&Simpan") << "what was typed stays";

    // Only the date is added. The percent typed before the refusal must still be there, and the
    // save below relies on it.
    dateTheReduction();
    save();
    EXPECT_EQ(money(record("spthi"), "PCRING"), Decimal(50));
    EXPECT_EQ(historyRow().value("REFHISTKERINGANAN_HRRING").toInt(), 10);
    EXPECT_EQ(main->statusText(Tformutama::PanelPesan), "Data berhasil disimpan");
    EXPECT_FALSE(child<QGroupBox>("cxGroupBox1")->isVisible()) << "no saved figures beside an emptied total";
}

TEST_P(ReductionWindowTest, WindowOpenedFromTheMenuShowsNoOtherWindowsRecord)
{
    addEntertainer(1001);
    insert("spthi", marchEntertainment());
    installDispatch(*main);
    registerReturnsWindows();
    main->show();
    // a return window left the shared record on its last row
    module.ZQpendataan->setSql("SELECT * FROM spthi");
    // Leaves the shared dataset open on a record before the window exists. Its boxes are tied to
    // that dataset and would show the foreign figures unless the window clears them on opening.
    module.ZQpendataan->open();

    const QList<QPair<const char *, const char *>> entries{{"dxBarButton312", "FormPendataankeringananhiburan"},
                                                           {"dxBarButton391", "FormPendataankeringananparkir"}};
    for (const auto &[entry, name] : entries) {
        SCOPED_TRACE(entry);
        main->chooseEntry(entry);
        window = qobject_cast<ReductionWindow *>(FindForm(name));
        ASSERT_NE(window, nullptr);
        // Opened through the menu and not by openWindow(), so the window has to be registered and
        // made the target of text() by hand.
        track(window);
        drive(window);
        for (const char *box :
             {"edbomsetbulanan", "edbomsetharian", "cxDBCurrencyEdit1", "edbbungaspt", "edbkeringanan"})
            EXPECT_EQ(text(box), "") << box;
        EXPECT_EQ(text("cxedtpajak"), "0,00");
        module.ZQpendataan->open(); // and again before the next window
    }
}

// Between the lookup and the save another workstation took money on the
// record's STPD or its SKPDKB alone (an interest at the counter, which
// raises the record's version as every payment does): the reduction changes
// the tax both were worked out from, so it is refused as for a locked
// record, and neither the record nor its history is written.
TEST_P(ReductionWindowTest, MoneyTakenMeanwhileOnItsStpdOrSkpdkbRefusesTheReduction)
{
    const struct {
        const char *what;
        const char *letter;
        const char *word;
    } cases[] = {
        {"its STPD's interest alone", "T", "STPD"},
        {"its SKPDKB's interest alone", "K", "SKPDKB"},
    };
    addEntertainer(1001);
    openWindow();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied because the second round uses the same taxpayer and month; the
        // payment of the first would otherwise decide its result as well.
        runSql(recordDb(), "DELETE FROM spthi");
        runSql(recordDb(), "DELETE FROM setbpd");
        // The return carries both an STPD and an SKPDKB in each round, so what differs is only the
        // letter of the payment inserted later.
        insert("spthi", with(marchEntertainment(),
                             {{"NOSTP", "3"}, {"RPSTP", 3500000}, {"BUSTP", 70000}, {"NOKB", 7}, {"RPKB", 100000}}));
        process("1001", 3);
        typeAndLeave("edbkeringanan", "40");
        dateTheReduction();
        // Copies the key columns from the return itself, so that the payment surely matches it.
        // Tax is 0 and the amount 20.000, a payment of interest alone.
        runSql(recordDb(),
               "INSERT INTO setbpd (NOPOK, THP, BLP, HRP, KEP, PEND, PAD, PJK, AYT, JEN, AYSU, NMSU, JENSET, NOSSP, "
               "PAJAK, RPSET) SELECT NOPOK, THP, BLP, HRP, KE, PEND, PAD, PJK, AYT, JEN, ?, ?, 'B', 'SSP-B', 0, 20000 "
               "FROM spthi",
               {c.letter, c.word});
        runSql(recordDb(), "UPDATE spthi SET row_version = row_version + 1");
        // Read after the payment and the raised version, so an equal row_version afterwards shows
        // that the save did not write the record at all.
        const QSqlRecord before = record("spthi");
        script.shown.clear();

        QTest::mouseClick(child<QPushButton>("btsimpan"), Qt::LeftButton);

        EXPECT_EQ(script.texts().join(" | ").toStdString(), (kSimpan + " | " + kTerkunci).toStdString());
        const QSqlRecord after = record("spthi");
        for (const char *column : {"PAJAK", "RPOMZ", "row_version"})
            EXPECT_EQ(after.value(column).toString(), before.value(column).toString()) << column;
        EXPECT_EQ(count("refhistkeringanan"), 0);
        EXPECT_TRUE(auditRows().isEmpty());
    }
}
