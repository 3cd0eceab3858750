#pragma once
#include "db/connection.h"
#include "db/dialect.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

// A fresh database for one test, built by the migrations, with both program
// connections (ZConnection1, conn_record) open on it. SQLite always; also
// PostgreSQL on the throwaway server the test command starts (its address in
// BELUNOR_TEST_PG). Under CI or ./test (BELUNOR_REQUIRE_PG) a missing server
// fails the test rather than skipping it.
class TestDatabase {
public:
    // Built up to and with migration `lastMigration` (all of them by default),
    // so that a test can fill a database as it stood before a later one.
    explicit TestDatabase(Engine engine, int lastMigration = std::numeric_limits<int>::max());
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // Empty when the database is ready, else why not.
    QString error() const { return error_; }
    bool skipped() const { return skipped_; }
    Engine engine() const { return engine_; }
    // The SQLite file or the PostgreSQL database name.
    QString databaseName() const { return databaseName_; }
    // Values for conf.ini that reach this database.
    QString protocol() const;
    QString hostname() const;
    // Opens one more connection on this database under name, as another
    // workstation would (closed with the database). Empty on success.
    QString openConnection(const QString &name, int busyTimeoutMs = ConnectionSettings().busyTimeoutMs) const;

private:
    Engine engine_;
    ConnectionSettings settings_;
    mutable QStringList extraConnections_;
    QString error_;
    bool skipped_ = false;
    QString databaseName_;
    QTemporaryDir dir_;
};

// A table of a test's own: a row id column of the engine's kind, then the
// given column definitions.
void createScratchTable(const QSqlDatabase &db, const QString &table, const QString &columns);

std::vector<Engine> testEngines();
std::string engineName(const ::testing::TestParamInfo<Engine> &info);

// The operator a test works as: logged in and holding every right (every
// group word with every index a right uses), so each guarded button works
// until a test takes a right away.
inline const QString kTestOperator = QStringLiteral("penguji");
void signInTestOperator();
// Takes one right of the test operator away, as another workstation would.
void revokeTestOperatorRight(const QString &group, int index);

// Base of the database tests: one fresh database per test, on each engine,
// with the test operator signed in unless the fixture clears signsIn.
class DatabaseTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    // Called from a fixture's SetUp after this one: the test's database
    // made again as it stood before `migration`, for an upgrade to act on.
    void startBefore(int migration);
    std::unique_ptr<TestDatabase> database;
    bool signsIn = true;
};

#define INSTANTIATE_ON_ENGINES(Suite)                                                                                  \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(testEngines()), engineName)
