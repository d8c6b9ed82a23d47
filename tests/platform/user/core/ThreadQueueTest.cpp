#include "tests/platform/user/core/UserCoreTestSupport.h"

#include <algorithm>

namespace win::test {
namespace {

class ThreadQueueTest : public UserCoreTest
{
};

// A thread gets its queue from its first message call; PostThreadMessage needs that queue.
TEST_F(ThreadQueueTest, PostThreadMessageNeedsALiveThreadWithAQueue)
{
    HANDLE hasQueue = CreateEvent(TRUE, FALSE), mayPump = CreateEvent(TRUE, FALSE);
    HANDLE mayEnd = CreateEvent(TRUE, FALSE);
    UINT received = 0;
    DWORD id = 0;
    HANDLE t = CreateThread(
        [&] {
            WaitForSingleObject(mayPump, INFINITE);
            MSG m;
            PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
            SetEvent(hasQueue);
            WaitForSingleObject(mayEnd, INFINITE);
            if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
                received = m.message;
            return DWORD(0);
        },
        0, &id);
    SetLastError(0);
    EXPECT_FALSE(PostThreadMessage(id, WM_USER, 0, 0)); // alive, never pumped
    EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
    SetEvent(mayPump);
    WaitForSingleObject(hasQueue, INFINITE);
    EXPECT_TRUE(PostThreadMessage(id, WM_USER + 1, 0, 0));
    SetEvent(mayEnd);
    WaitForSingleObject(t, INFINITE);
    EXPECT_EQ(received, WM_USER + 1);
    SetLastError(0);
    EXPECT_FALSE(PostThreadMessage(id, WM_USER, 0, 0)); // ended
    EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
    EXPECT_FALSE(PostThreadMessage(0x7FFFFFF0, WM_USER, 0, 0)); // never existed
    for (HANDLE h : {t, hasQueue, mayPump, mayEnd})
        CloseHandle(h);
}

// The thread ends with messages, a timer and windows left: the windows become stale and
// later posts and sends to them fail (the sanitizer build checks that nothing leaks).
TEST_F(ThreadQueueTest, EndingThreadRetiresItsWindowsAndFreesItsQueue)
{
    RunOnThread([] {
        Handler h, child;
        HWND w = nullptr, c = nullptr;
        DWORD id = 0;
        RunOnThread([&] {
            id = GetCurrentThreadId();
            w = MakeWindow(&h, nullptr, 0, "Leftover");
            c = MakeWindow(&child, w, WS_CHILD);
            ASSERT_TRUE(w && c);
            SetTimer(w, 1, 10, nullptr);
            for (int i = 0; i < 100; ++i)
                PostMessage(w, WM_USER, WPARAM(i), 0);
            PostThreadMessage(id, WM_USER, 0, 0);
            h.messages.clear();
        });
        EXPECT_TRUE(h.messages.empty()); // retired without messages: its thread is gone
        for (HWND gone : {w, c}) {
            EXPECT_FALSE(IsWindow(gone));
            SetLastError(0);
            EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 0));
            EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
            EXPECT_EQ(SendMessage(gone, WM_USER, 0, 0), 0);
            EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        }
        EXPECT_EQ(FindWindow(nullptr, "Leftover"), nullptr);
        EXPECT_FALSE(PostThreadMessage(id, WM_USER, 0, 0));
    });
}

// A sender waiting on a thread that ends (here: its handler ends the thread) gets 0 back
// instead of waiting forever.
TEST_F(ThreadQueueTest, SenderIsReleasedWhenTheOwnerEndsInsideTheHandler)
{
    RunOnThread([] {
        Handler h;
        h.on = [](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
            if (m == WM_USER)
                ExitThread(5);
            return DefWindowProc(hwnd, m, wp, lp);
        };
        HWND w = nullptr;
        Worker owner([&] { w = MakeWindow(&h); });
        SetLastError(0);
        EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 0);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        owner.stop();
        EXPECT_FALSE(IsWindow(w));
    });
}

// The send is still queued (the owner never pumps) when the owner ends.
TEST_F(ThreadQueueTest, QueuedSendFailsWhenTheOwnerEnds)
{
    RunOnThread([] {
        Handler h;
        HWND w = nullptr;
        HANDLE created = CreateEvent(TRUE, FALSE), mayEnd = CreateEvent(TRUE, FALSE);
        HANDLE owner = CreateThread(
            [&] {
                w = MakeWindow(&h);
                SetEvent(created);
                WaitForSingleObject(mayEnd, INFINITE);
                return DWORD(0);
            },
            0, nullptr);
        WaitForSingleObject(created, INFINITE);
        LRESULT result = -1;
        DWORD error = 0;
        HANDLE sender = CreateThread(
            [&] {
                result = SendMessage(w, WM_USER, 0, 0);
                error = GetLastError();
                return DWORD(0);
            },
            0, nullptr);
        Sleep(1); // the virtual clock moves once the sender waits for its reply
        SetEvent(mayEnd);
        WaitForSingleObject(sender, INFINITE);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(error, ERROR_INVALID_WINDOW_HANDLE);
        EXPECT_EQ(std::count(h.messages.begin(), h.messages.end(), WM_USER), 0);
        WaitForSingleObject(owner, INFINITE);
        for (HANDLE x : {owner, sender, created, mayEnd})
            CloseHandle(x);
    });
}

} // namespace
} // namespace win::test
