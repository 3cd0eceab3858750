/*
 * Exercises the window that keeps yearly budget targets per account: filtering the list, changing
 * an amount, and adding a target through its account picker. The fixture pins the clock, fills
 * tblrek and tblrektarget with a few rows and opens the window. Tests then drive its controls by
 * object name and read the outcome from the database, not from the window's dataset alone.
 * Messages and questions go through the scripted dialogs of the base fixture. Years are typed with
 * four digits and stored in THPD with two.
 */
#include "register_fixture.h"
#include "save_race.h"

#include "common/decimal.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "register/formpilihrekeningtarget.h"
#include "register/formtargetrekening.h"
#include "shell/routines.h"
#include "ui/dataset_grid_model.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

class TargetWindow : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The window's default year comes from this clock, so the tests can expect 2025 whenever
        // they run.
        server_clock::pin(QDateTime({2025, 3, 1}, {9, 0}));
        runSql(recordDb(), "DELETE FROM tblrek");
        // Each row is AYT, JEN and name. The JEN 0 rows name the tax kinds that the kind filter
        // offers, and the others are accounts below them.
        const char *accounts[][3] = {{"1", "0", "Pajak Hotel"},
                                     {"1", "1", "Hotel Bintang"},
                                     {"1", "2", "Hotel Melati"},
                                     {"2", "0", "Pajak Restoran"},
                                     {"2", "1", "Restoran"}};
        for (const auto &a : accounts)
            runSql(recordDb(),
                   "INSERT INTO tblrek (URS, PEM, ORG, PRG, KGT, DIN, BID, PEND, PAD, PJK, AYT, JEN, SUB, NMREK, PCT) "
                   "VALUES (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, ?, ?, 0, ?, 10)",
                   {a[0], a[1], a[2]});
        // The amounts all differ, and Hotel Bintang has a target in both years, so a change that
        // hits the wrong row or year shows up.
        addTarget(1, 1, "Hotel Bintang", 24, "1000");
        addTarget(1, 2, "Hotel Melati", 24, "2000");
        addTarget(2, 1, "Restoran", 24, "3000");
        addTarget(1, 1, "Hotel Bintang", 25, "4000");
        // Opened last, once the clock is pinned and the rows exist.
        window = open<Tformtargetrekening>();
    }

    void TearDown() override
    {
        // A test that stops early can leave the picker open, so it is removed before the base
        // takes the rest down.
        if (QWidget *picker = FindForm("formpilihrekeningtarget"))
            delete picker;
        RegisterTest::TearDown();
    }

    static void addTarget(int ayt, int jen, const QString &name, int thpd, const QString &amount)
    {
        runSql(recordDb(),
               "INSERT INTO tblrektarget (URS, PEM, ORG, PRG, KGT, DIN, BID, PEND, PAD, PJK, AYT, JEN, NMREK, THPD, "
               "TARGETANGGARAN) VALUES (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, ?, ?, ?, ?, ?)",
               {ayt, jen, name, thpd, amount});
    }

    // Reads the stored amount straight from the table, so a value that is typed but not saved does
    // not count.
    static std::optional<Decimal> target(int ayt, int jen, int thpd)
    {
        return Decimal::fromVariant(
            scalar("SELECT TARGETANGGARAN FROM tblrektarget WHERE AYT = ? AND JEN = ? AND THPD = ?", {ayt, jen, thpd}));
    }

    // Gives null for an unknown name, and the callers use the result unchecked, so the names must
    // match the window's controls.
    template <class T>
    T *child(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    void click(const QString &button) const { child<QAbstractButton>(button)->click(); }
    DatasetGridView *grid() const { return child<DatasetGridView>("cxGrid1"); }

    // An empty kind or account selects entry 0, which sets no restriction. Each call sets all
    // three controls, so nothing carries over from an earlier filter.
    void filter(int year, const QString &kind = {}, const QString &account = {}) const
    {
        auto *jenis = child<QComboBox>("cbjenispajak");
        jenis->setCurrentIndex(kind.isEmpty() ? 0 : jenis->findText(kind));
        auto *sub = child<QComboBox>("cbsubjenispajak");
        sub->setCurrentIndex(account.isEmpty() ? 0 : sub->findText(account));
        child<QSpinBox>("edtahunanggaran")->setValue(year);
        click("btnFilter");
    }

    QStringList listedNames() const
    {
        QStringList names;
        Dataset *list = window->zqtargetrekening();
        // The dataset is closed until the first filter. Testing that first makes the list empty
        // without asking a closed dataset for its rows.
        for (int row = 0; list->isOpen() && row < list->rowCount(); ++row)
            names << list->value(row, "NMREK").toString();
        return names;
    }

    void doubleClickRow(int row) const
    {
        const QModelIndex index = grid()->model()->index(row, 0);
        const QPoint at = grid()->visualRect(index).center();
        // Mouse events of an item view belong to its viewport, and visualRect() gives viewport
        // coordinates, so both must be used together.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at);
    }

    // Picks the named account in the target account picker.
    void pickAccount(const QString &name) const
    {
        click("btnpilihrekening");
        // The cast gives null when no picker is open or the form found has another type.
        auto *picker = qobject_cast<Tformpilihrekeningtarget *>(FindForm("formpilihrekeningtarget"));
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->refrekening()->locate("NMREK", name));
        picker->findChild<QPushButton *>("btnPilih")->click();
        // Delivers the deferred deletion, so the next click on the button opens a new picker.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Tformtargetrekening *window = nullptr;
};
INSTANTIATE_ON_ENGINES(TargetWindow);

} // namespace

