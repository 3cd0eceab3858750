/*
 * Exercises a later assessment of a permanent advertising record whose SKPD is already issued: the
 * reduced tax less what was paid becomes the new tax, and a row in refhistskpdkhusus keeps the
 * amounts. SetUp prepares the issued record, and load() processes its key and types the inputs, so
 * a test only has to press save and look at the messages and both tables. The refusal tests make
 * the input invalid, mark the record as paid beforehand, or change the database between loading
 * and saving. They then check that the record is unchanged or that no history was written.
 */
#include "advertising_window_fixture.h"

#include "advertising/special_assessment_variants.h"
#include "common/terbilang.h"
#include "save_race.h"

namespace {

const QString kSudah = "SPT Sudah pernah Diinputkan....";
const QString kUbah = "APAKAH DATA AKAN DIUBAH?";
const QString kSimpan = "APAKAH DATA AKAN Di SAVE?";
const QString kTerkunci = "Data Tidak Dapat Diubah, Karena Sudah dalam Proses Selanjutnya...!!!";

// The permanent special assessment window on the worked example's record
// (tax 625.000), already issued under number 77 and not paid.
class SpecialAssessmentTest : public AdvertisingWindowTest {
protected:
    void SetUp() override
    {
        AdvertisingWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        id = addRecord(QString(), 77);
        // The number and the amount together make the record an issued one: 77 is offered again as
        // the assessment number, and 625.000 is the tax each new assessment starts from.
        runSql(recordDb(), "UPDATE sptre SET NOUSKP = 77, RPSKP = 625000 WHERE id = ?", {id});
    }

    static QSqlRecord historyRow() { return row("SELECT * FROM refhistskpdkhusus ORDER BY id"); }

    // Loads the record and types a reduction, the paid amount and the assessment's dates.
    void load(const QString &percent, const QString &paid)
    {
        process("3001", "1");
        auto *reduction = child<QLineEdit>("cxDBMaskEdit9");
        reduction->setFocus();
        reduction->selectAll();
        // Removes the selected old reduction even when percent is empty, where keyClicks would
        // send no key and leave it in place.
        QTest::keyClick(reduction, Qt::Key_Delete);
        QTest::keyClicks(reduction, percent);
        typeOver("cxSudahBayar", paid);
        child<DateBox>("dateKetetapan")->setValue(QDate(2025, 7, 1));
        child<DateBox>("dateJatuhTempo")->setValue(QDate(2025, 7, 31));
        // Loading an issued record brings up its own messages. They are dropped here, so a test
        // sees only those of its next step.
        script.shown.clear();
    }

    QVariant id;
};
INSTANTIATE_ON_ENGINES(SpecialAssessmentTest);

} // namespace

