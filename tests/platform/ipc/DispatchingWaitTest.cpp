/*
 * Tests a wait that keeps timers, incoming sends and port tasks running on the waiting thread
 * while posted messages stay queued. The fixture's window procedure records timer messages and
 * those from WM_USER up in seen, so after a wait each test can tell what was dispatched. Time is
 * virtual between SetUp and TearDown.
 */
#include "platform/ipc/DispatchingWait.h"

#include "platform/ipc/ThreadPort.h"
#include "tests/platform/ipc/IpcTestSupport.h"

namespace win::ipc {
namespace {

class DispatchingWaitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock::UseVirtual();
        m_fn = [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message == WM_TIMER || message >= WM_USER)
                seen.push_back(message);
            return DefWindowProc(hwnd, message, wParam, lParam);
        };
        m_window = test::MakeTopWindow("ZxIpcWaitWindow", "", &m_fn);
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(m_window);
        clock::UseReal();
    }

    test::MessageFn m_fn;
    HWND m_window = nullptr;
    std::vector<UINT> seen;
};

TEST_F(DispatchingWaitTest, TimersSendsAndPortTasksRunWhilePostsWait)
{
    auto port = ThreadPort::ForCurrentThread();
    ASSERT_NE(port, nullptr);
    SetTimer(m_window, 1, 100, nullptr);
    PostMessage(m_window, WM_USER + 1, 0, 0);
    bool taskRan = false;
    bool sendHandled = false;

    // Another thread sends to the window and hands the port a task while this one waits.
    HANDLE other = CreateThread(
        [&] {
            // Zero is DefWindowProc's answer but also what a failed send returns, so the count of
            // WM_USER + 2 below is what shows delivery.
            sendHandled = SendMessage(m_window, WM_USER + 2, 0, 0) == 0;
            port->post([&] { taskRan = true; });
            return DWORD(0);
        },
        0, nullptr);

    uint64_t start = clock::NowMs();
    // The condition never holds, so only the absolute deadline ends this wait, and the result is
    // false.
    EXPECT_FALSE(WaitDispatching([] { return false; }, start + 1000));
    EXPECT_GE(clock::NowMs(), start + 1000);
    // The thread must have ended before sendHandled is read, and before the locals it captured by
    // reference go away.
    WaitForSingleObject(other, INFINITE);
    CloseHandle(other);

    EXPECT_TRUE(sendHandled);
    EXPECT_TRUE(taskRan);
    EXPECT_GE(std::count(seen.begin(), seen.end(), WM_TIMER), 5);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_USER + 1), 0); // still queued
    EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_USER + 2), 1);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, m_window, WM_USER + 1, WM_USER + 1, PM_REMOVE));
    KillTimer(m_window, 1);
}

TEST_F(DispatchingWaitTest, TheWaitEndsWhenItsConditionHoldsAndAQuitIsPostedAgain)
{
    auto port = ThreadPort::ForCurrentThread();
    bool done = false;
    // The quit is posted before the second task sets done, so the wait meets it while its
    // condition is still false.
    port->post([&] {
        PostQuitMessage(5);
        port->post([&] { done = true; });
    });
    uint64_t start = clock::NowMs();
    EXPECT_TRUE(WaitDispatching([&] { return done; }, start + 5000));
    EXPECT_LT(clock::NowMs(), start + 5000);
    MSG m;
    bool quit = false;
    while (!quit && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        quit = m.message == WM_QUIT;
    ASSERT_TRUE(quit);
    EXPECT_EQ(m.wParam, 5u);
}

} // namespace
} // namespace win::ipc
