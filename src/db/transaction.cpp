#include "db/transaction.h"

#include "db/db_error.h"
#include "db/dialect.h"

#include <QHash>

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
    }
    done_ = true;
}

bool Transaction::isActive(const QSqlDatabase &db)
{
    return depth().value(db.connectionName()) > 0;
}
