/*
 * Keeps prepared queries in one static map, by connection name and then by statement text. A
 * KeptStatements opens its connection's entry and erases it on destruction; runKept fills the
 * entry on demand.
 */
#include "db/kept_statements.h"

#include "db/db_error.h"
#include "db/dialect.h"
#include "db/typed_text.h"

#include <map>
#include <memory>

namespace {

using Statements = std::map<QString, std::unique_ptr<QSqlQuery>>; // by text

std::map<QString, Statements> &kept() // by connection
{
    static std::map<QString, Statements> statements;
    return statements;
}

} // namespace

KeptStatements::KeptStatements(const QSqlDatabase &db)
{
    // A nested object on the same connection leaves connection_ empty, so only the outer one
    // erases the entry.
    if (engineOf(db) == Engine::PostgreSQL && !kept().contains(db.connectionName())) {
        connection_ = db.connectionName();
        kept()[connection_];
    }
}

KeptStatements::~KeptStatements()
{
    if (!connection_.isEmpty())
        kept().erase(connection_);
}

QSqlQuery &runKept(QSqlQuery &own, const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    const auto statements = kept().find(db.connectionName());
    if (statements == kept().end() || values.isEmpty()) {
        own = runSql(db, sql, values);
        return own;
    }
    std::unique_ptr<QSqlQuery> &query = statements->second[sql];
    if (!query) {
        // Stored only after preparing succeeds; if that throws, the slot stays null and the next
        // call prepares again.
        auto prepared = std::make_unique<QSqlQuery>(db);
        prepareOrThrow(*prepared, sql);
        query = std::move(prepared);
    }
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, bindableValue(values[i]));
    execOrThrow(*query);
    return *query;
}