TEST_P(TargetWindow, FilterListsTheTargetsOfAYear)
{
    EXPECT_EQ(window->windowTitle(), "TARGET REKENING");
    EXPECT_FALSE(window->zqtargetrekening()->isOpen()); // empty until the first filter
    EXPECT_EQ(child<QSpinBox>("edtahunanggaran")->value(), 2025);

    filter(2024);
    EXPECT_EQ(listedNames(), (QStringList{"Hotel Bintang", "Hotel Melati", "Restoran"}));
    // Kind "Pajak Hotel" is AYT 1, which drops the restaurant target from the three of 2024.
    filter(2024, "Pajak Hotel");
    EXPECT_EQ(listedNames(), (QStringList{"Hotel Bintang", "Hotel Melati"}));
    filter(2024, "Pajak Hotel", "Hotel Melati");
    EXPECT_EQ(listedNames(), QStringList{"Hotel Melati"});
    filter(2025);
    EXPECT_EQ(listedNames(), QStringList{"Hotel Bintang"});

    const auto *model = grid()->gridModel();
    const int last = model->columnCount() - 1;
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Nama Rekening");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Tahun Anggaran");
    EXPECT_EQ(model->headerData(last, Qt::Horizontal).toString(), "TARGET ANGGARAN");
    // The 2025 target of 4000 is shown with a dot for thousands and a comma for decimals, the same
    // form the amount fields use.
    EXPECT_EQ(model->index(0, last).data().toString(), "4.000,00");
}

TEST_P(TargetWindow, ChangingATargetLeavesOtherYearsAlone)
{
    filter(2024, "Pajak Hotel");
    EXPECT_FALSE(child<QGroupBox>("grpubah")->isVisible());
    doubleClickRow(0);
    ASSERT_TRUE(child<QGroupBox>("grpubah")->isVisible());
    // Stored as 24 and shown as 2024.
    EXPECT_EQ(child<QLineEdit>("edubahtahun")->text(), "2024");
    EXPECT_EQ(child<QLineEdit>("edubahnama")->text(), "Hotel Bintang");
    auto *amount = child<QLineEdit>("edubahtarget");
    EXPECT_EQ(amount->text(), "1.000,00");

    // a text that is no amount is refused before the question
    amount->setText("1.500.000,0x");
    click("btnProsesUbah");
    // Exactly one text was shown, so the question was not asked for the bad amount.
    EXPECT_EQ(script.texts(), QStringList{"Target Anggaran harus diisi angka."});

    amount->setText("1.500.000,00");
    // The scripted No is used up by the next question. The click after it gets the script's
    // default answer, which lets the change through.
    script.answer(QMessageBox::No);
    click("btnProsesUbah");
    EXPECT_EQ(script.last(), "APAKAH DATA AKAN DIUBAH !?");
    EXPECT_EQ(target(1, 1, 24), Decimal(1000));

    click("btnProsesUbah");
    EXPECT_EQ(target(1, 1, 24), Decimal(1500000));
    // Same account in another year, then another account in the same year: both must keep their
    // amounts.
    EXPECT_EQ(target(1, 1, 25), Decimal(4000));
    EXPECT_EQ(target(1, 2, 24), Decimal(2000));
    EXPECT_FALSE(child<QGroupBox>("grpubah")->isVisible());
    EXPECT_EQ(grid()->model()->index(0, grid()->model()->columnCount() - 1).data().toString(), "1.500.000,00");
}

TEST_P(TargetWindow, ATargetChangedMeanwhileElsewhereIsRefusedAndStaysTyped)
{
    // A second connection to the same database stands for another user.
    const SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    filter(2024, "Pajak Hotel");
    doubleClickRow(0);
    child<QLineEdit>("edubahtarget")->setText("1.500.000,00");
    // Saved after the window read its row, so the window still holds the old 1000 and its save
    // must notice the difference.
    other.saveRow("tblrektarget", window->zqtargetrekening()->field("id"), {{"TARGETANGGARAN", 9000}});
    click("btnProsesUbah");
    EXPECT_EQ(script.last(), QString::fromUtf8(SaveConflict::kMessage));
    // The other side's 9000 stays, and the typed 1500000 is not written over it.
    EXPECT_EQ(target(1, 1, 24), Decimal(9000));
    EXPECT_TRUE(child<QGroupBox>("grpubah")->isVisible());
    EXPECT_EQ(child<QLineEdit>("edubahtarget")->text(), "1.500.000,00");
}

