/*
 * Tests the groundwater window from typed volume to stored rows: the volume is split over price
 * bands, the tax and late interest are shown, and a save writes the tax record, its band rows, the
 * taxpayer's object and an audit row together. Further tests reload and change a record, make a
 * save fail halfway, let another workstation save first, and replace a reminder placeholder. Most
 * compare what the window shows with what the record database holds afterwards.
 */
#include "groundwater_fixture.h"

#include "db/db_error.h"
#include "save_race.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace {

INSTANTIATE_ON_ENGINES(GroundwaterWindowTest);

// The seeded bands 0-50, 50-500, 500-1000, 1000-2500 and from 2500, with the
// first classes (FNA 1, 1.15, 1.3, 1.45, 1.6) at the new object's 2000 per m3.
TEST_P(GroundwaterWindowTest, HitungSplitsTheVolumeOverTheBandsAndSaveStoresThem)
{
    // A band's amount is its volume times 2000 times its factor. For 600: 50 x 2000 x 1 = 100000,
    // 450 x 2000 x 1.15 = 1035000 and 100 x 2000 x 1.3 = 260000, together 1395000, of which 20 %
    // is 279000.
    struct Case {
        const char *volume;
        QStringList bands; // urut:volume:amount
        QList<int> nvol;   // NVOL1..5
        int tax;           // 20 % of the sum
    };
    const QList<Case> cases{
        {"600", {"1:50:100000", "2:450:1035000", "3:100:260000"}, {50, 450, 100, 0, 0}, 279000},
        // on a lower bound: that band gets its row with nothing in it
        {"500", {"1:50:100000", "2:450:1035000", "3:0:0"}, {50, 450, 0, 0, 0}, 227000},
        // beyond the last lower bound: the open top band takes the rest
        {"3000",
         {"1:50:100000", "2:450:1035000", "3:500:1300000", "4:1500:4350000", "5:500:1600000"},
         {50, 450, 500, 1500, 500},
         1677000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.volume);
        // Records and band rows go before each pass, but tbair stays. The later passes therefore
        // find the object the first one saved, and the count of 1 at the end shows that it is
        // reused.
        runSql(recordDb(), "DELETE FROM sptibt");
        runSql(recordDb(), "DELETE FROM tblairtanahdetil");
        openWindow();
        enterVolume(c.volume);
        EXPECT_EQ(bandRowsShown(), c.bands.size());
        // The second box includes interest. It equals the plain tax here because the return counts
        // as received in time.
        EXPECT_EQ(text("cxDBCurrencyEdit1"), Decimal(c.tax).format(Decimal::indonesian()));
        EXPECT_EQ(text("cxedtpajak"), Decimal(c.tax).format(Decimal::indonesian())) << "received in time";
        press("btsimpan");
        EXPECT_TRUE(savedShown());

        const QSqlRecord r = record();
        EXPECT_EQ(money(r, "VOLUM"), Decimal(QString(c.volume).toInt()));
        EXPECT_EQ(money(r, "PAJAK"), Decimal(c.tax));
        EXPECT_EQ(money(r, "BUSPT"), Decimal());
        // NVOL1 to NVOL5 are filled for all five bands, with 0 for the unused ones, whereas band
        // rows exist only up to the last band reached.
        for (int i = 0; i < c.nvol.size(); ++i)
            EXPECT_EQ(money(r, QStringLiteral("NVOL%1").arg(i + 1).toLatin1().constData()), Decimal(c.nvol[i]))
                << i + 1;
        EXPECT_EQ(storedBands(r.value("id")), c.bands);
        EXPECT_EQ(money(row("SELECT HRGA1 FROM tbair WHERE NOPOK = ?", {kNopok}), "HRGA1"), Decimal(2000));
        EXPECT_EQ(count("tbair"), 1) << "one object per taxpayer";
        delete driven();
    }
}

TEST_P(GroundwaterWindowTest, EmptyVolumeIsAskedForAndComputesNothing)
{
    // The period is processed without a volume, so the button has nothing to split; the message is
    // followed by the focus moving to the box to be filled.
    openWindow();
    processPeriod(QString::number(kNopok), kMarch);
    press("btnHitung");
    EXPECT_EQ(script.last(), "Volume diisi dahulu");
    EXPECT_EQ(bandRowsShown(), 0);
    EXPECT_TRUE(child<QWidget>("evolume")->hasFocus());
}

