/*
 * Checks timers made with SetTimer and detail::SetSystemTimer: when they come due, how they are
 * replaced and killed, and where their messages go. Each test body runs through RunOnThread and
 * moves the virtual clock by exact steps, so the edges of a period can be tested to the
 * millisecond. A timer message ends either in a TimerWindow, whose handler notes the id and the
 * clock time, or in RecordingTimerProc, which appends to a list kept per thread. Those records
 * change only when messages are dispatched, so a test advances the clock, pumps, and then
 * compares.
 */
#include "tests/platform/user/core/UserCoreTestSupport.h"

namespace win::test {
namespace {

// Records WM_TIMER ids (and when they came) for one window.
struct TimerWindow
{
    Handler handler;
    std::vector<UINT_PTR> fired;
    std::vector<uint64_t> firedAt;
    // Optional hook that runs after the firing is recorded, so it already sees its own id in
    // fired.
    std::function<void(UINT_PTR)> onTimer;
    HWND hwnd = nullptr;

    TimerWindow()
    {
        // The lambda captures this and the window keeps the address of handler as its user data,
        // so a TimerWindow must stay at one address while its window lives.
        handler.on = [this](HWND h, UINT m, WPARAM wp, LPARAM lp) {
            if (m != WM_TIMER)
                return DefWindowProc(h, m, wp, lp);
            fired.push_back(wp);
            firedAt.push_back(clock::NowMs());
            if (onTimer)
                onTimer(wp);
            return LRESULT(0);
        };
        hwnd = MakeWindow(&handler);
    }
    // The destructor body runs before the members go, so WM_DESTROY and WM_NCDESTROY still find a
    // live handler. It must run on the thread that made the window, because DestroyWindow refuses
    // other threads.
    ~TimerWindow() { DestroyWindow(hwnd); }
};

struct CallbackCall
{
    HWND hwnd;
    UINT message;
    UINT_PTR id;
};
// A timer callback gets no user pointer, so its calls are gathered here. Tests that read the list
// clear it first.
thread_local std::vector<CallbackCall> t_callbackCalls;

void RecordingTimerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD)
{
    t_callbackCalls.push_back({hwnd, message, id});
}

class TimersTest : public UserCoreTest
{
};

// With a period of 100, nothing comes at 99, one message at 100 and the next at 200. The second
// pump at 100 shows that a due time yields a single message.
TEST_F(TimersTest, FiresEveryPeriodOnTheVirtualClock)
{
    RunOnThread([] {
        TimerWindow t;
        EXPECT_EQ(SetTimer(t.hwnd, 1283, 100, nullptr), 1283u);
        clock::Advance(99);
        PumpPending();
        EXPECT_TRUE(t.fired.empty());
        clock::Advance(1);
        PumpPending();
        EXPECT_EQ(t.fired, std::vector<UINT_PTR>{1283});
        PumpPending();
        EXPECT_EQ(t.fired.size(), 1u);
        clock::Advance(100);
        PumpPending();
        EXPECT_EQ(t.fired.size(), 2u);
    });
}

// Setting timer 7 again at time 60 with period 30 restarts it from that moment: it is due at 90
// and 120. Had the old timer survived, it would add a third firing for time 100.
TEST_F(TimersTest, SettingAnExistingTimerReplacesItsPeriod)
{
    RunOnThread([] {
        TimerWindow t;
        SetTimer(t.hwnd, 7, 100, nullptr);
        clock::Advance(60);
        EXPECT_EQ(SetTimer(t.hwnd, 7, 30, nullptr), 7u);
        clock::Advance(29);
        PumpPending();
        EXPECT_TRUE(t.fired.empty());
        clock::Advance(1);
        PumpPending();
        clock::Advance(30);
        PumpPending();
        EXPECT_EQ(t.fired, (std::vector<UINT_PTR>{7, 7}));
    });
}

// A period of 0 acts as 10: silent at 9, fired at 10.
TEST_F(TimersTest, PeriodsBelowTheMinimumBecomeTenMilliseconds)
{
    RunOnThread([] {
        TimerWindow t;
        SetTimer(t.hwnd, 1, 0, nullptr);
        clock::Advance(9);
        PumpPending();
        EXPECT_TRUE(t.fired.empty());
        clock::Advance(1);
        PumpPending();
        EXPECT_EQ(t.fired.size(), 1u);
    });
}

// At 350 three periods of 100 have passed, yet one message comes. The next is due 100 after that
// pump, at 450, not at 400 on the old grid, so 449 is still silent.
TEST_F(TimersTest, OverdueTimerFiresOnceThenCountsFromNow)
{
    RunOnThread([] {
        TimerWindow t;
        SetTimer(t.hwnd, 1, 100, nullptr);
        clock::Advance(350);
        PumpPending();
        EXPECT_EQ(t.fired.size(), 1u);
        clock::Advance(99);
        PumpPending();
        EXPECT_EQ(t.fired.size(), 1u);
        clock::Advance(1);
        PumpPending();
        EXPECT_EQ(t.fired.size(), 2u);
    });
}

TEST_F(TimersTest, KillingATimerInsideItsHandler)
{
    RunOnThread([] {
        TimerWindow t;
        BOOL killed = FALSE;
        // KillTimer runs while the timer's own message is being handled. The four later rounds of
        // the loop must then bring nothing, and a second kill finds no timer.
        t.onTimer = [&](UINT_PTR id) { killed = KillTimer(t.hwnd, id); };
        SetTimer(t.hwnd, 3, 10, nullptr);
        for (int i = 0; i < 5; ++i) {
            clock::Advance(10);
            PumpPending();
        }
        EXPECT_TRUE(killed);
        EXPECT_EQ(t.fired.size(), 1u);
        EXPECT_FALSE(KillTimer(t.hwnd, 3));
    });
}

// Timer messages are made only when no posted message waits; posts keep their FIFO order.
TEST_F(TimersTest, TimerWaitsBehindPostedMessages)
{
    RunOnThread([] {
        TimerWindow t;
        SetTimer(t.hwnd, 1, 10, nullptr);
        clock::Advance(10);
        PostMessage(t.hwnd, WM_USER + 1, 0, 0);
        PostMessage(t.hwnd, WM_USER + 2, 0, 0);
        std::vector<UINT> order;
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            order.push_back(m.message);
        EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_TIMER}));
    });
}

