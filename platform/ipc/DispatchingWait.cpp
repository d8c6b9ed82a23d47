#include "platform/ipc/DispatchingWait.h"

#include "platform/base/Clock.h"
#include "platform/base/Waiter.h"
#include "platform/ipc/ThreadPort.h"
#include "platform/user/core/WinUser.h"

#include <algorithm>

namespace win::ipc {
namespace {

void wakeOnly(HWND, UINT, UINT_PTR, DWORD) {}

} // namespace

bool WaitDispatching(const std::function<bool()>& done, uint64_t deadline)
{
    bool quit = false;
    int quitCode = 0;
    // A thread timer ends the message wait at the deadline.
    UINT_PTR timer = 0;
    if (deadline != detail::kNoDeadline) {
        uint64_t now = clock::NowMs();
        uint64_t left = deadline > now ? deadline - now : 0;
        timer =
            SetTimer(nullptr, 0, static_cast<UINT>(std::min<uint64_t>(left, USER_TIMER_MAXIMUM)), wakeOnly);
    }
    auto take = [&](const MSG& m) {
        if (m.message == WM_QUIT) {
            quit = true;
            quitCode = static_cast<int>(m.wParam);
        } else {
            DispatchMessage(&m);
        }
    };
    for (;;) {
        if (done())
            break;
        MSG m;
        if (PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
            take(m);
            continue;
        }
        // The port is looked at last: each look marks what has arrived as seen, and WaitMessage
        // waits only for what came after that, so a task posted after this look still wakes it.
        std::shared_ptr<ThreadPort> port = ThreadPort::CurrentIfAny();
        if (port && PeekMessage(&m, port->hwnd(), 0, 0, PM_REMOVE)) {
            take(m);
            continue;
        }
        if (done() || clock::NowMs() >= deadline)
            break;
        WaitMessage();
    }
    if (timer)
        KillTimer(nullptr, timer);
    if (quit)
        PostQuitMessage(quitCode);
    return done();
}

} // namespace win::ipc
