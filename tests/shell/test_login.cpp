/*
 * Tests the login window and what a login or logout changes in the rest of the program.
 * LoginWindowTest needs no database: it opens the window through the navigation item and checks
 * its look, focus and reserved keys. LoginTest runs against real database engines, where operators
 * and their rights are stored first and login() then drives the window. The outcome is read from
 * the main window's entries and status panels, from the shared loginState() and from the two named
 * database connections. Windows delete themselves on close, so the tests hold them in QPointer
 * wherever they may vanish.
 */
#include "login_fixture.h"

#include "db/migrations.h"
#include "db/server_clock.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlDatabase>
#include <QToolButton>

namespace {

// The one answer to every refused login; a wrong password and an unknown operator must not be told
// apart.
const QString kRefused = QStringLiteral("Password yang dimasukkan salah");

// Looks the field up by object name and gives null when there is none. The window passed in must
// exist, so tests assert it first.
QLineEdit *edituser(QWidget *w)
{
    return w->findChild<QLineEdit *>(QStringLiteral("edituser"));
}
QLineEdit *editpass(QWidget *w)
{
    return w->findChild<QLineEdit *>(QStringLiteral("editpass"));
}

} // namespace

// ---- the window itself (no database needed) ----

class LoginWindowTest : public ShellTest {
protected:
    // Starts a new main window, installs the login hooks and clicks the navigation item. Closed
    // windows are freed before the click, so that FindForm can't come back with the login window
    // of an earlier round. The result is null when no login window is found, and callers assert
    // it.
    Tformlogin *open()
    {
        Tformutama &main = start();
        installLoginHooks(main);
        freeClosedWindows();
        main.navItem(QStringLiteral("dxNavItemLogin"))->click();
        return qobject_cast<Tformlogin *>(FindForm(QStringLiteral("formlogin")));
    }
    // A test may end with the login window still open. The main window is closed first and the
    // closed windows are freed after that, so nothing is left for the next test to find. The
    // pointer is null if the test never got as far as starting.
    void TearDown() override
    {
        if (window)
            window->close();
        freeClosedWindows();
    }
};

