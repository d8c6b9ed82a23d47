// The chat window's idle minutes on the virtual clock: the warning at the limit, OK starting the
// count again, a warning left open closed a minute later with the disconnect and its reason shown,
// no limit, and the count started again by the member's activity and input.

#include "client/room/chatwnd/IIdleSite.h"
#include "client/room/chatwnd/IdleCount.h"
#include "platform/base/Clock.h"
#include "tests/client/core/services/RecordingModalState.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/Presenter.h"
#include "testing/support/MessageThreads.h"
#include "testing/support/UiThread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace idletest {
namespace {

constexpr uint64_t kStartMs = 1000000;

int MinutesNow()
{
    return static_cast<int>((win::clock::NowMs() - kStartMs) / IdleCount::kMinuteMs);
}

class IdleCountTest : public ::testing::Test, public IIdleSite, public RecordingModalState
{
protected:
    // The warning: answered OK at once, or left open with its modal loop running until it is
    // closed (or, should it never be, for ten minutes).
    struct Warning : IIdleWarning
    {
        explicit Warning(IdleCountTest& test) : test(test) {}
        bool RunModal() override
        {
            test.Log("warn");
            if (test.answerOk)
                return true;
            const int giveUp = MinutesNow() + 10;
            win::MSG m;
            while (!closed && MinutesNow() < giveUp && win::GetMessage(&m, nullptr, 0, 0) > 0)
                win::DispatchMessage(&m);
            return false;
        }
        void Close() override
        {
            test.Log("close");
            closed = true;
        }
        IdleCountTest& test;
        bool closed = false;
    };

    void SetUp() override
    {
        win::clock::UseVirtual(kStartMs);
        win::WNDCLASS wc;
        wc.lpfnWndProc = win::test::FnProc;
        wc.lpszClassName = "ZxIdleCountTest";
        win::RegisterClass(&wc);
        window =
            win::CreateWindowEx(0, "ZxIdleCountTest", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, &proc);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        idle.Stop();
        win::DestroyWindow(window);
        win::clock::UseReal();
    }

    int GetIdleLimit() override { return limit; }
    std::unique_ptr<IIdleWarning> MakeIdleWarning() override { return std::make_unique<Warning>(*this); }
    void Changed(int modal) override { Log("modal " + std::to_string(modal)); }
    void DisconnectWithNotice() override { Log("disconnect"); }
    void ShowIdleEnd() override { Log("idle end"); }

    void Log(const std::string& what) { log.push_back(what + " @" + std::to_string(MinutesNow())); }
    void RunMinutes(int minutes)
    {
        for (int i = 0; i < minutes; ++i) {
            win::clock::Advance(IdleCount::kMinuteMs);
            win::test::PumpPending();
        }
    }

    int limit = 3;
    bool answerOk = true;
    std::vector<std::string> log;
    IdleCount idle{*this, *this};
    win::test::MessageFn proc = [this](win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                                       win::LPARAM lParam) -> win::LRESULT {
        if (idle.OnMessage(message, wParam, lParam))
            return 0;
        return win::DefWindowProc(hwnd, message, wParam, lParam);
    };
    win::HWND window = nullptr;
};

// OK starts the count again, so the next warning comes after the whole limit again.
TEST_F(IdleCountTest, OkOnTheWarningStartsTheCountAgain)
{
    idle.Start(window);
    RunMinutes(7);
    EXPECT_EQ(log, (std::vector<std::string>{"modal 1 @3", "warn @3", "modal 0 @3", "modal 1 @6", "warn @6",
                                             "modal 0 @6"}));
    EXPECT_EQ(idle.GetMinutes(), 1);
    EXPECT_FALSE(idle.IsWarning());
}

// Left open, the warning is closed one minute later from inside its own modal loop, and the
// session ends with the notice.
TEST_F(IdleCountTest, AWarningLeftOpenIsClosedAMinuteLaterAndTheSessionEnds)
{
    limit = 2;
    answerOk = false;
    idle.Start(window);
    RunMinutes(2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"modal 1 @2", "warn @2", "close @3", "disconnect @3", "idle end @3", "modal 0 @3"}));
    EXPECT_FALSE(idle.IsWarning());
}

TEST_F(IdleCountTest, WithoutALimitNobodyIsWarned)
{
    for (int none : {0, -1}) {
        limit = none;
        idle.Start(window);
        RunMinutes(30);
        EXPECT_EQ(idle.GetMinutes(), 30);
        // A step that arrives anyway changes nothing.
        win::SendMessage(window, IdleCount::kWmIdleStep, 0, 0);
        win::SendMessage(window, IdleCount::kWmIdleStep, 1, 0);
        idle.Stop();
    }
    EXPECT_TRUE(log.empty());
}

// A sent line or a move starts the count again; a step posted before that has lost its reason.
TEST_F(IdleCountTest, ActivityStartsTheCountAgain)
{
    idle.Start(window);
    RunMinutes(2);
    idle.Reset();
    RunMinutes(2);
    EXPECT_TRUE(log.empty());
    // Starting while running keeps the count.
    idle.Start(window);
    EXPECT_EQ(idle.GetMinutes(), 2);
    RunMinutes(1);
    EXPECT_EQ(log, (std::vector<std::string>{"modal 1 @5", "warn @5", "modal 0 @5"}));

    log.clear();
    win::SendMessage(window, IdleCount::kWmIdleStep, 0, 0);
    win::SendMessage(window, IdleCount::kWmIdleStep, 1, 0);
    EXPECT_TRUE(log.empty());

    // Stopped, the minutes stand still; started again, they count from 0.
    RunMinutes(1);
    idle.Stop();
    RunMinutes(5);
    EXPECT_EQ(idle.GetMinutes(), 1);
    idle.Start(window);
    RunMinutes(2);
    EXPECT_EQ(idle.GetMinutes(), 2);
    EXPECT_TRUE(log.empty());
}

// Input the member gave in a minute (a key, the pointer moved) starts the count again at its
// tick, so that only minutes without any input count.
TEST_F(IdleCountTest, InputWithinAMinuteStartsTheCountAgain)
{
    idle.Start(window);
    RunMinutes(2);
    win::wm::InjectMouseMove(win::POINT{5, 5});
    RunMinutes(1);
    EXPECT_EQ(idle.GetMinutes(), 0);
    RunMinutes(2);
    for (bool down : {true, false})
        win::wm::InjectKey(win::VK_SHIFT, down);
    RunMinutes(1);
    EXPECT_EQ(idle.GetMinutes(), 0);
    EXPECT_TRUE(log.empty());

    // Left alone from then on, the member is warned at the limit.
    answerOk = false;
    RunMinutes(3);
    EXPECT_EQ(log, (std::vector<std::string>{"modal 1 @9", "warn @9", "close @10", "disconnect @10",
                                             "idle end @10", "modal 0 @10"}));
}

} // namespace
} // namespace idletest
