#include "db/dataset.h"

#include "db/bound_query.h"
#include "db/column_spelling.h"
#include "db/column_widths.h"
#include "db/db_error.h"
#include "db/db_error_texts.h"
#include "db/dialect.h"
#include "db/first_row.h"
#include "db/kept_statements.h"
#include "db/libpq_access.h"
#include "db/postgres_cursor.h"
#include "db/postgres_statement.h"
#include "db/row_version.h"
#include "db/sqlite_access.h"
#include "db/table_columns.h"
#include "db/text_index.h"
#include "db/transaction.h"
#include "db/typed_text.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlField>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <bit>
#include <optional>

namespace {

// a paged dataset reads this many rows at a time
constexpr int kPageRows = 100;
// SQLite's machine steps a walk along the order may take to find a page of a
// set of ids: a few milliseconds, some tens of thousands of index entries
constexpr qint64 kWalkTrialSteps = 1000000;
// a grid scrolled on reads as many pages at once as it has read so far, up to
// this many: the first rows stay one page, scrolling to the end of a long
// search runs a statement per few thousand rows rather than per hundred. On
// PostgreSQL a step's rows are held in text form twice, shown and read
// ahead, while the grid is open: larger steps saved little time and took
// their size in memory again.
constexpr int kMostPagesAtOnce = 64;
// the pages kept beside those of the last step
constexpr int kCachedPagesBeside = 16;
// a scroll step reads as many pages as the last ones came in this long: a
// busy server, or matches that lie far apart along the order (the server
// walks far for every row), make the steps smaller. A step may take twice
// its estimate (the matches thin out, the workstation gets busy), and the
// clerk waits for the whole of it: the estimate leaves room for that.
constexpr int kStepMs = 80;
// SQLite stops a step's reading at a page's end once this is spent: its
// slowest step stays near it whatever the estimate said
constexpr int kStepCutMs = 120;
// a cursor unread this long is closed
constexpr int kCursorIdleMs = 10000;
// a search whose pages join each row anew (PagedSelect::joinsEachRowAnew)
// reads through a cursor once the grid is scrolled past this many rows, its
// steps then at their largest: a search read no further runs none
constexpr int kCursorAfterRows = kMostPagesAtOnce * kPageRows;
// the rows a cursor reads ahead with its first pass over the matches
constexpr int kCursorFirstRows = 10 * kPageRows;
// the first page's statement runs alone this long, the time the clerk is to
// wait for the first rows, before the cursor races it: the server plans it
// for its first rows, as the engine's own client would, and on a cold cache
// a cursor reading beside it only slowed it down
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
// How long the first page runs before the server is asked how it finds it
// (PostgreSQL, beside a cursor): a search few rows match takes half of it
// cold, most of that the server's first look at the tables and their
// statistics, which the question would wait for as well. A walk along the
// order that sent rows by then goes on from the last of them, as the
// engine's own client's walk would; one the server expects to go far that
// sent none had its trial (an address of one district far along the
// order): the sort of its matches follows.
constexpr int kUnaskedMs = 30;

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

// The rows of a step that took ms for rows, to take kStepMs: whole pages,
// at least one, at most most.
int pace(qsizetype rows, qint64 ms, int most)
{
    const qint64 pages = rows * kStepMs / std::max<qint64>(1, ms) / kPageRows;
    return static_cast<int>(std::clamp<qint64>(pages, 1, most)) * kPageRows;
}

// The rows of whole pages up to rows, their number a power of two: each
// number of rows is a page statement of its own, prepared once while the
// dataset is open (PostgreSQL plans each anew for its first runs).
int fewStatementRows(int rows)
{
    return static_cast<int>(std::bit_floor(static_cast<unsigned>(std::max(1, rows / kPageRows)))) * kPageRows;
}

void bindParams(QSqlQuery &q, const QString &sql, const QHash<QString, QVariant> &values)
{
    for (const QString &p : namedPlaceholders(sql))
        q.bindValue(QLatin1Char(':') + p, bindableValue(values.value(p.toLower())));
}

QVector<QVariant> valuesOf(const QSqlRecord &record)
{
    QVector<QVariant> values(record.count());
    for (int i = 0; i < record.count(); ++i)
        values[i] = record.value(i);
    return values;
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() != b.isNull())
        return false;
    return a.isNull() || a.toString() == b.toString();
}

// The row as the database holds it after a write: an insert starts at
// version 0, an update adds one.
void followWrite(QSqlRecord &row, bool inserted)
{
    const int col = row.indexOf(kRowVersion);
    if (col < 0)
        return;
    if (inserted)
        row.setValue(col, 0);
    else if (!row.isNull(col))
        row.setValue(col, row.value(col).toLongLong() + 1);
}

// The same for a row kept as its values.
void followWrite(QVector<QVariant> &values, int versionCol, bool inserted)
{
    if (versionCol < 0 || versionCol >= values.size())
        return;
    if (inserted)
        values[versionCol] = 0;
    else if (!values[versionCol].isNull())
        values[versionCol] = values[versionCol].toLongLong() + 1;
}

} // namespace

Dataset::Dataset(const QString &name, const QString &connectionName, QObject *parent)
    : QObject(parent)
    , name_(name)
    , connection_(connectionName)
    , cursorIdle_(new QTimer(this))
{
    setObjectName(name);
    cursorIdle_->setSingleShot(true);
    cursorIdle_->setInterval(kCursorIdleMs);
    connect(cursorIdle_, &QTimer::timeout, this, [this] { cursor_.reset(); });
}

Dataset::~Dataset() = default;

QSqlDatabase Dataset::database() const
{
    return QSqlDatabase::database(connection_, false);
}

