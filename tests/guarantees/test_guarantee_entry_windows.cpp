/*
 * Drives the permanent, semi-permanent and incidental guarantee entry windows and checks the
 * amounts, number and date they write into the billboard's own sptre row. A test inserts
 * billboards, opens a window, names the record with processRecord, fills in the guarantee and
 * saves. Looking up a record that already holds a guarantee leads to questions about changing or
 * removing it, which the script answers in the order they were queued. Refusals are checked by the
 * last message together with unchanged rows and audit count.
 */
#include "guarantees/guarantee_windows.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "guarantee_fixture.h"
#include "save_race.h"
#include "shell/dispatch.h"
#include "shell/formutama.h"
#include "shell/login_state.h"
#include "shell/routines.h"
#include "shipped_prints.h"
#include "table_rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSqlQuery>

namespace {

// The guarantee entry windows as the menu opens them, with "Petugas" logged
// in on 14 June 2024, the billboard owner 120 registered and the removal
// work of the office's reference table.
class GuaranteeEntryTest : public GuaranteeWindowTest {
protected:
    GuaranteeEntryTest()
        : GuaranteeWindowTest(QStringLiteral("Petugas"))
    {
    }

    // A billboard of owner 120 in 2024; `more` overrides or adds columns.
    static qint64 billboard(const NamedValues &more = {})
    {
        NamedValues columns{{"NOPOK", 120},   {"PR", "P"},  {"GOL", 4},    {"THP", 24},  {"BLP", 0}, {"HRP", 0},
                            {"KE", 3},        {"PEND", 4},  {"PAD", 1},    {"PJK", 1},   {"AYT", 4}, {"JEN", 2},
                            {"PANJANG", 2.5}, {"LEBAR", 4}, {"JUMREK", 2}, {"KDRE", "T"}};
        overrideValues(columns, more);
        insertRow("sptre", columns);
        // Ids rise with each insert, so the highest one belongs to the row just added; tests with
        // several billboards keep it to tell them apart.
        return scalar("SELECT MAX(id) FROM sptre").toLongLong();
    }

    // Permanent and semi-permanent billboards share one form class, so the menu entry decides
    // which kind the window handles.
    QWidget *permanent() { return choose("dxBarButton274", "FormEntryJabongTetap"); }
    QWidget *semiPermanent() { return choose("dxBarButton371", "FormEntryJabongTetap"); }
    QWidget *incidental() { return choose("dxBarButton275", "FormEntryJabongInsidentil"); }

    // Names the record: owner 120, location 3, the year (and day) of `day`.
    void processRecord(const QDate &day, int location = 3)
    {
        typeOver("enopok", QStringLiteral("120"));
        typeOver("elokasi", QString::number(location));
        child<QDateEdit>("datetahun")->setDate(day);
        child<QDateEdit>("datebulan")->setDate(day);
        child<QDateEdit>("datehari")->setDate(QDate(day.year(), 1, day.day()));
        press("cxButton1");
    }

    // Picks the removal work priced 20,000 at index 1.5.
    void chooseWorkOfTheExample()
    {
        // The combo box is set by position, so this query has to list the works in the order the
        // box shows them. The row counter stops at the first match; 20000 and 1.5 are exact as
        // doubles, which makes the plain comparison reliable.
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT refjabongreklame_harga, "
                                                        "refjabongreklame_idxkesulitan FROM refjabongreklame "
                                                        "ORDER BY id"));
        int row = 0;
        while (q.next() && !(q.value(0).toDouble() == 20000 && q.value(1).toDouble() == 1.5))
            ++row;
        child<QComboBox>("cxLookupComboBox1")->setCurrentIndex(row);
    }

    // The permanent worked example: 2.5 m x 4 m, 2 units, 20,000 at 1.5, power cut.
    void enterExample(const QString &number, bool compute = true)
    {
        // The billboard's default size gives the amounts: 2.5 x 4 x 2 = 20 square metres, times
        // 20,000 is 400,000, times the index 1.5 is 600,000. The ticked box adds 100,000 for the
        // power cut-off, 700,000 in all.
        chooseWorkOfTheExample();
        child<QCheckBox>("cxCheckBox1")->setChecked(true);
        typeOver("cxDBTextEdit5", number);
        if (compute)
            press("cxButton3");
        press("btsimpan");
    }

    static int auditRows() { return scalar("SELECT COUNT(*) FROM tblhistoriproses").toInt(); }
};

