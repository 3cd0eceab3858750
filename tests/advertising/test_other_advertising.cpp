/*
 * Drives the windows for advertising recorded under a kind letter through the same widgets a clerk
 * uses, and compares what they show with the sptre row they save. A test first loads a key with
 * the letter, then types measures where the tax depends on them, then saves with btsimpan and
 * reads the row back by its letter. After a save the same button reads "&Baru", so one more press
 * is needed before the next key can be loaded. Expected amounts rest on the reference prices, one
 * of which a test sets itself.
 */
#include "advertising_window_fixture.h"

namespace {

// The other-advertising windows: a kind letter beside the daily key, no
// scores, the account type's strategic value and display period.
class OtherAdvertisingTest : public AdvertisingWindowTest {
protected:
    // Types the kind letter, taxpayer, location and period day and presses "&Cari".
    void search(const QString &kind, const QString &nopok, const QDate &day)
    {
        // The letter is typed as keystrokes into the combo's line edit, so letters outside the
        // list and small letters reach the window too. The selected old letter is replaced by the
        // first key. An empty kind sends no key and leaves the old letter standing, so an empty
        // kind can only be tested while the box is still empty.
        auto *letter = child<QComboBox>("cxkdre");
        letter->lineEdit()->selectAll();
        QTest::keyClicks(letter->lineEdit(), kind);
        processDay(nopok, "1", day);
    }

    // Filters on the letter alone, not on taxpayer or day, so a test should keep one row per kind
    // for the result to be unambiguous.
    static QSqlRecord recordOfKind(const QString &kind)
    {
        return row("SELECT * FROM sptre WHERE KDRE = ? ORDER BY id", {kind});
    }
};
INSTANTIATE_ON_ENGINES(OtherAdvertisingTest);

} // namespace

TEST_P(OtherAdvertisingTest, VehicleTakesItsAccountTypeAndSavesWithoutQuestionOrAudit)
{
    // an incidental record of the same day and location is another record
    runSql(recordDb(),
           "INSERT INTO sptre (NOPOK, THP, BLP, HRP, KE, KDRE, PAJAK) VALUES (3001, 25, 3, 1, 1, 'I', 777)");
    auto *window = openWindow<TFormpendataanreklameLainlain>();
    EXPECT_EQ(window->windowTitle(), "Form Pendataan Reklame Melekat/Selebaran/Berjalan/Udara/suaRa/Peragaan");
    EXPECT_EQ(text("cxButton4"), "&Cari");

    search("B", "3001", QDate(2025, 3, 1));
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    // the first account of the vehicle type, displayed the whole year
    EXPECT_EQ(text("lblrekening"), "Reklame Berjalan pada Kendaraan");
    // The period day is 1 March, yet the display runs over the whole calendar year: 1 January to
    // 31 December 2025, both ends counted, gives the 365 below.
    EXPECT_EQ(child<DateBox>("datepasangawal")->value(), QDate(2025, 1, 1));
    EXPECT_EQ(child<DateBox>("datepasangakhir")->value(), QDate(2025, 12, 31));
    EXPECT_EQ(text("lbljuhr"), "365");
    EXPECT_EQ(text("cxDBMaskEdit10"), "2,50");
    typeAndLeave("cxDBMaskEdit7", "2");
    typeAndLeave("cxDBMaskEdit8", "1");
    EXPECT_EQ(text("cxDBTextEdit8"), "JML 1 BH, 2M X 1M ");
    press("cxButton5");
    // 365/365 days × 1 × NITI 2,5 × 25.000 × 2 m × 1 m × 25 %
    EXPECT_EQ(text("ePajak"), "31.250,00");

    press("btsimpan");
    EXPECT_TRUE(script.texts().isEmpty()) << "no question";
    // The seeded 'I' row plus the new 'B' row. Both share taxpayer, day and location, so the
    // letter has to be part of the key or the seeded row would be overwritten.
    EXPECT_EQ(count("sptre"), 2);
    const QSqlRecord r = recordOfKind("B");
    const QList<QPair<const char *, int>> numbers{{"BLP", 3}, {"HRP", 1}, {"KE", 1}, {"JEN", 85}, {"JUHR", 365}};
    for (const auto &[field, value] : numbers)
        EXPECT_EQ(r.value(field).toInt(), value) << field;
    EXPECT_EQ(money(r, "PAJAK"), Decimal(31250));
    EXPECT_EQ(money(r, "NITI"), *Decimal::parse("2.5"));
    // NULL here is what tells the record from one of the 2016 window, which stamps "2016".
    EXPECT_TRUE(r.value("TAHUN_PERDA").isNull());
    EXPECT_TRUE(auditRows().isEmpty());
    EXPECT_EQ(money(recordOfKind("I"), "PAJAK"), Decimal(777)) << "the other kind's row is untouched";

    // the same letter finds it again with one question
    press("btsimpan"); // "&Baru"
    search("B", "3001", QDate(2025, 3, 1));
    EXPECT_EQ(script.texts(), QStringList{"SPT Sudah pernah Diinputkan....!!, APAKAH DATA AKAN DIUBAH?"});
    EXPECT_EQ(text("cxButtonEdit1"), "1.20.5.0.0.1.0.4.1.1.4.85.0");
}

