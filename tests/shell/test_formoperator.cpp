#include "login_fixture.h"
#include "save_race.h"

#include "db/dataset.h"
#include "db/db_error.h"
#include "shell/formoperator.h"
#include "shell/login_service.h"
#include "shell/navigation_panel.h"
#include "shell/operator_rights_boxes.h"
#include "shell/operator_rights_editor.h"
#include "shell/operator_store.h"
#include "typed_or_pasted.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>

#include <algorithm>
#include <functional>

namespace {

const QString kAskDelete = QStringLiteral("Yakin menghapus operator?");

QStringList sortedRights(const QString &userId)
{
    QStringList text;
    for (const HakAkses &r : readOperatorRights(userId))
        text << QStringLiteral("%1/%2").arg(r.group).arg(r.index);
    text.sort();
    return text;
}

int countRows(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = runSql(userDb(), sql, values);
    return q.next() ? q.value(0).toInt() : -1;
}

// Makes every insert of a rights row with index 5 fail, as a database
// refusal part-way through a save would.
void refuseIndexFive(Engine engine)
{
    if (engine == Engine::SQLite) {
        runSql(userDb(), "CREATE TRIGGER tblmenu_tolak BEFORE INSERT ON tblmenu WHEN NEW.tblmenu_indeks = 5 "
                         "BEGIN SELECT RAISE(ABORT, 'hak akses ditolak'); END");
        return;
    }
    runSql(userDb(), "CREATE FUNCTION tblmenu_tolak() RETURNS trigger AS $$ BEGIN "
                     "IF NEW.tblmenu_indeks = 5 THEN RAISE EXCEPTION 'hak akses ditolak'; END IF; "
                     "RETURN NEW; END $$ LANGUAGE plpgsql");
    runSql(userDb(), "CREATE TRIGGER tblmenu_tolak BEFORE INSERT ON tblmenu FOR EACH ROW "
                     "EXECUTE FUNCTION tblmenu_tolak()");
}

} // namespace

// The operators window over "admin" and "budi" (with rights), the main
// window behind it.
class OperatorWindowTest : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addOperator("admin", "Administrator", "rahasia", {{"admin", 0}, {"admin", 1}});
        addOperator("budi", "Budi Santoso", "sandi-budi", {{"pdp", 0}, {"pdp", 1}});
        loginState().IdPengguna = "admin"; // the operator at work holds the "Operator" right
        window = new Tformoperator;
        window->show();
    }

    void TearDown() override
    {
        delete window.data();
        LoginTest::TearDown();
    }

    void press(const char *name) { window->findChild<QPushButton *>(name)->click(); }
    QLineEdit *field(const char *name) const { return window->findChild<QLineEdit *>(name); }
    QTableView *grid() const { return window->findChild<QTableView *>("GridOperator"); }
    QCheckBox *box(const QString &group, int index) const { return window->rightsEditor()->box(group, index); }
    bool buttonShown(const char *name) const { return !window->findChild<QPushButton *>(name)->isHidden(); }

    // Clicks the operator's row in the list.
    void select(const QString &userId)
    {
        QAbstractItemModel *model = grid()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 1).data().toString() == userId) {
                grid()->setCurrentIndex(model->index(row, 0));
                return;
            }
        }
        ADD_FAILURE() << "no row for " << userId.toStdString();
    }

    // The ticked boxes, as "group/index".
    QStringList asRights() const
    {
        QStringList text;
        for (const HakAkses &r : window->rightsEditor()->rights())
            text << QStringLiteral("%1/%2").arg(r.group).arg(r.index);
        return text;
    }

    QString shownUserId() const { return window->zqoperator()->fieldText("tblpengguna_id"); }

    // On a 1366x768 screen the window gets the MDI area beside the menu
    // pane, under the menu and status bars.
    static inline const QSize kMdiAreaAt1366x768{1366 - 260, 768 - 90};

    // Made `size` (or as small as it goes), the window is no wider than
    // `size`, nothing in it scrolls sideways, the rights column shows whole
    // and every button shown is inside.
    void expectWholeInView(const QSize &size)
    {
        if (!size.isEmpty()) {
            EXPECT_LE(window->minimumSizeHint().width(), size.width());
        }
        window->resize(size.expandedTo(window->minimumSizeHint()));
        QCoreApplication::processEvents();
        for (const QAbstractScrollArea *area : window->findChildren<QAbstractScrollArea *>())
            EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << area->objectName().toStdString();
        const QWidget *rights = window->rightsEditor()->widget();
        EXPECT_GE(rights->width(), rights->minimumSizeHint().width()) << "the rights column is cut";
        for (const QPushButton *b : window->findChildren<QPushButton *>()) {
            const QRect shown(b->mapTo(window, QPoint()), b->size());
            EXPECT_TRUE(!b->isVisible() || window->rect().contains(shown)) << b->objectName().toStdString();
        }
    }

    // Types the edit page's fields; the system block moves down blokSteps
    // places in its list.
    void type(const QString &nama, const QString &user, const QString &password, int blokSteps = 0)
    {
        QTest::keyClicks(field("EdtNama"), nama);
        QTest::keyClicks(field("EdtUser"), user);
        QTest::keyClicks(field("EdtPassword"), password);
        auto *blok = window->findChild<QComboBox *>("CmbBlokSistem");
        for (int i = 0; i < blokSteps; ++i)
            QTest::keyClick(blok, Qt::Key_Down);
    }

    QPointer<Tformoperator> window;
};