TEST_P(GuaranteeEntryTest, PermanentGuaranteeIsComputedSavedAndReloaded)
{
    const qint64 id = billboard();
    ASSERT_TRUE(permanent());
    processRecord(QDate(2024, 1, 1));
    EXPECT_EQ(text("LblSptnama"), "CV IKLAN");
    enterExample("7");
    expectStored(recordDb(), "sptre", id,
                 {{"RPANG1", 600000},
                  {"RPANG2", 100000},
                  {"RPANG4", 700000},
                  {"RPANG5", 20000},
                  {"TLPC", 1.5},
                  {"KDTAGIH", "J"},
                  {"NOJABONG", 7},
                  {"THANG1", 24},
                  {"BLANG1", 6},
                  {"HRANG1", 14}});
    EXPECT_EQ(auditRows(), 1);

    // Loaded again: the recorded guarantee is shown for change.
    processRecord(QDate(2024, 1, 1));
    // The whole list is searched because a further message, such as the question whether to change
    // the data, can follow this one.
    EXPECT_TRUE(script.texts().contains("Data Jabong sudah pernah di inputkan...!!!"));
    EXPECT_EQ(text("cxDBTextEdit5"), "7");
    EXPECT_EQ(text("cxDBCurrencyEdit28"), "700.000,00");
    EXPECT_TRUE(child<QCheckBox>("cxCheckBox1")->isChecked());
    EXPECT_EQ(text("btsimpan"), "&Simpan");

    press("btcetak");
    EXPECT_EQ(loginState().NamaTemplate, "TANDA_TERIMA_JABONG");
    expectPrinted(shippedPrintTexts(), {"CV IKLAN", "7", "600.000,00", "100.000,00", "700.000,00"});
}

TEST_P(GuaranteeEntryTest, SaveComputesFromTheScreenWithoutHitungAndWithoutCutOff)
{
    const qint64 id = billboard();
    ASSERT_TRUE(permanent());
    processRecord(QDate(2024, 1, 1));
    chooseWorkOfTheExample();
    typeOver("cxDBTextEdit5", "8");
    press("btsimpan");
    // cxButton3 was never pressed, so the save itself has to compute 600,000. With the box left
    // unticked the power cut-off is stored as 0, not NULL, and the total equals the removal
    // amount.
    expectStored(recordDb(), "sptre", id, {{"RPANG1", 600000}, {"RPANG2", 0}, {"RPANG4", 600000}});
}

TEST_P(GuaranteeEntryTest, SemiPermanentAddressesTheRecordOfItsDay)
{
    // The two billboards differ only in their month, so a look-up that ignored it could write to
    // the wrong one. March must still have no amount after April is saved.
    const qint64 march = billboard({{"BLP", 3}, {"HRP", 1}});
    const qint64 april = billboard({{"BLP", 4}, {"HRP", 1}});
    ASSERT_TRUE(semiPermanent());
    processRecord(QDate(2024, 4, 1));
    enterExample("9");
    expectStored(recordDb(), "sptre", april, {{"RPANG4", 700000}, {"NOJABONG", 9}});
    EXPECT_TRUE(scalar("SELECT RPANG1 FROM sptre WHERE id = ?", {march}).isNull());
}

TEST_P(GuaranteeEntryTest, IncidentalIsPricedByTheAccountKind)
{
    struct Case {
        int jen;
        double length, width, units;
        int unitPrice, removal;
    };
    // Kind 92 is priced by area: 3 x 2 x 4 = 24 square metres at 15,000 is 360,000. Kind 95 takes
    // 100,000 for its single unit. Kind 97 is priced by unit whatever the size: 2 x 15,000 =
    // 30,000, although 5 x 5 x 2 would be 50 square metres.
    const QList<Case> cases{{92, 3, 2, 4, 15000, 360000}, {95, 1, 1, 1, 100000, 100000}, {97, 5, 5, 2, 15000, 30000}};
    // The day goes up with each case and gives every billboard a key of its own, as well as a
    // guarantee number not used before: 21, 22 and 23.
    int day = 1;
    for (const Case &c : cases) {
        const qint64 id = billboard({{"BLP", 3},
                                     {"HRP", day},
                                     {"JEN", c.jen},
                                     {"PANJANG", c.length},
                                     {"LEBAR", c.width},
                                     {"JUMREK", c.units},
                                     {"KDRE", "I"}});
        ASSERT_TRUE(incidental());
        processRecord(QDate(2024, 3, day));
        typeOver("cxDBTextEdit5", QString::number(20 + day));
        press("cxButton2");
        press("btsimpan");
        expectStored(recordDb(), "sptre", id,
                     {{"RPANG5", c.unitPrice},
                      {"RPANG1", c.removal},
                      {"RPANG4", c.removal},
                      {"KDTAGIH", "J"},
                      {"THANG1", 24},
                      {"BLANG1", 3},
                      {"HRANG1", day}});
        // An incidental guarantee has no power cut-off, so RPANG2 stays NULL, unlike a permanent
        // one without cut-off, which stores 0.
        EXPECT_TRUE(scalar("SELECT RPANG2 FROM sptre WHERE id = ?", {id}).isNull()) << c.jen;
        ++day;
    }
}