void Dataset::setSql(const QString &sql)
{
    close();
    sql_ = sql;
    pagedAsSet_ = paged_ = PagedSelect();
    params_.clear();
}

void Dataset::setPagedSelect(const PagedSelect &select)
{
    close();
    pagedAsSet_ = select;
    paged_ = select;
    sql_ = select.sql();
    params_.clear();
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    params_.insert(name.toLower(), value);
}

void Dataset::open()
{
    close();
    if (isPaged()) {
        paged_ = pagedAsSet_;
        idSetsChosen_ = pagedAsSet_.idSets.isEmpty() || engineOf(database()) != Engine::SQLite;
        QSqlRecord shape;
        pageAfter_ = {{}};
        exhausted_ = false;
        // a scattered search's cursor, to find the rows where the first page
        // is slow
        startCursor(true);
        PageRows rows = nextPages(1, &shape);
        if (model_)
            model_->beginResetModel();
        setShape(shape);
        pagedRows_ = rows.size();
        pages_.insert(0, std::move(rows));
        keepPage(0);
    } else {
        exhausted_ = true;
        // every row at once: no statement (and no read snapshot of SQLite)
        // stays open after the action that opened the dataset
        QSqlQuery q(database());
        q.setForwardOnly(true);
        prepareOrThrow(q, sql_);
        bindParams(q, sql_, params_);
        execOrThrow(q);
        QSqlRecord shape = q.record();
        const int columns = shape.count();
        QVector<Row> rows;
        while (q.isSelect() && q.next()) {
            QVector<QVariant> values(columns);
            for (int i = 0; i < columns; ++i)
                values[i] = q.value(i);
            rows.append({values, 0});
        }
        q.finish();
        if (model_)
            model_->beginResetModel();
        setShape(shape);
        rows_ = std::move(rows);
    }
    if (model_)
        model_->endResetModel();
    state_ = State::Browse;
    moveTo(loadedRows() == 0 ? -1 : 0);
    emit stateChanged(state_);
    emit opened();
}

void Dataset::close()
{
    pageQueries_.clear();
    postgresPages_.clear();
    cursor_.reset();
    cursorRefused_ = false;
    indexAnswers_.clear();
    firstPlan_ = PagePlan::Unknown;
    pageMs_ = 0;
    cursorAt_ = 0;
    cursorPace_ = pagePace_ = kMostPagesAtOnce * kPageRows;
    if (state_ == State::Inactive && loadedRows() == 0)
        return;
    if (model_)
        model_->beginResetModel();
    exhausted_ = true;
    rows_.clear();
    pages_.clear();
    pagedRows_ = 0;
    pageAfter_.clear();
    cachedPages_.clear();
    count_ = -1;
    pending_.clear();
    setShape(QSqlRecord());
    buffer_ = QSqlRecord();
    current_ = -1;
    eof_ = bof_ = true;
    if (model_)
        model_->endResetModel();
    setState(State::Inactive);
}

int Dataset::loadedRows() const
{
    return isPaged() ? pagedRows_ : static_cast<int>(rows_.size());
}

void Dataset::refresh()
{
    requireOpen();
    const int idCol = fieldIndex(QStringLiteral("id"));
    const QVariant id = current_ >= 0 && idCol >= 0 ? rowValues(current_).value(idCol) : QVariant();
    const int row = current_;
    open();
    if (id.isValid() && !id.isNull() && locate(QStringLiteral("id"), id))
        return;
    if (row >= 0)
        setRecNo(qMin(row, rowCount() - 1));
}

bool Dataset::fetchMore()
{
    if (!isPaged() || exhausted_)
        return false;
    const int firstPage = pagedRows_ / kPageRows;
    const PageRows rows = nextPages(pagesAtOnce());
    if (rows.isEmpty())
        return false;
    const int count = rows.size();
    if (model_)
        model_->beginInsertRows({}, pagedRows_, pagedRows_ + count - 1);
    for (int from = 0, page = firstPage; from < count; from += kPageRows, ++page) {
        pages_.insert(page, rows.mid(from, kPageRows));
        keepPage(page);
    }
    // a page kept from an earlier step holds its own rows only, not that
    // step's whole result
    for (const int page : std::as_const(cachedPages_))
        if (page < firstPage)
            pages_[page] = pages_[page].alone();
    pagedRows_ += count;
    if (model_)
        model_->endInsertRows();
    // the next step's rows are found while these are shown
    if (cursor_ && cursorAt_ == pagedRows_ && cursor_->ready()) {
        cursor_->readAhead(std::min(cursorPace_, pagesAtOnce() * kPageRows));
        cursorIdle_->start();
    }
    return true;
}

int Dataset::pagesAtOnce() const
{
    return qBound(1, pagedRows_ / kPageRows, kMostPagesAtOnce);
}

void Dataset::chooseIdSets()
{
    if (idSetsChosen_)
        return;
    idSetsChosen_ = true;
    paged_ = throughFewIds();
}

