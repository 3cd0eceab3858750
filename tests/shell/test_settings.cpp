/*
 * Drives the connection settings window from the main window's menu entry and compares what it
 * shows with what conf.ini holds. A typical test fills the file, opens the window, types into its
 * boxes and presses Tutup, which asks whether to save once something has changed. The outcome is
 * read from the recorded messages, the file's bytes and the shared login state. A second,
 * parameterized fixture logs an operator in first and tries the Test button beside the live
 * connection.
 */
#include "login_fixture.h"

#include "common/ini_file.h"
#include "common/text_routines.h"
#include "shell/formpengaturan.h"

#include <QComboBox>
#include <QFile>
#include <QSqlDatabase>

namespace {

const QString kWrongFolder = QStringLiteral(
    "Direktori yang benar = \"..\\DataAplikasi\\..\nSilahkan dicari kembali...");
const QString kAskSave = QStringLiteral(":: Simpan pengaturan? ::");

QLineEdit *fieldOf(QWidget *w, const char *name)
{
    // Gives null when no line edit has that name; the callers use the result unchecked, so a
    // renamed box crashes the test instead of failing it.
    return w->findChild<QLineEdit *>(name);
}

QByteArray contents(const QString &file)
{
    QFile f(file);
    // A file that is missing or cannot be opened reads as empty, so before-and-after comparisons
    // also work when conf.ini does not exist yet.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void retype(QLineEdit *field, const QString &text)
{
    // With everything selected, the first key typed replaces the old text. An empty text types no
    // key, so the selection is still there for Delete to remove.
    field->selectAll();
    QTest::keyClicks(field, text);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
}

} // namespace

class SettingsTest : public ShellTest {
protected:
    QString conf() const { return programPath("conf.ini"); }

    // Opens the settings window through the menu and gives null when none of that type is found,
    // so callers assert the result before using it.
    Tformpengaturan *open()
    {
        // The main window is started on the first call only, so a test can open the settings
        // several times in one session or start the shell itself beforehand.
        if (!window) {
            installLoginHooks(start());
        }
        // A closed window keeps its name until it is deleted, so without this FindForm could
        // return the previous settings window.
        freeClosedWindows();
        window->chooseEntry("Mpengaturan");
        return qobject_cast<Tformpengaturan *>(FindForm("formpengaturan"));
    }

    void TearDown() override
    {
        // The window is null when a test never started the shell. The message script is a member
        // and outlives this step, so a question asked while closing still gets its answer.
        if (window)
            window->close();
        freeClosedWindows();
    }