TEST_P(SpecialAssessmentTest, IssuedRecordGetsTheAssessmentLessWhatWasPaidAndItsLetter)
{
    installShippedTemplates(loginState().FolderDataAplikasi);
    auto *window = openWindow<TFormpenetapankhususreklame>();
    EXPECT_FALSE(enabled("cxButtonCetakSkpd"));
    process("3001", "1");
    EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah}));
    EXPECT_EQ(text("noregketetapan"), "77") << "the issued number is offered";
    EXPECT_EQ(text("eKetetapanAwal"), "625.000,00");
    // The measures are locked: this window changes what is owed on the record, not the record's
    // size.
    EXPECT_FALSE(enabled("cxDBMaskEdit7"));

    load("10", "100000");
    press("cxButton5");
    // 10 % off 625.000 gives 562.500; less the 100.000 paid, 462.500 remains as the tax.
    EXPECT_EQ(text("eHasil"), "562.500,00");
    EXPECT_EQ(text("ePajak"), "462.500,00");
    EXPECT_EQ(text("eTerbayar"), "100.000,00");

    // the assessment's date, due date and number must be there
    const QList<QPair<const char *, QString>> missing{
        {"dateKetetapan", "Tanggal Ketetapan Belum diisi...!!!"},
        {"dateJatuhTempo", "Tanggal Batas Ketetapan Belum diisi...!!!"},
        {"noregketetapan", "No Surat SKPD Belum diisi...!!!"},
    };
    for (const auto &[field, message] : missing) {
        // Both dates are read before one is blanked, so the pass can put them back.
        const QDate kept = child<DateBox>("dateKetetapan")->value();
        const QDate keptDue = child<DateBox>("dateJatuhTempo")->value();
        if (QLatin1String(field) == QLatin1String("noregketetapan"))
            child<QLineEdit>(field)->clear();
        else
            child<DateBox>(field)->setEmpty();
        script.shown.clear();
        press("btsimpan");
        // The message stands alone, without the save question: a missing field is refused before
        // the clerk is asked anything.
        EXPECT_EQ(script.texts(), QStringList{message});
        child<DateBox>("dateKetetapan")->setValue(kept.isValid() ? kept : QDate(2025, 7, 1));
        child<DateBox>("dateJatuhTempo")->setValue(keptDue.isValid() ? keptDue : QDate(2025, 7, 31));
    }
    EXPECT_EQ(count("refhistskpdkhusus"), 0);
    // Replaces the offered 77, so the checks below can tell a newly written number from the old
    // one.
    typeOver("noregketetapan", "78");
    typeOver("nosuratketetapan", "973/SKPD-K/2025");
    script.shown.clear();
    press("btsimpan");
    EXPECT_EQ(script.texts(), QStringList{kSimpan});

    QSqlRecord r = advertisingRow();
    // PAJAK and RPSKP both take the net 462.500, while RPRINGAN holds 62.500, which is 10 % of the
    // original 625.000.
    const QList<QPair<const char *, Decimal>> amounts{{"PAJAK", Decimal(462500)},
                                                      {"RPSKP", Decimal(462500)},
                                                      {"RPRINGAN", Decimal(62500)},
                                                      {"PCRINGAN", Decimal(10)},
                                                      {"SUDAHBAYAR", Decimal(100000)}};
    for (const auto &[field, value] : amounts)
        EXPECT_EQ(money(r, field), value) << field;
    // Dates are stored as two-digit year, month and day: 1 July 2025 becomes 25, 7, 1 and the due
    // date 25, 7, 31. BLP and HRP stay 0, as a permanent record has no month or day in its key.
    const QList<QPair<const char *, int>> numbers{{"NOSKP", 78}, {"NOUSKP", 78}, {"THSKP", 25}, {"BLSKP", 7},
                                                  {"HRSKP", 1},  {"THBSKP", 25}, {"BLBSKP", 7}, {"HRBSKP", 31},
                                                  {"BLP", 0},    {"HRP", 0}};
    for (const auto &[field, value] : numbers)
        EXPECT_EQ(r.value(field).toInt(), value) << field;
    QSqlRecord h = historyRow();
    const QList<QPair<const char *, int>> historyNumbers{{"NOPOK", 3001}, {"THP", 25},   {"KE", 1},   {"AYT", 4},
                                                         {"NOSKP", 78},   {"THSKP", 25}, {"BLSKP", 7}};
    for (const auto &[field, value] : historyNumbers)
        EXPECT_EQ(h.value(QStringLiteral("REFHISTSKPDKHUSUS_") + field).toInt(), value) << field;
    EXPECT_EQ(h.value("REFHISTSKPDKHUSUS_NOSURAT").toString(), "973/SKPD-K/2025");
    // RPLAMA is the tax after the reduction but before the payment, not the original 625.000.
    // RPLAMA less RPSDHBAYAR gives RPBARU: 562.500 - 100.000 = 462.500.
    EXPECT_EQ(money(h, "REFHISTSKPDKHUSUS_RPLAMA"), Decimal(562500));
    EXPECT_EQ(money(h, "REFHISTSKPDKHUSUS_RPSDHBAYAR"), Decimal(100000));
    EXPECT_EQ(money(h, "REFHISTSKPDKHUSUS_RPBARU"), Decimal(462500));
    EXPECT_TRUE(auditRows().last().endsWith("| Update Data"));

    ASSERT_TRUE(enabled("cxButtonCetakSkpd"));
    script.shown.clear();
    press("cxButtonCetakSkpd");
    const QString letter = printed(window);
    // The amount in words is that of the net 462.500, so the letter has to use the saved tax and
    // not the original one.
    for (const QString &shown :
         {QStringLiteral("SKPD) KHUSUS REKLAME TETAP"), QStringLiteral("HOTEL NOMOR 3001"),
          QStringLiteral("P.2.0003001.2.4"), Terbilang("462500").trimmed(), QStringLiteral("Satu sisi")})
        EXPECT_TRUE(letter.contains(shown)) << shown.toStdString() << "\n" << letter.toStdString();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();

    // again without a reduction: the paid amount is still recorded, the same history row edited
    press("btsimpan"); // "&Baru"
    load("", "50000");
    press("btsimpan");
    EXPECT_EQ(script.texts(), QStringList{kSimpan});
    EXPECT_EQ(count("refhistskpdkhusus"), 1);
    h = historyRow();
    // The second assessment starts again from 625.000, not from the 462.500 saved before, so
    // reductions and payments do not pile up: 625.000 - 50.000 = 575.000.
    EXPECT_EQ(money(h, "REFHISTSKPDKHUSUS_RPLAMA"), Decimal(625000));
    EXPECT_EQ(money(h, "REFHISTSKPDKHUSUS_RPSDHBAYAR"), Decimal(50000));
    EXPECT_EQ(money(h, "REFHISTSKPDKHUSUS_RPBARU"), Decimal(575000));
    r = advertisingRow();
    EXPECT_EQ(money(r, "PAJAK"), Decimal(575000));
    EXPECT_EQ(money(r, "RPRINGAN"), Decimal(0));
    // load() does not type a number, so the 78 stored by the first save was offered again and
    // kept.
    EXPECT_EQ(r.value("NOUSKP").toInt(), 78);
}