TEST_P(OperatorWindowTest, ANewOperatorLogsInWithExactlyTheTickedEntries)
{
    press("btnBaru");
    EXPECT_TRUE(window->editPageShown());
    type("Rina Wati", "rina", "sandi-rina", 2);
    press("btnSimpan");
    EXPECT_TRUE(window->editPageShown());
    EXPECT_EQ(window->zqoperator()->state(), Dataset::State::Browse);
    EXPECT_EQ(shownUserId(), "rina");
    EXPECT_TRUE(verifyPassword("sandi-rina", storedHash("rina")));
    EXPECT_EQ(countRows("SELECT tblkendalibloksistem_id FROM tblpengguna WHERE tblpengguna_id = 'rina'"), 2);
    press("btnKembali");
    EXPECT_FALSE(window->editPageShown());

    const QList<HakAkses> ticked = {{"pdp", 0}, {"pdp", 2}, {"ttp", 0}, {"ttp", 7}, {"admin", 0}, {"admin", 8}};
    for (const HakAkses &r : ticked)
        box(r.group, r.index)->click();
    press("btnSimpanHakAkses");
    EXPECT_EQ(sortedRights("rina"), QStringList({"admin/0", "admin/8", "pdp/0", "pdp/2", "ttp/0", "ttp/7"}));

    login("rina", "sandi-rina");
    ASSERT_TRUE(loggedIn());
    const QStringList expected = entriesForRights(ticked);
    for (const QString &entry : guardedEntries())
        EXPECT_EQ(enabled(entry), expected.contains(entry)) << entry.toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
}

TEST_P(OperatorWindowTest, TheListShowsNamesAndBlocksButNoPasswords)
{
    QAbstractItemModel *model = grid()->model();
    const QStringList headers = {"Nama Lengkap", "User", "Password", "Blok Sistem"};
    for (int c = 0; c < headers.size(); ++c) {
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), headers[c]);
        EXPECT_FALSE(grid()->isColumnHidden(c));
    }
    for (int c = headers.size(); c < model->columnCount(); ++c)
        EXPECT_TRUE(grid()->isColumnHidden(c));
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, 0).data().toString(), "Administrator");
    EXPECT_EQ(model->index(0, 1).data().toString(), "admin");
    EXPECT_EQ(model->index(0, 3).data().toString(), "PENETAPAN");
    for (int row = 0; row < model->rowCount(); ++row)
        EXPECT_TRUE(model->index(row, 2).data().toString().isEmpty());

    // at 1366x768 a long name shows whole; made as small as it goes, the
    // window still shows everything but the name's end
    const QString longName = QStringLiteral("Raden Ayu Sri Wahyuningsih Kusumawardhani");
    addOperator("sri", longName, "sandi-sri", {});
    window->zqoperator()->refresh();
    expectWholeInView(kMdiAreaAt1366x768);
    EXPECT_GE(grid()->columnWidth(0), QFontMetrics(grid()->font()).horizontalAdvance(longName));
    expectWholeInView(QSize(0, 0));
}

