#include "login_fixture.h"

#include "common/ini_file.h"
#include "db/migrations.h"
#include "shell/connecting_indicator.h"
#include "silent_server.h"

#include <QFile>
#include <QGuiApplication>

// The login explains what keeps it from the database, and leaves the
// window as it was.
class LoginFailures : public ShellTest {
protected:
    void TearDown() override
    {
        if (window)
            window->close();
        freeClosedWindows();
        closeConnections();
    }
    QString conf() const { return programPath("conf.ini"); }

    void writeConfBytes(const QByteArray &bytes)
    {
        QFile f(conf());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    void login(const QString &user, const QString &password)
    {
        if (!window)
            installLoginHooks(start());
        freeClosedWindows();
        window->chooseEntry("Mlogin");
        auto *form = qobject_cast<Tformlogin *>(FindForm("formlogin"));
        ASSERT_TRUE(form);
        QTest::keyClicks(form->findChild<QLineEdit *>("edituser"), user);
        QTest::keyClicks(form->findChild<QLineEdit *>("editpass"), password);
        form->Login();
    }
    bool loggedIn() const { return window->menuEntry("Mlogout")->isEnabled(); }

    void expectRefusedWith(const QString &start)
    {
        ASSERT_EQ(messages.shown.size(), 1) << messages.texts().join(" | ").toStdString();
        EXPECT_EQ(messages.shown[0].kind, messages::Kind::Error);
        EXPECT_TRUE(messages.last().startsWith(start)) << messages.last().toStdString();
        EXPECT_FALSE(loggedIn());
        EXPECT_EQ(window->statusText(Tformutama::PanelKoneksi), "Belum Login");
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }

    ScriptedMessages messages;
};

TEST_F(LoginFailures, ConfIniWithoutTheConnectionSectionIsNamed)
{
    for (const QByteArray &contents : {QByteArray(), QByteArray("\x7f"
                                                                "ELF\x02\x01\x01\0\0garbage",
                                                                16)}) {
        messages.shown.clear();
        writeConfBytes(contents);
        login("budi", "rahasia");
        expectRefusedWith("Pengaturan koneksi tidak ada: " + conf() + " tidak memuat bagian [koneksi]");
        // nothing was made in its place
        EXPECT_FALSE(QFileInfo::exists(programPath("Dataaplikasi/belunor.db")));
    }
}

TEST_F(LoginFailures, AServerThatNeverAnswersEndsAfterTheTimeoutWithAClearMessage)
{
    SilentServer server;
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(writeConnectionSettings(conf(), server.settings()));
    ASSERT_TRUE(WriteIni(conf(), "koneksi", "timeout", "2"));
    login("budi", "rahasia");
    expectRefusedWith(QStringLiteral("Server database 127.0.0.1:%1 tidak menjawab dalam 2 detik.").arg(server.port()));
}

TEST_F(LoginFailures, AReadOnlyDatabaseLogsInWithANoteThatNothingCanBeSaved)
{
    ConnectionSettings s;
    s.databasename = programPath("belunor.db");
    ASSERT_EQ(openConnection(kConnRecord, s, true), "");
    migrate(recordDb());
    runSql(recordDb(),
           "INSERT INTO tblpengguna (tblpengguna_id, tblpengguna_nama, tblpengguna_password) VALUES (?, ?, ?)",
           {"budi", "Budi Santoso", hashPassword("rahasia")});
    closeConnections();
    ASSERT_TRUE(writeConnectionSettings(conf(), s));
    ASSERT_TRUE(QFile::setPermissions(s.databasename, QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    login("budi", "rahasia");
    EXPECT_TRUE(loggedIn());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].kind, messages::Kind::Warning);
    EXPECT_TRUE(messages.last().startsWith("Database hanya dapat dibaca (file SQLite " + s.databasename + ")"))
        << messages.last().toStdString();
    EXPECT_EQ(window->statusText(Tformutama::PanelKoneksi), "Koneksi Berhasil (hanya baca)");
    // reading works, writing is refused plainly
    EXPECT_TRUE(runSql(recordDb(), "SELECT COUNT(*) FROM tblpengguna").next());
    EXPECT_THROW(runSql(recordDb(), "DELETE FROM tblpengguna"), DbError);
    window->Logout();
}

TEST_F(ShellTest, ConnectingShowsTheWaitCursorAndTheStatusUntilItEnds)
{
    Tformutama &main = start();
    main.setStatusText(Tformutama::PanelKoneksi, "Belum Login");
    {
        ConnectingIndicator connecting;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_EQ(main.statusText(Tformutama::PanelKoneksi), "Menghubungkan ke server...");
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(main.statusText(Tformutama::PanelKoneksi), "Belum Login");

    {
        ConnectingIndicator connecting;
        main.setStatusText(Tformutama::PanelKoneksi, "Koneksi Berhasil"); // the outcome stays
    }
    EXPECT_EQ(main.statusText(Tformutama::PanelKoneksi), "Koneksi Berhasil");
}
