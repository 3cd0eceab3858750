#include "db/migrations.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/db_error_texts.h"
#include "db/dialect.h"
#include "db/table_columns.h"
#include "db/transaction.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

QList<Migration> bundledMigrations()
{
    QList<Migration> list;
    static const QRegularExpression fileName(QStringLiteral("^(\\d{3})_(.+)\\.sql$"));
    QDirIterator it(QStringLiteral(":/schema"), {QStringLiteral("*.sql")}, QDir::Files);
    while (it.hasNext()) {
        it.next();
        const auto match = fileName.match(it.fileName());
        if (!match.hasMatch())
            continue;
        QFile f(it.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        list.append({match.captured(1).toInt(), match.captured(2), QString::fromUtf8(f.readAll())});
    }
    std::sort(list.begin(), list.end(), [](const Migration &a, const Migration &b) { return a.version < b.version; });
    return list;
}

int latestSchemaVersion()
{
    const QList<Migration> all = bundledMigrations();
    return all.isEmpty() ? 0 : all.last().version;
}

namespace {

// A set-up (the making of the table that records the migrations and every
// migration it lacks) runs whole under this lock: of two workstations setting
// up one database at one moment, one waits for the other's set-up.
const QString kMigrationScope = QStringLiteral("schema_version");

bool hasVersionTable(const QSqlDatabase &db)
{
    return db.tables().contains(QStringLiteral("schema_version"), Qt::CaseInsensitive);
}

QString numbered(int version)
{
    return QStringLiteral("%1").arg(version, 3, 10, QLatin1Char('0'));
}

} // namespace

int schemaVersion(const QSqlDatabase &db)
{
    if (!hasVersionTable(db))
        return 0;
    QSqlQuery q = runSql(db, QStringLiteral("SELECT MAX(version) FROM schema_version"));
    return q.next() ? q.value(0).toInt() : 0;
}

QSet<int> appliedMigrations(const QSqlDatabase &db)
{
    QSet<int> applied;
    if (!hasVersionTable(db))
        return applied;
    QSqlQuery q = runSql(db, QStringLiteral("SELECT version FROM schema_version"));
    while (q.next())
        applied.insert(q.value(0).toInt());
    return applied;
}

SchemaState schemaState(const QSqlDatabase &db, const QList<Migration> &migrations)
{
    SchemaState state;
    QSet<int> applied = appliedMigrations(db);
    for (const Migration &m : migrations) {
        if (!applied.remove(m.version))
            state.missing << m;
    }
    state.unknown = applied.values();
    std::sort(state.unknown.begin(), state.unknown.end());
    std::sort(state.missing.begin(), state.missing.end(),
              [](const Migration &a, const Migration &b) { return a.version < b.version; });
    return state;
}

namespace {

// PostgreSQL's undefined_column; SQLite has no code of its own for it.
bool lacksColumn(const QSqlError &error)
{
    return error.nativeErrorCode() == QLatin1String("42703")
           || error.databaseText().contains(QLatin1String("no such column"), Qt::CaseInsensitive);
}

// Whether schema_version has the columns the program writes: another
// application may keep a table of that name with columns of its own. A read
// refused for another reason (a user without rights on it) is told as what
// it is.
bool versionTableIsOurs(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT version, name, applied_at FROM schema_version WHERE 1 = 0")))
        return true;
    if (lacksColumn(q.lastError()))
        return false;
    throwQueryError(q);
}

// A user the administrator gave no use of the program's schema (USAGE on
// public revoked) finds none of its tables: the server answers as though
// they were not there, while its catalogue still lists them. Refused as the
// rights it lacks, as a table refused is; the reason in the server's terms
// goes to the log.
void requireSchemaUse(const QSqlDatabase &db)
{
    if (engineOf(db) != Engine::PostgreSQL)
        return;
    QSqlQuery q = runSql(db, QStringLiteral("SELECT current_schema()"));
    if (!q.next() || !q.value(0).isNull())
        return;
    const QSqlError refused(
        QString(),
        QStringLiteral("permission denied: user %1 has USAGE on no schema of its search_path").arg(db.userName()),
        QSqlError::StatementError, QStringLiteral("42501"));
    throw DbError(explainDbError(refused, db));
}

} // namespace

bool isProgramDatabase(const QSqlDatabase &db)
{
    requireSchemaUse(db);
    const QList<Migration> all = bundledMigrations();
    if (all.isEmpty() || !hasVersionTable(db) || !versionTableIsOurs(db))
        return false;
    QSqlQuery q = runSql(db, QStringLiteral("SELECT name FROM schema_version WHERE version = ?"),
                         {all.first().version});
    return q.next() && q.value(0).toString() == all.first().name;
}

void underSetUpLock(const QSqlDatabase &db, const std::function<void()> &work)
{
    if (isReadOnlyConnection(db)) {
        work();
        return;
    }
    Transaction tx(db);
    dialect::lockScope(db, kMigrationScope);
    work();
    tx.commit();
}

bool mayHoldProgramSchema(const QSqlDatabase &db)
{
    if (isProgramDatabase(db))
        return true;
    if (hasVersionTable(db) && !versionTableIsOurs(db))
        return false;
    for (const QString &table : db.tables()) {
        if (!table.startsWith(QLatin1String("sqlite_"))
            && table.compare(QLatin1String("schema_version"), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

QString notProgramDatabaseMessage(const QSqlDatabase &db)
{
    return QStringLiteral("Bukan database program ini: %1 tidak memuat versi skema program, dan tidak diubah. "
                          "Database dibuat dengan perintah \"belunor init-db\".")
        .arg(databaseWhere(db));
}

QString unknownMigrationsMessage(const QList<int> &unknown)
{
    QStringList numbers;
    for (int version : unknown)
        numbers << numbered(version);
    return QStringLiteral("Database ini memuat migrasi yang tidak dikenal program (%1): database lebih baru "
                          "dari program. Pakai program yang lebih baru.")
        .arg(numbers.join(QStringLiteral(", ")));
}

namespace {

// A migration whose first line is "-- engine: postgresql" (or sqlite) holds
// statements of that engine alone; on the other it is recorded with none.
bool forOtherEngine(const Migration &m, Engine engine)
{
    static const QString mark = QStringLiteral("-- engine: ");
    const QString first = m.sql.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (!first.startsWith(mark))
        return false;
    const QString wanted = first.mid(mark.size()).trimmed().toLower();
    return wanted != (engine == Engine::PostgreSQL ? QLatin1String("postgresql") : QLatin1String("sqlite"));
}

} // namespace

QStringList migrationStatements(const Migration &m, const QSqlDatabase &db)
{
    QStringList statements;
    if (forOtherEngine(m, engineOf(db)))
        return statements;
    QString current;
    // the ';' inside a $$ ... $$ body or a trigger's BEGIN ... END do not end
    // the statement
    bool inDollarBody = false, inTriggerBody = false;
    const QString id = dialect::idColumn(engineOf(db));
    for (const QString &rawLine : m.sql.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        const bool inBody = inDollarBody || inTriggerBody;
        if (!inBody && (line.isEmpty() || line.startsWith(QLatin1String("--"))))
            continue;
        current += line + QLatin1Char('\n');
        if (line.count(QLatin1String("$$")) % 2 == 1)
            inDollarBody = !inDollarBody;
        if (!inDollarBody && current.startsWith(QLatin1String("CREATE TRIGGER"), Qt::CaseInsensitive))
            inTriggerBody = !line.startsWith(QLatin1String("END"), Qt::CaseInsensitive);
        if (!inDollarBody && !inTriggerBody && line.endsWith(QLatin1Char(';'))) {
            current.chop(2); // the ';' and the line break
            statements << current.replace(QLatin1String("{{ID}}"), id);
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.replace(QLatin1String("{{ID}}"), id);
    return statements;
}

namespace {

// Tells `found` how the database stands; one holding a migration the
// program does not know is refused after that, with nothing applied.
void report(const SchemaState &state, const std::function<void(const SchemaState &)> &found)
{
    if (found)
        found(state);
    if (!state.unknown.isEmpty())
        throw DbError(unknownMigrationsMessage(state.unknown));
}

void apply(const QSqlDatabase &db, const Migration &m)
{
    for (const QString &statement : migrationStatements(m, db)) {
        QSqlQuery q(db);
        const bool done = q.exec(statement);
        forgetTableColumns();
        if (!done)
            throw DbError(QStringLiteral("Migrasi %1_%2 gagal: %3").arg(numbered(m.version), m.name, queryFailure(q)));
    }
    runSql(db, QStringLiteral("INSERT INTO schema_version (version, name, applied_at) VALUES (?, ?, ?)"),
           {m.version, m.name, QDateTime::currentDateTime()});
}

} // namespace

int migrate(const QSqlDatabase &db, const QList<Migration> &migrations,
            const std::function<void(const SchemaState &)> &found)
{
    // An up-to-date database is only read: a read-only one opens too, and
    // nothing is locked or written.
    const SchemaState before = schemaState(db, migrations);
    if (before.missing.isEmpty() || !before.unknown.isEmpty()) {
        report(before, found);
        return 0;
    }
    // Another workstation may be setting up at this moment: the lock is taken
    // once for the whole plan, so this one waits for the other's set-up and
    // then applies only what it still finds missing, or nothing.
    Transaction tx(db);
    dialect::lockScope(db, kMigrationScope);
    const SchemaState now = schemaState(db, migrations);
    report(now, found);
    if (!now.missing.isEmpty())
        runSql(db, QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY, "
                                  "name VARCHAR(200), applied_at TIMESTAMP)"));
    for (const Migration &m : now.missing)
        apply(db, m);
    tx.commit();
    // an upgrade may have filled tables of a database in use; init-db
    // analyses a new one after all it writes
    const int applied = int(now.missing.size());
    if (applied > 0 && applied < migrations.size())
        dialect::refreshStatistics(db);
    return applied;
}
