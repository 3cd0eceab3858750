/*
 * These tests drive the two permanent reduction windows from processing a record, through typing a
 * percent and computing, to the save. They compare what the window shows with the advertising
 * record, its row in the reduction history and the audit rows. The record and its history must
 * change together or not at all, and a repeated reduction must still start from the tax before the
 * first one. Each test prepares its record directly in the database before it processes it.
 */
#include "advertising_window_fixture.h"

#include "advertising/advertising_reduction_variants.h"

namespace {

const QString kSudah = "SPT Sudah pernah Diinputkan....";
const QString kUbah = "APAKAH DATA AKAN DIUBAH?";
const QString kSimpan = "APAKAH DATA AKAN Di SAVE?";
const QString kTerkunci = "Data Tidak Dapat Diubah, Karena Sudah dalam Proses Selanjutnya...!!!";
const QString kSudutPandang = "Index Sudut Pandang Tidak sesuai dengan Referensi,\n Kemungkinan Data Tidak valid Atau "
                              "Peritungan yang digunakan Berbeda";

// The permanent reduction windows on the worked example's record (tax
// 625.000 from road class 3, view angle 2, height 2, 4 m × 2,5 m at
// 100.000 and 25 %).
class AdvertisingReductionTest : public AdvertisingWindowTest {
protected:
    static QSqlRecord historyRow() { return row("SELECT * FROM refhistkeringanan ORDER BY id"); }

    // Types the percent without computing, so a test can choose between pressing cxButton5 and
    // leaving the computation to the save.
    void typePercent(const QString &percent) { typeOver("cxDBMaskEdit9", percent); }
};
INSTANTIATE_ON_ENGINES(AdvertisingReductionTest);

} // namespace

TEST_P(AdvertisingReductionTest, AssessedRecordIsReducedTwiceKeepingTheTaxBeforeTheFirst)
{
    const QVariant id = addRecord(QString(), 77);
    // Gives the record an issued assessment, so that the test can show later that a reduction
    // leaves RPSKP alone.
    runSql(recordDb(), "UPDATE sptre SET NOUSKP = 77, RPSKP = 625000 WHERE id = ?", {id});
    auto *window = openWindow<TFormpendataankeringananreklame>();
    EXPECT_EQ(window->windowTitle(), "Form Pendataan Keringanan Reklame");
    EXPECT_FALSE(child("cxrpnilaikontrak")->isVisibleTo(window)) << "the older rule has no contract value";
    process("3001", "1");
    EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah}));
    for (const char *objectField : {"cxDBTextEdit13", "cxDBMaskEdit7", "cxDBMaskEdit8", "cxDBLookupComboBox1"})
        EXPECT_FALSE(enabled(objectField)) << objectField;
    EXPECT_TRUE(enabled("cxDBMaskEdit9"));
    EXPECT_EQ(text("eRpLama"), "625.000,00");

    // 10 % of 625.000 is 62.500, which leaves 562.500 as the new tax.
    typePercent("10");
    press("cxButton5");
    EXPECT_EQ(text("ePajak"), "562.500,00");
    EXPECT_EQ(text("eRpRing"), "62.500,00");
    EXPECT_EQ(text("eRpBaru"), "562.500,00");
    child<DateBox>("dateHistkeringanan")->setValue(QDate(2025, 6, 3));
    typeAndLeave("noregkeringanan", "12");
    typeAndLeave("nosuratkeringanan", "973/KRG/2025");
    script.shown.clear();
    press("btsimpan");
    EXPECT_EQ(script.texts(), QStringList{kSimpan});

    QSqlRecord r = advertisingRow();
    EXPECT_EQ(money(r, "PAJAK"), Decimal(562500));
    EXPECT_EQ(money(r, "RPRINGAN"), Decimal(62500));
    EXPECT_EQ(money(r, "PCRINGAN"), Decimal(10));
    EXPECT_EQ(money(r, "RPSKP"), Decimal(625000)) << "the issued assessment stays";
    EXPECT_EQ(r.value("NOSKP").toInt(), 77);
    EXPECT_TRUE(r.value("TAHUN_PERDA").isNull());
    QSqlRecord h = historyRow();
    // The typed date of 3 June 2025 is stored in parts, as year 25, month 6 and day 3, and the
    // typed registration 12 becomes NORING. The other values identify the record that was reduced.
    const QList<QPair<const char *, int>> numbers{{"NOPOK", 3001}, {"THP", 25},   {"BLP", 0},   {"HRP", 0},
                                                  {"KE", 1},       {"AYT", 4},    {"JEN", 62},  {"NORING", 12},
                                                  {"THRING", 25},  {"BLRING", 6}, {"HRRING", 3}};
    for (const auto &[field, value] : numbers)
        EXPECT_EQ(h.value(QStringLiteral("REFHISTKERINGANAN_") + field).toInt(), value) << field;
    EXPECT_EQ(h.value("REFHISTKERINGANAN_NOSURAT").toString(), "973/KRG/2025");
    EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPLAMA"), Decimal(625000));
    EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPRING"), Decimal(62500));
    EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPBARU"), Decimal(562500));
    EXPECT_TRUE(auditRows().last().endsWith("| Update Data"));
    EXPECT_TRUE(enabled("cxButton2")) << "the reduced record prints";

    // reduced again: the percent is typed but HITUNG not pressed; the save computes
    press("btsimpan"); // "&Baru"
    process("3001", "1");
    // The registration typed for the first reduction is back after processing, so the window has
    // read the existing history row.
    EXPECT_EQ(text("noregkeringanan"), "12");
    typePercent("20");
    script.shown.clear();
    press("btsimpan");
    EXPECT_EQ(script.texts(), QStringList{kSimpan});
    // The second reduction rewrites the history row instead of adding one. Its 20 % is taken from
    // 625.000, giving 125.000 off and 500.000 left; taken from the already reduced 562.500 it
    // would have been 112.500.
    EXPECT_EQ(count("refhistkeringanan"), 1);
    h = historyRow();
    EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPLAMA"), Decimal(625000)) << "the tax before the first reduction";
    EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPRING"), Decimal(125000));
    EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPBARU"), Decimal(500000));
    EXPECT_EQ(money(advertisingRow(), "PAJAK"), Decimal(500000));
}

