#include "app/init_db.h"
#include "common/ini_file.h"
#include "common/password_hash.h"
#include "common/text_routines.h"
#include "connection_file.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/migrations.h"
#include "test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <algorithm>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

struct InitDbRun {
    int code = 0;
    QString out, err;
};

// Runs init-db with the program folder `home`; the password prompt answers `password`.
InitDbRun initDb(const QString &home, const QStringList &args, const QString &password = QString())
{
    qputenv("BELUNOR_HOME", home.toUtf8());
    InitDbRun run;
    QTextStream out(&run.out), err(&run.err);
    InitDbIo io{out, err, [&](const QString &) { return password; }};
    run.code = runInitDb(args, io);
    out.flush();
    err.flush();
    qunsetenv("BELUNOR_HOME");
    return run;
}

int count(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = runSql(recordDb(), sql, values);
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

TEST(InitDb, CreatesANewSqliteDatabaseInTheDataFolderAndIsHarmlessTwice)
{
    QTemporaryDir home;
    InitDbRun first = initDb(home.path(), {});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    const QString file = QDir(home.path()).filePath("Dataaplikasi/belunor.db");
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(first.out.startsWith("Membuat database baru: file SQLite " + file + "\n")) << first.out.toStdString();
    // the register is for its owner only: the file and the folder made for it
    const auto all = QFileDevice::Permissions(0x7077); // owner, group, others (not the "user" view)
    EXPECT_EQ(QFile::permissions(file) & all, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(QFile::permissions(QFileInfo(file).absolutePath()) & all,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(schemaVersion(recordDb()), latestSchemaVersion());
    const int accounts = count("SELECT COUNT(*) FROM tblrek");
    EXPECT_GT(accounts, 0);

    InitDbRun second = initDb(home.path(), {});
    ASSERT_EQ(second.code, 0) << second.err.toStdString();
    EXPECT_TRUE(second.out.contains("(0 migrasi")) << second.out.toStdString();
    EXPECT_TRUE(second.out.startsWith("Database sudah versi terbaru, skema tidak diubah: file SQLite " + file))
        << second.out.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblrek"), accounts); // the seed is not added twice
    closeConnections();
}

TEST(InitDb, RefusesBadArgumentsAndReportsAnUnreachableServerPlainly)
{
    QTemporaryDir home;
    EXPECT_EQ(initDb(home.path(), {"--taxpayers", "abc"}).code, 2);
    EXPECT_EQ(initDb(home.path(), {"--operator", "admin"}).code, 2); // without --name
    EXPECT_EQ(initDb(home.path(), {"--bogus"}).code, 2);

    writeConf(home.path(), "postgresql", "127.0.0.1:1", "belunor", "nobody");
    const InitDbRun run = initDb(home.path(), {});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.startsWith("Database tidak dapat dihubungi (postgresql): ")) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1); // one line, not a stack of driver text
    closeConnections();
}

TEST(InitDb, RefusesConfIniWithoutItsConnectionSectionAndCreatesNothing)
{
    const QByteArray broken[] = {QByteArray(), QByteArray("\x89PNG\r\n\x1a\n\0\0garbage", 17), "[lain]\r\nx=1\r\n"};
    for (const QByteArray &contents : broken) {
        QTemporaryDir home;
        const QString conf = QDir(home.path()).filePath("conf.ini");
        QFile f(conf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
        f.close();
        const InitDbRun run = initDb(home.path(), {});
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.err.contains(conf + " tidak memuat bagian [koneksi]")) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(home.path()).filePath("Dataaplikasi")));
    }
}

