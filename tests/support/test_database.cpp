/*
 * Gives each database test a database of its own on SQLite or PostgreSQL and removes it
 * afterwards. The TestDatabase constructor picks or creates the database, opens both program
 * connections on it and runs the migrations, leaving any failure as text for the fixture to assert
 * on. SetUp then writes the test operator's rows through those connections, so it must come after
 * a successful build. The connection names and the login state are shared by the whole process, so
 * only one TestDatabase can be in use at a time.
 */
#include "test_database.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/migrations.h"
#include "db/server_clock.h"
#include "ui/login_state.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kAdmin = QStringLiteral("belunor_test_admin");

QString pgAddress()
{
    return qEnvironmentVariable("BELUNOR_TEST_PG");
}

QSqlDatabase adminConnection()
{
    // One admin connection serves the whole test process: the first call registers it and later
    // calls find it by name.
    if (QSqlDatabase::contains(kAdmin))
        return QSqlDatabase::database(kAdmin);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kAdmin);
    const QString addr = pgAddress();
    db.setHostName(addr.section(QLatin1Char(':'), 0, 0));
    db.setPort(addr.section(QLatin1Char(':'), 1).toInt());
    db.setUserName(QStringLiteral("postgres"));
    db.setDatabaseName(QStringLiteral("postgres"));
    // A failed open is not reported here; the constructor tests isOpen() before relying on the
    // connection.
    db.open();
    return db;
}

} // namespace

TestDatabase::TestDatabase(Engine engine, int lastMigration)
    : engine_(engine)
{
    ConnectionSettings s;
    if (engine == Engine::SQLite) {
        databaseName_ = dir_.filePath(QStringLiteral("test.db"));
        s.databasename = databaseName_;
    } else {
        if (pgAddress().isEmpty()) {
            if (qEnvironmentVariableIsSet("CI") || qEnvironmentVariableIsSet("BELUNOR_REQUIRE_PG"))
                error_ = QStringLiteral("BELUNOR_TEST_PG is not set: the test command starts PostgreSQL");
            else
                skipped_ = true;
            // databaseName_ is still empty here, so the destructor has nothing to drop.
            return;
        }
        // The process id keeps test programs running side by side apart, and the counter the tests
        // within one: t_4711_1, then t_4711_2.
        static int counter = 0;
        databaseName_ = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        QSqlDatabase admin = adminConnection();
        QSqlQuery q(admin);
        if (!admin.isOpen() || !q.exec(QStringLiteral("CREATE DATABASE %1").arg(databaseName_))) {
            error_ = QStringLiteral("cannot create the test database: ") + admin.lastError().text()
                     + q.lastError().text();
            return;
        }
        s.protocol = QStringLiteral("postgresql");
        s.hostname = pgAddress();
        s.databasename = databaseName_;
        s.username = QStringLiteral("postgres");
    }
    settings_ = s;
    error_ = ::openConnection(kConnRecord, s, true);
    if (error_.isEmpty())
        error_ = ::openConnection(kConnUser, s, true);
    if (!error_.isEmpty())
        return;
    QList<Migration> migrations = bundledMigrations();
    migrations.removeIf([lastMigration](const Migration &m) { return m.version > lastMigration; });
    // An exception leaving the constructor would keep the destructor from running, and the
    // PostgreSQL database would stay on the server.
    try {
        migrate(recordDb(), migrations);
    } catch (const std::exception &e) {
        error_ = QString::fromUtf8(e.what());
    }
}

TestDatabase::~TestDatabase()
{
    server_clock::pin(QDateTime());
    closeConnections();
    for (const QString &name : extraConnections_) {
        // The false keeps a closed connection from being reopened just to close it. The temporary
        // handle is gone by the end of this statement, before removeDatabase needs the name
        // unused.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    if (engine_ == Engine::PostgreSQL && !databaseName_.isEmpty() && !skipped_) {
        QSqlQuery q(adminConnection());
        // FORCE ends sessions still open on the database, which would otherwise make the server
        // refuse the drop.
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(databaseName_));
    }
}