TEST_P(GuaranteeEntryTest, PaidGuaranteeCannotBeChangedButCanBeRemoved)
{
    const qint64 id = billboard({{"RPANG1", 600000},
                                 {"RPANG2", 100000},
                                 {"RPANG4", 700000},
                                 {"RPANG5", 20000},
                                 {"TLPC", 1.5},
                                 {"KDTAGIH", "J"},
                                 {"NOJABONG", 7},
                                 {"NOSSP", "SSPD/1"},
                                 {"THANG1", 24},
                                 {"BLANG1", 5},
                                 {"HRANG1", 2}});
    ASSERT_TRUE(permanent());
    processRecord(QDate(2024, 1, 1));
    EXPECT_EQ(script.last(), "Data Tidak Dapat Diubah, Karena Sudah dalam Proses Selanjutnya...!!!");
    EXPECT_NE(text("btsimpan"), "&Simpan");

    // Answers are used up in the order the window asks: first whether to change the data, then
    // whether to remove it. Swapping these two lines would accept the change and never reach the
    // removal.
    script.answer(QMessageBox::No);  // no change
    script.answer(QMessageBox::Yes); // removal
    processRecord(QDate(2024, 1, 1));
    // Removal sets the amounts, the index and KDTAGIH to zero and the number to NULL, but the
    // guarantee date of 2 May 2024 stays as it was.
    expectStored(recordDb(), "sptre", id,
                 {{"RPANG1", 0},
                  {"RPANG2", 0},
                  {"RPANG4", 0},
                  {"RPANG5", 0},
                  {"TLPC", 0},
                  {"KDTAGIH", "0"},
                  {"THANG1", 24},
                  {"BLANG1", 5},
                  {"HRANG1", 2}});
    EXPECT_TRUE(scalar("SELECT NOJABONG FROM sptre WHERE id = ?", {id}).isNull());
    EXPECT_EQ(auditRows(), 1);
}

TEST_P(GuaranteeEntryTest, RemovalIsRefusedOnceTheCounterTookTheGuarantee)
{
    // This record has no payment number; what blocks the removal is the jabpd row below, which
    // matches it in owner, period, location and kind.
    const qint64 id = billboard({{"RPANG1", 600000}, {"RPANG4", 600000}, {"KDTAGIH", "J"}, {"NOJABONG", 7}});
    insertRow("jabpd",
              {{"NOPOK", 120}, {"THP", 24}, {"BLP", 0}, {"HRP", 0}, {"KEP", 3}, {"KDKB", "T"}, {"RPSET", 600000}});
    ASSERT_TRUE(permanent());
    script.answer(QMessageBox::No);
    script.answer(QMessageBox::Yes);
    processRecord(QDate(2024, 1, 1));
    EXPECT_EQ(script.last(), "Data Tidak Dapat Dihapus, Karena Sudah dalam Proses Selanjutnya...!!!");
    expectStored(recordDb(), "sptre", id, {{"RPANG1", 600000}, {"NOJABONG", 7}});
    EXPECT_EQ(auditRows(), 0);
}

TEST_P(GuaranteeEntryTest, IncidentalOffersNoRemoval)
{
    const qint64 id = billboard({{"BLP", 3}, {"HRP", 5}, {"RPANG1", 30000}, {"RPANG4", 30000}, {"KDRE", "I"}});
    ASSERT_TRUE(incidental());
    script.answer(QMessageBox::No);
    processRecord(QDate(2024, 3, 5));
    // The declined change must be the last thing asked. A removal question after it would become
    // the last message and fail this check, and the amount below shows that nothing was written.
    EXPECT_EQ(script.last(), "APAKAH DATA AKAN DIUBAH?");
    expectStored(recordDb(), "sptre", id, {{"RPANG1", 30000}});

    press("btcetak");
    EXPECT_EQ(loginState().NamaTemplate, "TANDA_TERIMA_JABONG_INSIDENTIL");
    expectPrinted(shippedPrintTexts(), {"CV IKLAN", "30.000,00"});
}

TEST_P(GuaranteeEntryTest, TakenOrMissingGuaranteeNumberIsRefused)
{
    // Number 7 is already held by another billboard of the same owner, at location 1, so a number
    // counts as taken even within one owner.
    billboard({{"KE", 1}, {"RPANG1", 600000}, {"RPANG4", 600000}, {"KDTAGIH", "J"}, {"NOJABONG", 7}});
    const qint64 id = billboard();
    ASSERT_TRUE(permanent());
    processRecord(QDate(2024, 1, 1));
    enterExample("");
    EXPECT_EQ(script.last(), "Nomor Jabong Harus Diisi...!!!");
    enterExample("7");
    // Only the holder's number is looked for, so the wording of the refusal can change without
    // breaking the test.
    EXPECT_TRUE(script.last().contains("120")) << script.last().toStdString();
    EXPECT_TRUE(scalar("SELECT RPANG1 FROM sptre WHERE id = ?", {id}).isNull());
    EXPECT_EQ(auditRows(), 0);
    EXPECT_EQ(text("btsimpan"), "&Simpan") << "the typed guarantee stays to be corrected";

    processRecord(QDate(2023, 1, 1));
    EXPECT_EQ(script.last(), "Referensi SPT belum terdaftar...!!!");
}

} // namespace

INSTANTIATE_ON_ENGINES(GuaranteeEntryTest);
