/*
 * Drives the window that grants a percentage reduction on a record that already exists. Records
 * are inserted directly into sptibt; the window looks one up by taxpayer, month and optional day,
 * recomputes its tax and saves. A save touches several tables together: the record, its band rows,
 * the reduction history and the process log. The tests check that these agree after a save and
 * that a refused or failed one leaves them alone.
 */
#include "groundwater_fixture.h"

#include <QCheckBox>
#include <QDateEdit>

namespace {

// A March record of 600 m3 entered by volume bands (279.000 at 20 %, with
// 11.160 late interest), reduced in the reduction window.
class GroundwaterReductionTest : public GroundwaterWindowTest {
protected:
    // extra is a list of column assignments in SQL, applied after the insert, so it can override
    // any column. An hrp of 0 is stored as null, which makes the record a monthly one. The
    // interest of 11160 is 4 % of 279000. Returns the id of the new row.
    static QVariant addRecord(const QString &extra = QString(), int hrp = 0)
    {
        runSql(recordDb(),
               "INSERT INTO sptibt (NOPOK, THP, BLP, HRP, VOLUM, TARIFPC, PAJAK, BUSPT, PEND, PAD, PJK, AYT, JEN) "
               "VALUES (?, 25, 3, ?, 600, 20, 279000, 11160, 4, 1, 1, 8, 1)",
               {kNopok, hrp > 0 ? QVariant(hrp) : QVariant()});
        // The row just inserted has the highest id, so this finds it even when a monthly record is
        // already there.
        const QVariant id = scalar("SELECT MAX(id) FROM sptibt");
        if (!extra.isEmpty())
            runSql(recordDb(), QStringLiteral("UPDATE sptibt SET %1 WHERE id = ?").arg(extra), {id});
        return id;
    }

    void openReduction()
    {
        openDriven<TformperhitunganairtanahKeringanan>();
        QCoreApplication::processEvents();
    }

    // Looks the March record up and types the percent.
    void reduce(const QString &percent, int day = 0)
    {
        // Day 0 leaves the day box unticked, and an empty percent leaves the percent box as the
        // lookup filled it.
        processPeriod(QString::number(kNopok), kMarch, day);
        if (!percent.isEmpty())
            typeAndLeave("cxDBTextEdit1", percent);
    }

