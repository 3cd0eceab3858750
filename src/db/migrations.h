#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The schema is built by numbered migrations (schema/NNN_name.sql, carried
// inside the program). Each is applied once, in its own transaction, and
// recorded in schema_version.
struct Migration {
    int version = 0;
    QString name;
    QString sql; // as written, with {{ID}} for the row id column
};

QList<Migration> bundledMigrations();
int latestSchemaVersion();
// The version of the database: 0 for an empty database.
int schemaVersion(const QSqlDatabase &db);
// The statements of a migration for the connection's engine.
QStringList migrationStatements(const Migration &m, const QSqlDatabase &db);
// Brings the database up to the program's version and returns how many
// migrations were applied; an up-to-date database is only read. Throws DbError when a statement fails (that
// migration is rolled back whole) or when the database is newer than the
// program.
int migrate(const QSqlDatabase &db, const QList<Migration> &migrations = bundledMigrations());
