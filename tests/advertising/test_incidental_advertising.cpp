/*
 * Drives the incidental advertising windows, older and 2016, where a record belongs to one day
 * instead of a whole year. Processing takes taxpayer, location, month and day; then the banner's
 * size and display period are entered, the days are counted with both ends included, and the save
 * computes the tax and writes one sptre row. The first test follows that row on into the permit
 * and the removal order. Rows are looked up by their day, and script holds the dialog texts since
 * it was last cleared.
 */
#include "advertising_window_fixture.h"

namespace {

const QString kSudah = "SPT Sudah pernah Diinputkan....";
const QString kUbah = "APAKAH DATA AKAN DIUBAH?";
const QString kSimpan = "APAKAH DATA AKAN Di SAVE?";

// The incidental windows: daily records at a venue. The banner is priced at
// 1.500 per square metre and day at 25 % (seeded account 79).
class IncidentalAdvertisingTest : public AdvertisingWindowTest {};
INSTANTIATE_ON_ENGINES(IncidentalAdvertisingTest);

} // namespace

TEST_P(IncidentalAdvertisingTest, BannerForThreeDaysIsComputedSavedAndPrinted)
{
    installShippedTemplates(loginState().FolderDataAplikasi);
    auto *window = openWindow<TFormpendataanreklameInsidentil>();
    EXPECT_EQ(window->windowTitle(), "Form Pendataan Reklame Insidentil");
    EXPECT_EQ(text("cxButton4"), "&Cari");
    EXPECT_FALSE(child("cxDBMaskEdit5")->isVisibleTo(window)) << "no height field";

    processDay("3001", "1", QDate(2025, 12, 1));
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(child<QComboBox>("cxDBComboBox2")->currentText(), "I");
    EXPECT_EQ(child<DateBox>("cxDatebatasspt")->value(), QDate(2026, 1, 10)) << "December: 10 January";
    EXPECT_FALSE(enabled("datehari")) << "the key stays as found";

    // The last argument is the reduction in percent; the tests that leave it out get the full tax.
    enterBanner(QDate(2025, 12, 1), QDate(2025, 12, 3), "10");
    EXPECT_EQ(text("lbljuhr"), "3");
    press("cxButton5");
    // X = 3 days × 1 × NS 2,5 × 1.500 × 10 m² × 25 % = 28.125; the reduction
    // is rounded after the percent: 2.812,5 → 2.812, the tax 25.312,5 → 25.312
    EXPECT_EQ(text("ePajak"), "25.312,00");
    EXPECT_EQ(text("eRpKeringanan"), "2.812,00");

    press("btsimpan");
    EXPECT_EQ(script.texts(), QStringList{kSimpan});
    QSqlRecord r = recordOfDay(1);
    // The key is month 12 and day 1. The last day of the display, 3 December 2025, is stored apart
    // from it in THMRE, BLMRE and HRARE, beside the 3 counted days.
    const QList<QPair<const char *, QVariant>> stored{{"BLP", 12},   {"HRP", 1},    {"KE", 1},
                                                      {"JUHR", 3},   {"JEN", 79},   {"REFPANGGUNG_ID", 1},
                                                      {"THMRE", 25}, {"BLMRE", 12}, {"HRARE", 3}};
    for (const auto &[field, value] : stored)
        EXPECT_EQ(r.value(field).toInt(), value.toInt()) << field;
    EXPECT_EQ(r.value("KDRE").toString(), "I");
    EXPECT_EQ(r.value("LOKASI").toString(), "LAPANGAN MERDEKA");
    EXPECT_TRUE(r.value("KDJLN").isNull());
    EXPECT_TRUE(r.value("NAIK").isNull());
    EXPECT_TRUE(r.value("TAHUN_PERDA").isNull());
    EXPECT_EQ(money(r, "PAJAK"), Decimal(25312));
    EXPECT_EQ(money(r, "RPRINGAN"), Decimal(2812));
    // 112.500 is the value before the 25 %: 3 × 2,5 × 1.500 × 10. Tax and reduction are rounded
    // separately, to 25.312 and 2.812, so together they make 28.124 and not 28.125.
    EXPECT_EQ(money(r, "NISEWA"), Decimal(112500));
    EXPECT_EQ(auditRows(), QStringList{"Entri data Pendataan " + kBanner
                                       + " TH:25 BL:12 Berhasil, Nopok :2.3001.2.4 | Operator Satu | Input Data"});

    // the permit prints the saved day only, with its height class
    runSql(recordDb(), "INSERT INTO sptre (NOPOK, THP, BLP, HRP, KE, KDRE, NOIZIN) "
                       "VALUES (3001, 25, 12, 2, 1, 'I', 'SPANDUK HARI LAIN')");
    EXPECT_TRUE(enabled("cxButton2"));
    script.shown.clear();
    press("cxButton2");
    const QString permit = printed(window);
    // the display period as the office writes its dates
    for (const char *shownText : {"IZIN PENYELENGGARAAN REKLAME INSIDENTIL", "HOTEL NOMOR 3001", "SAMPAI 3 M",
                                  "Reklame Banner", "01/12/2025 s.d. 03/12/2025", "3 hari"})
        EXPECT_TRUE(permit.contains(QLatin1String(shownText))) << shownText << "\n" << permit.toStdString();
    EXPECT_FALSE(permit.contains("SPANDUK HARI LAIN"));

    // the removal order wants its letter number; the group stays until then
    press("cxButton7");
    // A second press leaves the group open instead of hiding it again.
    press("cxButton7");
    EXPECT_TRUE(child("grpPerintahPengambilan")->isVisible());
    QTest::keyClick(child<QLineEdit>("nosurat"), Qt::Key_Return);
    // The list can be empty only if the permit's preview is already gone, since that one would be
    // counted here as well.
    EXPECT_TRUE(window->findChildren<ReportPreview *>().isEmpty()) << "no number, no order";
    EXPECT_TRUE(child("grpPerintahPengambilan")->isVisible());
    typeOver("nosurat", "503/12/2025");
    QTest::keyClick(child<QLineEdit>("nosurat"), Qt::Key_Return);
    EXPECT_TRUE(printed(window).contains("503/12/2025"));
    EXPECT_FALSE(child("grpPerintahPengambilan")->isVisible());
}

