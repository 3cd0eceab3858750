/*
 * Drives the login form against missing, foreign, silent and read-only databases and checks what
 * the operator is told. A test prepares conf.ini or leaves it out, calls login(), and then mostly
 * hands over to expectRefusedWith(), which looks at the recorded message, the menu, the status
 * panel and the cursor. The first login() starts the window and later ones reuse it, so the loops
 * clear messages.shown and write conf.ini again before each attempt. The last test needs no login
 * and works on ConnectingIndicator directly.
 */
#include "login_fixture.h"

#include "common/ini_file.h"
#include "db/migrations.h"
#include "shell/connecting_indicator.h"
#include "silent_server.h"
#include "test_database.h"

#include <QFile>
#include <QGuiApplication>
#include <QSqlQuery>

// The login explains what keeps it from the database, and leaves the
// window as it was.
class LoginFailures : public ShellTest {
protected:
    // The window goes before the connections, so no form is left that could still use them. It is
    // null when a test ended before its first login().
    void TearDown() override
    {
        if (window)
            window->close();
        freeClosedWindows();
        closeConnections();
    }
    QString conf() const { return programPath("conf.ini"); }

    // Opening with WriteOnly truncates, so nothing of an earlier conf.ini survives. The QFile
    // closes when the function returns, which puts the bytes on disk before the login reads them.
    void writeConfBytes(const QByteArray &bytes)
    {
        QFile f(conf());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Windows closed since the last attempt are freed before the menu entry is chosen, so FindForm
    // cannot hand back one of them. An ASSERT in here ends just this helper; the calling test goes
    // on to its own checks.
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

    // Exactly one message is demanded first, because the lines after it index shown[0]; messages
    // left over from an earlier attempt would fail here. Comparing the start lets a caller leave
    // out a tail that varies. A null override cursor means the wait cursor was taken back on the
    // failure path too.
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
    // The second contents hold zero bytes, so the length is given: 1 + 3 + 3 + 2 + 7 = 16. Without
    // it QByteArray would stop at the first zero, after 7 bytes. The literal is split after \x7f
    // because the E that follows is a hex digit and would be read into the escape.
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

// The first start of a new workstation, before init-db made its database.
TEST_F(LoginFailures, AFreshProgramFolderIsToldHowItsDatabaseIsMade)
{
    // No conf.ini is written here, so the path in the message is the one the login falls back to.
    login("budi", "rahasia");
    expectRefusedWith("File database " + programPath("Dataaplikasi/belunor.db")
                      + " tidak ditemukan. Buat database dengan perintah \"belunor init-db\"");
    // SQLite creates a missing file when it opens it, so a file here would mean the login had
    // tried to open the path instead of looking for it first.
    EXPECT_FALSE(QFileInfo::exists(programPath("Dataaplikasi/belunor.db")));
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

namespace {

// A file that cannot be opened gives a marker, not an empty array; otherwise it would compare
// equal to the empty database file below.
QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The files in a folder, the database's journals included.
QStringList filesIn(const QString &folder)
{
    // Sorting by name makes two listings comparable with ==. Subfolders are left out.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

// Only a database of ours is opened: an empty file, another application's
// SQLite file and a server database that init-db never filled are refused
// with a message naming them, and nothing is written to them.
TEST_F(LoginFailures, ADatabaseWithoutTheProgramsSchemaIsRefusedAndLeftAsItWas)
{
    const QString folder = programPath("data");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString empty = QDir(folder).filePath("kosong.db");
    // The temporary QFile creates a file of zero bytes and closes it at the end of the statement.
    // SQLite accepts such a file as an empty database, so opening it raises no error and the
    // refusal has to come from the missing schema.
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));
    const QString foreign = QDir(folder).filePath("lain.db");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(foreign);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        // With a schema_version row at version 1 and a tblpengguna table, this file would pass a
        // check that looked at table names or the number alone.
        q.exec("CREATE TABLE schema_version (version INTEGER, name TEXT)"); // a common name
        q.exec("INSERT INTO schema_version VALUES (1, 'contacts')");
        q.exec("CREATE TABLE tblpengguna (tblpengguna_id TEXT)");
        other.close();
    }
    // The block above ends first, so that the query and the database handle are gone; Qt warns
    // that a connection is still in use if it is removed while handles to it exist. It also frees
    // the name "other" for the next file.
    QSqlDatabase::removeDatabase("other");
    const QByteArray foreignBytes = bytesOf(foreign);
    ASSERT_FALSE(foreignBytes.isEmpty());
    // another application's version table, under the same name but with columns of its own
    const QString ownVersions = QDir(folder).filePath("versi.db");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(ownVersions);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        q.exec("CREATE TABLE schema_version (id INTEGER, release TEXT)");
        q.exec("INSERT INTO schema_version VALUES (1, '2.4')");
        other.close();
    }
    QSqlDatabase::removeDatabase("other");

    for (const QString &file : {empty, foreign, ownVersions}) {
        SCOPED_TRACE(file.toStdString());
        messages.shown.clear();
        const QByteArray before = bytesOf(file);
        const QStringList filesBefore = filesIn(folder);
        ConnectionSettings s;
        s.databasename = file;
        ASSERT_TRUE(writeConnectionSettings(conf(), s));
        login("budi", "rahasia");
        // Closed before the files are compared, since SQLite may keep journal files beside a
        // database for as long as a connection is open.
        closeConnections();
        expectRefusedWith("Bukan database program ini: file SQLite " + file + " tidak memuat versi skema program");
        EXPECT_TRUE(messages.last().contains("belunor init-db")) << messages.last().toStdString();
        EXPECT_EQ(bytesOf(file), before);
        EXPECT_EQ(filesIn(folder), filesBefore); // no journal left beside it
    }

    TestDatabase server(Engine::PostgreSQL, 0);
    // Where no server can be used the test ends here, with the three SQLite files already checked.
    if (server.skipped())
        return;
    ASSERT_EQ(server.error(), "");
    messages.shown.clear();
    ConnectionSettings s;
    s.protocol = "postgresql";
    s.hostname = server.hostname();
    s.databasename = server.databaseName();
    s.username = "postgres";
    ASSERT_TRUE(writeConnectionSettings(conf(), s));
    login("budi", "rahasia");
    expectRefusedWith("Bukan database program ini: database " + s.databasename + " di server ");
    // The refused login is followed by a connection of the test's own, which counts the tables: 0
    // shows that the login did not start to build a schema in the empty database.
    ASSERT_EQ(openConnection(kConnRecord, s, true), "");
    QSqlQuery tables = runSql(recordDb(),
                              "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'public'");
    ASSERT_TRUE(tables.next());
    EXPECT_EQ(tables.value(0).toInt(), 0);

    // The server counterpart of versi.db: a version table whose columns are id and release. The
    // connections are closed so that the next login opens its own.
    runSql(recordDb(), "CREATE TABLE schema_version (id INTEGER, release TEXT)");
    closeConnections();
    messages.shown.clear();
    login("budi", "rahasia");
    expectRefusedWith("Bukan database program ini: database " + s.databasename + " di server ");
}

// A database name written into conf.ini by hand, not scrambled, is refused
// on both engines with where to write it again, before anything is opened.
TEST_F(LoginFailures, ADatabaseNameThatCannotBeUnscrambledIsRefusedWithWhereToWriteItAgain)
{
    for (const char *protocol : {"sqlite", "postgresql"}) {
        SCOPED_TRACE(protocol);
        messages.shown.clear();
        writeConfBytes(QByteArray("[koneksi]\r\nprotocol=") + protocol + "\r\ndatabasename=belunor.db\r\n");
        // Listed after conf.ini was written, so that file stands on both sides of the comparison.
        // A new file such as belunor.db would show that the unreadable name had been used as a
        // path.
        const QStringList filesBefore = filesIn(programPath(""));
        login("budi", "rahasia");
        expectRefusedWith("Nama database di conf.ini tidak terbaca: ");
        EXPECT_TRUE(messages.last().contains("Tulis ulang nama database di jendela Pengaturan"))
            << messages.last().toStdString();
        EXPECT_EQ(filesIn(programPath("")), filesBefore);
    }
}

// A database this user may only read logs in for reading, with a note; also
// when its folder cannot be written, where SQLite cannot make the index
// files a database in WAL mode is read through.
TEST_F(LoginFailures, AReadOnlyDatabaseLogsInWithANoteThatNothingCanBeSaved)
{
    // Each round has a folder of its own, "data" or "arsip", so the second builds its database
    // afresh and does not meet the write-protected file of the first.
    for (const bool folderReadOnly : {false, true}) {
        SCOPED_TRACE(folderReadOnly ? "read-only folder" : "writable folder");
        messages.shown.clear();
        const QString folder = programPath(folderReadOnly ? "arsip" : "data");
        ConnectionSettings s;
        s.databasename = QDir(folder).filePath("belunor.db");
        ASSERT_EQ(openConnection(kConnRecord, s, true), "");
        migrate(recordDb());
        runSql(recordDb(),
               "INSERT INTO tblpengguna (tblpengguna_id, tblpengguna_nama, tblpengguna_password) VALUES (?, ?, ?)",
               {"budi", "Budi Santoso", hashPassword("rahasia")});
        closeConnections();
        ASSERT_TRUE(writeConnectionSettings(conf(), s));
        // Protected only now, because migrating and adding the operator above need a writable
        // file.
        ASSERT_TRUE(QFile::setPermissions(s.databasename, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        // The execute bit on a folder is what lets its files be reached; with read permission
        // alone they could be listed but not opened.
        const auto readableFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        if (folderReadOnly) {
            ASSERT_TRUE(QFile::setPermissions(folder, readableFolder));
        }
        const QStringList filesBefore = filesIn(folder);

        login("budi", "rahasia");
        EXPECT_TRUE(loggedIn());
        ASSERT_EQ(messages.shown.size(), 1) << messages.texts().join(" | ").toStdString();
        EXPECT_EQ(messages.shown[0].kind, messages::Kind::Warning);
        EXPECT_TRUE(messages.last().startsWith("Database hanya dapat dibaca (file SQLite " + s.databasename + ")"))
            << messages.last().toStdString();
        // read as it stands, with nobody else holding it open: as at the login
        EXPECT_EQ(messages.last().contains("Data yang tampil adalah data saat login"), folderReadOnly)
            << messages.last().toStdString();
        EXPECT_EQ(window->statusText(Tformutama::PanelKoneksi), "Koneksi Berhasil (hanya baca)");
        // reading works, writing is refused plainly
        EXPECT_TRUE(runSql(recordDb(), "SELECT COUNT(*) FROM tblpengguna").next());
        // A write has to fail with DbError, so that an operator's change is not dropped silently.
        EXPECT_THROW(runSql(recordDb(), "DELETE FROM tblpengguna"), DbError);
        window->Logout();
        closeConnections();
        if (folderReadOnly) {
            EXPECT_EQ(filesIn(folder), filesBefore);
            // On Unix, deleting a file takes write permission on its folder, so the permission is
            // given back for the cleaning up.
            QFile::setPermissions(folder, readableFolder | QFileDevice::WriteOwner);
        }
    }
}

TEST_F(ShellTest, ConnectingShowsTheWaitCursorAndTheStatusUntilItEnds)
{
    Tformutama &main = start();
    main.setStatusText(Tformutama::PanelKoneksi, "Belum Login");
    {
        // The indicator works by scope: constructing it sets cursor and status, and the end of the
        // block restores both.
        ConnectingIndicator connecting;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_EQ(main.statusText(Tformutama::PanelKoneksi), "Menghubungkan ke server...");
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(main.statusText(Tformutama::PanelKoneksi), "Belum Login");

    {
        // On leaving, the indicator puts the old text back only if its own is still showing. Here
        // the panel goes from "Belum Login" to "Menghubungkan ke server..." to "Koneksi Berhasil",
        // and the last one is kept.
        ConnectingIndicator connecting;
        main.setStatusText(Tformutama::PanelKoneksi, "Koneksi Berhasil"); // the outcome stays
    }
    EXPECT_EQ(main.statusText(Tformutama::PanelKoneksi), "Koneksi Berhasil");
}
