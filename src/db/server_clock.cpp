/*
 * Gives the server's time from a query, or a pinned moment without one. The pin is a single static
 * value that pin() and TransactionMoment write and WaktuServer reads.
 */
#include "db/server_clock.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/dialect.h"

#include <QSqlQuery>

namespace {
QDateTime &pinned()
{
    static QDateTime moment;
    return moment;
}
} // namespace

QDateTime WaktuServer()
{
    if (pinned().isValid())
        return pinned();
    const QSqlDatabase db = recordDb();
    QSqlQuery q = runSql(db, dialect::serverNow(engineOf(db)));
    if (!q.next())
        throw DbError(QStringLiteral("Server tidak memberi waktu"));
    const QVariant v = q.value(0);
    // Text must match this form exactly; other text gives an invalid time and throws below.
    QDateTime t = v.typeId() == QMetaType::QDateTime
                      ? v.toDateTime()
                      : QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid())
        throw DbError(QStringLiteral("Waktu server tidak terbaca: %1").arg(v.toString()));
    return t;
}

namespace server_clock {
void pin(const QDateTime &moment)
{
    pinned() = moment;
}

TransactionMoment::TransactionMoment()
{
    if (pinned().isValid() || engineOf(recordDb()) != Engine::PostgreSQL)
        return;
    pinned() = WaktuServer();
    held_ = true;
}

TransactionMoment::~TransactionMoment()
{
    // Only the object that set the pin clears it, so one made under an existing pin leaves that
    // pin standing.
    if (held_)
        pinned() = QDateTime();
}
} // namespace server_clock
