/*
 * Drives the guarantee counter from its menu entries against a test database and checks what a
 * save leaves in jabpd and tblhistoriproses. A test puts billboards in sptre, opens the window,
 * looks the record up with processRecord and then saves with validate; the order matters because
 * the save works on the record looked up before. Some tests change the database between those two
 * steps, so the refusal has to come from the save and not from the look-up. The outcome is read
 * from stored rows, the scripted messages and the printed texts.
 */
#include "guarantees/guarantee_windows.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "guarantee_fixture.h"
#include "guarantees/guarantee_records.h"
#include "save_race.h"
#include "shell/dispatch.h"
#include "shell/formutama.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "shipped_prints.h"
#include "table_rows.h"
#include "typed_or_pasted.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSqlQuery>
#include <QTest>
#include <functional>

namespace {

// The guarantee counter as the menu opens it, with "Kasir" logged in on
// 14 June 2024 and billboard 3 of owner 120 holding the guarantee of the
// worked example: 600,000 removal and 100,000 power cut-off.
class GuaranteeCounterTest : public GuaranteeWindowTest {
protected:
    GuaranteeCounterTest()
        : GuaranteeWindowTest(QStringLiteral("Kasir"))
    {
    }

    // Inserts a guarantee whose amounts are already worked out: RPANG4 is written as 700,000 and
    // not derived here from 600,000 + 100,000, so a test that overrides one amount has to pass a
    // matching total too.
    static void billboard(const NamedValues &more = {})
    {
        NamedValues columns{{"NOPOK", 120},     {"PR", "P"},        {"GOL", 4},       {"THP", 24},
                            {"BLP", 0},         {"HRP", 0},         {"KE", 3},        {"PEND", 4},
                            {"PAD", 1},         {"PJK", 1},         {"AYT", 4},       {"JEN", 2},
                            {"KEC", 5},         {"KEL", 2},         {"KDRE", "T"},    {"RPANG1", 600000},
                            {"RPANG2", 100000}, {"RPANG4", 700000}, {"KDTAGIH", "J"}, {"NOJABONG", 7}};
        overrideValues(columns, more);
        insertRow("sptre", columns);
    }

    static int slips() { return scalar("SELECT COUNT(*) FROM jabpd").toInt(); }
    static int auditRows() { return scalar("SELECT COUNT(*) FROM tblhistoriproses").toInt(); }

    QWidget *counter(const char *entry = "dxBarButton262") { return choose(entry, "FormEntryvalidasiJabong"); }

    void processRecord(const QDate &day = QDate(2024, 1, 1))
    {
        typeOver("enopok", QStringLiteral("120"));
        typeOver("elokasi", QStringLiteral("3"));
        child<QDateEdit>("datetahun")->setDate(day);
        child<QDateEdit>("datebulan")->setDate(day);
        // The day picker is put in January, whose 31 days make any day of a month valid. For 5
        // March it shows 5 January, so the record with BLP 3 is found only if the month is read
        // from datebulan.
        child<QDateEdit>("datehari")->setDate(QDate(day.year(), 1, day.day()));
        press("cxButton1");
    }

