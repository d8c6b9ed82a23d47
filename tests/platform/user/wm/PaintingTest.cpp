#include "WmTestSupport.h"

namespace win::test {
namespace {

class PaintingTest : public WmTest
{
};

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255),
                   kGreen = RGB(0, 255, 0);

// A window that fills its client area with one colour and logs each paint.
Behaviour Filler(const std::string& name, Log* log, COLORREF colour)
{
    Behaviour b(name, log, {WM_PAINT, WM_ERASEBKGND, WM_NCPAINT});
    b.on = [colour](HWND hwnd, UINT m, WPARAM, LPARAM, bool& handled) -> LRESULT {
        if (m != WM_PAINT)
            return 0;
        handled = true;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    };
    return b;
}

// Overlapping siblings that clip each other: whatever order they paint in, the upper one shows
// where they overlap, and the parent's background never covers them.
TEST_F(PaintingTest, PaintOrderAndClippingWithOverlappingSiblings)
{
    Log log;
    Behaviour pb = Filler("parent", &log, kWhite), ab = Filler("a", &log, kRed), bb = Filler("b", &log, kBlue);
    HWND p = Make(&pb, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 200, 200);
    HWND a = Make(&ab, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10, 10, 100, 100, p);
    HWND b = Make(&bb, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 60, 60, 100, 100, p);
    BringWindowToTop(b);
    log.clear();
    Pump();
    // The parent first, then its children from the top of the z-order down; each frame is
    // drawn before the background is erased.
    EXPECT_EQ(log, (Log{{"parent", WM_PAINT},
                        {"parent", WM_NCPAINT},
                        {"parent", WM_ERASEBKGND},
                        {"b", WM_PAINT},
                        {"b", WM_NCPAINT},
                        {"b", WM_ERASEBKGND},
                        {"a", WM_PAINT},
                        {"a", WM_NCPAINT},
                        {"a", WM_ERASEBKGND}}));
    struct Probe
    {
        int x, y;
        COLORREF colour;
    };
    const Probe probes[] = {{5, 5, kWhite}, {30, 30, kRed}, {80, 80, kBlue}, {150, 150, kBlue}, {190, 20, kWhite}};
    for (const Probe& pr : probes)
        EXPECT_EQ(Pixel(p, pr.x, pr.y), pr.colour) << pr.x << "," << pr.y;

    // The lower sibling painting again does not reach into the upper one.
    log.clear();
    InvalidateRect(a, nullptr, TRUE);
    Pump();
    EXPECT_EQ(log, (Log{{"a", WM_PAINT}, {"a", WM_ERASEBKGND}}));
    for (const Probe& pr : probes)
        EXPECT_EQ(Pixel(p, pr.x, pr.y), pr.colour) << pr.x << "," << pr.y;

    // Raising the lower one repaints it over the other.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Pump();
    EXPECT_EQ(Pixel(p, 80, 80), kRed);
    EXPECT_EQ(Pixel(p, 150, 150), kBlue);

    // Moving a child away repaints what it uncovered: the parent and the sibling under it.
    MoveWindow(a, 0, 150, 40, 40, TRUE);
    Pump();
    EXPECT_EQ(Pixel(p, 30, 30), kWhite);
    EXPECT_EQ(Pixel(p, 80, 80), kBlue);
    EXPECT_EQ(Pixel(p, 20, 160), kRed);
}

// The update region gathers invalidations into one WM_PAINT; erasing is asked for only when an
// invalidation asked for it, and BeginPaint validates.
TEST_F(PaintingTest, UpdateRegionAndErase)
{
    Log log;
    std::vector<RECT> painted;
    std::vector<BOOL> erased;
    Behaviour b("w", &log, {WM_PAINT, WM_ERASEBKGND});
    b.on = [&](HWND hwnd, UINT m, WPARAM, LPARAM, bool& handled) -> LRESULT {
        if (m != WM_PAINT)
            return 0;
        handled = true;
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        painted.push_back(ps.rcPaint);
        erased.push_back(ps.fErase);
        EndPaint(hwnd, &ps);
        return 0;
    };
    HWND w = Make(&b, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    Pump();
    log.clear();
    painted.clear();
    RECT r1{10, 10, 20, 20}, r2{50, 60, 70, 80};
    InvalidateRect(w, &r1, FALSE);
    InvalidateRect(w, &r2, FALSE);
    RECT u;
    EXPECT_TRUE(GetUpdateRect(w, &u, FALSE));
    EXPECT_EQ(u.left, 10);
    EXPECT_EQ(u.bottom, 80);
    Pump();
    EXPECT_EQ(log, (Log{{"w", WM_PAINT}}));
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].left, 10);
    EXPECT_EQ(painted[0].right, 70);
    EXPECT_FALSE(GetUpdateRect(w, &u, FALSE));

