#include "db/migrations.h"

#include "db/db_error.h"
#include "db/dialect.h"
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

int schemaVersion(const QSqlDatabase &db)
{
    if (!db.tables().contains(QStringLiteral("schema_version"), Qt::CaseInsensitive))
        return 0;
    QSqlQuery q = runSql(db, QStringLiteral("SELECT MAX(version) FROM schema_version"));
    return q.next() ? q.value(0).toInt() : 0;
}

QStringList migrationStatements(const Migration &m, const QSqlDatabase &db)
{
    QStringList statements;
    QString current;
    const QString id = dialect::idColumn(engineOf(db));
    for (const QString &rawLine : m.sql.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        current += line + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            current.chop(2); // the ';' and the line break
            statements << current.replace(QLatin1String("{{ID}}"), id);
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.replace(QLatin1String("{{ID}}"), id);
    return statements;
}

int migrate(const QSqlDatabase &db, const QList<Migration> &migrations)
{
    // An up-to-date database is only read: a read-only one opens too, and
    // nothing is locked or written.
    const int latestKnown = migrations.isEmpty() ? 0 : migrations.last().version;
    const int before = schemaVersion(db);
    if (latestKnown > 0 && before == latestKnown)
        return 0;
    runSql(db, QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY, "
                              "name VARCHAR(200), applied_at TIMESTAMP)"));
    const int latest = migrations.isEmpty() ? 0 : migrations.last().version;
    int applied = 0;
    for (const Migration &m : migrations) {
        Transaction tx(db);
        // Another workstation may be upgrading at the same moment.
        dialect::lockScope(db, QStringLiteral("schema_version"));
        const int current = schemaVersion(db);
        if (current > latest)
            throw DbError(QStringLiteral("Database ini versi %1, lebih baru dari program (versi %2). "
                                         "Pakai program yang lebih baru.")
                              .arg(current)
                              .arg(latest));
        if (m.version <= current)
            continue;
        for (const QString &statement : migrationStatements(m, db)) {
            QSqlQuery q(db);
            if (!q.exec(statement))
                throw DbError(QStringLiteral("Migrasi %1_%2 gagal: %3")
                                  .arg(m.version, 3, 10, QLatin1Char('0'))
                                  .arg(m.name, queryFailure(q)));
        }
        runSql(db, QStringLiteral("INSERT INTO schema_version (version, name, applied_at) VALUES (?, ?, ?)"),
               {m.version, m.name, QDateTime::currentDateTime()});
        tx.commit();
        ++applied;
    }
    if (migrations.isEmpty() && schemaVersion(db) > 0)
        throw DbError(QStringLiteral("Database lebih baru dari program."));
    // an upgrade may have filled tables of a database in use; init-db
    // analyses a new one after all it writes
    if (applied > 0 && before > 0)
        dialect::refreshStatistics(db);
    return applied;
}