TEST_F(LoginWindowTest, IsABorderlessTranslucentWindowOnTopWithItsFieldsAndButtons)
{
    Tformlogin *login = open();
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->isVisible());
    EXPECT_TRUE(login->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(login->windowFlags() & Qt::WindowStaysOnTopHint);
    // 200 of 255 is about 0.784. The tolerance leaves room for the opacity being rounded when it
    // is stored.
    EXPECT_NEAR(login->windowOpacity(), 200.0 / 255.0, 0.01);
    EXPECT_TRUE(login->testAttribute(Qt::WA_DeleteOnClose));

    QStringList labels;
    for (QLabel *l : login->findChildren<QLabel *>())
        labels << l->text();
    EXPECT_TRUE(labels.contains("LOGIN  OPERATOR"));
    EXPECT_TRUE(labels.contains("Username"));
    EXPECT_TRUE(labels.contains("Password"));
    ASSERT_TRUE(edituser(login));
    ASSERT_TRUE(editpass(login));
    EXPECT_EQ(edituser(login)->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(editpass(login)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(login->focusWidget(), edituser(login));

    // Centred on the main window.
    const QPoint offset = login->frameGeometry().center() - window->frameGeometry().center();
    // Centres are whole pixels, so windows with odd and even sizes can't always meet exactly; two
    // pixels in total are allowed.
    EXPECT_LE(offset.manhattanLength(), 2);

    ASSERT_TRUE(buttonOf(login, "Login"));
    // A QPointer turns null when its object is destroyed. That tells a window that was really
    // deleted from one that is merely hidden.
    QPointer<Tformlogin> kept(login);
    buttonOf(login, "Tutup")->click();
    freeClosedWindows();
    EXPECT_TRUE(kept.isNull());
}

TEST_F(LoginWindowTest, ChoosingLoginAgainKeepsTheOpenWindow)
{
    Tformlogin *first = open();
    ASSERT_TRUE(first);
    window->chooseEntry("Mlogin");
    EXPECT_EQ(FindForm("formlogin"), first);
    // The same pointer from FindForm isn't enough by itself; the window must also still be a live
    // top-level widget, listed once.
    EXPECT_EQ(QApplication::topLevelWidgets().count(first), 1);
}

TEST_F(LoginWindowTest, AReservedKeyInAFieldEnablesPengaturanAndClosesTheWindow)
{
    for (const QKeyCombination key : Tformlogin::kSettingsKeys) {
        for (const char *field : {"edituser", "editpass"}) {
            SCOPED_TRACE(QKeySequence(key).toString().toStdString() + " in " + field);
            // Each pass needs a window of its own, because the key closes it. The new main window
            // also starts with Mpengaturan disabled, which the check below confirms before the key
            // is sent.
            Tformlogin *login = open();
            ASSERT_TRUE(login);
            ASSERT_FALSE(window->menuEntry("Mpengaturan")->isEnabled());
            QPointer<Tformlogin> kept(login);

            QTest::keyClick(login->findChild<QLineEdit *>(field), key.key(), key.keyboardModifiers());
            EXPECT_TRUE(window->menuEntry("Mpengaturan")->isEnabled());
            EXPECT_EQ(window->statusText(Tformutama::PanelPesan), "Menu Aplikasi -> Pengaturan Diaktifkan");
            // The deletion may or may not have happened yet, so both states count as closed. The
            // null test comes first because the second half reads through the pointer.
            EXPECT_TRUE(kept.isNull() || !kept->isVisible());
        }
    }
}

TEST_F(LoginWindowTest, TheWindowKeyEnablesPengaturanAndLeavesTheWindowOpen)
{
    Tformlogin *login = open();
    ASSERT_TRUE(login);
    const QKeyCombination other = Tformlogin::kSettingsKeys[0];
    // The check below expects this key to do nothing when sent to the window. That makes sense
    // only while it isn't the window's own key.
    ASSERT_NE(other, Tformlogin::kWindowSettingsKey);

    // Sent to the window and not to a field. The same key works in the fields, as the previous
    // test shows, but must have no effect here.
    QTest::keyClick(login, other.key(), other.keyboardModifiers());
    EXPECT_FALSE(window->menuEntry("Mpengaturan")->isEnabled());

    const QKeyCombination key = Tformlogin::kWindowSettingsKey;
    QTest::keyClick(login, key.key(), key.keyboardModifiers());
    EXPECT_TRUE(window->menuEntry("Mpengaturan")->isEnabled());
    EXPECT_EQ(window->statusText(Tformutama::PanelPesan), "Menu Aplikasi -> Pengaturan Diaktifkan");
    // Unlike the reserved keys in the fields, this one leaves the login window open.
    EXPECT_TRUE(login->isVisible());
}

// ---- logging in against the database ----

TEST_P(LoginTest, LoginConnectsWritesTheStatusBarAndKeepsTheIdentity)
{
    addOperator("budi", "Budi Santoso", "rahasia", {{"pdp", 1}});
    // The clock is pinned before the login because the login writes the date into the status
    // panel; 5 May 2025 must then read "Senin, 05 Mei 2025" on any day the test runs.
    server_clock::pin(QDateTime(QDate(2025, 5, 5), QTime(9, 30)));
    QPointer<Tformlogin> window = login("budi", "rahasia");

    EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(main->statusText(Tformutama::PanelKoneksi), "Koneksi Berhasil");
    EXPECT_EQ(main->statusText(Tformutama::PanelWaktuServer), "Tanggal Server :Senin, 05 Mei 2025");
    EXPECT_EQ(main->sb()->panel(Tformutama::PanelPesan)->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(loginState().IdPengguna, "budi");
    EXPECT_EQ(loginState().NamaPengguna, "Budi Santoso");
    EXPECT_EQ(loginState().IdBlokSistem, "3");
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    // The second argument keeps QSqlDatabase::database from opening the connection itself. With
    // its default of true, the check could pass by opening what the login had left closed.
    EXPECT_TRUE(QSqlDatabase::database(kConnUser, false).isOpen());
    EXPECT_TRUE(QSqlDatabase::database(kConnRecord, false).isOpen());

    EXPECT_FALSE(enabled("Mlogin"));
    EXPECT_TRUE(enabled("Mlogout"));
    EXPECT_TRUE(enabled("btnEditpassword"));
    EXPECT_TRUE(enabled("pdp1"));
    EXPECT_FALSE(main->navItem("dxNavItemLogin")->isVisible());
    EXPECT_TRUE(main->navItem("dxNavItemLogout")->isVisible());
}

TEST_P(LoginTest, TheServerDateIsTheLongIndonesianDate)
{
    struct Case {
        QDate date;
        const char *text;
    };
    // The first case needs a leading zero in the day, the second is a leap day.
    const Case cases[] = {
        {QDate(2025, 5, 5), "Tanggal Server :Senin, 05 Mei 2025"},
        {QDate(2024, 2, 29), "Tanggal Server :Kamis, 29 Februari 2024"},
        {QDate(2026, 12, 13), "Tanggal Server :Minggu, 13 Desember 2026"},
    };
    addOperator("budi", "Budi Santoso", "rahasia");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // One minute before midnight, so a shift of the time by even a few minutes forward would
        // show up as the wrong date.
        server_clock::pin(QDateTime(c.date, QTime(23, 59)));
        login("budi", "rahasia");
        EXPECT_EQ(main->statusText(Tformutama::PanelWaktuServer), c.text);
        // Ends the session so that the next round logs in afresh and writes its own date.
        main->Logout();
    }
}

TEST_P(LoginTest, EachRightsRowEnablesExactlyItsEntries)
{
    struct Case {
        const char *what;
        QList<HakAkses> rows;
        QStringList enabled;
    };
    // The index of a right isn't the number in the entry's name: admin 5 enables "ad4", and ttp 6
    // and ttp 7 both enable "ttp6". Unknown groups, unknown indices and group words in another
    // case must be ignored without failing the login.
    const Case cases[] = {
        {"ttp 6", {{"ttp", 6}}, {"ttp6"}},
        {"ttp 7 enables the same entry", {{"ttp", 7}}, {"ttp6"}},
        {"aplikasi changes nothing visible",
         {{"aplikasi", 0}, {"aplikasi", 1}, {"aplikasi", 2}, {"aplikasi", 3}, {"aplikasi", 4}},
         {}},
        {"unknown group", {{"laporan", 1}, {"pdp", 99}}, {}},
        {"group word in the wrong case", {{"TTP", 1}, {"Pdp", 2}}, {}},
        {"several groups",
         {{"pdp", 1}, {"admin", 5}, {"admin", 6}, {"bpd", 8}, {"tgh", 15}},
         {"pdp1", "ad4", "dxBarSubItem36", "dxBarButton381", "dxBarSubItem28"}},
        {"no rows at all", {}, {}},
    };
    // every operator is there before the first login: a logout closes the connections
    int n = 0;
    for (const Case &c : cases) {
        const QString id = QStringLiteral("op%1").arg(++n);
        addOperator(id, "Operator " + id, "pw" + id, c.rows);
    }
    // Counting starts again so that round by round the ids match those stored above: the first
    // case is "op1" with the password "pwop1".
    n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString id = QStringLiteral("op%1").arg(++n);
        login(id, "pw" + id);
        ASSERT_TRUE(loggedIn());
        // Goes through the whole guarded list and compares both ways, so an entry enabled without
        // a right fails just as a missing one does.
        for (const QString &entry : guardedEntries())
            EXPECT_EQ(enabled(entry), c.enabled.contains(entry)) << entry.toStdString();
        EXPECT_TRUE(enabled("Maplikasi"));
        EXPECT_TRUE(enabled("Mbukupanduan"));
        EXPECT_FALSE(enabled("Mlogin"));
        main->Logout();
    }
}

TEST_P(LoginTest, LoggingInAsBAfterAEnablesOnlyBsEntries)
{
    addOperator("andi", "Andi", "a-pass", {{"admin", 5}, {"admin", 6}, {"pdp", 1}, {"admin", 7}});
    addOperator("bela", "Bela", "b-pass", {{"pdp", 1}, {"ttp", 1}});
    login("andi", "a-pass");
    // Shows that A's rights took effect; otherwise their absence after B's login would prove
    // nothing.
    ASSERT_TRUE(enabled("ad4"));
    main->menuEntry("Mlogout")->trigger();

    login("bela", "b-pass");
    ASSERT_TRUE(loggedIn());
    EXPECT_EQ(loginState().NamaPengguna, "Bela");
    // Filled in the order of guardedEntries, so the expected list must follow that order too.
    // "pdp1" is there through B's own right, while "ad4" from A must be gone.
    QStringList on;
    for (const QString &entry : guardedEntries()) {
        if (enabled(entry))
            on << entry;
    }
    EXPECT_EQ(on, QStringList({"pdp1", "ttp1"}));
}

TEST_P(LoginTest, UnknownOperatorAndWrongPasswordGetTheSameAnswer)
{
    addOperator("budi", "Budi Santoso", "Rahasia", {{"pdp", 1}});
    struct Case {
        const char *what;
        const char *user;
        const char *password;
    };
    // Name and password are compared exactly, including case and trailing blanks. The last case
    // would match a row if the typed text were pasted into the SQL instead of being passed as a
    // value.
    const Case cases[] = {
        {"unknown operator", "siapa", "Rahasia"},         {"wrong password", "budi", "salah"},
        {"password in another case", "budi", "rahasia"},  {"password with a trailing blank", "budi", "Rahasia "},
        {"user name in another case", "Budi", "Rahasia"}, {"quote in the user name", "budi' OR '1'='1", "x' OR '1'='1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder lives through all rounds; without clearing it, the check for exactly one
        // message would fail from the second case on.
        messages.shown.clear();
        QPointer<Tformlogin> window = login(c.user, c.password);
        ASSERT_TRUE(window);
        EXPECT_EQ(messages.texts(), QStringList{kRefused});
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(editpass(window)->text().isEmpty());
        EXPECT_EQ(window->focusWidget(), editpass(window));
        EXPECT_TRUE(loginState().IdPengguna.isEmpty());
        EXPECT_TRUE(loginState().NamaPengguna.isEmpty());
        EXPECT_TRUE(loginState().IdBlokSistem.isEmpty());
        EXPECT_FALSE(loggedIn());
        EXPECT_FALSE(enabled("pdp1"));
        // A refused login leaves its window open, so it is closed here to give the next case a new
        // one.
        window->close();
    }
}

TEST_P(LoginTest, AUserNameWithAQuoteFindsItsOperator)
{
    // The counterpart to the refused quote above: a quote in the name or the password is ordinary
    // text and must still find its operator.
    addOperator("o'neil", "O'Neil", "p'w", {{"ttp", 2}});
    login("o'neil", "p'w");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(loginState().IdPengguna, "o'neil");
    EXPECT_TRUE(enabled("ttp2"));
}

TEST_P(LoginTest, AnEmptyUserNameOnlyMovesTheFocus)
{
    addOperator("budi", "Budi Santoso", "rahasia");
    Tformlogin *window = openLogin();
    ASSERT_TRUE(window);
    QTest::keyClicks(editpass(window), "rahasia");
    // The window opens with the focus in the user field. It is moved away first, so that finding
    // it there afterwards proves the click on Login moved it.
    editpass(window)->setFocus();
    buttonOf(window, "Login")->click();
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(window->focusWidget(), edituser(window));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(loggedIn());
    EXPECT_TRUE(loginState().IdPengguna.isEmpty());
}

TEST_P(LoginTest, EnterGoesFromUserToPasswordAndThereLogsIn)
{
    addOperator("budi", "Budi Santoso", "rahasia");
    Tformlogin *window = openLogin();
    ASSERT_TRUE(window);
    QTest::keyClicks(edituser(window), "budi");
    QTest::keyClick(edituser(window), Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), editpass(window));
    // Enter in the user field must only move on; a login attempted at that point would go out with
    // an empty password.
    EXPECT_FALSE(loggedIn());
    QTest::keyClicks(editpass(window), "rahasia");
    QTest::keyClick(editpass(window), Qt::Key_Return);
    EXPECT_TRUE(loggedIn());
}

TEST_P(LoginTest, AConnectionFailureShowsTheDriversMessageAndStops)
{
    addOperator("budi", "Budi Santoso", "rahasia");
    // Comes after addOperator, which needs the working database; from here on the configuration
    // names one that doesn't exist.
    writeConf(conf(), *database, "no_such_db");
    QPointer<Tformlogin> window = login("budi", "rahasia");
    ASSERT_TRUE(window);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].kind, messages::Kind::Error);
    // The database name appears in the text only if the driver's own message is passed on and not
    // replaced by a general one.
    EXPECT_TRUE(messages.last().contains("no_such_db")) << messages.last().toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(loggedIn());
    EXPECT_TRUE(loginState().IdPengguna.isEmpty());
    EXPECT_EQ(main->statusText(Tformutama::PanelKoneksi), "Belum Login");
    EXPECT_EQ(main->statusText(Tformutama::PanelWaktuServer), "Waktu Server : Belum terhubung");
}