// A handler that runs its own loop (as a modal box does) still gets the timer; GetMessage
// blocks and the virtual clock jumps to each due time.
TEST_F(TimersTest, FiresInsideANestedLoop)
{
    RunOnThread([] {
        TimerWindow t;
        Handler modal;
        modal.on = [&](HWND h, UINT m, WPARAM wp, LPARAM lp) {
            if (m != WM_USER)
                return DefWindowProc(h, m, wp, lp);
            MSG msg;
            // The size test comes first, so the loop leaves after the third firing without
            // blocking in GetMessage again.
            while (t.fired.size() < 3 && GetMessage(&msg, nullptr, 0, 0) > 0)
                DispatchMessage(&msg);
            return LRESULT(1);
        };
        HWND box = MakeWindow(&modal);
        // Read before SetTimer; the virtual clock does not move in between, so the due times can
        // be counted from here.
        uint64_t start = clock::NowMs();
        SetTimer(t.hwnd, 1282, 15000, nullptr);
        PostMessage(box, WM_USER, 0, 0);
        MSG msg;
        // The posted WM_USER is fetched first because the timer is not due yet. Its dispatch
        // returns only when the nested loop has seen three timers, and it hands back the handler's
        // 1.
        ASSERT_GT(GetMessage(&msg, nullptr, 0, 0), 0);
        EXPECT_EQ(DispatchMessage(&msg), 1);
        EXPECT_EQ(t.firedAt, (std::vector<uint64_t>{start + 15000, start + 30000, start + 45000}));
        DestroyWindow(box);
    });
}

TEST_F(TimersTest, CallbackTimers)
{
    RunOnThread([] {
        t_callbackCalls.clear();
        TimerWindow t;
        // Thread timers get fresh ids; giving an existing one replaces that timer.
        UINT_PTR a = SetTimer(nullptr, 0, 50, RecordingTimerProc);
        UINT_PTR b = SetTimer(nullptr, 12345, 70, RecordingTimerProc);
        ASSERT_NE(a, 0u);
        ASSERT_NE(b, 0u);
        EXPECT_NE(a, b);
        // Timer a now has period 20 in place of 50, which makes it due within the next 40 ms.
        EXPECT_EQ(SetTimer(nullptr, a, 20, RecordingTimerProc), a);
        // A window timer with a callback goes to the callback, not to the window.
        EXPECT_EQ(SetTimer(t.hwnd, 9, 40, RecordingTimerProc), 9u);

        // At 40 timer a (due at 20) and window timer 9 (due at 40) are ready, while b (due at 70)
        // is not. That is why two messages are expected below.
        clock::Advance(40);
        MSG m;
        std::vector<HWND> timerTargets;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            EXPECT_EQ(m.message, WM_TIMER);
            // The message carries the callback in lParam, and DispatchMessage calls it from there.
            EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(&RecordingTimerProc));
            timerTargets.push_back(m.hwnd);
            DispatchMessage(&m);
        }
        EXPECT_EQ(timerTargets, (std::vector<HWND>{nullptr, t.hwnd}));
        ASSERT_EQ(t_callbackCalls.size(), 2u);
        EXPECT_EQ(t_callbackCalls[0].hwnd, nullptr);
        EXPECT_EQ(t_callbackCalls[0].id, a);
        EXPECT_EQ(t_callbackCalls[0].message, WM_TIMER);
        EXPECT_EQ(t_callbackCalls[1].hwnd, t.hwnd);
        EXPECT_EQ(t_callbackCalls[1].id, 9u);
        EXPECT_TRUE(t.fired.empty());

        EXPECT_TRUE(KillTimer(nullptr, a));
        EXPECT_TRUE(KillTimer(nullptr, b));
    });
}

