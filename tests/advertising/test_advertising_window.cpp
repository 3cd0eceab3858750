/*
 * Drives the yearly advertising entry windows, older and 2016, through their widgets and compares
 * what they show, ask, store in sptre and write to the audit trail. Processing a taxpayer and
 * location refuses, opens a new record or loads the stored one; fields are then typed, and the
 * save computes again and writes. The save button has two states: "&Simpan" saves, and afterwards
 * "&Baru" makes the window ready for another key. The script object collects dialog texts, so it
 * is cleared before a step whose messages are compared.
 */
#include "advertising_window_fixture.h"

#include "db/db_error.h"
#include "save_race.h"

namespace {

const QString kSudah = "SPT Sudah pernah Diinputkan....";
const QString kUbah = "APAKAH DATA AKAN DIUBAH?";
const QString kSimpan = "APAKAH DATA AKAN Di SAVE?";
const QString kTerkunci = "Data Tidak Dapat Diubah, Karena Sudah dalam Proses Selanjutnya...!!!";
const QString kAccount = "1.20.5.0.0.1.0.4.1.1.4.62.0";

class PermanentAdvertisingTest : public AdvertisingWindowTest {};
INSTANTIATE_ON_ENGINES(PermanentAdvertisingTest);

} // namespace

TEST_P(PermanentAdvertisingTest, WorkedExampleIsComputedSavedWithAuditAndReloaded)
{
    auto *window = openWindow<TFormpendataanreklame>();
    EXPECT_EQ(window->windowTitle(), "Form Pendataan Reklame");
    EXPECT_EQ(text("cxButton4"), "  &Proses  >>");
    EXPECT_FALSE(enabled("cxButton2"));

    process("3001", "1");
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(text("LblSptnama"), "HOTEL NOMOR 3001");
    EXPECT_EQ(text("btsimpan"), "&Simpan");
    EXPECT_EQ(child<QComboBox>("cxDBComboBox2")->currentText(), "T");
    EXPECT_EQ(text("cxDBMaskEdit3"), "1") << "a count shows as a whole number";
    EXPECT_EQ(child<DateBox>("cxDatebatasspt")->value(), QDate(2025, 5, 10)); // after the opening month
    EXPECT_FALSE(enabled("enopok")) << "the key stays as Processing found it";
    EXPECT_FALSE(enabled("elokasi"));
    EXPECT_FALSE(enabled("cxButton2")) << "nothing saved yet";

    enterWorkedExample();
    EXPECT_EQ(text("cxButtonEdit1"), kAccount);
    EXPECT_EQ(text("lblrekening"), kBillboard);
    EXPECT_EQ(text("cxDBTextEdit8"), "JML 1 BH, 4M X 2,5M , SDP :1 ");
    press("cxButton5");
    // The area is 4 × 2,5 = 10 m². Times 2,5 and 100.000 that gives 2.500.000, of which 25 % is
    // 625.000. The 10 % reduction takes 62.500 and leaves 562.500.
    EXPECT_EQ(text("ePajak"), "562.500,00");
    EXPECT_EQ(text("eRpKeringanan"), "62.500,00");
    EXPECT_EQ(text("eIndex"), "625.000,00");

    // a contract value above four times the tax sets the floor; the save computes again
    typeAndLeave("cxrpnilaikontrak", "3000000");
    // 3.000.000 is more than four times 625.000, so a quarter of it, 750.000, replaces the
    // computed tax. The 10 % reduction comes off that floor: 75.000, leaving 675.000. cxButton5 is
    // not pressed again, so the stored figures show that the save itself computes.
    press("btsimpan");
    EXPECT_EQ(script.texts(), QStringList{kSimpan});
    ASSERT_EQ(count("sptre"), 1);
    QSqlRecord r = advertisingRow();
    const QList<QPair<const char *, Decimal>> stored{
        {"PAJAK", Decimal(675000)},       {"RPRINGAN", Decimal(75000)}, {"LUAS", Decimal(10)},
        {"NITI", *Decimal::parse("2.5")}, {"TARIFRP", Decimal(100000)}, {"nilaikontrak", Decimal(3000000)},
        {"KAWPC", Decimal(50)},           {"SPPC", Decimal(20)},        {"NISEWA", Decimal(2500000)}};
    for (const auto &[field, value] : stored)
        EXPECT_EQ(money(r, field), value) << field;
    // BLP and HRP are 0 in a yearly record, which sets it apart from daily ones of the same
    // taxpayer and location. THSPT, BLSPT and HRSPT hold 5 April 2025 in parts, the year with two
    // digits.
    const QList<QPair<const char *, int>> numbers{{"NOPOK", 3001}, {"THP", 25},  {"BLP", 0},  {"HRP", 0},  {"KE", 1},
                                                  {"GOL", 2},      {"KEC", 2},   {"KEL", 4},  {"JEN", 62}, {"KDJLN", 2},
                                                  {"THSPT", 25},   {"BLSPT", 4}, {"HRSPT", 5}};
    for (const auto &[field, value] : numbers)
        EXPECT_EQ(r.value(field).toInt(), value) << field;
    EXPECT_EQ(r.value("LOKASI").toString(), "JL. AHMAD YANI");
    EXPECT_TRUE(r.value("TAHUN_PERDA").isNull());
    EXPECT_TRUE(r.value("REKLAME_SOSIAL").isNull());
    // The number in the audit text joins GOL 2, NOPOK 3001, KEC 2 and KEL 4 with dots.
    EXPECT_EQ(auditRows(), QStringList{"Entri data Pendataan " + kBillboard
                                       + " TH:25 BL:0 Berhasil, Nopok :2.3001.2.4 | Operator Satu | Input Data"});
    EXPECT_TRUE(enabled("cxButton2")) << "the saved record prints";

    // Processing again finds it and asks before changing it
    press("btsimpan"); // "&Baru"
    script.shown.clear();
    process("3001", "1");
    EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah}));
    EXPECT_EQ(text("cxButtonEdit1"), kAccount);
    EXPECT_EQ(text("lblrekening"), kBillboard);
    EXPECT_EQ(child<QComboBox>("cxDBLookupComboBox2")->currentText(), "SATU SISI KECIL");
    EXPECT_EQ(text("cxrpnilaikontrak"), "3.000.000,00");
    EXPECT_EQ(text("eNSL"), "250.000,00");
    EXPECT_TRUE(enabled("cxButton2"));
    auto *reduction = child<QLineEdit>("cxDBMaskEdit9");
    reduction->setFocus();
    reduction->selectAll();
    // The reduction is emptied, not typed as 0, and Tab leaves the field as a user would. The save
    // must take the empty value as no reduction, so the whole quarter of the contract value,
    // 750.000, is stored.
    QTest::keyClick(reduction, Qt::Key_Delete);
    QTest::keyClick(reduction, Qt::Key_Tab);
    script.shown.clear();
    press("btsimpan");
    ASSERT_EQ(count("sptre"), 1);
    r = advertisingRow();
    EXPECT_EQ(money(r, "PAJAK"), Decimal(750000)) << "no reduction: a quarter of the contract";
    EXPECT_EQ(money(r, "RPRINGAN"), Decimal(0));
    EXPECT_TRUE(auditRows().last().endsWith("| Update Data"));
}

