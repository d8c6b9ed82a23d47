/*
 * These tests check the window calls for window longs, subclassing, text, lookup, parents and
 * owning threads. Each body runs inside RunOnThread, so the windows it makes belong to that
 * thread, which must also destroy them and answer their messages. Handler objects are locals
 * passed by address when a window is made, and they record or answer its messages. They are
 * declared before their windows, and the windows are destroyed before the body ends.
 */
#include "tests/platform/user/core/UserCoreTestSupport.h"

#include <string>
#include <unistd.h>

namespace win::test {
namespace {

class WindowTest : public UserCoreTest
{
};

TEST_F(WindowTest, WindowLongs)
{
    RunOnThread([] {
        RegisterTestClass();
        Handler h;
        auto* instance = reinterpret_cast<HINSTANCE>(uintptr_t(0x1000));
        HWND parent = MakeWindow(&h, nullptr);
        Handler ch;
        // For a WS_CHILD window the menu argument carries the child identifier instead of a menu,
        // which is why GWLP_ID reads back 77.
        HWND w = CreateWindowEx(0, kTestClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                                reinterpret_cast<HMENU>(uintptr_t(77)), instance, &ch);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(GetWindowLongPtr(w, GWLP_ID), 77);
        EXPECT_EQ(GetWindowLongPtr(w, GWLP_HINSTANCE), reinterpret_cast<LONG_PTR>(instance));
        EXPECT_EQ(DWORD(GetWindowLong(w, GWL_STYLE)), WS_CHILD | WS_VISIBLE);
        EXPECT_EQ(SetWindowLongPtr(w, GWLP_ID, 78), 77);
        EXPECT_EQ(GetWindowLongPtr(w, GWLP_ID), 78);

        // The class gives 16 extra bytes, zero at creation.
        const int offsets[] = {0, 8};
        // Two eight-byte slots fill the 16 extra bytes exactly. Adding the offset gives each slot
        // its own value, so a write landing in the wrong slot shows in the second loop.
        for (int at : offsets) {
            EXPECT_EQ(GetWindowLongPtr(w, at), 0) << at;
            EXPECT_EQ(SetWindowLongPtr(w, at, LONG_PTR(0x1122334455667788) + at), 0) << at;
        }
        for (int at : offsets)
            EXPECT_EQ(GetWindowLongPtr(w, at), LONG_PTR(0x1122334455667788) + at) << at;
        EXPECT_EQ(GetWindowLong(w, 12), LONG(0x11223344)); // the high half of the value at 8
        EXPECT_EQ(SetWindowLong(w, 12, -1), LONG(0x11223344));
        // The slot held 0x1122334455667788 + 8, ending in 7790. Writing -1 at 12 replaces only its
        // upper four bytes, as the layout is little-endian.
        EXPECT_EQ(GetWindowLongPtr(w, 8), LONG_PTR(uint64_t(0xFFFFFFFF55667790)));

        struct Bad
        {
            int index;
            bool pointerSized;
        };
        // An access must end within the 16 bytes: 12 + 8 = 20, 16 + 4 = 20 and 9 + 8 = 17 all run
        // past. The negative indexes name no known long.
        const Bad bad[] = {{12, true}, {16, false}, {9, true}, {-2, true}, {-100, false}};
        for (const Bad& b : bad) {
            // Zero is also a valid previous value, so only the error code tells failure apart.
            // Clearing it keeps one case's error from satisfying the next.
            SetLastError(0);
            if (b.pointerSized)
                EXPECT_EQ(SetWindowLongPtr(w, b.index, 1), 0) << b.index;
            else
                EXPECT_EQ(SetWindowLong(w, b.index, 1), 0) << b.index;
            EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX) << b.index;
        }
        DestroyWindow(parent);
    });
}

// Finds the procedure it replaced in the window's first extra bytes, so that slot must be filled
// before any message arrives. Adding 1000 to WM_USER's result proves that both procedures ran.
LRESULT CountingSubclass(HWND hwnd, UINT m, WPARAM wp, LPARAM lp)
{
    auto old = reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, 0));
    if (m == WM_USER)
        return 1000 + CallWindowProc(old, hwnd, m, wp, lp);
    return CallWindowProc(old, hwnd, m, wp, lp);
}

TEST_F(WindowTest, SubclassingThroughTheProcedureLong)
{
    RunOnThread([] {
        Handler h;
        h.on = [](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
            return m == WM_USER ? LRESULT(wp * 2) : DefWindowProc(hwnd, m, wp, lp);
        };
        HWND w = MakeWindow(&h);
        LONG_PTR old = SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingSubclass));
        EXPECT_EQ(old, reinterpret_cast<LONG_PTR>(&HandlerProc));
        SetWindowLongPtr(w, 0, old);
        // The handler doubles 21 to 42 and the subclass adds 1000. The posted message below gives
        // 2 + 1000 through DispatchMessage.
        EXPECT_EQ(SendMessage(w, WM_USER, 21, 0), 1042);
        PostMessage(w, WM_USER, 1, 0);
        MSG m;
        ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(DispatchMessage(&m), 1002);
        DestroyWindow(w);
    });
}

