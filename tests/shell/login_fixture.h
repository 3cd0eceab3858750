/*
 * Gives login tests a main window whose conf.ini leads to the test database, and lets them add
 * operators, log in through the real window and read the outcome from the menu. The base fixture's
 * own sign-in is switched off, so a test starts with no identity. The usual course is addOperator,
 * then login, then enabled or loggedIn. Closed windows are freed before a login window is opened,
 * so that the search by name finds the new one.
 */
#pragma once
#include "shell_fixture.h"

#include "common/password_hash.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "main_window_test.h"
#include "scripted_messages.h"
#include "shell/formlogin.h"
#include "shell/formutama.h"
#include "shell/login_hooks.h"
#include "shell/login_state.h"
#include "shell/routines.h"
#include "test_database.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <memory>

// Answers the windows that closed themselves, so that FindForm no longer
// sees them.
inline void freeClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Compares the whole text, so an ampersand for a shortcut must be given too; null when no button
// matches.
inline QPushButton *buttonOf(QWidget *window, const QString &text)
{
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

inline void writeConf(const QString &confIni, const TestDatabase &database, const QString &databaseName)
{
    // The database name is a separate argument, so a test can write a conf.ini that points
    // elsewhere than its own database. A user name is set for PostgreSQL alone. The assertion ends
    // only this function; a caller that must stop has to look for the failure itself.
    ConnectionSettings s;
    s.protocol = database.protocol();
    s.hostname = database.hostname();
    s.databasename = databaseName;
    if (s.isPostgres())
        s.username = QStringLiteral("postgres");
    ASSERT_TRUE(writeConnectionSettings(confIni, s));
}

// A main window with the login entries connected, started in a program
// folder whose conf.ini points at the test database.
class LoginTest : public MainWindowTest {
protected:
    // the tests log their operators in themselves
    LoginTest() { signsIn = false; }

    void SetUp() override
    {
        MainWindowTest::SetUp();
        // After a skip or a fatal failure in the base the main window may not be there, so it must
        // not be touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        main->show();
        installLoginHooks(*main);
    }

    void prepareProgramFolder() override
    {
        writeConf(conf(), *database, database->databaseName());
        // Clears what an earlier test in the same process may have left logged in.
        loginState().clearIdentity();
    }

    QString conf() const { return QDir(home.path()).filePath(QStringLiteral("conf.ini")); }

    static void addOperator(const QString &id, const QString &nama, const QString &password,
                            const QList<HakAkses> &rights = {})
    {
        // The password is stored as its hash, the form storedHash reads back. Each right becomes a
        // row of its own in tblmenu; without rights the operator exists but has none there.
        runSql(recordDb(),
               QStringLiteral("INSERT INTO tblpengguna (tblpengguna_id, tblpengguna_nama, tblpengguna_password, "
                              "tblkendalibloksistem_id) VALUES (?, ?, ?, 3)"),
               {id, nama, hashPassword(password)});
        for (const HakAkses &r : rights)
            runSql(recordDb(),
                   QStringLiteral("INSERT INTO tblmenu (tblpengguna_id, tblmenu_group, tblmenu_indeks) "
                                  "VALUES (?, ?, ?)"),
                   {id, r.group, r.index});
    }

    static QString storedHash(const QString &id)
    {
        QSqlQuery q = runSql(
            recordDb(), QStringLiteral("SELECT tblpengguna_password FROM tblpengguna WHERE tblpengguna_id = ?"), {id});
        // An unknown operator gives an empty string, not a failure.
        return q.next() ? q.value(0).toString() : QString();
    }

    Tformlogin *openLogin()
    {
        freeClosedWindows();
        main->chooseEntry(QStringLiteral("Mlogin"));
        // Null when no login window opened or the form found is of another class.
        return qobject_cast<Tformlogin *>(FindForm(QStringLiteral("formlogin")));
    }

    // Types into the login window as the operator does and presses "Login";
    // returns the window, which is closed after a successful login.
    QPointer<Tformlogin> login(const QString &user, const QString &password)
    {
        Tformlogin *window = openLogin();
        EXPECT_TRUE(window);
        if (!window)
            return nullptr;
        QTest::keyClicks(window->findChild<QLineEdit *>(QStringLiteral("edituser")), user);
        QTest::keyClicks(window->findChild<QLineEdit *>(QStringLiteral("editpass")), password);
        // Taken before the click, because a successful login closes the window. The pointer turns
        // null once the window is deleted, so callers must test it before use.
        QPointer<Tformlogin> kept(window);
        buttonOf(window, QStringLiteral("Login"))->click();
        return kept;
    }

    // Judged by the menu: "Mlogout" is enabled only while someone is logged in.
    bool loggedIn() const { return main->menuEntry(QStringLiteral("Mlogout"))->isEnabled(); }
    bool enabled(const QString &entry) const { return main->menuEntry(entry)->isEnabled(); }

    // Another name for the same object, so clearing one clears the other.
    ScriptedMessages &messages = script;
};
