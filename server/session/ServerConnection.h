#pragma once
// One accepted connection of the server: its non-blocking socket on the event loop, the bytes
// waiting to be written (bounded: a reader too slow for its queue is disconnected with error 240),
// and the client's bytes cut into frames. A frame is handed on as it is cut and not kept. The
// session service and the place model talk to the client through it; it runs on the loop's
// thread.

#include "server/loop/EventLoop.h"
#include "server/session/ServerLimits.h"
#include "server/session/ServerLog.h"
#include "server/wire/FrameParser.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zxserver {

class ServerConnection
{
public:
    // Told once when the socket closes, from either side.
    using ClosedHook = std::function<void(int id)>;

    // The next connection waiting on the listening socket, numbered id; null when none waits.
    static std::unique_ptr<ServerConnection> accept(int listenFd, int id, ServerLog& log, bool sequenced,
                                                    const ServerLimits& limits, ClosedHook closed);
    ServerConnection(int id, int fd, const uint8_t peer[4], ServerLog& log, bool sequenced,
                     const ServerLimits& limits, ClosedHook closed);
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    // Puts the socket on the loop; ready hears its readiness (EventLoop::Handler's bits). Writing
    // is watched while bytes wait. False when the loop refuses the socket.
    bool attach(EventLoop& loop, EventLoop::Handler ready);

    int id() const { return m_id; }
    // The client's address as the server sees it (its source address), the first byte the highest.
    uint32_t peerAddress() const;
    bool open() const { return m_open; }

    // ---- to the client ----
    // The 4-byte frame with the client's address as the server sees it.
    void sendFirstFrame();
    // A framed message (with a sequence byte when the server sends them); empty: a close frame.
    void sendFrame(std::string_view message);
    void sendRaw(std::string_view bytes);
    // Writes what waits until the socket would block.
    void flush();
    void closeWhenWritten();
    // abortive: a reset instead of an orderly close.
    void close(bool abortive);
    // Bytes waiting to be written.
    size_t queued() const { return m_queued; }
    // The reader fell behind its bound and is being disconnected.
    bool tooSlow() const { return m_tooSlow; }

    // ---- from the client ----
    // Reads what the socket holds; false once the peer closed (or the socket failed).
    bool receive();
    // The next frame, noting close frames on the way; false while more bytes are needed and
    // after a frame that cannot be read (which closes the connection).
    bool nextFrame(std::string& frame);
    // n bytes below the frame layer; false while fewer have arrived.
    bool takeRaw(size_t n, std::string& bytes);

    bool closeFrameSeen() const { return m_closeFrame; }

private:
    bool writable() const { return m_open && !m_closing; }
    void queue(std::string bytes);
    // Writes until nothing waits (true) or the socket would block or failed (false).
    bool write();
    // The reader cannot keep up: what it has not begun to receive is dropped, error 240 follows,
    // and the connection closes once that is written or the grace time is over.
    void overflow();
    uint8_t nextSendSequence();

    int m_id;
    int m_fd;
    uint8_t m_peer[4];
    ServerLog& m_log;
    bool m_sequenced;
    size_t m_outputLimit;
    ClosedHook m_closed;
    EventLoop* m_loop = nullptr;
    EventLoop::WatchId m_watch = 0;
    EventLoop::TimerId m_graceTimer = 0;
    bool m_open = true;
    bool m_closing = false; // close once everything waiting is written
    bool m_tooSlow = false;
    uint8_t m_sendSequence = 0;
    // What waits to be written, one piece per frame; the first may be partly written.
    std::deque<std::string> m_out;
    size_t m_headWritten = 0;
    size_t m_queued = 0;
    FrameParser m_parser;
    bool m_closeFrame = false;
};

} // namespace zxserver
