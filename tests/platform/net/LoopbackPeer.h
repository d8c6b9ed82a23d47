#pragma once
// The far end of a test connection, on plain POSIX sockets so that it shares no code with what
// it tests: a listener on 127.0.0.1 and the connections it accepts.

#include "testing/support/Deadline.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

class PeerConnection
{
public:
    explicit PeerConnection(int fd = -1) : m_fd(fd)
    {
        if (m_fd >= 0) {
            int on = 1;
            ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
        }
    }
    ~PeerConnection() { close(); }
    PeerConnection(PeerConnection&& other) noexcept : m_fd(other.m_fd), m_in(std::move(other.m_in))
    {
        other.m_fd = -1;
    }
    PeerConnection& operator=(PeerConnection&& other) noexcept
    {
        if (this != &other) {
            close();
            m_fd = other.m_fd;
            m_in = std::move(other.m_in);
            other.m_fd = -1;
        }
        return *this;
    }

    bool valid() const { return m_fd >= 0; }
    int fd() const { return m_fd; }

    // Sends every byte (waiting for room as needed, at most 10 s in all).
    bool send(const std::string& bytes)
    {
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n > 0) {
                done += size_t(n);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                pollfd p{m_fd, POLLOUT, 0};
                if (::poll(&p, 1, win::test::ScaledMs(10000)) <= 0)
                    return false;
                continue;
            }
            return false;
        }
        return true;
    }

    // Takes what has arrived, without waiting; false once the other side closed and all was read.
    bool poll()
    {
        char buffer[65536];
        for (;;) {
            ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                m_in.append(buffer, size_t(n));
                continue;
            }
            if (n == 0)
                m_closed = true;
            return !m_closed;
        }
    }
    // Everything received so far (poll() adds to it).
    std::string& received() { return m_in; }
    bool closedByOtherSide() const { return m_closed; }

    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    // Ends the connection with a reset instead of an orderly close.
    void reset()
    {
        linger l{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        close();
    }
    void shutdownSend() { ::shutdown(m_fd, SHUT_WR); }

private:
    int m_fd = -1;
    std::string m_in;
    bool m_closed = false;
};

class LoopbackListener
{
public:
    explicit LoopbackListener(int receiveBuffer = 0)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int on = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (receiveBuffer)
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_fd, 16);
        socklen_t n = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &n);
        m_port = ntohs(a.sin_port);
    }
    ~LoopbackListener()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    uint16_t port() const { return m_port; }
    // Host-order port; network-order helpers for the code under test.
    uint16_t portNet() const { return htons(m_port); }
    static uint32_t loopback() { return htonl(INADDR_LOOPBACK); }

    // A connection waits to be accepted.
    bool pending() const
    {
        pollfd p{m_fd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }

    // Accepts one connection that is already waiting or comes within 10 s (stretched by the
    // deadline factor).
    PeerConnection accept()
    {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, win::test::ScaledMs(10000)) <= 0)
            return PeerConnection();
        return PeerConnection(::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC));
    }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
};

// A port on 127.0.0.1 where nothing listens (bound and closed again).
inline uint16_t unusedLoopbackPort()
{
    LoopbackListener l;
    uint16_t port = l.port();
    l.close();
    return port;
}
