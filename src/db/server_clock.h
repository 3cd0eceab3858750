#pragma once
#include <QDateTime>

// The database server's date and time: the source of every "today" the
// system computes with or stores. It asks the server on every call, on
// conn_record. Tests pin it to a fixed moment.
QDateTime WaktuServer();

namespace server_clock {
void pin(const QDateTime &moment); // an invalid moment unpins
}
