/*
 * Checks how a device context maps drawing onto a shared surface, and how it keeps its attributes.
 * The first two tests draw through a context and then look at the surface itself, once with a
 * given origin and visible region and once through the global screen surface. The others cover the
 * current position, the previous values that setters return, and the reported colour depth. The
 * screen surface and the test depth are process-wide, so the tests that change them put them back.
 */
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DisplayDepthForTest.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/WinGdi.h"

#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

namespace win {
namespace {

using test::TempPng;

using test::Picture;
using test::Show;

// Goes straight to the surface, pixel by pixel, so no context's origin or clip can hide a wrongly
// drawn pixel.
Picture Read(const gdi::Surface& s)
{
    Picture p;
    for (int y = 0; y < s.height(); ++y) {
        std::string row;
        for (int x = 0; x < s.width(); ++x)
            row.push_back(test::CharOf(gdi::RgbFromPixel(s.pixel(x, y))));
        p.push_back(row);
    }
    return p;
}

// The window manager's contexts: a surface, the client origin on it and the visible part.
TEST(DeviceContextTest, SurfaceContextDrawsAtItsOriginInsideItsVisibleRegion)
{
    auto surface = gdi::Surface::create(8, 5);
    surface->fill(0xFFFFFF);
    // A 4 x 3 area without its first two pixels. It is relative to the client origin: with the
    // origin at (3, 1), client pixel (2, 0) is surface pixel (5, 1), the first red one in that
    // row.
    gdi::Region visible = gdi::Region::combine(gdi::Region::fromRect(0, 0, 4, 3),
                                               gdi::Region::fromRect(0, 0, 2, 1), gdi::Region::Op::Diff);
    HDC dc = gdi::CreateDCForSurface(surface, POINT{3, 1}, &visible);
    ASSERT_TRUE(dc);
    EXPECT_EQ(GetObjectType(dc), OBJ_DC);
    RECT box{};
    // The clip box is the bounding rectangle, so the missing corner shows up in the COMPLEXREGION
    // result and not in the box.
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box.right, 4);
    EXPECT_EQ(box.bottom, 3);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{-10, -10, 100, 100};
    FillRect(dc, &all, red);
    EXPECT_EQ(Show(Read(*surface)), Show({"........", ".....rr.", "...rrrr.", "...rrrr.", "........"}));

    // An application clip region narrows the visible region; it never widens it.
    HRGN clip = CreateRectRgn(3, 0, 10, 10);
    // Client column 3 is the one column in both regions. It is surface column 6, where blue
    // replaces red.
    SelectClipRgn(dc, clip);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &all, blue);
    EXPECT_EQ(Show(Read(*surface)), Show({"........", ".....rb.", "...rrrb.", "...rrrb.", "........"}));

    // The window moved: same context, new origin and visible part.
    gdi::Region whole = gdi::Region::fromRect(0, 0, 8, 5);
    // The application's clip region survives the move and still starts at client column 3, now
    // surface column 3 of row 4.
    ASSERT_TRUE(gdi::SetDCSurfaceOrigin(dc, POINT{0, 4}, &whole));
    SetPixelV(dc, 3, 0, RGB(0, 255, 0));
    SetPixelV(dc, 2, 0, RGB(0, 255, 0)); // outside the clip region
    EXPECT_EQ(Read(*surface)[4], "...g....");

    std::string path = TempPng("gdi-surface-dc");
    // Saves the whole surface, 8 pixels wide, and not just the part the context can draw on.
    EXPECT_TRUE(gdi::SavePng(dc, path));
    auto saved = gdi::LoadPng(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width(), 8);
    DeleteDC(dc);
    DeleteObject(clip);
    DeleteObject(red);
    DeleteObject(blue);
}

TEST(DeviceContextTest, ScreenContextDrawsOnTheScreenSurface)
{
    auto screen = gdi::Surface::create(4, 2);
    // The surface is global, so the earlier one is kept and put back for the tests that follow.
    auto previous = gdi::ScreenSurface();
    gdi::SetScreenSurface(screen);
    HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    SetPixelV(dc, 3, 1, RGB(255, 255, 0));
    // Surface pixels are 0xRRGGBB, while a COLORREF has red in its low byte.
    EXPECT_EQ(screen->pixel(3, 1), 0xFFFF00u);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 4);
    DeleteDC(dc);
    gdi::SetScreenSurface(previous);
}

TEST(DeviceContextTest, PolylineLeavesTheCurrentPositionAlone)
{
    test::MemDC dc(5, 3);
    MoveToEx(dc, 4, 2, nullptr);
    const POINT pts[] = {{0, 0}, {3, 0}, {3, 2}};
    EXPECT_TRUE(Polyline(dc, pts, 3));
    // A line leaves out its last point, so (3, 2) stays white.
    EXPECT_EQ(Show(dc.Read()), Show({"####.", "...#.", "....."}));
    POINT pos{};
    GetCurrentPositionEx(dc, &pos);
    EXPECT_EQ(pos.x, 4);
    EXPECT_EQ(pos.y, 2);
    // PolylineTo starts at the current position and moves it to the last point given, here (0, 0).
    EXPECT_TRUE(PolylineTo(dc, pts, 1));
    GetCurrentPositionEx(dc, &pos);
    EXPECT_EQ(pos.x, 0);
}

TEST(DeviceContextTest, AttributesReturnTheirPreviousValues)
{
    test::MemDC dc(1, 1);
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetBkColor(dc, RGB(4, 5, 6)), RGB(255, 255, 255));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetROP2(dc, R2_XORPEN), R2_COPYPEN);
    EXPECT_EQ(SetStretchBltMode(dc, COLORONCOLOR), BLACKONWHITE);
    // The valid modes are 1 to 16. A refused one returns 0 and leaves the earlier mode in place.
    EXPECT_EQ(SetROP2(dc, 17), 0); // out of range: refused
    EXPECT_EQ(GetROP2(dc), R2_XORPEN);
    POINT old{};
    SetViewportOrgEx(dc, 5, 6, &old);
    POINT p{1, 1};
    // The viewport origin is added on the way to device units, 1 + 5 = 6, and taken off again on
    // the way back.
    LPtoDP(dc, &p, 1);
    EXPECT_EQ(p.x, 6);
    DPtoLP(dc, &p, 1);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
}

TEST(DeviceContextTest, TheDisplaysDepthIsTrueColourUnlessATestSetsAnother)
{
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HDC memory = CreateCompatibleDC(screen);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
    // Both contexts exist already, so the depth must be looked up at the time of the query and not
    // stored when a context is made.
    SetDisplayBitsPerPixelForTest(16);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 16);
    EXPECT_EQ(GetDeviceCaps(memory, BITSPIXEL), 16);
    // Zero removes the override. Without this, later tests in the process would see 16 bits.
    SetDisplayBitsPerPixelForTest(0);
    EXPECT_EQ(GetDeviceCaps(memory, BITSPIXEL), 32);
    DeleteDC(memory);
    DeleteDC(screen);
}

} // namespace
} // namespace win