TEST_P(PermanentAdvertisingTest, ProcessingRefusesWithTheMessageOfEachCase)
{
    // Both taxpayers exist, one marked inactive and one in group 3, so they get past the
    // unknown-taxpayer message that 9999 runs into.
    addTaxpayer(3002, 2, "0101", "N");
    addTaxpayer(3003, 3);
    struct Case {
        QString nopok;
        QString location;
        QString message;
    };
    const QList<Case> cases{
        {"", "1", " Nopok Tidak Boleh Kosong...!!!"},     {"3001", "", " Lokasi Tidak Boleh Kosong...!!!"},
        {"9999", "1", "Referensi WP Belum Ada"},          {"3002", "1", "WP sudah non Aktif...!!!"},
        {"3003", "1", "WP Bukan Golongan Reklame...!!!"},
    };
    openWindow<TFormpendataanreklame>();
    for (const Case &c : cases) {
        // The cases share one window with no reset between them, so each also shows that a refusal
        // leaves the key editable for the next try.
        script.shown.clear();
        process(c.nopok, c.location);
        EXPECT_EQ(script.texts(), QStringList{c.message}) << c.nopok.toStdString();
        EXPECT_EQ(text("btsimpan"), "&Baru");
        EXPECT_TRUE(text("LblSptnama").isEmpty()) << c.nopok.toStdString();
        EXPECT_TRUE(enabled("enopok"));
    }
    // "&Baru" without Processing: a save has no taxpayer and is refused
    press("btsimpan");
    EXPECT_EQ(count("sptre"), 0);
    EXPECT_EQ(text("btsimpan"), "&Baru");
}