// A WM_TIMER that carries a callback no live timer names is not called.
TEST_F(TimersTest, ForgedTimerMessageDoesNotReachACallback)
{
    RunOnThread([] {
        t_callbackCalls.clear();
        TimerWindow t;
        // No timer with id 5 was ever set on this window, so the callback in lParam must be
        // ignored.
        PostMessage(t.hwnd, WM_TIMER, 5, reinterpret_cast<LPARAM>(&RecordingTimerProc));
        PumpPending();
        // Here the id and the callback did belong together once, but the timer is killed before
        // the message is dispatched. A stale pair must be refused like an invented one.
        UINT_PTR id = SetTimer(nullptr, 0, 10, RecordingTimerProc);
        KillTimer(nullptr, id);
        MSG forged{};
        forged.message = WM_TIMER;
        forged.wParam = id;
        forged.lParam = reinterpret_cast<LPARAM>(&RecordingTimerProc);
        DispatchMessage(&forged);
        EXPECT_TRUE(t_callbackCalls.empty());
    });
}

TEST_F(TimersTest, WindowTimersBelongToTheWindowsThread)
{
    RunOnThread([] {
        TimerWindow t;
        // The inner thread uses the handle of a window that the outer thread owns, so both setting
        // and killing a timer on it must fail.
        RunOnThread([&] {
            SetLastError(0);
            EXPECT_EQ(SetTimer(t.hwnd, 1, 10, nullptr), 0u);
            EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
            EXPECT_FALSE(KillTimer(t.hwnd, 1));
        });
        // Ten periods of the refused timer pass, which shows that the failed SetTimer left nothing
        // behind.
        clock::Advance(100);
        PumpPending();
        EXPECT_TRUE(t.fired.empty());
    });
}

// System timers arrive as WM_SYSTIMER, stay out of a WM_TIMER filter and are apart from the
// ordinary timers of the same window and id.
TEST_F(TimersTest, SystemTimersArriveApartFromOrdinaryOnes)
{
    RunOnThread([] {
        t_callbackCalls.clear();
        TimerWindow t;
        EXPECT_EQ(detail::SetSystemTimer(t.hwnd, 4, 30, RecordingTimerProc), 4u);
        EXPECT_EQ(SetTimer(t.hwnd, 4, 30, nullptr), 4u);
        EXPECT_FALSE(detail::KillSystemTimer(t.hwnd, 5));
        clock::Advance(30);
        MSG m;
        // Both timers are due now. The filter lets the ordinary one through, and the next filtered
        // peek finds nothing although the system timer still waits.
        ASSERT_TRUE(PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
        EXPECT_EQ(m.message, WM_TIMER);
        EXPECT_FALSE(PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
        ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, detail::WM_SYSTIMER);
        DispatchMessage(&m);
        ASSERT_EQ(t_callbackCalls.size(), 1u);
        EXPECT_EQ(t_callbackCalls[0].message, detail::WM_SYSTIMER);
        EXPECT_EQ(t_callbackCalls[0].id, 4u);

        // Killing the ordinary timer leaves the system one running, and the other way round.
        EXPECT_TRUE(KillTimer(t.hwnd, 4));
        EXPECT_FALSE(KillTimer(t.hwnd, 4));
        clock::Advance(30);
        ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, detail::WM_SYSTIMER);
        EXPECT_TRUE(detail::KillSystemTimer(t.hwnd, 4));
        // Both timers are killed by now, so another full period must leave the queue empty.
        clock::Advance(30);
        EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    });
}

} // namespace
} // namespace win::test