// A name as long as its column takes (100 characters) leaves the window
// inside a 1366x768 screen: the rights column whole, "Keluar" in view, and
// nothing scrolling sideways, also after the name is saved; the name shows
// whole under the mouse.
TEST_P(OperatorWindowTest, AHundredCharacterNameFitsA1366x768Screen)
{
    const QString name = QStringLiteral("Raden Ayu Sri Wahyuningsih Kusumawardhani Purbaningrum Hadiningrat "
                                        "Soerjosoemarno Tjokrodiningrat Wiryo")
                             .leftJustified(100, u'W', true);
    ASSERT_EQ(name.size(), 100);
    addOperator("sri", name, "sandi-sri", {});
    window->zqoperator()->refresh();
    expectWholeInView(kMdiAreaAt1366x768);
    select("sri");
    const QModelIndex cell = grid()->currentIndex().siblingAtColumn(0);
    EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), name);

    // saved again through the edit page
    runSql(userDb(), "UPDATE tblpengguna SET tblpengguna_nama = 'Sri' WHERE tblpengguna_id = 'sri'");
    window->zqoperator()->refresh();
    select("sri");
    press("btnUbah");
    field("EdtNama")->clear();
    QTest::keyClicks(field("EdtNama"), name);
    press("btnSimpan");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM tblpengguna WHERE tblpengguna_nama = ?", {name}), 1);
    expectWholeInView(kMdiAreaAt1366x768);
    press("btnKembali");
    expectWholeInView(kMdiAreaAt1366x768);
}

// Whatever block an operator has, the longest name included, the rights
// column shows whole and nothing scrolls sideways on a 1366x768 screen.
TEST_P(OperatorWindowTest, EveryBlockFitsBesideTheRightsColumn)
{
    const QString name = QStringLiteral("Bendahara Penerimaan Pembantu Kecamatan Teluk Permai Selatan");
    addOperator("bendahara", name, "sandi-b", {});
    QSqlQuery blocks = runSql(userDb(), "SELECT tblkendalibloksistem_id, tblkendalibloksistem_nama "
                                        "FROM tblkendalibloksistem ORDER BY tblkendalibloksistem_id");
    while (blocks.next()) {
        SCOPED_TRACE(blocks.value(1).toString().toStdString());
        runSql(userDb(), "UPDATE tblpengguna SET tblkendalibloksistem_id = ? WHERE tblpengguna_id = 'bendahara'",
               {blocks.value(0)});
        window->zqoperator()->refresh();
        QCoreApplication::processEvents(); // the layout takes the grid's new width
        expectWholeInView(kMdiAreaAt1366x768);
    }
}

TEST_P(OperatorWindowTest, SwitchingOperatorsShowsTheirStoredRightsAndDropsUnsavedTicks)
{
    addOperator("o'neil", "O'Neil", "x", {{"bk", 0}, {"bk", 2}});
    window->zqoperator()->refresh();
    EXPECT_TRUE(box("admin", 1)->isChecked()); // "admin" is first in the list
    box("tgh", 0)->click();

    select("o'neil");
    EXPECT_EQ(asRights(), QStringList({"bk/0", "bk/2"}));
    select("admin");
    EXPECT_EQ(asRights(), QStringList({"admin/0", "admin/1"}));
}

TEST_P(OperatorWindowTest, SavingTheRightsReplacesTheOperatorsRowsWhole)
{
    runSql(userDb(),
           "INSERT INTO tblmenu (tblpengguna_id, tblmenu_group, tblmenu_indeks) VALUES ('budi', 'aplikasi', 1)");
    select("budi");
    EXPECT_TRUE(box("pdp", 1)->isChecked());
    box("pdp", 0)->click(); // the master box off clears the group
    EXPECT_FALSE(box("pdp", 1)->isChecked());
    box("tgh", 0)->click();
    box("tgh", 3)->click();
    press("btnSimpanHakAkses");
    EXPECT_EQ(sortedRights("budi"), QStringList({"tgh/0", "tgh/3"}));
    EXPECT_EQ(sortedRights("admin"), QStringList({"admin/0", "admin/1"}));

    box("tgh", 0)->click();
    press("btnSimpanHakAkses");
    EXPECT_TRUE(sortedRights("budi").isEmpty());
}

