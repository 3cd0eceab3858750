#pragma once
#include <QSqlDatabase>

class QSqlQuery;

// RAII transaction on one connection. The outermost guard begins and commits;
// guards opened inside it join it, so a routine such as the audit insert runs
// inside its caller's transaction. Leaving the scope without commit() (an
// exception, an early return) rolls back everything.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

    // True while a guard is open on the connection.
    static bool isActive(const QSqlDatabase &db);

    // Keeps a statement that failed inside the open transaction until the
    // transaction has ended: PostgreSQL refuses to free a prepared statement
    // in an aborted transaction, and its driver would log the refusal.
    static void keepFailedUntilEnd(const QSqlQuery &query);

private:
    QSqlDatabase db_;
    bool outermost_ = false;
    bool done_ = false;
};