PageRows Dataset::nextPages(int pages, QSqlRecord *shape)
{
    if (pagedRows_ > 0)
        chooseIdSets(); // the pages after the first go by the ids where few hold the text
    // the later steps of a search whose first page ran unasked go by how
    // the server finds that page, asked now its rows are shown
    if (pagedRows_ > 0 && readsThroughCursor()
        && (firstPlan_ == PagePlan::Unasked
            || (paged_.spreadAlongOrder && paged_.scattered && firstPlan_ == PagePlan::Unknown)))
        firstPlan_ = firstPagePlan(kPageRows);
    int limit = pages * kPageRows;
    const QVector<QVariant> after = pageAfter_.value(pagedRows_ / kPageRows);
    PageRows rows;
    bool cut = false; // the step's time was spent before its last page
    if (!readFromCursor(after, limit, rows, shape)) {
        limit = fewStatementRows(std::min(limit, pagePace_));
        QElapsedTimer took;
        took.start();
        StepLimits limits;
        limits.ends = QDeadlineTimer(kStepCutMs);
        const bool first = pagedRows_ == 0;
        std::optional<PageRows> page;
        // A first page read beside a cursor runs unasked a while, in one
        // statement as with the engine's own client: a search few rows match
        // has it by then, cold too, and so has a walk along the order that
        // finds its matches soon. A walk that sent rows by then goes on from
        // them; else the server is asked how it finds the page.
        PageRows walked; // the rows it sent
        if (cursor_ && first && !paged_.spreadAlongOrder) {
            page = firstPageUnasked(limit, walked, shape);
            if (page || !walked.isEmpty())
                firstPlan_ = PagePlan::Unasked;
            else
                firstPlan_ = firstPagePlan(limit);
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
            const qint64 raceAfterMs = !first    ? kStepMs
                                       : walksOn ? std::min<qint64>(kCursorRaceAfterMs, walkOnMs)
                                       : firstPlan_ == PagePlan::WalksNear ? kCursorRaceWalkMs
                                                                           : kCursorRaceAfterMs;
            limits.giveWay = [cursor = cursor_.get(), &took, raceAfterMs] {
                if (took.elapsed() < raceAfterMs)
                    return false;
                cursor->begin();
                return cursor->ready();
            };
        }
        if (!idSetsChosen_)
            limits.walkSteps = kFirstPageWalkSteps;
        if (page) {
            // all of it unasked
        } else if (walksOn) {
            // from its last row rather than walking again the way to it
            page = readPage(keysOf(walked, walked.size() - 1, shape), limit - walked.size(), nullptr, &limits);
            if (page)
                page = walked += *page;
        } else {
            page = readPage(after, limit, shape, &limits);
        }
        if (limits.walkStopped)
            chooseIdSets();
        if (page)
            pageMs_ = took.elapsed();
        if (!page && readFromCursor(after, limit, rows, shape)) {
            page = rows;
        } else if (!page) {
            took.restart();
            page = readPage(after, limit, shape);
            pageMs_ = took.elapsed();
        }
        rows = *page;
        cut = limits.cut;
        pagePace_ = pace(rows.size(), took.elapsed(), kMostPagesAtOnce);
    }
    if (rows.size() < limit && !cut) {
        exhausted_ = true;
        cursor_.reset(); // nothing more to read from it
    } else if (cursor_) {
        cursor_->begin(); // the next steps' rows are found while these are shown
    }
    // where each following page starts
    for (int end = kPageRows; end <= rows.size(); end += kPageRows)
        pageAfter_.append(keysOf(rows, end - 1, shape));
    return rows;
}

QVector<QVariant> Dataset::keysOf(const PageRows &rows, int row, const QSqlRecord *shape) const
{
    const int fields = shape ? shape->count() : shape_.count(); // the keys follow the fields
    return rows.row(row).mid(fields);
}

QHash<QString, QVariant> Dataset::pageValues(const QVector<QVariant> &after, int boundKeys) const
{
    QHash<QString, QVariant> values = params_;
    for (int i = 0; i < boundKeys; ++i)
        values.insert(pageKeyName(i), after.value(i));
    return values;
}

bool Dataset::readsThroughCursor() const
{
    if (engineOf(database()) != Engine::PostgreSQL)
        return false;
    if (paged_.scattered)
        return true;
    // where the grid's count leaves no more than a step, a page reads it
    const bool restInOneStep = count_ >= 0 && count_ - pagedRows_ <= pagesAtOnce() * kPageRows;
    return paged_.joinsEachRowAnew && pagedRows_ >= kCursorAfterRows && !restInOneStep;
}

void Dataset::startCursor(bool later)
{
    if (exhausted_ || cursorRefused_ || cursor_ || !readsThroughCursor())
        return;
    const QVector<QVariant> after = pageAfter_.value(pagedRows_ / kPageRows);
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

bool Dataset::readFromCursor(const QVector<QVariant> &after, int &limit, PageRows &rows, QSqlRecord *shape)
{
    if (cursorRefused_ || !readsThroughCursor())
        return false;
    startCursor(); // where it went idle
    if (!cursor_)
        return false;
    // while the cursor's server finds its rows, page statements read on;
    // where each page sorts every match, as the cursor does once, a page
    // statement would start the cursor's sort over: the cursor at work is
    // waited for as long as the last page statement took, a step's time at
    // most (a first page read cold took longer than its sort takes again).
    // One whose session is still being opened is waited for a step's time:
    // a search read to its end meanwhile would leave that session unused.
    if (!cursor_->ready() && (firstPlan_ == PagePlan::SortsMatches || firstPlan_ == PagePlan::WalksFar)) {
        cursor_->begin();
        const QDeadlineTimer wait(cursor_->working() ? std::min<qint64>(kStepMs, pageMs_) : kStepMs);
        while (!cursor_->ready() && !wait.hasExpired())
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
    const int asked = std::min(limit, cursorPace_);
    if (read && cursor_->fetch(asked, rows)) {
        if (shape) {
            *shape = cursor_->shape();
            for (int i = 0; i < paged_.keys.size(); ++i)
                shape->remove(shape->count() - 1);
        }
        limit = asked;
        cursorAt_ += static_cast<int>(rows.size());
        if (rows.size() < asked) {
            cursor_.reset(); // read to its end
        } else {
            cursorPace_ = pace(asked, waited.elapsed(), kMostPagesAtOnce);
            cursorIdle_->start();
        }
        return true;
    }
    // the pages go on from the same keys
    cursor_.reset();
    cursorRefused_ = true;
    return false;
}

std::optional<PageRows> Dataset::firstPageUnasked(int limit, PageRows &sent, QSqlRecord *shape) const
{
    // only where the statement runs through libpq in a transaction of its
    // own (as with a cursor, declared outside any): its end is no refusal
    const QString sql = paged_.pageSql(-1, limit);
    if (!postgresPage(sql))
        return std::nullopt;
    StepLimits limits;
    limits.serverMs = kUnaskedMs;
    limits.keepsSent = true;
    std::optional<PageRows> rows = runPage(sql, 0, {}, shape, &limits);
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
    if (!plan)
        return PagePlan::Unknown;
    if (sortsRows(*plan))
        return PagePlan::SortsMatches;
    return planCost(*plan) >= kFarWalkCost ? PagePlan::WalksFar : PagePlan::WalksNear;
}

int Dataset::countOf(const QString &countSql) const
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    prepareOrThrow(q, countSql);
    bindParams(q, countSql, params_);
    execOrThrow(q);
    return q.next() ? q.value(0).toInt() : 0;
}

Dataset::Estimate Dataset::estimated(const QString &estimate, const QHash<QString, QVariant> &values) const
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    prepareOrThrow(q, estimate);
    bindParams(q, estimate, values);
    execOrThrow(q);
    if (!q.next())
        return {};
    return {q.value(0).toLongLong(), q.value(1).toLongLong()};
}

