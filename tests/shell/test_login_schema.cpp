/*
 * Builds a SQLite database that has just the first migration, then logs in through the form and
 * checks that the login applied the rest without a message. The database is prepared and its
 * connections closed before the window starts, so the login has to open it by way of conf.ini.
 */
#include "shell_fixture.h"

#include "common/password_hash.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/migrations.h"
#include "scripted_messages.h"
#include "shell/formlogin.h"
#include "shell/login_hooks.h"
#include "shell/login_state.h"
#include "shell/routines.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// A SQLite database of an older program version is brought up to date by
// the login.
TEST_F(ShellTest, LoginBringsAnOlderSqliteDatabaseUpToDate)
{
    // At least two migrations are needed; with one, the database would already be current and the
    // login would have nothing to bring up to date.
    const QList<Migration> all = bundledMigrations();
    ASSERT_GT(all.size(), 1);
    ConnectionSettings s;
    s.databasename = programPath("lama.db");
    ASSERT_EQ(openConnection(kConnRecord, s, true), "");
    // mid(0, 1) takes the first migration alone. It has to create tblpengguna, since the operator
    // is inserted straight after it.
    migrate(recordDb(), all.mid(0, 1));
    runSql(recordDb(),
           "INSERT INTO tblpengguna (tblpengguna_id, tblpengguna_nama, tblpengguna_password) VALUES (?, ?, ?)",
           {"budi", "Budi Santoso", hashPassword("rahasia")});
    closeConnections();
    s.databasename = "lama.db"; // relative to the program folder
    ASSERT_TRUE(writeConnectionSettings(programPath("conf.ini"), s));

    ScriptedMessages messages;
    Tformutama &main = start();
    installLoginHooks(main);
    main.chooseEntry("Mlogin");
    auto *login = qobject_cast<Tformlogin *>(FindForm("formlogin"));
    ASSERT_TRUE(login);
    QTest::keyClicks(login->findChild<QLineEdit *>("edituser"), "budi");
    QTest::keyClicks(login->findChild<QLineEdit *>("editpass"), "rahasia");
    login->Login();

    EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(schemaVersion(recordDb()), latestSchemaVersion());
    EXPECT_TRUE(main.menuEntry("Mlogout")->isEnabled());
    EXPECT_EQ(loginState().NamaPengguna, "Budi Santoso");
    main.Logout();
    closeConnections();
}