    ScriptedMessages messages;
};

TEST_F(SettingsTest, ValuesRoundTripThroughConfIniScrambled)
{
    ConnectionSettings stored;
    stored.protocol = "postgresql";
    stored.hostname = "db.kantor:5432";
    stored.databasename = "pajak";
    stored.username = "pajak_user";
    stored.password = "rahasia";
    ASSERT_TRUE(writeConnectionSettings(conf(), stored));
    ASSERT_TRUE(QDir(home.path()).mkpath("kantor/DataAplikasi"));
    // The data folder is written on its own, beside the five values stored above, and under the
    // same koneksi section.
    ASSERT_TRUE(WriteIni(conf(), "koneksi", "path", programPath("kantor/DataAplikasi").toUtf8()));

    Tformpengaturan *settings = open();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(settings->windowFlags() & Qt::WindowCloseButtonHint);
    auto *protocol = settings->findChild<QComboBox *>("cbprotocol");
    ASSERT_TRUE(protocol);
    EXPECT_EQ(protocol->currentText(), "PostgreSQL");
    EXPECT_EQ(fieldOf(settings, "editserver")->text(), "db.kantor:5432");
    EXPECT_EQ(fieldOf(settings, "editdb")->text(), "pajak");
    EXPECT_EQ(fieldOf(settings, "edituser")->text(), "pajak_user");
    EXPECT_EQ(fieldOf(settings, "editpass")->text(), "rahasia");
    // The user name is masked just like the password, while the database name stays readable.
    EXPECT_EQ(fieldOf(settings, "edituser")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(fieldOf(settings, "editpass")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(fieldOf(settings, "editdb")->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(fieldOf(settings, "dir")->text(), programPath("kantor/DataAplikasi"));
    EXPECT_EQ(loginState().KonfPassword, "rahasia");

    ASSERT_TRUE(QDir(home.path()).mkpath("baru/DataAplikasi"));
    protocol->setCurrentIndex(protocol->findText("SQLite"));
    retype(fieldOf(settings, "editserver"), "");
    retype(fieldOf(settings, "editdb"), "data/pajak.db");
    retype(fieldOf(settings, "edituser"), "operator_db");
    // The quote and the equals sign check that characters with a meaning in SQL or in key=value
    // lines come back unchanged.
    retype(fieldOf(settings, "editpass"), "sandi'baru=1");
    retype(fieldOf(settings, "dir"), programPath("baru/DataAplikasi"));
    buttonOf(settings, "Tutup")->click();

    // Exactly one message means the save went through without a warning or an error after the
    // question.
    EXPECT_EQ(messages.texts(), QStringList{kAskSave});
    const QByteArray raw = contents(conf());
    for (const char *plain : {"operator_db", "sandi'baru=1", "data/pajak.db"})
        EXPECT_FALSE(raw.contains(plain)) << plain;
    // InvertText turns the stored bytes back into the typed password; the protocol and the path
    // below are compared without it.
    EXPECT_EQ(InvertText(ReadIni(conf(), "koneksi", "password")), "sandi'baru=1");
    EXPECT_EQ(ReadIni(conf(), "koneksi", "protocol"), "sqlite");
    EXPECT_EQ(ReadIni(conf(), "koneksi", "path"), programPath("baru/DataAplikasi").toUtf8());
    EXPECT_EQ(loginState().FolderDataAplikasi, programPath("baru/DataAplikasi"));
    const ConnectionSettings read = readConnectionSettings(conf(), home.path(), programPath("baru/DataAplikasi"));
    EXPECT_EQ(read.protocol, "sqlite");
    EXPECT_EQ(read.hostname, "");
    // Reading resolves the relative data/pajak.db against the program folder, while the reopened
    // window further down shows it as it was typed.
    EXPECT_EQ(read.databasename, programPath("data/pajak.db"));
    EXPECT_EQ(read.username, "operator_db");
    EXPECT_EQ(read.password, "sandi'baru=1");

    // Cleared so that the last check covers the second window alone: opened and closed unchanged,
    // it must ask nothing.
    messages.shown.clear();
    settings = open();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->findChild<QComboBox *>("cbprotocol")->currentText(), "SQLite");
    EXPECT_EQ(fieldOf(settings, "editdb")->text(), "data/pajak.db");
    EXPECT_EQ(fieldOf(settings, "editpass")->text(), "sandi'baru=1");
    settings->close();
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(SettingsTest, ClosingWithoutChangesAsksNothingAndWritesNothing)
{
    // Gives the file some content first, so that a rewrite on closing could show up as a
    // difference.
    ASSERT_TRUE(WriteIni(conf(), "koneksi", "hostname", InvertText("server")));
    const QByteArray before = contents(conf());
    Tformpengaturan *settings = open();
    ASSERT_TRUE(settings);
    buttonOf(settings, "Tutup")->click();
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(contents(conf()), before);
}

TEST_F(SettingsTest, AnsweringNoClosesWithoutWriting)
{
    const QByteArray before = contents(conf());
    Tformpengaturan *settings = open();
    ASSERT_TRUE(settings);
    QTest::keyClicks(fieldOf(settings, "editserver"), "lain");
    messages.answer(QMessageBox::No);
    // The guarded pointer is taken before the click and turns null when the window is deleted,
    // which a plain pointer could not tell.
    QPointer<QWidget> kept(settings);
    buttonOf(settings, "Tutup")->click();
    EXPECT_EQ(messages.texts(), QStringList{kAskSave});
    EXPECT_EQ(contents(conf()), before);
    freeClosedWindows();
    EXPECT_TRUE(kept.isNull());
}

TEST_F(SettingsTest, OpeningKeepsTheDataFolderInUse)
{
    ASSERT_TRUE(WriteIni(conf(), "koneksi", "path", "lain\\DataAplikasi"));
    installLoginHooks(start());
    // Set after the start and different from the path in conf.ini, so the check fails if opening
    // the window loads the stored folder over the one in use.
    loginState().FolderDataAplikasi = programPath("dipakai");
    ASSERT_TRUE(open());
    EXPECT_EQ(loginState().FolderDataAplikasi, programPath("dipakai"));
}

TEST_F(SettingsTest, AFolderNotNamedDataAplikasiIsRefusedWithTheWarning)
{
    // A different word, the right word in the wrong case, and the right word with a character
    // added: each must be refused, so the match is exact.
    const char *wrongNames[] = {"data", "dataaplikasi", "DataAplikasi2"};
    for (const char *name : wrongNames) {
        SCOPED_TRACE(name);
        messages.shown.clear();
        const QByteArray before = contents(conf());
        Tformpengaturan *settings = open();
        ASSERT_TRUE(settings);
        QApplication::setActiveWindow(settings); // the focus leaves the picker only in the active window
        ASSERT_TRUE(QTest::qWaitForWindowActive(settings));
        QLineEdit *dir = fieldOf(settings, "dir");
        dir->setFocus();
        // The keys are added to whatever the box holds, so the text check below also relies on the
        // box opening empty.
        QTest::keyClicks(dir, QDir(home.path()).filePath(name));
        QTest::keyClick(dir, Qt::Key_Return); // Enter leaves the picker for the next box
        EXPECT_EQ(messages.texts(), QStringList{kWrongFolder});
        EXPECT_EQ(messages.shown.value(0).kind, messages::Kind::Warning);
        EXPECT_EQ(dir->text(), QDir(home.path()).filePath(name));

        messages.shown.clear();
        buttonOf(settings, "Tutup")->click(); // Yes: save
        // The question comes first and the refusal after the Yes; the window then stays open and
        // the file keeps its bytes.
        EXPECT_EQ(messages.texts(), QStringList({kAskSave, kWrongFolder}));
        EXPECT_TRUE(settings->isVisible());
        EXPECT_EQ(contents(conf()), before);

        // The folder is still wrong, so another Yes would be refused again and the window would
        // stay open into the next round.
        messages.answer(QMessageBox::No);
        settings->close();
        freeClosedWindows();
    }
}

TEST_F(SettingsTest, AFailedWriteIsReported)
{
    ASSERT_TRUE(QDir(home.path()).mkdir("conf.ini")); // cannot be written as a file
    Tformpengaturan *settings = open();
    ASSERT_TRUE(settings);
    QTest::keyClicks(fieldOf(settings, "editserver"), "server");
    buttonOf(settings, "Tutup")->click();
    // The question and then the error; the count is asserted because the next lines index the
    // second entry.
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].kind, messages::Kind::Error);
    EXPECT_TRUE(messages.shown[1].text.contains(conf())) << messages.last().toStdString();
    EXPECT_TRUE(settings->isVisible());
    // The typed server is still unsaved, so a question asked when the fixture closes the windows
    // is answered No instead of trying the write again.
    messages.answer(QMessageBox::No);
}

// "Test" tries exactly the typed values, on a connection of its own, even
// while an operator is logged in.
class SettingsConnectionTest : public LoginTest {};

TEST_P(SettingsConnectionTest, TestTriesTheTypedValuesWhileLoggedIn)
{
    addOperator("budi", "Budi Santoso", "rahasia");
    login("budi", "rahasia");
    ASSERT_TRUE(loggedIn());
    QStringList connections = QSqlDatabase::connectionNames();
    // Both lists of connection names are sorted because their order is not fixed; only the set of
    // names matters.
    connections.sort();

    main->chooseEntry("Mpengaturan");
    auto *settings = qobject_cast<Tformpengaturan *>(FindForm("formpengaturan"));
    ASSERT_TRUE(settings);
    buttonOf(settings, "Test")->click();
    EXPECT_EQ(messages.texts(), QStringList{":: Koneksi sukses ::"});

    messages.shown.clear();
    // Only the database name changes, and nothing is saved, so the failure must come from the
    // typed value.
    retype(fieldOf(settings, "editdb"), "no_such_db");
    buttonOf(settings, "Test")->click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].kind, messages::Kind::Error);
    EXPECT_TRUE(messages.last().contains("no_such_db")) << messages.last().toStdString();

    QStringList after = QSqlDatabase::connectionNames();
    after.sort();
    // After one successful and one failed try, no connection may be left behind and the operator's
    // own must still be registered.
    EXPECT_EQ(after, connections);
    // The logged-in connection must still answer queries, and it counts the one operator added
    // above.
    QSqlQuery still = runSql(recordDb(), "SELECT COUNT(*) FROM tblpengguna");
    ASSERT_TRUE(still.next());
    EXPECT_EQ(still.value(0).toInt(), 1);
    messages.answer(QMessageBox::No);
}

// Tests written with TEST_P run only once their fixture is instantiated.
INSTANTIATE_ON_ENGINES(SettingsConnectionTest);
