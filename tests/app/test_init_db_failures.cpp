#include "common/ini_file.h"
#include "common/text_routines.h"
#include "connection_file.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

// init-db as the office runs it, where it cannot set the database up: the
// program's own message comes first and names what to check; of the
// driver's English only the server's own words may follow, as a detail line;
// and nothing half-made is left in the program folder.

namespace {

// Every file under the folder, with its size.
QStringList filesUnder(const QString &home)
{
    QStringList found;
    QDir dir(home);
    for (const QFileInfo &f : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        found << QStringLiteral("%1 %2").arg(f.fileName()).arg(f.isDir() ? -1 : f.size());
        if (f.isDir())
            for (const QString &inner : filesUnder(f.filePath()))
                found << f.fileName() + "/" + inner;
    }
    return found;
}

struct Failure {
    const char *name;
    bool server; // needs the PostgreSQL test server
    std::function<void(const QString &home, const QString &server)> arrange;
    const char *told;   // the start of the program's message
    const char *check;  // what it tells the clerk to check
    const char *detail; // the detail line that follows, or none
    // run with the files it writes limited to a few blocks, as on a full disk
    bool diskFull = false;
};

} // namespace

TEST(InitDbFailures, EachFailureIsToldFirstInTheProgramsWordsAndLeavesNothingHalfMade)
{
    TestDatabase server(Engine::PostgreSQL);
    const bool withServer = !server.skipped() && server.error().isEmpty();
    const QString host = withServer ? server.hostname() : QString();
    const Failure failures[] = {
        {"server not running", false,
         [](const QString &home, const QString &) { writeConf(home, "postgresql", "127.0.0.1:1", "belunor", "x"); },
         "Database tidak dapat dihubungi (postgresql): Server database 127.0.0.1:1 menolak koneksi",
         "Periksa alamat dan port server di jendela Pengaturan (Ctrl+Shift+F12 di jendela Login)", nullptr},
        {"server name unknown", false,
         [](const QString &home, const QString &) {
             writeConf(home, "postgresql", "server-pajak.invalid", "belunor", "x");
         },
         "Database tidak dapat dihubungi (postgresql): Nama server database server-pajak.invalid:5432 tidak dikenal",
         "Periksa alamat server di jendela Pengaturan", nullptr},
        {"database missing", true,
         [](const QString &home, const QString &h) { writeConf(home, "postgresql", h, "tidak_ada_db", "postgres"); },
         "Database tidak dapat dihubungi (postgresql): Database tidak_ada_db tidak ada di server",
         "Periksa nama database di jendela Pengaturan",
         "Rincian dari server: database \"tidak_ada_db\" does not exist"},
        {"user unknown", true,
         [](const QString &home, const QString &h) { writeConf(home, "postgresql", h, "postgres", "bukan_user"); },
         "Database tidak dapat dihubungi (postgresql): User atau password database ditolak oleh server",
         "Periksa user dan password di jendela Pengaturan", "Rincian dari server: role \"bukan_user\" does not exist"},
        {"file damaged", false,
         [](const QString &home, const QString &) {
             QDir(home).mkdir("Dataaplikasi");
             QFile f(QDir(home).filePath("Dataaplikasi/belunor.db"));
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(2048, 'x'));
         },
         "Database tidak dapat dihubungi (sqlite): File ", "bukan database SQLite atau sudah rusak. Periksa", nullptr},
        {"data folder cannot be made", false,
         [](const QString &home, const QString &) {
             // a file where the data folder should be: refused to everyone
             QFile f(QDir(home).filePath("Dataaplikasi"));
             f.open(QIODevice::WriteOnly);
         },
         "Database tidak dapat dihubungi (sqlite): Folder database ",
         "Periksa bahwa foldernya dapat ditulis dan tidak ada file bernama sama", nullptr},
        {"disk full", false, [](const QString &, const QString &) {}, "File database ",
         "Periksa bahwa disknya tidak penuh dan foldernya dapat ditulis", nullptr, true},
    };
    for (const Failure &f : failures) {
        SCOPED_TRACE(f.name);
        if (f.server && !withServer) {
            EXPECT_FALSE(qEnvironmentVariableIsSet("BELUNOR_REQUIRE_PG")) << "no PostgreSQL test server";
            continue;
        }
        QTemporaryDir home;
        f.arrange(home.path(), host);
        const QStringList before = filesUnder(home.path());

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BELUNOR_HOME", home.path());
        program.setProcessEnvironment(env);
        if (f.diskFull)
            program.start("/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 64; exec \"$0\" init-db", BELUNOR_PROGRAM});
        else
            program.start(BELUNOR_PROGRAM, {"init-db"});
        ASSERT_TRUE(program.waitForFinished(60000));
        const QStringList told = QString::fromUtf8(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);

        EXPECT_EQ(program.exitCode(), 1);
        ASSERT_FALSE(told.isEmpty());
        EXPECT_TRUE(told.first().startsWith(f.told)) << told.join("\n").toStdString();
        EXPECT_TRUE(told.first().contains(f.check)) << told.first().toStdString();
        EXPECT_EQ(told.mid(1), f.detail ? QStringList{f.detail} : QStringList()) << told.join("\n").toStdString();
        EXPECT_EQ(filesUnder(home.path()), before) << "left behind";
    }
}
