// Times the search of a list window (the search-tick-print skeleton) over a
// year of hotel records (one a month) for a demo register (built by init-db
// --demo) on SQLite and, when BELUNOR_BENCH_PG names a throwaway server
// ("host:port", user postgres, as scripts/test-postgres.sh starts it), on
// PostgreSQL. The searches run through the window's own "Cari" and are read
// as a grid scrolled to the end; then the print of all rows reads them again,
// and the print of the whole year goes, as the main window takes it, into the
// preview grid, which is closed again.
// Usage: bench_list_print [records] (or BELUNOR_BENCH_ROWS; 100,000 unless told, twelve for
// each demo taxpayer; BELUNOR_BENCH_ENGINE=sqlite or postgresql benches one
// engine only)
#include "app/init_db.h"
#include "bench_grid.h"
#include "db/bulk_insert.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "shell/main_report_jobs.h"
#include "shell/routines.h"
#include "ui/list_print_window.h"
#include "ui/login_state.h"
#include "ui/report_job.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRuns = 7;
constexpr int kYear = 25; // the records' period year, less 2000

ListPrintSettings hotelList()
{
    using Field = CriteriaField;
    return ListPrintSettings{
        .objectName = "BenchList",
        .title = QStringLiteral("Daftar"),
        .criteria = {{Field::Kind::Taxpayers, "enomor", QStringLiteral("Nomor Pokok"), QStringLiteral("t.NOPOK")},
                     {Field::Kind::Year, "date1", QStringLiteral("Tahun Pajak"), QStringLiteral("t.THP")},
                     {Field::Kind::MonthRange, "bulan", QStringLiteral("Bulan"), QStringLiteral("COALESCE(t.BLP, 0)")}},
        .query = {.columns = QStringLiteral("t.id, t.NOPOK, t.THP, t.BLP, t.KE, t.PAJAK, t.RPSSP, wpr.BNAMA, wpr.BAL"),
                  .from = QStringLiteral("sptht t INNER JOIN wpr ON wpr.NOPOK = t.NOPOK"),
                  .keys = {QStringLiteral("COALESCE(t.NOPOK, 0)"), QStringLiteral("COALESCE(t.BLP, 0)"),
                           QStringLiteral("t.id")},
                  .rowId = QStringLiteral("t.id")},
        .table = QStringLiteral("sptht"),
        .columns = {{QStringLiteral("NOPOK"), QStringLiteral("Nopok")},
                    {QStringLiteral("BLP"), QStringLiteral("Bulan")},
                    {QStringLiteral("BNAMA"), QStringLiteral("Nama BU")},
                    {QStringLiteral("PAJAK"), QStringLiteral("Pajak")}},
        .actions = {},
    };
}

struct Search {
    const char *what;
    const char *numbers;
    int fromMonth, toMonth;
};

const Search kSearches[] = {
    {"the whole year", "", 1, 12},
    {"months 3 to 5", "", 3, 5},
    {"numbers 1001,5000,9999", "1001,5000,9999", 1, 12},
    {"number 5432, months 6 to 6", "5432", 6, 6},
};

// The print of the rows as the main window takes it: read, handed to the
// preview grid and shown, then the grid closed; the memory meanwhile and after.
void timeGridPrint(const ListPrintWindow &window, const Criteria &criteria)
{
    const double before = currentMemoryMb();
    resetPeakMemory();
    QElapsedTimer t;
    t.start();
    ReportJob job;
    job.output = ReportJob::Output::PrintGrid;
    job.templateName = QStringLiteral("bench");
    job.rows = window.settings().query;
    job.filter = criteria.filter;
    job.keepWindow = window.objectName(); // the list window stays behind the grid, for the next search
    const bool shown = report_jobs::run(job);
    QCoreApplication::processEvents();
    const double shownMs = t.nsecsElapsed() / 1e6;
    const double peak = peakMemoryMb();
    QWidget *grid = FindForm(QStringLiteral("freportprintgrid"));
    int count = 0;
    if (auto *view = grid ? grid->findChild<QAbstractItemView *>() : nullptr)
        count = view->model()->rowCount();
    if (grid)
        grid->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::printf("  %-34s %7d rows  in the preview grid in %.1f ms  peak %.1f MB (%.1f before, %.1f after it "
                "closed)%s\n",
                "", count, shownMs, peak, before, currentMemoryMb(),
                !shown || peak > kPeakMemoryTargetMb ? "  MISSED" : "");
}