TEST_P(PermanentAdvertisingTest, AssessedRecordIsShownLockedAndNeverSaved)
{
    addRecord(QString(), 77, 5); // a view-angle score no reference row has
    openWindow<TFormpendataanreklame>();
    process("3001", "1");
    // The order is found, change, locked, and last the score 5 that matches no reference row. That
    // mismatch is reported but does not keep the record from being shown.
    EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah, kTerkunci,
                                           "Index Sudut Pandang Tidak sesuai dengan Referensi,\n Kemungkinan Data "
                                           "Tidak valid Atau Peritungan yang digunakan Berbeda"}));
    for (const char *objectField :
         {"cxDBTextEdit13", "cxDBMaskEdit7", "cxDBMaskEdit8", "cxDBLookupComboBox1", "cxDatespt", "datepasangawal"})
        EXPECT_FALSE(enabled(objectField)) << objectField;
    EXPECT_FALSE(enabled("cxButton5"));
    EXPECT_TRUE(enabled("cxButton2")) << "a locked record still prints";
    script.shown.clear();
    // The refusal comes in place of the save question, and both the stored tax and the audit trail
    // stay as they were.
    press("btsimpan");
    EXPECT_EQ(script.texts(), QStringList{kTerkunci});
    EXPECT_EQ(money(advertisingRow(), "PAJAK"), Decimal(625000));
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(PermanentAdvertisingTest, Rule2016UsesTheTariffKindAndStampsTheRecord)
{
    addRecord(); // last saved by the older window
    auto *window = openWindow<TFormpendataanreklame2016>();
    EXPECT_EQ(window->objectName(), "Formpendataanreklame2016");
    process("3001", "1");
    EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah}));
    chooseText("cxDBLookupComboBox5", "REKLAME ROKOK DAN MINUMAN BERALKOHOL");
    chooseText("cxDBLookupComboBox6", "DI LUAR SARANA JALAN");
    // The chosen kind selects the price column: 10 m² × 2,5 × 75.000 × 25 % = 468.750, against
    // 625.000 at the older price of 100.000.
    press("cxButton5");
    // seeded TARIF_ROKOK of account 62: 75.000
    EXPECT_EQ(text("ePajak"), "468.750,00");
    script.shown.clear();
    press("btsimpan");
    QSqlRecord r = advertisingRow();
    EXPECT_EQ(r.value("TAHUN_PERDA").toString(), "2016");
    EXPECT_EQ(r.value("REFJENISREKLAMETARIF_ID").toInt(), 2);
    EXPECT_EQ(r.value("REFJENISPOSISI_ID").toInt(), 1);
    EXPECT_EQ(money(r, "TARIFRP"), Decimal(75000));
    EXPECT_EQ(money(r, "PAJAK"), Decimal(468750));
    closeWindow(window);

    // the older window keeps the stamp
    openWindow<TFormpendataanreklame>();
    // The older window computes the same row with its own price, so the tax goes from 468.750 back
    // to 625.000 while TAHUN_PERDA stays 2016.
    process("3001", "1");
    script.shown.clear();
    press("btsimpan");
    r = advertisingRow();
    EXPECT_EQ(r.value("TAHUN_PERDA").toString(), "2016");
    EXPECT_EQ(money(r, "PAJAK"), Decimal(625000)) << "the older rule's price";
}