TEST(InitDb, AnUpToDateReadOnlyDatabaseIsLeftAsItIs)
{
    QTemporaryDir home;
    ASSERT_EQ(initDb(home.path(), {}).code, 0);
    closeConnections();
    const QString file = QDir(home.path()).filePath("Dataaplikasi/belunor.db");
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    const QByteArray before = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    InitDbRun run = initDb(home.path(), {});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("hanya dapat dibaca")) << run.out.toStdString();

    // what has to write says why it cannot
    run = initDb(home.path(), {"--demo", "--taxpayers", "2"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("File database " + file + " hanya dapat dibaca")) << run.err.toStdString();
    closeConnections();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

class InitDbOnEngines : public DatabaseTest {
protected:
    // the operators are what init-db writes
    InitDbOnEngines() { signsIn = false; }
    QString home() const { return dir.path(); }
    void configure()
    {
        writeConf(home(), database->protocol(), database->hostname(), database->databaseName(),
                  QStringLiteral("postgres"));
    }
    QTemporaryDir dir;
};
INSTANTIATE_ON_ENGINES(InitDbOnEngines);

TEST_P(InitDbOnEngines, AddsAnOperatorWithAHashedPasswordAndEveryRight)
{
    configure();
    InitDbRun run = initDb(home(), {"--operator", "admin", "--name", "Administrator"}, "r4hasia'");
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    QSqlQuery q = runSql(recordDb(), "SELECT tblpengguna_nama, tblpengguna_password FROM tblpengguna "
                                     "WHERE tblpengguna_id = 'admin'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Administrator");
    EXPECT_NE(q.value(1).toString(), "r4hasia'");
    EXPECT_TRUE(verifyPassword("r4hasia'", q.value(1).toString()));
    const int rights = count("SELECT COUNT(*) FROM tblmenu WHERE tblpengguna_id = 'admin'");
    EXPECT_GT(rights, 50);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblmenu WHERE tblpengguna_id = 'admin' AND tblmenu_group = 'admin' "
                    "AND tblmenu_indeks IN (7, 8)"),
              2);

    // again with a new password: replaced, rights not doubled
    run = initDb(home(), {"--operator", "admin", "--name", "Administrator"}, "baru");
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblmenu WHERE tblpengguna_id = 'admin'"), rights);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblpengguna"), 1);

    // an empty password is refused
    run = initDb(home(), {"--operator", "kasir", "--name", "Kasir"}, "");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblpengguna WHERE tblpengguna_id = 'kasir'"), 0);
}

TEST_P(InitDbOnEngines, DemoAddsTaxpayersOfEveryGroup)
{
    configure();
    const InitDbRun run = initDb(home(), {"--demo", "--taxpayers", "120"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM wpr"), 120);
    for (int group = 1; group <= 4; ++group)
        EXPECT_EQ(count("SELECT COUNT(*) FROM wpr WHERE GOL = ?", {group}), 30) << group;
    EXPECT_EQ(count("SELECT COUNT(DISTINCT NOPOK) FROM wpr"), 120);
    EXPECT_EQ(count("SELECT COUNT(*) FROM wpr WHERE GOL = 1 AND (PBU IS NULL OR PBU = '')"), 0);
    // a second demo is refused: the register holds taxpayers
    const InitDbRun again = initDb(home(), {"--demo", "--taxpayers", "5"});
    EXPECT_EQ(again.code, 1);
    EXPECT_TRUE(again.err.startsWith("Database sudah memuat wajib pajak")) << again.err.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM wpr"), 120);
}

TEST_P(InitDbOnEngines, DemoAddsComputedAdvertisingAndGroundwaterRecords)
{
    configure();
    ASSERT_EQ(initDb(home(), {"--demo", "--taxpayers", "120"}).code, 0);
    const int advertising = count("SELECT COUNT(*) FROM sptre");
    EXPECT_GE(advertising, 24);
    for (const char *kind : {"KDRE = 'T' AND TAHUN_PERDA IS NULL", "KDRE = 'T' AND TAHUN_PERDA = '2016'",
                             "KDRE = 'I' AND TAHUN_PERDA IS NULL", "KDRE = 'I' AND TAHUN_PERDA = '2016'", "KDRE = 'B'"})
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM sptre WHERE %1 AND PAJAK > 0 AND NITI > 0")
                            .arg(QLatin1String(kind))),
                  0)
            << kind;
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptre WHERE PAJAK IS NULL OR PAJAK <> ROUND(PAJAK)"), 0);

    const int groundwater = count("SELECT COUNT(*) FROM sptibt");
    EXPECT_GT(groundwater, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbair"), count("SELECT COUNT(DISTINCT NOPOK) FROM sptibt"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptibt s WHERE NOT EXISTS "
                    "(SELECT 1 FROM tblairtanahdetil d WHERE d.sptibt_id = s.id)"),
              0);
    EXPECT_GT(count("SELECT COUNT(*) FROM sptibt WHERE BUSPT > 0"), 0); // some returns came late

    // a second run adds nothing
    ASSERT_EQ(initDb(home(), {"--demo", "--taxpayers", "8"}).code, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptre"), advertising);
}

