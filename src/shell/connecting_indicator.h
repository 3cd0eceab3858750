#pragma once
#include <QString>

// While a connection is being made, which can take as long as the connect
// timeout: the wait cursor, and "Menghubungkan ke server..." in the
// connection panel of the main window, drawn at once. Both go back when the
// object ends; the caller then writes the outcome.
class ConnectingIndicator {
public:
    static const char *const kText;

    ConnectingIndicator();
    ~ConnectingIndicator();
    ConnectingIndicator(const ConnectingIndicator &) = delete;
    ConnectingIndicator &operator=(const ConnectingIndicator &) = delete;

private:
    QString before_;
};