TEST_P(GroundwaterWindowTest, ReceivedDateRecomputesTheInterest)
{
    openWindow();
    enterVolume("600");
    // Interest is 2 % of the tax for each month late: 279000 x 0.02 x 2 = 11160, which brings the
    // amount due to 290160.
    pickDay("cxDateterimaspt", QDate(2025, 5, 16)); // two months late
    EXPECT_EQ(text("edbbungaspt"), Decimal(11160).format(Decimal::indonesian()));
    EXPECT_EQ(text("cxedtpajak"), Decimal(290160).format(Decimal::indonesian()));
    press("btsimpan");
    EXPECT_EQ(money(record(), "BUSPT"), Decimal(11160));
}

TEST_P(GroundwaterWindowTest, ReloadedRecordShowsItsBandsAndSaveReplacesThem)
{
    openWindow();
    enterVolume("600");
    press("btsimpan");
    // Kept to prove that the second save updates this record and swaps its band rows, instead of
    // adding a record with rows of its own.
    const QVariant id = record().value("id");
    runSql(recordDb(), "UPDATE tbair SET HRGA1 = 3000"); // the stored object's price counts

    processPeriod(QString::number(kNopok), kMarch); // "SPT Sudah pernah ...", change: Yes
    EXPECT_TRUE(script.texts().contains("SPT Sudah pernah Diinputkan...."));
    EXPECT_EQ(bandRowsShown(), 3);
    EXPECT_EQ(text("evolume"), "600,00");
    EXPECT_FALSE(child<QWidget>("enopok")->isEnabled()) << "the key stays as loaded";
    EXPECT_FALSE(child<QWidget>("cxHarga")->isEnabled());
    // Leaving the box is enough to compute again, without the button. 40 m3 fits in the first
    // band: 40 x 3000 x 1 = 120000, and 20 % of it is 24000.
    typeAndLeave("evolume", "40");
    EXPECT_EQ(bandRowsShown(), 1) << "the changed volume is computed again";
    press("btsimpan");
    EXPECT_TRUE(savedShown());
    EXPECT_EQ(count("sptibt"), 1);
    // The three rows of the first save must be gone; a leftover would still belong to this id and
    // make the list longer.
    EXPECT_EQ(storedBands(id), QStringList{"1:40:120000"});
    EXPECT_EQ(money(record(), "PAJAK"), Decimal(24000));
    EXPECT_TRUE(auditRows().last().endsWith("| Update Data"));
}

TEST_P(GroundwaterWindowTest, TwoRecordsOfOneMonthKeepTheirOwnBands)
{
    openWindow();
    enterVolume("600");
    press("btsimpan");
    // Same taxpayer and month, but with day 7 it is a different record, so no change question
    // stands in the way and the save inserts.
    processPeriod(QString::number(kNopok), QDate(2025, 3, 1), 7); // a daily record of March
    typeAndLeave("evolume", "40");
    press("btnHitung");
    press("btsimpan");
    // Ids grow with insertion, so the monthly record comes first with the three bands of 600 m3,
    // then the daily one with 40 x 2000 = 80000.
    QSqlQuery ids = runSql(recordDb(), "SELECT id FROM sptibt ORDER BY id");
    ASSERT_TRUE(ids.next());
    EXPECT_EQ(storedBands(ids.value(0)).size(), 3);
    ASSERT_TRUE(ids.next());
    EXPECT_EQ(storedBands(ids.value(0)), QStringList{"1:40:80000"});
}

