/*
 * Checks the window class table: registering, looking up by name or atom, refusing bad
 * descriptions, and unregistering. Names are compared without regard to case, and a class can go
 * only when no window uses it. The table outlives single threads, so each test that registers a
 * class also removes it, which keeps the name free for other tests.
 */
#include "tests/platform/user/core/UserCoreTestSupport.h"

#include <string>

namespace win::test {
namespace {

LRESULT PlainProc(HWND hwnd, UINT m, WPARAM wp, LPARAM lp)
{
    return DefWindowProc(hwnd, m, wp, lp);
}

// Makes a handle from a plain number. The tests only compare such handles with what was stored and
// use them for nothing else.
template <typename T> T opaque(uintptr_t v)
{
    return reinterpret_cast<T>(v);
}

class WindowClassTest : public UserCoreTest
{
};

// The socket manager's class: redraw styles, icon, cursor and background kept as given.
TEST_F(WindowClassTest, RegisterKeepsTheDescriptionAndNamesIgnoreCase)
{
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = opaque<HINSTANCE>(0x400000);
    wc.hIcon = opaque<HICON>(0x7F00);
    wc.hCursor = opaque<HCURSOR>(0x7F01);
    wc.hbrBackground = opaque<HBRUSH>(5 + 1);
    wc.lpszClassName = "TmblSock";
    ATOM atom = RegisterClass(&wc);
    // Atoms for string names start at 0xC000, which keeps them apart from small integer atoms.
    ASSERT_GE(atom, 0xC000);

    WNDCLASS got;
    // The lookup ignores case, but the name that comes back keeps the spelling used at
    // registration.
    ASSERT_TRUE(GetClassInfo(nullptr, "TMBLSOCK", &got));
    EXPECT_EQ(got.style, CS_HREDRAW | CS_VREDRAW);
    EXPECT_EQ(got.lpfnWndProc, &PlainProc);
    EXPECT_EQ(got.hInstance, wc.hInstance);
    EXPECT_EQ(got.hIcon, wc.hIcon);
    EXPECT_EQ(got.hCursor, wc.hCursor);
    EXPECT_EQ(got.hbrBackground, wc.hbrBackground);
    EXPECT_STREQ(got.lpszClassName, "TmblSock");
    ASSERT_TRUE(GetClassInfo(nullptr, MAKEINTATOM(atom), &got));
    EXPECT_STREQ(got.lpszClassName, "TmblSock");

    SetLastError(0);
    EXPECT_EQ(RegisterClass(&wc), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
    // A name that differs only in case is the same class, so it is refused as a duplicate too.
    wc.lpszClassName = "tmblsock";
    EXPECT_EQ(RegisterClass(&wc), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

    EXPECT_TRUE(UnregisterClass("tmblSOCK", nullptr));
    EXPECT_FALSE(GetClassInfo(nullptr, "TmblSock", &got));
    EXPECT_FALSE(UnregisterClass("TmblSock", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
    // The name is free again.
    EXPECT_NE(RegisterClass(&wc), 0);
    // wc still holds the lower-case name, so this matches a class registered as tmblsock.
    EXPECT_TRUE(UnregisterClass("TmblSock", nullptr));
}

TEST_F(WindowClassTest, RefusedDescriptions)
{
    struct Case
    {
        const char* what;
        WNDCLASSEX wc;
    };
    // A description that is fine in itself. Each case below spoils one field, so a refusal can be
    // traced to that field.
    auto base = [] {
        WNDCLASSEX wc;
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = "Refused";
        return wc;
    };
    Case cases[] = {{"no name", base()},
                    {"empty name", base()},
                    {"no procedure", base()},
                    {"negative extra bytes", base()},
                    {"wrong size", base()}};
    cases[0].wc.lpszClassName = nullptr;
    cases[1].wc.lpszClassName = "";
    cases[2].wc.lpfnWndProc = nullptr;
    cases[3].wc.cbWndExtra = -4;
    // The size of the other structure must not pass for a WNDCLASSEX.
    cases[4].wc.cbSize = sizeof(WNDCLASS);
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(RegisterClassEx(&c.wc), 0) << c.what;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << c.what;
    }
    EXPECT_FALSE(GetClassInfoEx(nullptr, "Refused", nullptr));
}

TEST_F(WindowClassTest, ClassWithWindowsCannotBeUnregistered)
{
    RunOnThread([] {
        WNDCLASSEX wc;
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = "Busy";
        ATOM atom = RegisterClassEx(&wc);
        ASSERT_NE(atom, 0);
        // Created by atom as well as by name.
        HWND a = CreateWindowEx(0, MAKEINTATOM(atom), nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                nullptr);
        HWND b = CreateWindow("busy", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_TRUE(a && b);
        SetLastError(0);
        EXPECT_FALSE(UnregisterClass("Busy", nullptr));
        EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
        DestroyWindow(a);
        // Window b still uses the class. The class must count its windows, not just note that one
        // was destroyed.
        EXPECT_FALSE(UnregisterClass("Busy", nullptr));
        DestroyWindow(b);
        EXPECT_TRUE(UnregisterClass("Busy", nullptr));
    });
}

TEST_F(WindowClassTest, WindowsOfAnEndedThreadGiveTheirClassBack)
{
    WNDCLASS wc;
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "LeftBehind";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND left = nullptr;
    // The window is left undestroyed when its thread ends. The thread's cleanup must retire it and
    // lower the window count of the class, or the unregister below would fail.
    RunOnThread([&] {
        left = CreateWindow("LeftBehind", nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(left, nullptr);
    });
    EXPECT_FALSE(IsWindow(left));
    EXPECT_TRUE(UnregisterClass("LeftBehind", nullptr));
}

} // namespace
} // namespace win::test
