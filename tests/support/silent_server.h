#pragma once
#include "db/connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A loopback port that takes connections (the kernel completes them) but
// never says a word: a database server that hangs.
class SilentServer {
public:
    SilentServer()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr *>(&addr), len) == 0 && ::listen(fd_, 8) == 0
            && ::getsockname(fd_, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
            port_ = ntohs(addr.sin_port);
    }
    ~SilentServer()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    // 0 when no port could be had.
    int port() const { return port_; }
    // PostgreSQL settings that lead here.
    ConnectionSettings settings() const
    {
        ConnectionSettings s;
        s.protocol = QStringLiteral("postgresql");
        s.hostname = QStringLiteral("127.0.0.1:%1").arg(port_);
        s.databasename = QStringLiteral("pajak");
        s.username = QStringLiteral("pajak");
        return s;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};
