// The test loop's waits end even when a handler keeps the queue busy forever (a reconnect that
// fails and is posted again, say): the guard turns such a hang into a failure.

#include "tests/platform/net/MessagePump.h"

#include "platform/base/Clock.h"
#include "platform/user/core/WinUser.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

constexpr win::UINT kBusyAgain = win::WM_USER + 7;
int g_busyHandled = 0;

// Every message it handles posts the next one: the queue never runs dry.
win::LRESULT busyProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (message == kBusyAgain) {
        ++g_busyHandled;
        win::PostMessage(hwnd, kBusyAgain, 0, 0);
        return 0;
    }
    return win::DefWindowProc(hwnd, message, wParam, lParam);
}

class MessagePumpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        win::clock::UseVirtual();
        g_busyHandled = 0;
        win::WNDCLASS wc;
        wc.lpfnWndProc = busyProc;
        wc.lpszClassName = "BusySink";
        win::RegisterClass(&wc);
        window = win::CreateWindow("BusySink", "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, nullptr, nullptr, nullptr);
        pump = std::make_unique<MessagePump>();
        win::PostMessage(window, kBusyAgain, 0, 0);
    }
    void TearDown() override
    {
        pump.reset();
        win::DestroyWindow(window);
        win::UnregisterClass("BusySink", nullptr);
        win::clock::UseReal();
    }

    win::HWND window = nullptr;
    std::unique_ptr<MessagePump> pump;
};

TEST_F(MessagePumpTest, UntilGivesUpWhileTheQueueNeverRunsDry)
{
    EXPECT_FALSE(pump->until([] { return false; }, 100));
    EXPECT_GT(g_busyHandled, 0);
}

TEST_F(MessagePumpTest, SettleFailsInsteadOfSpinningForever)
{
    bool settled = true;
    EXPECT_NONFATAL_FAILURE(settled = pump->settle(5, 100), "still busy after 100 ms");
    EXPECT_FALSE(settled);
}

TEST_F(MessagePumpTest, UntilStillAnswersAsSoonAsTheConditionHolds)
{
    EXPECT_TRUE(pump->until([] { return g_busyHandled >= 3; }));
    EXPECT_TRUE(pump->until([] { return g_busyHandled >= 6; }));
}

} // namespace
