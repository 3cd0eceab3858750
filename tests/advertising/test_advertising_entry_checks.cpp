/*
 * These tests put wrong or missing values into the advertising entry windows and check that a save
 * is refused with the right message and no row written. The first test walks a table of windows,
 * each with its own way of opening and filling in a record, and crosses it with a table of wrong
 * values. The second fills a bare record step by step until it saves. Both read the messages from
 * the shared script, which collects them across button presses, so it is cleared before each press
 * whose messages are compared.
 */
#include "advertising_window_fixture.h"

#include <functional>

namespace {

const QString kSimpan = "APAKAH DATA AKAN Di SAVE?";
const QString kPersen = "Keringanan harus antara 0 sampai 100 %...!!!";

// Every advertising entry window, each with a sound new record entered, so
// that one wrong box alone decides whether the save writes.
class AdvertisingEntryChecksTest : public AdvertisingWindowTest {
protected:
    // One row of the window table. Call open before enterRecord, because the record is typed into
    // the window opened last. Rows that leave out the last member get the question before saving.
    struct EntryWindow {
        const char *name;
        std::function<QWidget *()> open;
        std::function<void()> enterRecord;
        bool asksBeforeSaving = true;
    };

    // Empties the box, types `keys` and leaves it.
    void retype(const char *name, const QString &keys)
    {
        auto *box = child<QLineEdit>(name);
        box->setFocus();
        box->selectAll();
        // Deletes the selection separately, because typing an empty text sends no keys and would
        // leave the old value when an originally empty box is restored.
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, keys);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    // The functions capture this fixture, so the list must not outlive the running test. Windows
    // that take the same input share one way of entering it.
    QList<EntryWindow> entryWindows()
    {
        const auto permanent = [this] {
            process("3001", "1");
            enterWorkedExample();
        };
        const auto incidental = [this] {
            processDay("3001", "1", QDate(2025, 3, 1));
            enterBanner(QDate(2025, 3, 1), QDate(2025, 3, 2));
        };
        const auto other = [this] {
            auto *letter = child<QComboBox>("cxkdre");
            letter->lineEdit()->selectAll();
            QTest::keyClicks(letter->lineEdit(), "M");
            processDay("3001", "1", QDate(2025, 3, 1));
        };
        const auto semiPermanent = [this] {
            processDay("3001", "1", QDate(2025, 3, 1));
            pickAccount("Reklame Billboard Semi Permanen");
            chooseText("cxDBLookupComboBox1", "JALAN EKONOMI");
            chooseText("cxDBLookupComboBox2", "SATU SISI KECIL");
            chooseText("cxDBLookupComboBox3", "RENDAH");
            typeAndLeave("cxDBMaskEdit7", "2");
            typeAndLeave("cxDBMaskEdit8", "3");
            pickDay("datepasangawal", QDate(2025, 3, 1));
            pickDay("datepasangakhir", QDate(2025, 3, 10));
        };
        // Only the two Lainlain rows pass false: their save shows no question first.
        return {
            {"Formpendataanreklame", [this] { return openWindow<TFormpendataanreklame>(); }, permanent},
            {"Formpendataanreklame2016", [this] { return openWindow<TFormpendataanreklame2016>(); }, permanent},
            {"FormpendataanreklameInsidentil", [this] { return openWindow<TFormpendataanreklameInsidentil>(); },
             incidental},
            {"FormpendataanreklameInsidentil2016", [this] { return openWindow<TFormpendataanreklameInsidentil2016>(); },
             incidental},
            {"FormpendataanreklameLainlain", [this] { return openWindow<TFormpendataanreklameLainlain>(); }, other,
             false},
            {"FormpendataanreklameLainlain2016", [this] { return openWindow<TFormpendataanreklameLainlain2016>(); },
             other, false},
            {"Formpendataanreklamesemipermanen2016",
             [this] { return openWindow<TFormpendataanreklamesemipermanen2016>(); }, semiPermanent},
        };
    }
};
INSTANTIATE_ON_ENGINES(AdvertisingEntryChecksTest);

} // namespace

