/*
 * Drives the database layer into failure and checks the Indonesian text that comes back. The
 * ConnectionFailures tests work in a temporary folder and reuse one connection name, which the
 * teardown frees: openConnection answers with an empty string on success and with the message for
 * the clerk otherwise. A statement refused later arrives as a DbError thrown by runSql, and
 * explainDbError is also fed prepared driver errors without any server. The ServerFailures tests
 * then meet real refusals on the engine under test.
 */
#include "common/ini_file.h"
#include "db/conf_ini_check.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/db_error_texts.h"
#include "db/migrations.h"
#include "silent_server.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Tests reopen the database under this same name, sometimes while the earlier connection is still
// open, so a handle must be looked up again after each openConnection.
const QString kConn = QStringLiteral("failure_test");

// Returns void because ASSERT_TRUE needs it. A failed open leaves this helper only, and the
// calling test goes on. The bytes are flushed when the QFile goes out of scope, so the file is
// complete on return.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Sets the file name alone and leaves the protocol at its default, which has to be SQLite for
// these tests to hold.
ConnectionSettings sqliteAt(const QString &file)
{
    ConnectionSettings s;
    s.databasename = file;
    return s;
}

// The teardown runs before the fixture's members are destroyed, so the connection is closed before
// QTemporaryDir deletes the folder with the database in it.
class ConnectionFailures : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Some tests never open the connection, so its name may be unknown here. Passing false
        // fetches the handle without opening the database again, and that temporary handle is gone
        // by the end of its statement, as removeDatabase wants no handle left in use.
        if (QSqlDatabase::contains(kConn)) {
            QSqlDatabase::database(kConn, false).close();
            QSqlDatabase::removeDatabase(kConn);
        }
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(ConnectionFailures, ConfIniThatCannotBeUsedIsNamedWithWhatIsMissing)
{
    struct Case {
        const char *name;
        QByteArray contents;
        const char *problem; // empty: usable
    };
    // The garbage row states its length of 24, because a QByteArray made from the literal alone
    // would stop at the leading zero byte and merely repeat the empty case. The section is found
    // in any letter case, and one without keys is usable; a timeout must be a number above zero.
    const Case cases[] = {
        {"empty", "", "tidak memuat bagian [koneksi]"},
        {"garbage", QByteArray("\x00\x9f\xffPK\x03\x04 protocol=sqlite\n", 24), "tidak memuat bagian [koneksi]"},
        {"other section only", "[lain]\r\nprotocol=sqlite\r\n", "tidak memuat bagian [koneksi]"},
        {"section without keys", "[Koneksi]\r\n", ""},
        {"saved with a byte-order mark", "\xEF\xBB\xBF[koneksi]\r\nprotocol=sqlite\r\n", ""},
        {"timeout not a number", "[koneksi]\r\ntimeout=lima\r\n", "Nilai timeout"},
        {"timeout zero", "[koneksi]\r\ntimeout=0\r\n", "Nilai timeout"},
        {"timeout in seconds", "[koneksi]\r\ntimeout=7\r\n", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a file named after it, with underscores for spaces: "timeout in seconds"
        // becomes timeout_in_seconds.ini. The checks after the loop read some of these files
        // again.
        const QString conf = path(QStringLiteral("%1.ini").arg(QString::fromLatin1(c.name).replace(' ', '_')));
        writeFile(conf, c.contents);
        const QString problem = confIniProblem(conf);
        // A problem has to name the file as well as the fault, since the clerk must know which
        // file to mend.
        if (*c.problem) {
            EXPECT_TRUE(problem.contains(QLatin1String(c.problem))) << problem.toStdString();
            EXPECT_TRUE(problem.contains(conf)) << problem.toStdString();
        } else {
            EXPECT_EQ(problem, "");
        }
    }
    EXPECT_EQ(confIniProblem(path("missing.ini")), ""); // the defaults
    // A missing file is fine, but a folder under that name is not: something is there and it
    // cannot be read as settings.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    EXPECT_EQ(confIniProblem(path("folder.ini")),
              "Pengaturan tidak dapat dibaca: " + path("folder.ini") + "\nRincian: bukan file");

    // The first two files were written by the loop above, so rewording those case names changes
    // the paths here. The usable 7 is taken, the refused 0 gives way to the default, and a missing
    // file yields 5.
    EXPECT_EQ(connectTimeoutOf(path("timeout_in_seconds.ini")), 7);
    EXPECT_EQ(connectTimeoutOf(path("timeout_zero.ini")), ConnectionSettings::kDefaultConnectTimeout);
    EXPECT_EQ(connectTimeoutOf(path("missing.ini")), 5);
    // Checks that the timeout also travels through the full settings reader. The 9 differs from
    // the default 5, so a value that was not read would show.
    writeFile(path("conf.ini"), "[koneksi]\r\nprotocol=postgresql\r\ntimeout=9\r\n");
    EXPECT_EQ(readConnectionSettings(path("conf.ini"), dir.path(), dir.path()).connectTimeout, 9);
}

