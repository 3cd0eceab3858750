/*
 * Covers daily records of semi-permanent advertising, from typing them in to reopening them out of
 * the tax-data search. The first test enters one worked example, saves it, then loads the same day
 * again to change the reduction or the contract value, reading the tax from sptre after each save.
 * The second inserts rows by SQL, places the search result on one of them and lets
 * BukaFormPendataan choose the window from that row's contents. Both rely on the price and score
 * set in SetUp, from which the tax of 1.125.000 follows.
 */
#include "advertising_window_fixture.h"

#include "advertising/advertising_windows.h"
#include "returns/buka_form_pendataan.h"
#include "returns/fpendataancari_search.h"

namespace {

const QString kSimpan = "APAKAH DATA AKAN Di SAVE?";

// The semi-permanent window: the 2016 permanent window turned into daily
// records with days of display, and the tax-data search reopening each kind
// of advertising record in its own window.
class SemiPermanentAdvertisingTest : public AdvertisingWindowTest {
protected:
    void SetUp() override
    {
        AdvertisingWindowTest::SetUp();
        // The base SetUp returns normally even after a skip or a fatal failure, so the updates
        // below need this check.
        if (IsSkipped() || HasFatalFailure())
            return;
        // the worked example: base price 50.000 at 25 %, NS 1,5
        runSql(recordDb(), "UPDATE tblrnd_baru SET TARIF = 50000 WHERE JEN = 101");
        // Price and score are fixed here so that the expected amounts do not depend on the
        // reference data in the database.
        runSql(recordDb(), "UPDATE refkawasan SET refkawasan_skor = 1 WHERE refkawasan_id = 2");
    }

    // 2 m × 3 m on an economic road (1), one side (2), low (2), ten days.
    void enterWorkedExample()
    {
        pickAccount("Reklame Billboard Semi Permanen");
        chooseText("cxDBLookupComboBox1", "JALAN EKONOMI");
        chooseText("cxDBLookupComboBox2", "SATU SISI KECIL");
        chooseText("cxDBLookupComboBox3", "RENDAH");
        typeAndLeave("cxDBMaskEdit7", "2");
        typeAndLeave("cxDBMaskEdit8", "3");
        pickDay("datepasangawal", QDate(2025, 3, 1));
        // Both ends count: 1 to 10 March is ten days, the 10 expected in lbljuhr.
        pickDay("datepasangakhir", QDate(2025, 3, 10));
    }

    // "Ubah Data" on the advertising record with this row id.
    QWidget *changeFromTaxDataSearch(const QVariant &id)
    {
        TaxDataFilter filter;
        // The filter finds all advertising records of the taxpayer, not one, so the wanted row
        // still has to be located by id afterwards.
        filter.ayt = "4";
        filter.numbers = "3001";
        const SearchBuild build = buildTaxDataSearch(filter, engineOf(recordDb()));
        EXPECT_TRUE(build.ok()) << build.error.toStdString();
        runTaxDataSearch(build.statement, "sptre");
        // BukaFormPendataan is given no record: it works from the row the search result stands on,
        // so this has to come before it.
        EXPECT_TRUE(module.ZQpendataanview->locate("id", id));
        // May be null when no window opens; the caller asserts on it.
        QWidget *window = BukaFormPendataan(main.get());
        if (window)
            track(window);
        return window;
    }
};
INSTANTIATE_ON_ENGINES(SemiPermanentAdvertisingTest);

} // namespace

