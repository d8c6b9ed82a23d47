#include "server/session/ServerConnection.h"

#include "server/wire/FrameLayer.h"
#include "server/wire/WireWriter.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zxserver {

namespace {

bool wouldBlock()
{
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

} // namespace

std::unique_ptr<ServerConnection> ServerConnection::accept(int listenFd, int id, ServerLog& log,
                                                           bool sequenced, ClosedHook closed)
{
    sockaddr_in from{};
    socklen_t n = sizeof from;
    // A connection stays the server's alone: a started program that held it would keep it open
    // after the server closed it.
    int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&from), &n, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0)
        return nullptr;
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    uint8_t peer[4];
    std::memcpy(peer, &from.sin_addr.s_addr, sizeof peer);
    return std::make_unique<ServerConnection>(id, fd, peer, log, sequenced, std::move(closed));
}

ServerConnection::ServerConnection(int id, int fd, const uint8_t peer[4], ServerLog& log, bool sequenced,
                                   ClosedHook closed)
    : m_id(id), m_fd(fd), m_log(log), m_sequenced(sequenced), m_closed(std::move(closed))
{
    std::memcpy(m_peer, peer, sizeof m_peer);
}

pollfd ServerConnection::watch() const
{
    return {m_fd, short(POLLIN | (m_out.empty() ? 0 : POLLOUT)), 0};
}

uint32_t ServerConnection::peerAddress() const
{
    return uint32_t(m_peer[0]) << 24 | uint32_t(m_peer[1]) << 16 | uint32_t(m_peer[2]) << 8 | m_peer[3];
}

void ServerConnection::sendFirstFrame()
{
    sendFrame(WireWriter().raw32(m_peer).data());
}

void ServerConnection::sendFrame(std::string_view message)
{
    if (!writable())
        return;
    uint8_t sequence = nextSendSequence();
    m_log.frame(m_id, "->", message);
    queue(frameBytes(message, sequence));
}

void ServerConnection::sendRaw(std::string_view bytes)
{
    m_log.frame(m_id, "->raw", bytes);
    queue(bytes);
}

uint8_t ServerConnection::nextSendSequence()
{
    if (!m_sequenced)
        return 0;
    m_sendSequence = sequenceAfter(m_sendSequence);
    return m_sendSequence;
}

void ServerConnection::queue(std::string_view bytes)
{
    if (!writable())
        return;
    m_out.append(bytes);
    flush();
}

void ServerConnection::flush()
{
    if (write() && m_closing)
        close(false);
}

bool ServerConnection::write()
{
    while (m_open && !m_out.empty()) {
        ssize_t n = ::send(m_fd, m_out.data(), m_out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            m_out.erase(0, size_t(n));
            continue;
        }
        if (n < 0 && wouldBlock())
            return false;
        close(false);
    }
    return m_open;
}

void ServerConnection::closeWhenWritten()
{
    m_closing = true;
    flush();
}

void ServerConnection::close(bool abortive)
{
    if (!m_open)
        return;
    if (abortive) {
        linger l{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    }
    ::close(m_fd);
    m_fd = -1;
    m_open = false;
    if (m_closed)
        m_closed(m_id);
}

bool ServerConnection::receive()
{
    char buffer[65536];
    for (;;) {
        ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return n < 0 && wouldBlock();
        m_parser.feed(std::string_view(buffer, size_t(n)));
    }
}

bool ServerConnection::nextFrame(std::string& frame)
{
    for (;;) {
        switch (m_parser.next(frame)) {
        case FrameParser::Result::Frame:
            m_log.frame(m_id, "<-", frame);
            m_frames.push_back(frame);
            return true;
        case FrameParser::Result::NeedMore:
            return false;
        case FrameParser::Result::CloseFrame:
            m_log.frame(m_id, "<-", {});
            m_closeFrame = true;
            break;
        case FrameParser::Result::Bad:
            m_log.problem(m_id, "bad frame: " + m_parser.error());
            close(false);
            return false;
        }
    }
}

bool ServerConnection::takeRaw(size_t n, std::string& bytes)
{
    if (m_parser.buffered() < n)
        return false;
    bytes = m_parser.take(n);
    m_log.frame(m_id, "<-raw", bytes);
    return true;
}

} // namespace zxserver