TEST_P(GroundwaterWindowTest, FailureWhileWritingBandRowsLeavesNothing)
{
    openWindow();
    enterVolume("600");
    // Renaming the table lets the save begin and then fail at the band rows. The counts of 0 below
    // show that the record, object and audit rows are rolled back with them.
    runSql(recordDb(), "ALTER TABLE tblairtanahdetil RENAME TO tblairtanahdetil_away");
    press("btsimpan");
    EXPECT_FALSE(savedShown());
    EXPECT_NE(script.last(), "APAKAH DATA AKAN Di SAVE?") << "the database's message is shown";
    EXPECT_EQ(count("sptibt"), 0);
    EXPECT_EQ(count("tbair"), 0);
    EXPECT_EQ(count("tblhistoriproses"), 0);
    EXPECT_EQ(text("btsimpan"), "&Simpan") << "the typed record stays to be saved again";

    // With the table back, the same window saves without any retyping, so the failed attempt must
    // not have marked the record as stored.
    runSql(recordDb(), "ALTER TABLE tblairtanahdetil_away RENAME TO tblairtanahdetil");
    press("btsimpan");
    EXPECT_TRUE(savedShown());
    EXPECT_EQ(storedBands(record().value("id")).size(), 3);
    EXPECT_EQ(count("tbair"), 1);
}

// A reminder placeholder of March: HRSPT 1, no turnover, entered in March.
struct PlaceholderCase {
    const char *name;
    const char *marks; // further columns of the row
    // Whether processing offers the removal at all. A payment, an assessment or a turnover on the
    // row rules it out, and the answer below is then not used.
    bool asked;
    QMessageBox::StandardButton answer;
    const char *meanwhile; // done elsewhere between Processing and the save
    bool replaced;         // by the save of the new record
};

// The placeholder goes with the save of the record that replaces it, in its
// transaction: Processing alone, an abandoned window or a refused save leave it.
TEST_P(GroundwaterWindowTest, PlaceholderIsReplacedByItsRowOnlyWhenAskedUnlockedAndSaved)
{
    // Only a row that is unpaid, unassessed and without turnover may be replaced, and it must
    // still be so at the save: the second case sets RPOMZ to 7 after the yes and expects a
    // refusal.
    const QList<PlaceholderCase> cases{
        {"answered yes", "", true, QMessageBox::Yes, "", true},
        {"answered yes, filled elsewhere before the save", "", true, QMessageBox::Yes, "UPDATE sptibt SET RPOMZ = 7",
         false},
        {"answered no", "", true, QMessageBox::No, "", false},
        {"paid", ", NOSSP = 'SSP-1'", false, QMessageBox::Yes, "", false},
        {"assessed", ", NOSKP = 12", false, QMessageBox::Yes, "", false},
        {"with a turnover", ", RPOMZ = 5", false, QMessageBox::Yes, "", false},
    };
    for (const PlaceholderCase &c : cases) {
        SCOPED_TRACE(c.name);
        runSql(recordDb(), "DELETE FROM sptibt");
        runSql(recordDb(), "DELETE FROM tblhistoriproses");
        runSql(recordDb(),
               "INSERT INTO sptibt (NOPOK, THP, BLP, HRSPT, HRESPT, BLESPT, RPOMZ) "
               "VALUES (?, 25, 3, 1, 0, 3, 0)",
               {kNopok});
        // The statement has no WHERE, so it must run while the placeholder is the only row; the
        // daily record is inserted afterwards and stays unmarked. Empty marks leave a harmless
        // HRSPT = 1.
        runSql(recordDb(), QStringLiteral("UPDATE sptibt SET HRSPT = 1%1").arg(c.marks));
        const QVariant placeholder = record().value("id");
        // a daily record of the period that the removal may not reach
        runSql(recordDb(), "INSERT INTO sptibt (NOPOK, THP, BLP, HRP, HRSPT, RPOMZ) VALUES (?, 25, 3, 9, 1, 0)",
               {kNopok});
        openWindow();
        script.shown.clear();
        // True when the window goes on to a new record, which takes both the question and a yes.
        // In the other cases the stored row is treated like any existing record.
        const bool starts = c.asked && c.answer == QMessageBox::Yes;
        if (c.asked)
            script.answer(c.answer);
        // Answers are taken in the order the questions appear, so the removal answer is queued
        // before this one. A no to both leaves the row as it was.
        if (!starts)
            script.answer(QMessageBox::No); // "APAKAH DATA AKAN DIUBAH?" of a record still there
        processPeriod(QString::number(kNopok), kMarch);
        EXPECT_EQ(script.texts().contains("APAKAH DATA SPTPD TEGURAN AKAN DIHAPUS?"), c.asked);
        EXPECT_EQ(script.texts().contains("SPT Sudah pernah Diinputkan...."), !starts);
        EXPECT_EQ(count("sptibt"), 2) << "Processing removes nothing";
        EXPECT_EQ(count("tblhistoriproses"), 0);
        if (starts) {
            // An empty string means that nobody else touches the row; the first character tells
            // the two apart.
            if (*c.meanwhile)
                runSql(recordDb(), c.meanwhile);
            typeAndLeave("evolume", "600");
            press("btnHitung");
            // Messages from processing are dropped, so that the refusal looked for at the end can
            // only come from the save.
            script.shown.clear();
            press("btsimpan");
        }
        // The count is 2 either way: the daily record plus either the placeholder or its
        // replacement. The id and the volume below tell which one it is.
        EXPECT_EQ(count("sptibt"), 2);
        // COALESCE treats a NULL day like 0, so this picks the monthly row and leaves out the
        // daily one with HRP 9.
        const QSqlRecord r = row("SELECT * FROM sptibt WHERE NOPOK = ? AND COALESCE(HRP, 0) = 0", {kNopok});
        EXPECT_EQ(r.value("id") != placeholder, c.replaced);
        EXPECT_EQ(r.value("VOLUM").toInt(), c.replaced ? 600 : 0);
        const QStringList audit = auditRows();
        if (c.replaced) {
            // The replacing save writes two audit rows in this order, removal and then input. A
            // refused save or a no must leave none, not even the removal.
            ASSERT_EQ(audit.size(), 2);
            EXPECT_TRUE(audit.first().startsWith("Hapus Data Teguran sptibt TH:25 BL:3"))
                << audit.first().toStdString();
            EXPECT_TRUE(audit.last().endsWith("| Input Data")) << audit.last().toStdString();
        } else {
            EXPECT_TRUE(audit.isEmpty()) << audit.join(" / ").toStdString();
        }
        if (starts && !c.replaced) {
            EXPECT_TRUE(script.texts().contains("SPT Sudah pernah Diinputkan....")) << "the save is refused";
        }
        delete driven();
    }
}

