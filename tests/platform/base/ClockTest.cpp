#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/base/Waiter.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>

using namespace win;

namespace {

class ClockTest : public ::testing::Test
{
protected:
    void SetUp() override { clock::UseVirtual(); }
    void TearDown() override { clock::UseReal(); }
};

TEST_F(ClockTest, TickCountReadsMoveTheVirtualClock)
{
    uint64_t before = clock::NowMs();
    DWORD a = GetTickCount();
    DWORD b = GetTickCount();
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(clock::NowMs(), before + 2);
    // A busy-wait for the tick count to move on ends.
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 100) {
    }
}

TEST_F(ClockTest, AdvanceMovesTimeAndLocalTime)
{
    char expected[] = "13/Dec/26,11:40:05";
    EXPECT_EQ(FormatLocalTime("%d/%b/%y,%H:%M:%S"), expected);
    clock::Advance(12 * 3600 * 1000 + 20 * 60 * 1000); // 23:60:05 -> next day 00:00:05
    EXPECT_EQ(FormatLocalTime("%d/%b/%y,%H:%M:%S"), "14/Dec/26,00:00:05");
    SYSTEMTIME t;
    GetLocalTime(&t);
    EXPECT_EQ(t.wDayOfWeek, 1); // Monday
    clock::Advance(18ull * 24 * 3600 * 1000);
    EXPECT_EQ(FormatLocalTime("%d/%b/%Y %a"), "01/Jan/2027 Fri");
}

TEST_F(ClockTest, FormatTimeTable)
{
    SYSTEMTIME t{2003, 2, 0, 5, 7, 8, 9, 0};
    struct Case
    {
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"%d/%b/%y,%H:%M:%S", "05/Feb/03,07:08:09"}, {"%Y-%m-%d", "2003-02-05"}, {"100%%", "100%"},
        {"%q", "%q"},                                {"%", "%"},                  {"%a", "Sun"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTime(t, c.format), c.expected) << c.format;
}

TEST_F(ClockTest, TwelveHourClockTable)
{
    // Midnight and noon both read 12; the hour after noon wraps to 01.
    struct Case
    {
        WORD hour, minute;
        const char* expected;
    };
    const Case cases[] = {
        {0, 5, "12:05 AM"},  {11, 59, "11:59 AM"}, {12, 0, "12:00 PM"},
        {13, 7, "01:07 PM"}, {23, 0, "11:00 PM"},
    };
    for (const Case& c : cases) {
        SYSTEMTIME t{2026, 12, 0, 13, c.hour, c.minute, 0, 0};
        EXPECT_EQ(FormatTime(t, "%I:%M %p"), c.expected) << c.hour;
    }
    // The local-time form takes the same conversions from the virtual clock (starts at 11:40:05).
    EXPECT_EQ(FormatLocalTime("%I:%M %p"), "11:40 AM");
    clock::Advance(90 * 60 * 1000);
    EXPECT_EQ(FormatLocalTime("%I:%M %p"), "01:10 PM");
}

TEST_F(ClockTest, SleepJumpsWhenEveryThreadIsIdle)
{
    uint64_t start = clock::NowMs();
    HANDLE worker = CreateThread([] {
        Sleep(5000);
        return DWORD(7);
    }, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(WaitForSingleObject(worker, INFINITE), WAIT_OBJECT_0);
    EXPECT_GE(clock::NowMs(), start + 5000);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(worker, &code));
    EXPECT_EQ(code, 7u);
    CloseHandle(worker);
}

TEST_F(ClockTest, TimedWaitTimesOutAtItsDeadline)
{
    HANDLE event = CreateEvent(FALSE, FALSE);
    uint64_t start = clock::NowMs();
    EXPECT_EQ(WaitForSingleObject(event, 1000), WAIT_TIMEOUT);
    EXPECT_EQ(clock::NowMs(), start + 1000);
    CloseHandle(event);
}

TEST_F(ClockTest, EarliestDeadlineWinsTheJump)
{
    // The worker sleeps 300 ms and signals; the main thread waits up to 1000 ms: the jump goes to
    // the worker's deadline first, so the wait succeeds well before its own deadline.
    HANDLE event = CreateEvent(TRUE, FALSE);
    uint64_t start = clock::NowMs();
    HANDLE worker = CreateThread([event] {
        Sleep(300);
        SetEvent(event);
        return DWORD(0);
    }, 0, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 1000), WAIT_OBJECT_0);
    uint64_t elapsed = clock::NowMs() - start;
    EXPECT_GE(elapsed, 300u);
    EXPECT_LT(elapsed, 1000u);
    WaitForSingleObject(worker, INFINITE);
    CloseHandle(worker);
    CloseHandle(event);
}

TEST_F(ClockTest, AWakeBeforeTheWaitKeepsTheClockStill)
{
    // The thread is about to run again, so it is not idle: the clock must not jump past its deadline.
    auto& waiter = detail::Waiter::current();
    uint64_t start = clock::NowMs();
    waiter.wake();
    EXPECT_EQ(waiter.wait(start + 1000), detail::WaitResult::Woken);
    EXPECT_EQ(clock::NowMs(), start);
}

// A test moving the clock on first lets the other threads finish the work the time so far gave
// them: a thread still running holds it back until the bound, one that waits does not.
TEST_F(ClockTest, WaitForOthersToWaitHoldsWhileAnotherThreadRuns)
{
    std::atomic<bool> release{false};
    std::atomic<bool> done{false};
    HANDLE event = CreateEvent(FALSE, FALSE);
    HANDLE worker = CreateThread(
        [&] {
            while (!release.load()) {
            } // busy, never waiting on the platform
            done.store(true);
            WaitForSingleObject(event, INFINITE);
            return DWORD(0);
        },
        0, nullptr);
    ASSERT_NE(worker, nullptr);
    const uint64_t start = clock::NowMs();
    EXPECT_FALSE(clock::WaitForOthersToWait(30));
    release.store(true);
    EXPECT_TRUE(clock::WaitForOthersToWait(60000));
    EXPECT_TRUE(done.load());
    // Waiting for the others is no step of the clock.
    EXPECT_EQ(clock::NowMs(), start);
    SetEvent(event);
    EXPECT_EQ(WaitForSingleObject(worker, INFINITE), WAIT_OBJECT_0);
    CloseHandle(worker);
    CloseHandle(event);
}

// Whether the kernel has the thread asleep (state S in its stat line).
bool Asleep(long tid)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    return close != std::string::npos && line.compare(close, 3, ") S") == 0;
}

TEST(ClockSwitchTest, AThreadWaitingSinceTheRealClockDoesNotHoldTheJumpBack)
{
    // A listener that began waiting before the switch (as one started by an earlier test does)
    // is a participant; unless the switch reaches its wait, the idle jump never comes.
    HANDLE stop = CreateEvent(TRUE, FALSE);
    std::atomic<long> tid{0};
    HANDLE worker = CreateThread(
        [&] {
            tid = syscall(SYS_gettid);
            WaitForSingleObject(stop, INFINITE);
            return DWORD(0);
        },
        0, nullptr);
    ASSERT_NE(worker, nullptr);
    while (tid == 0 || !Asleep(tid)) {
    }
    clock::UseVirtual();
    const uint64_t start = clock::NowMs();
    Sleep(1000);
    EXPECT_EQ(clock::NowMs(), start + 1000);
    SetEvent(stop);
    EXPECT_EQ(WaitForSingleObject(worker, INFINITE), WAIT_OBJECT_0);
    clock::UseReal();
    CloseHandle(worker);
    CloseHandle(stop);
}

} // namespace