TEST_F(WindowTest, TextIsKeptByTheDefaultProcedureAndCutWithoutSplittingACharacter)
{
    RunOnThread([] {
        Handler h;
        HWND w = MakeWindow(&h, nullptr, 0, "Tmbl32Sock");
        char buf[64];
        EXPECT_EQ(GetWindowText(w, buf, sizeof buf), 10);
        EXPECT_STREQ(buf, "Tmbl32Sock");
        EXPECT_TRUE(SetWindowText(w, "h\xC3\xA9llo"));
        // Lengths count bytes, not characters: the accented letter takes two, so 1 + 2 + 3 = 6.
        EXPECT_EQ(GetWindowTextLength(w), 6);

        struct Case
        {
            int size;
            const char* expected;
        };
        // The size includes the terminator. Size 4 leaves three bytes, enough for "h" and the
        // two-byte letter; size 3 leaves two, which would split that letter, so only "h" is
        // copied.
        const Case cases[] = {{7, "h\xC3\xA9llo"}, {4, "h\xC3\xA9"}, {3, "h"}, {2, "h"}, {1, ""}};
        for (const Case& c : cases) {
            // The filler makes a missing terminator show up as trailing X characters in the
            // comparison.
            std::string out(16, 'X');
            int n = GetWindowText(w, out.data(), c.size);
            EXPECT_STREQ(out.c_str(), c.expected) << c.size;
            EXPECT_EQ(n, int(std::string(c.expected).size())) << c.size;
        }
        EXPECT_EQ(GetWindowText(w, buf, 0), 0);
        EXPECT_TRUE(SetWindowText(w, nullptr));
        EXPECT_EQ(GetWindowTextLength(w), 0);

        // From another thread the text comes from the owner through WM_GETTEXT.
        SetWindowText(w, "title");
        h.messages.clear();
        std::string read;
        HANDLE t = CreateThread(
            [&] {
                char b[16];
                GetWindowText(w, b, sizeof b);
                read = b;
                PostMessage(w, WM_USER + 1, 0, 0);
                return DWORD(0);
            },
            0, nullptr);
        MSG m;
        // The owner must keep fetching messages here, because the other thread's GetWindowText
        // waits for its answer; waiting on the thread first would deadlock. The posted WM_USER + 1
        // ends the loop undispatched, so the handler records WM_GETTEXT alone.
        while (GetMessage(&m, nullptr, 0, 0) > 0 && m.message != WM_USER + 1)
            DispatchMessage(&m);
        WaitForSingleObject(t, INFINITE);
        CloseHandle(t);
        EXPECT_EQ(read, "title");
        EXPECT_EQ(h.messages, std::vector<UINT>{WM_GETTEXT});
        DestroyWindow(w);
    });
}

TEST_F(WindowTest, FindWindowSearchesTopLevelWindowsByClassAndTitle)
{
    RunOnThread([] {
        Handler top, hidden, child, messageOnly;
        HWND ht = MakeWindow(&top, nullptr, 0, "Chat Window");
        HWND hh = MakeWindow(&hidden, nullptr, 0, "Tmbl32Sock");
        HWND hc = MakeWindow(&child, ht, WS_CHILD, "Inner");
        HWND hm = MakeWindow(&messageOnly, HWND_MESSAGE, 0, "Only Messages");
        ASSERT_TRUE(ht && hh && hc && hm);

        struct Case
        {
            const char* cls;
            const char* title;
            HWND expected;
        };
        // Class and title match whole but without regard to case, and null matches anything. Child
        // and message-only windows are not found even by their exact titles.
        const Case cases[] = {
            {kTestClass, "Chat Window", ht},     {"ZXCORETESTWINDOW", "chat window", ht},
            {nullptr, "TMBL32SOCK", hh},         {kTestClass, "Inner", nullptr},
            {nullptr, "Only Messages", nullptr}, {"NoSuchClass", nullptr, nullptr},
            {kTestClass, "Chat", nullptr},
        };
        for (const Case& c : cases)
            EXPECT_EQ(FindWindow(c.cls, c.title), c.expected)
                << (c.cls ? c.cls : "(any)") << " / " << (c.title ? c.title : "(any)");
        DestroyWindow(hh);
        EXPECT_EQ(FindWindow(nullptr, "Tmbl32Sock"), nullptr);
        DestroyWindow(ht);
        DestroyWindow(hm);
    });
}

TEST_F(WindowTest, ParentsAndOwningThread)
{
    RunOnThread([] {
        Handler a, b, c, d;
        HWND top = MakeWindow(&a, nullptr);
        HWND child = MakeWindow(&b, top, WS_CHILD);
        // A popup's parent argument makes that window its owner, and GetParent reports the owner
        // for a popup.
        HWND popup = MakeWindow(&c, top, WS_POPUP);
        HWND messageOnly = MakeWindow(&d, HWND_MESSAGE);
        EXPECT_EQ(GetParent(top), nullptr);
        EXPECT_EQ(GetParent(child), top);
        EXPECT_EQ(GetParent(popup), top);
        EXPECT_EQ(GetParent(messageOnly), nullptr);

        DWORD pid = 0;
        EXPECT_EQ(GetWindowThreadProcessId(messageOnly, &pid), GetCurrentThreadId());
        EXPECT_EQ(pid, DWORD(getpid()));
        DWORD creator = 0;
        HWND other = nullptr;
        Handler e;
        // A second thread makes its own window, to show that the reported id is the creator's and
        // not that of the thread running the rest of the test.
        RunOnThread([&] {
            creator = GetCurrentThreadId();
            other = MakeWindow(&e);
            EXPECT_EQ(GetWindowThreadProcessId(other, nullptr), creator);
            DestroyWindow(other);
        });
        DestroyWindow(top);
        DestroyWindow(messageOnly);
    });
}

} // namespace
} // namespace win::test