const Dataset::IndexAnswer &Dataset::indexAnswer(int set) const
{
    const auto known = indexAnswers_.find(set);
    if (known != indexAnswers_.end())
        return known->second;
    const PagedSelect::IdSet &ids = pagedAsSet_.idSets.at(set);
    IndexAnswer answer;
    answer.values = params_;
    if (ids.estimate.isEmpty())
        return indexAnswers_[set] = answer;
    const QString placeholder = ids.queryPlaceholder.toLower();
    if (ids.queryParts.size() >= 2) {
        std::vector<std::pair<qint64, QString>> parts; // the rows estimated to hold each
        qint64 tableRows = 0;
        for (const QString &part : ids.queryParts) {
            answer.values.insert(placeholder, part);
            const Estimate holding = estimated(ids.estimate, answer.values);
            parts.emplace_back(holding.holding, part);
            tableRows = holding.tableRows;
        }
        std::stable_sort(parts.begin(), parts.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        // the index reads a part's whole list, some hundred of its entries in
        // the time of one row read from another place in the file: a word many
        // times as common as the rarest leaves out fewer rows than its list
        // costs, and one most rows hold leaves out hardly any
        const qint64 rarest = parts.front().first;
        QStringList kept;
        for (const auto &[holding, part] : parts)
            if (kept.isEmpty() || (holding < rarest * kIndexEntriesPerRowRead && holding * 2 < tableRows))
                kept << part;
        answer.values.insert(placeholder, allOfParts(kept));
    }
    answer.matches = estimated(ids.estimate, answer.values);
    return indexAnswers_[set] = answer;
}

bool Dataset::manyHold(const Estimate &matches)
{
    return matches.holding >= kFewIds || matches.holding * kWalkedShare >= matches.tableRows;
}

int Dataset::countUpTo(const QString &select, int most) const
{
    return countOf(QStringLiteral("SELECT COUNT(*) FROM (%1 LIMIT %2)").arg(select).arg(most));
}

QStringList Dataset::idsUpTo(const QString &select, const QHash<QString, QVariant> &values, int most) const
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    const QString sql = QStringLiteral("%1 LIMIT %2").arg(select).arg(most);
    prepareOrThrow(q, sql);
    bindParams(q, sql, values);
    execOrThrow(q);
    QStringList ids;
    while (q.next())
        ids << QString::number(q.value(0).toLongLong());
    return ids;
}

PagedSelect Dataset::throughFewIds() const
{
    const PagedSelect &select = pagedAsSet_;
    const auto whereAlso = [&select](const QString &condition) {
        return select.where.isEmpty() ? condition : QStringLiteral("(%1) AND %2").arg(select.where, condition);
    };
    for (int place = 0; place < select.idSets.size(); ++place) {
        const PagedSelect::IdSet &set = select.idSets.at(place);
        const IndexAnswer &answer = indexAnswer(place);
        if (answer.matches && manyHold(*answer.matches))
            continue;
        const QHash<QString, QVariant> &values = answer.values;
        const qint64 tableRows = answer.matches ? answer.matches->tableRows : 0;
        // asked once: every page statement holds the ids themselves, where a
        // page asking the index again cost as much as a few pages of rows
        const QStringList ids = idsUpTo(set.ids, values, kFewIds);
        if (ids.size() >= kFewIds)
            continue;
        PagedSelect through = select;
        const QString among = ids.isEmpty()
                                  ? QStringLiteral("1 = 0")
                                  : QStringLiteral("%1 IN (%2)").arg(set.idColumn, ids.join(QLatin1Char(',')));
        through.where = whereAlso(among);
        // the ids of the walked table's own rows, which each index entry
        // holds: "+" keeps SQLite from seeking them, so it walks the order;
        // the count still seeks them
        if (tableRows > 0 && ids.size() * kIdsWalkedShare >= tableRows
            && set.idColumn == select.from.section(QLatin1Char(' '), 0, 0) + QStringLiteral(".id")) {
            PagedSelect walked = through;
            walked.where = whereAlso(QLatin1Char('+') + among);
            walked.countedWhere = through.where;
            // where the rows lie far along the order (an address in one
            // district), the sort is sooner: the walk may try a page's worth
            if (sqliteRunsWithin(database(), walked.pageSql(-1, kPageRows), params_, kWalkTrialSteps).value_or(false))
                return walked;
        }
        // a few taxpayers may still hold many rows (a tax record a month)
        if (countUpTo(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(through.from, through.where), kFewIds) < kFewIds)
            return through;
    }
    return select;
}

