/*
 * Runs SQL through SQLite's C interface on the connection a Qt driver holds, binding and reading
 * the values itself. sqliteRows and sqliteRunsWithin both prepare through prepareBound, step the
 * statement and leave its end to StatementEnd. A SqliteStepLimit makes a step fail with
 * SQLITE_INTERRUPT, and its spent() tells that stop from other errors. The walk marks are filled
 * by an SQL function during the steps, so a stopped reading can tell how far it had come.
 */
#include "db/sqlite_access.h"

#include "db/db_error.h"
#include "db/typed_text.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

#include <cstring>

namespace {

// Finalizes the statement however its reading ends.
struct StatementEnd {
    // Null until a prepare succeeds; sqlite3_finalize accepts null, so a failed prepare needs no
    // case of its own.
    sqlite3_stmt *statement = nullptr;
    ~StatementEnd() { sqlite3_finalize(statement); }
};

// The value of a column of the statement's present row, typed as Qt's
// driver types it (with its default numerical precision).
QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    default:
        // The length comes in bytes and QString wants characters: 10 bytes are 5 QChars.
        return QVariant(QString(static_cast<const QChar *>(sqlite3_column_text16(statement, column)),
                                sqlite3_column_bytes16(statement, column) / int(sizeof(QChar))));
    }
}

} // namespace

