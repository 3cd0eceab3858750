// Copying groundwater records entered on a day into a later month.
#include "returns_fixture.h"

#include "groundwater/formsalinabt.h"
#include "groundwater/groundwater_windows.h"
#include "shell/dispatch.h"
#include "shell/routines.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Fixture with four groundwater taxpayers and their May 2014 records, on a day pinned to 20 June
// 2014. The names and entry days are chosen for the expectations of both tests, so a change here
// shifts the lists they compare.
class SalinAbtTest : public ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The window proposes this day as the entry day to search, and the May records below are
        // entered on it.
        pinToday(QDate(2014, 6, 20));
        installDispatch(*main);
        registerGroundwaterWindows();
        main->show();
        // The percent sign here and the underscore in 2003's name are there for the wildcard cases
        // of the filter test. BUDI occurs in the owners of 2001, 2003 and 2004, but in no business
        // name.
        addWaterTaxpayer(2001, "PABRIK ES 100% MURNI", "BUDI SANTOSO");
        addWaterTaxpayer(2002, "PABRIK ES KRISTAL", "SITI AMINAH");
        addWaterTaxpayer(2003, "HOTEL_AIR", "BUDIMAN");
        addWaterTaxpayer(2004, "PABRIK TAHU", "BUDI LAIN", "T"); // flat assessment: never listed
        addWaterRecord(2001, 5, 20);
        addWaterRecord(2002, 5, 20);
        addWaterRecord(2003, 5, 20);
        addWaterRecord(2004, 5, 20);
        addWaterRecord(2001, 4, 19); // entered another day
    }

    static void addWaterTaxpayer(int nopok, const char *business, const char *owner, const char *flat = "F")
    {
        runSql(recordDb(),
               "INSERT INTO wpr (NOPOK, PR, GOL, BNAMA, PNAMA, BAL, BKEC, BKEL, BBU, FLAT) "
               "VALUES (?, 'P', 8, ?, ?, 'Jl. Sumur 2', 2, 4, '0801', ?)",
               {nopok, QString::fromLatin1(business), QString::fromLatin1(owner), QString::fromLatin1(flat)});
    }

    // A computed and paid groundwater record of the month of 2014, entered on
    // that day of June 2014.
    static void addWaterRecord(int nopok, int month, int enteredDay)
    {
        // The month goes into BLP and BLMUJ, the day into HRESPT and HRSPT. The amounts agree with
        // each other: 1500 at 3000 is 4500000, and 20 % of that is 900000. NOSKP, NOSSP and RPSSP
        // are filled so that a copy can be seen to drop them.
        runSql(recordDb(),
               "INSERT INTO sptibt (NOPOK, THP, BLP, HRP, KE, PR, GOL, KEC, KEL, URS, PEM, ORG, PRG, KGT, DIN, BID, "
               "PEND, PAD, PJK, AYT, JEN, SUB, TARIFPC, CARA, AYSPT, VOLUM, VOL, HRGA, NBER1, NTUK1, NVOL1, NPNA1, "
               "TARIFRP, PAJAK, BUSPT, JUMHR, THMUJ, BLMUJ, HRMUJ, THESPT, BLESPT, HRESPT, THSPT, BLSPT, HRSPT, "
               "NOSKP, NOSSP, RPSSP) "
               "VALUES (?, 14, ?, 0, 0, 'P', 8, 2, 4, 1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 8, 1, 0, 20, 'O', 'A', 1500, "
               "1500, 3000, 1.5, 2, 1500, 4500000, 3000, 900000, 0, 30, 14, ?, 1, 14, 6, ?, 14, 6, ?, 77, 'SSP-9', "
               "900000)",
               {nopok, month, month, enteredDay, enteredDay});
    }

    TFormSalinABT *openFromMenu()
    {
        main->chooseEntry(QStringLiteral("dxBarButtonSalinABT"));
        window = qobject_cast<TFormSalinABT *>(FindForm("FormSalinABT"));
        // An ASSERT can't stand in a function that returns a value, so the tests assert on the
        // returned pointer themselves. The texts shown so far are printed to tell why no window
        // came.
        EXPECT_NE(window, nullptr) << script.texts().join(" / ").toStdString();
        if (window)
            track(window);
        drive(window);
        return window;
    }

    void retype(const char *name, const QString &text)
    {
        // The filter test runs its cases in one window, so the text of the case before has to go
        // first.
        child<QLineEdit>(name)->clear();
        type(name, text);
    }

    QTableWidget *grid() const { return child<QTableWidget>("grid"); }

    QStringList listedNumbers() const
    {
        QStringList numbers;
        // Column 4 holds the taxpayer number; column 0 holds the tick and column 3 the entry date.
        for (int r = 0; r < grid()->rowCount(); ++r)
            numbers << grid()->item(r, 4)->text();
        return numbers;
    }

    // Ticks every row but one and copies them into the month.
    void copyAllBut(int row, const QDate &month)
    {
        // The order matters: ticking everything after the single row was unticked would tick it
        // again. `row` counts from 0 in the list as it stands.
        child<QCheckBox>("cbcentangsemua")->setChecked(true);
        grid()->item(row, 0)->setCheckState(Qt::Unchecked);
        press("cxButton1");
        EXPECT_TRUE(child<QGroupBox>("cxGroupBox2")->isVisible());
        EXPECT_EQ(child<QDateEdit>("datepenetapan")->date(), QDate(2014, 6, 20)) << "the server date";
        // The first button only opens the group with the dates; the copy itself starts with btok,
        // so the target month has to be set in between.
        child<QDateEdit>("datetarget")->setDate(month);
        press("btok");
    }

    static int recordsOf(int month)
    {
        // Counts over all taxpayers, including records that were there before a copy.
        return scalar("SELECT COUNT(*) FROM sptibt WHERE THP = 14 AND BLP = ?", {month}).toInt();
    }

    // Turns null by itself if the window is deleted, so a test can't reach a dead one through it.
    QPointer<TFormSalinABT> window;
};
INSTANTIATE_ON_ENGINES(SalinAbtTest);

} // namespace

