#pragma once
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <functional>

// The schema is built by numbered migrations (schema/NNN_name.sql, carried
// inside the program). Each is applied once and recorded in schema_version;
// the migrations one set-up applies go in one transaction. Numbers land out
// of order and leave gaps, so a database is compared with the program by the
// set of migrations applied, never by the highest number alone.
struct Migration {
    int version = 0;
    QString name;
    QString sql; // as written, with {{ID}} for the row id column
};

QList<Migration> bundledMigrations();
int latestSchemaVersion();
// The highest migration applied to the database: 0 for an empty database.
int schemaVersion(const QSqlDatabase &db);
// The numbers of the migrations applied to the database.
QSet<int> appliedMigrations(const QSqlDatabase &db);

// How a database stands against the program's migrations.
struct SchemaState {
    QList<Migration> missing; // known to the program, not applied yet (in number order)
    QList<int> unknown;       // applied, but not known to the program (in number order)
    bool upToDate() const { return missing.isEmpty() && unknown.isEmpty(); }
};
SchemaState schemaState(const QSqlDatabase &db, const QList<Migration> &migrations = bundledMigrations());
// True when the database is one of ours: its schema_version records the
// first bundled migration under its own name. A foreign database, an empty
// file or a server database that init-db never filled is not. A read the
// database refuses (a user without rights on the tables, or without use of
// their schema) throws DbError saying so.
bool isProgramDatabase(const QSqlDatabase &db);
// True for a database of ours or one init-db may make its schema in: no
// tables but perhaps the migrations table a killed first run left.
bool mayHoldProgramSchema(const QSqlDatabase &db);
// Runs work in one transaction under the lock a set-up takes, so that a
// set-up of the same database running at this moment is seen before or
// after, never halfway; a migrate() inside it takes no lock of its own. A
// read-only connection, which can take no lock and set nothing up, is read
// as it is.
void underSetUpLock(const QSqlDatabase &db, const std::function<void()> &work);
// The message that refuses such a database, naming it.
QString notProgramDatabaseMessage(const QSqlDatabase &db);
// The message that refuses a database holding migrations the program does not know.
QString unknownMigrationsMessage(const QList<int> &unknown);
// The statements of a migration for the connection's engine: none when its
// first line names the other ("-- engine: postgresql"). A $$ ... $$ body and
// a CREATE TRIGGER up to its END are one statement each.
QStringList migrationStatements(const Migration &m, const QSqlDatabase &db);
// Applies every migration the database lacks, in number order, in one
// transaction under the set-up lock, and returns how many were applied; an
// up-to-date database is only read. `found` is told how the database stood
// when the lock was taken, before anything is applied (a set-up of another
// workstation that held it has finished by then); for an up-to-date database,
// as read. Throws DbError when a statement fails (nothing of the plan is
// kept) or when the database holds a migration the program does not know
// (nothing is applied).
int migrate(const QSqlDatabase &db, const QList<Migration> &migrations = bundledMigrations(),
            const std::function<void(const SchemaState &)> &found = {});
