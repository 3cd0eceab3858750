/*
 * Gives the benchmark programs a database to measure and the means to measure a search on it.
 * benchBothEngines picks the engines and calls the caller's function with their settings;
 * openDemoDatabase fills or reuses a database, connects to it and notes its settings in
 * benchedDatabase(). timeGrid runs a search warm, scrolls its model to the end and times the same
 * statement in sqlite3 or psql, then repeats the first page cold, for which evictDatabase needs
 * the noted settings. printTiming sets the figures against the targets. Memory, disk and cache
 * handling rely on Linux: /proc, getrusage and posix_fadvise.
 */
#include "bench_grid.h"

#include "app/init_db.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/dialect.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

double ms(qint64 ns)
{
    return ns / 1e6;
}

// What this thread (RUSAGE_THREAD) or the waited-for children
// (RUSAGE_CHILDREN) read from the disk so far: the system counts blocks of
// 512 bytes.
double diskReadMb(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_inblock * 512.0 / (1024 * 1024);
}

// Needs at least one value, as the middle element is read without a check. Three values give the
// second, an even count the upper of the two middle ones.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Finds the line that starts with key, colon included, and turns its kB into MB: "VmHWM: 204800
// kB" gives 200. Gives 0 when the file cannot be opened or has no such line.
double statusMb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// A value written into the statement for the engine's own client: the
// benchmark's own values only, never an operator's.
QString literal(const QVariant &value)
{
    // Asked before the type, because a null variant can still carry a type, and a null integer
    // would be written as 0.
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double: return value.toString();
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default: {
        // Everything else goes in as quoted text, with each quote inside doubled: O'Neil becomes
        // 'O''Neil'.
        QString text = value.toString();
        text.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    }
}

// The statement with each named placeholder replaced by its value.
QString withValues(const QString &sql, const QHash<QString, QVariant> &params)
{
    // The look-behind keeps PostgreSQL's casts whole: in x::int the first colon has no word after
    // it and the second has a colon before it, so neither is taken for a placeholder.
    static const QRegularExpression placeholder(QStringLiteral("(?<![:\\w]):(\\w+)"));
    QString out;
    qsizetype from = 0;
    for (auto it = placeholder.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += sql.mid(from, m.capturedStart() - from);
        // A name without an entry in params gives an invalid variant, which literal writes as
        // NULL. The matches come from the original text, so a colon inside a value put in is not
        // replaced in turn.
        out += literal(params.value(m.captured(1)));
        from = m.capturedEnd();
    }
    return out + sql.mid(from);
}

// The statement run by the engine's own client (sqlite3, psql) on the same
// database, its rows written out and thrown away, as the client's own timer
// gives it; limit 0: all. The client runs it kClientRuns times in one
// session and the first run, which fills the client's and the server's
// caches, is left out: the median of the others; runs 1: that first run
// alone. Negative when the client could not run it.
constexpr int kClientRuns = 4;