// Every change asks for the "Operator" right when pressed: taken away in
// another window while this one is open, each press is refused with the
// message naming it, and no operator or right is written.
TEST_P(OperatorWindowTest, ChangesAreRefusedOnceTheOperatorRightIsTakenAway)
{
    select("budi");
    runSql(userDb(), "DELETE FROM tblmenu WHERE tblpengguna_id = 'admin'");
    for (const QString &group : GrupMenu())
        for (const RightsBox &r : rightsBoxes(group))
            if (!box(group, r.index)->isChecked())
                box(group, r.index)->click();
    const QString refusal = QStringLiteral("Operator tidak memiliki hak akses \"Operator\" (admin 1)...!!!");
    for (const char *button : {"btnSimpanHakAkses", "btnHapus", "btnUbah", "btnBaru"}) {
        SCOPED_TRACE(button);
        messages.shown.clear();
        press(button);
        EXPECT_EQ(messages.texts(), QStringList({refusal}));
    }
    EXPECT_FALSE(window->editPageShown());
    EXPECT_EQ(sortedRights("budi"), QStringList({"pdp/0", "pdp/1"}));
    EXPECT_TRUE(sortedRights("admin").isEmpty());
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM tblpengguna"), 2);
}

// The store itself reads the "Operator" right in its transaction: an
// operator without it (the right gone after the press) changes no operator
// and no right, each call refused with the message naming the right.
TEST_P(OperatorWindowTest, TheStoreRefusesEveryChangeWithoutTheOperatorRight)
{
    runSql(userDb(), "DELETE FROM tblmenu WHERE tblpengguna_id = 'admin' AND tblmenu_group = 'admin' "
                     "AND tblmenu_indeks = 1");
    const QVariant id = countRows("SELECT id FROM tblpengguna WHERE tblpengguna_id = 'budi'");
    const QVariant version = countRows("SELECT row_version FROM tblpengguna WHERE tblpengguna_id = 'budi'");
    const std::function<void()> changes[] = {
        [] {
            ::addOperator({"siti", "Siti", {}}, "sandi");
        },
        [&] {
            changeOperator(id, version, {"budi", "Budi Baru", {}}, QString());
        },
        [&] {
            saveOperatorRights(id, version, {{"admin", 1}});
        },
        [&] { removeOperator(id, version); },
    };
    for (const auto &change : changes) {
        try {
            change();
            ADD_FAILURE() << "the change was made";
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), "Operator tidak memiliki hak akses \"Operator\" (admin 1)...!!!");
        }
    }
    EXPECT_EQ(sortedRights("budi"), QStringList({"pdp/0", "pdp/1"}));
    EXPECT_EQ(sortedRights("admin"), QStringList({"admin/0"}));
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM tblpengguna"), 2);
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM tblpengguna WHERE tblpengguna_nama = 'Budi Santoso'"), 1);
}

TEST_P(OperatorWindowTest, ARightsSaveThatFailsPartWayKeepsThePreviousRights)
{
    refuseIndexFive(GetParam());
    select("budi");
    box("ttp", 0)->click();
    box("ttp", 1)->click();
    box("ttp", 5)->click(); // written after the delete and the other rows
    press("btnSimpanHakAkses");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().kind, messages::Kind::Error);
    EXPECT_TRUE(messages.last().contains("hak akses ditolak")) << messages.last().toStdString();
    EXPECT_EQ(sortedRights("budi"), QStringList({"pdp/0", "pdp/1"}));
}

TEST_P(OperatorWindowTest, DeletingAnOperatorAsksAndTakesTheirRightsAlong)
{
    select("budi");
    messages.answer(QMessageBox::No);
    press("btnHapus");
    EXPECT_EQ(messages.texts(), QStringList({kAskDelete}));
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM tblpengguna WHERE tblpengguna_id = 'budi'"), 1);

    press("btnHapus"); // answered Yes
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM tblpengguna WHERE tblpengguna_id = 'budi'"), 0);
    EXPECT_TRUE(sortedRights("budi").isEmpty());
    EXPECT_EQ(sortedRights("admin"), QStringList({"admin/0", "admin/1"}));
    EXPECT_EQ(grid()->model()->rowCount(), 1);
    EXPECT_EQ(shownUserId(), "admin");
    EXPECT_EQ(asRights(), QStringList({"admin/0", "admin/1"}));
}

