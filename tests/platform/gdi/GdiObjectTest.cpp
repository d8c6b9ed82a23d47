/*
 * Follows drawing objects and device contexts through their lives: what a handle reports about
 * itself, when it stops being valid and which context may hold it. The tests share no state, and
 * the objects a test creates are deleted before it ends. The order of selecting, restoring and
 * deleting matters, since a bitmap still selected into a memory context refuses deletion. The last
 * test needs no handles and checks plain rectangle arithmetic.
 */
#include "platform/gdi/WinGdi.h"

#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace win {
namespace {

TEST(GdiObjectTest, ObjectDescriptions)
{
    HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
    LOGPEN lp{};
    EXPECT_EQ(GetObject(pen, sizeof(lp), &lp), int(sizeof(lp)));
    EXPECT_EQ(lp.lopnStyle, UINT(PS_DOT));
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    EXPECT_EQ(GetObjectType(pen), OBJ_PEN);

    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(4, 5, 6));
    LOGBRUSH lb{};
    EXPECT_EQ(GetObject(hatch, sizeof(lb), &lb), int(sizeof(lb)));
    EXPECT_EQ(lb.lbStyle, BS_HATCHED);
    EXPECT_EQ(lb.lbHatch, ULONG_PTR(HS_CROSS));

    HBITMAP bmp = CreateBitmap(17, 3, 1, 1, nullptr);
    BITMAP bm{};
    EXPECT_EQ(GetObject(bmp, sizeof(bm), &bm), int(sizeof(bm)));
    EXPECT_EQ(bm.bmWidth, 17);
    EXPECT_EQ(bm.bmHeight, 3);
    // 17 one-bit pixels need 3 bytes, and padding each row to an even count makes 4.
    EXPECT_EQ(bm.bmWidthBytes, 4);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(GetObject(bmp, 4, &bm), 0); // too small a buffer

    LOGFONT in{};
    // A negative height asks for character height instead of cell height, so the sign has to
    // survive the round trip.
    in.lfHeight = -13;
    in.lfWeight = FW_BOLD;
    std::strcpy(in.lfFaceName, "Arial");
    HFONT font = CreateFontIndirect(&in);
    LOGFONT out{};
    EXPECT_EQ(GetObject(font, sizeof(out), &out), int(sizeof(out)));
    EXPECT_EQ(out.lfHeight, -13);
    EXPECT_STREQ(out.lfFaceName, "Arial");
    EXPECT_EQ(GetObjectType(font), OBJ_FONT);

    for (HGDIOBJ o : {HGDIOBJ(pen), HGDIOBJ(hatch), HGDIOBJ(bmp), HGDIOBJ(font)})
        EXPECT_TRUE(DeleteObject(o));
}

TEST(GdiObjectTest, DeletedHandlesStayDead)
{
    HBRUSH b = CreateSolidBrush(RGB(1, 1, 1));
    ASSERT_TRUE(DeleteObject(b));
    EXPECT_FALSE(DeleteObject(b));
    EXPECT_EQ(GetObjectType(b), 0u);
    HBRUSH reused = CreateSolidBrush(RGB(2, 2, 2)); // may take the freed slot
    // A reused slot must still give a new handle value, or the stale handle would name the new
    // brush and selecting it below would succeed.
    EXPECT_NE(reused, b);
    test::MemDC dc(1, 1);
    EXPECT_EQ(SelectObject(dc, b), nullptr);
    DeleteObject(reused);
}

TEST(GdiObjectTest, StockObjectsSurviveDeletion)
{
    HGDIOBJ white = GetStockObject(WHITE_BRUSH);
    // Deleting a stock object reports success but changes nothing: the handle keeps its type and
    // is handed out again.
    EXPECT_TRUE(DeleteObject(white));
    EXPECT_EQ(GetObjectType(white), OBJ_BRUSH);
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
    EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), OBJ_FONT);
    EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_PALETTE)), OBJ_PAL);
    EXPECT_EQ(GetStockObject(9), nullptr);
}

TEST(GdiObjectTest, ABitmapLivesInOneMemoryContextAtATime)
{
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetObjectType(a), OBJ_MEMDC);
    HBITMAP bmp = CreateBitmap(2, 2, 1, 32, nullptr);
    HGDIOBJ oldA = SelectObject(a, bmp);
    ASSERT_TRUE(oldA);
    EXPECT_EQ(SelectObject(b, bmp), nullptr);
    EXPECT_FALSE(DeleteObject(bmp)); // still selected
    EXPECT_EQ(GetCurrentObject(a, OBJ_BITMAP), bmp);
    // Putting the old bitmap back releases bmp, which lets b take it next.
    SelectObject(a, oldA);
    EXPECT_TRUE(SelectObject(b, bmp));
    DeleteDC(b); // deleting the context frees the bitmap for others
    EXPECT_TRUE(DeleteObject(bmp));
    DeleteDC(a);
}

TEST(GdiObjectTest, ScreenContextAndCapabilities)
{
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_TRUE(screen);
    EXPECT_EQ(GetObjectType(screen), OBJ_DC);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1024);
    EXPECT_FALSE(CreateDC("PRINTER", nullptr, nullptr, nullptr));
    HDC mem = CreateCompatibleDC(screen);
    EXPECT_EQ(GetDeviceCaps(mem, BITSPIXEL), 32);
    DeleteDC(mem);
    DeleteDC(screen);
}

TEST(GdiObjectTest, RectangleArithmetic)
{
    RECT a{0, 0, 4, 4}, b{2, 2, 6, 6}, out{};
    EXPECT_TRUE(IntersectRect(&out, &a, &b));
    const RECT overlap{2, 2, 4, 4};
    EXPECT_TRUE(EqualRect(&out, &overlap));
    EXPECT_TRUE(UnionRect(&out, &a, &b));
    EXPECT_EQ(out.right, 6);
    RECT far{10, 10, 12, 12};
    // out still holds the union {0, 0, 6, 6} here, so the next check shows that a failed
    // intersection empties it.
    EXPECT_FALSE(IntersectRect(&out, &a, &far));
    EXPECT_TRUE(IsRectEmpty(&out));
    EXPECT_TRUE(PtInRect(&a, POINT{0, 3}));
    EXPECT_FALSE(PtInRect(&a, POINT{4, 0}));
    RECT band{0, 0, 4, 1};
    // The band spans the full width, so what remains is one rectangle, {0, 1, 4, 4}.
    EXPECT_TRUE(SubtractRect(&out, &a, &band));
    EXPECT_EQ(out.top, 1);
    // Negative amounts shrink each side: {0, 0, 4, 4} becomes {1, 2, 3, 2}.
    InflateRect(&a, -1, -2);
    EXPECT_EQ(a.left, 1);
    EXPECT_EQ(a.bottom, 2);
}

} // namespace
} // namespace win