    log.clear();
    InvalidateRect(w, &r1, TRUE);
    Pump();
    EXPECT_EQ(log, (Log{{"w", WM_PAINT}, {"w", WM_ERASEBKGND}}));
    EXPECT_EQ(erased.back(), FALSE); // the class brush erased it

    log.clear();
    InvalidateRect(w, &r1, TRUE);
    ValidateRect(w, nullptr);
    Pump();
    EXPECT_TRUE(log.empty());

    // A hidden window owes nothing.
    ShowWindow(w, SW_HIDE);
    InvalidateRect(w, nullptr, TRUE);
    Pump();
    EXPECT_TRUE(log.empty());
}

// ScrollWindow moves what was on the screen and invalidates only the band it uncovered.
TEST_F(PaintingTest, ScrollWindowInvalidatesTheUncoveredBand)
{
    Log log;
    Behaviour b("w", &log, {WM_PAINT});
    b.on = [](HWND hwnd, UINT m, WPARAM, LPARAM, bool& handled) -> LRESULT {
        if (m != WM_PAINT)
            return 0;
        handled = true;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // Row y shows grey level y, so moved rows can be told apart.
        for (int y = 0; y < 100; ++y) {
            HBRUSH brush = CreateSolidBrush(RGB(BYTE(y), BYTE(y), BYTE(y)));
            RECT row{0, y, 100, y + 1};
            FillRect(dc, &row, brush);
            DeleteObject(brush);
        }
        EndPaint(hwnd, &ps);
        return 0;
    };
    HWND w = Make(&b, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    Pump();
    log.clear();
    ASSERT_TRUE(ScrollWindow(w, 0, -10, nullptr, nullptr));
    RECT u;
    ASSERT_TRUE(GetUpdateRect(w, &u, FALSE));
    EXPECT_EQ(u.left, 0);
    EXPECT_EQ(u.top, 90);
    EXPECT_EQ(u.right, 100);
    EXPECT_EQ(u.bottom, 100);
    EXPECT_EQ(Pixel(w, 50, 0), RGB(10, 10, 10));
    EXPECT_EQ(Pixel(w, 50, 89), RGB(99, 99, 99));

    // Sideways within a rectangle: the band at the rectangle's left edge.
    Pump();
    RECT area{20, 20, 60, 60};
    HRGN band = CreateRectRgn(0, 0, 0, 0);
    RECT ur;
    ScrollWindowEx(w, 5, 0, &area, &area, band, &ur, SW_INVALIDATE);
    EXPECT_EQ(ur.left, 20);
    EXPECT_EQ(ur.right, 25);
    EXPECT_EQ(ur.top, 20);
    EXPECT_EQ(ur.bottom, 60);
    EXPECT_TRUE(PtInRegion(band, 22, 30));
    EXPECT_FALSE(PtInRegion(band, 30, 30));
    DeleteObject(band);
}

// LockWindowUpdate holds the painting of a tree until it is unlocked; drawing meanwhile through
// a window context shows nothing.
TEST_F(PaintingTest, LockWindowUpdateHoldsPainting)
{
    Log log;
    Behaviour pb = Filler("p", &log, kWhite), cb = Filler("c", &log, kGreen);
    HWND p = Make(&pb, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100);
    HWND c = Make(&cb, WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, p);
    Pump();
    log.clear();
    ASSERT_TRUE(LockWindowUpdate(GetDesktopWindow()));
    EXPECT_FALSE(LockWindowUpdate(p)); // one lock at a time
    InvalidateRect(c, nullptr, TRUE);
    HDC dc = GetDC(p);
    RECT all{0, 0, 100, 100};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(p, dc);
    Pump();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Pixel(p, 50, 50), kWhite);
    ASSERT_TRUE(LockWindowUpdate(nullptr));
    Pump();
    EXPECT_EQ(CountOf(log, "c", WM_PAINT), 1u);
    EXPECT_EQ(CountOf(log, "p", WM_PAINT), 1u);
    EXPECT_EQ(Pixel(c, 5, 5), kGreen);
}

// A window region shapes what the window paints.
TEST_F(PaintingTest, WindowRegionClipsPainting)
{
    Behaviour pb = Filler("p", nullptr, kWhite), cb = Filler("c", nullptr, kRed);
    HWND p = Make(&pb, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100);
    HWND c = Make(&cb, WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, p);
    SetWindowRgn(c, CreateEllipticRgn(0, 0, 40, 40), TRUE);
    Pump();
    EXPECT_EQ(Pixel(p, 30, 30), kRed);  // the middle
    EXPECT_EQ(Pixel(p, 11, 11), kWhite); // a corner outside the ellipse
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(c, copy), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(copy, 20, 20));
    DeleteObject(copy);
}

} // namespace
} // namespace win::test