QSqlQuery &Dataset::pageQuery(const QString &sql) const
{
    const QSqlDatabase db = database();
    auto kept = pageQueries_.find(sql);
    if (kept != pageQueries_.end() && kept->second->driver() == db.driver())
        return *kept->second;
    // new, or its connection was opened again
    auto q = std::make_unique<QSqlQuery>(db);
    q->setForwardOnly(true); // PostgreSQL's driver reads the rows one by one
    prepareOrThrow(*q, sql);
    return *(pageQueries_[sql] = std::move(q));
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

std::optional<PageRows> Dataset::runPage(const QString &sql, int boundKeys, const QVector<QVariant> &after,
                                         QSqlRecord *shape, StepLimits *limits, int readBefore) const
{
    const QHash<QString, QVariant> values = pageValues(after, boundKeys);
    QSqlRecord record;
    PageRows rows;
    // A walk along the order stopped at its budget reads nothing. It stops
    // as soon as the rows it found so far (once it walked a tenth of its
    // budget) say a page of them would take longer: a text few hold
    // wastes little of it before its index is asked.
    std::optional<SqliteStepLimit> walk;
    int found = 0;
    if (limits && limits->walkSteps)
        walk.emplace(database(), [&found, most = *limits->walkSteps](qint64 steps) {
            return steps < most && (steps < most / 10 || found * most >= steps * kPageRows);
        });
    const auto walkStopped = [&] {
        if (!walk || !walk->spent())
            return false;
        limits->walkStopped = true;
        return true;
    };
    // SQLite's own interface reads a page's rows faster than Qt's driver;
    // the first page, which gives the fields, goes through the driver
    std::optional<QVector<QVector<QVariant>>> sqlitePage;
    if (!shape && engineOf(database()) == Engine::SQLite) {
        const std::function<bool(int)> stopAfter = [&](int read) {
            found = read;
            return limits && limits->ends && (readBefore + read) % kPageRows == 0 && limits->ends->hasExpired();
        };
        bool stopped = false;
        try {
            sqlitePage = sqliteRows(database(), sql, values, stopAfter, &stopped);
        } catch (const DbError &) {
            if (walkStopped())
                return std::nullopt;
            throw;
        }
        if (limits)
            limits->cut = limits->cut || stopped;
    }
    if (sqlitePage) {
        rows = PageRows(std::move(*sqlitePage));
    } else if (PostgresStatement *statement = postgresPage(sql)) {
        const std::shared_ptr<const TextRows> text =
            limits && limits->keepsSent
                ? statement->rowsSent(values, pageSettings(limits), limits->ended)
                : statement->rows(values, pageSettings(limits), limits ? limits->giveWay : std::function<bool()>());
        if (!text)
            return std::nullopt;
        if (shape)
            record = text->shape();
        rows = PageRows(text);
    } else {
        std::optional<Transaction> serial;
        const QSqlDatabase db = database();
        if (engineOf(db) == Engine::PostgreSQL) {
            serial.emplace(db);
            for (const QByteArray &setting : pageSettings(limits))
                runSql(db, QStringLiteral("SET LOCAL ") + QString::fromLatin1(setting));
        }
        QSqlQuery &q = pageQuery(sql);
        bindParams(q, sql, values);
        const bool ran = q.exec();
        if (walkStopped()) {
            q.finish();
            return std::nullopt;
        }
        if (!ran)
            throwQueryError(q);
        record = q.record();
        rows = PageRows(remainingRows(q, [&found](int read) { found = read; }));
        if (walkStopped())
            return std::nullopt;
        if (serial)
            serial->commit();
    }
    if (shape) {
        for (int i = 0; i < paged_.keys.size(); ++i)
            record.remove(record.count() - 1);
        *shape = record;
    }
    return rows;
}

std::optional<PageRows> Dataset::readPage(const QVector<QVariant> &after, int limit, QSqlRecord *shape,
                                          StepLimits *limits) const
{
    if (after.isEmpty())
        return runPage(paged_.pageSql(-1, limit), 0, after, shape, limits);
    const int keys = static_cast<int>(after.size());
    // PostgreSQL: one statement. With an equal prefix and a greater id its
    // estimate of a group's size was far too low: it read the rest of the
    // group, filtered and sorted it for every page.
    if (engineOf(database()) == Engine::PostgreSQL)
        return runPage(paged_.pageSqlAfterRow(limit), keys, after, nullptr, limits);
    // the rows after a key (k0, k1, .., kn): those that share k0..kn-1 and
    // have a greater kn, then those that share k0..kn-2 and have a greater
    // kn-1, and so on. Each asks for the whole limit and the surplus is
    // dropped: a limit of what is still missing would make a statement of
    // its own, kept while the dataset is open, for every count.
    PageRows rows;
    for (int equal = keys - 1; equal >= 0 && rows.size() < limit && !(limits && limits->cut); --equal)
        rows += *runPage(paged_.pageSql(equal, limit), equal + 1, after, nullptr, limits, rows.size());
    return rows.mid(0, limit);
}

void Dataset::keepPage(int page) const
{
    if (!cachedPages_.isEmpty() && cachedPages_.last() == page)
        return;
    cachedPages_.removeAll(page);
    cachedPages_.append(page);
    while (cachedPages_.size() > kMostPagesAtOnce + kCachedPagesBeside)
        pages_.remove(cachedPages_.takeFirst()); // only its starting keys stay
}

PageRows Dataset::pageOf(int row) const
{
    const int page = row / kPageRows;
    auto cached = pages_.constFind(page);
    if (cached == pages_.cend()) {
        const int first = page * kPageRows;
        const int count = qMin(kPageRows, pagedRows_ - first);
        const int width = shape_.count() + static_cast<int>(paged_.keys.size());
        // a row deleted since shows empty
        cached = pages_.insert(page, readPage(pageAfter_.value(page), count)->resized(count, width));
    }
    const PageRows rows = *cached;
    keepPage(page); // may move the hash's entries
    return rows;
}

QVector<QVariant> Dataset::rowValues(int row) const
{
    if (!isPaged())
        return rows_[row].values;
    return pageOf(row).row(row % kPageRows);
}

QSqlRecord Dataset::recordOf(const QSqlRecord &shape, const QVector<QVariant> &values)
{
    QSqlRecord record = shape;
    for (int i = 0; i < record.count(); ++i)
        record.setValue(i, values.value(i));
    return record;
}

void Dataset::fetchAll()
{
    while (fetchMore()) {
    }
}

int Dataset::rowCount()
{
    fetchAll();
    return loadedRows();
}

int Dataset::countRows()
{
    requireOpen();
    if (!isPaged())
        return rowCount();
    if (count_ < 0) {
        // a search read to its end along the order counts as cheaply so
        if (!exhausted_)
            chooseIdSets();
        count_ = countOf(paged_.countSql());
    }
    return count_;
}

bool Dataset::isEmpty()
{
    return loadedRows() == 0;
}

void Dataset::moveTo(int row)
{
    // as in the office's old tools: eof turns true only when next() finds no
    // further row, so "while (!eof()) { ...; next(); }" visits the last row
    current_ = row;
    bof_ = row <= 0;
    eof_ = row < 0;
    emit currentChanged();
}

bool Dataset::setRecNo(int row)
{
    requireOpen();
    while (row >= loadedRows() && fetchMore()) {
    }
    if (row < 0 || row >= loadedRows())
        return false;
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    moveTo(row);
    return true;
}

void Dataset::first()
{
    if (!isEmpty())
        setRecNo(0);
}

void Dataset::next()
{
    requireOpen();
    if (current_ + 1 >= loadedRows())
        fetchMore();
    if (current_ + 1 < loadedRows()) {
        setRecNo(current_ + 1);
    } else {
        eof_ = true;
    }
}

void Dataset::prior()
{
    requireOpen();
    if (current_ > 0)
        setRecNo(current_ - 1);
    else
        bof_ = true;
}

void Dataset::last()
{
    const int n = rowCount();
    if (n > 0)
        setRecNo(n - 1);
}

bool Dataset::locate(const QString &field, const QVariant &value)
{
    requireOpen();
    const int col = fieldIndex(field);
    if (col < 0)
        return false;
    for (int row = 0;; ++row) {
        if (row >= loadedRows() && !fetchMore())
            return false;
        if (sameValue(rowValues(row).value(col), value))
            return setRecNo(row);
    }
}

void Dataset::setShape(const QSqlRecord &shape)
{
    shape_ = shape;
    updateColumns_.reset();
    fieldIndexes_.clear();
    QStringList names;
    for (int i = 0; i < shape.count(); ++i) {
        names << shape.fieldName(i);
        const QString folded = names.last().toCaseFolded();
        if (!fieldIndexes_.contains(folded))
            fieldIndexes_.insert(folded, i);
    }
    // a statement opened again keeps the headings it had: finding them
    // again cost each search a tenth of a millisecond before its first rows
    if (!names.isEmpty() && (names != spelledNames_ || sql_ != spelledSql_)) {
        spelledNames_ = names;
        spelledSql_ = sql_;
        spelledHeadings_ = column_spelling::asWritten(names, sql_);
    }
    headings_ = names.isEmpty() ? QStringList() : spelledHeadings_;
}

QStringList Dataset::fieldNames() const
{
    QStringList names;
    for (int i = 0; i < shape_.count(); ++i)
        names << shape_.fieldName(i);
    return names;
}

int Dataset::fieldIndex(const QString &name) const
{
    // QSqlRecord compares without letter case, and reads "table.field" too;
    // a name found by a look-up rather than by comparing it with each field
    if (name.contains(QLatin1Char('.')))
        return shape_.indexOf(name);
    return fieldIndexes_.value(name.toCaseFolded(), -1);
}

bool Dataset::hasField(const QString &name) const
{
    return fieldIndex(name) >= 0;
}

QVariant Dataset::field(const QString &name) const
{
    const int col = fieldIndex(name);
    if (col < 0)
        throw DbError(QStringLiteral("%1: field '%2' not found").arg(name_, name));
    if (state_ == State::Edit || state_ == State::Insert)
        return buffer_.value(col);
    if (current_ < 0)
        return QVariant();
    return rowValues(current_).value(col);
}

QVariant Dataset::value(int row, const QString &name) const
{
    return value(row, fieldIndex(name));
}

QVariant Dataset::value(int row, int column) const
{
    if (row < 0 || row >= loadedRows() || column < 0 || column >= shape_.count())
        return QVariant();
    // while inserting, the new row is not among the loaded rows yet
    if (row == current_ && state_ == State::Edit)
        return buffer_.value(column);
    if (!isPaged())
        return rows_[row].values.value(column);
    try {
        return pageOf(row).value(row % kPageRows, column);
    } catch (const DbError &) {
        return QVariant(); // a dropped page could not be read again: the grid shows it empty
    }
}

void Dataset::setFieldCaption(const QString &name, std::function<QString()> caption)
{
    captions_.insert(name.toLower(), std::move(caption));
}

QString Dataset::fieldCaption(const QString &name) const
{
    const auto found = captions_.constFind(name.toLower());
    const QString caption = found != captions_.cend() ? (*found)() : QString();
    return caption.isEmpty() ? name.toUpper() : caption;
}

void Dataset::setField(const QString &name, const QVariant &value)
{
    if (state_ != State::Edit && state_ != State::Insert)
        throw DbError(QStringLiteral("%1: not in edit or insert mode").arg(name_));
    const int col = fieldIndex(name);
    if (col < 0)
        throw DbError(QStringLiteral("%1: field '%2' not found").arg(name_, name));
    buffer_.setValue(col, value);
}

void Dataset::requireOpen() const
{
    if (state_ == State::Inactive)
        throw DbError(QStringLiteral("%1: dataset is closed").arg(name_));
}

void Dataset::requireWritable() const
{
    requireOpen();
    if (isPaged())
        throw DbError(QStringLiteral("%1: the rows of a paged dataset are read only").arg(name_));
}

void Dataset::setState(State s)
{
    if (state_ == s)
        return;
    state_ = s;
    emit stateChanged(s);
}

void Dataset::edit()
{
    requireWritable();
    if (state_ != State::Browse)
        return;
    if (current_ < 0)
        throw DbError(QStringLiteral("%1: no row to edit").arg(name_));
    buffer_ = recordOf(shape_, rows_[current_].values);
    setState(State::Edit);
}

void Dataset::insert()
{
    requireWritable();
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    buffer_ = shape_;
    buffer_.clearValues();
    setState(State::Insert);
    emit currentChanged();
}

void Dataset::cancel()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    buffer_ = QSqlRecord();
    setState(State::Browse);
    emit currentChanged();
}

