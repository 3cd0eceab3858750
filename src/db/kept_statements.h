#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// Qt's PostgreSQL driver sends PREPARE, EXECUTE and DEALLOCATE for every
// statement with bound values, three round trips where a long run of writes
// needs one. While a KeptStatements lives for a PostgreSQL connection,
// runKept prepares each statement text once there and runs it again with new
// values. Made outside the run's transaction, so that the statements are
// freed after it ends, even when it failed.
class KeptStatements {
public:
    explicit KeptStatements(const QSqlDatabase &db);
    ~KeptStatements();
    KeptStatements(const KeptStatements &) = delete;
    KeptStatements &operator=(const KeptStatements &) = delete;

private:
    QString connection_;
};

// runSql, but on the kept statement of its text where db keeps them; the
// query that ran: the kept one, or `own`, which runs it where none is kept.
// For a statement whose result the caller reads at once: running the same
// text again replaces it.
QSqlQuery &runKept(QSqlQuery &own, const QSqlDatabase &db, const QString &sql, const QVariantList &values);
