/*
 * Carries framed messages over a Unix-domain stream socket whose descriptor the object owns.
 * Reading and writing try the system call first and, when it would block, wait until the socket is
 * ready or an absolute deadline passes. Received bytes collect in the assembler, which hands out
 * whole bodies for decoding. A descriptor of -1 marks an empty object, the state a moved-from
 * socket is left in.
 */
#include "platform/ipc/ChannelSocket.h"

#include "platform/base/Clock.h"
#include "platform/base/Waiter.h"
#include "platform/ipc/Rendezvous.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace win::ipc {
namespace {

// True once poll reports the descriptor, which includes errors and hang-ups; the caller's next
// send or recv tells which it was. The socket is polled before the clock is read, so a deadline
// already passed still takes what is ready.
bool waitFor(int fd, short events, uint64_t deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        if (::poll(&p, 1, 0) > 0)
            return true;
        if (clock::NowMs() >= deadline)
            return false;
        pollfd watched{fd, events, 0};
        detail::WaitResult r = detail::Waiter::current().wait(deadline, std::span<pollfd>(&watched, 1));
        if (r == detail::WaitResult::Ready)
            return true;
        if (r == detail::WaitResult::TimedOut)
            return false;
    }
}

} // namespace

ChannelSocket::ChannelSocket(int fd) : m_fd(fd) {}

ChannelSocket::~ChannelSocket()
{
    close();
}

// The assembler moves with the descriptor because it may hold bytes already received but not yet
// handed out.
ChannelSocket::ChannelSocket(ChannelSocket&& other) noexcept
    : m_fd(other.m_fd), m_peer(other.m_peer), m_assembler(std::move(other.m_assembler))
{
    other.m_fd = -1;
}

ChannelSocket& ChannelSocket::operator=(ChannelSocket&& other) noexcept
{
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_peer = other.m_peer;
        m_assembler = std::move(other.m_assembler);
        other.m_fd = -1;
    }
    return *this;
}

ChannelSocket ChannelSocket::ConnectPath(const std::string& path)
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The terminating zero must fit too: with Linux's 108-byte sun_path, the longest path is 107
    // characters.
    if (path.empty() || path.size() >= sizeof addr.sun_path)
        return {};
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    int rc;
    do {
        rc = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // close may overwrite errno, which Connect reads to tell a missing listener from other
        // failures.
        int e = errno;
        ::close(fd);
        errno = e;
        return {};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return ChannelSocket(fd);
}

ChannelSocket ChannelSocket::Connect(const std::string& folder, DWORD pid, ConnectOutcome* outcome)
{
    ConnectOutcome dummy;
    ConnectOutcome& out = outcome ? *outcome : dummy;
    std::string path = Rendezvous::SocketPath(folder, pid);
    // ConnectPath refuses an empty or too long path without setting errno, so a leftover
    // ECONNREFUSED would pass for NoListener.
    errno = 0;
    ChannelSocket s = ConnectPath(path);
    if (!s.valid()) {
        out =
            (errno == ECONNREFUSED || errno == ENOENT) ? ConnectOutcome::NoListener : ConnectOutcome::Failed;
        return {};
    }
    if (!CheckPeer(s.fd(), "connected", pid, &s.m_peer)) {
        out = ConnectOutcome::PeerRefused;
        return {};
    }
    out = ConnectOutcome::Connected;
    return s;
}

// send may take only part of the bytes: if 60 of 100 go out, the next round sends 40 from offset
// 60. After a false result part of a frame may already be on the stream, so another frame must not
// follow it.
bool ChannelSocket::writeAll(std::span<const uint8_t> bytes, uint64_t deadline)
{
    size_t done = 0;
    while (m_fd >= 0 && done < bytes.size()) {
        // Without MSG_NOSIGNAL, writing to a peer that has closed would raise SIGPIPE and by
        // default end the process.
        ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(m_fd, POLLOUT, deadline))
                return false;
            continue;
        }
        return false;
    }
    return m_fd >= 0;
}

bool ChannelSocket::writeMessage(const ChannelMessage& message, uint64_t deadline)
{
    std::vector<uint8_t> frame = EncodeFrame(message);
    return !frame.empty() && writeAll(frame, deadline);
}

ChannelSocket::ReadResult ChannelSocket::readMessage(ChannelMessage& out, uint64_t deadline,
                                                     DecodeError* error)
{
    std::vector<uint8_t> body;
    for (;;) {
        // The assembler is asked before the socket, since one recv can bring several frames; the
        // later ones are returned by later calls without a recv, even after the peer has closed.
        switch (m_assembler.next(body)) {
        case FrameAssembler::Result::Body: {
            DecodeError e = DecodeBody(body, out);
            if (error)
                *error = e;
            return e == DecodeError::None ? ReadResult::Message : ReadResult::Broken;
        }
        case FrameAssembler::Result::Broken:
            if (error)
                *error = DecodeError::TooLong;
            return ReadResult::Broken;
        case FrameAssembler::Result::NeedMore:
            break;
        }
        if (m_fd < 0)
            return ReadResult::Closed;
        uint8_t buf[16384];
        ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
        if (n > 0) {
            m_assembler.append(std::span<const uint8_t>(buf, static_cast<size_t>(n)));
            continue;
        }
        if (n == 0)
            return ReadResult::Closed;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return ReadResult::Closed;
        if (!waitFor(m_fd, POLLIN, deadline))
            return ReadResult::TimedOut;
    }
}

// The descriptor stays open, so its number cannot be reused while another thread is still reading
// from it.
void ChannelSocket::shutdown()
{
    if (m_fd >= 0)
        ::shutdown(m_fd, SHUT_RDWR);
}

void ChannelSocket::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace win::ipc
