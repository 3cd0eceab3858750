#pragma once
#include <QDeadlineTimer>
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>
#include <string>

#include "db/page_rows.h"

struct pg_conn;

// A statement run once on the PostgreSQL server, its rows read a part at a
// time as the grid scrolls: a cursor. Its read transaction lives on a
// session of its own, opened with the connection's login, and ends when the
// cursor goes (the session stays for the next cursor): the program's
// connection stays free for its writes, and the read snapshot is the
// cursor's alone. Qt's driver prepares every
// statement with bound values, and a cursor cannot be prepared, so it is
// declared through libpq with the values bound as parameters.
//
// The session is opened and the cursor declared and read up to its first
// rows in the background: the clerk sees the rows read otherwise meanwhile.
// It is planned to its last row, as the engine's own client runs the
// statement: one pass finds and sorts every row, and the steps after it
// come from the sorted rows (a cursor planned to its first rows walked the
// order past every row that does not match, far slower to the end).
//
// It is declared only while no transaction is open on the connection, so
// its rows are the ones the connection would read.
class PostgresCursor {
public:
    // The cursor for the statement, its named placeholders bound to values
    // (a name missing from values binds NULL), its first firstRows rows read
    // ahead; started now, or (later) once begin() or a read asks for it.
    // None where the connection is not a PostgreSQL one that is free now:
    // the caller reads otherwise.
    static std::unique_ptr<PostgresCursor> declare(const QString &connectionName, const QString &sql,
                                                   const QHash<QString, QVariant> &values, int firstRows,
                                                   bool later = false);
    // Ends the cursor's read transaction; its session is kept for the next
    // cursor of the same login (one at a time) where nothing is on the way.
    ~PostgresCursor();
    // Closes the session kept for the next cursor (the program's
    // connections close).
    static void endIdleSession();

    PostgresCursor(const PostgresCursor &) = delete;
    PostgresCursor &operator=(const PostgresCursor &) = delete;

    // Starts opening its session and finding its first rows, where it has
    // not yet: now, or once afterMs have passed (a begin without them, or a
    // read, then starts it at once). One that goes before it started opens
    // no session.
    void begin(int afterMs = 0);
    // Whether its first rows are there (or it could not be declared): a
    // read now does not wait for the server to find them.
    bool ready() const;
    // Whether its server is finding its first rows: not while its session
    // is still to be opened (or it was not begun).
    bool working() const;
    // The fields of its rows, names and types (waiting for its first rows);
    // none where it could not be declared.
    QSqlRecord shape();
    // The next rows, at most count, their values typed as Qt's driver types
    // them, those read ahead first; fewer where ends passed before the
    // server found the rest, which the next fetch goes on with. False,
    // reading nothing, where the cursor cannot be read (it could not be
    // declared, or the server refused).
    bool fetch(int count, PageRows &rows, QDeadlineTimer ends = QDeadlineTimer(QDeadlineTimer::Forever));
    // Whether every row was fetched.
    bool atEnd() const;
    // Passes over the next count rows (at least one), read otherwise
    // meanwhile, the last of them to last. False where it has fewer or
    // cannot be read.
    bool skip(int count, QVector<QVariant> &last);
    // Asks the server for the next count rows and returns at once: it finds
    // them while the clerk looks at the rows shown, and the next fetch takes
    // them. Nothing where rows asked before are still coming.
    void readAhead(int count);

private:
    struct Opening;
    explicit PostgresCursor(std::shared_ptr<Opening> opening);
    // The session once the cursor is declared (waiting for it); null where
    // it could not be.
    pg_conn *connection();
    // Asks the server for the next count rows in parts, returning at once.
    bool askParts(pg_conn *connection, int count);
    // Waits for the parts asked, until ends, and keeps those that came;
    // false where the server refused. The others stay asked.
    bool takeAhead(pg_conn *connection, QDeadlineTimer ends);
    // Whether the server's answer came by ends (waiting for it).
    static bool arrivedBy(pg_conn *connection, QDeadlineTimer ends);
    // Reads count more rows into ahead_; false where the server refused.
    bool readMore(pg_conn *connection, int count);

    std::shared_ptr<Opening> opening_; // the background work, until taken
    std::string login_;                // the session's, for keeping it
    bool begun_ = false;               // the background work was started
    pg_conn *connection_ = nullptr;    // the cursor's own session
    PageRows ahead_;                   // read and not yet fetched
    int askedAhead_ = 0;               // asked for and not yet taken
    bool inFlight_ = false;            // the server is still answering parts
    int partRows_ = 0;                 // the rows of each part asked
    bool ended_ = false;               // no rows after those in ahead_
};
