/*
 * Exercises the windows that change the tax of incidental advertising already on record, by a
 * reduction or by a special assessment. Setup creates two daily records through the ordinary entry
 * window, so the later windows load rows the program itself wrote. The tests then process the days
 * one after the other and check that each keeps its own figures. They also check the history: the
 * older reduction window and the special assessment keep one row for each record, the 2016
 * reduction window keeps none.
 */
#include "advertising_window_fixture.h"

#include "advertising/advertising_reduction_variants.h"
#include "advertising/special_assessment_variants.h"

namespace {

const QString kSudah = "SPT Sudah pernah Diinputkan....";
const QString kUbah = "APAKAH DATA AKAN DIUBAH?";
const QString kSimpan = "APAKAH DATA AKAN Di SAVE?";

// The reduction and special assessment windows of incidental advertising on
// one-day banners (9.375 each) of 1 and 2 March 2025, entered through the
// incidental entry window.
class IncidentalReductionTest : public AdvertisingWindowTest {
protected:
    void SetUp() override
    {
        AdvertisingWindowTest::SetUp();
        // A return from the base SetUp does not end this one, so a skipped engine or a failed
        // assertion has to be caught before a window is opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        QWidget *entry = openWindow<TFormpendataanreklameInsidentil>();
        for (int day : {1, 2}) {
            processDay("3001", "1", QDate(2025, 3, day));
            enterBanner(QDate(2025, 3, day), QDate(2025, 3, day));
            press("btsimpan");
            press("btsimpan"); // "&Baru"
        }
        closeWindow(entry);
        ASSERT_EQ(count("sptre"), 2);
        script.shown.clear();
    }

    // Selecting by day alone is enough here because both records lie in the same month and belong
    // to one taxpayer and location.
    static QSqlRecord historyOfDay(int day)
    {
        return row("SELECT * FROM refhistkeringanan WHERE REFHISTKERINGANAN_HRP = ?", {day});
    }

    // Loads the day, computes and saves with the given percent. The window is left in its saved
    // state, so the caller presses the button once more before the next day. Since script is
    // cleared first, it afterwards holds the dialogs of this reduction alone. The registration
    // number is 11 for day 1 and 12 for day 2.
    void reduceDay(int day, const QString &percent)
    {
        script.shown.clear();
        processDay("3001", "1", QDate(2025, 3, day));
        typeOver("cxDBMaskEdit9", percent);
        press("cxButton5");
        child<DateBox>("dateHistkeringanan")->setValue(QDate(2025, 3, 10));
        typeAndLeave("noregkeringanan", QString::number(10 + day));
        press("btsimpan");
    }
};
INSTANTIATE_ON_ENGINES(IncidentalReductionTest);

} // namespace

TEST_P(IncidentalReductionTest, OlderWindowReducesEachDayKeepingARowOfItsOwn)
{
    auto *window = openWindow<TFormpendataankeringananreklameInsidentil>();
    EXPECT_EQ(window->windowTitle(), "Form Pendataan Reklame Insidentil");
    EXPECT_FALSE(child("cxrpnilaikontrak")->isVisibleTo(window)) << "no contract value";

    reduceDay(1, "10");
    EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah, kSimpan}));
    EXPECT_EQ(money(recordOfDay(1), "PCRINGAN"), Decimal(10));
    EXPECT_EQ(money(recordOfDay(1), "PAJAK"), Decimal(8438)) << "8.437,5 rounded half to even";
    EXPECT_EQ(money(recordOfDay(2), "PAJAK"), Decimal(9375)) << "the other day is untouched";
    press("btsimpan"); // "&Baru"

    reduceDay(2, "10");
    EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah, kSimpan}));
    EXPECT_EQ(money(recordOfDay(2), "PAJAK"), Decimal(8438));
    press("btsimpan"); // "&Baru"

    // the first day reduced again finds its own row and keeps the tax before the first reduction
    reduceDay(1, "20");
    EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah, kSimpan}));
    // 7.500 is 80 % of the original 9.375; taken from the already reduced 8.438 it would be about
    // 6.750.
    EXPECT_EQ(money(recordOfDay(1), "PAJAK"), Decimal(7500));
    ASSERT_EQ(count("refhistkeringanan"), 2) << "each day keeps a history row of its own";
    // Day 1 holds its second reduction, 20 % of 9.375 = 1.875. Day 2 holds 10 %, 937,5 rounded to
    // 938.
    const QList<QPair<int, Decimal>> reductions{{1, Decimal(1875)}, {2, Decimal(938)}};
    for (const auto &[day, reduction] : reductions) {
        const QSqlRecord h = historyOfDay(day);
        EXPECT_EQ(h.value("REFHISTKERINGANAN_BLP").toInt(), 3) << day;
        EXPECT_EQ(h.value("REFHISTKERINGANAN_NORING").toInt(), 10 + day) << day;
        EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPLAMA"), Decimal(9375)) << day;
        EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPRING"), reduction) << day;
    }
}