const Dataset::UpdateColumns &Dataset::updateColumns() const
{
    if (updateTable_.isEmpty())
        throw DbError(QStringLiteral("%1: no table to write to").arg(name_));
    if (!updateColumns_) {
        const QSqlRecord table = tableColumns(database(), updateTable_.toLower());
        if (table.isEmpty())
            throw DbError(QStringLiteral("%1: table %2 not found").arg(name_, updateTable_));
        UpdateColumns columns;
        for (int i = 0; i < table.count(); ++i)
            columns.names.insert(table.fieldName(i).toCaseFolded());
        columns.versioned = columns.names.contains(kRowVersion.toCaseFolded());
        updateColumns_ = std::move(columns);
    }
    return *updateColumns_;
}

QStringList Dataset::writableColumns(const QSqlRecord &values, bool onlyChanged) const
{
    const QSet<QString> &table = updateColumns().names;
    QStringList columns;
    for (int i = 0; i < values.count(); ++i) {
        const QString name = values.fieldName(i);
        // the version is never typed: the update names it and moves it on
        if (name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0
            || name.compare(kRowVersion, Qt::CaseInsensitive) == 0 || !table.contains(name.toCaseFolded()))
            continue;
        if (onlyChanged && current_ >= 0 && sameValue(values.value(i), rows_[current_].values.value(i)))
            continue;
        if (!onlyChanged && values.isNull(i))
            continue;
        columns << name;
    }
    return columns;
}