QString TestDatabase::protocol() const
{
    return engine_ == Engine::PostgreSQL ? QStringLiteral("postgresql") : QStringLiteral("sqlite");
}

QString TestDatabase::hostname() const
{
    return engine_ == Engine::PostgreSQL ? pgAddress() : QString();
}

QString TestDatabase::openConnection(const QString &name, int busyTimeoutMs) const
{
    ConnectionSettings s = settings_;
    s.busyTimeoutMs = busyTimeoutMs;
    // Noted before opening, so that the destructor also removes a connection whose opening failed.
    if (!extraConnections_.contains(name))
        extraConnections_ << name;
    return ::openConnection(name, s);
}

void createScratchTable(const QSqlDatabase &db, const QString &table, const QString &columns)
{
    runSql(db, QStringLiteral("CREATE TABLE %1 (%2, %3)").arg(table, dialect::idColumn(engineOf(db)), columns));
}

std::vector<Engine> testEngines()
{
    return {Engine::SQLite, Engine::PostgreSQL};
}

std::string engineName(const ::testing::TestParamInfo<Engine> &info)
{
    return info.param == Engine::PostgreSQL ? "PostgreSQL" : "SQLite";
}

void DatabaseTest::SetUp()
{
    database = std::make_unique<TestDatabase>(GetParam());
    if (database->skipped())
        GTEST_SKIP() << "no PostgreSQL test server (BELUNOR_TEST_PG)";
    ASSERT_TRUE(database->error().isEmpty()) << database->error().toStdString();
    if (signsIn)
        signInTestOperator();
}

void DatabaseTest::startBefore(int migration)
{
    // A skip or failed assertion in the base SetUp returns only from that function, so a derived
    // SetUp still arrives here.
    if (IsSkipped() || HasFatalFailure())
        return;
    // The old database must go first: built before it, the new one would have its connections
    // closed by the old destructor, since both use the same names. The operator rows SetUp wrote
    // go with it.
    database.reset();
    database = std::make_unique<TestDatabase>(GetParam(), migration - 1);
    ASSERT_TRUE(database->error().isEmpty()) << database->error().toStdString();
}

void DatabaseTest::TearDown()
{
    loginState().clearIdentity();
    database.reset();
}

void signInTestOperator()
{
    const QSqlDatabase db = userDb();
    // Clearing earlier rows lets a test call this again and get the full set of rights back.
    runSql(db, QStringLiteral("DELETE FROM tblmenu WHERE tblpengguna_id = ?"), {kTestOperator});
    runSql(db, QStringLiteral("DELETE FROM tblpengguna WHERE tblpengguna_id = ?"), {kTestOperator});
    runSql(db,
           QStringLiteral("INSERT INTO tblpengguna (tblpengguna_id, tblpengguna_nama, tblpengguna_password) "
                          "VALUES (?, ?, ?)"),
           {kTestOperator, QStringLiteral("Penguji"), QStringLiteral("-")});
    const QStringList groups{"aplikasi", "pdp", "ttp", "str", "bk", "tgh", "admin", "bpd"};
    constexpr int kIndices = 20; // above the largest index a right uses
    QStringList rows;
    QVariantList values;
    for (const QString &group : groups) {
        // Eight groups of 20 indices make 160 rows, sent as one INSERT with 480 bound values.
        for (int index = 0; index < kIndices; ++index) {
            rows << QStringLiteral("(?, ?, ?)");
            values << kTestOperator << group << index;
        }
    }
    runSql(db,
           QStringLiteral("INSERT INTO tblmenu (tblpengguna_id, tblmenu_group, tblmenu_indeks) VALUES ")
               + rows.join(QStringLiteral(", ")),
           values);
    loginState().IdPengguna = kTestOperator;
    loginState().NamaPengguna = QStringLiteral("Penguji");
}

void revokeTestOperatorRight(const QString &group, int index)
{
    runSql(userDb(),
           QStringLiteral("DELETE FROM tblmenu WHERE tblpengguna_id = ? AND tblmenu_group = ? AND tblmenu_indeks = ?"),
           {kTestOperator, group, index});
}
