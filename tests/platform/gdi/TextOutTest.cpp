/*
 * Draws short strings with the GDI text calls into a 40 by 16 memory picture and judges them by
 * the pixels read back, one letter for each. The expected pixels come from a rule on x and y or
 * from a second picture drawn another way. SetUp selects the stock font before each test, so the
 * sizes measured by Extent belong to the font that is drawn.
 */
#include "platform/gdi/WinGdi.h"

#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace win {
namespace {

using test::MemDC;
using test::Picture;
using test::Show;

class TextOutTest : public ::testing::Test
{
protected:
    void SetUp() override { SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT)); }
    // Measures with the font selected at the time of the call, so a test that changes the font
    // must select it first.
    SIZE Extent(const char* s)
    {
        SIZE size{};
        GetTextExtentPoint32(dc, s, int(std::strlen(s)), &size);
        return size;
    }
    MemDC dc{40, 16};
};

TEST_F(TextOutTest, OpaqueModeFillsTheCellTransparentModeDoesNot)
{
    SetBkColor(dc, RGB(255, 0, 0));
    TextOut(dc, 2, 1, " ", 1); // a space: only the background box
    SIZE s = Extent(" ");
    Picture p = dc.Read(0, 0, 6, 15);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(p[size_t(y)][size_t(x)], (x >= 2 && x < 2 + s.cx && y >= 1 && y < 1 + s.cy) ? 'r' : '.')
                << x << "," << y;
    // White wipes out the red box, while the background colour stays red: a box wrongly filled in
    // transparent mode would show against the untouched picture.
    dc.Fill(RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 2, 1, " ", 1);
    EXPECT_EQ(Show(dc.Read()), Show(MemDC(40, 16).Read()));
}

TEST_F(TextOutTest, AlignmentMovesTheTextNotItsPixels)
{
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    const LONG w = Extent("Hi!").cx;
    MemDC reference(40, 16);
    SelectObject(reference, GetStockObject(DEFAULT_GUI_FONT));
    TextOut(reference, 3, 1, "Hi!", 3);
    struct Case
    {
        UINT align;
        int x, y;
    };
    // Each reference point is moved by what its alignment takes back, so all five cases must draw
    // at (3, 1). The centre uses the half rounded down: a width of 13 gives x 9, and 9 - 6 is 3
    // again.
    const Case cases[] = {
        {TA_LEFT | TA_TOP, 3, 1},
        {TA_RIGHT | TA_TOP, 3 + w, 1},
        {TA_CENTER | TA_TOP, 3 + w / 2, 1},
        {TA_LEFT | TA_BASELINE, 3, 1 + tm.tmAscent},
        {TA_LEFT | TA_BOTTOM, 3, 1 + tm.tmHeight},
    };
    for (const auto& c : cases) {
        // Without this, the equal pixels of the case before would hide a call that drew nothing.
        dc.Fill(RGB(255, 255, 255));
        SetTextAlign(dc, c.align);
        TextOut(dc, c.x, c.y, "Hi!", 3);
        EXPECT_EQ(Show(dc.Read()), Show(reference.Read())) << c.align;
    }
    SetTextAlign(dc, TA_UPDATECP);
    MoveToEx(dc, 3, 1, nullptr);
    dc.Fill(RGB(255, 255, 255));
    TextOut(dc, 30, 30, "Hi!", 3); // the position comes from the current position
    EXPECT_EQ(Show(dc.Read()), Show(reference.Read()));
    POINT pos{};
    GetCurrentPositionEx(dc, &pos);
    EXPECT_EQ(pos.x, 3 + w);
}

TEST_F(TextOutTest, ExtTextOutFillsAndClipsToItsRectangle)
{
    // Transparent mode leaves ETO_OPAQUE as the only source of green.
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, RGB(0, 255, 0));
    // Right and bottom are exclusive: columns 4 to 13 and rows 2 to 11.
    RECT r{4, 2, 14, 12};
    ExtTextOut(dc, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWWWW", 6, nullptr);
    Picture p = dc.Read();
    int ink = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x) {
            bool inside = x >= 4 && x < 14 && y >= 2 && y < 12;
            char c = p[size_t(y)][size_t(x)];
            if (!inside)
                EXPECT_EQ(c, '.') << x << "," << y;
            else
                EXPECT_TRUE(c == 'g' || c == '#') << x << "," << y;
            ink += c == '#';
        }
    // A clip that removed all the text would leave plain green and still pass the loop.
    EXPECT_GT(ink, 10);
    // Without text, ETO_OPAQUE only fills.
    ExtTextOut(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    EXPECT_EQ(Show(dc.Read(4, 2, 10, 10)), Show(Picture(10, std::string(10, 'g'))));
}

TEST_F(TextOutTest, UnderlineSpansTheWholeText)
{
    LOGFONT lf{};
    GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    lf.lfUnderline = TRUE;
    HFONT underlined = CreateFontIndirect(&lf);
    SelectObject(dc, underlined);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    EXPECT_EQ(tm.tmUnderlined, 1);
    TextOut(dc, 2, 0, "a b", 3);
    const LONG w = Extent("a b").cx;
    Picture p = dc.Read();
    // One row below the baseline is all ink from x 2 to 2 + w.
    bool found = false;
    // The font decides the exact row, so the rows below the baseline are searched for one of 2
    // blank, w inked and 38 - w blank pixels, 40 in all. The space in "a b" must be underlined
    // too.
    for (LONG y = tm.tmAscent; y < tm.tmHeight && !found; ++y)
        found = p[size_t(y)] ==
                std::string(2, '.') + std::string(size_t(w), '#') + std::string(size_t(38 - w), '.');
    EXPECT_TRUE(found) << Show(p);
    // A font must not be deleted while a device context still has it selected.
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DeleteObject(underlined);
}

// Text ignores ROP2 and comes out the same on a monochrome mask as on colour.
TEST_F(TextOutTest, MaskTextMatchesColourText)
{
    // Black combined by XOR changes nothing, so text that followed ROP2 would leave the picture
    // white.
    SetROP2(dc, R2_XORPEN);
    TextOut(dc, 1, 1, "Mask & Text", 11);
    MemDC mask(40, 16, true);
    SelectObject(mask, GetStockObject(DEFAULT_GUI_FONT));
    TextOut(mask, 1, 1, "Mask & Text", 11);
    MemDC copy(40, 16);
    BitBlt(copy, 0, 0, 40, 16, mask, 0, 0, SRCCOPY);
    EXPECT_EQ(Show(copy.Read()), Show(dc.Read()));
}

} // namespace
} // namespace win
