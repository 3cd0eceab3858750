// A paged dataset's steps, whichever engine reads them: where each step
// starts, the pages it fills and keeps, and the pages read again. Each
// engine's own walk is in dataset_sqlite_pages.cpp and
// dataset_postgres_pages.cpp.
#include "db/dataset.h"

#include "db/dataset_paging.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/first_row.h"
#include "db/postgres_cursor.h"
#include "db/sqlite_access.h"
#include "db/transaction.h"
#include "db/typed_text.h"

#include <QSqlQuery>
#include <QTimer>

using namespace dataset_paging;

void dataset_paging::bindParams(QSqlQuery &q, const QString &sql, const QHash<QString, QVariant> &values)
{
    for (const QString &p : namedPlaceholders(sql))
        q.bindValue(QLatin1Char(':') + p, bindableValue(values.value(p.toLower())));
}

int Dataset::fetchStep()
{
    if (!isPaged() || exhausted_)
        return 0;
    const PageRows rows = nextPages(pagesAtOnce());
    const int count = rows.size();
    if (count == 0)
        return 0;
    if (model_)
        model_->beginInsertRows({}, pagedRows_, pagedRows_ + count - 1);
    const int firstPage = pagedRows_ / kPageRows;
    // a last page a step cut short fills up with this step's first rows
    for (int from = 0, row = pagedRows_; from < count;) {
        const int page = row / kPageRows;
        const int held = row % kPageRows;
        const int taken = std::min(kPageRows - held, count - from);
        PageRows filled = held > 0 ? pageOf(row - 1).mid(0, held) : PageRows();
        filled += rows.mid(from, taken);
        pages_.insert(page, filled);
        keepPage(page);
        from += taken;
        row += taken;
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
    return count;
}

bool Dataset::fetchMore()
{
    while (isPaged() && !exhausted_)
        if (fetchStep() > 0)
            return true;
    return false;
}

int Dataset::pagesAtOnce() const
{
    return qBound(1, pagedRows_ / kPageRows, kMostPagesAtOnce);
}

PageRows Dataset::nextPages(int pages, QSqlRecord *shape)
{
    const QVector<QVariant> after = stepAfter_;
    const Step step = engineOf(database()) == Engine::PostgreSQL ? postgresStep(pages * kPageRows, after, shape)
                                                                 : sqliteStep(pages * kPageRows, after, shape);
    const PageRows &rows = step.rows;
    if (rows.size() < step.asked && !step.cut) {
        exhausted_ = true;
        cursor_.reset(); // nothing more to read from it
    }
    // where each following page starts
    for (int row = 0; row < rows.size(); ++row)
        if ((pagedRows_ + row + 1) % kPageRows == 0)
            pageAfter_.append(keysOf(rows, row, shape));
    if (step.walkedTo)
        stepAfter_ = *step.walkedTo;
    else if (!rows.isEmpty())
        stepAfter_ = keysOf(rows, rows.size() - 1, shape);
    // a step whose time ran out before it got anywhere is followed by one of
    // a page (its pace), which a server plans to walk its order rather than
    // sort every match first; where a page got nowhere, the next has more time
    // (a cursor that got nowhere reads on meanwhile: not for it)
    const bool nowhere = step.cut && rows.isEmpty() && !step.walkedTo && !step.goesOn;
    stepCutMs_ = nowhere && step.asked <= kPageRows ? 2 * stepCutMs_ : kStepCutMs;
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

std::optional<PageRows> Dataset::runPage(const QString &sql, int boundKeys, const QVector<QVariant> &after,
                                         QSqlRecord *shape, StepLimits *limits) const
{
    const QHash<QString, QVariant> values = pageValues(after, boundKeys);
    QSqlRecord record;
    std::optional<PageRows> rows;
    bool read = false;
    // each engine's own interface reads a page's rows faster than Qt's
    // driver; on SQLite the first page, which gives the fields, goes through
    // the driver
    if (engineOf(database()) == Engine::SQLite) {
        if (!shape && (rows = sqliteRunPage(sql, values, limits)))
            read = true;
    } else if (postgresPage(sql)) {
        rows = postgresRunPage(sql, values, shape ? &record : nullptr, limits);
        read = true;
    }
    if (!read)
        rows = driverRunPage(sql, values, &record, limits);
    if (rows && shape) {
        for (int i = 0; i < paged_.keys.size(); ++i)
            record.remove(record.count() - 1);
        *shape = record;
    }
    return rows;
}

std::optional<PageRows> Dataset::driverRunPage(const QString &sql, const QHash<QString, QVariant> &values,
                                               QSqlRecord *record, StepLimits *limits) const
{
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
    // the driver's transaction ends nothing it did not begin: no time of
    // the server's ends its statement here
    StepLimits untimed = limits ? *limits : StepLimits();
    untimed.serverMs = 0;
    std::optional<Transaction> serial;
    const QSqlDatabase db = database();
    if (engineOf(db) == Engine::PostgreSQL) {
        serial.emplace(db);
        for (const QByteArray &setting : pageSettings(&untimed))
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
    *record = q.record();
    PageRows rows(remainingRows(q, [&found](int read) { found = read; }));
    if (walkStopped())
        return std::nullopt;
    if (serial)
        serial->commit();
    return rows;
}

std::optional<PageRows> Dataset::readPage(const QVector<QVariant> &after, int limit, QSqlRecord *shape,
                                          StepLimits *limits) const
{
    if (after.isEmpty())
        return runPage(paged_.pageSql(-1, limit), 0, after, shape, limits);
    // PostgreSQL: one statement. With an equal prefix and a greater id its
    // estimate of a group's size was far too low: it read the rest of the
    // group, filtered and sorted it for every page.
    if (engineOf(database()) == Engine::PostgreSQL)
        return runPage(paged_.pageSqlAfterRow(limit), static_cast<int>(after.size()), after, nullptr, limits);
    return sqliteReadPage(after, limit, limits);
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