QVariant Dataset::runOp(const PendingOp &op)
{
    const QSqlDatabase db = database();
    // SQLite would keep a text longer than its column, PostgreSQL refuse it:
    // both refuse it here, before anything is written
    for (const QString &c : op.columns) {
        const QVariant value = op.values.value(c);
        const int width = value.typeId() == QMetaType::QString ? columnWidth(updateTable_, c) : 0;
        if (width > 0 && bindableValue(value).toString().size() > width)
            throw DbError(textTooLongMessage(fieldCaption(c), width));
    }
    const QString table = db.driver()->escapeIdentifier(updateTable_.toLower(), QSqlDriver::TableName);
    auto column = [&](const QString &c) { return db.driver()->escapeIdentifier(c, QSqlDriver::FieldName); };
    switch (op.kind) {
    case OpKind::Update: {
        if (op.columns.isEmpty())
            return op.id;
        QStringList sets;
        QVariantList values;
        for (const QString &c : op.columns) {
            sets << column(c) + QStringLiteral(" = ?");
            values << op.values.value(c);
        }
        const bool versionedTable = updateColumns().versioned;
        if (versionedTable && op.values.indexOf(kRowVersion) >= 0) {
            updateLoadedRow(db, table, sets, values, op.id, op.values.value(kRowVersion));
            return op.id;
        }
        if (versionedTable)
            sets << kNextRowVersion; // loaded without its version: the write still counts
        values << op.id;
        QSqlQuery own;
        const QSqlQuery &updated = runKept(
            own, db, QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table, sets.join(QStringLiteral(", "))),
            values);
        if (updated.numRowsAffected() == 0)
            throw DbError(QString::fromUtf8(kRowGone));
        return op.id;
    }
    case OpKind::Insert: {
        QStringList cols;
        for (const QString &c : op.columns)
            cols << column(c);
        const QString sql = cols.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING id").arg(table)
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                                      .arg(table, cols.join(QStringLiteral(", ")), placeholderList(cols.size()));
        QVariantList values;
        for (const QString &c : op.columns)
            values << op.values.value(c);
        QSqlQuery own;
        QSqlQuery &inserted = runKept(own, db, sql, values);
        return inserted.next() ? inserted.value(0) : QVariant();
    }
    case OpKind::Delete: {
        // a row loaded with its version goes only while it still holds it
        const bool versioned = updateColumns().versioned && !op.values.value(kRowVersion).isNull();
        QVariantList values{op.id};
        if (versioned)
            values << op.values.value(kRowVersion);
        QSqlQuery own;
        const QSqlQuery &removed = runKept(
            own, db,
            QStringLiteral("DELETE FROM %1 WHERE id = ?%2").arg(table, versioned ? " AND row_version = ?" : ""),
            values);
        if (versioned && removed.numRowsAffected() == 0)
            throwNotSaved(db, table, op.id);
        return op.id;
    }
    }
    return QVariant();
}