TEST_P(SemiPermanentAdvertisingTest, TenDaysOfDisplayWithAndWithoutReductionAndContract)
{
    auto *window = openWindow<TFormpendataanreklamesemipermanen2016>();
    EXPECT_EQ(window->windowTitle(), "Form Pendataan Reklame Semi Permanen");
    EXPECT_EQ(text("cxButton4"), "  &Proses  >>");
    processDay("3001", "1", QDate(2025, 3, 1));
    EXPECT_EQ(child<QComboBox>("cxDBComboBox2")->currentText(), "I");
    enterWorkedExample();
    EXPECT_EQ(text("lbljuhr"), "10");
    press("cxButton5");
    // 2 m × 3 m × 10 days × 50.000 × NS 1,5 = 4.500.000, and 25 % of that is the tax of 1.125.000
    // below.
    EXPECT_EQ(text("eNSR"), "4.500.000,00");
    EXPECT_EQ(text("ePajak"), "1.125.000,00");
    press("btsimpan");
    EXPECT_EQ(script.texts(), QStringList{kSimpan});
    QSqlRecord r = recordOfDay(1);
    EXPECT_EQ(r.value("KDRE").toString(), "I");
    EXPECT_EQ(r.value("TAHUN_PERDA").toString(), "2016");
    // Kind "I" and year "2016" are shared with the incidental records of the 2016 window; this
    // mark is what tells them apart when a record is reopened.
    EXPECT_EQ(r.value("REKLAME_SEMIPERMANEN").toInt(), 1);
    EXPECT_EQ(r.value("BLP").toInt(), 3);
    EXPECT_EQ(money(r, "PAJAK"), Decimal(1125000));
    EXPECT_TRUE(auditRows().last().contains(" BL:3 Berhasil"));

    struct Case {
        const char *reduction;
        const char *contract;
        int tax;
        int reductionAmount;
    };
    // A reduction of 10 % takes 112.500 off 1.125.000 and leaves 1.012.500. A contract of
    // 8.000.000 replaces the computed value as the base: 25 % of it is 2.000.000, with no
    // reduction left over from the case before.
    const QList<Case> cases{{"10", "0", 1012500, 112500}, {"", "8000000", 2000000, 0}};
    for (const Case &c : cases) {
        press("btsimpan"); // "&Baru"
        script.shown.clear();
        processDay("3001", "1", QDate(2025, 3, 1));
        EXPECT_EQ(script.texts().size(), 2) << "found again on its day";
        typeOver("cxDBMaskEdit9", c.reduction);
        // Typing an empty text sends no key, so the old reduction stays selected until Delete
        // removes it. After "10" has been typed, the cursor is at the end and Delete changes
        // nothing.
        QTest::keyClick(child<QLineEdit>("cxDBMaskEdit9"), Qt::Key_Delete); // an empty reduction clears it
        QTest::keyClick(child<QLineEdit>("cxDBMaskEdit9"), Qt::Key_Tab);
        typeAndLeave("cxrpnilaikontrak", c.contract);
        press("btsimpan");
        r = recordOfDay(1);
        EXPECT_EQ(money(r, "PAJAK"), Decimal(c.tax)) << c.reduction << "/" << c.contract;
        EXPECT_EQ(money(r, "RPRINGAN"), Decimal(c.reductionAmount)) << c.reduction << "/" << c.contract;
    }
    // Both cases changed the record found on its day instead of adding one.
    EXPECT_EQ(count("sptre"), 1);

    // another day is another record; semi-permanent accounts only
    press("btsimpan");
    processDay("3001", "1", QDate(2025, 3, 2));
    child<QLineEdit>("cxButtonEdit1")->findChild<QAction *>("cxButtonEdit1Ellipsis")->trigger();
    auto *picker = qobject_cast<Tformpilihrekening *>(FindForm("formpilihrekening"));
    ASSERT_NE(picker, nullptr);
    // A failed locate means the account is not in the picker's list at all, so it cannot be chosen
    // by mistake.
    EXPECT_FALSE(picker->refrekening()->locate("NMREK", "Reklame Banner"));
    EXPECT_FALSE(picker->refrekening()->locate("NMREK", "Reklame Billboard"));
    enterWorkedExample();
    press("btsimpan");
    EXPECT_EQ(count("sptre"), 2);
}

