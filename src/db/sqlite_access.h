#pragma once
#include <QDeadlineTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>

// What the program does on a SQLite connection through SQLite's own
// interface, beside Qt's driver: the driver spends more on each bound value
// and each value read (it files every value twice on the way) than SQLite
// spends on the statement. Bulk inserts and a grid's pages use these.

struct sqlite3;
struct sqlite3_stmt;

// SQLite's connection under a connection of Qt's SQLite driver; null for any
// other driver or a closed connection.
sqlite3 *sqliteConnection(const QSqlDatabase &db);

// Binds value to the statement's parameter at position as Qt's driver binds
// it (a text as text, a number as a number, a null as NULL); SQLite's result
// code. A text or bytes are read in place: value stays until the statement
// has run.
int bindSqliteValue(sqlite3_stmt *statement, int position, const QVariant &value);

// Throws the DbError Qt's driver would give for the connection's last error.
[[noreturn]] void throwSqliteError(const QSqlDatabase &db, const QString &what);

// How a reading by sqliteRows may end before its last row, and where it
// stood then.
struct SqliteRowsStop {
    // asked after each row with the rows read so far: the reading ends there
    std::function<bool(int rowsRead)> afterRow;
    // the reading ends once this is past: after a row, or between two (the
    // statement is stopped while it passes rows that do not match)
    std::optional<QDeadlineTimer> ends;
    // whether the reading ended early
    bool stopped = false;
    // where ends stopped a statement between rows, one that walks its
    // order (sorts nothing) and marks each row it passes (walkMarkCall):
    // the mark of the last row it passed wholly, past the last row read;
    // none where it passed none
    std::optional<qint64> passedRow;
};

// Runs sql, with named placeholders bound to values (by the name in lower
// case, as bindableValue gives them; a missing name binds NULL), and reads
// every row, each value typed as Qt's driver types it. The statement ends
// when its rows are read, its read snapshot with it. None where db is no
// open SQLite connection of Qt's driver. Throws DbError. With stop, the
// reading may end early, as it says.
std::optional<QVector<QVector<QVariant>>> sqliteRows(const QSqlDatabase &db, const QString &sql,
                                                     const QHash<QString, QVariant> &values,
                                                     SqliteRowsStop *stop = nullptr);

// A condition that holds for every row and marks it, by the value of the
// expression (an integer: a row id), as passed: a statement that holds it
// first among its conditions tells sqliteRows where it stood when stopped.
// Every connection of the program has it (addWalkMark).
QString walkMarkCall(const QString &rowId);
void addWalkMark(const QSqlDatabase &db);

// Whether sql, bound as sqliteRows binds it, runs to its end within about
// steps of SQLite's machine (its rows are not kept): false where it was
// stopped there. None where db is no open SQLite connection of Qt's driver.
// Throws DbError.
std::optional<bool> sqliteRunsWithin(const QSqlDatabase &db, const QString &sql, const QHash<QString, QVariant> &values,
                                     qint64 steps);

// While it lives, SQLite's machine on the connection under db is stopped
// (the statement running fails as interrupted) after about steps of it, or
// where goOn, asked every thousand steps with the steps so far, says so,
// however the statement is run (through Qt's driver too); spent() tells
// whether it was. Nothing on any other connection.
class SqliteStepLimit {
public:
    SqliteStepLimit(const QSqlDatabase &db, qint64 steps);
    SqliteStepLimit(const QSqlDatabase &db, std::function<bool(qint64 steps)> goOn);
    ~SqliteStepLimit();
    SqliteStepLimit(const SqliteStepLimit &) = delete;
    SqliteStepLimit &operator=(const SqliteStepLimit &) = delete;
    bool spent() const { return stopped_; }

private:
    static int check(void *limit);
    sqlite3 *connection_;
    std::function<bool(qint64)> goOn_;
    qint64 steps_ = 0;
    bool stopped_ = false;
};
