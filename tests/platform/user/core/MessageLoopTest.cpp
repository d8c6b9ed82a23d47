/*
 * Checks how a thread's message queue hands out messages: order, filters, quit, idle work and
 * waiting. Each test body runs inside RunOnThread and makes the window it pumps there, so that
 * thread owns the queue under test. Helper threads post or send to it, and their handles are
 * waited on before they are closed. Sleeps and timers run on a virtual clock that moves on once
 * the threads wait, so a Sleep in a helper thread also fixes the order of events.
 */
#include "tests/platform/user/core/UserCoreTestSupport.h"

#include <array>

namespace win::test {
namespace {

class MessageLoopTest : public UserCoreTest
{
};

// Several threads post at once; each one's messages arrive in the order it posted them, both
// through the window and as thread messages.
TEST_F(MessageLoopTest, PostedMessagesKeepEachPostersOrder)
{
    RunOnThread([] {
        constexpr int kPosters = 4;
        constexpr int kEach = 2000;
        Handler h;
        HWND w = MakeWindow(&h);
        DWORD self = GetCurrentThreadId();
        std::vector<HANDLE> posters;
        for (int p = 0; p < kPosters; ++p) {
            posters.push_back(CreateThread(
                [=] {
                    for (int i = 0; i < kEach; ++i) {
                        // Odd posters use the thread queue and even ones the window. wParam
                        // carries the poster's number and lParam its running count, so the reader
                        // can check each poster separately although their messages interleave.
                        BOOL ok = p % 2 ? PostThreadMessage(self, WM_USER, WPARAM(p), LPARAM(i))
                                        : PostMessage(w, WM_USER, WPARAM(p), LPARAM(i));
                        if (!ok)
                            return DWORD(1);
                    }
                    return DWORD(0);
                },
                0, nullptr));
        }
        // next[p] is the count expected from poster p; all start at 0.
        std::array<LPARAM, kPosters> next{};
        int wrongOrder = 0;
        MSG m;
        for (int n = 0; n < kPosters * kEach; ++n) {
            // The loop takes exactly 4 * 2000 = 8000 messages, so a lost one would leave
            // GetMessage waiting.
            ASSERT_GT(GetMessage(&m, nullptr, 0, 0), 0);
            ASSERT_EQ(m.message, WM_USER);
            // Must be fatal, because wParam indexes next below.
            ASSERT_LT(m.wParam, WPARAM(kPosters));
            EXPECT_EQ(m.hwnd, m.wParam % 2 ? nullptr : w);
            if (m.lParam != next[m.wParam])
                ++wrongOrder;
            // Continues from what arrived, not from what was expected: if 5 was due and 7 comes,
            // that is one error and 8 is due next.
            next[m.wParam] = m.lParam + 1;
        }
        EXPECT_EQ(wrongOrder, 0);
        for (HANDLE t : posters) {
            WaitForSingleObject(t, INFINITE);
            // Neither 0 nor 1, the two codes a poster returns, so a code that was never filled in
            // fails the check.
            DWORD code = 99;
            GetExitCodeThread(t, &code);
            EXPECT_EQ(code, 0u);
            CloseHandle(t);
        }
        // Together with the counted loop this shows that nothing was delivered twice.
        EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
        DestroyWindow(w);
    });
}

// Sent messages are handled first (inside GetMessage, never returned), then posted messages in
// FIFO order, then WM_QUIT, then timers.
TEST_F(MessageLoopTest, RetrievalOrder)
{
    RunOnThread([] {
        std::vector<UINT> handled;
        Handler h;
        h.on = [&](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
            handled.push_back(m);
            return DefWindowProc(hwnd, m, wp, lp);
        };
        HWND w = MakeWindow(&h);
        // Differs from the expected 0, so the last check proves that the send returned a result.
        LRESULT sendResult = -1;
        HANDLE sender = CreateThread(
            [&] {
                sendResult = SendMessage(w, WM_USER + 9, 0, 0);
                return DWORD(0);
            },
            0, nullptr);
        // The virtual clock moves only once the sender blocks in its send.
        Sleep(1);
        SetTimer(w, 1, 10, nullptr);
        // Makes the 10 ms timer due before the first retrieval, so it competes with the posts and
        // the quit.
        clock::Advance(10);
        // Asked for before the two posts, yet expected after them: the quit ranks below posts
        // whatever the order of the calls.
        PostQuitMessage(3);
        PostMessage(w, WM_USER + 1, 0, 0);
        PostMessage(w, WM_USER + 2, 0, 0);
        // Drops what the window received while it was being created, so only the sent message can
        // appear in the list.
        handled.clear();

        MSG m;
        ASSERT_EQ(GetMessage(&m, nullptr, 0, 0), TRUE);
        // The loop never dispatches, so the posted messages don't reach the handler; only the send
        // does, from within GetMessage.
        EXPECT_EQ(handled, std::vector<UINT>{WM_USER + 9});
        EXPECT_EQ(m.message, WM_USER + 1);
        ASSERT_EQ(GetMessage(&m, nullptr, 0, 0), TRUE);
        EXPECT_EQ(m.message, WM_USER + 2);
        EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), FALSE);
        EXPECT_EQ(m.message, WM_QUIT);
        EXPECT_EQ(m.wParam, 3u);
        EXPECT_EQ(m.hwnd, nullptr);
        // The quit was used up by the call before, so GetMessage goes on to the timer.
        ASSERT_EQ(GetMessage(&m, nullptr, 0, 0), TRUE);
        EXPECT_EQ(m.message, WM_TIMER);
        EXPECT_EQ(m.hwnd, w);
        WaitForSingleObject(sender, INFINITE);
        CloseHandle(sender);
        EXPECT_EQ(sendResult, 0);
        DestroyWindow(w);
    });
}

