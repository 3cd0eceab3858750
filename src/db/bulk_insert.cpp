#include "db/bulk_insert.h"

#include "db/db_error.h"
#include "db/dialect.h"
#include "db/postgres_copy.h"
#include "db/sqlite_access.h"
#include "db/typed_text.h"

#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace {

QString rowMarks(const QStringList &columns)
{
    return QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))
           + QLatin1Char(')');
}

QString insertHead(const QString &table, const QStringList &columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QStringLiteral(", ")));
}

void checkRow(const QString &table, const QStringList &columns, const QVariantList &row)
{
    if (row.size() != columns.size())
        throw DbError(
            QStringLiteral("%1: a row has %2 values for %3 columns").arg(table).arg(row.size()).arg(columns.size()));
}

// SQLite through its own interface on the connection Qt opened: Qt's
// driver spends more time on each bound value (it files every value under
// a generated name) than SQLite spends inserting it, while a value bound by
// position costs next to nothing.
class SqliteInsert {
public:
    explicit SqliteInsert(const QSqlDatabase &db)
        : db_(db)
        , connection_(sqliteConnection(db))
    {
    }
    ~SqliteInsert() { sqlite3_finalize(statement_); }
    SqliteInsert(const SqliteInsert &) = delete;
    SqliteInsert &operator=(const SqliteInsert &) = delete;

    bool usable() const { return connection_ != nullptr; }

    void prepare(const QString &sql)
    {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(connection_, utf8.constData(), int(utf8.size()), &statement_, nullptr) != SQLITE_OK)
            fail();
    }

    void bind(int position, const QVariant &value)
    {
        if (bindSqliteValue(statement_, position, value) != SQLITE_OK)
            fail();
    }

    void run()
    {
        const int result = sqlite3_step(statement_);
        sqlite3_reset(statement_);
        if (result != SQLITE_DONE)
            fail();
    }

private:
    [[noreturn]] void fail() const { throwSqliteError(db_, QStringLiteral("Unable to execute statement")); }

    QSqlDatabase db_;
    sqlite3 *connection_ = nullptr;
    sqlite3_stmt *statement_ = nullptr;
};

// Up to 999 values a statement, the most every SQLite version takes.
void insertSqlite(SqliteInsert &insert, const QString &table, const QStringList &columns,
                  const QVector<QVariantList> &rows)
{
    const int perStatement = qMax(1, 999 / static_cast<int>(columns.size()));
    const QString marks = rowMarks(columns);
    int prepared = 0;        // rows of the prepared statement
    QVector<QVariant> bound; // the values as bound, read in place until the statement runs
    for (int start = 0; start < rows.size(); start += perStatement) {
        const int count = qMin(perStatement, static_cast<int>(rows.size()) - start);
        if (count != prepared) {
            insert.prepare(insertHead(table, columns) + QStringList(count, marks).join(QLatin1Char(',')));
            prepared = count;
        }
        bound.clear();
        for (int r = start; r < start + count; ++r) {
            checkRow(table, columns, rows[r]);
            for (const QVariant &value : rows[r])
                bound.append(bindableValue(value));
        }
        for (int position = 0; position < bound.size(); ++position)
            insert.bind(position + 1, bound[position]);
        insert.run();
    }
}

// Bound values per statement through Qt's driver (PostgreSQL's writes each
// value into the statement's text, at a cost growing with their number), so
// the fastest statements carry a few hundred values: measured, 20,000 rows
// of 28 columns take 0.9 s so, against 4.8 s with 10,000 values a statement.
constexpr int kQtValuesPerStatement = 500;

void insertThroughQt(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                     const QVector<QVariantList> &rows)
{
    const int perStatement = qMax(1, kQtValuesPerStatement / static_cast<int>(columns.size()));
    const QString marks = rowMarks(columns);
    QSqlQuery insert(db);
    int prepared = 0; // rows of the prepared statement
    for (int start = 0; start < rows.size(); start += perStatement) {
        const int count = qMin(perStatement, static_cast<int>(rows.size()) - start);
        if (count != prepared) {
            prepareOrThrow(insert, insertHead(table, columns) + QStringList(count, marks).join(QLatin1Char(',')));
            prepared = count;
        }
        for (int r = start; r < start + count; ++r) {
            checkRow(table, columns, rows[r]);
            for (const QVariant &value : rows[r])
                insert.addBindValue(bindableValue(value));
        }
        execOrThrow(insert);
    }
}

} // namespace

void insertRows(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                const QVector<QVariantList> &rows)
{
    if (columns.isEmpty() || rows.isEmpty())
        return;
    if (engineOf(db) == Engine::SQLite) {
        SqliteInsert insert(db);
        if (insert.usable()) {
            insertSqlite(insert, table, columns, rows);
            return;
        }
    } else {
        for (const QVariantList &row : rows)
            checkRow(table, columns, row);
        if (copyRows(db, table, columns, rows))
            return;
    }
    insertThroughQt(db, table, columns, rows);
}

namespace {

// the rows written at a time without a COPY
constexpr int kRowsAtOnce = 2000;

} // namespace

RowWriter::RowWriter(const QSqlDatabase &db, const QString &table, const QStringList &columns)
    : db_(db)
    , table_(table)
    , columns_(columns)
{
    if (engineOf(db) == Engine::PostgreSQL && !columns.isEmpty()) {
        copy_ = std::make_unique<PostgresCopy>(db);
        if (!copy_->start(table, columns))
            copy_.reset();
    }
}

RowWriter::~RowWriter() = default;

void RowWriter::add(QVariantList row)
{
    checkRow(table_, columns_, row);
    if (copy_) {
        copy_->add(row);
        return;
    }
    rows_.append(std::move(row));
    if (rows_.size() >= kRowsAtOnce) {
        insertRows(db_, table_, columns_, rows_);
        rows_.clear();
    }
}

void RowWriter::finish()
{
    if (copy_) {
        copy_->finish();
        copy_.reset();
        return;
    }
    insertRows(db_, table_, columns_, rows_);
    rows_.clear();
}