TEST_P(AdvertisingEntryChecksTest, APercentAbove100AndNegativeSizesAreRefusedInEveryWindowNamingTheBox)
{
    struct Wrong {
        const char *box;
        QString typed;
        QString message;
        bool computed = false; // found by the computation, after the question
    };
    // Each row is tried alone on an otherwise sound record. The 15-digit length is not negative,
    // so it passes the range check and is refused only once the tax has been computed from it.
    const QList<Wrong> wrongs{
        {"cxDBMaskEdit9", "150", kPersen},
        {"cxDBMaskEdit9", "-10", kPersen},
        {"cxDBMaskEdit7", "-4", "Panjang tidak boleh kurang dari 0...!!!"},
        {"cxDBMaskEdit8", "-6", "Lebar tidak boleh kurang dari 0...!!!"},
        {"cxDBMaskEdit5", "-3", "Tinggi Rek. tidak boleh kurang dari 0...!!!"},
        {"cxDBMaskEdit10", "-1", "Nilai Strategis tidak boleh kurang dari 0...!!!"},
        {"cxrpnilaikontrak", "-1000", "Nilai Kontrak tidak boleh kurang dari 0...!!!"},
        {"cxDBMaskEdit7", "123456789012345",
         "Pajak hasil hitungan melebihi 15 angka di depan koma, data tidak dapat disimpan...!!!", true},
    };
    for (const EntryWindow &w : entryWindows()) {
        SCOPED_TRACE(w.name);
        QWidget *window = w.open();
        w.enterRecord();
        for (const Wrong &wrong : wrongs) {
            auto *box = window->findChild<QLineEdit *>(wrong.box);
            // Visibility is asked relative to the window, so a box the window hides on purpose
            // counts as absent even though the object exists.
            if (!box || !box->isVisibleTo(window))
                continue; // this window has no such box
            SCOPED_TRACE(wrong.box);
            // The sound value is put back at the end of the round; without that, the next row
            // would meet two wrong boxes and the message would no longer prove which one was
            // refused.
            const QString kept = box->text();
            retype(wrong.box, wrong.typed);
            script.shown.clear();
            press("cxButton5"); // HITUNG
            EXPECT_EQ(script.texts(), QStringList{wrong.message});
            script.shown.clear();
            press("btsimpan");
            // A range error stops the save before the question, while a computed one comes after
            // it. For the 15-digit length, a window that asks shows the question and then the
            // message, and a Lainlain window shows the message alone.
            const QStringList refused = wrong.computed && w.asksBeforeSaving ? QStringList{kSimpan, wrong.message}
                                                                             : QStringList{wrong.message};
            EXPECT_EQ(script.texts(), refused);
            EXPECT_EQ(count("sptre"), 0);
            retype(wrong.box, kept);
        }
        // the same record as typed is sound and saves
        script.shown.clear();
        // The save must now succeed, which shows that the refusals above came from the wrong box
        // and not from some other gap in the record.
        press("btsimpan");
        EXPECT_EQ(script.texts(), w.asksBeforeSaving ? QStringList{kSimpan} : QStringList{});
        EXPECT_EQ(count("sptre"), 1);
        EXPECT_FALSE(money(advertisingRow(), "PAJAK").isNegative());
        // Empties the table because the next window starts by expecting no rows and enters a
        // record under the same numbers.
        runSql(recordDb(), "DELETE FROM sptre");
        closeWindow(window);
    }
}

TEST_P(AdvertisingEntryChecksTest, ARecordWithoutWhatItsTaxNeedsIsRefusedNamingTheBox)
{
    // the clerk's case: "Proses", an account and "Simpan", nothing else
    QWidget *permanent = openWindow<TFormpendataanreklame>();
    EXPECT_FALSE(enabled("cxButtonEdit1")) << "no record to take an account before Processing";
    process("3001", "1");
    EXPECT_TRUE(enabled("cxButtonEdit1"));
    EXPECT_EQ(text("cxDBMaskEdit3"), "1") << "a count shows as a whole number";
    pickAccount(kBillboard);
    // The steps build on each other: each one fills the box the previous message asked for, so the
    // messages also fix the order of the checks, length, then width, then street. The third step
    // types a width of 0 and gets the same message as an empty width.
    const QList<std::pair<std::function<void()>, QString>> steps{
        {[] {}, "Panjang Masih Kosong...!!!"},
        {[this] { typeAndLeave("cxDBMaskEdit7", "4"); }, "Lebar Masih Kosong...!!!"},
        {[this] { typeAndLeave("cxDBMaskEdit8", "0"); }, "Lebar Masih Kosong...!!!"},
        {[this] { typeAndLeave("cxDBMaskEdit8", "2,5"); }, "Kd Jalan Masih Kosong...!!!"},
    };
    for (const auto &[step, message] : steps) {
        step();
        script.shown.clear();
        press("btsimpan");
        EXPECT_EQ(script.texts(), QStringList{message});
        EXPECT_EQ(count("sptre"), 0);
    }
    // The street was the last thing missing, so the same record now gets as far as the question
    // and is written.
    chooseText("cxDBLookupComboBox4", "JL. AHMAD YANI");
    script.shown.clear();
    press("btsimpan");
    EXPECT_EQ(script.texts(), QStringList{kSimpan});
    EXPECT_EQ(count("sptre"), 1);

    // a daily record needs its display period
    closeWindow(permanent);
    openWindow<TFormpendataanreklameInsidentil>();
    processDay("3001", "1", QDate(2025, 3, 1));
    enterBanner(QDate(2025, 3, 1), QDate(2025, 3, 2));
    // Emptied after enterBanner, which is given both days, so that the last day is the only thing
    // missing.
    child<DateBox>("datepasangakhir")->setEmpty();
    script.shown.clear();
    press("btsimpan");
    EXPECT_EQ(script.texts(), QStringList{"Tanggal Berakhir Masih Kosong...!!!"});
    // The one row is the permanent record saved above, so the daily window has added nothing.
    EXPECT_EQ(count("sptre"), 1);
}
