#include "db/postgres_cursor.h"

#include "db/libpq_access.h"
#include "db/placeholders.h"
#include "db/postgres_read_ahead.h"

#include <QSqlDatabase>

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The cursor's session reads values in the forms the program's connection
// reads them (Qt's driver sets these when it opens one).
constexpr const char *kSessionOptions = "-c DateStyle=ISO -c bytea_output=escape";
// the cursor's name on its session, the only one there
constexpr const char *kName = "belunor_rows";
// Rows asked ahead are asked in parts, in one query: the server sends each
// part as it has it, and a fetch with a time takes the parts that came by
// then and leaves the rest coming for the next. A part is a page at least,
// and as many as make a few parts of the rows asked: each part's rows are
// copied once more into those before them.
constexpr int kLeastPartRows = 100;
constexpr int kParts = 8;

QByteArray statement(const char *what, int count)
{
    return QByteArray(what) + " FORWARD " + QByteArray::number(count) + " FROM " + kName;
}

// Runs statements without values; whether they succeeded.
bool runCommand(pg_conn *connection, const char *sql)
{
    PGresult *result = PQexec(connection, sql);
    const bool done = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    return done;
}

// planned to its last row, the pages it finds read ahead; compiling the
// plan to machine code costs more than the first steps take to read
const QByteArray kBegin = QByteArray("BEGIN READ ONLY; ") + postgresReadAhead(true)
                          + "; SET LOCAL jit = off; SET LOCAL cursor_tuple_fraction = 1";

// The session of the last cursor that went, its transaction ended, kept for
// the next cursor of the same login: a new session costs a connection, and
// its server process pays for each shared page it reads a first time, tens
// of milliseconds over a search's rows, which a kept one has paid already.
std::mutex idleMutex;
std::string idleLogin;
pg_conn *idleSession = nullptr;

pg_conn *takeIdleSession(const std::string &login)
{
    const std::lock_guard lock(idleMutex);
    return idleLogin == login ? std::exchange(idleSession, nullptr) : nullptr;
}

void keepIdleSession(const std::string &login, pg_conn *connection)
{
    const std::lock_guard lock(idleMutex);
    if (idleSession)
        PQfinish(idleSession);
    idleLogin = login;
    idleSession = connection;
}

} // namespace

void PostgresCursor::endIdleSession()
{
    const std::lock_guard lock(idleMutex);
    if (idleSession)
        PQfinish(std::exchange(idleSession, nullptr));
}

// The session opened and the cursor declared and read up to its first rows,
// on a thread of its own; the cursor takes the outcome once it is done.
struct PostgresCursor::Opening {
    std::vector<std::string> keywords, values; // the login, as libpq takes it
    std::string login;                         // the same in one text
    QByteArray declaration;
    std::vector<std::optional<QByteArray>> params;
    int firstRows = 0;

    std::atomic<bool> done{false};
    // the session is opened no sooner, unless the cursor is hurried
    std::chrono::steady_clock::time_point startAt;
    std::condition_variable wake;
    bool hurried = false; // guarded by mutex
    // the session, open, was given the statement
    std::atomic<bool> working{false};
    std::mutex mutex;              // guards the three below
    pg_cancel *cancel = nullptr;   // to cut the work short once connected
    bool abandoned = false;        // the cursor went before its rows came
    pg_conn *connection = nullptr; // set when done, declared or not
    bool declared = false;
    std::shared_ptr<const TextRows> rows; // the first rows

    ~Opening()
    {
        if (cancel)
            PQfreeCancel(cancel);
        // never taken (the cursor went before its rows were read): its
        // transaction ends, and the session is kept for the next cursor
        if (!connection)
            return;
        if (PQstatus(connection) == CONNECTION_OK && PQtransactionStatus(connection) != PQTRANS_ACTIVE
            && (PQtransactionStatus(connection) == PQTRANS_IDLE || runCommand(connection, "ROLLBACK")))
            keepIdleSession(login, connection);
        else
            PQfinish(connection);
    }

    // Ends the work where it is, unless its rows have come.
    void abandon()
    {
        const std::lock_guard lock(mutex);
        abandoned = true;
        wake.notify_all();
        char error[256];
        if (cancel && !done)
            PQcancel(cancel, error, sizeof error);
    }

    // Opens the session now where it waits for its time.
    void hurry()
    {
        const std::lock_guard lock(mutex);
        hurried = true;
        wake.notify_all();
    }

    static void run(const std::shared_ptr<Opening> &work) { work->open(); }