TEST_P(InitDbOnEngines, DemoAddsLettersAPlanGuaranteesAndARental)
{
    configure();
    ASSERT_EQ(initDb(home(), {"--demo", "--taxpayers", "120"}).code, 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM sptht WHERE NOKB > 0 AND RPKB > 0"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptht WHERE NOANG > 0 AND SPT_JMLANGSUR = 3"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM angsur WHERE RPSET > 0"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM angsur WHERE COALESCE(RPSET, 0) = 0"), 2);
    // the plan's principals add up to the stored principal total
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptht s WHERE s.NOANG > 0 AND s.SPTANG_TOTTMBHN = "
                    "(SELECT SUM(a.RPANG) FROM angsur a WHERE a.NOPOK = s.NOPOK AND a.THP = s.THP AND a.BLP = s.BLP)"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptre WHERE NOJABONG > 0 AND RPANG4 > 0"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM jabpd WHERE BPD = 'Y'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM jabpd WHERE BPD IS NULL"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM setjabong WHERE NMSU = 'JABONG'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptaset WHERE AYT = 23 AND RPASET > 0"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd WHERE AYT = 23 AND AYSU = 'J' AND RPSET > 0"), 1);
    // a second run adds no second plan, guarantee or rental
    ASSERT_EQ(initDb(home(), {"--demo", "--taxpayers", "8"}).code, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM angsur"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM jabpd"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptaset"), 1);
}

TEST_P(InitDbOnEngines, NamesTheDatabaseAndKeepsTheServersNoticesOffTheConsole)
{
    configure();
    // the server's chatter goes to the process's standard error
    QTemporaryFile captured;
    ASSERT_TRUE(captured.open());
    std::fflush(stderr);
    const int savedStderr = ::dup(2);
    ::dup2(captured.handle(), 2);
    const InitDbRun run = initDb(home(), {});
    QSqlQuery(recordDb()).exec("DROP TABLE IF EXISTS tidak_ada_tabel");
    std::fflush(stderr);
    ::dup2(savedStderr, 2);
    ::close(savedStderr);

    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QString where =
        database->engine() == Engine::PostgreSQL
            ? QStringLiteral("database %1 di server %2").arg(database->databaseName(), database->hostname())
            : QStringLiteral("file SQLite %1").arg(database->databaseName());
    EXPECT_TRUE(run.out.startsWith("Database sudah versi terbaru, skema tidak diubah: " + where + "\n"))
        << run.out.toStdString();
    EXPECT_EQ(captured.readAll(), "");
}

TEST_P(InitDbOnEngines, RefusesADatabaseHoldingAMigrationTheProgramDoesNotKnow)
{
    configure();
    runSql(recordDb(), "INSERT INTO schema_version (version, name, applied_at) VALUES (?, ?, ?)",
           {latestSchemaVersion() + 1, "future", QDateTime(QDate(2030, 1, 1), QTime(0, 0))});
    const InitDbRun run = initDb(home(), {"--demo", "--taxpayers", "2"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.startsWith("Database lebih baru dari program")) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains("tidak dikenal program")) << run.err.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM wpr"), 0);
}

