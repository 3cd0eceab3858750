// A paged dataset's walk on PostgreSQL: the first page run unasked as the
// engine's own client runs it, the far walks and the sort that follows them,
// the cursor on a session of its own that reads the rest of a scattered
// search, and the steps the server ends at their time.
#include "db/dataset.h"

#include "db/dataset_paging.h"
#include "db/dialect.h"
#include "db/libpq_access.h"
#include "db/postgres_cursor.h"
#include "db/postgres_statement.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <libpq-fe.h>

using namespace dataset_paging;

namespace {

// the rows a cursor reads ahead with its first pass over the matches
constexpr int kCursorFirstRows = 10 * kPageRows;
// a search whose pages join each row anew (PagedSelect::joinsEachRowAnew)
// reads through a cursor once the grid is scrolled past this many rows, its
// steps then at their largest: a search read no further runs none
constexpr int kCursorAfterRows = kMostPagesAtOnce * kPageRows;
// the first page's statement runs alone this long, the time the clerk is to
// wait for the first rows, before the cursor races it: the server plans it
// for its first rows, as the engine's own client would, and on a cold cache
// a cursor reading beside it only slowed it down. A walk that sends its rows
// is raced only where they say it has longer than that still to go.
constexpr int kCursorRaceAfterMs = 200;
// the same where the first page walks the order past the rows that do not
// match: a walk for a common text has its page by then, cold too
constexpr int kCursorRaceWalkMs = 100;
// The server's estimate of a walk (its planner's units) beyond which the
// first page sorts every match instead: a walk it expects to pass many rows
// for each match. Where the matches lie together far along the order (an
// address of one district) it takes many times longer than expected, while
// the sort takes as long as the matches it expects are few; a common text's
// walk is expected at a tenth of it.
constexpr double kFarWalkCost = 1000;
// How long the first page runs, unasked, before it gives way where the
// server walks the order and has sent no row by then (PostgreSQL, beside a
// cursor): a walk the server expects to go far (an address of one district
// far along the order) had its trial, and the sort of its matches follows.
// The time the server takes to plan it, cold most of it its first look at
// the tables and their statistics, gives no way: its plan comes with the
// page, and a page that sorts the matches runs to its end, as with the
// engine's own client; a walk that sends its rows goes on in the same
// statement, as the client's walk would.
constexpr int kUnaskedMs = 30;
// The cursor for the rest of a scattered search opens its session this
// long after the first rows are shown, while the clerk looks at them,
// unless a count asked meanwhile leaves the rest to a page statement.
constexpr int kCursorBeginAfterMs = kCursorRaceAfterMs;

// Whether the plan's steps (EXPLAIN's lines) sort the rows: the server reads
// every match before the first, rather than walking the order index.
bool sortsRows(const QStringList &plan)
{
    for (const QString &line : plan) {
        QString step = line.trimmed();
        if (step.startsWith(QLatin1String("->")))
            step = step.mid(2).trimmed();
        if (step.startsWith(QLatin1String("Sort")))
            return true;
    }
    return false;
}

// The estimated cost of the whole plan, its first line's "cost=first..total";
// 0 where it has none.
double planCost(const QStringList &plan)
{
    static const QRegularExpression cost(QStringLiteral("cost=[0-9.]+\\.\\.([0-9.]+)"));
    const QRegularExpressionMatch found = cost.match(plan.value(0));
    return found.hasMatch() ? found.captured(1).toDouble() : 0;
}

} // namespace

Dataset::PagePlan Dataset::pagePlanOf(const QStringList &plan)
{
    if (sortsRows(plan))
        return PagePlan::SortsMatches;
    return planCost(plan) >= kFarWalkCost ? PagePlan::WalksFar : PagePlan::WalksNear;
}