TEST_P(PermanentAdvertisingTest, SocialRecordStaysSocialWhenComputedAgain)
{
    auto *window = openWindow<TFormpendataanreklame>();
    // The visibility of this label is the mode itself: nothing else is set here, yet the save
    // stores a tax of 0 and REKLAME_SOSIAL 1.
    child<QLabel>("lblsosial")->show(); // as the "Reklame Sosial" menu entry does
    process("3001", "1");
    enterWorkedExample();
    press("btsimpan");
    QSqlRecord r = advertisingRow();
    EXPECT_EQ(money(r, "PAJAK"), Decimal(0));
    EXPECT_EQ(money(r, "RPRINGAN"), Decimal(0));
    EXPECT_EQ(money(r, "NITI"), *Decimal::parse("2.5"));
    EXPECT_EQ(r.value("REKLAME_SOSIAL").toInt(), 1);
    closeWindow(window);

    // opened again without the social mark, from the plain menu entry
    openWindow<TFormpendataanreklame>();
    EXPECT_TRUE(child<QLabel>("lblsosial")->isHidden());
    // Loading the social record brings the mark back, so the changed size is again computed as
    // social: 8 × 2,5 gives 20 m², but the tax stays 0.
    process("3001", "1");
    EXPECT_FALSE(child<QLabel>("lblsosial")->isHidden());
    typeAndLeave("cxDBMaskEdit7", "8");
    press("btsimpan");
    r = advertisingRow();
    EXPECT_EQ(money(r, "PAJAK"), Decimal(0));
    EXPECT_EQ(money(r, "LUAS"), Decimal(20));
    // "&Baru" returns to the mode of the menu
    press("btsimpan");
    // Location 2 has no record yet, so nothing is loaded that could turn the mark on again.
    process("3001", "2");
    EXPECT_TRUE(child<QLabel>("lblsosial")->isHidden());
}