// Pipes a script to the client that turns its timer on, sends rows to /dev/null and repeats the
// statement, then picks the times out of the client's standard output. readMb, when given, gets
// what the client process read from the disk.
double rawMs(const QSqlDatabase &db, const SearchStatement &statement, int limit, int runs = kClientRuns,
             double *readMb = nullptr)
{
    const QString sql = withValues(limit > 0 ? statement.sql + QStringLiteral(" LIMIT %1").arg(limit) : statement.sql,
                                   statement.params);
    QProcess client;
    QStringList arguments;
    QString script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (db.driverName() == QLatin1String("QPSQL")) {
        // -X skips the user's psqlrc, whose settings could change the output that is parsed below.
        arguments << QStringLiteral("-X") << QStringLiteral("-q") << QStringLiteral("-h") << db.hostName()
                  << QStringLiteral("-p") << QString::number(db.port()) << QStringLiteral("-U") << db.userName()
                  << QStringLiteral("-d") << db.databaseName();
        // Passed in the child's environment alone, so psql does not stop to ask for it.
        if (!db.password().isEmpty())
            env.insert(QStringLiteral("PGPASSWORD"), db.password());
        script = QStringLiteral("\\timing on\n\\o /dev/null\n");
        client.setProgram(QStringLiteral("psql"));
    } else {
        arguments << db.databaseName();
        script = QStringLiteral(".timer on\n.output /dev/null\n");
        client.setProgram(QStringLiteral("sqlite3"));
    }
    for (int run = 0; run < runs; ++run)
        script += sql + QStringLiteral(";\n");
    client.setArguments(arguments);
    client.setProcessEnvironment(env);
    const double readBefore = diskReadMb(RUSAGE_CHILDREN);
    client.start();
    client.write(script.toUtf8());
    // The end of its input is what makes the client quit; without it the wait below, which has no
    // time limit, would not return.
    client.closeWriteChannel();
    client.waitForFinished(-1);
    // Read after the wait, since the system adds a child's usage to RUSAGE_CHILDREN only once the
    // child has been waited for.
    if (readMb)
        *readMb = diskReadMb(RUSAGE_CHILDREN) - readBefore;
    // psql: "Time: 12.345 ms"; sqlite3: "Run Time: real 0.012 user .. sys .."
    const QString out = QString::fromUtf8(client.readAllStandardOutput());
    static const QRegularExpression clientTime(
        QStringLiteral("(?:^|\\n)(?:Time: ([0-9.]+) ms|Run Time: real ([0-9.]+))"));
    std::vector<double> times;
    for (auto it = clientTime.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // psql's group holds milliseconds already; sqlite3 gives seconds, so 0.012 becomes 12.
        times.push_back(m.capturedLength(1) > 0 ? m.captured(1).toDouble() : m.captured(2).toDouble() * 1000);
    }
    // There must be one time for each run asked for. Fewer mean that a statement failed or the
    // client did not start, and then no partial figure is given.
    if (runs == 1 && times.size() == 1)
        return times.front();
    // With four runs the first is dropped and the second of the other three, sorted, is the
    // result.
    if (runs > 1 && times.size() == size_t(runs))
        return median(std::vector<double>(times.begin() + 1, times.end()));
    std::fprintf(stderr, "  %s could not run the statement: %s\n", qPrintable(client.program()),
                 qPrintable(QString::fromUtf8(client.readAllStandardError()).trimmed()));
    return -1;
}

// The settings of the database the benches read, once it is open.
std::optional<ConnectionSettings> &benchedDatabase()
{
    // openDemoDatabase fills this on both of its successful ways out, and evictDatabase reads it.
    // While it is empty, no cold timing is made.
    static std::optional<ConnectionSettings> settings;
    return settings;
}

// Writes out what the system holds of the file unwritten, then lets go of
// the rest of it in its cache.
void evictFile(const QString &path)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (file < 0)
        return;
    // The advice below drops only pages that are already on the disk, so changed ones have to be
    // written first.
    fdatasync(file);
    posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
    ::close(file);
}

// Starts the throwaway server in folder (scripts/test-postgres.sh) again,
// as the user that owns its files.
bool restartServer(const QString &folder)
{
    // Sorted by name, so the last entry is taken as the newest: of 15 and 16 it is 16.
    const QStringList found =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (found.isEmpty())
        return false;
    const QString pgCtl = QStringLiteral("/usr/lib/postgresql/%1/bin/pg_ctl").arg(found.last());
    // its log goes where the script started it logging, not to this program's output
    const QStringList control{QStringLiteral("-D"), QDir(folder).filePath(QStringLiteral("data")),
                              QStringLiteral("-l"), QDir(folder).filePath(QStringLiteral("server.log")),
                              QStringLiteral("-m"), QStringLiteral("fast"),
                              QStringLiteral("-w"), QStringLiteral("restart")};
    QProcess server;
    // pg_ctl refuses to run as root, so root hands it to the postgres user; any other user has to
    // own the server's files.
    if (geteuid() == 0)
        server.start(QStringLiteral("runuser"),
                     QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), pgCtl}
                         + control);
    else
        server.start(pgCtl, control);
    server.waitForFinished(-1);
    return server.exitStatus() == QProcess::NormalExit && server.exitCode() == 0;
}

} // namespace