TEST_P(SalinAbtTest, CopiesTheTickedRecordsIntoTheTargetMonthOnce)
{
    // Entered on 1 June, so the search for 20 June doesn't list it; the copy has to find it in the
    // table.
    addWaterRecord(2002, 12, 1); // already has December
    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_EQ(window->windowTitle(), "Form Salin SPTPD Air Tanah");
    EXPECT_EQ(child<QLabel>("lblnamaform")->text(), "Form Salin SPTPD Air Tanah");
    EXPECT_EQ(child<QDateEdit>("date1")->date(), QDate(2014, 6, 20)) << "the server date";

    press("btcari");
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    // 2004 is missing for its flat assessment, and the April record of 2001 for its entry on the
    // 19th.
    EXPECT_EQ(listedNumbers(), (QStringList{"2001", "2002", "2003"}));
    EXPECT_EQ(status(), "3 data ditampilkan ");
    EXPECT_EQ(grid()->item(0, 3)->text(), "20/6/2014");

    // 2003 stays unticked and leaves the list
    copyAllBut(2, QDate(2014, 12, 1));
    EXPECT_EQ(script.texts(), QStringList{" data dengan nopok 2002 sudah ada, tidak bs diproses lagi...???"});
    EXPECT_FALSE(child<QGroupBox>("cxGroupBox2")->isVisible());
    EXPECT_EQ(listedNumbers(), (QStringList{"2001", "2002"}));
    // Counts the ticked rows handled, not the records created: 2001 was copied and 2002 refused,
    // which still makes 2.
    EXPECT_EQ(status(), "2 data diproses ");
    EXPECT_EQ(recordsOf(12), 2) << "with the one that was there";

    const QSqlRecord r = row("SELECT * FROM sptibt WHERE NOPOK = 2001 AND BLP = 12");
    // The period moves to 1 to 31 December 2014 and the SPT dates become the pinned day. THBSPT,
    // BLBSPT and HRBSPT give 15 January 2015, in the month after the target and so across the
    // year's end. JUMHR keeps the source's 30 although December has 31 days.
    const QList<QPair<const char *, int>> numbers{
        {"THP", 14},    {"BLP", 12},    {"HRP", 0},     {"KE", 0},      {"GOL", 8},     {"AYT", 8},    {"THMUJ", 14},
        {"BLMUJ", 12},  {"HRMUJ", 1},   {"THAKJ", 14},  {"BLAKJ", 12},  {"HRAKJ", 31},  {"THSPT", 14}, {"BLSPT", 6},
        {"HRSPT", 20},  {"THTSPT", 14}, {"BLTSPT", 6},  {"HRTSPT", 20}, {"THESPT", 14}, {"BLESPT", 6}, {"HRESPT", 20},
        {"THBSPT", 15}, {"BLBSPT", 1},  {"HRBSPT", 15}, {"JUMHR", 30}};
    for (const auto &[field, value] : numbers)
        EXPECT_EQ(r.value(field).toInt(), value) << field;
    // volume, band values and tax as the source had them, not recomputed
    const QList<QPair<const char *, Decimal>> amounts{
        {"VOLUM", Decimal(1500)},    {"VOL", Decimal(1500)},     {"HRGA", Decimal(3000)}, {"NTUK1", Decimal(2)},
        {"NPNA1", Decimal(4500000)}, {"PAJAK", Decimal(900000)}, {"BUSPT", Decimal(0)},   {"TARIFPC", Decimal(20)}};
    for (const auto &[field, value] : amounts)
        EXPECT_EQ(money(r, field), value) << field;
    EXPECT_EQ(r.value("CARA").toString(), "O");
    // The source carries 77, SSP-9 and 900000 in these, so null shows they were left out on
    // purpose and weren't merely empty before.
    for (const char *empty : {"NOSKP", "NOSSP", "RPSSP"})
        EXPECT_TRUE(r.value(empty).isNull()) << empty;
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblairtanahdetil").toInt(), 0) << "band rows are not touched";

    // the copy was entered on the same day; the same copy again, now with
    // it, creates nothing and names both taxpayers once
    script.shown.clear();
    press("btcari");
    // The fourth row is the December copy of 2001, listed because it too was entered on 20 June.
    EXPECT_EQ(listedNumbers(), (QStringList{"2001", "2002", "2003", "2001"}));
    copyAllBut(2, QDate(2014, 12, 1));
    // Three rows are ticked, two of them of 2001, yet its number appears in one line. The status
    // further down counts all three.
    EXPECT_EQ(script.texts(), QStringList{" data dengan nopok 2001 sudah ada, tidak bs diproses lagi...???\n"
                                          " data dengan nopok 2002 sudah ada, tidak bs diproses lagi...???"});
    EXPECT_EQ(recordsOf(12), 2);
    EXPECT_EQ(status(), "3 data diproses ");
}

