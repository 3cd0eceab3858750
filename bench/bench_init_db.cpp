// Times init-db --demo on a fresh database: SQLite in a temporary folder and,
// when BELUNOR_BENCH_PG names a throwaway server ("host:port", user postgres,
// as scripts/test-postgres.sh starts it), PostgreSQL. Prints the time on the
// clock and the processor time of this program (the server's own work is
// not in it), which varies far less on a busy machine.
// Usage: bench_init_db [taxpayers] [runs] (BELUNOR_BENCH_ENGINE=sqlite or
// postgresql times one engine only)
#include "bench_grid.h"
#include "db/connection.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool timeInitDb(const QString &name, const ConnectionSettings &settings, int taxpayers)
{
    QTemporaryDir home;
    const double processorStart = processorSeconds();
    double seconds = 0;
    if (!runDemoInitDb(name, settings, taxpayers, home.path(), &seconds))
        return false;
    // the targets are for 100,000 taxpayers
    const double target = settings.isPostgres() ? 8 : 5;
    const bool missed = taxpayers <= 100000 && seconds > target;
    std::printf("%s: init-db --demo --taxpayers %d: %.2f s (processor of the program %.2f s; target under %.0f s "
                "for 100,000; load %.1f)%s\n",
                qPrintable(name), taxpayers, seconds, processorSeconds() - processorStart, target, loadAverage(),
                missed ? "  MISSED" : "");
    closeConnections();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int taxpayers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int runs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    if (taxpayers < 1 || runs < 1) {
        std::fprintf(stderr, "usage: bench_init_db [taxpayers] [runs]\n");
        return 2;
    }
    const QString only = qEnvironmentVariable("BELUNOR_BENCH_ENGINE").toLower();
    const bool sqliteToo = only.isEmpty() || only == QLatin1String("sqlite");
    const bool postgresToo = only.isEmpty() || only == QLatin1String("postgresql");
    bool ok = true;
    for (int run = 0; run < runs && ok && sqliteToo; ++run) {
        QTemporaryDir files;
        ConnectionSettings sqlite;
        sqlite.databasename = QDir(files.path()).filePath(QStringLiteral("bench.db"));
        ok = timeInitDb(QStringLiteral("SQLite"), sqlite, taxpayers);
    }
    bool failed = false;
    for (int run = 0; run < runs && ok && postgresToo; ++run) {
        const std::optional<ConnectionSettings> postgres = benchPostgres(QStringLiteral("belunor_bench_init"), &failed);
        if (!postgres)
            return ok && !failed ? 0 : 1;
        ok = timeInitDb(QStringLiteral("PostgreSQL"), *postgres, taxpayers);
    }
    return ok ? 0 : 1;
}
