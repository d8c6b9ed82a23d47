/*
 * Carries bytes between one client socket and the server's frames. Outgoing frames and raw bytes
 * join one queue, which is written at once as far as the socket allows and again through flush()
 * when it can take more. Incoming bytes go through receive() into the parser, from which
 * nextFrame() or takeRaw() draws them. A queue that would pass its limit starts a forced ending
 * with an error frame and a grace timer. Every ending goes through close(), which releases the
 * socket once and then tells the hook.
 */
#include "server/session/ServerConnection.h"

#include "server/wire/FrameLayer.h"
#include "server/wire/MessageKind.h"
#include "server/wire/WireWriter.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zxserver {

namespace {

// Reads errno, so it must be called right after the failed socket call, before anything else can
// change it.
bool wouldBlock()
{
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

// Pieces handed to one sendmsg.
constexpr size_t kPiecesPerWrite = 64;
constexpr size_t kReceiveBytes = 65536;

} // namespace

std::unique_ptr<ServerConnection> ServerConnection::accept(int listenFd, int id, ServerLog& log,
                                                           bool sequenced, const ServerLimits& limits,
                                                           ClosedHook closed)
{
    sockaddr_in from{};
    socklen_t n = sizeof from;
    // A connection stays the server's alone: a started program that held it would keep it open
    // after the server closed it.
    int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&from), &n, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // Null stands for every failure of accept4, not just for an empty backlog.
    if (fd < 0)
        return nullptr;
    // Frames are often small; without TCP_NODELAY the kernel could hold one back until earlier
    // data is acknowledged.
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // s_addr is in network order, so a plain copy gives the address bytes in their written order
    // on any machine.
    uint8_t peer[4];
    std::memcpy(peer, &from.sin_addr.s_addr, sizeof peer);
    return std::make_unique<ServerConnection>(id, fd, peer, log, sequenced, limits, std::move(closed));
}

ServerConnection::ServerConnection(int id, int fd, const uint8_t peer[4], ServerLog& log, bool sequenced,
                                   const ServerLimits& limits, ClosedHook closed)
    : m_id(id), m_fd(fd), m_log(log), m_sequenced(sequenced), m_outputLimit(limits.outputBytes),
      m_closed(std::move(closed)), m_parser(limits.frameBytes)
{
    std::memcpy(m_peer, peer, sizeof m_peer);
}

ServerConnection::~ServerConnection()
{
    // Quietly: whoever destroys a connection has stopped listening for its end.
    m_closed = nullptr;
    // Still needed without the hook: it takes the watch and the grace timer off the loop, and the
    // timer's callback holds this.
    close(false);
}

bool ServerConnection::attach(EventLoop& loop, EventLoop::Handler ready)
{
    m_loop = &loop;
    m_watch = loop.watch(m_fd, std::move(ready));
    // Sends made before attach() try the socket directly; whatever it did not take then needs the
    // write watch from here on.
    if (m_watch && !m_out.empty())
        loop.watchWriting(m_watch, true);
    return m_watch != 0;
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
    // Tested before a sequence number is taken, so a frame refused here uses none up.
    if (!writable())
        return;
    uint8_t sequence = nextSendSequence();
    m_log.frame(m_id, "->", message);
    queue(frameBytes(message, sequence));
}

void ServerConnection::sendRaw(std::string_view bytes)
{
    // Raw bytes carry no frame header or sequence byte, but they share the queue with frames and
    // so keep their place among them.
    m_log.frame(m_id, "->raw", bytes);
    queue(std::string(bytes));
}

uint8_t ServerConnection::nextSendSequence()
{
    if (!m_sequenced)
        return 0;
    m_sendSequence = sequenceAfter(m_sendSequence);
    return m_sendSequence;
}

void ServerConnection::queue(std::string bytes)
{
    if (!writable() || bytes.empty())
        return;
    // With a limit of 8388608 and 8388600 bytes waiting, 10 more would make 8388610, so room is
    // sought first. A single piece longer than the limit overflows even an empty queue.
    if (m_outputLimit && m_queued + bytes.size() > m_outputLimit) {
        // Before it goes: what fits is written if the socket takes it now.
        flush();
        // The flush may have met a failed socket and closed the connection.
        if (!writable())
            return;
        if (m_queued + bytes.size() > m_outputLimit) {
            overflow();
            return;
        }
    }
    m_queued += bytes.size();
    m_out.push_back(std::move(bytes));
    flush();
}