TEST_F(MessageLoopTest, PeekMessageFiltersAndNoRemove)
{
    RunOnThread([] {
        Handler h1, h2;
        HWND w1 = MakeWindow(&h1), w2 = MakeWindow(&h2);
        // The window value -1 selects only messages posted without a window.
        auto threadOnly = reinterpret_cast<HWND>(intptr_t(-1));
        PostMessage(w1, WM_USER + 1, 0, 0);
        PostMessage(w2, WM_USER + 2, 0, 0);
        PostMessage(nullptr, WM_USER + 3, 0, 0);
        PostMessage(w1, WM_APP, 0, 0);

        struct Case
        {
            HWND hwnd;
            UINT min, max;
            HWND expectedHwnd;
            UINT expected; // 0: nothing
        };
        // A range of 0, 0 means no limit on the message number. With WM_USER + 2 to WM_USER + 3,
        // two messages match and the one posted earlier, for w2, wins. The w2 filter with WM_APP
        // and up finds nothing, because the WM_APP post went to w1.
        const Case cases[] = {
            {nullptr, 0, 0, w1, WM_USER + 1},          {w2, 0, 0, w2, WM_USER + 2},
            {threadOnly, 0, 0, nullptr, WM_USER + 3},  {nullptr, WM_USER + 2, WM_USER + 3, w2, WM_USER + 2},
            {w1, WM_APP, WM_APP, w1, WM_APP},          {w2, WM_APP, 0xFFFF, nullptr, 0},
            {nullptr, WM_TIMER, WM_TIMER, nullptr, 0},
        };
        for (const Case& c : cases) {
            for (int again = 0; again < 2; ++again) { // PM_NOREMOVE leaves the queue as it was
                MSG m{};
                BOOL got = PeekMessage(&m, c.hwnd, c.min, c.max, PM_NOREMOVE);
                EXPECT_EQ(got, c.expected ? TRUE : FALSE) << c.min << " " << again;
                if (got) {
                    EXPECT_EQ(m.message, c.expected);
                    EXPECT_EQ(m.hwnd, c.expectedHwnd);
                }
            }
        }
        // Taking one from the middle keeps the others in order.
        MSG m;
        ASSERT_TRUE(PeekMessage(&m, threadOnly, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, WM_USER + 3);
        std::vector<UINT> rest;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            rest.push_back(m.message);
        EXPECT_EQ(rest, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_APP}));
        DestroyWindow(w1);
        DestroyWindow(w2);
    });
}

TEST_F(MessageLoopTest, QuitComesAfterPostsPassesEveryFilterAndIsTakenOnce)
{
    RunOnThread([] {
        Handler h;
        HWND w = MakeWindow(&h);
        PostQuitMessage(42);
        PostMessage(w, WM_USER, 0, 0);
        MSG m;
        // With a filter that excludes the post, WM_QUIT is next; without removal it stays.
        ASSERT_TRUE(PeekMessage(&m, w, WM_APP, WM_APP, PM_NOREMOVE));
        EXPECT_EQ(m.message, WM_QUIT);
        EXPECT_EQ(m.wParam, 42u);
        ASSERT_GT(GetMessage(&m, nullptr, 0, 0), 0);
        EXPECT_EQ(m.message, WM_USER);
        // The window and the range both exclude WM_QUIT, but it passes and is removed, so the
        // PeekMessage below finds nothing.
        EXPECT_EQ(GetMessage(&m, w, WM_USER, WM_USER), 0);
        EXPECT_EQ(m.wParam, 42u);
        EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));

        // A WM_QUIT posted like any message also ends GetMessage.
        PostThreadMessage(GetCurrentThreadId(), WM_QUIT, 7, 0);
        EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), 0);
        EXPECT_EQ(m.wParam, 7u);
        DestroyWindow(w);
    });
}