void timeSearch(ListPrintWindow &window, const Search &s)
{
    window.findChild<QDateEdit *>(QStringLiteral("date1"))->setDate(QDate(2000 + kYear, 1, 1));
    window.findChild<QDateEdit *>(QStringLiteral("bulan1"))->setDate(QDate(2000 + kYear, s.fromMonth, 1));
    window.findChild<QDateEdit *>(QStringLiteral("bulan2"))->setDate(QDate(2000 + kYear, s.toMonth, 1));
    window.findChild<QLineEdit *>(QStringLiteral("enomor"))->setText(QString::fromLatin1(s.numbers));
    window.search();
    const Criteria &criteria = *window.lastSearch();
    const SearchStatement statement = SearchStatement::paged(criteria.filter.select(window.settings().query),
                                                             criteria.filter.params(window.settings().query));
    printTiming(s.what, timeGrid(
                            *window.rows(), statement, [&] { window.search(); }, kRuns));

    // the print of all rows: read again, whole, with the search's filter,
    // as the print's report job reads it
    window.rows()->close();
    const double before = currentMemoryMb();
    resetPeakMemory();
    QElapsedTimer t;
    t.start();
    int count = 0;
    {
        ReportJob job;
        job.rows = window.settings().query;
        job.filter = criteria.filter;
        count = report_jobs::readRows(job).rows.rowCount();
    }
    const double readMs = t.nsecsElapsed() / 1e6;
    const double peak = peakMemoryMb();
    std::printf("  %-34s %7d rows  read for printing in %.1f ms  peak %.1f MB (%.1f before, %.1f after)%s\n", "", count,
                readMs, peak, before, currentMemoryMb(), peak > kPeakMemoryTargetMb ? "  MISSED" : "");
    timeGridPrint(window, criteria);
}

int addYearOfRecords(const QSqlDatabase &db)
{
    const QList<int> nopoks = taxpayersWithoutHotelRecords(db, kYear);
    const QStringList columns{"NOPOK", "THP", "BLP", "HRP", "KE", "PR", "GOL", "AYT", "RPOMZ", "PAJAK"};
    Transaction tx(db);
    for (int month = 1; month <= 12; ++month) {
        QVector<QVariantList> rows;
        for (int nopok : nopoks)
            rows.append({nopok, kYear, month, 0, 0, QStringLiteral("P"), 3, 1, 1000000 + nopok, 100000 + nopok / 10});
        insertRows(db, QStringLiteral("sptht"), columns, rows);
    }
    tx.commit();
    return 12 * static_cast<int>(nopoks.size());
}

bool benchEngine(const QString &name, const ConnectionSettings &settings, int taxpayers)
{
    QTemporaryDir home;
    if (!openDemoDatabase(name, settings, taxpayers, home.path()))
        return false;
    loginState().IdPengguna = QStringLiteral("admin"); // the demo's operator: a search needs a login
    installMainReportJobs();                           // the prints go as the main window takes them
    bool ok = true;
    try {
        QElapsedTimer t;
        t.start();
        const int records = addYearOfRecords(recordDb());
        settleAfterLoad(recordDb());
        std::printf("%s: %d taxpayers, %d hotel records added in %.1f s\n", qPrintable(name), taxpayers, records,
                    t.elapsed() / 1000.0);
        ListPrintWindow window(hotelList());
        for (const Search &s : kSearches)
            timeSearch(window, s);
        window.rows()->close();
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(e.message()));
        ok = false;
    }
    removeMainReportJobs();
    closeConnections();
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // a year of records: twelve for each taxpayer
    const int rows = benchRows(argc, argv, "bench_list_print");
    if (rows < 1)
        return 2;
    const int taxpayers = (rows + 11) / 12;
    std::printf("List window search over a year of hotel records for %d demo taxpayers (median of %d runs)\n",
                taxpayers, kRuns);
    printTargets();
    QTemporaryDir files;
    const bool ok = benchBothEngines(files.path(), QStringLiteral("belunor_bench_list_print"),
                                     [&](const QString &engine, const ConnectionSettings &settings) {
                                         return benchEngine(engine, settings, taxpayers);
                                     });
    return ok ? 0 : 1;
}
