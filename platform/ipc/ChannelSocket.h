#pragma once
// One end of a channel: a connected Unix-domain stream socket (non-blocking, close-on-exec)
// with frame reading and writing. Blocking happens only in the thread's Waiter, so the virtual
// clock sees the thread as idle while it waits.

#include "platform/base/WinTypes.h"
#include "platform/ipc/ChannelMessage.h"
#include "platform/ipc/FrameAssembler.h"
#include "platform/ipc/PeerCredentials.h"

#include <cstdint>
#include <span>
#include <string>

namespace win::ipc {

class ChannelSocket
{
public:
    enum class ConnectOutcome
    {
        Connected,
        NoListener,  // nobody listens there (the socket may be stale)
        PeerRefused, // another uid, or not the process the name says
        Failed,
    };

    enum class ReadResult
    {
        Message,
        Closed, // the peer closed, or the socket failed
        TimedOut,
        Broken, // bytes that do not decode; the channel is given up
    };

    ChannelSocket() = default;
    explicit ChannelSocket(int fd);
    ~ChannelSocket();
    ChannelSocket(ChannelSocket&& other) noexcept;
    ChannelSocket& operator=(ChannelSocket&& other) noexcept;
    ChannelSocket(const ChannelSocket&) = delete;
    ChannelSocket& operator=(const ChannelSocket&) = delete;

    // Connects to the program pid in the folder and checks its uid and pid.
    static ChannelSocket Connect(const std::string& folder, DWORD pid, ConnectOutcome* outcome);
    // Connects to a socket path without any check (for the listener's own tests of refusals).
    static ChannelSocket ConnectPath(const std::string& path);

    bool valid() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    const PeerCredentials& peer() const { return m_peer; }
    void setPeer(const PeerCredentials& peer) { m_peer = peer; }

    // Writes the whole frame; false on an error or when the deadline (clock::NowMs) passes.
    bool writeMessage(const ChannelMessage& message, uint64_t deadline);
    bool writeAll(std::span<const uint8_t> bytes, uint64_t deadline);

    // Waits for the next whole message until the deadline.
    ReadResult readMessage(ChannelMessage& out, uint64_t deadline, DecodeError* error = nullptr);

    // Ends both directions; a thread reading the socket sees it closed.
    void shutdown();
    void close();
    // Gives up the descriptor without closing it.
    int release()
    {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd = -1;
    PeerCredentials m_peer;
    FrameAssembler m_assembler;
};

} // namespace win::ipc
