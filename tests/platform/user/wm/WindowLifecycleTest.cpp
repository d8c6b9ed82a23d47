/*
 * Pins down what windows hear and report from creation to destruction: message order, default
 * placement, enumeration and lookup through the desktop, and the failure of calls on a destroyed
 * handle. The tests attach Behaviour objects, which can log messages or run a handler, and read
 * results back through the ordinary window calls. Expected orders and sizes are exact, so they
 * rely on a 1024 by 768 screen and on the fixture leaving no windows over from one test to the
 * next.
 */
#include "WmTestSupport.h"

namespace win::test {
namespace {

class WindowLifecycleTest : public WmTest
{
};

// A visible frame, a visible child and an owned pop-up: what each hears while they are made and
// while the frame takes all of them down, in order.
TEST_F(WindowLifecycleTest, MessageOrderOnCreateAndDestroyOfATree)
{
    Log log;
    // Only these messages are logged, so others, such as paints, cannot upset the exact
    // comparisons below.
    std::vector<UINT> watched = {WM_NCCREATE,  WM_NCCALCSIZE,        WM_CREATE,           WM_SIZE,       WM_MOVE,
                                 WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_ACTIVATE,   WM_SETFOCUS,
                                 WM_KILLFOCUS,  WM_PARENTNOTIFY,      WM_DESTROY,          WM_NCDESTROY, WM_ACTIVATEAPP};
    // All three write to the same log, which is what makes the order between different windows
    // visible.
    Behaviour f{"frame", &log, watched}, c{"child", &log, watched}, p{"popup", &log, watched};
    HWND frame = Make(&f, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
    ASSERT_NE(frame, nullptr);
    // Activation and focus fall between the two position messages, because showing the frame
    // activates it before the change is reported as done.
    EXPECT_EQ(log, (Log{{"frame", WM_NCCREATE},
                        {"frame", WM_NCCALCSIZE},
                        {"frame", WM_CREATE},
                        {"frame", WM_SIZE},
                        {"frame", WM_MOVE},
                        {"frame", WM_SHOWWINDOW},
                        {"frame", WM_WINDOWPOSCHANGING},
                        {"frame", WM_ACTIVATEAPP},
                        {"frame", WM_ACTIVATE},
                        {"frame", WM_SETFOCUS},
                        {"frame", WM_WINDOWPOSCHANGED}}));
    log.clear();

    HWND child = Make(&c, WS_CHILD | WS_VISIBLE, 5, 5, 50, 40, frame);
    ASSERT_NE(child, nullptr);
    // The parent is told after the child has its size and place but before it is shown. A child
    // window is not activated, so no activation or focus messages appear.
    EXPECT_EQ(log, (Log{{"child", WM_NCCREATE},
                        {"child", WM_NCCALCSIZE},
                        {"child", WM_CREATE},
                        {"child", WM_SIZE},
                        {"child", WM_MOVE},
                        {"frame", WM_PARENTNOTIFY},
                        {"child", WM_SHOWWINDOW},
                        {"child", WM_WINDOWPOSCHANGING},
                        {"child", WM_WINDOWPOSCHANGED}}));
    log.clear();

    // Without WS_CHILD the window passed as parent becomes the owner, so the pop-up is a top-level
    // window and not part of the frame's child tree.
    HWND popup = Make(&p, WS_POPUP | WS_BORDER, 40, 40, 80, 60, frame);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), frame);
    EXPECT_EQ(GetParent(child), frame);
    // Drops the pop-up's creation messages, so that the next comparison holds destruction alone.
    log.clear();

