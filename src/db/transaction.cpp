#include "db/transaction.h"

#include "db/db_error.h"
#include "db/db_error_texts.h"
#include "db/dialect.h"
#include "db/table_columns.h"

#include <QHash>
#include <QSqlQuery>

namespace {

// Open guards per connection name; the program has one thread.
QHash<QString, int> &depth()
{
    static QHash<QString, int> d;
    return d;
}

// Connections whose transaction an inner guard abandoned: it may not commit.
QHash<QString, bool> &doomed()
{
    static QHash<QString, bool> d;
    return d;
}

// Failed statements per connection, freed when its transaction has ended.
QHash<QString, QList<QSqlQuery>> &keptFailed()
{
    static QHash<QString, QList<QSqlQuery>> k;
    return k;
}

} // namespace

Transaction::Transaction(const QSqlDatabase &db)
    : db_(db)
{
    int &level = depth()[db_.connectionName()];
    if (level == 0) {
        runSql(db_, dialect::beginTransaction(engineOf(db_)));
        outermost_ = true;
        doomed().remove(db_.connectionName());
    }
    ++level;
}

Transaction::~Transaction()
{
    int &level = depth()[db_.connectionName()];
    --level;
    if (done_)
        return;
    if (outermost_) {
        QSqlQuery q(db_);
        q.exec(QStringLiteral("ROLLBACK"));
        forgetTableColumns(); // a table changed inside is as it was
        keptFailed().remove(db_.connectionName());
    } else {
        doomed()[db_.connectionName()] = true;
    }
}

void Transaction::commit()
{
    if (done_)
        return;
    if (outermost_) {
        if (doomed().value(db_.connectionName()))
            throw DbError(QStringLiteral("Transaksi dibatalkan: sebagian langkahnya gagal"));
        runSql(db_, QStringLiteral("COMMIT"));
        keptFailed().remove(db_.connectionName());
    }
    done_ = true;
}

bool Transaction::isActive(const QSqlDatabase &db)
{
    return depth().value(db.connectionName()) > 0;
}

void Transaction::keepFailedUntilEnd(const QSqlQuery &query)
{
    const QSqlDatabase db = connectionOfDriver(query.driver());
    if (engineOf(db) == Engine::PostgreSQL && isActive(db))
        keptFailed()[db.connectionName()].append(query);
}