TEST_P(LoginTest, ADatabaseNewerThanTheProgramIsRefused)
{
    addOperator("budi", "Budi Santoso", "rahasia");
    // a newer program's migration numbered in a gap of ours, below our highest
    int newer = 1;
    // Finds the lowest number from 1 upwards that isn't applied yet: with 1, 2 and 4 applied it is
    // 3. A check that compared only the highest numbers would let such a database pass, so the
    // program has to notice any number it doesn't know.
    while (appliedMigrations(recordDb()).contains(newer))
        ++newer;
    runSql(recordDb(), "INSERT INTO schema_version (version, name, applied_at) VALUES (?, ?, ?)",
           {newer, "future", QDateTime(QDate(2030, 1, 1), QTime(0, 0))});
    QPointer<Tformlogin> window = login("budi", "rahasia");
    ASSERT_TRUE(window);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.last().contains("lebih baru")) << messages.last().toStdString();
    EXPECT_FALSE(loggedIn());
    EXPECT_EQ(main->statusText(Tformutama::PanelKoneksi), "Belum Login");
    // The version can be read only over an open connection, so a refusal has to close it again.
    EXPECT_FALSE(QSqlDatabase::database(kConnRecord, false).isOpen());
}

TEST_P(LoginTest, LogoutDisablesTheGuardedEntriesClosesTheWindowsAndConnectionsAndForgetsTheOperator)
{
    addOperator("budi", "Budi Santoso", "rahasia", {{"pdp", 1}, {"admin", 6}, {"bpd", 1}});
    login("budi", "rahasia");
    ASSERT_TRUE(enabled("pdp1"));
    // Both windows are set to delete themselves on close, so a null pointer afterwards proves that
    // logout closed them. One sits inside the MDI area and one floats freely, as logout has to
    // reach both kinds.
    QPointer<QWidget> working = new QWidget;
    working->setObjectName("fpendaftarancari");
    working->setAttribute(Qt::WA_DeleteOnClose);
    main->mdiArea()->addSubWindow(working)->show();
    QPointer<QWidget> floating = new QWidget;
    floating->setObjectName("FormUbahPasswordUser");
    floating->setAttribute(Qt::WA_DeleteOnClose);
    floating->show();
    // Kept for the comparison after the logout: the connection panel still shows the text of the
    // login, even though the connections are closed by then.
    const QString status = main->statusText(Tformutama::PanelKoneksi);

    main->navItem("dxNavItemLogout")->click();
    // Deletion on close is deferred, so the closed windows have to be freed before the pointers
    // are checked for null.
    freeClosedWindows();
    for (const QString &entry : guardedEntries())
        EXPECT_FALSE(enabled(entry)) << entry.toStdString();
    EXPECT_TRUE(enabled("Mlogin"));
    EXPECT_FALSE(enabled("Mlogout"));
    EXPECT_FALSE(enabled("btnEditpassword"));
    EXPECT_TRUE(main->navItem("dxNavItemLogin")->isVisible());
    EXPECT_FALSE(main->navItem("dxNavItemLogout")->isVisible());
    EXPECT_TRUE(working.isNull());
    EXPECT_TRUE(floating.isNull());
    EXPECT_TRUE(loginState().IdPengguna.isEmpty());
    EXPECT_TRUE(loginState().NamaPengguna.isEmpty());
    EXPECT_TRUE(loginState().IdBlokSistem.isEmpty());
    EXPECT_EQ(main->statusText(Tformutama::PanelKoneksi), status);
    // nothing reads a row until the next login
    EXPECT_FALSE(QSqlDatabase::database(kConnRecord, false).isOpen());
    EXPECT_FALSE(QSqlDatabase::database(kConnUser, false).isOpen());
}

// Tests written with TEST_P run only through an instantiation; this line supplies the engines for
// every LoginTest above.
INSTANTIATE_ON_ENGINES(LoginTest);
