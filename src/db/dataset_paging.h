#pragma once
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <bit>

// What the paged dataset's files share: the sizes and times its steps keep
// to, whichever engine reads them (dataset_pages.cpp, and each engine's own
// walk in dataset_sqlite_pages.cpp and dataset_postgres_pages.cpp).
namespace dataset_paging {

// a paged dataset reads this many rows at a time
constexpr int kPageRows = 100;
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
// Whatever the estimate said, a scroll step after the first page ends once
// this is spent, wherever its reading stands: SQLite's between two rows as
// well, PostgreSQL's where the server ends its statement. Its slowest step
// stays near it. A step ended before it read a row is followed by a step of
// a page, and one of a page by one of twice the time (a sort that sends
// nothing before it is done, a walk on SQLite that cannot tell where it
// stood).
constexpr int kStepCutMs = 120;

// The rows of a step that took ms for rows, to take kStepMs: whole pages,
// at least one, at most most.
inline int pace(qsizetype rows, qint64 ms, int most)
{
    const qint64 pages = rows * kStepMs / std::max<qint64>(1, ms) / kPageRows;
    return static_cast<int>(std::clamp<qint64>(pages, 1, most)) * kPageRows;
}

// The rows of whole pages up to rows, their number a power of two: each
// number of rows is a page statement of its own, prepared once while the
// dataset is open (PostgreSQL plans each anew for its first runs). Up:
// the least such number that holds rows.
inline int fewStatementRows(int rows, bool up = false)
{
    const auto pages = static_cast<unsigned>(std::max(1, up ? (rows + kPageRows - 1) / kPageRows : rows / kPageRows));
    return static_cast<int>(up ? std::bit_ceil(pages) : std::bit_floor(pages)) * kPageRows;
}

// Binds the statement's named placeholders from values (by the name in
// lower case; a missing name binds NULL).
void bindParams(QSqlQuery &q, const QString &sql, const QHash<QString, QVariant> &values);

} // namespace dataset_paging