TEST_F(ConnectionFailures, AFileThatIsNoDatabaseFailsAtTheConnectionNamingIt)
{
    const QString file = path("belunor.db");
    // The text is 33 bytes repeated 200 times, 6600 in all, far more than the 100 bytes of a
    // SQLite header. SQLite does not read the file merely on opening it, so an error at this point
    // shows that openConnection looks into the content.
    writeFile(file, QByteArray("Laporan bulanan, bukan database.\n").repeated(200));
    const QString error = openConnection(kConn, sqliteAt(file));
    EXPECT_TRUE(error.startsWith("File " + file + " bukan database SQLite")) << error.toStdString();
    EXPECT_FALSE(error.contains("not a database")) << error.toStdString(); // the driver's English: the log's
}

TEST_F(ConnectionFailures, ARunawayDatabasePathIsQuotedByItsFirst80Characters)
{
    // The six characters of "arsip/" repeated 2000 times make a path of over 12000. The message is
    // cut to the first 80 characters of the full path, so the temporary folder's own part counts
    // towards them.
    const QString file = path(QStringLiteral("arsip/").repeated(2000) + "belunor.db");
    EXPECT_TRUE(
        openConnection(kConn, sqliteAt(file))
            .startsWith("File database " + file.left(80) + "... tidak ditemukan. Buat database dengan perintah"));
}

TEST_F(ConnectionFailures, NewDatabaseFileAndItsFoldersAreTheOwnersOnly)
{
    const QString file = path("kantor/DataAplikasi/belunor.db");
    // a new user is told how a database is made
    ASSERT_EQ(openConnection(kConn, sqliteAt(file)), "File database " + file
                                                         + " tidak ditemukan. Buat database dengan perintah \"belunor "
                                                           "init-db\", atau periksa nama file di jendela Pengaturan "
                                                           "(Ctrl+Shift+F12 di jendela Login).");
    // The refused opening must leave nothing behind, not even the parent folder.
    EXPECT_FALSE(QFileInfo::exists(path("kantor")));

    // The third argument allows the database to be created, together with its missing folders; the
    // same call without it was refused above.
    ASSERT_EQ(openConnection(kConn, sqliteAt(file), true), "");
    // The -wal file appears with writing and goes when the last connection closes, so these
    // statements come first and the connection stays open during the checks below.
    runSql(QSqlDatabase::database(kConn), "CREATE TABLE t (a INTEGER)");
    runSql(QSqlDatabase::database(kConn), "INSERT INTO t (a) VALUES (?)", {1});
    // In Unix terms these are modes 600 and 700; a folder needs the execute bit to be entered at
    // all.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto folderOwnerOnly = ownerOnly | QFileDevice::ExeOwner;
    const auto all = QFileDevice::Permissions(0x7077); // owner, group, others (not the "user" view)
    EXPECT_EQ(QFile::permissions(file) & all, ownerOnly);
    ASSERT_TRUE(QFileInfo::exists(file + "-wal"));
    EXPECT_EQ(QFile::permissions(file + "-wal") & all, ownerOnly);
    // Both levels are checked, since the outer folder was created along the way and must be as
    // closed as the inner one.
    for (const char *folder : {"kantor", "kantor/DataAplikasi"})
        EXPECT_EQ(QFile::permissions(path(folder)) & all, folderOwnerOnly) << folder;
}

