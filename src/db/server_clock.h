#pragma once
#include <QDateTime>

// The database server's date and time: the source of every "today" the
// system computes with or stores. It asks the server on every call, on
// conn_record. Tests pin it to a fixed moment.
QDateTime WaktuServer();

namespace server_clock {
void pin(const QDateTime &moment); // an invalid moment unpins

// Inside one PostgreSQL transaction the server's time is the moment the
// transaction began, so a long run there asks for it once: while a
// TransactionMoment lives, WaktuServer gives that first answer again. Made
// after the run's transaction began; a clock pinned already stays as it is.
class TransactionMoment {
public:
    TransactionMoment();
    ~TransactionMoment();
    TransactionMoment(const TransactionMoment &) = delete;
    TransactionMoment &operator=(const TransactionMoment &) = delete;

private:
    bool held_ = false;
};
} // namespace server_clock