sqlite3 *sqliteConnection(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The type name is checked before the cast below, since another driver's handle read as
    // sqlite3* would be a wild pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

int bindSqliteValue(sqlite3_stmt *statement, int position, const QVariant &value)
{
    // A null variant goes to the NULL case whatever type it carries.
    switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::UnknownType: return sqlite3_bind_null(statement, position);
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return sqlite3_bind_int64(statement, position, value.toLongLong());
    case QMetaType::Double: return sqlite3_bind_double(statement, position, value.toDouble());
    case QMetaType::QByteArray: {
        // Points into the caller's variant instead of taking a copy: with SQLITE_STATIC SQLite
        // keeps this very address.
        const auto *bytes = static_cast<const QByteArray *>(value.constData());
        return sqlite3_bind_blob(statement, position, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
    }
    case QMetaType::QString: {
        const auto *text = static_cast<const QString *>(value.constData());
        return sqlite3_bind_text16(statement, position, text->constData(), int(text->size() * sizeof(QChar)),
                                   SQLITE_STATIC);
    }
    case QMetaType::QDateTime: {
        // This text is a local, so SQLITE_TRANSIENT makes SQLite copy it before the function
        // returns.
        const QString text = value.toDateTime().toString(Qt::ISODateWithMs);
        return sqlite3_bind_text16(statement, position, text.utf16(), int(text.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    }
    default: {
        const QString text = value.toString();
        return sqlite3_bind_text16(statement, position, text.utf16(), int(text.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    }
    }
}

void throwSqliteError(const QSqlDatabase &db, const QString &what)
{
    // The message and code belong to the connection's latest call, so they are read before
    // anything else runs there. A StatementEnd in the caller finalizes only as the exception
    // unwinds, after both are taken.
    sqlite3 *connection = sqliteConnection(db);
    throwDbError(QSqlError(what, connection ? QString::fromUtf8(sqlite3_errmsg(connection)) : QString(),
                           QSqlError::StatementError,
                           connection ? QString::number(sqlite3_errcode(connection)) : QString()),
                 db);
}

namespace {

// Prepares sql on connection and binds its named placeholders (by the name in
// lower case; a missing name binds NULL); bound holds the values read in place.
void prepareBound(const QSqlDatabase &db, sqlite3 *connection, const QString &sql,
                  const QHash<QString, QVariant> &values, StatementEnd &end, QVector<QVariant> &bound)
{
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(connection, utf8.constData(), int(utf8.size()), &end.statement, nullptr) != SQLITE_OK)
        throwSqliteError(db, QStringLiteral("Unable to execute statement"));
    // SQLite counts parameters from 1 and the vector from 0, so parameter 1 takes bound[0]. A name
    // used twice in the SQL is one parameter.
    bound.resize(sqlite3_bind_parameter_count(end.statement));
    for (int position = 1; position <= bound.size(); ++position) {
        // ":name"; a name SQLite cannot tell binds NULL
        const char *marked = sqlite3_bind_parameter_name(end.statement, position);
        // Skips the marker in front of the name: ":Id" is looked up as "id", so the keys of values
        // must be in lower case.
        const QString name = marked ? QString::fromUtf8(marked + 1).toLower() : QString();
        // The converted value is stored first and bound from its place in bound, because a
        // temporary would be gone before the first step reads it.
        bound[position - 1] = bindableValue(values.value(name));
        if (bindSqliteValue(end.statement, position, bound[position - 1]) != SQLITE_OK)
            throwSqliteError(db, QStringLiteral("Unable to bind parameters"));
    }
}

// SQLite asks the progress handler once in this many steps of its machine.
constexpr int kStepsPerCall = 1000;

} // namespace

// The count moves in thousands, so the stop comes at the first multiple of 1000 that reaches
// steps: with 2500 the calls at 1000 and 2000 go on and the one at 3000 stops.
SqliteStepLimit::SqliteStepLimit(const QSqlDatabase &db, qint64 steps)
    : SqliteStepLimit(db, [steps](qint64 done) { return done < steps; })
{
}

SqliteStepLimit::SqliteStepLimit(const QSqlDatabase &db, std::function<bool(qint64 steps)> goOn)
    : connection_(sqliteConnection(db))
    , goOn_(std::move(goOn))
{
    // SQLite keeps the address of this object, so it must not move while it lives. A connection
    // has room for one progress handler: a second limit there would replace the first, and the end
    // of either removes the handler, so limits on one connection must not overlap.
    if (connection_)
        sqlite3_progress_handler(connection_, kStepsPerCall, &SqliteStepLimit::check, this);
}

SqliteStepLimit::~SqliteStepLimit()
{
    if (connection_)
        sqlite3_progress_handler(connection_, 0, nullptr, nullptr);
}

int SqliteStepLimit::check(void *limit)
{
    auto *self = static_cast<SqliteStepLimit *>(limit);
    self->steps_ += kStepsPerCall;
    // Once stopped it stays stopped, without asking goOn_ again. A nonzero result makes the
    // running step fail with SQLITE_INTERRUPT.
    if (!self->stopped_ && !self->goOn_(self->steps_))
        self->stopped_ = true;
    return self->stopped_ ? 1 : 0;
}

namespace {

// The rows the walk mark passed while a reading counts them.
struct WalkMarks {
    bool counting = false;
    int passed = 0;
    qint64 last = 0;
    qint64 beforeLast = 0;
};
// SQLite calls markWalked on the thread that steps the statement, so a copy for each thread keeps
// readings on different threads apart.
thread_local WalkMarks walkMarks;

void markWalked(sqlite3_context *context, int, sqlite3_value **values)
{
    // Marks 7, 9 and 12 in turn leave last at 12, beforeLast at 9 and passed at 3.
    if (walkMarks.counting) {
        walkMarks.beforeLast = walkMarks.last;
        walkMarks.last = sqlite3_value_int64(values[0]);
        ++walkMarks.passed;
    }
    sqlite3_result_int(context, 1);
}

// Counts the marks while it lives.
struct WalkCount {
    explicit WalkCount(bool on)
    {
        if (on)
            walkMarks = {true, 0, 0, 0};
    }
    ~WalkCount() { walkMarks.counting = false; }
    WalkCount(const WalkCount &) = delete;
    WalkCount &operator=(const WalkCount &) = delete;
};

// Whether SQLite reads sql along its order, sorting nothing: its rows, and
// those it passes, come in the order's sequence.
bool walksItsOrder(sqlite3 *connection, const QString &sql)
{
    const QByteArray explain = "EXPLAIN QUERY PLAN " + sql.toUtf8();
    StatementEnd end;
    if (sqlite3_prepare_v2(connection, explain.constData(), int(explain.size()), &end.statement, nullptr) != SQLITE_OK)
        return false;
    while (sqlite3_step(end.statement) == SQLITE_ROW) {
        // Column 3 holds the text of a plan step, where SQLite names a sort as a temp b-tree. One
        // used for grouping or DISTINCT gives false as well.
        const auto *detail = reinterpret_cast<const char *>(sqlite3_column_text(end.statement, 3));
        if (detail && std::strstr(detail, "TEMP B-TREE"))
            return false;
    }
    return true;
}

} // namespace

QString walkMarkCall(const QString &rowId)
{
    return QStringLiteral("belunor_walked(%1)").arg(rowId);
}

void addWalkMark(const QSqlDatabase &db)
{
    // The function belongs to this connection alone, so it must be added to each one before a
    // statement with the mark is prepared there.
    if (sqlite3 *connection = sqliteConnection(db))
        sqlite3_create_function_v2(connection, "belunor_walked", 1, SQLITE_UTF8, nullptr, &markWalked, nullptr, nullptr,
                                   nullptr);
}

std::optional<QVector<QVector<QVariant>>> sqliteRows(const QSqlDatabase &db, const QString &sql,
                                                     const QHash<QString, QVariant> &values, SqliteRowsStop *stop)
{
    sqlite3 *connection = sqliteConnection(db);
    if (!connection)
        return std::nullopt;
    QVector<QVariant> bound; // read in place while the statement runs: ends after it
    StatementEnd end;
    prepareBound(db, connection, sql, values, end, bound);
    const int columns = sqlite3_column_count(end.statement);
    QVector<QVector<QVariant>> rows;
    const std::optional<QDeadlineTimer> ends = stop ? stop->ends : std::nullopt;
    const WalkCount count(ends.has_value());
    std::optional<SqliteStepLimit> limit;
    // The callback refers to ends, which is declared before limit and so outlives it.
    if (ends)
        limit.emplace(db, [&ends](qint64) { return !ends->hasExpired(); });
    int passedAtRow = 0; // the marks passed when the last row was read
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(end.statement)) == SQLITE_ROW) {
        QVector<QVariant> row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = columnValue(end.statement, i);
        rows.append(std::move(row));
        passedAtRow = walkMarks.passed;
        // The row just read is kept in either case. The deadline is checked here too because the
        // handler runs only once in 1000 steps and may not have been called since it passed.
        if (stop && ((stop->afterRow && stop->afterRow(int(rows.size()))) || (ends && ends->hasExpired()))) {
            stop->stopped = true;
            return rows; // the statement ends unread, its snapshot with it
        }
    }
    // An interrupt that the limit did not cause falls through and is thrown as an error.
    if (stepped == SQLITE_INTERRUPT && limit && limit->spent()) {
        stop->stopped = true;
        // the last row marked may have been stopped in the middle of its
        // test: the one before it was passed wholly
        if (walkMarks.passed - passedAtRow >= 2 && walksItsOrder(connection, sql))
            stop->passedRow = walkMarks.beforeLast;
        return rows;
    }
    if (stepped != SQLITE_DONE)
        throwSqliteError(db, QStringLiteral("Unable to fetch row"));
    return rows;
}

std::optional<bool> sqliteRunsWithin(const QSqlDatabase &db, const QString &sql, const QHash<QString, QVariant> &values,
                                     qint64 steps)
{
    sqlite3 *connection = sqliteConnection(db);
    if (!connection)
        return std::nullopt;
    QVector<QVariant> bound;
    StatementEnd end;
    prepareBound(db, connection, sql, values, end, bound);
    int stepped = SQLITE_ROW;
    bool spent = false;
    {
        // The limit lives in this block alone, so the handler is gone once the stepping ends;
        // spent carries its answer out.
        const SqliteStepLimit limit(db, steps);
        while ((stepped = sqlite3_step(end.statement)) == SQLITE_ROW) {
        }
        spent = limit.spent();
    }
    // A statement that ends before the handler's first call gives true, however small steps is.
    if (stepped == SQLITE_INTERRUPT && spent)
        return false;
    if (stepped != SQLITE_DONE)
        throwSqliteError(db, QStringLiteral("Unable to fetch row"));
    return true;
}