TEST_P(SpecialAssessmentTest, NegativeNetANumberTakenMeanwhileAndAPaymentMeanwhileWriteNothing)
{
    // A second location of the same taxpayer and year, still without a number, for the other
    // workstation to issue 90 to.
    runSql(recordDb(), "INSERT INTO sptre (NOPOK, THP, BLP, HRP, KE, KDRE) VALUES (3001, 25, 0, 0, 2, 'T')");
    const QVariant other = scalar("SELECT MAX(id) FROM sptre");
    openWindow<TFormpenetapankhususreklame>();
    // 625.000 less 700.000 would be -75.000, which the save has to refuse.
    load("", "700000");
    typeOver("noregketetapan", "90");
    press("btsimpan");
    ASSERT_EQ(script.texts().size(), 2);
    EXPECT_TRUE(script.texts().last().contains("Tidak Boleh Minus")) << script.texts().last().toStdString();

    // another workstation issues number 90 to the other location meanwhile
    const SecondWorkstation second(*database);
    ASSERT_TRUE(second.error().isEmpty()) << second.error().toStdString();
    // The number was free when it was typed and is taken only now, so it has to be checked against
    // the database at the moment of saving.
    second.saveRow("sptre", other, {{"NOSKP", 90}, {"NOUSKP", 90}});
    // The paid amount goes back to 0, so the number is the only thing left to refuse.
    typeOver("cxSudahBayar", "0");
    script.shown.clear();
    press("btsimpan");
    ASSERT_EQ(script.texts().size(), 2);
    EXPECT_EQ(script.texts().last(), "No Reg. Ketetapan 90 sudah dipakai SPT lain pada tahun ini...!!!");
    EXPECT_EQ(count("refhistskpdkhusus"), 0);
    EXPECT_EQ(advertisingRow().value("NOUSKP").toInt(), 77);
    EXPECT_TRUE(enabled("btsimpan")) << "another number may be typed";

    // and takes the payment of this record
    second.saveRow("sptre", id, {{"NOSSP", "5501"}});
    // 91 is unused, so the refusal below can only come from the payment.
    typeOver("noregketetapan", "91");
    script.shown.clear();
    press("btsimpan");
    EXPECT_EQ(script.texts(), (QStringList{kSimpan, kTerkunci}));
    // Unlike a taken number, a payment cannot be put right by typing, so the button is switched
    // off.
    EXPECT_FALSE(enabled("btsimpan")) << "nothing to save until the next Processing";
    const QSqlRecord r = advertisingRow();
    EXPECT_EQ(money(r, "PAJAK"), Decimal(625000));
    EXPECT_EQ(r.value("NOUSKP").toInt(), 77);
    EXPECT_EQ(count("refhistskpdkhusus"), 0);
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(SpecialAssessmentTest, PaidRecordsAndKeysWithoutARecordAreRefused)
{
    // IDX = 5 has no match in the reference data, which adds the last message below to the one
    // about the lock.
    runSql(recordDb(), "UPDATE sptre SET NOSSP = '5501', IDX = 5 WHERE id = ?", {id});
    openWindow<TFormpenetapankhususreklame>();
    process("3001", "1");
    EXPECT_EQ(script.texts(),
              (QStringList{kSudah, kUbah, kTerkunci,
                           "Index Sudut Pandang Tidak sesuai dengan Referensi,\n Kemungkinan Data Tidak valid Atau "
                           "Peritungan yang digunakan Berbeda"}));
    EXPECT_FALSE(enabled("btsimpan"));
    EXPECT_FALSE(enabled("cxButton5"));
    EXPECT_FALSE(enabled("cxSudahBayar"));
    EXPECT_TRUE(enabled("cxButtonCetakSkpd")) << "the letter of a paid record prints again";

    script.shown.clear();
    // Location 4 has no record. The window works on existing records only, so it refuses the key
    // and the count of sptre stays at 1.
    process("3001", "4");
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts().first().startsWith("Data SPT Reklame Belum Ada"));
    EXPECT_FALSE(enabled("btsimpan"));
    EXPECT_EQ(count("sptre"), 1);
    EXPECT_EQ(count("refhistskpdkhusus"), 0);
}

