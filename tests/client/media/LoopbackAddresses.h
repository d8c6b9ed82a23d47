#pragma once
// Loopback addresses of this test process alone (127.x.y.n with x.y from the process id), so
// that tests running side by side never meet on the peer ports, and a raw socket bound to one of
// them to play a partner or a stranger.

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace mediatest {

inline std::string LoopbackAddress(int n)
{
    auto pid = unsigned(getpid());
    return "127." + std::to_string((pid >> 8) & 0xFF) + "." + std::to_string(pid & 0xFF) + "." + std::to_string(n);
}

// A blocking TCP socket of the system, bound to from; closed when it goes.
class RawSocket
{
public:
    explicit RawSocket(const std::string& from)
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sa = Address(from, 0);
        bind(m_fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    }
    ~RawSocket()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    bool Connect(const std::string& to, unsigned port)
    {
        sockaddr_in sa = Address(to, port);
        return connect(m_fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
    }
    bool Listen(unsigned port, const std::string& at)
    {
        close(m_fd);
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in sa = Address(at, port);
        return bind(m_fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0 && listen(m_fd, 5) == 0;
    }
    // A connection waits in the backlog now (without taking it).
    bool HasPendingConnection() const
    {
        fd_set set;
        FD_ZERO(&set);
        FD_SET(m_fd, &set);
        timeval none{};
        return select(m_fd + 1, &set, nullptr, nullptr, &none) > 0;
    }
    // What arrives until the peer closes or max bytes came.
    std::string ReceiveUntilClosed(size_t max = 1 << 20)
    {
        std::string got;
        char buffer[4096];
        while (got.size() < max) {
            ssize_t n = recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            got.append(buffer, size_t(n));
        }
        return got;
    }
    // Adds what has arrived to got without waiting; true once the peer has closed the connection.
    // For a test whose program runs on the test's own thread, which a blocking receive would stop.
    bool TakeArrived(std::string& got)
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0)
                got.append(buffer, size_t(n));
            else
                return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
        }
    }
    bool Send(const std::string& bytes) { return send(m_fd, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size()); }
    int fd() const { return m_fd; }

private:
    static sockaddr_in Address(const std::string& text, unsigned port)
    {
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(uint16_t(port));
        inet_pton(AF_INET, text.c_str(), &sa.sin_addr);
        return sa;
    }
    int m_fd = -1;
};

} // namespace mediatest