TEST_P(AdvertisingReductionTest, RecordsOfTheOtherRuleAndPaidRecordsAreRefused)
{
    // The stamp is the record's rule year, empty for the older rule. A filled nossp marks the
    // record as paid, and idx is its view angle index, where 2 is known and 5 is not.
    struct Case {
        const char *window;
        QString stamp;
        QString nossp;
        int idx;
        QStringList messages;
    };
    // A record of the wrong rule is refused at once with a single message. A paid one of the right
    // rule first gets the usual two texts and then the refusal, followed by the view angle message
    // when the index is unknown.
    const QList<Case> cases{
        {"older", "2016", "", 2, {"Gunakan Keringanan Perda Tahun 2016...!!!"}},
        {"2016", "", "", 2, {"Perda Perhitungan Tidak Sesuai dengan Versi ini, gunakan versi sebelumnya...!!!"}},
        {"2016",
         "2017",
         "",
         2,
         {"Perda Perhitungan Tidak Sesuai dengan Versi ini, gunakan versi yang lebih update...!!!"}},
        {"older", "", "5501", 2, {kSudah, kUbah, kTerkunci}},
        // a paid record without a known view angle: refused, not a database error
        {"2016", "2016", "5501", 5, {kSudah, kUbah, kTerkunci, kSudutPandang}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.stamp.toStdString() + " " + c.nossp.toStdString());
        // Leaves one record per case, since each case processes the same numbers.
        runSql(recordDb(), "DELETE FROM sptre");
        const QVariant id = addRecord(c.stamp, QVariant(), c.idx);
        // An empty number is stored as NULL, so the record counts as unpaid.
        runSql(recordDb(), "UPDATE sptre SET NOSSP = ? WHERE id = ?",
               {c.nossp.isEmpty() ? QVariant() : QVariant(c.nossp), id});
        // The two window types have no common pointer type of their own, so one side is cast to
        // QWidget and the other converts to it.
        QWidget *window = QLatin1String(c.window) == QLatin1String("older")
                              ? static_cast<QWidget *>(openWindow<TFormpendataankeringananreklame>())
                              : openWindow<TFormpendataankeringananreklame2016>();
        script.shown.clear();
        process("3001", "1");
        EXPECT_EQ(script.texts(), c.messages);
        EXPECT_FALSE(enabled("btsimpan")) << "nothing to save until the next Processing";
        EXPECT_FALSE(enabled("cxDBMaskEdit9"));
        // Computing stays possible on a refused record, except when the view angle is unknown.
        EXPECT_EQ(enabled("cxButton5"), c.idx == 2);
        closeWindow(window);
    }
    // Only the last case's record is left to compare here, but the history and audit tables are
    // not emptied between cases, so these two checks cover the whole loop.
    EXPECT_EQ(money(advertisingRow(), "PAJAK"), Decimal(625000));
    EXPECT_EQ(count("refhistkeringanan"), 0);
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(AdvertisingReductionTest, PercentOutsideTheRangeAndAFailedHistoryWriteChangeNothing)
{
    addRecord("2016");
    // A quarter of 4.000.000 is 1.000.000, which is more than the computed tax of 625.000 and so
    // becomes the base of the reduction.
    runSql(recordDb(), "UPDATE sptre SET nilaikontrak = 4000000");
    // reduced once before, from a tax of 700.000
    runSql(recordDb(), "INSERT INTO refhistkeringanan (REFHISTKERINGANAN_NOPOK, REFHISTKERINGANAN_THP, "
                       "REFHISTKERINGANAN_BLP, REFHISTKERINGANAN_HRP, REFHISTKERINGANAN_KE, REFHISTKERINGANAN_AYT, "
                       "REFHISTKERINGANAN_RPLAMA) VALUES (3001, 25, 0, 0, 1, 4, 700000)");
    openWindow<TFormpendataankeringananreklame2016>();
    process("3001", "1");
    // 100,5 lies just past the limit, so a check on the whole part alone would let it through.
    for (const char *percent : {"150", "100,5"}) {
        script.shown.clear();
        typePercent(percent);
        press("cxButton5");
        EXPECT_EQ(script.texts(), QStringList{"Keringanan harus antara 0 sampai 100 %...!!!"}) << percent;
        // The tax box stays empty, so a refused percent leaves no result behind.
        EXPECT_EQ(text("ePajak"), "") << percent;
    }
    // a quarter of the contract value lies above the computed tax: the tax
    // comes from the floor, the history keeps the reduction of the computation
    typePercent("10");
    press("cxButton5");
    // 10 % off the floor of 1.000.000 gives 900.000, with 100.000 as the reduction shown.
    EXPECT_EQ(text("ePajak"), "900.000,00");
    EXPECT_EQ(text("eRpKeringanan"), "100.000,00");

    // the history row cannot be written: the record's change is rolled back with it
    runSql(recordDb(), "ALTER TABLE refhistkeringanan RENAME TO refhistkeringanan_lain");
    script.shown.clear();
    press("btsimpan");
    ASSERT_EQ(script.texts().size(), 2);
    EXPECT_EQ(money(advertisingRow(), "PAJAK"), Decimal(625000)) << "the record stays as it was";
    EXPECT_TRUE(auditRows().isEmpty());
    // After a successful save this button turns into "&Baru", so the unchanged caption shows that
    // the window still holds an unsaved entry.
    EXPECT_EQ(text("btsimpan"), "&Simpan") << "what was typed stays for another try";

    runSql(recordDb(), "ALTER TABLE refhistkeringanan_lain RENAME TO refhistkeringanan");
    script.shown.clear();
    // Saves again without retyping anything, which works only if the failed attempt left the
    // window's input and the database as they were.
    press("btsimpan");
    EXPECT_EQ(script.texts(), (QStringList{kSimpan, "Pendataan Keringanan Sukses"}));
    QSqlRecord r = advertisingRow();
    EXPECT_EQ(money(r, "PAJAK"), Decimal(900000));
    EXPECT_EQ(r.value("TAHUN_PERDA").toString(), "2016");
    const QSqlRecord h = historyRow();
    // Still one row: the prepared one was updated. It keeps 700.000 as the old tax and takes
    // 62.500, which is 10 % of the computed 625.000, although the new tax of 900.000 comes from
    // the floor. The three amounts therefore do not add up, and that is expected here.
    EXPECT_EQ(count("refhistkeringanan"), 1);
    EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPLAMA"), Decimal(700000));
    EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPRING"), Decimal(62500));
    EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPBARU"), Decimal(900000));
}