TEST_P(SalinAbtTest, FiltersListTheRecordsOfTheDayTheyMatch)
{
    ASSERT_NE(openFromMenu(), nullptr);
    struct Case {
        const char *numbers;
        const char *owner;    // "Nama Pemilik (Subyek)"
        const char *business; // "Nama Badan Usaha"
        QStringList listed;
    };
    // The boxes narrow the list together: in the last case the numbers and "es" both allow 2001
    // and 2002, and "siti" leaves 2002. Names match on any part and regardless of case. Taken as
    // LIKE patterns, "%" and "_" would each list all three taxpayers.
    const Case cases[] = {
        {"2001,2002", "", "", {"2001", "2002"}},
        {"2003", "", "", {"2003"}},
        {"", "budi", "", {"2001", "2003"}}, // the flat-rate 2004 is never listed
        {"", "", "budi", {}},               // the business box looks at the business name
        {"", "", "es", {"2001", "2002"}},
        {"", "", "%", {"2001"}}, // typed wildcards match themselves
        {"", "", "_", {"2003"}},
        {"2001, 2002", "siti", "es", {"2002"}},
    };
    for (const Case &c : cases) {
        // Drops the messages of the case before, so that the texts compared below belong to this
        // search.
        script.shown.clear();
        retype("enomor", QString::fromLatin1(c.numbers));
        retype("epemilik", QString::fromLatin1(c.owner));
        retype("ebadanusaha", QString::fromLatin1(c.business));
        press("btcari");
        const QString what = QStringLiteral("%1 / %2 / %3").arg(c.numbers, c.owner, c.business);
        EXPECT_EQ(listedNumbers(), c.listed) << what.toStdString();
        // An empty result is announced with one message; a search that finds something shows none.
        EXPECT_EQ(script.texts(), c.listed.isEmpty() ? QStringList{"Data tidak ditemukan"} : QStringList{})
            << what.toStdString();
    }
    // another entry day lists the other record
    retype("enomor", "");
    // The last case left "siti" and "es" in these boxes, and "siti" alone would hide the record of
    // 2001 expected below.
    retype("epemilik", "");
    retype("ebadanusaha", "");
    child<QDateEdit>("date1")->setDate(QDate(2014, 6, 19));
    press("btcari");
    // This is the April record, the single one entered on 19 June.
    EXPECT_EQ(listedNumbers(), QStringList{"2001"});
}
