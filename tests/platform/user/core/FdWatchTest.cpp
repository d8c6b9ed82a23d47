#include "tests/platform/user/core/UserCoreTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace win::test {
namespace {

class FdWatchTest : public UserCoreTest
{
protected:
    void SetUp() override
    {
        UserCoreTest::SetUp();
        ASSERT_EQ(pipe2(m_pipe, O_NONBLOCK | O_CLOEXEC), 0);
    }
    void TearDown() override
    {
        for (int fd : m_pipe)
            if (fd >= 0)
                close(fd);
        UserCoreTest::TearDown();
    }
    int readEnd() const { return m_pipe[0]; }
    int writeEnd() const { return m_pipe[1]; }
    void write1(char c) { ASSERT_EQ(write(writeEnd(), &c, 1), 1); }

    int m_pipe[2] = {-1, -1};
};

// GetMessage blocks in the one wait; a byte written by another thread wakes it and the
// callback runs on the watching thread.
TEST_F(FdWatchTest, ReadinessWakesTheMessageWait)
{
    RunOnThread([this] {
        DWORD self = GetCurrentThreadId(), calledOn = 0;
        std::string got;
        ASSERT_TRUE(detail::WatchFd(readEnd(), POLLIN, [&](short revents) {
            calledOn = GetCurrentThreadId();
            EXPECT_TRUE(revents & POLLIN);
            char c;
            while (read(readEnd(), &c, 1) == 1)
                got += c;
            PostQuitMessage(0);
        }));
        HANDLE writer = CreateThread(
            [this] {
                Sleep(100); // after the watcher blocks
                write1('x');
                return DWORD(0);
            },
            0, nullptr);
        MSG m;
        while (GetMessage(&m, nullptr, 0, 0) > 0)
            DispatchMessage(&m);
        EXPECT_EQ(got, "x");
        EXPECT_EQ(calledOn, self);
        EXPECT_TRUE(detail::UnwatchFd(readEnd()));
        WaitForSingleObject(writer, INFINITE);
        CloseHandle(writer);
    });
}

// The socket layer turns readiness into posted messages; a callback runs before the posts
// already waiting are taken.
TEST_F(FdWatchTest, CallbackRunsBeforePostedMessagesAreTaken)
{
    RunOnThread([this] {
        std::vector<std::string> order;
        Handler h;
        h.on = [&](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
            if (m == WM_USER)
                order.push_back("posted " + std::to_string(wp));
            return DefWindowProc(hwnd, m, wp, lp);
        };
        HWND w = MakeWindow(&h);
        detail::WatchFd(readEnd(), POLLIN, [&](short) {
            char c;
            while (read(readEnd(), &c, 1) == 1) {
            }
            order.push_back("ready");
            PostMessage(w, WM_USER, 2, 0);
        });
        PostMessage(w, WM_USER, 1, 0);
        write1('x');
        PumpPending();
        EXPECT_EQ(order, (std::vector<std::string>{"ready", "posted 1", "posted 2"}));
        detail::UnwatchFd(readEnd());
        DestroyWindow(w);
    });
}

// A callback that pumps messages (a modal box inside socket handling) is not entered again
// for the same descriptor while it is still ready.
TEST_F(FdWatchTest, CallbackIsNotNestedInsideItself)
{
    RunOnThread([this] {
        int calls = 0, depth = 0, deepest = 0;
        detail::WatchFd(readEnd(), POLLIN, [&](short) {
            ++calls;
            deepest = std::max(deepest, ++depth);
            for (int i = 0; i < 3; ++i)
                PumpPending();
            char c;
            while (read(readEnd(), &c, 1) == 1) {
            }
            --depth;
        });
        write1('x');
        PumpPending();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(deepest, 1);
        PumpPending();
        EXPECT_EQ(calls, 1); // drained: no longer ready
        write1('y');
        PumpPending();
        EXPECT_EQ(calls, 2);
        detail::UnwatchFd(readEnd());
    });
}

TEST_F(FdWatchTest, UnwatchAndReplace)
{
    RunOnThread([this] {
        int first = 0, second = 0;
        detail::WatchFd(readEnd(), POLLIN, [&](short) { ++first; });
        write1('x');
        PumpPending();
        EXPECT_EQ(first, 1);
        // Watching again replaces the callback; the byte is still unread, so it is ready.
        detail::WatchFd(readEnd(), POLLIN, [&](short) { ++second; });
        PumpPending();
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
        EXPECT_TRUE(detail::UnwatchFd(readEnd()));
        PumpPending();
        EXPECT_EQ(second, 1);
        EXPECT_FALSE(detail::UnwatchFd(readEnd()));
        EXPECT_FALSE(detail::WatchFd(-1, POLLIN, [](short) {}));
    });
}

// A descriptor closed while watched is reported once and then dropped, not forever.
TEST_F(FdWatchTest, ClosedDescriptorIsReportedOnceAndDropped)
{
    RunOnThread([this] {
        std::vector<short> seen;
        int fd = readEnd();
        detail::WatchFd(fd, POLLIN, [&](short revents) { seen.push_back(revents); });
        close(fd);
        m_pipe[0] = -1;
        PumpPending();
        PumpPending();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(seen[0] & POLLNVAL);
        EXPECT_FALSE(detail::UnwatchFd(fd));
    });
}

} // namespace
} // namespace win::test
