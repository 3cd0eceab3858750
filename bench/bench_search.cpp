// Times the taxpayer search over a demo register (built by init-db --demo)
// on SQLite and, when BELUNOR_BENCH_PG names a throwaway server
// ("host:port", user postgres, as scripts/test-postgres.sh starts it), on
// PostgreSQL. The searches run through the window's own code into the data
// module's Qpendaftaranview and are read as a grid scrolled to the end.
// Usage: bench_search [taxpayers] (or BELUNOR_BENCH_ROWS; 100,000 unless told;
// BELUNOR_BENCH_ENGINE=sqlite or postgresql benches one engine only;
// BELUNOR_BENCH_ONLY=name parts separated by ";" benches those searches only;
// BELUNOR_BENCH_KEEP=folder keeps the databases for the next run, which uses
// them again; BELUNOR_BENCH_COLD_RUNS=n gives each cold figure as the median
// of n cold runs)
#include "app/init_db.h"
#include "bench_grid.h"
#include "db/connection.h"
#include "db/data_module.h"
#include "db/dataset.h"
#include "register/taxpayer_search.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Search {
    const char *what;
    std::function<void(TaxpayerFilter &)> fill;
};

// Prints the median figures of runs runs.
void timeSearch(const Search &search, Engine engine, int runs)
{
    if (!benchChosen(search.what))
        return;
    TaxpayerFilter filter;
    search.fill(filter);
    const SearchBuild build = buildTaxpayerSearch(ResultColumns::Register, filter, engine);
    Dataset &view = *dm()->Qpendaftaranview;
    printTiming(search.what, timeGrid(
                                 view, build.statement, [&] { runTaxpayerSearch(view, build.statement); }, runs));
}

const std::vector<Search> &searches()
{
    static const std::vector<Search> list{
        {"number 54321", [](TaxpayerFilter &f) { f.numbers = "54321"; }},
        {"numbers 1001,50000,99999", [](TaxpayerFilter &f) { f.numbers = "1001,50000,99999"; }},
        {"name \"HENDRA PRATAMA\"", [](TaxpayerFilter &f) { f.ownerName = "HENDRA PRATAMA"; }},
        {"name \"SANTOSO\"", [](TaxpayerFilter &f) { f.ownerName = "SANTOSO"; }},
        {"address \"Merdeka No. 137\"", [](TaxpayerFilter &f) { f.ownerAddress = "Merdeka No. 137"; }},
        // thousands of matches, all of them in the last district
        {"address \"Pemuda No. 13\"", [](TaxpayerFilter &f) { f.ownerAddress = "Pemuda No. 13"; }},
        // an address 30,000 taxpayers of 1.2M share (2,500 of 100,000), all
        // in the first district along the order: past its last holder the
        // last step walks the rest of the order, which no row matches
        {"address \"Pemuda\" in owner district 1",
         [](TaxpayerFilter &f) {
             f.ownerAddress = "Pemuda";
             f.ownerDistrict = 1;
         }},
        {"business name \"ZZZ\" (no match)", [](TaxpayerFilter &f) { f.businessName = "ZZZ"; }},
        {"business district 3", [](TaxpayerFilter &f) { f.businessDistrict = 3; }},
        {"inactive", [](TaxpayerFilter &f) { f.status = "tidak aktif"; }},
        {"whole tax kind 1 (hotel)",
         [](TaxpayerFilter &f) {
             f.businessType = {"0100", 1, true};
         }},
        {"every taxpayer", [](TaxpayerFilter &) {}},
        {"number 54321, after every taxpayer", [](TaxpayerFilter &f) { f.numbers = "54321"; }},
    };
    return list;
}

// Builds the demo register with init-db in a program folder of its own and
// times the searches over it.
bool benchEngine(const QString &name, const ConnectionSettings &settings, int taxpayers)
{
    QTemporaryDir home;
    double initSeconds = 0;
    if (!openDemoDatabase(name, settings, taxpayers, home.path(), &initSeconds))
        return false;
    if (initSeconds > 0) // not a kept database
        std::printf("%s: init-db --demo --taxpayers %d took %.1f s (load %.1f)\n", qPrintable(name), taxpayers,
                    initSeconds, loadAverage());
    {
        Tdm module;
        setDm(&module);
        for (const Search &s : searches())
            timeSearch(s, engineOf(recordDb()), kBenchRuns);
        module.Qpendaftaranview->close();
        setDm(nullptr);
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
    const int taxpayers = benchRows(argc, argv, "bench_search");
    if (taxpayers < 1)
        return 2;
    std::printf("Taxpayer search over %d demo taxpayers (median of %d runs, the slowest step of them all)\n", taxpayers,
                kBenchRuns);
    printTargets();

    QTemporaryDir files;
    const bool ok = benchBothEngines(files.path(), QStringLiteral("belunor_bench_search_%1").arg(taxpayers),
                                     [&](const QString &engine, const ConnectionSettings &settings) {
                                         return benchEngine(engine, settings, taxpayers);
                                     });
    return ok ? 0 : 1;
}