void ServerConnection::overflow()
{
    // Logged before the queue is cut down, so that the number is the backlog that caused the
    // ending.
    m_log.problem(m_id, "reader too slow: " + std::to_string(m_queued) + " bytes waiting");
    m_tooSlow = true;
    // A frame begun stays whole; those after it go.
    while (m_out.size() > (m_headWritten ? 1u : 0u)) {
        m_queued -= m_out.back().size();
        m_out.pop_back();
    }
    std::string error = frameBytes(WireWriter(MessageKind::Error).u16(kSlowReaderError).data(), nextSendSequence());
    m_queued += error.size();
    // Pushed directly, past queue(), whose limit test could lead back here. Once m_closing is set,
    // sendFrame() and sendRaw() add nothing behind the error.
    m_out.push_back(std::move(error));
    m_closing = true;
    if (m_loop)
        m_graceTimer = m_loop->after(kSlowReaderGraceMs, [this] {
            // The timer has fired, so its id is cleared first and close() does not cancel it
            // again.
            m_graceTimer = 0;
            close(true);
        });
    flush();
}

void ServerConnection::flush()
{
    // write() returns true only for an open connection with an empty queue, so a closing
    // connection ends here just when its last byte is handed to the socket.
    if (write() && m_closing)
        close(false);
}

bool ServerConnection::write()
{
    while (m_open && !m_out.empty()) {
        iovec pieces[kPiecesPerWrite];
        size_t count = 0;
        for (auto it = m_out.begin(); it != m_out.end() && count < kPiecesPerWrite; ++it, ++count) {
            // Only the first piece can be partly sent; the bytes already gone are skipped.
            const size_t skip = count == 0 ? m_headWritten : 0;
            pieces[count].iov_base = it->data() + skip;
            pieces[count].iov_len = it->size() - skip;
        }
        msghdr m{};
        m.msg_iov = pieces;
        m.msg_iovlen = count;
        // MSG_NOSIGNAL makes a vanished peer an error return here; otherwise SIGPIPE would by
        // default end the process.
        ssize_t n = ::sendmsg(m_fd, &m, MSG_NOSIGNAL);
        if (n < 0 && wouldBlock())
            break;
        if (n <= 0) {
            close(false);
            return false;
        }
        size_t written = size_t(n);
        m_queued -= written;
        // Takes the sent bytes off the front of the queue. With pieces of 10, 5 and 8 bytes and 12
        // sent, the first is dropped and m_headWritten becomes 2, so the next write starts at the
        // third byte of the second piece.
        while (written > 0) {
            const size_t left = m_out.front().size() - m_headWritten;
            if (written < left) {
                m_headWritten += written;
                break;
            }
            written -= left;
            m_out.pop_front();
            m_headWritten = 0;
        }
    }
    if (!m_open)
        return false;
    // An idle socket is writable nearly all the time, so the watch stays on just while pieces
    // wait.
    if (m_loop)
        m_loop->watchWriting(m_watch, !m_out.empty());
    return m_out.empty();
}

void ServerConnection::closeWhenWritten()
{
    m_closing = true;
    flush();
}

void ServerConnection::close(bool abortive)
{
    // Makes a second close harmless, and the hook is told once.
    if (!m_open)
        return;
    if (m_loop) {
        // Unwatched while the descriptor is still ours: after ::close the system may give the same
        // number to another socket.
        m_loop->unwatch(m_watch);
        if (m_graceTimer)
            m_loop->cancel(m_graceTimer);
        m_graceTimer = 0;
    }
    if (abortive) {
        // Lingering with a time of zero makes ::close drop unsent data and reset the connection.
        linger l{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    }
    ::close(m_fd);
    m_fd = -1;
    m_open = false;
    m_out.clear();
    m_out.shrink_to_fit();
    m_queued = m_headWritten = 0;
    // Comes last, so a hook that looks at the connection finds it closed with nothing queued.
    if (m_closed)
        m_closed(m_id);
}

bool ServerConnection::receive()
{
    char buffer[kReceiveBytes];
    for (;;) {
        ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        // False for an end of stream or a real error. Bytes read earlier in this call are already
        // in the parser, so their frames can still be taken.
        if (n <= 0)
            return n < 0 && wouldBlock();
        m_parser.feed(std::string_view(buffer, size_t(n)));
        // A short read is taken to mean that the socket is drained for now, which saves a further
        // recv.
        if (size_t(n) < sizeof buffer)
            return true;
    }
}

bool ServerConnection::nextFrame(std::string& frame)
{
    for (;;) {
        switch (m_parser.next(frame)) {
        case FrameParser::Result::Frame:
            m_log.frame(m_id, "<-", frame);
            return true;
        case FrameParser::Result::NeedMore:
            return false;
        case FrameParser::Result::CloseFrame:
            m_log.frame(m_id, "<-", {});
            m_closeFrame = true;
            // Leaves only the switch: the loop goes on to the frame behind the close frame.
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
    // All or nothing: with fewer than n bytes buffered, none are taken and the caller can ask
    // again after the next receive().
    if (m_parser.buffered() < n)
        return false;
    bytes = m_parser.take(n);
    m_log.frame(m_id, "<-raw", bytes);
    return true;
}

} // namespace zxserver