    void open()
    {
        {
            std::unique_lock lock(mutex);
            wake.wait_until(lock, startAt, [this] { return abandoned || hurried; });
            if (abandoned) { // no session was opened
                done = true;
                done.notify_all();
                return;
            }
        }
        std::vector<const char *> keys, vals;
        for (size_t i = 0; i < keywords.size(); ++i) {
            keys.push_back(keywords[i].c_str());
            vals.push_back(values[i].c_str());
        }
        keys.push_back(nullptr);
        vals.push_back(nullptr);
        // a kept session, unless the server ended it meanwhile
        pg_conn *c = takeIdleSession(login);
        if (c && !runCommand(c, kBegin.constData())) {
            PQfinish(c);
            c = nullptr;
        }
        const bool begun = c != nullptr;
        if (!c)
            c = PQconnectdbParams(keys.data(), vals.data(), 0);
        bool go = PQstatus(c) == CONNECTION_OK;
        {
            const std::lock_guard lock(mutex);
            if (go)
                cancel = PQgetCancel(c);
            go = go && !abandoned;
        }
        std::vector<const char *> bound;
        for (const std::optional<QByteArray> &p : params)
            bound.push_back(p ? p->constData() : nullptr);
        go = go && (begun || runCommand(c, kBegin.constData()));
        if (go) {
            working = true;
            PGresult *result = PQexecParams(c, declaration.constData(), int(bound.size()), nullptr, bound.data(),
                                            nullptr, nullptr, 0);
            go = PQresultStatus(result) == PGRES_COMMAND_OK;
            PQclear(result);
        }
        if (go) {
            PGresult *result = PQexec(c, statement("FETCH", firstRows).constData());
            go = PQresultStatus(result) == PGRES_TUPLES_OK;
            if (go)
                rows = std::make_shared<const TextRows>(result); // typed as the pages are
            else
                PQclear(result);
        }
        const std::lock_guard lock(mutex);
        connection = c;
        declared = go;
        done = true;
        done.notify_all();
    }
};

PostgresCursor::PostgresCursor(std::shared_ptr<Opening> opening)
    : opening_(std::move(opening))
{
}

std::unique_ptr<PostgresCursor> PostgresCursor::declare(const QString &connectionName, const QString &sql,
                                                        const QHash<QString, QVariant> &values, int firstRows,
                                                        bool later)
{
    pg_conn *source = libpqConnection(QSqlDatabase::database(connectionName, false));
    if (!source || PQtransactionStatus(source) != PQTRANS_IDLE)
        return nullptr;
    auto opening = std::make_shared<Opening>();
    PQconninfoOption *login = PQconninfo(source);
    if (!login)
        return nullptr;
    bool optionsGiven = false;
    for (PQconninfoOption *o = login; o->keyword; ++o) {
        if (!o->val)
            continue;
        std::string value = o->val;
        if (qstrcmp(o->keyword, "options") == 0) {
            value += std::string(value.empty() ? "" : " ") + kSessionOptions;
            optionsGiven = true;
        }
        if (qstrcmp(o->keyword, "client_encoding") == 0)
            continue;
        opening->keywords.emplace_back(o->keyword);
        opening->values.push_back(std::move(value));
    }
    PQconninfoFree(login);
    if (!optionsGiven) {
        opening->keywords.emplace_back("options");
        opening->values.emplace_back(kSessionOptions);
    }
    opening->keywords.emplace_back("client_encoding");
    opening->values.emplace_back("UTF8");
    for (size_t i = 0; i < opening->keywords.size(); ++i)
        opening->login += opening->keywords[i] + '=' + opening->values[i] + '\n';

    QStringList names;
    const QString positional = positionalPlaceholders(sql, &names);
    for (const QString &name : std::as_const(names))
        opening->params.push_back(postgresText(values.value(name.toLower())));
    opening->declaration = QByteArray("DECLARE ") + kName + " NO SCROLL CURSOR FOR " + positional.toUtf8();
    opening->firstRows = firstRows;
    std::string sessionLogin = opening->login;
    std::unique_ptr<PostgresCursor> cursor(new PostgresCursor(std::move(opening)));
    cursor->login_ = std::move(sessionLogin);
    if (!later)
        cursor->begin();
    return cursor;
}

void PostgresCursor::begin(int afterMs)
{
    if (!opening_)
        return;
    if (begun_) {
        if (afterMs == 0)
            opening_->hurry();
        return;
    }
    begun_ = true;
    opening_->startAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(afterMs);
    // the work keeps its state while it runs, also where the cursor goes
    // before it is done: the session then ends when it is
    std::thread(Opening::run, opening_).detach();
}

PostgresCursor::~PostgresCursor()
{
    if (opening_) {
        opening_->abandon();
        // its work, cut short, ends soon: the session it opened is kept now
        // for the next cursor rather than once the work is done, when that
        // cursor may have opened one of its own
        if (begun_) {
            opening_->done.wait(false);
            const std::lock_guard lock(opening_->mutex);
            connection_ = std::exchange(opening_->connection, nullptr);
        }
    }
    if (!connection_)
        return;
    // parts still on the way: the server is told to stop sending them and
    // what it sent is read off, so the session can serve the next cursor
    if (inFlight_) {
        if (PQconsumeInput(connection_) == 1 && PQisBusy(connection_) == 1)
            cancelRunning(connection_);
        while (PGresult *result = PQgetResult(connection_))
            PQclear(result);
        inFlight_ = false;
    }
    // its read transaction ends, and the cursor with it; the session is kept
    // for the next cursor
    const PGTransactionStatusType status = PQtransactionStatus(connection_);
    if (PQstatus(connection_) == CONNECTION_OK
        && (status == PQTRANS_IDLE
            || ((status == PQTRANS_INTRANS || status == PQTRANS_INERROR) && runCommand(connection_, "ROLLBACK"))))
        keepIdleSession(login_, connection_);
    else
        PQfinish(connection_);
}

