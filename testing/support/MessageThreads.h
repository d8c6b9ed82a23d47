#pragma once
// Running a test body on a thread of its own, and pumping what a thread's queue holds now.

#include "platform/base/Kernel.h"
#include "platform/user/core/WinUser.h"

#include <gtest/gtest.h>

#include <functional>

namespace win::test {

// Runs body on a thread of its own (so with a fresh message queue) and waits until the thread
// has ended and freed its queue.
inline void RunOnThread(const std::function<void()>& body)
{
    HANDLE t = CreateThread(
        [&] {
            body();
            return DWORD(0);
        },
        0, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(WaitForSingleObject(t, INFINITE), WAIT_OBJECT_0);
    CloseHandle(t);
}

// Takes and dispatches every message that is there now; how many there were.
inline int PumpPending()
{
    int n = 0;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessage(&m);
        ++n;
    }
    return n;
}

} // namespace win::test