// Between the lookup and the save another workstation took the interest of
// the record's SKPD alone at the counter (which raises the record's version
// as every payment does): the special assessment would set the tax that
// interest was taken on, so it is refused as for a locked record, and
// nothing is written.
TEST_P(SpecialAssessmentTest, AnInterestTakenMeanwhileRefusesTheAssessment)
{
    openWindow<TFormpenetapankhususreklame>();
    load("10", "0");
    // The payment is interest only: PAJAK is 0 and the 5.000 is in BUSKP. The number 'SSP-B' goes
    // to setbpd while NOSSP of the sptre row is left as it was, so looking at that column alone
    // would miss this payment.
    runSql(recordDb(),
           "INSERT INTO setbpd (NOPOK, THP, BLP, HRP, KEP, PEND, PAD, PJK, AYT, JEN, KDRE, NMSU, JENSET, NOSSP, "
           "PAJAK, RPSET, BUSKP) SELECT NOPOK, THP, BLP, HRP, KE, PEND, PAD, PJK, AYT, JEN, KDRE, 'SKPD', 'B', "
           "'SSP-B', 0, 5000, 5000 FROM sptre WHERE id = ?",
           {id});
    runSql(recordDb(), "UPDATE sptre SET row_version = row_version + 1 WHERE id = ?", {id});
    // Read after the version was raised, so the comparison below sees only what the refused save
    // itself might have changed.
    const QSqlRecord before = advertisingRow();

    QTest::mouseClick(child<QPushButton>("btsimpan"), Qt::LeftButton);

    EXPECT_EQ(script.texts().join(" | ").toStdString(), (kSimpan + " | " + kTerkunci).toStdString());
    const QSqlRecord after = advertisingRow();
    for (const char *column : {"PAJAK", "RPSKP", "NOUSKP", "row_version"})
        EXPECT_EQ(after.value(column).toString(), before.value(column).toString()) << column;
    EXPECT_EQ(count("refhistskpdkhusus"), 0);
    EXPECT_TRUE(auditRows().isEmpty());
}
