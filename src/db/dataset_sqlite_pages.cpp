// A paged dataset's walk on SQLite: keyset pages along the grid's order, a
// step ended by its time wherever it stands (between two rows as well),
// and the text index's sets of ids a search few rows match reads through.
#include "db/dataset.h"

#include "db/dataset_paging.h"
#include "db/db_error.h"
#include "db/sqlite_access.h"
#include "db/text_index.h"

#include <QElapsedTimer>

#include <algorithm>

using namespace dataset_paging;

namespace {

// SQLite's machine steps a walk along the order may take to find a page of a
// set of ids: a few milliseconds, some tens of thousands of index entries
constexpr qint64 kWalkTrialSteps = 1000000;

// The statement with each row it passes marked, so that a step stopped
// between two rows knows where it stood (the row id is the last key).
PagedSelect walkMarked(const PagedSelect &select)
{
    PagedSelect marked = select;
    const QString mark = walkMarkCall(select.keys.last());
    marked.where = select.where.isEmpty() ? mark : QStringLiteral("%1 AND (%2)").arg(mark, select.where);
    return marked;
}

} // namespace

Dataset::Step Dataset::sqliteStep(int rows, const QVector<QVariant> &after, QSqlRecord *shape)
{
    const bool first = pagedRows_ == 0;
    if (!first)
        chooseIdSets(); // the pages after the first go by the ids where few hold the text
    Step step;
    step.asked = fewStatementRows(std::min(rows, pagePace_));
    QElapsedTimer took;
    took.start();
    StepLimits limits;
    // the first page is read whole, its fields with it; the later steps
    // end by their time
    if (!first)
        limits.ends = QDeadlineTimer(stepCutMs_);
    if (!idSetsChosen_)
        limits.walkSteps = kFirstPageWalkSteps;
    std::optional<PageRows> page = readPage(after, step.asked, shape, &limits);
    if (limits.walkStopped)
        chooseIdSets();
    if (!page) {
        took.restart();
        page = readPage(after, step.asked, shape);
    }
    pageMs_ = took.elapsed();
    step.rows = *page;
    step.cut = limits.cut;
    step.walkedTo = limits.walkedTo;
    pagePace_ = pace(step.rows.size(), took.elapsed(), kMostPagesAtOnce);
    return step;
}

PageRows Dataset::sqliteReadPage(const QVector<QVariant> &after, int limit, StepLimits *limits) const
{
    // a step that may end between two rows marks the rows it passes
    const PagedSelect select = limits && limits->ends ? walkMarked(paged_) : paged_;
    const int keys = static_cast<int>(after.size());
    // the rows after a key (k0, k1, .., kn): those that share k0..kn-1 and
    // have a greater kn, then those that share k0..kn-2 and have a greater
    // kn-1, and so on. Each asks for the whole limit and the surplus is
    // dropped: a limit of what is still missing would make a statement of
    // its own, kept while the dataset is open, for every count.
    PageRows rows;
    for (int equal = keys - 1; equal >= 0 && rows.size() < limit && !(limits && limits->cut); --equal)
        rows += *runPage(select.pageSql(equal, limit), equal + 1, after, nullptr, limits);
    if (limits && rows.size() > limit)
        limits->walkedTo.reset(); // stopped past the rows dropped
    return rows.mid(0, limit);
}

std::optional<PageRows> Dataset::sqliteRunPage(const QString &sql, const QHash<QString, QVariant> &values,
                                               StepLimits *limits) const
{
    SqliteRowsStop stop;
    if (limits)
        stop.ends = limits->ends;
    std::optional<QVector<QVector<QVariant>>> read = sqliteRows(database(), sql, values, &stop);
    if (!read)
        return std::nullopt;
    PageRows rows(std::move(*read));
    if (!limits || !stop.stopped)
        return rows;
    limits->cut = true;
    // stopped between two rows: the next step goes on from the last row
    // passed, read with its keys
    if (stop.passedRow) {
        PagedSelect passed = paged_;
        passed.where = QStringLiteral("%1 = :walkedrow").arg(paged_.keys.last());
        QHash<QString, QVariant> at = params_;
        at.insert(QStringLiteral("walkedrow"), *stop.passedRow);
        const std::optional<QVector<QVector<QVariant>>> row = sqliteRows(database(), passed.pageSql(-1, 1), at);
        if (row && !row->isEmpty())
            limits->walkedTo = row->first().mid(shape_.count());
    }
    return rows;
}

void Dataset::chooseIdSets()
{
    if (idSetsChosen_)
        return;
    idSetsChosen_ = true;
    paged_ = throughFewIds();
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
