#pragma once
// One accepted connection of the server: its non-blocking socket, the bytes waiting to be
// written, the client's bytes cut into frames, and every frame the client sent. The script
// runner and the stateful mode talk to the client through it; it runs on the server's thread.

#include "server/wire/FrameParser.h"
#include "server/session/ServerLog.h"

#include <poll.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zxserver {

class ServerConnection
{
public:
    // Told once when the socket closes, from either side.
    using ClosedHook = std::function<void(int id)>;

    // The next connection waiting on the listening socket, numbered id; null when none waits.
    static std::unique_ptr<ServerConnection> accept(int listenFd, int id, ServerLog& log, bool sequenced,
                                                    ClosedHook closed);
    ServerConnection(int id, int fd, const uint8_t peer[4], ServerLog& log, bool sequenced,
                     ClosedHook closed);
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    int id() const { return m_id; }
    // The client's address as the server sees it (its source address), the first byte the highest.
    uint32_t peerAddress() const;
    bool open() const { return m_open; }
    // What to poll for: reading always, writing while bytes wait.
    pollfd watch() const;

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

    // ---- from the client ----
    // Reads what the socket holds; false once the peer closed (or the socket failed).
    bool receive();
    // The next frame, noting close frames on the way; false while more bytes are needed and
    // after a frame that cannot be read (which closes the connection).
    bool nextFrame(std::string& frame);
    // n bytes below the frame layer; false while fewer have arrived.
    bool takeRaw(size_t n, std::string& bytes);

    const std::vector<std::string>& frames() const { return m_frames; }
    bool closeFrameSeen() const { return m_closeFrame; }

private:
    bool writable() const { return m_open && !m_closing; }
    void queue(std::string_view bytes);
    // Writes until nothing waits (true) or the socket would block or failed (false).
    bool write();
    uint8_t nextSendSequence();

    int m_id;
    int m_fd;
    uint8_t m_peer[4];
    ServerLog& m_log;
    bool m_sequenced;
    ClosedHook m_closed;
    bool m_open = true;
    bool m_closing = false; // close once everything waiting is written
    uint8_t m_sendSequence = 0;
    std::string m_out;
    FrameParser m_parser;
    std::vector<std::string> m_frames;
    bool m_closeFrame = false;
};

} // namespace zxserver
