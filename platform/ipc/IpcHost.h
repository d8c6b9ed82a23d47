#pragma once
// The channel's listening end in this process: "<pid>.sock" in the rendezvous folder, an
// accept thread, and one thread per accepted connection that reads the first message and hands
// it to the handler of its kind (windows, DDE), for at most kMaxChannels connections at once.
// Started by the first window published or DDE instance made, and moved when the rendezvous
// folder changes. Lives until the process ends; the socket file is removed at exit.

#include "platform/base/WinTypes.h"
#include "platform/ipc/ChannelMessage.h"
#include "platform/ipc/ChannelSocket.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace win::ipc {

class IpcHost
{
public:
    // Runs on the connection's thread; the socket is closed after it returns unless the
    // handler moved it away.
    using Handler = std::function<void(ChannelSocket& socket, ChannelMessage& first)>;

    static IpcHost& Get();

    // Handlers are set once per kind, before the first ensureListening that needs them.
    void setHandler(MessageKind kind, Handler handler);

    // Listens in the current rendezvous folder. False (and the reason recorded) when the folder
    // is refused or the socket cannot be made.
    bool ensureListening();

    // The folder and socket path listened on now (empty when not listening).
    std::string socketPath();

    // How long a connection may take to send its first message, and a reply to come.
    static constexpr uint64_t kFirstMessageMs = 5000;
    // How many connections are served at once. One beyond them is closed at once: its program
    // sees the channel fail straight away, where waiting for a place could last as long as a
    // conversation that holds one, and every channel call already handles a closed channel.
    static constexpr unsigned kMaxChannels = 64;
    // The connections served now.
    unsigned channelsServed() const { return m_channels; }

private:
    IpcHost() = default;

    bool startLocked(const std::string& folder);
    void stopLocked();
    void acceptLoop(int listenFd, int wakeFd, std::string folder);
    void serve(ChannelSocket socket);

    std::mutex m_mutex;
    std::string m_folder;
    std::string m_path;
    uint64_t m_inode = 0;
    int m_listenFd = -1;
    int m_wakeFd = -1;
    HANDLE m_acceptThread = nullptr;

    std::mutex m_handlersMutex;
    Handler m_handlers[16];
    // Raised by the accept thread only, lowered by each connection's thread as it ends.
    std::atomic<unsigned> m_channels{0};
};

} // namespace win::ipc
