/*
 * Answers column lookups from a cache hung on each connection's driver and asks the database on a
 * miss. The caches share one generation number: forgetting only raises it, and a cache empties
 * itself at its next lookup once its own number differs.
 */
#include "db/table_columns.h"

#include <QHash>
#include <QObject>
#include <QSqlDriver>
#include <QStringList>

#include <atomic>

namespace {

std::atomic<int> schemaGeneration{0};

// Kept on the driver, so it ends with its connection and a connection opened
// again under the same name asks afresh.
class ColumnCache : public QObject {
public:
    using QObject::QObject;
    int generation = -1;
    QHash<QString, QSqlRecord> tables;
};

} // namespace

QSqlRecord tableColumns(const QSqlDatabase &db, const QString &table)
{
    QSqlDriver *driver = db.driver();
    if (!driver || !db.isOpen())
        return db.record(table);
    auto *cache = driver->findChild<ColumnCache *>(QString(), Qt::FindDirectChildrenOnly);
    if (!cache)
        cache = new ColumnCache(driver);
    const int generation = schemaGeneration.load();
    if (cache->generation != generation) {
        cache->tables.clear();
        cache->generation = generation;
    }
    // The key is the name exactly as passed, so "wpr" and "WPR" are asked for and kept separately.
    const auto known = cache->tables.constFind(table);
    if (known != cache->tables.constEnd())
        return *known;
    const QSqlRecord columns = db.record(table);
    if (!columns.isEmpty())
        cache->tables.insert(table, columns);
    return columns;
}

void forgetTableColumns()
{
    ++schemaGeneration;
}

void forgetTableColumnsAfter(const QString &sql)
{
    static const QStringList changing{QStringLiteral("ALTER"), QStringLiteral("CREATE"), QStringLiteral("DROP"),
                                      QStringLiteral("ROLLBACK")};
    // Leading blanks are skipped and letter case ignored, so "  drop index x" counts, while a DROP
    // later in the statement does not.
    const QStringView text = QStringView(sql).trimmed();
    for (const QString &word : changing)
        if (text.startsWith(word, Qt::CaseInsensitive)) {
            forgetTableColumns();
            return;
        }
}