TEST_P(SemiPermanentAdvertisingTest, TaxDataSearchReopensEachRecordInItsOwnWindow)
{
    registerAdvertisingWindows();
    main->show();
    // Rows differ in day, kind, year stamp and semi-permanent mark; the measures are those of the
    // worked example. MAX(id) is the row just inserted because nothing else inserts in between. No
    // PAJAK is given, so a tax found later was computed by a save.
    const auto addRecord = [](int day, const char *kind, const QVariant &tahunPerda, const QVariant &semiPermanent) {
        runSql(recordDb(),
               "INSERT INTO sptre (NOPOK, THP, BLP, HRP, KE, KDRE, TAHUN_PERDA, REKLAME_SEMIPERMANEN, PR, GOL, KEC, "
               "KEL, URS, PEM, ORG, PRG, KGT, DIN, BID, PEND, PAD, PJK, AYT, JEN, SUB, PANJANG, LEBAR, JUMREK, "
               "JUHR, KAW, IDX, SP, THSPT, BLSPT, HRSPT, THMRE, BLMRE, HRMRE, THARE, BLARE, HRARE) VALUES (3001, 25, "
               "3, ?, 1, ?, ?, ?, 'P', 2, 2, 4, 1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 101, 0, 2, 3, 1, 10, 1, 2, 2, 25, "
               "3, 1, 25, 3, 1, 25, 3, 10)",
               {day, QString::fromLatin1(kind), tahunPerda, semiPermanent});
        return scalar("SELECT MAX(id) FROM sptre");
    };
    struct Case {
        int day;
        QVariant id;
        const char *window;
        QString heading; // as its menu entry shows it
    };
    // The row's contents decide the window: for kind "I" the mark selects the semi-permanent one,
    // otherwise the year stamp separates the 2016 window from the older one; "M" and "A" go to the
    // other-advertising pair, again split by the stamp. Each row has its own day, so no two share
    // a key. All five exist before the loop starts, which keeps the count at five throughout.
    const QList<Case> cases{
        {7, addRecord(7, "I", "2016", 1), "Formpendataanreklamesemipermanen2016",
         "Entry Pendataan Pajak Reklame Semi Permanen 2016"},
        {8, addRecord(8, "I", "2016", QVariant()), "FormpendataanreklameInsidentil2016",
         "Entry Pendataan Pajak Reklame Insidentil  2016"},
        {9, addRecord(9, "I", QVariant(), QVariant()), "FormpendataanreklameInsidentil",
         "Entry Pendataan Pajak Reklame Insidentil"},
        {10, addRecord(10, "M", "2016", QVariant()), "FormpendataanreklameLainlain2016", ""},
        {11, addRecord(11, "A", QVariant(), QVariant()), "FormpendataanreklameLainlain", ""}, // account type 90
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        QWidget *window = changeFromTaxDataSearch(c.id);
        ASSERT_NE(window, nullptr) << script.texts().join(" / ").toStdString();
        EXPECT_EQ(window->objectName(), c.window);
        drive(window);
        EXPECT_EQ(text("enopok"), "3001");
        EXPECT_EQ(text("lblnamaform"), c.heading);
        EXPECT_EQ(child<QDateEdit>("datebulan")->date().month(), 3);
        EXPECT_EQ(child<QDateEdit>("datehari")->date().day(), c.day);
        EXPECT_FALSE(enabled("cxButton2")) << "prints only after a save";
        script.shown.clear();
        press("btsimpan");
        // The button was disabled after loading, so this save is what enabled it.
        EXPECT_TRUE(enabled("cxButton2"));
        EXPECT_EQ(count("sptre"), cases.size()) << "saved in place";
        closeWindow(window);
    }
    // the semi-permanent record kept its mark and tax of ten days
    const QSqlRecord semi = row("SELECT * FROM sptre WHERE id = ?", {cases.first().id});
    EXPECT_EQ(semi.value("REKLAME_SEMIPERMANEN").toInt(), 1);
    // Computed when the loop saved the record, since the insert left PAJAK out: the stored
    // measures give the same 1.125.000 as typing them.
    EXPECT_EQ(money(semi, "PAJAK"), Decimal(1125000));
}
