/*
 * Passes one record to another program's window from a worker thread, which first polls for that
 * window and then sends. The exit code tells the outcome, and the kept thread handle shows whether
 * the worker still runs.
 */
#include "client/core/programs/BuddyListSender.h"

#include "platform/ipc/ProgramWindowRoute.h"
#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"

#include <memory>

namespace {

// How often a worker that waits for a starting buddy-list program looks for its window.
constexpr win::DWORD kLookEveryMs = 100;

// Looks before checking the time, so a wait of 0 still gets one look; a wait of 250 looks at about
// 0, 100, 200 and 300 ms.
win::HWND WaitForWindow(uint32_t waitMs)
{
    const uint64_t deadline = win::clock::NowMs() + waitMs;
    for (;;) {
        if (win::HWND window = programwindows::Find(BuddyListSender::kWindowClass))
            return window;
        if (win::clock::NowMs() >= deadline)
            return nullptr;
        win::Sleep(kLookEveryMs);
    }
}

} // namespace

BuddyListSender::~BuddyListSender()
{
    // Closing the handle does not end the thread.
    if (m_worker)
        win::CloseHandle(m_worker);
}

bool BuddyListSender::Send(HandoverRecord record, win::HWND sender, uint32_t waitMs)
{
    win::DWORD code = 0;
    if (m_worker && win::GetExitCodeThread(m_worker, &code) && code == win::STILL_ACTIVE)
        return false;
    if (m_worker)
        win::CloseHandle(m_worker);
    auto owned = std::make_shared<HandoverRecord>(std::move(record));
    m_worker = win::CreateThread(
        [owned, sender, waitMs]() -> win::DWORD {
            win::HWND window = WaitForWindow(waitMs);
            if (!window)
                return kNoWindow;
            programwindows::Send(window, sender, *owned);
            return kSent;
        },
        0, nullptr);
    return m_worker != nullptr;
}