    ASSERT_TRUE(DestroyWindow(frame));
    // The owned pop-up goes first (it was never shown, so nothing is hidden or activated), then
    // the frame is hidden and loses activation and focus, then WM_DESTROY runs down the tree
    // and WM_NCDESTROY comes back up.
    EXPECT_EQ(log, (Log{{"popup", WM_DESTROY},
                        {"popup", WM_NCDESTROY},
                        {"frame", WM_WINDOWPOSCHANGING},
                        {"frame", WM_WINDOWPOSCHANGED},
                        {"frame", WM_ACTIVATE},
                        {"frame", WM_ACTIVATEAPP},
                        {"frame", WM_KILLFOCUS},
                        {"frame", WM_DESTROY},
                        {"child", WM_DESTROY},
                        {"child", WM_NCDESTROY},
                        {"frame", WM_NCDESTROY}}));
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(popup));
    // No other window is left to take over activation or focus, so both end up null.
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

// A window created with CW_USEDEFAULT gets a place and size of the screen; WM_CREATE's numbers
// are those it got.
TEST_F(WindowLifecycleTest, DefaultPositionsAndTheClientArea)
{
    Behaviour b{"w"};
    RECT seen{};
    b.on = [&](HWND, UINT m, WPARAM, LPARAM lp, bool&) -> LRESULT {
        if (m == WM_CREATE) {
            // The handler only looks: it leaves handled false, so DefWindowProc still runs. The
            // rectangle is kept as edges to compare with GetWindowRect's form.
            auto* cs = reinterpret_cast<CREATESTRUCT*>(lp);
            seen = RECT{cs->x, cs->y, cs->x + cs->cx, cs->y + cs->cy};
        }
        return 0;
    };
    HWND w = Make(&b, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    RECT r, c;
    GetWindowRect(w, &r);
    GetClientRect(w, &c);
    // The default size is three quarters of the screen: 1024 * 3 / 4 = 768 and 768 * 3 / 4 = 576.
    EXPECT_EQ(r.right - r.left, 768);
    EXPECT_EQ(r.bottom - r.top, 576);
    EXPECT_EQ(seen.right - seen.left, 768);
    // A sizable frame (4) and a caption (18) around the client area.
    EXPECT_EQ(c.right, 768 - 2 * 4);
    EXPECT_EQ(c.bottom, 576 - 2 * 4 - 18);
    // The way back: a client area of 760 by 550 must grow to the same outer size. The left and top
    // edges move below zero, so the size is taken as differences.
    RECT adjusted{0, 0, c.right, c.bottom};
    AdjustWindowRect(&adjusted, WS_OVERLAPPEDWINDOW, FALSE);
    EXPECT_EQ(adjusted.right - adjusted.left, 768);
    EXPECT_EQ(adjusted.bottom - adjusted.top, 576);
}

// The desktop stands for the screen and lists the top-level windows by class.
TEST_F(WindowLifecycleTest, DesktopEnumeratesTopLevelWindowsWithClassNames)
{
    Behaviour a{"a"}, b{"b"}, c{"c"};
    HWND wa = Make(&a, WS_POPUP, 0, 0, 10, 10, nullptr, 0, kPlain);
    // A different class from the other two, so that the class names and the lookups below can tell
    // the windows apart.
    HWND wb = Make(&b, WS_POPUP, 0, 0, 10, 10, nullptr, 0, kDouble);
    HWND kid = Make(&c, WS_CHILD, 0, 0, 5, 5, wb);
    std::vector<std::pair<HWND, std::string>> seen;
    // The callback captures nothing, as it must convert to a plain function pointer, so the vector
    // travels through the LPARAM. Returning TRUE keeps the enumeration going.
    EnumChildWindows(
        GetDesktopWindow(),
        [](HWND h, LPARAM p) {
            char name[64];
            GetClassName(h, name, sizeof name);
            reinterpret_cast<std::vector<std::pair<HWND, std::string>>*>(p)->emplace_back(h, name);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    // Newest top-level first; each window before its children.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(wb, std::string(kDouble)));
    EXPECT_EQ(seen[1], std::make_pair(kid, std::string(kPlain)));
    EXPECT_EQ(seen[2], std::make_pair(wa, std::string(kPlain)));
    RECT screen;
    GetWindowRect(GetDesktopWindow(), &screen);
    EXPECT_EQ(screen.right, 1024);
    EXPECT_EQ(screen.bottom, 768);
    EXPECT_EQ(GetAncestor(kid, GA_PARENT), wb);
    EXPECT_EQ(GetAncestor(wb, GA_PARENT), GetDesktopWindow());
    // A null parent searches the top-level windows. The child is found only when its own parent is
    // given, since the search covers direct children.
    EXPECT_EQ(FindWindowEx(nullptr, nullptr, kDouble, nullptr), wb);
    EXPECT_EQ(FindWindowEx(wb, nullptr, kPlain, nullptr), kid);
}

// Every entry point handed a window that is gone fails and says why, whatever else it takes.
TEST_F(WindowLifecycleTest, EntryPointsRefuseAWindowThatIsGone)
{
    Behaviour b{"gone"};
    HWND gone = Make(&b, WS_POPUP, 0, 0, 10, 10);
    // The handle keeps its old, non-null value. No window is made after this, so that value cannot
    // come to name a new one.
    DestroyWindow(gone);
    RECT r{};
    POINT p{};
    PAINTSTRUCT ps;
    WINDOWPLACEMENT placement{};
    // The placement and tracking records are filled in properly, so that the window handle is the
    // only reason left for a call to fail.
    placement.length = sizeof placement;
    placement.showCmd = SW_SHOWNORMAL;
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, gone, 0};
    struct Case
    {
        const char* call;
        // True when the call returned its own failure value, which differs: false or null for
        // some, 0 for MapWindowPoints, ERROR for ScrollWindowEx. MapWindowPoints can also return 0
        // for a zero offset, so the error code is checked as well.
        std::function<bool()> failed;
    };
    const Case cases[] = {
        {"SetWindowPos", [&] { return !SetWindowPos(gone, nullptr, 0, 0, 5, 5, SWP_NOZORDER); }},
        {"ShowWindow", [&] { return !ShowWindow(gone, SW_SHOW); }},
        {"GetWindowRect", [&] { return !GetWindowRect(gone, &r); }},
        {"GetClientRect", [&] { return !GetClientRect(gone, &r); }},
        {"GetWindowPlacement", [&] { return !GetWindowPlacement(gone, &placement); }},
        {"SetWindowPlacement", [&] { return !SetWindowPlacement(gone, &placement); }},
        {"ClientToScreen", [&] { return !ClientToScreen(gone, &p); }},
        {"ScreenToClient", [&] { return !ScreenToClient(gone, &p); }},
        {"MapWindowPoints from", [&] { return MapWindowPoints(gone, nullptr, &p, 1) == 0; }},
        {"MapWindowPoints to", [&] { return MapWindowPoints(nullptr, gone, &p, 1) == 0; }},
        {"ChildWindowFromPoint", [&] { return !ChildWindowFromPoint(gone, p); }},
        {"SetParent", [&] { return !SetParent(gone, nullptr); }},
        {"GetWindow", [&] { return !GetWindow(gone, GW_HWNDFIRST); }},
        {"SetCapture", [&] { return !SetCapture(gone); }},
        {"TrackMouseEvent", [&] { return !TrackMouseEvent(&track); }},
        {"SetMenu", [&] { return !SetMenu(gone, nullptr); }},
        {"DrawMenuBar", [&] { return !DrawMenuBar(gone); }},
        {"GetSystemMenu", [&] { return !GetSystemMenu(gone, FALSE); }},
        {"RedrawWindow", [&] { return !RedrawWindow(gone, nullptr, nullptr, RDW_INVALIDATE); }},
        {"BeginPaint", [&] { return !BeginPaint(gone, &ps); }},
        {"LockWindowUpdate", [&] { return !LockWindowUpdate(gone); }},
        {"ScrollWindowEx",
         [&] { return ScrollWindowEx(gone, 1, 1, nullptr, nullptr, nullptr, nullptr, 0) == ERROR; }},
        {"GetDCEx", [&] { return !GetDCEx(gone, nullptr, DCX_CACHE); }},
        {"SetWindowRgn", [&] { return !SetWindowRgn(gone, nullptr, FALSE); }},
    };
    for (const Case& c : cases) {
        // Cleared before each call, so that a code left by the previous case cannot satisfy the
        // check. The expectations do not stop the loop, so one run names every call that
        // misbehaves.
        SetLastError(0);
        EXPECT_TRUE(c.failed()) << c.call;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE)) << c.call;
    }
}

} // namespace
} // namespace win::test