Dataset::Step Dataset::postgresStep(int rows, const QVector<QVariant> &after, QSqlRecord *shape)
{
    const bool first = pagedRows_ == 0;
    // the later steps of a search whose first page ran unasked go by how
    // the server finds that page, asked now its rows are shown
    if (!first && readsThroughCursor()
        && (firstPlan_ == PagePlan::Unasked
            || (paged_.spreadAlongOrder && paged_.scattered && firstPlan_ == PagePlan::Unknown)))
        firstPlan_ = firstPagePlan(kPageRows);
    Step step;
    step.asked = rows;
    // a later step ends by its time, whether the cursor or a page reads it
    const QDeadlineTimer ends = first ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(stepCutMs_);
    if (readFromCursor(after, step, shape, ends))
        return step;
    // the rest of a scattered search that the count leaves to a page
    // statement is asked of one, whole as far as the pace allows: no cursor
    // reads it. A page that sorts every match takes as long for the whole
    // rest as for a page of it: it asks the whole rest, rather than sorting
    // them all again for every step the pace of its rows would make.
    const int rest = count_ - pagedRows_;
    const bool restByPage = paged_.scattered && count_ >= 0 && rest <= kMostPagesAtOnce * kPageRows;
    const bool sortsEveryMatch = firstPlan_ == PagePlan::SortsMatches || firstPlan_ == PagePlan::WalksFar;
    // while a cursor's server finds its first rows beside the page, on the
    // same processors, the page is given half the rows its pace would give
    // it alone: the step that starts the tax year's cursor took twice its
    // time otherwise
    const int pageRows = !first && cursor_ && !cursor_->ready() ? std::max(kPageRows, pagePace_ / 2) : pagePace_;
    step.asked = restByPage && sortsEveryMatch
                     ? fewStatementRows(rest, true)
                     : fewStatementRows(std::min(restByPage ? fewStatementRows(rest, true) : rows, pageRows));
    QElapsedTimer took;
    took.start();
    StepLimits limits;
    std::optional<PageRows> page;
    // A first page read beside a cursor runs unasked, in one statement as
    // with the engine's own client: a search few rows match has it soon,
    // cold too, and so has a walk along the order that finds its matches
    // soon. A walk that sent no row by then is a far one: the plan the
    // server sent ahead of the page says how it finds the page.
    PageRows walked; // the rows it sent where it gave way
    if (cursor_ && first && !paged_.spreadAlongOrder) {
        PagePlan plan = PagePlan::Unknown;
        page = firstPageUnasked(step.asked, walked, plan, shape);
        firstPlan_ = page || !walked.isEmpty()   ? PagePlan::Unasked
                     : plan != PagePlan::Unknown ? plan
                                                 : firstPagePlan(step.asked);
        // the cursor it gave way to reads the page
        if (!page && !walked.isEmpty() && readFromCursor(after, step, shape)) {
            pageMs_ = took.elapsed();
            return step;
        }
    }
    const qint64 walkedMs = std::max<qint64>(1, took.elapsed());
    const bool walksOn = !page && !walked.isEmpty();
    limits.walksFar = walksOn;
    // where the first page sorts every match, the cursor would find its
    // rows by the same sort, and only slow it down: as the server planned
    // it, or where it planned a far walk that sent no rows in the first
    // page's while (an address of one district far along the order),
    // the sort of its matches showing them sooner
    const bool sorted = firstPlan_ == PagePlan::SortsMatches || firstPlan_ == PagePlan::WalksFar;
    // while the cursor finds its first rows, a page that outlasts its
    // step gives way to the cursor once that has them: a page walks far
    // along the order for scattered matches the cursor may find sooner,
    // while the cursor sorts every match before its first row
    if (!page && cursor_ && !(first && sorted)) {
        // a walk that goes on races the cursor only once it outlasts
        // twice the time its rows so far project for the page
        const qint64 walkOnMs = walksOn ? 2 * walkedMs * kPageRows / walked.size() : 0;
        const qint64 raceAfterMs = !first                              ? kStepMs
                                   : walksOn                           ? std::min<qint64>(kCursorRaceAfterMs, walkOnMs)
                                   : firstPlan_ == PagePlan::WalksNear ? kCursorRaceWalkMs
                                                                       : kCursorRaceAfterMs;
        limits.giveWay = [cursor = cursor_.get(), &took, raceAfterMs](int) {
            if (took.elapsed() < raceAfterMs)
                return false;
            cursor->begin();
            return cursor->ready();
        };
    }
    // a later step ends at its time, the rows the server sent by then read,
    // where its page walks the order and sends them as it finds them (a
    // page that sorts every match sends none before it is done, and the
    // sort cut short would be done again); inside a write nothing ends its
    // statement but the write
    if (!first && !sorted && postgresRunsAlone()) {
        // what starting a cursor left of the step's time
        limits.serverMs = static_cast<int>(std::max<qint64>(1, ends.remainingTime()));
        limits.keepsSent = true;
    }
    if (page) {
        // all of it unasked
    } else if (walksOn) {
        // from its last row rather than walking again the way to it
        page = readPage(keysOf(walked, walked.size() - 1, shape), step.asked - walked.size(), nullptr, &limits);
        if (page)
            page = walked += *page;
    } else {
        page = readPage(after, step.asked, shape, &limits);
    }
    step.cut = limits.ended;
    if (page)
        pageMs_ = took.elapsed();
    if (!page && readFromCursor(after, step, shape, ends)) {
        page = step.rows;
    } else if (!page && !step.cut) {
        took.restart();
        page = readPage(after, step.asked, shape);
        pageMs_ = took.elapsed();
    }
    step.rows = page.value_or(PageRows());
    pagePace_ = pace(step.rows.size(), took.elapsed(), kMostPagesAtOnce);
    // the next steps' rows are found while these are shown, where the rest
    // is for the cursor (after the first page, unless the count says not)
    if (cursor_ && (step.cut || step.rows.size() >= step.asked) && cursorWanted())
        cursor_->begin(first ? kCursorBeginAfterMs : 0);
    return step;
}