TEST_P(IncidentalAdvertisingTest, EachDayIsItsOwnRecordAndOnlyASavePrints)
{
    openWindow<TFormpendataanreklameInsidentil>();
    // Taxpayer, location, year and month are the same for both days, so HRP alone keeps the rows
    // apart. The button is pressed twice in each pass: once to save, once to make the window ready
    // for the next key.
    for (int day : {1, 2}) {
        processDay("3001", "1", QDate(2025, 3, day));
        enterBanner(QDate(2025, 3, day), QDate(2025, 3, day));
        press("btsimpan");
        press("btsimpan"); // "&Baru"
    }
    ASSERT_EQ(count("sptre"), 2);
    EXPECT_EQ(money(recordOfDay(1), "PAJAK"), Decimal(9375));

    // the second day reloads alone; its save leaves the first day's tax alone
    script.shown.clear();
    processDay("3001", "1", QDate(2025, 3, 2));
    EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah}));
    // The yearly window differs here: it lets a loaded record print at once.
    EXPECT_FALSE(enabled("cxButton2")) << "a loaded record prints only after its save";
    EXPECT_EQ(text("lbljuhr"), "1");
    // The display now runs from 2 to 5 March, both ends counted, so the tax becomes 4 × 9.375 =
    // 37.500.
    pickDay("datepasangakhir", QDate(2025, 3, 5));
    EXPECT_EQ(text("lbljuhr"), "4");
    press("btsimpan");
    EXPECT_TRUE(enabled("cxButton2"));
    EXPECT_EQ(money(recordOfDay(2), "PAJAK"), Decimal(37500));
    EXPECT_EQ(money(recordOfDay(1), "PAJAK"), Decimal(9375));
    EXPECT_EQ(count("sptre"), 2);

    // the permanent window never finds a daily record
    closeWindow(FindForm("FormpendataanreklameInsidentil"));
    openWindow<TFormpendataanreklame>();
    script.shown.clear();
    // Two rows of this taxpayer, location and year exist, yet no found message comes, because they
    // carry a month and a day.
    process("3001", "1", 2025);
    EXPECT_TRUE(script.texts().isEmpty()) << "a new yearly record";
}