TEST_P(OperatorWindowTest, ChangingAnOperatorKeepsOrReplacesThePasswordAndMovesRightsWithTheUserId)
{
    select("budi");
    const QString oldHash = storedHash("budi");
    press("btnUbah");
    EXPECT_TRUE(window->editPageShown());
    for (const char *name : {"btnBaru", "btnUbah", "btnHapus"})
        EXPECT_FALSE(buttonShown(name)) << name;
    EXPECT_TRUE(field("EdtPassword")->text().isEmpty());
    field("EdtNama")->clear();
    QTest::keyClicks(field("EdtNama"), "Budi S.");
    press("btnSimpan");
    EXPECT_EQ(storedHash("budi"), oldHash); // an empty password keeps the old one
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM tblpengguna WHERE tblpengguna_nama = 'Budi S.'"), 1);

    QTest::keyClicks(field("EdtPassword"), "baru-budi");
    QTest::keyClicks(field("EdtUser"), "2");
    press("btnSimpan");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
    EXPECT_TRUE(verifyPassword("baru-budi", storedHash("budi2")));
    EXPECT_EQ(sortedRights("budi2"), QStringList({"pdp/0", "pdp/1"}));
    EXPECT_TRUE(sortedRights("budi").isEmpty());
    EXPECT_TRUE(field("EdtPassword")->text().isEmpty());

    press("btnKembali");
    EXPECT_FALSE(window->editPageShown());
    for (const char *name : {"btnBaru", "btnUbah", "btnHapus"})
        EXPECT_TRUE(buttonShown(name)) << name;
}

TEST_P(OperatorWindowTest, AnOperatorSavedMeanwhileElsewhereIsRefusedAndKeepsWhatWasTyped)
{
    const SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    const auto rename = [this](const char *nama) {
        select("budi");
        press("btnUbah");
        field("EdtNama")->clear();
        QTest::keyClicks(field("EdtNama"), nama);
    };
    rename("Budi Dari Sini");
    QVariant id;
    {
        QSqlQuery q = runSql(userDb(), "SELECT id FROM tblpengguna WHERE tblpengguna_id = 'budi'");
        ASSERT_TRUE(q.next());
        id = q.value(0);
    } // an open statement would keep this connection on what it read
    other.saveRow("tblpengguna", id, {{"tblpengguna_nama", "Budi Dari Sana"}});
    press("btnSimpan");
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(SaveConflict::kMessage)});
    EXPECT_TRUE(window->editPageShown());
    EXPECT_EQ(field("EdtNama")->text(), "Budi Dari Sini");
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM tblpengguna WHERE tblpengguna_nama = 'Budi Dari Sana'"), 1);

    // back in the list, which now holds the other save, the change goes through
    press("btnKembali");
    rename("Budi Dari Sini");
    press("btnSimpan");
    EXPECT_EQ(messages.texts().size(), 1) << messages.texts().join(" | ").toStdString();
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM tblpengguna WHERE tblpengguna_nama = 'Budi Dari Sini'"), 1);
}

// Saving the rights and deleting check the operator's version like every other
// save: after another workstation's change both are refused, nothing written.
TEST_P(OperatorWindowTest, RightsAndDeletesAfterAChangeElsewhereAreRefused)
{
    const SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    QVariant id;
    {
        QSqlQuery q = runSql(userDb(), "SELECT id FROM tblpengguna WHERE tblpengguna_id = 'budi'");
        ASSERT_TRUE(q.next());
        id = q.value(0);
    }
    select("budi");
    other.saveRow("tblpengguna", id, {{"tblpengguna_nama", "Budi Dari Sana"}});
    box("tgh", 0)->click();
    press("btnSimpanHakAkses");
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(SaveConflict::kMessage)});
    EXPECT_EQ(sortedRights("budi"), QStringList({"pdp/0", "pdp/1"}));

    messages.shown.clear();
    press("btnHapus"); // answered Yes
    EXPECT_EQ(messages.texts(), QStringList({kAskDelete, QString::fromUtf8(SaveConflict::kMessage)}));
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM tblpengguna WHERE tblpengguna_id = 'budi'"), 1);
    EXPECT_EQ(sortedRights("budi"), QStringList({"pdp/0", "pdp/1"}));

    // once the list shows the other save, the rights save goes through and
    // moves the version on, so a second one from the same list goes too
    press("btnKembali");
    select("budi");
    box("tgh", 0)->click();
    press("btnSimpanHakAkses");
    EXPECT_EQ(sortedRights("budi"), QStringList({"pdp/0", "pdp/1", "tgh/0"}));
    box("tgh", 3)->click();
    press("btnSimpanHakAkses");
    EXPECT_EQ(sortedRights("budi"), QStringList({"pdp/0", "pdp/1", "tgh/0", "tgh/3"}));
    EXPECT_EQ(messages.texts().size(), 2) << messages.texts().join(" | ").toStdString();
}