TEST_P(GroundwaterWindowTest, SaveOfARecordChangedElsewhereIsRefusedAndWritesNothing)
{
    openWindow();
    enterVolume("600");
    press("btsimpan");
    const QVariant id = record().value("id");
    processPeriod(QString::number(kNopok), kMarch);
    typeAndLeave("evolume", "40");

    // The other save has to fall between loading and saving here; before the load, the window
    // would simply have read the changed row.
    SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    other.saveRow("sptibt", id, {{"NOSPT", "LAIN"}});
    press("btsimpan");
    EXPECT_EQ(script.last(), QString::fromUtf8(SaveConflict::kMessage));
    // Three rows are those of 600 m3. A single one would mean that the bands were replaced before
    // the conflict was noticed.
    EXPECT_EQ(storedBands(id).size(), 3) << "the band rows stay as the other save left them";
    EXPECT_EQ(money(record(), "VOLUM"), Decimal(600));
    EXPECT_EQ(text("evolume"), "40,00") << "the typed volume stays";
}

TEST_P(GroundwaterWindowTest, TaxDataSearchReopensTheRecordComputed)
{
    main->show();
    openWindow();
    enterVolume("600");
    press("btsimpan");
    // The window is closed first, so the search has to open a new one and fill it from the stored
    // record alone.
    delete driven();

    ASSERT_TRUE(changeThroughTaxDataSearch("formperhitunganairtanah"));
    EXPECT_EQ(bandRowsShown(), 3) << "opened with its bands computed";
    EXPECT_EQ(text("enopok"), QString::number(kNopok));
    EXPECT_EQ(text("cxedtpajak"), Decimal(279000).format(Decimal::indonesian()));
    // Shows that the reopened record is fully editable: the new volume is computed on leaving the
    // box and saved over the same row, with the tax of the 3000 m3 case above.
    typeAndLeave("evolume", "3000");
    press("btsimpan");
    EXPECT_TRUE(savedShown());
    EXPECT_EQ(count("sptibt"), 1);
    EXPECT_EQ(money(record(), "PAJAK"), Decimal(1677000));
}

} // namespace