    static QSqlRecord history()
    {
        // AYT 8 is the value addRecord stores. A test that adds other rows with AYT 8 needs a
        // narrower query of its own.
        return row("SELECT * FROM refhistkeringanan WHERE REFHISTKERINGANAN_AYT = 8 ORDER BY id");
    }
};

INSTANTIATE_ON_ENGINES(GroundwaterReductionTest);

TEST_P(GroundwaterReductionTest, SaveRecomputesTheRecordAndRecordsTheHistory)
{
    struct Case {
        const char *percent;
        int tax;
        int reduction;
    };
    // An empty percent and 0 both keep the full tax with a reduction of 0, and 100 leaves no tax
    // at all.
    const QList<Case> cases{{"50", 139500, 139500}, {"", 279000, 0}, {"0", 279000, 0}, {"100", 0, 279000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.percent);
        for (const char *table : {"sptibt", "refhistkeringanan", "tblairtanahdetil", "tblhistoriproses"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(table));
        const QVariant id = addRecord();
        openReduction();
        reduce(c.percent);
        EXPECT_EQ(bandRowsShown(), 3);
        // The stored interest of 11160 is dropped, so the box shows the reduced tax alone: 139500
        // for 50 %.
        EXPECT_EQ(text("cxedtpajak"), Decimal(c.tax).format(Decimal::indonesian())) << "no late interest";
        typeAndLeave("edbnoregkeringanan", "12");
        typeAndLeave("edbnosuratkeringanan", "SK-12");
        pickDay("dateHistkeringanan", QDate(2025, 4, 3));
        press("btsimpan");
        EXPECT_TRUE(savedShown());

        const QSqlRecord r = record();
        EXPECT_EQ(money(r, "PAJAK"), Decimal(c.tax));
        EXPECT_EQ(money(r, "RPRING"), Decimal(c.reduction));
        EXPECT_EQ(money(r, "BUSPT"), Decimal());
        // addRecord inserts no band rows, so the three for 600 m3 come from this save and must
        // carry the id of the existing record.
        EXPECT_EQ(storedBands(id).size(), 3);
        EXPECT_EQ(count("sptibt"), 1) << "never a new record";
        const QSqlRecord h = history();
        // The history keeps the tax and interest from before the reduction next to the new ones.
        EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPLAMA"), Decimal(279000));
        EXPECT_EQ(money(h, "REFHISTKERINGANAN_BULAMA"), Decimal(11160));
        EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPRING"), Decimal(c.reduction));
        EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPBARU"), Decimal(c.tax));
        EXPECT_EQ(money(h, "REFHISTKERINGANAN_BUBARU"), Decimal());
        EXPECT_EQ(h.value("REFHISTKERINGANAN_NORING").toInt(), 12);
        EXPECT_EQ(h.value("REFHISTKERINGANAN_NOSURAT").toString(), "SK-12");
        // The day picked above lies in April, so 4 is expected and not the record's own month 3.
        EXPECT_EQ(h.value("REFHISTKERINGANAN_BLRING").toInt(), 4);
        EXPECT_EQ(h.value("REFHISTKERINGANAN_NOPOK").toInt(), kNopok);
        EXPECT_TRUE(auditRows().last().endsWith("| Update Data"));
        delete driven();
    }
}

TEST_P(GroundwaterReductionTest, LaterReductionKeepsTheAmountsBeforeTheFirstInItsOwnHistoryRow)
{
    // The first save leaves 139500 in the record. The second reduction must still start from
    // 279000, so 10 % gives 251100 and not 125550, and the old interest of 11160 must survive
    // although the first save cleared it.
    addRecord();
    // rows of the same taxpayer and month that belong to other records
    runSql(recordDb(),
           "INSERT INTO refhistkeringanan (REFHISTKERINGANAN_NOPOK, REFHISTKERINGANAN_THP, REFHISTKERINGANAN_BLP, "
           "REFHISTKERINGANAN_HRP, REFHISTKERINGANAN_AYT, REFHISTKERINGANAN_RPLAMA) VALUES "
           "(?, 25, 3, NULL, 1, 5), (?, 25, 3, 9, 8, 6)",
           {kNopok, kNopok});
    openReduction();
    reduce("50");
    press("btsimpan");
    reduce("10");
    EXPECT_EQ(text("edbtanpakeringanan"), Decimal(279000).format(Decimal::indonesian()));
    press("btsimpan");
    EXPECT_TRUE(savedShown());

    // The two foreign rows plus a single one for this record: the second save updates its history
    // row instead of adding another.
    EXPECT_EQ(count("refhistkeringanan"), 3);
    // The HRP condition is needed because one of the foreign rows also has AYT 8, but for day 9.
    const QSqlRecord h = row("SELECT * FROM refhistkeringanan WHERE REFHISTKERINGANAN_AYT = 8 "
                             "AND REFHISTKERINGANAN_HRP IS NULL");
    // The sum below filters on amounts under 10, which picks just the foreign rows with 5 and 6.
    EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPLAMA"), Decimal(279000));
    EXPECT_EQ(money(h, "REFHISTKERINGANAN_BULAMA"), Decimal(11160));
    EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPBARU"), Decimal(251100));
    EXPECT_EQ(money(h, "REFHISTKERINGANAN_PCRING"), Decimal(10));
    EXPECT_EQ(scalar("SELECT SUM(REFHISTKERINGANAN_RPLAMA) FROM refhistkeringanan WHERE REFHISTKERINGANAN_RPLAMA < 10")
                  .toInt(),
              11)
        << "the other records' rows are untouched";
}

TEST_P(GroundwaterReductionTest, RefusedLookupLeavesNothingToSave)
{
    struct Case {
        const char *name;
        const char *record; // columns of the March record; null: none
        const char *percent;
        const char *message;
    };
    const QList<Case> cases{
        {"no record", nullptr, "", "Pendataan Belum Pernah Dilakukan, Silahkan Menghubungi Bagian Pendaftaran...!!!"},
        {"paid", "NOSSP = 'SSP-1'", "", "Data Tidak Dapat Diubah, Karena Sudah dalam Proses Selanjutnya...!!!"},
        {"assessed", "NOSKP = 4", "", "Data Tidak Dapat Diubah, Karena Sudah dalam Proses Selanjutnya...!!!"},
        {"percent above 100", "", "101", "Keringanan harus antara 0 sampai 100 %...!!!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *table : {"sptibt", "refhistkeringanan", "tblhistoriproses"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(table));
        // Tests the pointer, not the text: null means no record, while an empty string still adds
        // a plain one.
        if (c.record)
            addRecord(c.record);
        openReduction();
        reduce(c.percent);
        EXPECT_TRUE(script.texts().contains(c.message));
        // Pressed twice because the first refusal must not leave the window in a state where a
        // second press gets through.
        press("btsimpan");
        press("btsimpan");
        EXPECT_FALSE(savedShown());
        EXPECT_EQ(count("sptibt"), c.record ? 1 : 0);
        EXPECT_EQ(count("refhistkeringanan"), 0);
        EXPECT_EQ(count("tblhistoriproses"), 0);
        if (c.record) {
            EXPECT_EQ(money(record(), "PAJAK"), Decimal(279000));
        }
        delete driven();
    }
}

TEST_P(GroundwaterReductionTest, DayCountsOnlyWhenTicked)
{
    struct Case {
        const char *name;
        bool withMonthly; // a monthly record beside the daily one of the 7th
        int day;          // 0: box not ticked
        bool found;
    };
    // An unticked day also finds a record that has a day. With a ticked day the record must match
    // it: the 7th is taken in preference to the monthly record beside it, and the 9th finds
    // nothing.
    const QList<Case> cases{
        {"unticked finds the daily record", false, 0, true},
        {"ticked on its day", true, 7, true},
        {"ticked on another day", false, 9, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        runSql(recordDb(), "DELETE FROM sptibt");
        if (c.withMonthly)
            addRecord();
        const QVariant daily = addRecord(QString(), 7);
        openReduction();
        reduce("50", c.day);
        if (c.found)
            press("btsimpan");
        // Read by id, since two records of the same month can exist here. A record that was not
        // found must keep its 279000.
        EXPECT_EQ(money(row("SELECT PAJAK FROM sptibt WHERE id = ?", {daily}), "PAJAK"),
                  Decimal(c.found ? 139500 : 279000));
        if (c.withMonthly) {
            EXPECT_EQ(money(row("SELECT PAJAK FROM sptibt WHERE HRP IS NULL"), "PAJAK"), Decimal(279000));
        }
        delete driven();
    }
}

TEST_P(GroundwaterReductionTest, FailedSaveWritesNothingAndCanBeRepeated)
{
    const QVariant id = addRecord();
    openReduction();
    reduce("50");
    // With its table renamed the writing of the band rows fails. The record, history and process
    // log must then be unchanged too, so the save has to succeed or fail as a whole.
    runSql(recordDb(), "ALTER TABLE tblairtanahdetil RENAME TO tblairtanahdetil_away");
    press("btsimpan");
    EXPECT_FALSE(savedShown());
    EXPECT_EQ(money(record(), "PAJAK"), Decimal(279000));
    EXPECT_EQ(count("refhistkeringanan"), 0);
    EXPECT_EQ(count("tblhistoriproses"), 0);

    runSql(recordDb(), "ALTER TABLE tblairtanahdetil_away RENAME TO tblairtanahdetil");
    // Neither the lookup nor the percent is repeated; the window must keep what was entered after
    // a failed save.
    press("btsimpan");
    EXPECT_TRUE(savedShown());
    EXPECT_EQ(money(record(), "PAJAK"), Decimal(139500));
    EXPECT_EQ(count("refhistkeringanan"), 1);
    EXPECT_EQ(storedBands(id).size(), 3);
}

} // namespace