TEST_P(OperatorWindowTest, SimpanRefusesAnIncompleteOrDuplicateOperatorWithoutWriting)
{
    struct Case {
        const char *nama;
        const char *user;
        const char *password;
        const char *message; // "" for none
    };
    const Case cases[] = {
        {"", "rina", "x", ""},
        {"Rina", "", "x", ""},
        {"Rina", "rina", "", "Password tidak boleh kosong"},
        {"Budi Lain", "budi", "x", "*"}, // the database's own refusal
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user);
        messages.shown.clear();
        press("btnBaru");
        type(c.nama, c.user, c.password);
        press("btnSimpan");
        EXPECT_EQ(window->zqoperator()->state(), Dataset::State::Insert);
        EXPECT_EQ(countRows("SELECT COUNT(*) FROM tblpengguna"), 2);
        if (QString(c.message).isEmpty())
            EXPECT_TRUE(messages.texts().isEmpty());
        else if (QString(c.message) == "*")
            EXPECT_EQ(messages.shown.size(), 1);
        else
            EXPECT_EQ(messages.texts(), QStringList({c.message}));
        press("btnKembali");
        EXPECT_EQ(window->zqoperator()->state(), Dataset::State::Browse);
    }
    EXPECT_TRUE(verifyPassword("sandi-budi", storedHash("budi")));
}

// An id or name pasted past its column is refused naming its box, on both
// engines, for a new operator and a changed one; nothing is written.
TEST_P(OperatorWindowTest, AnIdOrNamePastItsColumnIsRefusedNamingTheBox)
{
    const QString idTooLong = "Isian USER terlalu panjang: paling banyak 50 huruf. Data tidak disimpan.";
    const QString nameTooLong = "Isian NAMA LENGKAP terlalu panjang: paling banyak 100 huruf. Data tidak disimpan.";
    const struct {
        const char *what;
        bool change; // of budi, else a new operator
        const char *box;
        QString pasted;
        QString message;
    } cases[] = {
        {"a new id of 51", false, "EdtUser", QString(51, u'u'), idTooLong},
        {"a new id of 10000", false, "EdtUser", QString(10000, u'u'), idTooLong},
        {"a new name of 200", false, "EdtNama", QString(200, u'n'), nameTooLong},
        {"a changed id of 51", true, "EdtUser", QString(51, u'u'), idTooLong},
        {"a changed name of 101", true, "EdtNama", QString(101, u'n'), nameTooLong},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        if (c.change) {
            select("budi");
            press("btnUbah");
        } else {
            press("btnBaru");
            type("Rina", "rina", "x");
        }
        field(c.box)->selectAll();
        typeOrPaste(field(c.box), c.pasted, true);
        ASSERT_EQ(field(c.box)->text(), c.pasted) << "kept whole to be refused";
        press("btnSimpan");
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_EQ(countRows("SELECT COUNT(*) FROM tblpengguna"), 2);
        EXPECT_EQ(countRows("SELECT COUNT(*) FROM tblpengguna WHERE tblpengguna_id = 'budi' "
                            "AND tblpengguna_nama = 'Budi Santoso'"),
                  1);
        press("btnKembali");
    }
}

TEST_P(OperatorWindowTest, RightsOfANewOperatorWaitUntilTheOperatorIsSaved)
{
    press("btnBaru");
    EXPECT_TRUE(window->rightsEditor()->rights().isEmpty());
    box("pdp", 0)->click();
    press("btnSimpanHakAkses");
    EXPECT_EQ(messages.texts(), QStringList({"Simpan data operator terlebih dahulu"}));
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM tblmenu"), 4);
}

TEST_P(OperatorWindowTest, ClosingReopensACollapsedNavigationPane)
{
    auto *splitter = main->findChild<QSplitter *>("splitter");
    ASSERT_TRUE(splitter);
    const QList<int> sizes = splitter->sizes();
    splitter->setSizes({sizes.first() + sizes.last(), 0});
    ASSERT_EQ(splitter->sizes().last(), 0);
    press("btnKeluar");
    EXPECT_EQ(splitter->sizes().last(), NavigationPanel::kWidth);
}

INSTANTIATE_ON_ENGINES(OperatorWindowTest);