bool evictDatabase()
{
    const std::optional<ConnectionSettings> &settings = benchedDatabase();
    if (!settings)
        return false;
    // Both refusals come before anything is closed, so a caller told false here still has its
    // connections.
    const QString serverFolder = qEnvironmentVariable("BELUNOR_BENCH_PGDIR");
    if (settings->isPostgres() && serverFolder.isEmpty())
        return false;
    // Closed first, so that the program's own cached pages go with its connections and the files
    // are not in use while they are evicted.
    closeConnections();
    if (settings->isPostgres()) {
        if (!restartServer(serverFolder))
            std::fprintf(stderr, "  the server could not be started again\n");
        // Follows the restart, which empties the server's own buffers; what is left in memory is
        // the system's copy of the table files, let go of one by one here.
        for (QDirIterator file(QDir(serverFolder).filePath(QStringLiteral("data/base")), QDir::Files,
                               QDirIterator::Subdirectories);
             file.hasNext();)
            evictFile(file.next());
    } else {
        // SQLite may keep pages in its side files as well. Those that do not exist are passed over
        // by evictFile.
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            evictFile(settings->databasename + QLatin1String(suffix));
    }
    const QString error = openConnections(*settings);
    if (!error.isEmpty())
        std::fprintf(stderr, "  %s\n", qPrintable(error));
    return error.isEmpty();
}

// Linux keeps the peak resident size of a process (VmHWM); writing 5 to
// clear_refs starts it again from the present size.
void resetPeakMemory()
{
    // Where the file cannot be opened the peak simply goes on counting from before.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double peakMemoryMb()
{
    return statusMb("VmHWM:");
}

double currentMemoryMb()
{
    return statusMb("VmRSS:");
}

int coldRuns()
{
    // Unset, not a number, zero and negative all come out as one run.
    const int runs = qEnvironmentVariableIntValue("BELUNOR_BENCH_COLD_RUNS");
    return runs > 0 ? runs : 1;
}

double loadAverage()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    return load.open(QIODevice::ReadOnly) ? load.readLine().split(' ').first().toDouble() : 0;
}

QString loadText(double low, double high)
{
    return QStringLiteral("load %1-%2").arg(low, 0, 'f', 1).arg(high, 0, 'f', 1);
}