void Dataset::post()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    const bool inserting = state_ == State::Insert;
    const int idCol = fieldIndex(QStringLiteral("id"));
    if (!inserting && idCol < 0)
        throw DbError(QStringLiteral("%1: rows without an id cannot be changed").arg(name_));

    PendingOp op{inserting ? OpKind::Insert : OpKind::Update, QVariant(), buffer_, writableColumns(buffer_, !inserting),
                 0};
    if (!inserting)
        op.id = rows_[current_].values.value(idCol);

    if (cached_) {
        if (!inserting && rows_[current_].pendingKey) {
            // still an unwritten insert: change what it will write
            for (PendingOp &p : pending_)
                if (p.pendingKey == rows_[current_].pendingKey) {
                    p.values = buffer_;
                    p.columns = writableColumns(buffer_, false);
                }
        } else if (PendingOp *earlier = inserting ? nullptr : pendingUpdateOf(op.id)) {
            // one update per row, so the version it loaded is checked once
            earlier->values = buffer_;
            for (const QString &c : op.columns)
                if (!earlier->columns.contains(c))
                    earlier->columns << c;
        } else {
            if (inserting)
                op.pendingKey = nextPendingKey_++;
            pending_.append(op);
        }
    } else {
        const QVariant id = runOp(op);
        if (idCol >= 0)
            buffer_.setValue(idCol, id);
        if (inserting || !op.columns.isEmpty())
            followWrite(buffer_, inserting);
    }

    if (inserting) {
        const int row = static_cast<int>(rows_.size());
        if (model_)
            model_->beginInsertRows({}, row, row);
        rows_.append({valuesOf(buffer_), op.pendingKey});
        if (model_)
            model_->endInsertRows();
        current_ = row;
    } else {
        rows_[current_].values = valuesOf(buffer_);
        if (model_)
            emit model_->dataChanged(model_->index(current_, 0), model_->index(current_, shape_.count() - 1));
    }
    buffer_ = QSqlRecord();
    setState(State::Browse);
    moveTo(current_);
}

void Dataset::deleteRow()
{
    requireWritable();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    cancel();
    if (current_ < 0)
        return;
    const int idCol = fieldIndex(QStringLiteral("id"));
    if (idCol < 0)
        throw DbError(QStringLiteral("%1: rows without an id cannot be deleted").arg(name_));
    writableColumns(QSqlRecord(), false); // checks the update table
    const Row &row = rows_[current_];
    const PendingOp op{OpKind::Delete, row.values.value(idCol), recordOf(shape_, row.values), {}, 0};
    if (!cached_)
        runOp(op);
    else if (row.pendingKey)
        pending_.removeIf([&](const PendingOp &p) { return p.pendingKey == row.pendingKey; });
    else {
        // the delete checks the version loaded, so an unwritten change of
        // the row goes with it
        pending_.removeIf([&](const PendingOp &p) { return p.kind == OpKind::Update && sameValue(p.id, op.id); });
        pending_.append(op);
    }
    if (model_)
        model_->beginRemoveRows({}, current_, current_);
    rows_.remove(current_);
    if (model_)
        model_->endRemoveRows();
    moveTo(rows_.isEmpty() ? -1 : qMin(current_, static_cast<int>(rows_.size()) - 1));
}

void Dataset::applyUpdates()
{
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    if (pending_.isEmpty())
        return;
    QHash<int, QVariant> newIds;
    QSet<QString> updatedIds;
    {
        Transaction tx(database());
        for (const PendingOp &op : pending_) {
            const QVariant id = runOp(op);
            if (op.kind == OpKind::Insert)
                newIds.insert(op.pendingKey, id);
            else if (op.kind == OpKind::Update && !op.columns.isEmpty())
                updatedIds.insert(op.id.toString());
        }
        tx.commit();
    }
    pending_.clear();
    const int idCol = fieldIndex(QStringLiteral("id"));
    const int versionCol = fieldIndex(kRowVersion);
    for (Row &row : rows_) {
        if (row.pendingKey) {
            if (idCol >= 0)
                row.values[idCol] = newIds.value(row.pendingKey);
            row.pendingKey = 0;
            followWrite(row.values, versionCol, true);
        } else if (idCol >= 0 && updatedIds.contains(row.values.value(idCol).toString())) {
            followWrite(row.values, versionCol, false);
        }
    }
}

Dataset::PendingOp *Dataset::pendingUpdateOf(const QVariant &id)
{
    for (PendingOp &p : pending_)
        if (p.kind == OpKind::Update && sameValue(p.id, id))
            return &p;
    return nullptr;
}

void Dataset::cancelUpdates()
{
    cancel();
    if (pending_.isEmpty())
        return;
    pending_.clear();
    open(); // back to what the database holds
}

QAbstractTableModel *Dataset::model()
{
    if (!model_)
        model_ = new DatasetModel(this);
    return model_;
}

DatasetModel::DatasetModel(Dataset *dataset)
    : QAbstractTableModel(dataset)
    , dataset_(dataset)
{
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : dataset_->loadedRows();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : dataset_->shape_.count();
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const QVariant value = dataset_->value(index.row(), index.column());
    // a NULL shows empty on every engine: PostgreSQL's typed NULL number would show 0
    return role == Qt::DisplayRole && value.isNull() ? QVariant() : value;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return dataset_->headings_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool DatasetModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !dataset_->exhausted_;
}

void DatasetModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        dataset_->fetchMore();
}