TEST_P(OtherAdvertisingTest, RefusalsComeInTheirOrder)
{
    // 3003 exists, but its second argument makes the window refuse it with the same words as the
    // unknown 9999.
    addTaxpayer(3003, 3);
    struct Case {
        QString kind;
        QString nopok;
        QString message;
    };
    // Each case has one wrong input and expects one message. The empty kind comes first because
    // the box still has to be empty for it.
    const QList<Case> cases{
        {"", "3001", "Jenis Reklame Tidak Boleh Kosong !!!"},
        // only the letters of other advertising
        {"X", "3001", "Jenis Reklame harus salah satu dari M, S, B, U, R, P, A !!!"},
        {"T", "3001", "Jenis Reklame harus salah satu dari M, S, B, U, R, P, A !!!"},
        {"M", "", "Nopok Harus Diisi !!!"},
        {"M", "9999", "WP Bukan Golongan Reklame...!!!"},
        {"M", "3003", "WP Bukan Golongan Reklame...!!!"},
    };
    openWindow<TFormpendataanreklameLainlain>();
    for (const Case &c : cases) {
        script.shown.clear();
        search(c.kind, c.nopok, QDate(2025, 3, 1));
        EXPECT_EQ(script.texts(), QStringList{c.message}) << c.nopok.toStdString();
        // A refused search leaves the window idle: the button still offers a new record instead of
        // a save.
        EXPECT_EQ(text("btsimpan"), "&Baru");
    }
    EXPECT_EQ(count("sptre"), 0);

    // a small letter is the capital one
    script.shown.clear();
    search("m", "3001", QDate(2025, 3, 1));
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    press("btsimpan");
    EXPECT_EQ(recordOfKind("M").value("KDRE").toString(), "M");
}

TEST_P(OtherAdvertisingTest, ThePermitIsTheIncidentalOneNamingTheAccountOnly)
{
    installShippedTemplates(loginState().FolderDataAplikasi);
    auto *window = openWindow<TFormpendataanreklameLainlain>();
    search("B", "3001", QDate(2025, 3, 1));
    // Printing is enabled by the save, so the record is stored before the permit is asked for.
    press("btsimpan");
    ASSERT_TRUE(enabled("cxButton2"));
    script.shown.clear();
    press("cxButton2");
    const QAbstractItemModel *header = mainReports().ZQvreport();
    ASSERT_EQ(header->columnCount(), 1) << "no sides: nothing is scored";
    EXPECT_EQ(header->headerData(0, Qt::Horizontal).toString(), "nmrek");
    const QString permit = printed(window);
    for (const char *shownText : {"IZIN PENYELENGGARAAN REKLAME INSIDENTIL", "Reklame Berjalan pada Kendaraan"})
        EXPECT_TRUE(permit.contains(QLatin1String(shownText))) << shownText << "\n" << permit.toStdString();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
}

TEST_P(OtherAdvertisingTest, AirAdvertisingCountsAsOneByOneAndThe2016WindowStamps)
{
    // Sets the price for account type 86, so the expected tax below does not hang on the price
    // that comes with the reference data.
    runSql(recordDb(), "UPDATE tblrnd_baru SET TARIF = 400000 WHERE JEN = 86");
    openWindow<TFormpendataanreklameLainlain2016>();
    search("U", "3001", QDate(2025, 2, 1));
    EXPECT_EQ(text("lblrekening"), "Reklame Udara");
    EXPECT_EQ(text("lbljuhr"), "28") << "the period month";
    typeAndLeave("cxDBMaskEdit7", "5");
    // The width of 3 has no effect: LUAS becomes 5 × 1, and the tax takes neither typed measure.
    typeAndLeave("cxDBMaskEdit8", "3");
    typeAndLeave("cxDBMaskEdit9", "50");
    // cxButton5 is not pressed before this save, so the stored amounts show that saving computes
    // the tax itself.
    press("btsimpan");
    const QSqlRecord r = recordOfKind("U");
    EXPECT_EQ(r.value("TAHUN_PERDA").toString(), "2016");
    EXPECT_EQ(money(r, "LUAS"), Decimal(5)) << "length × 1";
    // 28 days × NITI 4,5 × 400.000 (2016 price) × 1 × 1 × 25 % = 12.600.000, half reduced
    EXPECT_EQ(money(r, "PAJAK"), Decimal(6300000));
    EXPECT_EQ(money(r, "RPRINGAN"), Decimal(6300000));
}