TEST_F(ConnectionFailures, AFileThatCannotBeMadeIsExplainedInIndonesian)
{
    // a link to nowhere: no file to open, yet the name is taken
    const QString file = path("belunor.db");
    // The link points into the folder hilang, which does not exist, so creating the file through
    // the link fails too.
    ASSERT_TRUE(QFile::link(path("hilang/belunor.db"), file));
    const QString error = openConnection(kConn, sqliteAt(file), true);
    EXPECT_EQ(error, "File database tidak dapat dibuat: " + file + "\nRincian: berkas tidak dapat dibuat");
}

TEST_F(ConnectionFailures, AReadOnlyFileOpensForReadingAndRefusesWritesPlainly)
{
    const QString file = path("belunor.db");
    ASSERT_EQ(openConnection(kConn, sqliteAt(file), true), "");
    // Brings in the schema, so that tabjalan exists and the migrate call on the read-only file
    // further down finds nothing left to do.
    migrate(QSqlDatabase::database(kConn));
    runSql(QSqlDatabase::database(kConn), "INSERT INTO tabjalan (KODE, NMJLN) VALUES (9901, 'JL. LAMA')");
    // Closing comes before the change of permissions because Unix checks the mode when a file is
    // opened: a connection still open would keep its right to write. The permissions do not bind
    // root, so this test needs an ordinary user.
    QSqlDatabase::database(kConn).close();
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    // Opening succeeds although writing is impossible; only the state of the connection and its
    // note tell that it is read-only.
    ASSERT_EQ(openConnection(kConn, sqliteAt(file)), "");
    const QSqlDatabase db = QSqlDatabase::database(kConn);
    EXPECT_TRUE(isReadOnlyConnection(db));
    EXPECT_TRUE(readOnlyNote(db).contains(file));
    QSqlQuery q = runSql(db, "SELECT NMJLN FROM tabjalan WHERE KODE = 9901");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "JL. LAMA");
    EXPECT_EQ(migrate(db), 0); // up to date: nothing is written, so nothing fails

    // FAIL() records the failure and returns from the test without throwing, so the catch block
    // sees only the error raised by runSql.
    try {
        runSql(db, "INSERT INTO tabjalan (KODE, NMJLN) VALUES (?, ?)", {9902, "JL. BARU"});
        FAIL() << "a read-only database took a write";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().startsWith("File database " + file + " hanya dapat dibaca"))
            << e.message().toStdString();
        // The word "readonly" comes from SQLite's own English message, which must not reach the
        // clerk.
        EXPECT_FALSE(e.message().contains("readonly")) << e.message().toStdString();
    }
}