bool benchChosen(const char *what)
{
    const QString only = qEnvironmentVariable("BELUNOR_BENCH_ONLY");
    if (only.isEmpty())
        return true;
    // One matching part is enough, whatever its case: "name;street" chooses a search called "By
    // Street". A value of separators alone has no parts and chooses nothing.
    for (const QString &part : only.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (QString::fromUtf8(what).contains(part, Qt::CaseInsensitive))
            return true;
    return false;
}

// search must open view anew at each call, and runs must be at least 1, since the medians and the
// slowest step are taken from lists that may not be empty. On return view is closed, and where the
// database could be evicted its connections have been reopened.
GridTiming timeGrid(Dataset &view, const SearchStatement &statement, const std::function<void()> &search, int runs)
{
    std::vector<double> first, count, end, raw, rawFull, step;
    GridTiming result;
    result.loadLow = result.loadHigh = loadAverage();
    for (int run = 0; run < runs; ++run) {
        const double load = loadAverage();
        result.loadLow = std::min(result.loadLow, load);
        result.loadHigh = std::max(result.loadHigh, load);
        // Reset for each run and read before the clients start, so the peak covers the search, the
        // count and the scrolling.
        resetPeakMemory();
        QElapsedTimer t;
        t.start();
        search();
        first.push_back(ms(t.nsecsElapsed()));
        t.restart();
        result.rows = view.countRows();
        count.push_back(ms(t.nsecsElapsed()));
        // as a grid scrolled to its last row: every page read and shown
        t.restart();
        QAbstractItemModel *model = view.model();
        int shown = 0;
        double slowest = 0;
        for (;;) {
            // Shows the rows loaded so far before asking for more, so the last page fetched is
            // shown too before the loop ends. Only the first column is read.
            for (; shown < model->rowCount(); ++shown)
                model->index(shown, 0).data();
            if (!model->canFetchMore({}))
                break;
            // Times the fetch alone; reading the rows into view counts towards the way to the end,
            // not towards the step.
            QElapsedTimer scroll;
            scroll.start();
            model->fetchMore({});
            slowest = std::max(slowest, ms(scroll.nsecsElapsed()));
        }
        end.push_back(ms(t.nsecsElapsed()));
        step.push_back(slowest);
        // The count and the scrolling reach the number of rows by different ways, so a difference
        // means that one of them does not match the statement.
        if (shown != result.rows)
            std::fprintf(stderr, "  the grid showed %d rows of %d counted\n", shown, result.rows);
        result.peakMb = std::max(result.peakMb, peakMemoryMb());
        raw.push_back(rawMs(view.database(), statement, 100));
        rawFull.push_back(rawMs(view.database(), statement, 0));
    }
    result.firstRowsMs = median(first);
    result.countMs = median(count);
    result.toEndMs = median(end);
    result.rawLimitMs = median(raw);
    result.rawFullMs = median(rawFull);
    result.slowestStepMs = *std::max_element(step.begin(), step.end());
    // cold: the first rows as the first search after a restart shows them,
    // and the client's first LIMIT 100 alike, coldRuns() times: the medians.
    // Every other run the client goes first, so neither gains from its place.
    view.close();
    std::vector<double> coldFirst, coldRead, coldRaw, coldRawRead, coldOver;
    struct Cold {
        double ms, readMb;
    };
    // Evicts before the clock starts, so restarting and reconnecting are not in the figure. An
    // empty result means that the database could not be evicted or opened again.
    const auto timeProgram = [&]() -> std::optional<Cold> {
        if (!evictDatabase())
            return std::nullopt;
        QElapsedTimer t;
        const double readBefore = diskReadMb(RUSAGE_THREAD);
        t.start();
        search();
        // Values in braces are worked out from left to right, so the clock is read before the disk
        // counter is asked again.
        const Cold cold{ms(t.nsecsElapsed()), diskReadMb(RUSAGE_THREAD) - readBefore};
        view.close();
        return cold;
    };
    const auto timeClient = [&]() -> std::optional<Cold> {
        // Evicts again even right after the program's turn, or the client would find the pages the
        // program has just read.
        if (!evictDatabase())
            return std::nullopt;
        Cold cold{0, 0};
        // A single run: the first one, which the warm figures leave out, is the cold one wanted
        // here.
        cold.ms = rawMs(view.database(), statement, 100, 1, &cold.readMb);
        return cold;
    };
    for (int run = 0; run < coldRuns(); ++run) {
        std::optional<Cold> program, client;
        if (run % 2 == 0) {
            program = timeProgram();
            client = program ? timeClient() : std::nullopt;
        } else {
            client = timeClient();
            program = client ? timeProgram() : std::nullopt;
        }
        // Half a pair is thrown away, so the five lists stay equally long and an index means the
        // same run in each. Pairs measured before still count.
        if (!program || !client)
            break;
        coldFirst.push_back(program->ms);
        coldRead.push_back(program->readMb);
        coldRaw.push_back(client->ms);
        coldRawRead.push_back(client->readMb);
        // Kept for each pair, because the median of the differences is not the difference of the
        // medians: 10, 50, 30 against 20, 25, 28 gives 2 by pairs, but 5 from the medians.
        coldOver.push_back(program->ms - client->ms);
    }
    result.coldRuns = static_cast<int>(coldOver.size());
    // Without a single pair the cold fields keep their -1, which printTiming shows as not
    // measured.
    if (result.coldRuns > 0) {
        result.coldRunsOver = static_cast<int>(
            std::count_if(coldOver.begin(), coldOver.end(), [](double d) { return d > 0; }));
        result.coldOverMs = median(coldOver);
        result.coldFirstRowsMs = median(coldFirst);
        result.coldReadMb = median(coldRead);
        result.coldRawLimitMs = median(coldRaw);
        result.coldRawReadMb = median(coldRawRead);
    }
    return result;
}

// How many of runs cold runs must find the program slower than the client
// for the runs to show it slower, not level with it: the fewest that level
// runs, each as likely either way, would reach less than once in twenty times
// (every run where even all would not be that rare).
int coldRunsShowingSlower(int runs)
{
    double tail = 1; // the chance of at least k slower runs, k counting up
    double ways = 1; // runs choose k
    const double all = std::pow(2.0, runs);
    for (int k = 0; k < runs; ++k) {
        // Takes away the chance of exactly k, leaving that of at least k + 1. For five runs tail
        // goes 31/32, 26/32, 16/32, 6/32, 1/32; only the last is under 0.05, so all five must be
        // slower. For ten runs 56/1024 is still too likely and 11/1024 is not, which gives nine.
        tail -= ways / all;
        if (tail < 0.05)
            return k + 1;
        // Steps from "runs choose k" to "runs choose k + 1" without factorials: for five runs 1,
        // 5, 10, 10, 5.
        ways = ways * (runs - k) / (k + 1);
    }
    // Reached with four runs or fewer, where even all of them slower is no rarer than 1/16.
    return runs;
}

void printTiming(const char *what, const GridTiming &t)
{
    // a search without rows has no end to scroll to
    const double ratio = t.rows > 0 && t.rawFullMs > 0 ? t.toEndMs / t.rawFullMs : 0;
    // The client's figure can also be negative because rawMs could not run the statement; that
    // counts as not measured as well.
    const bool cold = t.coldFirstRowsMs >= 0 && t.coldRawLimitMs >= 0;
    const int slowerRunsMissing = coldRunsShowingSlower(t.coldRuns);
    // The check of cold has to stay in front: with no cold runs both counts are 0, and 0 >= 0
    // would mark a miss. With one cold run a single slower one is enough. A ratio of 0, for no
    // rows or no client time, cannot miss.
    const bool missed = t.firstRowsMs > kFirstRowsTargetMs || (cold && t.coldRunsOver >= slowerRunsMissing)
                        || ratio > kToEndTargetRatio || t.slowestStepMs > kScrollStepTargetMs
                        || t.peakMb > kPeakMemoryTargetMb;
    QString coldText = cold ? QStringLiteral("cold %1 ms, %2 MB read (client LIMIT 100 cold %3 ms, %4 MB)")
                                  .arg(t.coldFirstRowsMs, 0, 'f', 1)
                                  .arg(t.coldReadMb, 0, 'f', 1)
                                  .arg(t.coldRawLimitMs, 0, 'f', 1)
                                  .arg(t.coldRawReadMb, 0, 'f', 1)
                            : QStringLiteral("cold not measured");
    if (t.coldRuns > 1)
        coldText += QStringLiteral(" (medians of %1 cold runs, slower than the client in %2 of them, by %3 ms "
                                   "run against run, a miss from %4)")
                        .arg(t.coldRuns)
                        .arg(t.coldRunsOver)
                        .arg(t.coldOverMs, 0, 'f', 1)
                        .arg(slowerRunsMissing);
    std::printf("  %-34s %7d rows  first rows %7.1f ms (client LIMIT 100 %6.1f ms), %s  count %6.1f ms  to the "
                "end %8.1f ms (client whole %7.1f ms, %4.1fx)  slowest step %6.1f ms  peak %6.1f MB  %s%s\n",
                what, t.rows, t.firstRowsMs, t.rawLimitMs, qPrintable(coldText), t.countMs, t.toEndMs, t.rawFullMs,
                ratio, t.slowestStepMs, t.peakMb, qPrintable(loadText(t.loadLow, t.loadHigh)),
                missed ? "  MISSED" : "");
}

void printTargets()
{
    // The arguments follow the order of the placeholders in this long text. coldRuns() is the
    // number asked for; printTiming shows how many were measured.
    std::printf(
        "Targets: first rows under %.0f ms warm (the median), and cold (the database's files out of the "
        "system's cache, PostgreSQL's server started again; BELUNOR_BENCH_PGDIR names its folder) no slower "
        "than the client's own LIMIT 100 cold (each with what it read from the disk; the medians of %d cold runs "
        "each, BELUNOR_BENCH_COLD_RUNS, the client first in every other; a miss where the program came later in "
        "so many runs that level runs would do so less than once in twenty times, or in every run), to the end at most "
        "%.0fx "
        "the engine's own client (sqlite3, psql) on the whole statement, no scroll step over %.0f ms (the "
        "slowest of every run), peak under "
        "%.0f MB (MISSED marks a search past any). The client runs each statement %d times in one session, "
        "the first left out; the load is the machine's one-minute load average during the runs.\n",
        kFirstRowsTargetMs, coldRuns(), kToEndTargetRatio, kScrollStepTargetMs, kPeakMemoryTargetMb, kClientRuns);
}

int benchRows(int argc, char **argv, const char *usage)
{
    // An argument wins over the variable even when it is not a number, in which case toInt gives 0
    // and the usage is printed. The caller has to stop on a result below 1.
    const QString given = argc > 1 ? QString::fromLocal8Bit(argv[1]) : qEnvironmentVariable("BELUNOR_BENCH_ROWS");
    const int rows = given.isEmpty() ? 100000 : given.toInt();
    if (rows < 1)
        std::fprintf(stderr, "usage: %s [rows] (or BELUNOR_BENCH_ROWS; 100000 unless told)\n", usage);
    return rows;
}

bool keepDatabases()
{
    return !qEnvironmentVariableIsEmpty("BELUNOR_BENCH_KEEP");
}

bool postgresDatabaseExists(const QString &address, const QString &database)
{
    const QString admin = QStringLiteral("bench_admin");
    bool exists = false;
    {
        // The inner block ends the lives of db and the query before removeDatabase, which warns of
        // a connection still in use while either exists.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), admin);
        db.setHostName(address.section(QLatin1Char(':'), 0, 0));
        db.setPort(address.section(QLatin1Char(':'), 1).toInt());
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(QStringLiteral("postgres"));
        // A server that cannot be reached counts as not having the database;
        // createPostgresDatabase is then tried and prints the reason.
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
            q.addBindValue(database);
            exists = q.exec() && q.next();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(admin);
    return exists;
}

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
            // A database name cannot be bound as a value, so it goes into the text unquoted.
            // PostgreSQL folds such a name to lower case, so it must be a plain lower-case one for
            // the later connection to find it. If the old database cannot be dropped, CREATE fails
            // on the name and that error is printed.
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

std::optional<ConnectionSettings> benchPostgres(const QString &database, bool *failed)
{
    const QString pg = qEnvironmentVariable("BELUNOR_BENCH_PG");
    if (pg.isEmpty()) {
        std::printf("PostgreSQL: skipped (set BELUNOR_BENCH_PG=host:port of a throwaway server)\n");
        return std::nullopt;
    }
    // An existing database is left alone only when databases are kept; otherwise it is dropped and
    // made afresh. *failed is set but never cleared here, so the caller starts it at false: that
    // tells a server not named from one that failed.
    if (!(keepDatabases() && postgresDatabaseExists(pg, database)) && !createPostgresDatabase(pg, database)) {
        *failed = true;
        return std::nullopt;
    }
    ConnectionSettings postgres;
    postgres.protocol = QStringLiteral("postgresql");
    postgres.hostname = pg;
    postgres.databasename = database;
    postgres.username = QStringLiteral("postgres");
    return postgres;
}

bool benchBothEngines(const QString &folder, const QString &pgDatabase,
                      const std::function<bool(const QString &engine, const ConnectionSettings &)> &bench)
{
    const QString only = qEnvironmentVariable("BELUNOR_BENCH_ENGINE").toLower();
    bool ok = true;
    if (only.isEmpty() || only == QLatin1String("sqlite")) {
        ConnectionSettings sqlite;
        // Kept files lie together in one folder, so each takes the name of its PostgreSQL
        // counterpart; in a folder of its own a fixed name will do.
        sqlite.databasename = keepDatabases()
                                  ? QDir(qEnvironmentVariable("BELUNOR_BENCH_KEEP")).filePath(pgDatabase + ".db")
                                  : QDir(folder).filePath(QStringLiteral("bench.db"));
        ok = bench(QStringLiteral("SQLite"), sqlite);
    }
    if (!only.isEmpty() && only != QLatin1String("postgresql"))
        return ok;
    bool failed = false;
    // bench stands before ok in the condition, so PostgreSQL is still measured after SQLite has
    // failed.
    if (const std::optional<ConnectionSettings> postgres = benchPostgres(pgDatabase, &failed))
        ok = bench(QStringLiteral("PostgreSQL"), *postgres) && ok;
    return ok && !failed;
}

bool runDemoInitDb(const QString &engine, const ConnectionSettings &settings, int taxpayers, const QString &home,
                   double *seconds)
{
    // The variable and conf.ini go together: the arguments of runInitDb carry only the number of
    // taxpayers, not the database to fill. The variable stays set for the rest of the process.
    qputenv("BELUNOR_HOME", home.toLocal8Bit());
    if (!writeConnectionSettings(QDir(home).filePath(QStringLiteral("conf.ini")), settings)) {
        std::fprintf(stderr, "%s: conf.ini not written\n", qPrintable(engine));
        return false;
    }
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    InitDbIo io{outStream, errStream, [](const QString &) { return QString(); }};
    QElapsedTimer clock;
    clock.start();
    // The messages are collected in strings; the errors are printed only on failure, and the
    // ordinary output not at all.
    if (runInitDb({QStringLiteral("--demo"), QStringLiteral("--taxpayers"), QString::number(taxpayers)}, io) != 0) {
        std::fprintf(stderr, "%s: init-db failed: %s\n", qPrintable(engine), qPrintable(err));
        return false;
    }
    if (seconds)
        *seconds = clock.elapsed() / 1000.0;
    // init-db is a program of its own: it ends here as it ends there, its
    // connection closed and its page cache given back to the system, so the
    // peaks measured after it are the searches'
    closeConnections();
    malloc_trim(0);
    return true;
}

bool openDemoDatabase(const QString &engine, const ConnectionSettings &settings, int taxpayers, const QString &home,
                      double *seconds)
{
    if (keepDatabases() && openConnections(settings).isEmpty()) {
        QSqlQuery q(recordDb());
        // A kept database counts as usable once wpr has a row. An empty one, or one without the
        // table, makes the query fail this test and is filled below.
        if (q.exec(QStringLiteral("SELECT COUNT(*) FROM wpr")) && q.next() && q.value(0).toInt() > 0) {
            std::printf("%s: the kept database is used again\n", qPrintable(engine));
            benchedDatabase() = settings;
            if (seconds)
                *seconds = 0;
            return true;
        }
        // Ends the read before the connections are closed and the database is filled.
        q.finish();
    }
    closeConnections();
    if (!runDemoInitDb(engine, settings, taxpayers, home, seconds))
        return false;
    const QString error = openConnections(settings);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(engine), qPrintable(error));
        return false;
    }
    // Done before any timing and only for a newly filled database; a kept one returns above
    // without it.
    settleAfterLoad(recordDb());
    benchedDatabase() = settings;
    return true;
}

void settleAfterLoad(const QSqlDatabase &db)
{
    // VACUUM cannot run inside a transaction, so db must have none open.
    if (engineOf(db) == Engine::PostgreSQL)
        runSql(db, QStringLiteral("VACUUM ANALYZE"));
}

QList<int> taxpayersWithoutHotelRecords(const QSqlDatabase &db, int year)
{
    QList<int> nopoks;
    // year is compared with THP as it stands, so it has to be in the column's own form, such as 25
    // where the control book's bench means 2025.
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT NOPOK FROM wpr WHERE NOPOK <> 0 AND NOT EXISTS "
                                        "(SELECT 1 FROM sptht WHERE sptht.NOPOK = wpr.NOPOK AND sptht.THP = ?) "
                                        "ORDER BY NOPOK"),
                         {year});
    while (q.next())
        nopoks << q.value(0).toInt();
    return nopoks;
}
