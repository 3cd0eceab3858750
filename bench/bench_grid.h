#pragma once
#include "db/connection.h"
#include "register/taxpayer_search.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

class Dataset;

// What a search costs a grid: the time until its first page is there, the
// time of the count shown beside it, the time to scroll to the last row and
// its slowest single step, the peak memory of the program meanwhile, and the
// time the engine's own client (sqlite3, psql) takes for the same statement
// with LIMIT 100 and whole, on the same database, run again in its session.
// Cold: the first rows, and the client's LIMIT 100, with the database's files
// out of the system's cache (and PostgreSQL's server started again); negative
// where the bench cannot evict them.
struct GridTiming {
    int rows = 0;
    double firstRowsMs = 0;
    double countMs = 0;
    double toEndMs = 0;
    double rawLimitMs = 0;
    double rawFullMs = 0;
    double slowestStepMs = 0; // the slowest of every run, not a median
    double peakMb = 0;
    double coldFirstRowsMs = -1;
    double coldRawLimitMs = -1;
    // what each read from the disk meanwhile, as the system counts it
    double coldReadMb = -1;
    double coldRawReadMb = -1;
    // the cold runs measured, those of them in which the first rows came
    // later than the client's, and the median of the program's time less the
    // client's, run against run
    int coldRuns = 0;
    int coldRunsOver = 0;
    double coldOverMs = 0;
    double loadLow = 0, loadHigh = 0;
};

// The machine's one-minute load average, and a range of it as printed.
double loadAverage();
QString loadText(double low, double high);

// Whether the search named what is to be benched: BELUNOR_BENCH_ONLY, when
// set, names the searches to bench by parts of their names separated by ";".
bool benchChosen(const char *what);

// The runs of each search: a scroll step's figure is the slowest of them all.
constexpr int kBenchRuns = 5;
// The cold runs of each search, BELUNOR_BENCH_COLD_RUNS (one unless told):
// the cold figures are their medians.
int coldRuns();

// The process's peak resident memory since the last reset, and its present.
void resetPeakMemory();
double peakMemoryMb();
double currentMemoryMb();
constexpr double kPeakMemoryTargetMb = 100;

// Runs the search (which opens view) runs times and gives the median of each
// figure, the highest peak and the slowest step; then once more cold.
GridTiming timeGrid(Dataset &view, const SearchStatement &statement, const std::function<void()> &search, int runs);
void printTiming(const char *what, const GridTiming &t);

// The figures a grid is to reach: its first rows within this time, and its
// last row within this many times the raw whole statement.
constexpr double kFirstRowsTargetMs = 200;
constexpr double kToEndTargetRatio = 3;
constexpr double kScrollStepTargetMs = 200;
void printTargets();

// The rows to bench: the first argument, else BELUNOR_BENCH_ROWS, else
// 100,000; below 1 (with the usage printed) when neither is a number.
int benchRows(int argc, char **argv, const char *usage);

// A fresh database on the throwaway server ("host:port", user postgres).
bool createPostgresDatabase(const QString &address, const QString &database);
bool postgresDatabaseExists(const QString &address, const QString &database);

// BELUNOR_BENCH_KEEP names a folder: the SQLite databases are made there and
// stay, as the PostgreSQL ones stay on the server, and a run finds a kept one
// (by its name, which holds the size) and uses it again instead of making it.
bool keepDatabases();

// Closes the connections, puts the benched database's files out of the
// system's cache (PostgreSQL: starts the server again first, when
// BELUNOR_BENCH_PGDIR names its folder as scripts/test-postgres.sh printed
// it) and opens them again; false, changing nothing, where it cannot.
bool evictDatabase();

// The settings of a fresh database `database` on the throwaway server named by
// BELUNOR_BENCH_PG; nothing (with a line saying so) when none is named. *failed
// is set when the database cannot be made.
std::optional<ConnectionSettings> benchPostgres(const QString &database, bool *failed);

// Runs bench on a SQLite file in folder (or, kept, `pgDatabase`.db in the
// folder to keep them), then on a fresh PostgreSQL database `pgDatabase` when
// a server is named; BELUNOR_BENCH_ENGINE (sqlite or
// postgresql) runs one of them only. True when every run succeeded.
bool benchBothEngines(const QString &folder, const QString &pgDatabase,
                      const std::function<bool(const QString &engine, const ConnectionSettings &)> &bench);

// Makes a demo database of `taxpayers` on settings with init-db --demo, in
// the program folder home (which must stay while it is used); *seconds gets
// the time init-db took. False, with the reason printed, when it fails.
bool runDemoInitDb(const QString &engine, const ConnectionSettings &settings, int taxpayers, const QString &home,
                   double *seconds = nullptr);

// The same, and connects to it; a kept database that holds a register is
// connected to as it is (*seconds 0).
bool openDemoDatabase(const QString &engine, const ConnectionSettings &settings, int taxpayers, const QString &home,
                      double *seconds = nullptr);

// After many rows were loaded: the statistics and the map of settled pages
// a PostgreSQL server's autovacuum makes a minute later, made now, so it
// neither runs beside the timings nor leaves the first reader to settle every
// row. Nothing on SQLite.
void settleAfterLoad(const QSqlDatabase &db);

// The registered taxpayers without a hotel record of year, in number order:
// the demo already gives some taxpayers records, which a benchmark's own year
// of records must not collide with.
QList<int> taxpayersWithoutHotelRecords(const QSqlDatabase &db, int year);
