/*
 * Exercises the windows that create a rental in sptaset and the one that later changes its
 * reduction. Most tests seed a billboard, open a window, load the record with processRecord(),
 * enter figures and save, then compare the stored columns with worked amounts. The rent is base
 * price times both indices times a factor of the billboard, times a day factor for non-auction
 * rentals, less the reduction. Rows written between load and save stand for other workstations,
 * and a slip in setbpd locks the rent. The save button also serves as the button for a new record,
 * so what a press does depends on the window's state.
 */
#include "guarantees/guarantee_windows.h"

#include "common/decimal.h"
#include "db/connection.h"
#include "rental_fixture.h"
#include "save_race.h"
#include "shell/login_state.h"
#include "shipped_prints.h"
#include "table_rows.h"

#include <QComboBox>

#include <functional>

namespace {

// The rental entry windows with "Petugas" logged in on 14 June 2024.
class RentalEntryTest : public RentalWindowTest {
protected:
    RentalEntryTest()
        : RentalWindowTest(QStringLiteral("Petugas"))
    {
    }

    // Yearly and incidental rentals use the same form name and differ only in the menu entry that
    // opens it; the daily and reduction windows have forms of their own.
    QWidget *yearly() { return choose("dxBarButton258", "FormEntrySewaAset"); }
    QWidget *incidental() { return choose("dxBarButton259", "FormEntrySewaAset"); }
    QWidget *daily() { return choose("dxBarButton284", "FormEntrySewaAsetNonLelang"); }
    QWidget *reduction() { return choose("dxBarButton319", "FormEntryKeringananSewaAset"); }

    // The indices of the worked examples, the reduction typed as given.
    void enterFigures(const QString &reductionPercent)
    {
        // The figures are typed with a decimal comma. With the base price of 100,000 they give
        // 100,000 x 1.5 x 2 = 300,000, and the expected rent of 12,000,000 implies a further
        // factor of 40 from the billboard.
        child<QComboBox>("cxDBComboBox1")->setCurrentText(QStringLiteral("1,5"));
        child<QComboBox>("cxDBComboBox2")->setCurrentText(QStringLiteral("2"));
        typeOver("cxDBTextKeringanan", reductionPercent);
    }