// The demo goes in whole or not at all: a run killed while it adds the demo
// leaves none of it, and the next run makes exactly one.
TEST_P(InitDbOnEngines, AKilledDemoLeavesNoDemoRowsAndARerunMakesExactlyOne)
{
    configure();
    closeConnections();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("BELUNOR_HOME", home());
    program.setProcessEnvironment(environment);
    program.start(BELUNOR_PROGRAM, {"init-db", "--demo", "--taxpayers", "10000000"});
    QByteArray out;
    while (!out.contains("Skema database versi") && program.waitForReadyRead(30000))
        out += program.readAllStandardOutput();
    ASSERT_TRUE(out.contains("Skema database versi"))
        << out.toStdString() << program.readAllStandardError().toStdString();
    QThread::msleep(1500); // well into the taxpayers
    ASSERT_EQ(program.state(), QProcess::Running) << "the demo ended before it could be killed";
    program.kill();
    ASSERT_TRUE(program.waitForFinished(10000));

    const QString demoTables[] = {"wpr", "sptre", "sptibt", "sptht", "angsur", "jabpd", "sptaset"};
    InitDbRun run = initDb(home(), {"--demo", "--taxpayers", "30"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM wpr"), 30);
    QMap<QString, int> rows;
    for (const QString &table : demoTables)
        rows[table] = count("SELECT COUNT(*) FROM " + table);

    run = initDb(home(), {"--demo", "--taxpayers", "30"});
    EXPECT_EQ(run.code, 1);
    for (const QString &table : demoTables)
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + table), rows[table]) << table.toStdString();
}

// Two demo runs started at one moment on one database: the register is
// found empty inside the demo's transaction, so one adds the demo and the
// other adds nothing.
TEST_P(InitDbOnEngines, TwoDemoRunsAtOneMomentAddOneDemo)
{
    configure();
    ASSERT_EQ(initDb(home(), {}).code, 0); // the schema, so both go straight to the demo
    closeConnections();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("BELUNOR_HOME", home());
    QProcess runs[2];
    for (QProcess &run : runs) {
        run.setProcessEnvironment(environment);
        run.start(BELUNOR_PROGRAM, {"init-db", "--demo", "--taxpayers", "500"});
    }
    QStringList outcomes;
    for (QProcess &run : runs) {
        ASSERT_TRUE(run.waitForFinished(120000));
        outcomes << QString::number(run.exitCode());
        if (run.exitCode() != 0) {
            EXPECT_FALSE(run.readAllStandardError().isEmpty());
        }
    }
    outcomes.sort();
    EXPECT_EQ(outcomes, (QStringList{"0", "1"}));

    ASSERT_EQ(initDb(home(), {"--demo"}).code, 1); // reconnects; the register holds the one demo
    EXPECT_EQ(count("SELECT COUNT(*) FROM wpr"), 500);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT NOPOK) FROM wpr"), 500);
}

