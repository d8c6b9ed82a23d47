#include "tests/platform/user/core/UserCoreTestSupport.h"

#include <algorithm>
#include <atomic>

namespace win::test {
namespace {

class SendMessageTest : public UserCoreTest
{
};

TEST_F(SendMessageTest, SameThreadSendIsADirectCall)
{
    RunOnThread([] {
        Handler h;
        bool inSend = true;
        h.on = [&](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
            if (m != WM_USER)
                return DefWindowProc(hwnd, m, wp, lp);
            inSend = InSendMessage();
            return LRESULT(wp + lp);
        };
        HWND w = MakeWindow(&h);
        PostMessage(w, WM_USER + 1, 0, 0); // a waiting post is not handled by a send
        h.messages.clear();
        EXPECT_EQ(SendMessage(w, WM_USER, 40, 2), 42);
        EXPECT_EQ(h.messages, std::vector<UINT>{WM_USER});
        EXPECT_FALSE(inSend);
        EXPECT_FALSE(ReplyMessage(1));
        DestroyWindow(w);
    });
}

TEST_F(SendMessageTest, CrossThreadSendReturnsTheOwnersResult)
{
    RunOnThread([] {
        Handler h;
        DWORD handledOn = 0;
        BOOL inSend = FALSE;
        h.on = [&](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
            if (m != WM_USER)
                return DefWindowProc(hwnd, m, wp, lp);
            handledOn = GetCurrentThreadId();
            inSend = InSendMessage();
            return LRESULT(wp * 2);
        };
        HWND w = nullptr;
        Worker owner([&] { w = MakeWindow(&h); });
        EXPECT_EQ(SendMessage(w, WM_USER, 21, 0), 42);
        EXPECT_EQ(handledOn, owner.id());
        EXPECT_TRUE(inSend);
        DWORD_PTR result = 0;
        EXPECT_TRUE(SendMessageTimeout(w, WM_USER, 5, 0, SMTO_NORMAL, 1000, &result));
        EXPECT_EQ(result, 10u);
    });
}

// A sends to B; B's handler sends back to A while A waits for its reply.
TEST_F(SendMessageTest, SendBackToTheWaitingSenderDoesNotDeadlock)
{
    RunOnThread([] {
        DWORD self = GetCurrentThreadId();
        Handler ha, hb;
        DWORD aHandledOn = 0;
        ha.on = [&](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
            if (m != WM_USER + 1)
                return DefWindowProc(hwnd, m, wp, lp);
            aHandledOn = GetCurrentThreadId();
            return LRESULT(wp * 10);
        };
        HWND wa = MakeWindow(&ha);
        hb.on = [&](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
            if (m != WM_USER)
                return DefWindowProc(hwnd, m, wp, lp);
            return SendMessage(wa, WM_USER + 1, wp, 0) + 1;
        };
        HWND wb = nullptr;
        Worker b([&] { wb = MakeWindow(&hb); });
        // Bounded, so that a deadlock fails here (the virtual clock jumps once both wait)
        // instead of hanging.
        DWORD_PTR result = 0;
        EXPECT_TRUE(SendMessageTimeout(wb, WM_USER, 4, 0, SMTO_NORMAL, 60000, &result));
        EXPECT_EQ(result, 41u);
        EXPECT_EQ(aHandledOn, self);
        PumpPending(); // releases b should its send still wait
        DestroyWindow(wa);
    });
}

// While the owner runs a nested loop (a modal box), sends from other threads are handled in it.
TEST_F(SendMessageTest, SendIsHandledInsideTheOwnersNestedLoop)
{
    RunOnThread([] {
        Handler h;
        std::atomic<bool> inModal{false};
        bool leave = false;
        int depthAtSend = -1;
        h.on = [&](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
            switch (m) {
            case WM_USER: { // "show the box"
                inModal = true;
                MSG msg;
                while (!leave && GetMessage(&msg, nullptr, 0, 0) > 0)
                    DispatchMessage(&msg);
                inModal = false;
                return LRESULT(0);
            }
            case WM_USER + 1:
                depthAtSend = inModal ? 1 : 0;
                return LRESULT(77);
            case WM_USER + 2:
                leave = true;
                return LRESULT(0);
            default:
                return DefWindowProc(hwnd, m, wp, lp);
            }
        };
        HWND w = nullptr;
        Worker owner([&] { w = MakeWindow(&h); });
        EXPECT_TRUE(SendNotifyMessage(w, WM_USER, 0, 0)); // does not wait for the box
        EXPECT_EQ(SendMessage(w, WM_USER + 1, 0, 0), 77);
        EXPECT_EQ(depthAtSend, 1);
        PostMessage(w, WM_USER + 2, 0, 0);
    });
}

TEST_F(SendMessageTest, ReplyMessageReleasesTheSenderEarly)
{
    RunOnThread([] {
        Handler h;
        HANDLE replied = CreateEvent(TRUE, FALSE);
        BOOL secondReply = TRUE;
        h.on = [&](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
            if (m != WM_USER)
                return DefWindowProc(hwnd, m, wp, lp);
            EXPECT_TRUE(ReplyMessage(7));
            secondReply = ReplyMessage(8);
            // Goes on only once the sender has its answer.
            WaitForSingleObject(replied, INFINITE);
            return LRESULT(99);
        };
        HWND w = nullptr;
        Worker owner([&] { w = MakeWindow(&h); });
        EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 7);
        SetEvent(replied);
        owner.stop();
        EXPECT_FALSE(secondReply);
        CloseHandle(replied);
    });
}

// The owner does not pump: the send times out on the virtual clock; the message stays queued
// and is handled when the owner pumps later.
TEST_F(SendMessageTest, SendMessageTimeoutGivesUpButTheMessageIsStillDelivered)
{
    RunOnThread([] {
        Handler h;
        HWND w = nullptr;
        HANDLE created = CreateEvent(TRUE, FALSE), go = CreateEvent(TRUE, FALSE);
        HANDLE owner = CreateThread(
            [&] {
                w = MakeWindow(&h);
                SetEvent(created);
                WaitForSingleObject(go, INFINITE);
                PumpPending();
                DestroyWindow(w);
                return DWORD(0);
            },
            0, nullptr);
        WaitForSingleObject(created, INFINITE);
        uint64_t start = clock::NowMs();
        DWORD_PTR result = 123;
        SetLastError(0);
        EXPECT_EQ(SendMessageTimeout(w, WM_USER, 0, 0, SMTO_NORMAL, 500, &result), 0);
        EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
        EXPECT_EQ(result, 123u);
        EXPECT_GE(clock::NowMs(), start + 500);
        SetEvent(go);
        WaitForSingleObject(owner, INFINITE);
        CloseHandle(owner);
        CloseHandle(created);
        CloseHandle(go);
        EXPECT_EQ(std::count(h.messages.begin(), h.messages.end(), WM_USER), 1);
    });
}

} // namespace
} // namespace win::test