bool Dataset::readsThroughCursor() const
{
    if (engineOf(database()) != Engine::PostgreSQL)
        return false;
    if (paged_.scattered)
        return true;
    // where the grid's count leaves no more than a step, a page reads it,
    // unless a cursor open already has those rows on their way
    const bool restInOneStep = count_ >= 0 && count_ - pagedRows_ <= pagesAtOnce() * kPageRows;
    return paged_.joinsEachRowAnew && pagedRows_ >= kCursorAfterRows && (!restInOneStep || cursor_);
}

bool Dataset::cursorWanted() const
{
    if (!readsThroughCursor())
        return false;
    return count_ < 0 || count_ - pagedRows_ > kMostPagesAtOnce * kPageRows;
}

void Dataset::startCursor(bool later)
{
    if (exhausted_ || cursorRefused_ || cursor_ || !readsThroughCursor())
        return;
    const QVector<QVariant> &after = stepAfter_;
    const QString sql = after.isEmpty() ? paged_.pageSql(-1, -1) : paged_.pageSqlAfterRow(-1);
    const QHash<QString, QVariant> values = pageValues(after, static_cast<int>(after.size()));
    // A search that only joins its rows anew gains by a cursor that reads
    // the rest along the order; one that sorts the rest first (the matches of
    // a month of a large register) works beside the pages for the server
    // until its sort is done, and made their steps slower meanwhile.
    if (!paged_.scattered) {
        const std::optional<QStringList> plan = PostgresStatement::planOf(database(), sql, values, pageSettings());
        if (!plan || sortsRows(*plan)) {
            cursorRefused_ = true;
            return;
        }
    }
    cursor_ = PostgresCursor::declare(connection_, sql, values, kCursorFirstRows, later);
    if (!cursor_) {
        cursorRefused_ = true; // inside a write: its pages join it
        return;
    }
    cursorAt_ = pagedRows_;
    cursorIdle_->start();
}

bool Dataset::readFromCursor(const QVector<QVariant> &after, Step &step, QSqlRecord *shape, QDeadlineTimer ends)
{
    if (cursorRefused_ || !readsThroughCursor())
        return false;
    if (!cursor_ && cursorWanted())
        startCursor(); // where it went idle
    if (!cursor_)
        return false;
    // while the cursor's server finds its rows, page statements read on;
    // where each page sorts every match, as the cursor does once, a page
    // statement would start the cursor's sort over: the cursor at work is
    // waited for as long as the last page statement took, a step's time at
    // most (a first page read cold took longer than its sort takes again).
    // One whose session is still being opened is not waited for: the pages
    // read on meanwhile, and a search they read to its end never needed it.
    if (!cursor_->ready() && cursor_->working()
        && (firstPlan_ == PagePlan::SortsMatches || firstPlan_ == PagePlan::WalksFar)) {
        const QDeadlineTimer wait(std::min<qint64>(kStepMs, pageMs_));
        while (!cursor_->ready() && !wait.hasExpired() && !ends.hasExpired())
            QThread::msleep(1);
    }
    if (!cursor_->ready())
        return false;
    QElapsedTimer waited;
    waited.start();
    bool read = true;
    if (cursorAt_ < pagedRows_) {
        // the rows the pages read meanwhile: the last of them must be the
        // row before these, else the pages go on
        QVector<QVariant> last;
        read = cursor_->skip(pagedRows_ - cursorAt_, last) && last.mid(shape_.count()) == after;
        cursorAt_ = pagedRows_;
    }
    const int asked = std::min(step.asked, cursorPace_);
    if (read && cursor_->fetch(asked, step.rows, ends)) {
        if (shape) {
            *shape = cursor_->shape();
            for (int i = 0; i < paged_.keys.size(); ++i)
                shape->remove(shape->count() - 1);
        }
        step.asked = asked;
        cursorAt_ += static_cast<int>(step.rows.size());
        // fewer rows than asked: its end, or its time ran out first
        step.cut = step.rows.size() < asked && !cursor_->atEnd();
        step.goesOn = step.cut;
        if (step.rows.size() < asked && !step.cut) {
            cursor_.reset(); // read to its end
        } else {
            // rows still on their way leave the pace as it was
            if (!step.rows.isEmpty())
                cursorPace_ = pace(step.rows.size(), waited.elapsed(), kMostPagesAtOnce);
            cursorIdle_->start();
        }
        return true;
    }
    // the pages go on from the same keys
    cursor_.reset();
    cursorRefused_ = true;
    return false;
}

