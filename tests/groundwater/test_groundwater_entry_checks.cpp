/*
 * Checks how the two entry windows treat figures out of range. One table lists, for each window,
 * how to open it, which box takes the main figure and which wrong entries to try. Every wrong
 * entry is typed into an otherwise sound form, refused by both btnHitung and btsimpan, and then
 * put back. A last test checks the line that shows the computation.
 */
#include "groundwater_fixture.h"

#include <functional>

namespace {

class GroundwaterEntryChecksTest : public GroundwaterWindowTest {
protected:
    // Empties the box, types `keys` and leaves it.
    void retype(const char *name, const QString &keys)
    {
        auto *box = child<QLineEdit>(name);
        box->setFocus();
        box->selectAll();
        // Deleting the selection first also allows empty keys, which leave the box empty; Tab then
        // moves the focus away as a user would.
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, keys);
        QTest::keyClick(box, Qt::Key_Tab);
    }
};
INSTANTIATE_ON_ENGINES(GroundwaterEntryChecksTest);

} // namespace

// Both entry windows with a sound March record typed: one wrong box alone
// stops the computation and the save, naming the box; nothing is written.
TEST_P(GroundwaterEntryChecksTest, APercentAbove100AndNegativeFiguresAreRefusedInBothEntryWindows)
{
    struct Wrong {
        const char *box;
        QString typed;
        QString message;
    };
    const QString percent = "Keringanan harus antara 0 sampai 100 %...!!!";
    struct EntryWindow {
        const char *name;
        std::function<void()> open;
        const char *figure; // the volume or value typed
        QList<Wrong> wrongs;
    };
    const QList<EntryWindow> windows{
        {"formperhitunganairtanah",
         [this] { openDriven<Tformperhitunganairtanah>(); },
         "evolume",
         {{"cxDBTextEdit1", "150", percent},
          {"cxDBTextEdit1", "-5", percent},
          {"evolume", "-600", "Volume tidak boleh kurang dari 0...!!!"},
          {"cxHarga", "-2000", "Harga Air Baku tidak boleh kurang dari 0...!!!"}}},
        {"formperhitunganairtanah2017",
         [this] { openDriven<Tformperhitunganairtanah2017>(); },
         "eNPA",
         {{"eNPA", "-3885000", "NPA tidak boleh kurang dari 0...!!!"}}},
    };
    for (const EntryWindow &w : windows) {
        SCOPED_TRACE(w.name);
        w.open();
        processPeriod(QString::number(kNopok), kMarch);
        typeAndLeave(w.figure, "600");
        for (const Wrong &wrong : w.wrongs) {
            SCOPED_TRACE(wrong.box);
            // Kept so that the box can be restored after the check; otherwise the next wrong entry
            // would not be the only one.
            const QString kept = text(wrong.box);
            retype(wrong.box, wrong.typed);
            script.shown.clear();
            press("btnHitung");
            EXPECT_EQ(script.texts(), QStringList{wrong.message});
            script.shown.clear();
            press("btsimpan");
            // The save asks for confirmation before it checks the boxes, so two texts appear in
            // this order.
            EXPECT_EQ(script.texts(), (QStringList{"APAKAH DATA AKAN Di SAVE?", wrong.message}));
            EXPECT_EQ(count("sptibt"), 0);
            EXPECT_TRUE(child<QWidget>(wrong.box)->hasFocus());
            retype(wrong.box, kept);
        }
        // With all boxes restored the same form must save, which shows that the refusals came from
        // the wrong entries alone.
        press("btsimpan");
        EXPECT_TRUE(savedShown());
        EXPECT_EQ(count("sptibt"), 1);
        runSql(recordDb(), "DELETE FROM sptibt");
        runSql(recordDb(), "DELETE FROM tblairtanahdetil");
        delete driven();
    }
}

TEST_P(GroundwaterEntryChecksTest, TheComputationLineShowsTheWholeAcquisitionValue)
{
    openWindow();
    EXPECT_EQ(text("lblnpa"), "%    x    NPA ");
    enterVolume("600"); // bands of 100.000, 1.035.000 and 260.000
    // The line shows the sum of all bands, 100.000 + 1.035.000 + 260.000, and the tax below is 20
    // % of it.
    EXPECT_EQ(text("lblnpa"), "%    x    1.395.000,00");
    EXPECT_EQ(text("cxDBCurrencyEdit1"), "279.000,00");
}
