// Times the control book of a year for a demo register (built by init-db
// --demo, 10,000 taxpayers by default) with twelve paid hotel records each,
// on SQLite and, when BELUNOR_BENCH_PG names a throwaway server
// ("host:port", user postgres), on PostgreSQL: the book's statement read
// whole (what the print reads before the preview grid shows its first
// rows), the same statement with LIMIT 100, and the shipped template laid
// out and drawn to PDF over those rows.
// Usage: bench_control_book [taxpayers]
#include "app/init_db.h"
#include "bench_grid.h"
#include "db/bulk_insert.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "report/report_dataset.h"
#include "report/report_engine.h"
#include "report/report_output.h"
#include "reports/book_filter.h"
#include "reports/control_book_query.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Builds a demo database on each engine, adds one year of monthly hotel rows to it, and prints how
// long the book takes to read and to become a PDF. main prepares a scratch data folder holding the
// report templates and hands benchEngine to benchBothEngines, which calls it with an engine's
// settings. benchEngine opens the database, replaces the year's rows, times the two reads one
// after the other kRuns times and passes the rows of the last whole read to timePdf. The
// statements run on the connection recordDb() gives, so the database has to be open before them
// and is closed after the timings.
constexpr int kRuns = 5;
// Two digits, as THP is filled and compared here. The summary line prints 20 in front of it,
// giving 2025, but the PDF's header row spells 2025 out as text, so a change here needs one there.
constexpr int kYear = 25;

// Sorts its own copy and takes the middle: index 2 of the five runs. An even count would give the
// upper of the two middle values, an empty list 0.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

int addYearOfPaidRecords(const QSqlDatabase &db)
{
    QList<int> nopoks;
    QSqlQuery q = runSql(db, QStringLiteral("SELECT NOPOK FROM wpr WHERE NOPOK <> 0 ORDER BY NOPOK"));
    while (q.next())
        nopoks << q.value(0).toInt();
    const QStringList columns{"NOPOK", "THP", "BLP", "HRP", "KE",    "PR",    "GOL",  "PEND",
                              "PAD",   "PJK", "AYT", "JEN", "RPSKP", "RPSSP", "PAJAK"};
    Transaction tx(db);
    for (int month = 1; month <= 12; ++month) {
        QVector<QVariantList> rows;
        for (int nopok : nopoks) {
            const int tax = 100000 + nopok % 9000;
            // Leaves one month in six without a payment, so a taxpayer has two NULLs in the year:
            // number 10 has them in months 2 and 8, where the sums 12 and 18 divide by 6.
            const QVariant paid = (nopok + month) % 6 == 0 ? QVariant() : QVariant(tax);
            // The values stand in the order of columns, so a column added or moved there must be
            // added or moved here as well.
            rows.append({nopok, kYear, month, 0, 0, QStringLiteral("P"), 3, 4, 1, 1, 1, 1, tax, paid, tax});
        }
        insertRows(db, QStringLiteral("sptht"), columns, rows);
    }
    tx.commit();
    return 12 * static_cast<int>(nopoks.size());
}

ListRows readBook(const ListQuery &book, double *ms)
{
    QElapsedTimer t;
    t.start();
    ListRows rows = readListRows(book, ListFilter());
    *ms = t.nsecsElapsed() / 1e6;
    return rows;
}