TEST_P(IncidentalReductionTest, Window2016RefusesAnUnstampedRecordAndKeepsNoHistory)
{
    auto *window = openWindow<TFormpendataankeringananreklameInsidentil2016>();
    EXPECT_EQ(window->windowTitle(), "Form Pendataan Keringanan Reklame Insidentil");
    processDay("3001", "1", QDate(2025, 3, 1));
    EXPECT_EQ(script.texts(),
              QStringList{"Perda Perhitungan Tidak Sesuai dengan Versi ini, gunakan versi sebelumnya...!!!"});
    EXPECT_FALSE(enabled("btsimpan"));

    // Only the second day gets the stamp, so the first stays refused and its reduction can be
    // checked as still 0 at the end.
    runSql(recordDb(), "UPDATE sptre SET TAHUN_PERDA = '2016' WHERE HRP = 2");
    script.shown.clear();
    processDay("3001", "1", QDate(2025, 3, 2));
    typeOver("cxDBMaskEdit9", "10");
    press("cxButton5");
    press("btsimpan");
    EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah, kSimpan, "Pendataan Keringanan Sukses"}));
    EXPECT_EQ(money(recordOfDay(2), "PCRINGAN"), Decimal(10));
    EXPECT_EQ(money(recordOfDay(1), "PCRINGAN"), Decimal(0));
    EXPECT_EQ(count("refhistkeringanan"), 0);
}

TEST_P(IncidentalReductionTest, SpecialAssessmentsOfTwoDailyRecordsKeepAHistoryRowEach)
{
    // NOSKP becomes 71 and 72 and RPSKP the full tax of 9.375, so the window works on records that
    // already carry an assessment.
    runSql(recordDb(), "UPDATE sptre SET NOSKP = 70 + HRP, NOUSKP = 70 + HRP, RPSKP = 9375");
    installShippedTemplates(loginState().FolderDataAplikasi);
    auto *window = openWindow<TFormpenetapankhususreklameInsidentil>();
    for (int day : {1, 2}) {
        script.shown.clear();
        processDay("3001", "1", QDate(2025, 3, day));
        EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah}));
        // Paid amounts (1000 and 2000) and new numbers (77 and 78) differ by day, so a value
        // written to the wrong record would show.
        typeOver("cxSudahBayar", QString::number(1000 * day));
        child<DateBox>("dateKetetapan")->setValue(QDate(2025, 7, 1));
        child<DateBox>("dateJatuhTempo")->setValue(QDate(2025, 7, 31));
        typeOver("noregketetapan", QString::number(76 + day));
        press("cxButton5");
        script.shown.clear();
        press("btsimpan");
        EXPECT_EQ(script.texts(), QStringList{kSimpan});
        press("cxButtonCetakSkpd");
        const QString letter = printed(window);
        EXPECT_TRUE(letter.contains("P.2.0003001.2.4")) << letter.toStdString();
        press("btsimpan"); // "&Baru"
    }

    // Checked after both saves, so the second one overwriting the first record or its history
    // would be noticed. The tax is what remains after the payment: 8.375 for day 1 and 7.375 for
    // day 2.
    for (int day : {1, 2}) {
        const QSqlRecord r = recordOfDay(day);
        EXPECT_EQ(money(r, "PAJAK"), Decimal(9375 - 1000 * day)) << day;
        EXPECT_EQ(r.value("NOSKP").toInt(), 76 + day) << day;
        // each record keeps its own history row, with its own figures
        const QSqlRecord h = row("SELECT * FROM refhistskpdkhusus WHERE REFHISTSKPDKHUSUS_SPTRE_ID = ?",
                                 {r.value("id")});
        EXPECT_EQ(h.value("REFHISTSKPDKHUSUS_HRP").toInt(), day);
        EXPECT_EQ(h.value("REFHISTSKPDKHUSUS_NOSKP").toInt(), 76 + day);
        EXPECT_EQ(money(h, "REFHISTSKPDKHUSUS_RPSDHBAYAR"), Decimal(1000 * day));
    }
    EXPECT_EQ(count("refhistskpdkhusus"), 2);
}
