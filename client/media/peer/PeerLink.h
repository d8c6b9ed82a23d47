#pragma once
// What a call or transfer dialog shares with its worker threads: the dialog's window, the byte
// counts the threads write and the painting reads, the threads' ids, and the message boxes a
// thread wants shown. Shared and reference-counted, so a thread that outlives its dialog still
// writes into something that exists; its reports to the gone window are lost.

#include "platform/base/WinTypes.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace peer {

class PeerLink
{
public:
    explicit PeerLink(win::HWND dialog) : m_dialog(dialog) {}

    win::HWND Dialog() const { return m_dialog; }

    // Sent: the thread waits until the dialog has handled it (0 when the window is gone).
    win::LRESULT Send(win::UINT message) const;
    void Post(win::UINT message) const;
    // Queues a message box and tells the dialog, which shows it on its own thread.
    void PostBox(std::string text);
    std::vector<std::string> TakeBoxes();

    std::atomic<uint64_t> bytesSent{0};
    std::atomic<uint64_t> bytesReceived{0};
    // The voice threads, or the file thread in the first; 0 when none is known.
    std::atomic<win::DWORD> talkThread{0};
    std::atomic<win::DWORD> listenThread{0};
    // Set by the dialog before it takes the threads above to stop them: a thread that names
    // itself only afterwards was not told, and ends at its start instead.
    std::atomic<bool> stopping{false};
    // A worker names itself in its slot; false when the dialog has already stopped its threads.
    bool Enlist(std::atomic<win::DWORD>& slot, win::DWORD id)
    {
        slot = id;
        return !stopping;
    }

private:
    const win::HWND m_dialog;
    std::mutex m_mutex;
    std::vector<std::string> m_boxes;
};

// Counts the worker threads of calls and transfers that are alive, so that the exit can wait for
// them a bounded time. A thread object holds one for its whole life.
class LivePeerThread
{
public:
    LivePeerThread();
    ~LivePeerThread();
    LivePeerThread(const LivePeerThread&) = delete;
    LivePeerThread& operator=(const LivePeerThread&) = delete;

    static int Count();
};

// Waits until no such thread is alive, looking every 10 ms for at most maxMs; false when some
// still run (they finish on their own; their reports are lost).
bool WaitForPeerThreads(win::DWORD maxMs);

} // namespace peer