    void validate(const QString &answer)
    {
        child<QComboBox>("cxDBComboBox1")->setCurrentText(answer);
        press("btsimpan");
    }
};

TEST_P(GuaranteeCounterTest, TheSlipCarriesTheGuaranteeAndLeavesTheBankColumnsEmpty)
{
    billboard();
    ASSERT_TRUE(counter());
    EXPECT_EQ(text("lblnamaform"), "Form Vaalidasi Jabong Tetap");
    EXPECT_EQ(text("Label12"), "Tahun Pajak");
    processRecord();
    EXPECT_EQ(text("cxDBTextEdit4"), "700.000,00");
    EXPECT_EQ(text("cxDBTextEdit2"), "7") << "the guarantee number is proposed";
    // The proposal comes from NOJABONG, but the slip stores what the box holds at the save,
    // letters included: NOSSP becomes JB/7, not 7.
    typeOver("cxDBTextEdit2", "JB/7");
    validate("Y");
    ASSERT_EQ(slips(), 1);
    const QVariant id = scalar("SELECT id FROM jabpd");
    // The removal amount goes to PAJAK, RPSKP and RPSSKP, the power cut-off to BUSKP, and RPSET
    // holds their sum, 600,000 + 100,000 = 700,000. THSET, BLSET and HRSET are the counter's day
    // with a two-digit year, not the 1 January used for the look-up.
    expectStored(recordDb(), "jabpd", id,
                 {{"PAJAK", 600000},
                  {"RPSKP", 600000},
                  {"RPSSKP", 600000},
                  {"BUSKP", 100000},
                  {"RPSET", 700000},
                  {"NMSU", "SKPD"},
                  {"KDSET", 1},
                  {"KDBANK", 10},
                  {"AYSU", "J"},
                  {"KDTAG", "J"},
                  {"KEP", 3},
                  {"NOSSP", "JB/7"},
                  {"THSET", 24},
                  {"BLSET", 6},
                  {"HRSET", 14}});
    for (const char *bank : {"BPD", "KETBPD", "TGBPD"})
        EXPECT_TRUE(scalar(QStringLiteral("SELECT %1 FROM jabpd").arg(bank)).isNull()) << bank;
    EXPECT_EQ(auditRows(), 1);
    EXPECT_EQ(loginState().NamaTemplate, "validasijabong");
    expectPrinted(shippedPrintTexts(), {"120", "7", "600.000,00", "100.000,00", "700.000,00"});

    // loaded again: shown, not changed
    processRecord();
    EXPECT_EQ(script.last(), "Data Jabong sudah pernah di inputkan...!!!");
    EXPECT_FALSE(child<QWidget>("cxDBTextEdit2")->isEnabled());
    EXPECT_NE(text("btsimpan"), "&Simpan");
}

TEST_P(GuaranteeCounterTest, AnEmptyValidationBoxWritesNothing)
{
    billboard();
    ASSERT_TRUE(counter());
    processRecord();
    validate("");
    EXPECT_EQ(script.last(), "Validasi Kosong, Data Tidak Disimpan...!!!");
    EXPECT_EQ(slips(), 0);
    EXPECT_EQ(auditRows(), 0);
}

// A text pasted longer than its box is never cut: a location of more digits
// is refused whole at the paste, and a guarantee number of more than 50
// characters is kept whole for the save to refuse, with nothing written.
TEST_P(GuaranteeCounterTest, ATextPastedLongerThanItsBoxIsNeverCut)
{
    billboard();
    ASSERT_TRUE(counter());
    auto *location = child<QLineEdit>("elokasi");
    // The refused paste leaves the box empty, not shortened to some other location. processRecord
    // then types 3 afresh, so the rest of the test still works on a record that is found.
    typeOrPaste(location, "00003", true);
    EXPECT_EQ(location->text(), "");
    processRecord();
    typeThenPastePastTheWidth(child<QLineEdit>("cxDBTextEdit2"), 50, QLatin1Char('N'));
    script.shown.clear();
    validate("Y");
    EXPECT_EQ(script.texts(),
              QStringList{"Isian Nomor Jabong terlalu panjang: paling banyak 50 huruf. Data tidak disimpan."});
    EXPECT_EQ(slips(), 0);
    EXPECT_EQ(auditRows(), 0);
}

TEST_P(GuaranteeCounterTest, ARecordWithoutGuaranteeGetsNoSlip)
{
    // NOJABONG 7 and KDTAGIH J stay in the record, so it is the zero amounts, not a missing
    // number, that make the counter treat the guarantee as not entered.
    billboard({{"RPANG1", 0}, {"RPANG2", 0}, {"RPANG4", 0}});
    ASSERT_TRUE(counter());
    processRecord();
    EXPECT_EQ(script.last(), "Jaminan Bongkar Belum Diinputkan...!!!");
    validate("Y");
    EXPECT_EQ(slips(), 0);
}

TEST_P(GuaranteeCounterTest, TwoCountersCreateOneSlip)
{
    billboard({{"BLP", 3}, {"HRP", 5}, {"KDRE", "I"}});
    ASSERT_TRUE(counter("dxBarButton263"));
    EXPECT_EQ(text("lblnamaform"), "Form Vaalidasi Jabong Insidentil");
    // The look-up runs while jabpd is still empty, so the slip inserted after it can be noticed
    // only if the save checks for one again.
    processRecord(QDate(2024, 3, 5));
    // the other counter takes the same guarantee first
    insertRow("jabpd",
              {{"NOPOK", 120}, {"THP", 24}, {"BLP", 3}, {"HRP", 5}, {"KEP", 3}, {"KDKB", "I"}, {"RPSET", 700000}});
    validate("Y");
    EXPECT_EQ(script.last(), "Data Jabong sudah pernah di inputkan...!!!");
    EXPECT_EQ(slips(), 1);
    EXPECT_EQ(auditRows(), 0);
}

// Another workstation changes or removes the guarantee, or removes its
// record, after this counter looked it up: the counter takes nothing and says
// why, as the amounts it shows are no longer the record's.
TEST_P(GuaranteeCounterTest, AGuaranteeChangedAfterTheLookUpIsNotTaken)
{
    // Each case pairs a change made by the second workstation with the message the save must give:
    // a record that still exists but differs is reported as changed, a deleted one as not
    // registered.
    const struct {
        const char *what;
        std::function<void(const SecondWorkstation &, const QVariant &)> change;
        const char *told;
    } changes[] = {
        {"the guarantee raised",
         [](const SecondWorkstation &other, const QVariant &id) {
             other.saveRow("sptre", id, {{"RPANG1", 800000}, {"RPANG4", 900000}});
         },
         "Data sudah dihapus atau diubah dari komputer lain."},
        {"the guarantee removed",
         [](const SecondWorkstation &other, const QVariant &id) {
             // The version is read at the moment of the change, so the removal itself meets no
             // conflict and only the counter is left with an outdated record.
             const QVariant version = scalar("SELECT row_version FROM sptre");
             ASSERT_EQ(removeGuarantee(other.db(), id.toLongLong(), version, "Operator Dua", "Hapus Jabong"),
                       GuaranteeWriteResult::Saved);
         },
         "Data sudah dihapus atau diubah dari komputer lain."},
        {"the record removed",
         [](const SecondWorkstation &other, const QVariant &id) {
             runSql(other.db(), QStringLiteral("DELETE FROM sptre WHERE id = ?"), {id});
         },
         "Referensi SPT belum terdaftar...!!!"},
    };
    SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    for (const auto &c : changes) {
        SCOPED_TRACE(c.what);
        // The ids and versions are read below without a WHERE, so each round must start with a
        // single sptre row. jabpd needs no clearing, as no round may leave a slip.
        runSql(recordDb(), QStringLiteral("DELETE FROM sptre"));
        runSql(recordDb(), QStringLiteral("DELETE FROM tblhistoriproses"));
        billboard();
        ASSERT_TRUE(counter());
        processRecord();
        ASSERT_EQ(text("cxDBTextEdit4"), "700.000,00");
        c.change(other, scalar("SELECT id FROM sptre"));
        // removeGuarantee writes an audit row of its own, so the count is taken after the change
        // and the save is measured against it, not against zero.
        const int auditRowsBefore = auditRows();
        auto *validated = child<QComboBox>("cxDBComboBox1");
        validated->setFocus();
        QTest::keyClicks(validated, "Y");
        QTest::mouseClick(child<QAbstractButton>("btsimpan"), Qt::LeftButton);
        EXPECT_EQ(script.last(), c.told);
        EXPECT_EQ(slips(), 0);
        EXPECT_EQ(auditRows(), auditRowsBefore);
        closeWindow(driven());
    }
}

// Two advertising records of one key and location, of different kinds, each
// hold a guarantee of their own: the slip of the other kind's guarantee is
// not this record's.
TEST_P(GuaranteeCounterTest, TheSlipOfAnotherKindAtTheSameLocationIsNotThisRecords)
{
    billboard();
    billboard({{"KDRE", "S"}, {"NOJABONG", 8}});
    insertRow("jabpd", {{"NOPOK", 120},
                        {"THP", 24},
                        {"BLP", 0},
                        {"HRP", 0},
                        {"KEP", 3},
                        {"KDKB", "S"},
                        {"KDRE", "S"},
                        {"RPSET", 700000},
                        {"NOSSP", "JB/8"}});
    ASSERT_TRUE(counter());
    processRecord();
    // Proposing 7 and leaving the box open shows that slip JB/8 was not matched, although its
    // owner, period and location are the same.
    EXPECT_EQ(text("cxDBTextEdit2"), "7");
    EXPECT_TRUE(child<QWidget>("cxDBTextEdit2")->isEnabled());
    validate("Y");
    ASSERT_EQ(slips(), 2);
    EXPECT_EQ(scalar("SELECT NOSSP FROM jabpd WHERE KDKB = 'T'").toString(), "7");
}

} // namespace

// A TEST_P suite runs only for the parameters it is instantiated with; without this line none of
// the tests above would run.
INSTANTIATE_ON_ENGINES(GuaranteeCounterTest);
