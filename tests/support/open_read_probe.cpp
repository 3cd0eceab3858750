/*
 * Tells from a second connection whether the program's user and record connections can start a new
 * write. On PostgreSQL the constructor notes the server process of each, and held() later asks for
 * their state. On SQLite held() saves from the second connection first, then tries to start a
 * write on each of the two. An empty answer means neither is held up.
 */
#include "open_read_probe.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/transaction.h"

#include <QSqlQuery>

OpenReadProbe::OpenReadProbe(const TestDatabase &database)
    : other_(database)
    , engine_(database.engine())
{
    if (engine_ != Engine::PostgreSQL || !other_.error().isEmpty())
        return;
    for (const QSqlDatabase &db : {userDb(), recordDb()}) {
        QSqlQuery q = runSql(db, QStringLiteral("SELECT pg_backend_pid()"));
        backends_ << (q.next() ? q.value(0).toLongLong() : 0);
    }
}

QString OpenReadProbe::held() const
{
    if (engine_ == Engine::PostgreSQL) {
        QSqlQuery q = runSql(other_.db(), QStringLiteral("SELECT pid, state FROM pg_stat_activity WHERE pid IN (?, ?)"),
                             {backends_.value(0), backends_.value(1)});
        QStringList busy;
        while (q.next())
            if (q.value(1).toString() != QLatin1String("idle"))
                busy << QStringLiteral("backend %1 is %2").arg(q.value(0).toString(), q.value(1).toString());
        return busy.join(QStringLiteral(", "));
    }
    // the other workstation saves; a connection still on the state before
    // that cannot start a write
    runSql(other_.db(), QStringLiteral("INSERT INTO tabjalan (KODE, NMJLN) VALUES (-1, 'probe')"));
    runSql(other_.db(), QStringLiteral("DELETE FROM tabjalan WHERE KODE = -1"));
    for (const QSqlDatabase &db : {userDb(), recordDb()}) {
        try {
            Transaction write(db); // rolled back: it only has to start
        } catch (const DbBusy &) {
            return db.connectionName() + QStringLiteral(" reads an old state of the database");
        }
    }
    return QString();
}
