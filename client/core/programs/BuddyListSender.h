#pragma once
// Hands records to the buddy-list program on a short worker thread, so that a buddy-list window
// that does not answer never blocks the user-interface thread. One worker at a time: a record
// handed over while the last worker still runs is dropped. The worker keeps copies of all it
// uses, so it outlives the application object safely.

#include "platform/ipc/HandoverRecord.h"
#include "platform/base/WinTypes.h"

#include <cstdint>

class BuddyListSender
{
public:
    // The main window class of the buddy-list program.
    static constexpr const char* kWindowClass = "VOzedaList";
    // Exit codes of the worker.
    static constexpr win::DWORD kSent = 0;
    static constexpr win::DWORD kNoWindow = 1;

    BuddyListSender() = default;
    ~BuddyListSender();
    BuddyListSender(const BuddyListSender&) = delete;
    BuddyListSender& operator=(const BuddyListSender&) = delete;

    // Starts a worker that sends the record with sender as the sending window. It waits up to
    // waitMs for the window to appear (0: it must be there already), then ends with kNoWindow.
    // False, and the record dropped, while the last worker still runs.
    bool Send(HandoverRecord record, win::HWND sender, uint32_t waitMs);
    // The last worker started (null before the first); valid until the next Send.
    win::HANDLE LastWorker() const { return m_worker; }

private:
    win::HANDLE m_worker = nullptr;
};