// Two first set-ups of one empty database (on SQLite a file not made yet)
// started at one moment, round after round, plain and with the first
// operator and the demo: the set-up takes its lock once for its whole plan,
// so one sets up and the other waits for it and says what it found (the
// database set up already, the demo made already), and neither says anything
// else: no plan read before the other's set-up, no driver line, no "busy".
TEST_P(InitDbOnEngines, TwoFirstSetUpsAtOneMomentTakeTurns)
{
    constexpr int kRounds = 20;
    const bool postgres = GetParam() == Engine::PostgreSQL;
    const QString registerHoldsTheDemo = "Database sudah memuat wajib pajak: data contoh hanya ditambahkan ke database "
                                         "tanpa wajib pajak, data contoh tidak ditambahkan. Untuk mencobanya, buat "
                                         "database baru di folder program lain (BELUNOR_HOME)\n";
    // on SQLite the file may already be there, empty, made by the other run
    // that then waited for the lock
    const QStringList setsUp = postgres ? QStringList{"Membuat skema di database kosong: "}
                                        : QStringList{"Membuat database baru: ", "Membuat skema di database kosong: "};
    const auto startsSettingUp = [&](const QString &out) {
        return std::any_of(setsUp.begin(), setsUp.end(), [&](const QString &line) { return out.startsWith(line); });
    };
    const QString foundSetUp = "Database sudah versi terbaru, skema tidak diubah: ";
    const QString allApplied = QStringLiteral("(%1 migrasi diterapkan)").arg(bundledMigrations().size());
    const QStringList plain;
    const QStringList demo{"--demo", "--taxpayers", "2", "--operator", "admin", "--name", "Administrator"};
    const struct {
        const char *name;
        QStringList first, second;
    } pairs[] = {
        {"two plain", plain, plain}, {"two with the demo", demo, demo}, {"plain beside the demo", plain, demo}};

    for (int round = 0; round < kRounds; ++round) {
        const auto &pair = pairs[round % std::size(pairs)];
        SCOPED_TRACE(QStringLiteral("round %1, %2").arg(round + 1).arg(pair.name).toStdString());
        std::unique_ptr<TestDatabase> empty;
        if (postgres) {
            empty = std::make_unique<TestDatabase>(Engine::PostgreSQL, 0);
            ASSERT_EQ(empty->error(), "");
        }
        QTemporaryDir folder;
        ConnectionSettings s;
        s.protocol = database->protocol();
        s.hostname = database->hostname();
        s.databasename = postgres ? empty->databaseName() : QDir(folder.path()).filePath("Dataaplikasi/belunor.db");
        s.username = "postgres";
        writeConf(folder.path(), s.protocol, s.hostname, postgres ? s.databasename : QString(), s.username);
        // the one that waits does so for as long as the other's set-up takes
        // on a loaded test machine
        WriteIni(QDir(folder.path()).filePath("conf.ini"), "koneksi", "busytimeout", "120");
        closeConnections();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("BELUNOR_HOME", folder.path());
        QProcess runs[2];
        const QStringList *args[2] = {&pair.first, &pair.second};
        for (int i = 0; i < 2; ++i) {
            runs[i].setProcessEnvironment(environment);
            runs[i].start(BELUNOR_PROGRAM, QStringList{"init-db"} + *args[i]);
        }
        for (QProcess &run : runs) {
            ASSERT_TRUE(run.waitForStarted());
            run.write("rahasia\n");
            run.closeWriteChannel();
        }
        QStringList plans, errs;
        int settingUp = 0, waited = 0;
        for (QProcess &run : runs) {
            ASSERT_TRUE(run.waitForFinished(240000));
            const QString out = QString::fromUtf8(run.readAllStandardOutput());
            const QString err = QString::fromUtf8(run.readAllStandardError());
            errs << err;
            EXPECT_EQ(run.exitCode(), err.isEmpty() ? 0 : 1) << err.toStdString();
            if (startsSettingUp(out) && out.contains(allApplied))
                ++settingUp;
            else if (out.startsWith(foundSetUp) && out.contains("(0 migrasi diterapkan)"))
                ++waited;
            else
                ADD_FAILURE() << "neither set up nor found the set-up:\n" << out.toStdString();
        }
        EXPECT_EQ(settingUp, 1);
        EXPECT_EQ(waited, 1);
        errs.sort();
        const bool twoDemos = pair.first == demo && pair.second == demo;
        EXPECT_EQ(errs,
                  twoDemos ? QStringList({QString(), registerHoldsTheDemo}) : QStringList({QString(), QString()}));

        ASSERT_EQ(openConnection(kConnRecord, s), "");
        const bool anyDemo = pair.first == demo || pair.second == demo;
        EXPECT_EQ(count("SELECT COUNT(*) FROM wpr"), anyDemo ? 2 : 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tblpengguna WHERE tblpengguna_id = 'admin'"), anyDemo ? 1 : 0);
        EXPECT_TRUE(schemaState(recordDb()).upToDate());
        closeConnections();
    }
}

// A database user the server gives no rights on the program's tables, or no
// use of their schema at all (it then answers as though they were not
// there), is told so, by init-db and by the login's connection step, not
// that the database belongs to another application or that a statement
// failed; the server's English goes to the log only.
TEST(InitDb, AUserWithoutRightsIsToldSo)
{
    TestDatabase server(Engine::PostgreSQL);
    if (server.skipped())
        GTEST_SKIP() << "no PostgreSQL test server (BELUNOR_TEST_PG)";
    ASSERT_EQ(server.error(), "");
    const QString role = QStringLiteral("tanpa_hak_%1").arg(QCoreApplication::applicationPid());
    runSql(recordDb(), "CREATE ROLE " + role + " LOGIN");
    QTemporaryDir home;
    writeConf(home.path(), "postgresql", server.hostname(), server.databaseName(), role);
    const QString refused = "User database tidak berhak atas data ini di server " + server.hostname() + ".";
    ConnectionSettings s;
    s.protocol = "postgresql";
    s.hostname = server.hostname();
    s.databasename = server.databaseName();
    s.username = role;

    // each case takes away more than the one before
    const struct {
        const char *name;
        QStringList takeAway;
    } cases[] = {
        {"no rights on the tables", {}},
        {"no use of the schema",
         {"GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + role,
          "REVOKE USAGE ON SCHEMA public FROM PUBLIC"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(server.openConnection("pemilik"), "");
        for (const QString &statement : c.takeAway)
            runSql(QSqlDatabase::database("pemilik"), statement);
        closeConnections();

        const InitDbRun run = initDb(home.path(), {"--demo", "--taxpayers", "2"});
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, refused + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(openConnection(kConnUser, s), refused);
        closeConnections();
    }

    ASSERT_EQ(server.openConnection("pemilik"), "");
    runSql(QSqlDatabase::database("pemilik"), "DROP OWNED BY " + role);
    runSql(QSqlDatabase::database("pemilik"), "DROP ROLE " + role);
}

// init-db makes its schema only in an empty database or brings one of ours
// up to date: another application's file is left as it was, also one whose
// only table bears the name of the program's version table.
TEST(InitDb, LeavesAnotherApplicationsDatabaseAsItWas)
{
    const struct {
        const char *name;
        const char *table;
    } cases[] = {
        {"contacts", "CREATE TABLE contacts (name TEXT)"},
        {"own schema_version", "CREATE TABLE schema_version (id INTEGER, release TEXT)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        const QString file = QDir(home.path()).filePath("lain.db");
        {
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
            other.setDatabaseName(file);
            ASSERT_TRUE(other.open());
            QSqlQuery(other).exec(c.table);
            other.close();
        }
        QSqlDatabase::removeDatabase("other");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        writeConf(home.path(), "sqlite", "", file, "");

        const InitDbRun run = initDb(home.path(), {"--demo", "--taxpayers", "2"});
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err,
                  "Database ini bukan database program ini dan tidak kosong, tidak diubah: file SQLite " + file
                      + ". Pilih database kosong atau database program ini di jendela Pengaturan (Ctrl+Shift+F12 di "
                        "jendela Login).\n");
        closeConnections();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
    }
}

// A database name written into conf.ini by hand, not scrambled, is refused
// with where to write it again; no file is made under the garbled name.
TEST(InitDb, RefusesADatabaseNameThatCannotBeUnscrambled)
{
    QTemporaryDir home;
    const QString conf = QDir(home.path()).filePath("conf.ini");
    ASSERT_TRUE(WriteIni(conf, "koneksi", "protocol", "sqlite"));
    ASSERT_TRUE(WriteIni(conf, "koneksi", "databasename", "belunor.db")); // as typed, not scrambled

    const InitDbRun run = initDb(home.path(), {});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("Nama database di conf.ini tidak terbaca")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("jendela Pengaturan")) << run.err.toStdString();
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"conf.ini"});
}