TEST_P(IncidentalAdvertisingTest, ImpossibleDayAndReversedDisplayAreRefused)
{
    addTaxpayer(3002, 2, "0101", "N");
    openWindow<TFormpendataanreklameInsidentil>();
    // The month is read from one editor and the day from the other. The second is given a January
    // date because a day 31 must exist in the calendar to be set at all; together they make
    // 31-02-2025.
    child<QDateEdit>("datebulan")->setDate(QDate(2025, 2, 1));
    child<QDateEdit>("datehari")->setDate(QDate(2025, 1, 31));
    process("3001", "1", 2025);
    EXPECT_EQ(script.texts(), QStringList{"Tanggal 31-02-2025 tidak ada...!!!"});
    EXPECT_EQ(text("btsimpan"), "&Baru");

    // an inactive taxpayer is accepted
    script.shown.clear();
    // The yearly window refuses a taxpayer set up in the same way, with a message of its own.
    processDay("3002", "1", QDate(2025, 2, 28));
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    enterBanner(QDate(2025, 2, 10), QDate(2025, 2, 12));
    EXPECT_EQ(text("lbljuhr"), "3");
    // The end before the start is reported but stays in the field, with the old count of 3 beside
    // it, which is why the save below runs into it again.
    pickDay("datepasangakhir", QDate(2025, 2, 9));
    EXPECT_EQ(script.texts(), QStringList{"Tanggal Berakhir tidak boleh sebelum Tanggal Awal...!!!"});
    EXPECT_EQ(text("lbljuhr"), "3");
    script.shown.clear();
    // The save question is asked first and the dates are checked after the answer, so both texts
    // appear and no row is written.
    press("btsimpan");
    EXPECT_EQ(script.texts(), (QStringList{kSimpan, "Tanggal Berakhir tidak boleh sebelum Tanggal Awal...!!!"}));
    EXPECT_EQ(count("sptre"), 0);
    // a start moved before the end counts the days again
    pickDay("datepasangawal", QDate(2025, 2, 1));
    // From 1 to 9 February are nine days: the end date refused before has become valid through the
    // earlier start.
    EXPECT_EQ(text("lbljuhr"), "9");
}

TEST_P(IncidentalAdvertisingTest, Rule2016PresetsTheKindsFromTheAccountAndStampsTheRecord)
{
    auto *window = openWindow<TFormpendataanreklameInsidentil2016>();
    EXPECT_TRUE(child("cxDBMaskEdit5")->isVisibleTo(window)) << "the height is typed";
    processDay("3001", "1", QDate(2025, 3, 1));
    // other advertising (83 to 90) and the 2016 crossing kinds are not offered
    child<QLineEdit>("cxButtonEdit1")->findChild<QAction *>("cxButtonEdit1Ellipsis")->trigger();
    // Triggering the ellipsis returns while the picker is still open, so it can be found by its
    // form name and searched.
    auto *picker = qobject_cast<Tformpilihrekening *>(FindForm("formpilihrekening"));
    ASSERT_NE(picker, nullptr);
    for (const char *refused : {"Reklame Selebaran", "Reklame Spanduk Melintang Jalan", "Reklame Billboard"})
        EXPECT_FALSE(picker->refrekening()->locate("NMREK", refused)) << refused;
    // Choosing the account is enough to set both kinds; neither box is touched by the test.
    pickAccount("Reklame Baliho"); // JEN 80: non-commercial, across the road
    EXPECT_EQ(child<QComboBox>("cxDBLookupComboBox5")->currentText(), "REKLAME NON KOMERSIAL");
    EXPECT_EQ(child<QComboBox>("cxDBLookupComboBox6")->currentText(), "MELINTANG ATAU DI TEPI JALAN");
    chooseText("cxDBLookupComboBox1", "KAWASAN PUSAT KOTA (INSIDENTIL)");
    chooseText("cxDBLookupComboBox2", "SATU SISI");
    chooseText("cxDBLookupComboBox3", "SAMPAI 3 M");
    typeAndLeave("cxDBMaskEdit5", "3");
    typeAndLeave("cxDBMaskEdit7", "4");
    typeAndLeave("cxDBMaskEdit8", "2,5");
    pickDay("datepasangawal", QDate(2025, 3, 1));
    pickDay("datepasangakhir", QDate(2025, 3, 2));
    press("btsimpan");
    const QSqlRecord r = recordOfDay(1);
    EXPECT_EQ(r.value("TAHUN_PERDA").toString(), "2016");
    // Ids 3 and 2 belong to the two preset choices, so the save stores them as if they had been
    // picked by hand.
    EXPECT_EQ(r.value("REFJENISREKLAMETARIF_ID").toInt(), 3);
    EXPECT_EQ(r.value("REFJENISPOSISI_ID").toInt(), 2);
    EXPECT_EQ(money(r, "NAIK"), Decimal(3));
    // 2 days × NS 2,5 × 1.000 (non-commercial price) × 10 m² × 25 %, no reduction typed
    EXPECT_EQ(money(r, "TARIFRP"), Decimal(1000));
    EXPECT_EQ(money(r, "PAJAK"), Decimal(12500));
    EXPECT_EQ(money(r, "RPRINGAN"), Decimal(0));
}
