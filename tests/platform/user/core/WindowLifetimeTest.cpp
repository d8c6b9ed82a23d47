/*
 * Checks how windows are created and destroyed: the order of messages, creations that are aborted
 * or refused, stale handles, thread ownership and the window manager's hooks. Most tests give a
 * window a Handler, which records what arrives, run the operation and compare the whole message
 * list, so an extra or repeated message fails as well as a missing one. Where several windows
 * matter, their handlers write to one shared log that shows the order between them. The window
 * keeps a pointer to its Handler, so handlers have to outlive their windows.
 */
#include "platform/base/HandleTable.h"
#include "tests/platform/user/core/UserCoreTestSupport.h"

#include <memory>
#include <string>
#include <utility>

namespace win::test {
namespace {

using Log = std::vector<std::pair<std::string, UINT>>;

// A handler that writes its window's name and each message into a log shared by windows.
Handler Logged(Log& log, std::string name)
{
    // The log is captured by reference and must outlive the handler; the name is copied. A window
    // is given the address of the caller's Handler, not of this local one.
    Handler h;
    h.on = [&log, name](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
        log.emplace_back(name, m);
        return DefWindowProc(hwnd, m, wp, lp);
    };
    return h;
}

// Serves only as a recognisable value that must turn up unchanged in CREATESTRUCT::dwExStyle.
constexpr DWORD kSomeExStyle = 0x00000080;

class WindowLifetimeTest : public UserCoreTest
{
};

TEST_F(WindowLifetimeTest, CreationSendsNcCreateThenCreateWithTheCreateStruct)
{
    RunOnThread([] {
        // CreateWindowEx is called directly below, without MakeWindow, which would otherwise
        // register the class.
        RegisterTestClass();
        Handler h;
        std::vector<CREATESTRUCT> seen;
        HWND seenHwnd = nullptr;
        h.on = [&](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
            if (m == WM_NCCREATE || m == WM_CREATE) {
                // Copied because the structure behind lParam can only be relied on while the
                // message is being handled.
                seen.push_back(*reinterpret_cast<CREATESTRUCT*>(lp));
                seenHwnd = hwnd;
                // The handle already counts as a window during WM_NCCREATE, before CreateWindowEx
                // has returned it.
                EXPECT_TRUE(IsWindow(hwnd));
            }
            return DefWindowProc(hwnd, m, wp, lp);
        };
        auto* instance = reinterpret_cast<HINSTANCE>(uintptr_t(0x400000));
        HWND w = CreateWindowEx(kSomeExStyle, kTestClass, "Tmbl32Sock", WS_MINIMIZEBOX, 10, 20, 240, 140,
                                nullptr, nullptr, instance, &h);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(seenHwnd, w);
        EXPECT_EQ(h.messages, (std::vector<UINT>{WM_NCCREATE, WM_CREATE}));
        ASSERT_EQ(seen.size(), 2u);
        for (const CREATESTRUCT& cs : seen) {
            EXPECT_EQ(cs.lpCreateParams, &h);
            EXPECT_EQ(cs.hInstance, instance);
            EXPECT_EQ(cs.x, 10);
            EXPECT_EQ(cs.y, 20);
            EXPECT_EQ(cs.cx, 240);
            EXPECT_EQ(cs.cy, 140);
            EXPECT_EQ(DWORD(cs.style), WS_MINIMIZEBOX);
            EXPECT_EQ(cs.dwExStyle, kSomeExStyle);
            EXPECT_STREQ(cs.lpszName, "Tmbl32Sock");
            EXPECT_STREQ(cs.lpszClass, kTestClass);
            EXPECT_EQ(cs.hwndParent, nullptr);
        }
        EXPECT_TRUE(DestroyWindow(w));
        // The list was not cleared, so it holds the creation messages followed by those of the
        // destruction.
        EXPECT_EQ(h.messages, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
        EXPECT_FALSE(IsWindow(w));
    });
}

// WM_DESTROY runs from the top down while the whole tree still exists; WM_NCDESTROY from the
// bottom up.
TEST_F(WindowLifetimeTest, ParentDestroysChildrenBetweenItsDestroyAndNcDestroy)
{
    RunOnThread([] {
        Log log;
        Handler p = Logged(log, "parent"), c = Logged(log, "child"), g = Logged(log, "grandchild");
        // A null parent makes a top-level window here; the default of MakeWindow would make a
        // message-only one.
        HWND hp = MakeWindow(&p, nullptr);
        HWND hc = MakeWindow(&c, hp, WS_CHILD);
        HWND hg = MakeWindow(&g, hc, WS_CHILD);
        ASSERT_TRUE(hp && hc && hg);
        EXPECT_EQ(GetParent(hc), hp);
        EXPECT_EQ(GetParent(hg), hc);
        bool treeAliveAtParentDestroy = false;
        // Swapped in after creation because it needs hc and hg. The window holds the address of p
        // and HandlerProc reads on for each message, so the new function takes effect at once. It
        // writes to the log itself because it replaces the logging one.
        p.on = [&](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
            log.emplace_back("parent", m);
            if (m == WM_DESTROY)
                treeAliveAtParentDestroy = IsWindow(hc) && IsWindow(hg);
            return DefWindowProc(hwnd, m, wp, lp);
        };
        // Drops the creation messages so that the comparison covers the destruction alone.
        log.clear();
        EXPECT_TRUE(DestroyWindow(hp));
        EXPECT_EQ(log, (Log{{"parent", WM_DESTROY},
                            {"child", WM_DESTROY},
                            {"grandchild", WM_DESTROY},
                            {"grandchild", WM_NCDESTROY},
                            {"child", WM_NCDESTROY},
                            {"parent", WM_NCDESTROY}}));
        EXPECT_TRUE(treeAliveAtParentDestroy);
        EXPECT_FALSE(IsWindow(hp) || IsWindow(hc) || IsWindow(hg));
    });
}

// A popup made with a parent argument is owned, not a child, though GetParent reports the owner.
// It is destroyed completely before the owner gets WM_DESTROY, whereas a child is destroyed
// between its parent's two messages.
TEST_F(WindowLifetimeTest, OwnedWindowsGoBeforeTheirOwner)
{
    RunOnThread([] {
        Log log;
        Handler owner = Logged(log, "owner"), popup = Logged(log, "popup");
        HWND ho = MakeWindow(&owner, nullptr);
        HWND hp = MakeWindow(&popup, ho, WS_POPUP);
        ASSERT_TRUE(ho && hp);
        EXPECT_EQ(GetParent(hp), ho);
        log.clear();
        DestroyWindow(ho);
        EXPECT_EQ(log, (Log{{"popup", WM_DESTROY},
                            {"popup", WM_NCDESTROY},
                            {"owner", WM_DESTROY},
                            {"owner", WM_NCDESTROY}}));
    });
}

// An aborted creation returns null, sends what the platform sends, and gives the class its
// window count back (the class can be unregistered afterwards).
TEST_F(WindowLifetimeTest, AbortedCreation)
{
    struct Case
    {
        const char* name;
        UINT abortAt;
        LRESULT answer;
        std::vector<UINT> expected;
    };
    const Case cases[] = {
        {"NCCREATE answers FALSE", WM_NCCREATE, FALSE, {WM_NCCREATE, WM_NCDESTROY}},
        {"CREATE answers -1", WM_CREATE, -1, {WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
    };
    // Each round registers the class anew and unregisters it at the end, which works only if the
    // aborted window no longer counts as one of its windows.
    for (const Case& c : cases) {
        RunOnThread([&] {
            WNDCLASS wc;
            wc.lpfnWndProc = HandlerProc;
            wc.lpszClassName = "AbortingWindow";
            ASSERT_NE(RegisterClass(&wc), 0) << c.name;
            Handler h;
            HWND seen = nullptr;
            h.on = [&](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
                // CreateWindowEx returns null here, so the handler is the only place to learn the
                // handle that must be dead afterwards.
                seen = hwnd;
                // Answers one chosen message with the aborting value. Refusing WM_NCCREATE leads
                // to WM_NCDESTROY alone; refusing WM_CREATE leads to WM_DESTROY as well.
                return m == c.abortAt ? c.answer : DefWindowProc(hwnd, m, wp, lp);
            };
            HWND w =
                CreateWindowEx(0, "AbortingWindow", "x", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, &h);
            EXPECT_EQ(w, nullptr) << c.name;
            EXPECT_EQ(h.messages, c.expected) << c.name;
            EXPECT_FALSE(IsWindow(seen)) << c.name;
            EXPECT_TRUE(UnregisterClass("AbortingWindow", nullptr)) << c.name;
        });
    }
}

// The handler does not answer -1; the creation fails because the window is gone when WM_CREATE
// returns. The destroy messages must come once, from the inner call, and not again from the failed
// creation.
TEST_F(WindowLifetimeTest, DestroyWindowDuringCreateMakesCreationFail)
{
    RunOnThread([] {
        Handler h;
        h.on = [](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
            if (m == WM_CREATE)
                DestroyWindow(hwnd);
            return DefWindowProc(hwnd, m, wp, lp);
        };
        EXPECT_EQ(MakeWindow(&h), nullptr);
        EXPECT_EQ(h.messages, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    });
}

TEST_F(WindowLifetimeTest, DestroyWindowInsideWmDestroyIsNotRepeated)
{
    RunOnThread([] {
        Handler h;
        h.on = [](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
            // Both messages call back into DestroyWindow for a window that is already being
            // destroyed. Such a call must send nothing, or the handler would recurse.
            if (m == WM_DESTROY || m == WM_NCDESTROY)
                DestroyWindow(hwnd);
            return DefWindowProc(hwnd, m, wp, lp);
        };
        HWND w = MakeWindow(&h);
        DestroyWindow(w);
        EXPECT_EQ(h.messages, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    });
}

// The handler has no function of its own, so DefWindowProc answers WM_CLOSE, and that is what
// destroys the window.
TEST_F(WindowLifetimeTest, CloseByDefaultDestroysTheWindow)
{
    RunOnThread([] {
        Handler h;
        HWND w = MakeWindow(&h);
        EXPECT_EQ(SendMessage(w, WM_CLOSE, 0, 0), 0);
        EXPECT_FALSE(IsWindow(w));
        EXPECT_EQ(h.messages,
                  (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
    });
}

// The freed slot is given to the next window; the old handle must not reach it.
TEST_F(WindowLifetimeTest, StaleHandleIsRefusedAndNeverReachesTheWindowInItsSlot)
{
    RunOnThread([] {
        Handler a, b;
        HWND ha = MakeWindow(&a);
        ASSERT_TRUE(DestroyWindow(ha));
        HWND hb = MakeWindow(&b);
        ASSERT_NE(hb, nullptr);
        constexpr uintptr_t slotMask = HandleTable<int>::kSlotMask;
        // Equal slot bits prove that the slot was reused, and unequal handles prove that the
        // remaining bits changed. Without both, the checks below would not test a stale handle
        // aimed at a live window.
        ASSERT_EQ(reinterpret_cast<uintptr_t>(ha) & slotMask, reinterpret_cast<uintptr_t>(hb) & slotMask);
        ASSERT_NE(ha, hb);
        b.messages.clear();

        EXPECT_FALSE(IsWindow(ha));
        SetLastError(0);
        EXPECT_EQ(SendMessage(ha, WM_USER, 1, 2), 0);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        EXPECT_FALSE(PostMessage(ha, WM_USER, 1, 2));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        EXPECT_FALSE(SendNotifyMessage(ha, WM_USER, 1, 2));
        EXPECT_EQ(SetTimer(ha, 1, 10, nullptr), 0u);
        EXPECT_EQ(SetWindowLongPtr(ha, GWLP_USERDATA, 5), 0);
        EXPECT_FALSE(DestroyWindow(ha));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        // A message built by hand skips the check that PostMessage makes, so DispatchMessage has
        // to test the handle itself.
        MSG forged{};
        forged.hwnd = ha;
        forged.message = WM_USER;
        EXPECT_EQ(DispatchMessage(&forged), 0);
        // Gives the refused 10 ms timer time to fire, and lets any message that was queued by
        // mistake reach b.
        clock::Advance(100);
        PumpPending();

        EXPECT_TRUE(b.messages.empty());
        // The write of 5 through the old handle must not have replaced b's Handler pointer.
        EXPECT_EQ(GetWindowLongPtr(hb, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&b));
        DestroyWindow(hb);
    });
}

TEST_F(WindowLifetimeTest, DestroyDropsQueuedPostsAndTimersOfTheWindowOnly)
{
    RunOnThread([] {
        Handler h, other;
        HWND w = MakeWindow(&h);
        HWND keep = MakeWindow(&other);
        PostMessage(w, WM_USER + 1, 0, 0);
        PostMessage(keep, WM_USER + 2, 0, 0);
        PostMessage(w, WM_USER + 3, 0, 0);
        // A thread message has no window, so destroying w must leave it in the queue.
        PostThreadMessage(GetCurrentThreadId(), WM_USER + 4, 0, 0);
        SetTimer(w, 1, 10, nullptr);
        DestroyWindow(w);
        // Far beyond the 10 ms period, so a surviving timer of w would show up as WM_TIMER in
        // left.
        clock::Advance(1000);
        std::vector<UINT> left;
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            left.push_back(m.message);
        // The messages that remain keep their order, although those of w were taken out from
        // around them.
        EXPECT_EQ(left, (std::vector<UINT>{WM_USER + 2, WM_USER + 4}));
        DestroyWindow(keep);
    });
}

TEST_F(WindowLifetimeTest, AnotherThreadCannotDestroyTheWindow)
{
    RunOnThread([] {
        Handler h;
        HWND w = MakeWindow(&h, nullptr);
        // Runs on a second thread while w belongs to the outer one. Destroying w from here is
        // refused, and so is giving it a child owned by this thread.
        RunOnThread([&] {
            SetLastError(0);
            EXPECT_FALSE(DestroyWindow(w));
            EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
            Handler child;
            EXPECT_EQ(MakeWindow(&child, w, WS_CHILD), nullptr);
            EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        });
        EXPECT_TRUE(IsWindow(w));
        EXPECT_TRUE(DestroyWindow(w));
    });
}

TEST_F(WindowLifetimeTest, RefusedParents)
{
    RunOnThread([] {
        Handler h, gone;
        // A destroyed window's handle serves as a parent that once existed.
        HWND stale = MakeWindow(&gone);
        DestroyWindow(stale);
        SetLastError(0);
        EXPECT_EQ(MakeWindow(&h, stale, WS_CHILD), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        // WS_CHILD needs a parent, so a null one is an error of its own, apart from the stale
        // handle above.
        EXPECT_EQ(MakeWindow(&h, nullptr, WS_CHILD), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_TLW_WITH_WSCHILD);
        // Both creations were refused before any message was sent to the handler.
        EXPECT_TRUE(h.messages.empty());
        EXPECT_EQ(
            CreateWindowEx(0, "NoSuchClass", nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr),
            nullptr);
        EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
    });
}

// The window manager's hooks: a veto before WM_NCCREATE, calls around destruction, and its
// per-window record freed with the window.
TEST_F(WindowLifetimeTest, WindowManagerHooksAndExtension)
{
    RunOnThread([] {
        Log log;
        detail::WindowHooks hooks;
        hooks.created = [&](HWND, const CREATESTRUCT& cs) {
            log.emplace_back(std::string("created ") + (cs.lpszName ? cs.lpszName : ""), 0);
            // Returning false vetoes the creation; a window without a title is let through.
            return !(cs.lpszName && std::string(cs.lpszName) == "veto");
        };
        hooks.destroying = [&](HWND) { log.emplace_back("destroying", 0); };
        hooks.destroyed = [&](HWND hwnd) {
            log.emplace_back("destroyed", 0);
            EXPECT_FALSE(IsWindow(hwnd));
        };
        detail::SetWindowHooks(hooks);

        Handler vetoed;
        // The veto comes before WM_NCCREATE, so the handler hears nothing. The destroyed hook
        // still runs, without a destroying call before it.
        EXPECT_EQ(MakeWindow(&vetoed, HWND_MESSAGE, 0, "veto"), nullptr);
        EXPECT_TRUE(vetoed.messages.empty());

        Handler h = Logged(log, "w");
        HWND w = MakeWindow(&h, HWND_MESSAGE, 0, "kept");
        ASSERT_NE(w, nullptr);
        auto record = std::make_shared<int>(42);
        // The weak pointer does not keep the record alive. Since record is moved into the window,
        // watch can show later that the window released the last reference.
        std::weak_ptr<int> watch = record;
        EXPECT_TRUE(detail::SetWindowExtension(w, std::move(record)));
        EXPECT_EQ(*std::static_pointer_cast<int>(detail::GetWindowExtension(w)), 42);
        DestroyWindow(w);
        // The hooks hold references to log, so they are removed before log goes out of scope.
        detail::SetWindowHooks({});

        EXPECT_TRUE(watch.expired());
        EXPECT_EQ(detail::GetWindowExtension(w), nullptr);
        // The created hook runs before the window's first message and the destroyed hook after its
        // last, with destroying just ahead of WM_DESTROY.
        EXPECT_EQ(log, (Log{{"created veto", 0},
                            {"destroyed", 0},
                            {"created kept", 0},
                            {"w", WM_NCCREATE},
                            {"w", WM_CREATE},
                            {"destroying", 0},
                            {"w", WM_DESTROY},
                            {"w", WM_NCDESTROY},
                            {"destroyed", 0}}));
    });
}

} // namespace
} // namespace win::test