std::optional<PageRows> Dataset::firstPageUnasked(int limit, PageRows &sent, PagePlan &plan, QSqlRecord *shape)
{
    // only where the statement runs through libpq in a transaction of its
    // own (as with a cursor, declared outside any): its end is no refusal
    const QString sql = paged_.pageSql(-1, limit);
    const PostgresStatement *statement = postgresPage(sql);
    if (!statement || !statement->runsAlone())
        return std::nullopt;
    QElapsedTimer took;
    took.start();
    StepLimits limits;
    limits.keepsSent = true;
    limits.asksPlan = true;
    limits.giveWay = [this, &took, &limits, limit](int rowsSent) {
        const qint64 ms = took.elapsed();
        // a page the server sorts sends no row before its sort is done, and
        // is waited for as the engine's own client waits for it (given way,
        // the same sort started over); one that walks the order and sent no
        // row by then goes far. While the server plans, nothing is known.
        if (rowsSent == 0)
            return ms >= kUnaskedMs && !limits.plan.isEmpty() && !sortsRows(limits.plan);
        if (ms < kCursorRaceAfterMs || ms * limit / rowsSent < ms + kCursorRaceAfterMs)
            return false;
        cursor_->begin();
        return cursor_->ready();
    };
    std::optional<PageRows> rows = runPage(sql, 0, {}, shape, &limits);
    if (!limits.plan.isEmpty())
        plan = pagePlanOf(limits.plan);
    if (!limits.ended || (rows && rows->size() >= limit))
        return rows;
    if (rows)
        sent = std::move(*rows);
    return std::nullopt;
}

Dataset::PagePlan Dataset::firstPagePlan(int limit) const
{
    const std::optional<QStringList> plan = PostgresStatement::planOf(database(), paged_.pageSql(-1, limit), params_,
                                                                      pageSettings());
    return plan ? pagePlanOf(*plan) : PagePlan::Unknown;
}

PostgresStatement *Dataset::postgresPage(const QString &sql) const
{
    const QSqlDatabase db = database();
    auto kept = postgresPages_.find(sql);
    if (kept != postgresPages_.end() && kept->second->usableOn(db))
        return kept->second.get();
    // new, or its connection was opened again
    std::unique_ptr<PostgresStatement> statement = PostgresStatement::prepare(db, sql);
    if (!statement)
        return nullptr;
    return (postgresPages_[sql] = std::move(statement)).get();
}

bool Dataset::postgresRunsAlone() const
{
    pg_conn *connection = libpqConnection(database());
    return connection && PQtransactionStatus(connection) == PQTRANS_IDLE;
}

QByteArrayList Dataset::pageSettings(const StepLimits *limits) const
{
    const bool walksFar = limits && limits->walksFar;
    // a page never runs as a parallel plan: starting the workers costs more
    // than a page takes, and each page paid it again
    QByteArrayList settings{"max_parallel_workers_per_gather = 0"};
    // the pages of a far walk sort the matches their trigram index finds, as
    // the first did and the cursor does
    if (firstPlan_ == PagePlan::WalksFar && !walksFar)
        settings << "enable_indexscan = off";
    // the page that goes on from the rows a walk sent walks along the order
    // too: past them the server expects few matches left and would sort
    // them all, reading their trigram index, where the next lie just beyond
    if (walksFar)
        settings << "enable_sort = off";
    // ended by the server itself: a cancel sent from here took tens of
    // milliseconds to arrive
    if (limits && limits->serverMs > 0)
        settings << "statement_timeout = " + QByteArray::number(limits->serverMs);
    return settings;
}

std::optional<PageRows> Dataset::postgresRunPage(const QString &sql, const QHash<QString, QVariant> &values,
                                                 QSqlRecord *record, StepLimits *limits) const
{
    const PostgresStatement *statement = postgresPage(sql);
    std::shared_ptr<const TextRows> text;
    if (limits && limits->keepsSent) {
        text = statement->rowsSent(values, pageSettings(limits), limits->ended, limits->giveWay,
                                   limits->asksPlan ? &limits->plan : nullptr);
    } else {
        std::function<bool()> giveWay;
        if (limits && limits->giveWay)
            giveWay = [limits] { return limits->giveWay(0); };
        text = statement->rows(values, pageSettings(limits), giveWay);
    }
    if (!text)
        return std::nullopt;
    if (record)
        *record = text->shape();
    return PageRows(text);
}