// The dataset is still closed when "Tambah" is clicked, so the button has to open it before it can
// insert.
TEST_P(TargetWindow, NewTargetCanBeAddedBeforeAnyFilter)
{
    click("btnTambah");
    ASSERT_TRUE(child<QGroupBox>("grptambah")->isVisible());
    EXPECT_EQ(window->zqtargetrekening()->state(), Dataset::State::Insert);
    EXPECT_EQ(child<QSpinBox>("edtambahtahun")->value(), 2025);
    EXPECT_FALSE(grid()->isEnabled());

    click("btnpilihrekening");
    auto *picker = qobject_cast<Tformpilihrekeningtarget *>(FindForm("formpilihrekeningtarget"));
    ASSERT_NE(picker, nullptr);
    // The three accounts plus the two JEN 0 rows, since no tax kind narrows this picker.
    EXPECT_EQ(picker->refrekening()->rowCount(), 5); // every tax account
    // Closing without a choice must leave the add form usable, which the second opening shows.
    picker->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    pickAccount("Hotel Melati");
    EXPECT_EQ(child<QLineEdit>("edrekening")->text(), "1.20.5.0.0.1.0.4.1.1.1.2.0");
    auto *name = child<QLineEdit>("edtambahnama");
    EXPECT_EQ(name->text(), "Hotel Melati");
    // The picked name is only a proposal that can be typed over. The apostrophe checks that the
    // name reaches the table intact and does not end an SQL string.
    name->selectAll();
    QTest::keyClicks(name, "Hotel Melati D'Kota");
    QTest::keyClicks(child<QLineEdit>("edtambahtarget"), "1.500.000,00");
    click("btnSimpan");

    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
    // The year was left at its default of 2025 and is looked up as 25.
    EXPECT_EQ(target(1, 2, 25), Decimal(1500000));
    EXPECT_EQ(scalar("SELECT NMREK FROM tblrektarget WHERE JEN = 2 AND THPD = 25").toString(), "Hotel Melati D'Kota");
    EXPECT_EQ(scalar("SELECT BID FROM tblrektarget WHERE JEN = 2 AND THPD = 25").toInt(), 0);
    // The organisation columns come from the chosen account, as nothing on the form was typed for
    // them.
    EXPECT_EQ(scalar("SELECT URS FROM tblrektarget WHERE JEN = 2 AND THPD = 25").toInt(), 1);
    EXPECT_FALSE(child<QGroupBox>("grptambah")->isVisible());
    EXPECT_TRUE(grid()->isEnabled());
    // The list now shows the targets of 2025 although no filter was clicked: the old row of 4000
    // and the new one.
    EXPECT_EQ(listedNames(), (QStringList{"Hotel Bintang", "Hotel Melati D'Kota"}));
}

// Walks through the refusals one at a time, each with the other inputs in order, then checks that
// nothing was stored and that the form can still be cancelled.
TEST_P(TargetWindow, SavingATargetIsRefusedWithAClearMessage)
{
    const qlonglong before = scalar("SELECT COUNT(*) FROM tblrektarget").toLongLong();
    filter(2024);
    click("btnTambah");
    // A valid amount, so the missing account is the one reason to refuse.
    QTest::keyClicks(child<QLineEdit>("edtambahtarget"), "5");
    click("btnSimpan");
    EXPECT_EQ(script.last(), "Rekening belum dipilih.");

    pickAccount("Hotel Bintang");
    child<QLineEdit>("edtambahtarget")->setText("lima");
    click("btnSimpan");
    EXPECT_EQ(script.last(), "Target Anggaran harus diisi angka.");

    // one target per account and year
    child<QLineEdit>("edtambahtarget")->setText("5");
    // Hotel Bintang already has the 2024 target of 1000, so this save collides with an existing
    // row.
    child<QSpinBox>("edtambahtahun")->setValue(2024);
    click("btnSimpan");
    EXPECT_EQ(script.last(), "Target rekening 1.20.5.0.0.1.0.4.1.1.1.1.0 untuk tahun anggaran 2024 sudah ada.");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblrektarget").toLongLong(), before);
    EXPECT_TRUE(child<QGroupBox>("grptambah")->isVisible());
    EXPECT_EQ(window->zqtargetrekening()->state(), Dataset::State::Insert);

    click("btnTutupTambah");
    EXPECT_FALSE(child<QGroupBox>("grptambah")->isVisible());
    // Closing the form drops the unsaved row and leaves the three targets of 2024 listed.
    EXPECT_EQ(window->zqtargetrekening()->state(), Dataset::State::Browse);
    EXPECT_EQ(listedNames().size(), 3);
}
