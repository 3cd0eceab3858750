// Times the tax-data search over a year of hotel records (one a month) for a
// demo register (built by init-db --demo) on SQLite and, when
// BELUNOR_BENCH_PG names a throwaway server ("host:port", user postgres, as
// scripts/test-postgres.sh starts it), on PostgreSQL. The searches run
// through the search window's own code into the data module's
// ZQpendataanview.
// Usage: bench_tax_search [taxpayers]
#include "app/init_db.h"
#include "db/connection.h"
#include "db/data_module.h"
#include "db/db_error.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "returns/fpendataancari_search.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 7;
constexpr int kYear = 25; // the records' period year, less 2000

struct Search {
    const char *what;
    std::function<void(TaxDataFilter &)> fill;
};

double ms(qint64 ns) { return ns / 1e6; }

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
    };
    return list;
}

// Runs the search kRuns times; prints the median time until the grid's
// first rows and its count are there, and until every row is read.
void timeSearch(const Search &search)
{
    TaxDataFilter filter;
    filter.ayt = QStringLiteral("1");
    search.fill(filter);
    std::vector<qint64> first, all;
    int rows = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        const SearchBuild build = buildTaxDataSearch(filter);
        runTaxDataSearch(build.statement, QStringLiteral("sptht"));
        first.push_back(t.nsecsElapsed());
        rows = dm()->ZQpendataanview->rowCount();
        all.push_back(t.nsecsElapsed());
    }
    std::sort(first.begin(), first.end());
    std::sort(all.begin(), all.end());
    std::printf("  %-38s %7d rows   first rows and count %8.1f ms   all rows %8.1f ms\n", search.what, rows,
                ms(first[kRuns / 2]), ms(all[kRuns / 2]));
}

// One hotel record a month for every taxpayer of the register, filed on the
// 10th and entered on the 20th of the next month.
int addYearOfRecords(const QSqlDatabase &db)
{
    QList<int> nopoks;
    QSqlQuery q = runSql(db, QStringLiteral("SELECT NOPOK FROM wpr WHERE NOPOK <> 0 ORDER BY NOPOK"));
    while (q.next())
        nopoks << q.value(0).toInt();
    Transaction tx(db);
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO sptht (NOPOK, THP, BLP, HRP, KE, PR, GOL, AYT, RPOMZ, PAJAK, THSPT, "
                                  "BLSPT, HRSPT, THESPT, BLESPT, HRESPT) VALUES (?, ?, ?, 0, 0, 'P', 3, 1, ?, ?, ?, "
                                  "?, 10, ?, ?, 20)"));
    QVariantList columns[11];
    for (int month = 1; month <= 12; ++month) {
        for (int nopok : nopoks) {
            const int filedYear = month == 12 ? kYear + 1 : kYear;
            const int filedMonth = month == 12 ? 1 : month + 1;
            const QVariantList row{nopok, kYear, month, 1000000 + nopok, 100000 + nopok / 10, filedYear,
                                   filedMonth, filedYear, filedMonth};
            for (int c = 0; c < row.size(); ++c)
                columns[c] << row[c];
        }
    }
    for (int c = 0; c < 9; ++c)
        insert.addBindValue(columns[c]);
    if (!insert.execBatch())
        throw DbError(driverMessage(insert.lastError()));
    tx.commit();
    return static_cast<int>(columns[0].size());
}

// Builds the demo register with init-db in a program folder of its own, adds
// the records and times the searches over them.
bool benchEngine(const QString &name, const ConnectionSettings &settings, int taxpayers)
{
    QTemporaryDir home;
    qputenv("BELUNOR_HOME", home.path().toLocal8Bit());
    if (!writeConnectionSettings(QDir(home.path()).filePath(QStringLiteral("conf.ini")), settings)) {
        std::fprintf(stderr, "%s: conf.ini not written\n", qPrintable(name));
        return false;
    }
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    InitDbIo io{outStream, errStream, [](const QString &) { return QString(); }};
    if (runInitDb({QStringLiteral("--demo"), QStringLiteral("--taxpayers"), QString::number(taxpayers)}, io) != 0) {
        std::fprintf(stderr, "%s: init-db failed: %s\n", qPrintable(name), qPrintable(err));
        return false;
    }
    const QString error = openConnections(settings);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error));
        return false;
    }
    try {
        QElapsedTimer t;
        t.start();
        const int records = addYearOfRecords(recordDb());
        std::printf("%s: %d taxpayers, %d hotel records added in %.1f s\n", qPrintable(name), taxpayers, records,
                    t.elapsed() / 1000.0);
        Tdm module;
        setDm(&module);
        for (const Search &s : searches())
            timeSearch(s);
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

// A fresh database on the throwaway server.
bool createPostgresDatabase(const QString &address, const QString &database)
{
    const QString admin = QStringLiteral("bench_admin");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), admin);
        db.setHostName(address.section(QLatin1Char(':'), 0, 0));
        db.setPort(address.section(QLatin1Char(':'), 1).toInt());
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(QStringLiteral("postgres"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
            ok = q.exec(QStringLiteral("CREATE DATABASE %1").arg(database));
            if (!ok)
                std::fprintf(stderr, "PostgreSQL: %s\n", qPrintable(q.lastError().text()));
        } else {
            std::fprintf(stderr, "PostgreSQL: %s\n", qPrintable(db.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(admin);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int taxpayers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    if (taxpayers < 1) {
        std::fprintf(stderr, "usage: bench_tax_search [taxpayers]\n");
        return 2;
    }
    std::printf("Tax-data search over a year of hotel records for %d demo taxpayers (median of %d runs)\n",
                taxpayers, kRuns);

    QTemporaryDir files;
    ConnectionSettings sqlite;
    sqlite.databasename = QDir(files.path()).filePath(QStringLiteral("bench.db"));
    bool ok = benchEngine(QStringLiteral("SQLite"), sqlite, taxpayers);

    const QString pg = qEnvironmentVariable("BELUNOR_BENCH_PG");
    if (pg.isEmpty()) {
        std::printf("PostgreSQL: skipped (set BELUNOR_BENCH_PG=host:port of a throwaway server)\n");
    } else if (createPostgresDatabase(pg, QStringLiteral("belunor_bench_tax_search"))) {
        ConnectionSettings postgres;
        postgres.protocol = QStringLiteral("postgresql");
        postgres.hostname = pg;
        postgres.databasename = QStringLiteral("belunor_bench_tax_search");
        postgres.username = QStringLiteral("postgres");
        ok = benchEngine(QStringLiteral("PostgreSQL"), postgres, taxpayers) && ok;
    } else {
        ok = false;
    }
    return ok ? 0 : 1;
}