double rawLimit100(const ListQuery &book)
{
    QSqlQuery q(recordDb());
    q.prepare(ListFilter().select(book).sql() + QStringLiteral(" LIMIT 100"));
    // The keys of params carry no colon, while the statement's placeholders do, so it is put in
    // front for the binding.
    for (auto it = book.params.begin(); it != book.params.end(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    // Started after preparing and binding: the figure covers running the statement and stepping
    // through its rows.
    QElapsedTimer t;
    t.start();
    q.exec();
    while (q.next()) {
    }
    return t.nsecsElapsed() / 1e6;
}

void timePdf(const ListRows &rows, const QString &dataFolder)
{
    // The rows are copied before the clock starts, so the layout figure does not include filling
    // the data set.
    auto set = std::make_shared<MemoryDataSet>(rows.fields());
    for (int r = 0; r < rows.rowCount(); ++r)
        set->addRow(rows.row(r));
    auto header = std::make_shared<MemoryDataSet>(QStringList{"JUDUL", "tahun", "tglcetak"},
                                                  QList<QVariantList>{{"Pajak Hotel", "2025", "05/03/2025"}});
    ReportBindings bindings;
    bindings.bind(reportnames::kRows, set);
    bindings.bind(reportnames::kHeader, header);
    QElapsedTimer t;
    t.start();
    const PreparedReport report = prepareReport(dataFolder, QStringLiteral("Laporan Buku kendali.fr3"), bindings);
    const double layout = t.nsecsElapsed() / 1e6;
    if (!report.document) {
        std::printf("  layout failed: %s\n", qPrintable(report.error));
        return;
    }
    const QString pdf = QDir(dataFolder).filePath(QStringLiteral("buku.pdf"));
    QString error;
    t.restart();
    writeReportPdf(*report.document, pdf, &error);
    std::printf("  template laid out in %.0f ms (%lld pages), drawn to PDF in %.0f ms %s\n", layout,
                static_cast<long long>(report.document->pages.size()), t.nsecsElapsed() / 1e6, qPrintable(error));
}

bool benchEngine(const QString &name, const ConnectionSettings &settings, int taxpayers, const QString &dataFolder)
{
    QTemporaryDir home;
    if (!openDemoDatabase(name, settings, taxpayers, home.path()))
        return false;
    bool ok = true;
    try {
        // The demo may already hold records of this year, and a kept database those of an earlier
        // run; the new rows must not come on top of them.
        runSql(recordDb(), QStringLiteral("DELETE FROM sptht WHERE THP = ?"), {kYear});
        const int records = addYearOfPaidRecords(recordDb());
        BookChoices year;
        year.year = kYear;
        const ListQuery book = paidMonthsQuery(QStringLiteral("sptht"),
                                               TaxKindHeading{QStringLiteral("Pajak Hotel"), 1, 4, 1, 1},
                                               bookFilter(year, QStringLiteral("sptht")));
        QList<double> whole, limited;
        ListRows rows;
        for (int run = 0; run < kRuns; ++run) {
            double ms = 0;
            rows = readBook(book, &ms);
            whole << ms;
            limited << rawLimit100(book);
        }
        std::printf("%s: %d taxpayers, %d hotel records of 20%d\n", qPrintable(name), taxpayers, records, kYear);
        std::printf("  book read whole: %lld rows in %.0f ms (raw LIMIT 100: %.0f ms)\n",
                    static_cast<long long>(rows.rowCount()), median(whole), median(limited));
        timePdf(rows, dataFolder);
    } catch (const DbError &e) {
        // A failed statement ends the timings of this engine only: its connections are still
        // closed below, and false makes the program exit with 1.
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(e.message()));
        ok = false;
    }
    closeConnections();
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, which loads the platform plugin. A
    // platform the user has chosen is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int taxpayers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    // toInt gives 0 for text that is not a number, so such an argument ends here too.
    if (taxpayers < 1) {
        std::fprintf(stderr, "usage: bench_control_book [taxpayers]\n");
        return 2;
    }
    QTemporaryDir files;
    const QString data = files.filePath(QStringLiteral("data"));
    QDir().mkpath(data + QStringLiteral("/template"));
    for (const QFileInfo &f : QDir(QStringLiteral(BELUNOR_TEMPLATES_DIR)).entryInfoList({"*.fr3"}, QDir::Files))
        QFile::copy(f.filePath(), data + QStringLiteral("/template/") + f.fileName());

    std::printf("Control book of a year (median of %d runs)\n", kRuns);
    const bool ok = benchBothEngines(files.path(), QStringLiteral("belunor_bench_control_book"),
                                     [&](const QString &engine, const ConnectionSettings &settings) {
                                         return benchEngine(engine, settings, taxpayers, data);
                                     });
    return ok ? 0 : 1;
}
