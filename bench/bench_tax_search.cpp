// Times the tax-data search over a year of hotel records (one a month) for a
// demo register (built by init-db --demo) on SQLite and, when
// BELUNOR_BENCH_PG names a throwaway server ("host:port", user postgres, as
// scripts/test-postgres.sh starts it), on PostgreSQL. The searches run
// through the search window's own code into the data module's
// ZQpendataanview and are read as a grid scrolled to the end.
// Usage: bench_tax_search [records] (or BELUNOR_BENCH_ROWS; 100,000 unless told, twelve for
// each demo taxpayer; BELUNOR_BENCH_ENGINE=sqlite or postgresql benches one
// engine only; BELUNOR_BENCH_ONLY=name parts separated by ";" benches those
// searches only; BELUNOR_BENCH_KEEP=folder keeps the databases for the next
// run, which uses them again; BELUNOR_BENCH_COLD_RUNS=n gives each cold figure
// as the median of n cold runs)
#include "app/init_db.h"
#include "bench_grid.h"
#include "db/bulk_insert.h"
#include "db/connection.h"
#include "db/data_module.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/transaction.h"
#include "returns/fpendataancari_search.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kYear = 25; // the records' period year, less 2000

struct Search {
    const char *what;
    std::function<void(TaxDataFilter &)> fill;
};

const std::vector<Search> &searches()
{
    static const std::vector<Search> list{
        {"number 5432", [](TaxDataFilter &f) { f.numbers = "5432"; }},
        {"numbers 1001,5000,9999", [](TaxDataFilter &f) { f.numbers = "1001,5000,9999"; }},
        {"period May 2025", [](TaxDataFilter &f) { f.period = QDate(2000 + kYear, 5, 1); }},
        {"entry date 20 June 2025", [](TaxDataFilter &f) { f.entryDate = QDate(2000 + kYear, 6, 20); }},
        {"owner name \"SANTOSO\"", [](TaxDataFilter &f) { f.ownerName = "SANTOSO"; }},
        {"business name \"ZZZ\" (no match)", [](TaxDataFilter &f) { f.businessName = "ZZZ"; }},
        {"business district 3, May 2025",
         [](TaxDataFilter &f) {
             f.businessDistrict = 3;
             f.period = QDate(2000 + kYear, 5, 1);
         }},
        {"the whole year", [](TaxDataFilter &) {}},
        {"number 5432, after the whole year", [](TaxDataFilter &f) { f.numbers = "5432"; }},
    };
    return list;
}

// Prints the median figures of runs runs.
void timeSearch(const Search &search, int runs)
{
    if (!benchChosen(search.what))
        return;
    TaxDataFilter filter;
    filter.ayt = QStringLiteral("1");
    search.fill(filter);
    const SearchBuild build = buildTaxDataSearch(filter, engineOf(recordDb()));
    printTiming(search.what, timeGrid(
                                 *dm()->ZQpendataanview, build.statement,
                                 [&] { runTaxDataSearch(build.statement, QStringLiteral("sptht")); }, runs));
}

// One hotel record a month for every taxpayer of the register that the demo
// gave no hotel record of the year, filed on the 10th and entered on the
// 20th of the next month.
int addYearOfRecords(const QSqlDatabase &db)
{
    const QList<int> nopoks = taxpayersWithoutHotelRecords(db, kYear);
    const QStringList columns{"NOPOK", "THP",   "BLP",   "HRP",   "KE",    "PR",     "GOL",    "AYT",
                              "RPOMZ", "PAJAK", "THSPT", "BLSPT", "HRSPT", "THESPT", "BLESPT", "HRESPT"};
    Transaction tx(db);
    for (int month = 1; month <= 12; ++month) { // a month at a time: the program's memory stays small
        const int filedYear = month == 12 ? kYear + 1 : kYear;
        const int filedMonth = month == 12 ? 1 : month + 1;
        QVector<QVariantList> rows;
        for (int nopok : nopoks)
            rows.append({nopok, kYear, month, 0, 0, QStringLiteral("P"), 3, 1, 1000000 + nopok, 100000 + nopok / 10,
                         filedYear, filedMonth, 10, filedYear, filedMonth, 20});
        insertRows(db, QStringLiteral("sptht"), columns, rows);
    }
    tx.commit();
    return 12 * static_cast<int>(nopoks.size());
}

// Builds the demo register with init-db in a program folder of its own, adds
// the records and times the searches over them.
bool benchEngine(const QString &name, const ConnectionSettings &settings, int taxpayers, int runs)
{
    QTemporaryDir home;
    if (!openDemoDatabase(name, settings, taxpayers, home.path()))
        return false;
    try {
        QElapsedTimer t;
        t.start();
        const int records = addYearOfRecords(recordDb());
        settleAfterLoad(recordDb());
        std::printf("%s: %d taxpayers, %d hotel records added in %.1f s (load %.1f)\n", qPrintable(name), taxpayers,
                    records, t.elapsed() / 1000.0, loadAverage());
        Tdm module;
        setDm(&module);
        for (const Search &s : searches())
            timeSearch(s, runs);
        module.ZQpendataanview->close();
        setDm(nullptr);
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(e.message()));
        setDm(nullptr);
        closeConnections();
        return false;
    }
    closeConnections();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // a year of records: twelve for each taxpayer
    const int rows = benchRows(argc, argv, "bench_tax_search");
    if (rows < 1)
        return 2;
    const int taxpayers = (rows + 11) / 12;
    std::printf("Tax-data search over a year of hotel records for %d demo taxpayers (median of %d runs, the slowest "
                "step of them all)\n",
                taxpayers, kBenchRuns);
    printTargets();

    QTemporaryDir files;
    const bool ok = benchBothEngines(files.path(), QStringLiteral("belunor_bench_tax_search_%1").arg(taxpayers),
                                     [&](const QString &engine, const ConnectionSettings &settings) {
                                         return benchEngine(engine, settings, taxpayers, kBenchRuns);
                                     });
    return ok ? 0 : 1;
}