TEST_F(MessageLoopTest, GetMessageRefusesABadWindowFilter)
{
    RunOnThread([] {
        Handler gone, foreign;
        HWND stale = MakeWindow(&gone);
        DestroyWindow(stale);
        MSG m;
        // The error result is -1, which also counts as true, so a loop has to test for > 0 as the
        // other tests here do.
        EXPECT_EQ(GetMessage(&m, stale, 0, 0), -1);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        EXPECT_EQ(GetMessage(nullptr, nullptr, 0, 0), -1);
        HWND other = nullptr;
        // This window is alive but belongs to the worker's thread; a thread can't retrieve another
        // thread's messages.
        Worker worker([&] { other = MakeWindow(&foreign); });
        EXPECT_EQ(GetMessage(&m, other, 0, 0), -1);
        EXPECT_FALSE(PeekMessage(&m, other, 0, 0, PM_REMOVE));
    });
}

TEST_F(MessageLoopTest, IdleHookRunsBeforeBlockingAndRestartsAfterAMessage)
{
    RunOnThread([] {
        Handler h;
        HWND w = MakeWindow(&h);
        std::vector<LONG> counts;
        // Returning true asks for another idle call with the next count. Counts 0 and 1 return
        // true and 2 returns false, which gives the expected 0, 1, 2 before the thread blocks for
        // the timer.
        std::function<bool(LONG)> hook = [&](LONG count) {
            counts.push_back(count);
            return count < 2;
        };
        detail::SetIdleHook(hook);
        SetTimer(w, 1, 100, nullptr);
        MSG m;
        ASSERT_GT(GetMessage(&m, nullptr, 0, 0), 0); // idle work, then the wait for the timer
        EXPECT_EQ(m.message, WM_TIMER);
        EXPECT_EQ(counts, (std::vector<LONG>{0, 1, 2}));

        // Idle work that posts ends the idle phase with that message.
        counts.clear();
        // Never says it is finished, so only the message posted at count 1 can end the idle phase;
        // there is no call with count 2. The count begins at 0 again after the timer message.
        detail::SetIdleHook([&](LONG count) {
            counts.push_back(count);
            if (count == 1)
                PostMessage(w, WM_USER, 0, 0);
            return true;
        });
        ASSERT_GT(GetMessage(&m, nullptr, 0, 0), 0);
        EXPECT_EQ(m.message, WM_USER);
        EXPECT_EQ(counts, (std::vector<LONG>{0, 1}));

        // The hook refers to locals of this body, so it has to be removed before they go out of
        // scope.
        detail::SetIdleHook(nullptr);
        KillTimer(w, 1);
        DestroyWindow(w);
    });
}

TEST_F(MessageLoopTest, WaitMessageReturnsWhenAnotherThreadPosts)
{
    RunOnThread([] {
        DWORD self = GetCurrentThreadId();
        MSG m;
        PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
        HANDLE poster = CreateThread(
            [self] {
                Sleep(50); // runs once the other threads wait
                return DWORD(PostThreadMessage(self, WM_USER, 0, 0) ? 0 : 1);
            },
            0, nullptr);
        // The poster's sleep can't end until this thread waits, so the time read here precedes the
        // post by at least the 50 ms checked below.
        uint64_t start = clock::NowMs();
        EXPECT_TRUE(WaitMessage());
        EXPECT_GE(clock::NowMs(), start + 50);
        ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, WM_USER);
        WaitForSingleObject(poster, INFINITE);
        CloseHandle(poster);
    });
}

// A message sent from another thread is handled inside the wait, and the wait ends with it:
// the handler may have changed what the waiting loop waits for.
TEST_F(MessageLoopTest, WaitMessageReturnsOnceASentMessageIsHandled)
{
    RunOnThread([] {
        bool handled = false;
        Handler h;
        h.on = [&handled](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message == WM_USER + 5) {
                // The window belongs to the waiting thread, so this runs there and the plain bool
                // needs no lock.
                handled = true;
                return 7;
            }
            return DefWindowProc(hwnd, message, wParam, lParam);
        };
        HWND w = MakeWindow(&h);
        HANDLE sender = CreateThread(
            [w] {
                Sleep(50); // runs once the other threads wait
                // Passes the reply out as the thread's exit code, where the test reads it as 7.
                return DWORD(SendMessage(w, WM_USER + 5, 0, 0));
            },
            0, nullptr);
        // Nothing is retrieved in this test: WaitMessage itself runs the handler, and returns
        // although no post is waiting.
        EXPECT_TRUE(WaitMessage());
        EXPECT_TRUE(handled);
        WaitForSingleObject(sender, INFINITE);
        DWORD code = 0;
        GetExitCodeThread(sender, &code);
        EXPECT_EQ(code, 7u);
        CloseHandle(sender);
        DestroyWindow(w);
    });
}

} // namespace
} // namespace win::test
