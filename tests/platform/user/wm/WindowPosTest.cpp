#include "WmTestSupport.h"

namespace win::test {
namespace {

class WindowPosTest : public WmTest
{
};

std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> out;
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        out.push_back(h);
    return out;
}

// New children go to the bottom of the z-order (so the first made is the first found, as
// dialogs expect); SetWindowPos and BringWindowToTop move them.
TEST_F(WindowPosTest, ZOrderOfChildren)
{
    Behaviour pb{"p"}, ab{"a"}, bb{"b"}, cb{"c"};
    HWND p = Make(&pb, WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    HWND a = Make(&ab, WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, p);
    HWND b = Make(&bb, WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, p);
    HWND c = Make(&cb, WS_CHILD | WS_VISIBLE, 20, 20, 50, 50, p);
    EXPECT_EQ(Children(p), (std::vector<HWND>{a, b, c}));
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(Children(p), (std::vector<HWND>{c, a, b}));
    SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(Children(p), (std::vector<HWND>{a, c, b}));
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(Children(p), (std::vector<HWND>{c, b, a}));
    BringWindowToTop(a);
    EXPECT_EQ(Children(p), (std::vector<HWND>{a, c, b}));
    EXPECT_EQ(GetWindow(a, GW_HWNDLAST), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), c);
}

// Topmost windows stay above the others; owned windows above their owner.
TEST_F(WindowPosTest, TopmostBandAndOwnedWindows)
{
    Behaviour ob{"owner"}, tb{"top"}, nb{"normal"}, pb{"owned"};
    HWND owner = Make(&ob, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND owned = Make(&pb, WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, owner);
    HWND topmost = Make(&tb, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, WS_EX_TOPMOST);
    HWND normal = Make(&nb, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    EXPECT_EQ(Children(GetDesktopWindow()), (std::vector<HWND>{topmost, normal, owned, owner}));
    BringWindowToTop(owner);
    EXPECT_EQ(Children(GetDesktopWindow()), (std::vector<HWND>{topmost, owned, owner, normal}));
    SetWindowPos(normal, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(GetWindowLong(normal, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(Children(GetDesktopWindow()).front(), normal);
    SetWindowPos(normal, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(Children(GetDesktopWindow()), (std::vector<HWND>{topmost, normal, owned, owner}));
}

// SetWindowPos tells the window before and after, and WM_SIZE / WM_MOVE only for what changed.
TEST_F(WindowPosTest, MovingAndSizingSendTheirMessages)
{
    Log log;
    Behaviour pb{"p"}, cb{"c", &log, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}};
    HWND p = Make(&pb, WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    HWND c = Make(&cb, WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 50, 40, p);
    log.clear();
    MoveWindow(c, 20, 10, 50, 40, TRUE);
    EXPECT_EQ(log, (Log{{"c", WM_WINDOWPOSCHANGING}, {"c", WM_WINDOWPOSCHANGED}, {"c", WM_MOVE}}));
    log.clear();
    SetWindowPos(c, nullptr, 0, 0, 60, 40, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(log, (Log{{"c", WM_WINDOWPOSCHANGING}, {"c", WM_WINDOWPOSCHANGED}, {"c", WM_SIZE}}));
    log.clear();
    MoveWindow(c, 20, 10, 60, 40, TRUE); // nothing changes: nothing is said
    EXPECT_TRUE(log.empty());
    RECT r, cl;
    GetWindowRect(c, &r);
    GetClientRect(c, &cl);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(cl.right, 58); // a one-pixel border on each side
    POINT pt{0, 0};
    ClientToScreen(c, &pt);
    EXPECT_EQ(pt.x, 21);
    EXPECT_EQ(pt.y, 11);
    POINT back[2] = {{21, 11}, {30, 30}};
    MapWindowPoints(nullptr, c, back, 2);
    EXPECT_EQ(back[0].x, 0);
    EXPECT_EQ(back[1].y, 19);
}

// A changed position may be changed again by the window while it hears WM_WINDOWPOSCHANGING.
TEST_F(WindowPosTest, WindowPosChangingCanAdjust)
{
    Behaviour b{"w"};
    b.on = [](HWND, UINT m, WPARAM, LPARAM lp, bool&) -> LRESULT {
        if (m == WM_WINDOWPOSCHANGING)
            reinterpret_cast<WINDOWPOS*>(lp)->x = 77;
        return 0;
    };
    HWND w = Make(&b, WS_POPUP, 0, 0, 50, 50);
    SetWindowPos(w, nullptr, 10, 12, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 77);
    EXPECT_EQ(r.top, 12);
}

// Minimising, maximising and restoring, with WM_SIZE telling which, and the placement record
// that brings a window back.
TEST_F(WindowPosTest, MinimiseMaximiseRestoreAndPlacement)
{
    std::vector<WPARAM> sizes;
    Behaviour b{"w"};
    b.on = [&](HWND, UINT m, WPARAM wp, LPARAM, bool&) -> LRESULT {
        if (m == WM_SIZE)
            sizes.push_back(wp);
        return 0;
    };
    HWND w = Make(&b, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 60, 300, 200);
    sizes.clear();
    ShowWindow(w, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(w));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, -4);
    EXPECT_EQ(r.right - r.left, 1024 + 8);
    ShowWindow(w, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(w));
    EXPECT_FALSE(IsZoomed(w));
    EXPECT_NE(GetActiveWindow(), w);
    WINDOWPLACEMENT wp;
    ASSERT_TRUE(GetWindowPlacement(w, &wp));
    EXPECT_EQ(wp.showCmd, UINT(SW_SHOWMINIMIZED));
    EXPECT_EQ(wp.flags, WPF_RESTORETOMAXIMIZED);
    EXPECT_EQ(wp.rcNormalPosition.left, 50);
    EXPECT_EQ(wp.rcNormalPosition.bottom, 260);
    ShowWindow(w, SW_RESTORE); // back to maximised, as it was before
    EXPECT_TRUE(IsZoomed(w));
    ShowWindow(w, SW_RESTORE);
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.right, 350);
    EXPECT_EQ(sizes, (std::vector<WPARAM>{SIZE_MAXIMIZED, SIZE_MINIMIZED, SIZE_MAXIMIZED, SIZE_RESTORED}));
}

TEST_F(WindowPosTest, SetWindowPlacementRoundTrips)
{
    Behaviour b{"w"};
    HWND w = Make(&b, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    struct Case
    {
        UINT showCmd;
        UINT flags;
    };
    const Case cases[] = {{SW_SHOWNORMAL, 0}, {SW_SHOWMAXIMIZED, 0}, {SW_SHOWMINIMIZED, 0}, {SW_SHOWNORMAL, 0}};
    for (const Case& c : cases) {
        WINDOWPLACEMENT in;
        in.showCmd = c.showCmd;
        in.flags = c.flags;
        in.ptMinPosition = POINT{-1, -1};
        in.ptMaxPosition = POINT{-4, -4};
        in.rcNormalPosition = RECT{33, 44, 333, 244};
        ASSERT_TRUE(SetWindowPlacement(w, &in));
        WINDOWPLACEMENT out;
        ASSERT_TRUE(GetWindowPlacement(w, &out));
        EXPECT_EQ(out.showCmd, c.showCmd);
        EXPECT_TRUE(EqualRect(&out.rcNormalPosition, &in.rcNormalPosition)) << c.showCmd;
        EXPECT_EQ(out.ptMaxPosition.x, -4);
    }
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 33);
    EXPECT_EQ(r.bottom, 244);
}

// SetParent keeps the numbers of the position, now in the new parent; the window is placed
// afterwards and is then found there.
TEST_F(WindowPosTest, ReparentThenPositionThenHitTest)
{
    Behaviour ab{"a"}, bb{"b"}, kb{"k"};
    HWND a = Make(&ab, WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    HWND b = Make(&bb, WS_POPUP | WS_VISIBLE, 300, 100, 200, 200);
    // Made as an owned window without the child style, then moved into a parent, as the
    // avatar windows are.
    HWND k = Make(&kb, WS_CLIPSIBLINGS | WS_VISIBLE, 20, 30, 40, 40, a);
    ASSERT_EQ(GetWindow(k, GW_OWNER), a);
    EXPECT_EQ(SetParent(k, a), GetDesktopWindow());
    EXPECT_EQ(GetParent(k), a);
    RECT r;
    GetWindowRect(k, &r);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(WindowFromPoint(POINT{25, 35}), k);

    EXPECT_EQ(SetParent(k, b), a);
    GetWindowRect(k, &r);
    EXPECT_EQ(r.left, 300 + 20); // same numbers, relative to b now
    EXPECT_EQ(WindowFromPoint(POINT{25, 35}), a);
    MoveWindow(k, 100, 120, 40, 40, TRUE);
    EXPECT_EQ(WindowFromPoint(POINT{405, 225}), k);
    EXPECT_EQ(WindowFromPoint(POINT{325, 135}), b);
    EXPECT_TRUE(IsChild(b, k));
    EXPECT_FALSE(IsChild(a, k));
    // Destroying the new parent takes the child with it.
    DestroyWindow(b);
    EXPECT_FALSE(IsWindow(k));
}

} // namespace
} // namespace win::test