bool PostgresCursor::ready() const
{
    return !opening_ || (begun_ && opening_->done);
}

bool PostgresCursor::working() const
{
    return opening_ && begun_ && opening_->working;
}

pg_conn *PostgresCursor::connection()
{
    if (!opening_)
        return connection_;
    begin();
    opening_->done.wait(false);
    const std::lock_guard lock(opening_->mutex);
    if (opening_->declared) {
        connection_ = std::exchange(opening_->connection, nullptr);
        ahead_ = PageRows(std::move(opening_->rows));
        ended_ = ahead_.size() < opening_->firstRows;
    }
    opening_.reset(); // the rest goes with it
    return connection_;
}

QSqlRecord PostgresCursor::shape()
{
    connection();
    return ahead_.shape();
}

bool PostgresCursor::takeAhead(pg_conn *connection, QDeadlineTimer ends)
{
    bool read = true;
    PGresult *taken = nullptr; // the parts that came, kept as one result
    while (inFlight_ && arrivedBy(connection, ends)) {
        PGresult *result = PQgetResult(connection);
        if (!result) {
            inFlight_ = false; // every part came
        } else if (PQresultStatus(result) == PGRES_TUPLES_OK) {
            const int part = std::min(askedAhead_, partRows_);
            ended_ = ended_ || PQntuples(result) < part;
            askedAhead_ -= part;
            appendRows(taken, result);
        } else {
            read = false;
            PQclear(result);
        }
    }
    if (taken)
        ahead_ += PageRows(std::make_shared<const TextRows>(taken));
    return read;
}

bool PostgresCursor::arrivedBy(pg_conn *connection, QDeadlineTimer ends)
{
    while (PQconsumeInput(connection) == 1 && PQisBusy(connection) == 1) {
        if (ends.hasExpired())
            return false;
        pollfd socket{PQsocket(connection), POLLIN, 0};
        poll(&socket, 1, ends.isForever() ? -1 : static_cast<int>(std::max<qint64>(1, ends.remainingTime())));
    }
    return true;
}

bool PostgresCursor::readMore(pg_conn *connection, int count)
{
    PGresult *result = PQexec(connection, statement("FETCH", count).constData());
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        PQclear(result);
        return false;
    }
    const PageRows more(std::make_shared<const TextRows>(result));
    ended_ = more.size() < count;
    ahead_ += more;
    return true;
}

void PostgresCursor::readAhead(int count)
{
    if (!ready())
        return; // its first rows are still being read
    pg_conn *c = connection();
    if (c && !inFlight_ && !ended_)
        askParts(c, count);
}

bool PostgresCursor::askParts(pg_conn *connection, int count)
{
    const int partRows = std::max(kLeastPartRows, (count + kParts - 1) / kParts);
    QByteArray parts;
    for (int asked = 0; asked < count; asked += partRows)
        parts += statement("FETCH", std::min(partRows, count - asked)) + ';';
    if (PQsendQuery(connection, parts.constData()) != 1)
        return false;
    askedAhead_ = count;
    partRows_ = partRows;
    inFlight_ = true;
    return true;
}

bool PostgresCursor::fetch(int count, PageRows &rows, QDeadlineTimer ends)
{
    pg_conn *c = connection();
    if (!c || (inFlight_ && !takeAhead(c, ends)))
        return false;
    // the rest asked in parts: those that come by ends are taken now, the
    // others keep coming for the next fetch
    if (!inFlight_ && !ended_ && ahead_.size() < count
        && !(askParts(c, count - static_cast<int>(ahead_.size())) && takeAhead(c, ends)))
        return false;
    rows = ahead_.mid(0, count);
    ahead_ = ahead_.mid(count, ahead_.size());
    return true;
}

bool PostgresCursor::atEnd() const
{
    return ended_ && !inFlight_ && ahead_.isEmpty();
}

bool PostgresCursor::skip(int count, QVector<QVariant> &last)
{
    pg_conn *c = connection();
    if (count < 1 || !c || (inFlight_ && !takeAhead(c, QDeadlineTimer(QDeadlineTimer::Forever))))
        return false;
    if (ahead_.size() >= count) {
        last = ahead_.row(count - 1);
        ahead_ = ahead_.mid(count, ahead_.size());
        return true;
    }
    if (ended_)
        return false;
    const int beyond = count - ahead_.size(); // rows past those read
    ahead_ = PageRows();
    if (beyond > 1) {
        PGresult *result = PQexec(c, statement("MOVE", beyond - 1).constData());
        const bool moved = PQresultStatus(result) == PGRES_COMMAND_OK
                           && QByteArray(PQcmdTuples(result)).toInt() == beyond - 1;
        PQclear(result);
        if (!moved)
            return false;
    }
    if (!readMore(c, 1) || ahead_.isEmpty())
        return false;
    last = ahead_.row(0);
    ahead_ = PageRows();
    return true;
}