    // Takes the highest id, so it means the rental just saved only while no later one has been
    // inserted. On an empty table the NULL becomes 0.
    static qint64 storedRental() { return scalar("SELECT MAX(id) FROM sptaset").toLongLong(); }
};

TEST_P(RentalEntryTest, YearlyRentalsAreCreatedComputedAndReloaded)
{
    struct Case {
        QString reduction;
        int reductionAmount, rent;
    };
    // the worked examples: no reduction, 25 %, and "0"
    const QList<Case> cases{{"", 0, 12000000}, {"25", 3000000, 9000000}, {"0", 0, 12000000}};
    // Each case gets its own location, 3, 4 and 5, because a second rental with the same key would
    // be refused.
    int location = 3;
    for (const Case &c : cases) {
        billboard({{"KE", location}});
        ASSERT_TRUE(yearly());
        // The key is typed by hand here since the location changes with each case; cxButton1 then
        // looks the record up and fills in the name and base price checked below.
        typeOver("enopok", QStringLiteral("120"));
        typeOver("elokasi", QString::number(location));
        child<QDateEdit>("datetahun")->setDate(QDate(2024, 1, 1));
        press("cxButton1");
        EXPECT_EQ(text("LblSptnama"), "CV IKLAN");
        EXPECT_EQ(text("hrgsatuan"), "100.000,00");
        enterFigures(c.reduction);
        press("cxButton3");
        EXPECT_EQ(text("cxDBCurrencyEdit2"), Decimal(c.rent).format(Decimal::indonesian(), 2));
        press("btsimpan");
        const qint64 id = storedRental();
        // An empty reduction must be stored as 0, with the same result as a typed "0". For 25 the
        // amount is 12,000,000 x 25 % = 3,000,000, which leaves 9,000,000.
        expectStored(recordDb(), "sptaset", id,
                     {{"HDASET", 100000},
                      {"IDASETS", 1.5},
                      {"IDASETK", 2},
                      {"PCRINGANASET", c.reduction.isEmpty() ? 0 : c.reduction.toInt()},
                      {"RPRINGANASET", c.reductionAmount},
                      {"RPASET", c.rent},
                      {"KE", location}});
        ++location;
    }
    EXPECT_EQ(rentals(), 3);
    EXPECT_EQ(auditRows(), 3);

    // the copy: every column of the record, the rental account and the rent date
    const qint64 first = scalar("SELECT MIN(id) FROM sptaset").toLongLong();
    // The lowest id is the rental of location 3, saved without a reduction. Its rent date is the
    // login day, 14 June 2024, as 24, 6 and 14.
    expectStored(recordDb(), "sptaset", first,
                 {{"NOPOK", 120},
                  {"PR", "P"},
                  {"GOL", 4},
                  {"PEND", 4},
                  {"PAD", 1},
                  {"PJK", 4},
                  {"AYT", 23},
                  {"JEN", 0},
                  {"KDRE", "T"},
                  {"NOSKP", 31},
                  {"KTRE2", "KOPI"},
                  {"PAJAK", 750000},
                  {"THASET", 24},
                  {"BLASET", 6},
                  {"HRASET", 14}});
    // The contract value stays NULL for a yearly rental; the non-auction test below expects an
    // amount in the same column.
    EXPECT_TRUE(scalar("SELECT nilaikontrak FROM sptaset WHERE id = ?", {first}).isNull());

    // loaded again: shown, and left unedited on No
    script.answer(QMessageBox::No);
    processRecord();
    EXPECT_TRUE(script.texts().contains("Data Sewa Aset sudah pernah di inputkan...!!!"));
    EXPECT_EQ(text("cxDBCurrencyEdit2"), "12.000.000,00");
    EXPECT_EQ(text("dateentrystp"), "14/06/2024");
    EXPECT_NE(text("btsimpan"), "&Simpan");
    EXPECT_EQ(rentals(), 3);

    press("btcetak");
    EXPECT_EQ(loginState().NamaTemplate, "penetapan sewa aset");
    expectPrinted(shippedPrintTexts(), {"CV IKLAN", "12.000.000,00", "100.000,00"});
}

TEST_P(RentalEntryTest, IncidentalRentalsOfTwoDaysAreSeparate)
{
    // The two billboards differ only in the day, HRP 5 and 6. If the day were left out of the
    // rental's key, the second save would be refused as a duplicate.
    billboard({{"BLP", 3}, {"HRP", 5}, {"KDRE", "I"}});
    billboard({{"BLP", 3}, {"HRP", 6}, {"KDRE", "I"}});
    for (int day : {5, 6}) {
        ASSERT_TRUE(incidental());
        processRecord(QDate(2024, 3, day));
        enterFigures(QString());
        press("btsimpan");
    }
    EXPECT_EQ(rentals(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sptaset WHERE BLP = 3 AND HRP = 6 AND RPASET = 12000000").toInt(), 1);
}

TEST_P(RentalEntryTest, ASecondCreationOfTheKeyIsRefused)
{
    billboard();
    ASSERT_TRUE(yearly());
    processRecord();
    enterFigures(QString());
    // another workstation stores the rental of the same key first
    rental();
    // The window loaded the record while no rental existed, so the save itself has to find the
    // duplicate. The stored 9,000,000 must survive; the window's own figures would give
    // 12,000,000.
    press("btsimpan");
    EXPECT_EQ(script.last(), "Data Sewa Aset sudah pernah di inputkan...!!!");
    EXPECT_EQ(rentals(), 1);
    EXPECT_EQ(auditRows(), 0);
    EXPECT_EQ(scalar("SELECT RPASET FROM sptaset").toInt(), 9000000);
}

TEST_P(RentalEntryTest, NonAuctionRentalsUseTheDayFactor)
{
    billboard();
    ASSERT_TRUE(daily());
    processRecord();
    // The non-auction window proposes another base price than the yearly one. 500,000 x 1.5 x 2 x
    // 40 is 60,000,000; 30 days count as exactly the 0.08 shown, giving 4,800,000, and 25 % less
    // is 3,600,000.
    EXPECT_EQ(text("hrgsatuan"), "500.000,00");
    typeOver("cxDBTextEdit3", "30");
    enterFigures("25");
    press("cxButton3");
    EXPECT_EQ(script.last(), "0,08");
    EXPECT_EQ(text("cxDBCurrencyEdit2"), "3.600.000,00");
    press("btsimpan");
    expectStored(recordDb(), "sptaset", storedRental(),
                 {{"HDASET", 500000},
                  {"JUMHRASET", 30},
                  {"RPRINGANASET", 1200000},
                  {"RPASET", 3600000},
                  {"nilaikontrak", 2500000}});

    // a stored base price stays when the rental is opened again
    runSql(recordDb(), QStringLiteral("UPDATE sptaset SET HDASET = 400000"));
    ASSERT_TRUE(daily());
    processRecord();
    EXPECT_EQ(text("hrgsatuan"), "400.000,00");
    // Emptying the box removes the reduction, and saving without cxButton3 still stores a new
    // rent: 400,000 x 1.5 x 2 x 40 x 0.08 = 3,840,000. The factor 0.08 also shows that the 30 days
    // were loaded again.
    child<QLineEdit>("cxDBTextKeringanan")->clear();
    press("btsimpan");
    expectStored(recordDb(), "sptaset", storedRental(),
                 {{"HDASET", 400000}, {"RPRINGANASET", 0}, {"RPASET", 3840000}, {"PCRINGANASET", 0}});
}

TEST_P(RentalEntryTest, ReductionKeepsTheRecordsFormula)
{
    billboard();
    // a non-auction rental of 30 days without reduction
    const qint64 id = rental(
        {{"HDASET", 500000}, {"JUMHRASET", 30}, {"PCRINGANASET", 0}, {"RPRINGANASET", 0}, {"RPASET", 4800000}});
    // The reduction window has to apply the day factor of the stored record: 4,800,000 less 25 %
    // is 3,600,000. The yearly formula would give 45,000,000 instead. The indices are locked, so
    // only the reduction can alter the rent.
    ASSERT_TRUE(reduction());
    processRecord();
    EXPECT_FALSE(child<QWidget>("cxDBComboBox1")->isEnabled());
    EXPECT_FALSE(child<QWidget>("cxDBComboBox2")->isEnabled());
    typeOver("cxDBTextKeringanan", "25");
    press("btsimpan");
    expectStored(recordDb(), "sptaset", id,
                 {{"PCRINGANASET", 25}, {"RPRINGANASET", 1200000}, {"RPASET", 3600000}, {"IDASETS", 1.5}});
    EXPECT_EQ(auditRows(), 1);
}

TEST_P(RentalEntryTest, ReductionNeedsAStoredRentalWithoutSlip)
{
    billboard();
    ASSERT_TRUE(reduction());
    processRecord();
    EXPECT_EQ(script.last(), "Data Sewa Aset Belum pernah di inputkan, silahkan Hubungi Bagian Reklame...!!!");
    EXPECT_EQ(rentals(), 0);

    // The same window is used again: the rental now exists, but its slip does too, so the second
    // load is refused for a different reason than the first.
    const qint64 id = rental();
    insertRow("setbpd", {{"NOPOK", 120},
                         {"THP", 24},
                         {"BLP", 0},
                         {"HRP", 0},
                         {"KEP", 3},
                         {"KDKB", "T"},
                         {"AYT", 23},
                         {"AYSU", "J"},
                         {"RPSET", 9000000}});
    processRecord();
    EXPECT_EQ(script.last(), "Sewa Aset sudah divalidasi di loket, nilai sewa tidak dapat diubah lagi...!!!");
    EXPECT_NE(text("btsimpan"), "&Simpan");
    expectStored(recordDb(), "sptaset", id, {{"RPASET", 9000000}});
}

// Here the slip appears only after the load, so the lock must be tested again at the save. The
// typed 50 % would have lowered the rent to 6,000,000; rent and percentage both keep their old
// values.
TEST_P(RentalEntryTest, ASlipWrittenAfterTheLoadLocksTheRent)
{
    billboard();
    const qint64 id = rental();
    ASSERT_TRUE(reduction());
    processRecord();
    typeOver("cxDBTextKeringanan", "50");
    insertRow("setbpd", {{"NOPOK", 120},
                         {"THP", 24},
                         {"BLP", 0},
                         {"HRP", 0},
                         {"KEP", 3},
                         {"KDKB", "T"},
                         {"AYT", 23},
                         {"AYSU", "J"},
                         {"RPSET", 9000000}});
    press("btsimpan");
    EXPECT_EQ(script.last(), "Sewa Aset sudah divalidasi di loket, nilai sewa tidak dapat diubah lagi...!!!");
    expectStored(recordDb(), "sptaset", id, {{"RPASET", 9000000}, {"PCRINGANASET", 25}});
    EXPECT_EQ(auditRows(), 0);
}

TEST_P(RentalEntryTest, BadFiguresAreRefusedAndNothingIsWritten)
{
    billboard();
    ASSERT_TRUE(yearly());
    processRecord();
    child<QComboBox>("cxDBComboBox1")->setCurrentText(QStringLiteral("1,x"));
    press("btsimpan");
    EXPECT_EQ(script.last(), "Index harus berupa angka...!!!");
    // The index is made valid first, so that the second refusal can come only from the reduction,
    // which must lie between 0 and 100.
    child<QComboBox>("cxDBComboBox1")->setCurrentText(QStringLiteral("2"));
    typeOver("cxDBTextKeringanan", "150");
    press("btsimpan");
    EXPECT_EQ(script.last(), "Keringanan harus 0 sampai 100 %.");
    EXPECT_EQ(rentals(), 0);
}

TEST_P(RentalEntryTest, TheRentShownFollowsEachFigure)
{
    billboard();
    showActive(main.get()); // the boxes take and leave the focus
    ASSERT_TRUE(yearly());
    processRecord();
    enterFigures(QString());
    // No calculate button is pressed here. 12,000,000 less 25 % is 9,000,000; doubling the base
    // price gives 24,000,000, less 25 % again 18,000,000, so the reduction is kept when another
    // figure changes.
    typeAndLeave("cxDBTextKeringanan", "25");
    EXPECT_EQ(text("cxDBCurrencyEdit2"), "9.000.000,00");
    typeAndLeave("hrgsatuan", "200000");
    EXPECT_EQ(text("cxDBCurrencyEdit2"), "18.000.000,00");
    EXPECT_EQ(rentals(), 0) << "shown, not stored";
}

TEST_P(RentalEntryTest, NewClearsEveryRentalWindowWithoutAMessage)
{
    billboard();
    // The windows are held as functions so that each opens only in its own turn of the loop, after
    // the one before was closed.
    const QList<std::function<QWidget *()>> windows{[this] { return yearly(); }, [this] { return incidental(); },
                                                    [this] { return daily(); }, [this] { return reduction(); }};
    for (const auto &open : windows) {
        QWidget *window = open();
        ASSERT_TRUE(window);
        SCOPED_TRACE(window->objectName().toStdString());
        press("btsimpan"); // "&Baru" on a fresh window
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" | ").toStdString();
        EXPECT_TRUE(text("enopok").isEmpty());
        window->close();
    }

    // and after a save
    ASSERT_TRUE(yearly());
    processRecord();
    enterFigures(QString());
    press("btsimpan");
    ASSERT_EQ(rentals(), 1);
    // Drops what the save may have shown, so that the check below sees only messages from the
    // second press, which now starts a new record.
    script.shown.clear();
    press("btsimpan");
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" | ").toStdString();
    processRecord();
    EXPECT_EQ(text("cxDBCurrencyEdit2"), "12.000.000,00") << "the stored rental loads again";
}

TEST_P(RentalEntryTest, AnUnknownRecordIsReported)
{
    // No billboard is seeded, so the look-up has nothing to find.
    ASSERT_TRUE(yearly());
    processRecord();
    EXPECT_EQ(script.last(), "Referensi SPT belum terdaftar...!!!");
    EXPECT_EQ(rentals(), 0);
}

} // namespace

// Supplies the parameter values with which the test bodies above are run.
INSTANTIATE_ON_ENGINES(RentalEntryTest);