// In a folder this user may not write, a read-only database opens while
// another workstation has it open and writes to it: through that
// workstation's index it sees each save. Without one to read through it is
// read as it stands: with nobody else holding it open that is the data as at
// the login; with the other workstation's journal closed to this user it may
// lack the saves still in that journal. Its note says which.
TEST_F(ConnectionFailures, AReadOnlyDatabaseOpensWhileAnotherConnectionWrites)
{
    const QString folder = path("arsip");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath("belunor.db");
    ASSERT_EQ(openConnection(kConn, sqliteAt(file), true), "");
    migrate(QSqlDatabase::database(kConn));
    QSqlDatabase::database(kConn).close();
    // A second connection in the same process plays the other workstation. It has its own name, so
    // reopening kConn leaves it untouched.
    const QString writerName = QStringLiteral("owner_workstation");
    {
        // The block ends the local handle while the connection itself stays open under its name. A
        // handle kept for the whole test would still be in use when removeDatabase is called for
        // the writer.
        QSqlDatabase writer = QSqlDatabase::addDatabase("QSQLITE", writerName);
        writer.setDatabaseName(file);
        ASSERT_TRUE(writer.open());
        runSql(writer, "INSERT INTO tabjalan (KODE, NMJLN) VALUES (9901, 'JL. LAMA')");
    }
    // The writer does not ask for the journal mode itself: WAL is recorded in the database file
    // and was set by the steps above. The index must exist before the folder is closed to writing,
    // because no new file can be made there afterwards.
    ASSERT_TRUE(QFileInfo::exists(file + "-shm"));
    // The writer opened the file before this change and so can go on writing, while a connection
    // opened from here on gets only reading.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const auto readableFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(folder, readableFolder));
    // Counts only codes from 9901 up, the ones this test inserts, and returns -1 if no row comes
    // back. It looks kConn up on every call, so it follows the connection through each reopening.
    const auto streets = [] {
        QSqlQuery q = runSql(QSqlDatabase::database(kConn), "SELECT COUNT(*) FROM tabjalan WHERE KODE >= 9901");
        return q.next() ? q.value(0).toInt() : -1;
    };
    const auto write = [&](int kode) {
        runSql(QSqlDatabase::database(writerName), "INSERT INTO tabjalan (KODE, NMJLN) VALUES (?, 'JL. BARU')", {kode});
    };

    ASSERT_EQ(openConnection(kConn, sqliteAt(file)), "");
    EXPECT_TRUE(isReadOnlyConnection(QSqlDatabase::database(kConn)));
    // The phrase "saat login" belongs to data frozen at the login. It must be absent while the
    // reader can follow the writer's index.
    EXPECT_FALSE(readOnlyNote(QSqlDatabase::database(kConn)).contains("saat login"));
    EXPECT_EQ(streets(), 1);
    // The writer saves while the reader stays open, and the count goes from 1 to 2 without
    // reopening.
    write(9902);
    EXPECT_EQ(streets(), 2) << "a save of the other workstation is seen";

    // the writer's journal and index narrowed so that this user may not read them
    for (const char *journal : {"-wal", "-shm"})
        ASSERT_TRUE(QFile::setPermissions(file + journal, QFileDevice::Permissions()));
    // The reader is opened afresh, since the connection made before the change already held the
    // journal and would still see the saves.
    ASSERT_EQ(openConnection(kConn, sqliteAt(file)), "");
    const QString note = readOnlyNote(QSqlDatabase::database(kConn));
    EXPECT_TRUE(note.endsWith("\nFile jurnal database " + file
                              + "-wal tidak dapat dibaca: data yang tampil mungkin belum memuat data yang terakhir "
                                "disimpan komputer lain."))
        << note.toStdString();
    EXPECT_FALSE(note.contains("saat login")) << note.toStdString();
    // The count runs without error because the table is in the main file: closing the first
    // connection moved the migrated schema there. The rows 9901 and 9902 came later and are only
    // in the journal, hence 0.
    EXPECT_EQ(streets(), 0) << "both saves are still in the journal";
    for (const char *journal : {"-wal", "-shm"})
        QFile::setPermissions(file + journal, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The reader closes first, so that the writer's close is the last one and carries both saves
    // from the journal into the main file.
    QSqlDatabase::database(kConn).close();

    // nobody else has it open
    QSqlDatabase::database(writerName).close();
    QSqlDatabase::removeDatabase(writerName);
    ASSERT_FALSE(QFileInfo::exists(file + "-shm"));
    ASSERT_EQ(openConnection(kConn, sqliteAt(file)), "");
    const QSqlDatabase db = QSqlDatabase::database(kConn);
    EXPECT_TRUE(readOnlyNote(db).contains("Data yang tampil adalah data saat login")) << readOnlyNote(db).toStdString();
    EXPECT_EQ(streets(), 2);
    // QTemporaryDir can only delete the database from a folder that may be written, so the write
    // bit is given back at the end.
    QFile::setPermissions(folder, readableFolder | QFileDevice::WriteOwner);
}

TEST_F(ConnectionFailures, AServerThatNeverAnswersEndsAfterTheTimeout)
{
    SilentServer server;
    // A port above 0 means the server is listening. Without a listener the connection would be
    // refused at once, and the timeout would not be tested.
    ASSERT_GT(server.port(), 0);
    ConnectionSettings s = server.settings();
    // Set apart from the default, so that the number of seconds quoted in the message shows which
    // value was used.
    s.connectTimeout = 2;
    const QString error = openConnection(kConn, s);
    // the configured two seconds, not the default five
    EXPECT_TRUE(error.startsWith(
        QStringLiteral("Server database 127.0.0.1:%1 tidak menjawab dalam 2 detik.").arg(server.port())))
        << error.toStdString();
    EXPECT_FALSE(error.contains("Rincian")) << error.toStdString();
}

TEST_F(ConnectionFailures, FailuresAnOperatorMeetsAreExplainedWithTheirPlace)
{
    // Neither connection is ever opened. The handles only carry the file name, or the host, port
    // and database name, that explainDbError puts into its messages.
    QSqlDatabase sqlite = QSqlDatabase::addDatabase("QSQLITE", kConn);
    sqlite.setDatabaseName("/data/belunor.db");
    QSqlDatabase pg = QSqlDatabase::addDatabase("QPSQL", kConn + "_pg");
    pg.setHostName("db.kantor");
    pg.setPort(5433);
    pg.setDatabaseName("pajak");
    struct Case {
        bool sqlite;
        // Holds a SQLite result code or a PostgreSQL SQLSTATE. The failures to connect come with
        // an empty code, so there the wording of the text alone decides the message.
        const char *code;
        const char *text;
        const char *explained;   // empty: the text as it is (a trigger's own words)
        // Rows without advice keep the empty default, and the check for it then passes, because
        // every string contains the empty one.
        const char *advice = ""; // what a failure to connect tells the clerk to do
    };
    // SQLite's extended codes carry the primary code in the low byte: 1032 is 4 * 256 + 8 and must
    // read like the 8 above it, and 778 is 3 * 256 + 10, a disk error. The low byte is not enough
    // for constraints: 2067 and 1811 both end in 19, yet the first gets the general message and
    // the second, raised by a trigger, keeps its own text.
    const Case cases[] = {
        {true, "26", "file is not a database", "File /data/belunor.db bukan database SQLite"},
        {true, "8", "attempt to write a readonly database", "File database /data/belunor.db hanya dapat dibaca"},
        {true, "1032", "attempt to write a readonly database", "File database /data/belunor.db hanya dapat dibaca"},
        {true, "5", "database is locked", "File database /data/belunor.db sedang dikunci"},
        {true, "14", "unable to open database file", "File database /data/belunor.db tidak dapat dibuka"},
        {true, "11", "database disk image is malformed", "File database /data/belunor.db rusak"},
        {true, "13", "database or disk is full", "Disk tempat file database /data/belunor.db penuh"},
        {true, "778", "disk I/O error", "File database /data/belunor.db tidak dapat ditulis atau dibaca di disk"},
        {true, "2067", "UNIQUE constraint failed: tabjalan.KODE", "Data tidak disimpan: melanggar aturan database"},
        {true, "1", "no such table: tabel", "Perintah pada file database /data/belunor.db gagal (kode 1)"},
        {true, "", "Parameter count mismatch", "Perintah pada file database /data/belunor.db gagal"},
        {true, "1811", "riwayat keringanan ditolak", ""}, // RAISE(ABORT, ...) of a trigger
        {false, "", "connection to server at \"db.kantor\" (10.0.0.5), port 5433 failed: Connection refused",
         "Server database db.kantor:5433 menolak koneksi", "Periksa alamat dan port server di jendela Pengaturan"},
        {false, "", "could not translate host name \"db.kantor\" to address: Name or service not known",
         "Nama server database db.kantor:5433 tidak dikenal", "Periksa alamat server di jendela Pengaturan"},
        {false, "", "FATAL:  password authentication failed for user \"pajak\"",
         "User atau password database ditolak oleh server db.kantor:5433", "Periksa user dan password di jendela"},
        {false, "", "FATAL:  role \"pajak\" does not exist",
         "User atau password database ditolak oleh server db.kantor:5433", "Periksa user dan password di jendela"},
        {false, "", "FATAL:  database \"pajak\" does not exist", "Database pajak tidak ada di server db.kantor:5433",
         "lalu jalankan \"belunor init-db\""},
        {false, "", "connection to server at \"db.kantor\" failed: timeout expired",
         "Server database db.kantor:5433 tidak menjawab dalam",
         "Periksa jaringan dan alamat server di jendela Pengaturan"},
        // a connection lost between statements comes without a SQLSTATE
        {false, "", "server closed the connection unexpectedly", "Koneksi ke server database db.kantor:5433 terputus"},
        {false, "", "no connection to the server", "Koneksi ke server database db.kantor:5433 terputus"},
        {false, "", "Unable to fetch row", "Perintah pada database pajak di server db.kantor:5433 gagal"},
        // refused statements, by SQLSTATE
        {false, "53100", "ERROR:  could not extend file \"base/16384/16385\": No space left on device",
         "Disk server database db.kantor:5433 penuh"},
        {false, "53200", "ERROR:  out of memory", "Server database db.kantor:5433 kehabisan memori"},
        {false, "22001", "ERROR:  value too long for type character varying(50)",
         "Teks terlalu panjang untuk kolomnya"},
        {false, "22021", "ERROR:  invalid byte sequence for encoding \"UTF8\": 0x00",
         "Nilai yang diketik tidak dapat disimpan di database (kode 22021)"},
        {false, "23505", "ERROR:  duplicate key value violates unique constraint \"tabjalan_kode\"",
         "Data tidak disimpan: melanggar aturan database"},
        {false, "42501", "ERROR:  permission denied for table wpr",
         "User database tidak berhak atas data ini di server db.kantor:5433"},
        {false, "08006", "server closed the connection unexpectedly",
         "Koneksi ke server database db.kantor:5433 terputus"},
        {false, "57P01", "FATAL:  terminating connection due to administrator command",
         "Koneksi ke server database db.kantor:5433 terputus"},
        {false, "40001", "ERROR:  could not serialize access due to concurrent update",
         "Data yang sama sedang diubah di komputer lain"},
        {false, "40P01", "ERROR:  deadlock detected", "Data yang sama sedang diubah di komputer lain"},
        {false, "P0001", "ERROR:  baris buku ditolak", ""}, // a trigger's own words
        {false, "42P01", "ERROR:  relation \"tabel\" does not exist",
         "Server database db.kantor:5433 menolak perintah (kode 42P01)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Each row is built as a StatementError, even the failures to connect, so the error type
        // gives explainDbError no hint; it has the code, the text and the connection to go by.
        const QSqlError error("", c.text, QSqlError::StatementError, c.code);
        const QString message = explainDbError(error, c.sqlite ? sqlite : pg);
        // A trigger's text must come through unchanged, including the "ERROR:" in front of it on
        // PostgreSQL. The continue skips the checks for leftover English, which such a row could
        // not pass.
        if (!*c.explained) {
            EXPECT_EQ(message, c.text);
            continue;
        }
        EXPECT_TRUE(message.startsWith(c.explained)) << message.toStdString();
        EXPECT_TRUE(message.contains(c.advice)) << message.toStdString();
        // the driver's and the server's English go to the log only
        EXPECT_FALSE(message.contains("Rincian")) << message.toStdString();
        // Looks for the third and fourth pieces between spaces: "file is not a database" gives
        // "not a". The double space after "FATAL:" counts as an empty piece, so "password
        // authentication" is looked for there. A new row needs at least three pieces, since an
        // empty string is found in every message and would fail the check.
        EXPECT_FALSE(message.contains(QString::fromUtf8(c.text).section(' ', 2, 3))) << message.toStdString();
    }
    // The handle is emptied before its connection is removed, because Qt warns about a connection
    // still in use. The SQLite handle ends with the test body, and the teardown then removes
    // kConn.
    pg = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConn + "_pg");
}

// Failures met on a real server: the test server refuses an unknown database.
class ServerFailures : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(ServerFailures);

TEST_P(ServerFailures, AQueryFailureNamesTheDatabaseOfItsConnection)
{
    // Only a server can refuse a database name it does not know; for SQLite the name is a file.
    if (database->engine() == Engine::PostgreSQL) {
        ConnectionSettings s;
        s.protocol = "postgresql";
        s.hostname = database->hostname();
        s.databasename = "tidak_ada_db";
        s.username = "postgres";
        const QString error = openConnection(kConn, s);
        // This fixture lacks the teardown of ConnectionFailures, so the name kConn is freed here.
        QSqlDatabase::removeDatabase(kConn);
        EXPECT_TRUE(error.startsWith("Database tidak_ada_db tidak ada di server " + database->hostname()))
            << error.toStdString();
    }
    // a statement the database refuses is told in Indonesian, its own text kept for the log
    try {
        runSql(recordDb(), "SELECT * FROM tidak_ada_tabel");
        FAIL();
    } catch (const DbError &e) {
        // The first wording is the one for a PostgreSQL server, the second the one for a SQLite
        // file, where a missing table has code 1.
        EXPECT_TRUE(e.message().contains("menolak perintah") || e.message().contains("gagal (kode 1)"))
            << e.message().toStdString();
        // Both engines name the missing table in their own error text, so its absence shows that
        // the text was not passed on.
        EXPECT_FALSE(e.message().contains("tidak_ada_tabel")) << e.message().toStdString();
    }
}

// What the server refuses reaches the clerk in Indonesian by its SQLSTATE: a
// full disk, a value too long, no permission, a lost connection, a clash
// with another workstation.
TEST_P(ServerFailures, ServerErrorsReadInIndonesianByTheirState)
{
    if (database->engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "states of the PostgreSQL server";
    // The last state has no message of its own and must end in the general one about the server.
    const struct {
        const char *state;
        const char *serverText;
        const char *shown;
    } cases[] = {
        {"53100", "could not extend file: No space left on device", "Disk server database"},
        {"22001", "value too long for type character varying(50)", "Teks terlalu panjang untuk kolomnya"},
        {"42501", "permission denied for table wpr", "User database tidak berhak atas data ini"},
        {"08006", "connection failure", "Koneksi ke server database"},
        {"57P01", "terminating connection due to administrator command", "Koneksi ke server database"},
        {"40001", "could not serialize access due to concurrent update", "Data yang sama sedang diubah"},
        {"XX000", "internal error", "Server database"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        try {
            // An anonymous block raises an error with the chosen state, so a full disk or a lost
            // connection can be tested without causing one. The session survives, and the next row
            // uses the same connection. The texts are pasted between single quotes, so none of
            // them may contain one.
            runSql(recordDb(),
                   QStringLiteral("DO $$ BEGIN RAISE EXCEPTION USING ERRCODE = '%1', MESSAGE = '%2'; END $$")
                       .arg(QLatin1String(c.state), QLatin1String(c.serverText)));
            FAIL();
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().startsWith(QLatin1String(c.shown))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QLatin1String(c.serverText))) << e.message().toStdString();
        }
    }
    // a real over-long value on the server
    createScratchTable(recordDb(), "panjang", "nama VARCHAR(5)");
    try {
        // Ten letters meet a column of five, so here the server itself chooses the state, and its
        // refusal has to give the same message as the raised 22001.
        runSql(recordDb(), "INSERT INTO panjang (nama) VALUES (?)", {"ABCDEFGHIJ"});
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().startsWith("Teks terlalu panjang untuk kolomnya")) << e.message().toStdString();
    }
}