TEST_P(PermanentAdvertisingTest, ChangeFromAnotherWorkstationIsNotOverwritten)
{
    const QVariant id = addRecord();
    openWindow<TFormpendataanreklame>();
    process("3001", "1");
    const SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    // This write has to fall between the window's load and its save. Done before Processing, it
    // would simply be loaded and no conflict would arise.
    other.saveRow("sptre", id, {{"NOIZIN", "DARI KOMPUTER LAIN"}});
    script.shown.clear();
    typeAndLeave("cxDBTextEdit13", "DARI JENDELA INI");
    press("btsimpan");
    ASSERT_EQ(script.texts().size(), 2);
    EXPECT_EQ(script.texts().last(), QString::fromUtf8(SaveConflict::kMessage));
    EXPECT_EQ(advertisingRow().value("NOIZIN").toString(), "DARI KOMPUTER LAIN");
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(PermanentAdvertisingTest, PrintsTheSavedRecordWithItsHeaderValues)
{
    installShippedTemplates(loginState().FolderDataAplikasi);
    // another row of the same taxpayer, year and location on a period day
    runSql(recordDb(), "INSERT INTO sptre (NOPOK, THP, BLP, HRP, KE, KDRE, NOIZIN) "
                       "VALUES (3001, 25, 4, 5, 1, 'I', 'SPANDUK LAIN')");
    runSql(recordDb(), "INSERT INTO refsudutpandang (refsudutpandang_nama, refsudutpandang_skor, refjenis_reklame) "
                       "VALUES ('DUA SISI KECIL', 3, 1)");
    auto *window = openWindow<TFormpendataanreklame>();
    process("3001", "1");
    enterWorkedExample();
    chooseText("cxDBLookupComboBox2", "DUA SISI KECIL");
    press("btsimpan");
    ASSERT_EQ(count("sptre"), 2);
    script.shown.clear();
    press("cxButton2");
    const QString permit = printed(window);
    for (const char *shownText : {"IZIN PENYELENGGARAAN REKLAME", "Dua sisi", "HOTEL NOMOR 3001",
                                  "JL. AHMAD YANI DEPAN PASAR", "Reklame Papan, Billboard"})
        EXPECT_TRUE(permit.contains(QLatin1String(shownText))) << shownText << "\n" << permit.toStdString();
    // The other row shares NOPOK, THP and KE with the saved one, so a report that selected by
    // those alone would print both.
    EXPECT_FALSE(permit.contains("SPANDUK LAIN")) << "only the saved record";
    // every header field the permit's template prints is sent, the 2016 kinds empty here
    QStringList sent;
    // The column names are compared as a whole and in order, so adding, renaming or moving a
    // header field needs a change here too.
    const QAbstractItemModel *header = mainReports().ZQvreport();
    for (int c = 0; c < header->columnCount(); ++c)
        sent << header->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(sent, (QStringList{"sisi", "jenistarif", "jenisposisi", "nmrek"}));

    press("cxButton7");
    EXPECT_TRUE(child("grpPerintahPengambilan")->isVisible());
    // The apostrophe checks that a typed letter number reaches the printout unchanged. Return in
    // the field then prints the order and closes the group.
    typeOver("nosurat", "503/O'Brien/2025");
    QTest::keyClick(child<QLineEdit>("nosurat"), Qt::Key_Return);
    EXPECT_FALSE(child("grpPerintahPengambilan")->isVisible());
    const QString order = printed(window);
    EXPECT_TRUE(order.contains("503/O'Brien/2025")) << order.toStdString();
    EXPECT_TRUE(order.contains("SURAT PERINTAH PENGAMBILAN REKLAME"));

    press("cxButton6");
    EXPECT_TRUE(printed(window).contains("TANDA TERIMA JAMINAN BONGKAR"));
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
}

TEST_P(PermanentAdvertisingTest, TaxDataSearchOpensTheRecordFilled)
{
    const QVariant id = addRecord("2016");
    // Plays the part of the search, which hands the record over as the module's open dataset,
    // already in edit mode. These steps must be finished before openRecord is called.
    Dataset *record = module.ZQpendataan;
    record->setSql("SELECT * FROM sptre WHERE id = :id");
    record->setParam("id", id);
    record->setUpdateTable("sptre");
    record->open();
    record->edit();
    auto *window = openWindow<TFormpendataanreklame2016>();
    // Key, account and taxpayer are filled from the dataset without a press on Processing, and no
    // dialog asks whether the record should be changed.
    window->openRecord();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(text("enopok"), "3001");
    EXPECT_EQ(text("elokasi"), "1");
    EXPECT_EQ(child<QDateEdit>("datetahun")->date().year(), 2025);
    EXPECT_EQ(text("cxButtonEdit1"), kAccount);
    EXPECT_EQ(text("LblSptnama"), "HOTEL NOMOR 3001");
    EXPECT_EQ(child<DateBox>("cxDatespt")->value(), QDate(2025, 3, 1));
    EXPECT_EQ(text("btsimpan"), "&Simpan");
    EXPECT_FALSE(enabled("enopok"));
    // The save must update the row it was handed: sptre still has one row, and the audit trail
    // records an update.
    press("btsimpan");
    EXPECT_EQ(count("sptre"), 1);
    EXPECT_EQ(money(advertisingRow(), "PAJAK"), Decimal(625000));
    EXPECT_TRUE(auditRows().last().endsWith("| Update Data"));
}
