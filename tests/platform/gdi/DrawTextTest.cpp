/*
 * Checks how DrawText breaks, aligns, measures, clips and underlines text. The fixture draws the
 * text with DrawText on one surface and puts the expected lines on another with TextOut, in the
 * same font and size, so the two pictures can be compared pixel by pixel. What is tested is
 * therefore the layout and not the shape of the glyphs. Returned heights and rectangles changed by
 * DT_CALCRECT are compared with numbers that hold for this font.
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

// DrawText in the dialog font (13 pixels a line) compared with the same lines drawn one by one
// with TextOut.
class DrawTextTest : public ::testing::Test
{
protected:
    static constexpr int kW = 100, kH = 60, kLine = 13;

    // Needed on every new surface before text is drawn or measured, because the line height of 13
    // and the widths in the tables belong to this font.
    static void Prepare(HDC dc) { SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT)); }

    // Line i goes at y + i * 13. An empty string still takes up its row, and an empty list gives a
    // blank picture.
    Picture Lines(const std::vector<std::string>& lines, int x = 0, int y = 0)
    {
        MemDC ref(kW, kH);
        Prepare(ref);
        for (size_t i = 0; i < lines.size(); ++i)
            TextOut(ref, x, y + int(i) * kLine, lines[i].data(), int(lines[i].size()));
        return ref.Read();
    }

    // The rectangle is passed by value, so changes DrawText makes to it do not reach the caller.
    // The length -1 means the text ends at its terminating zero.
    Picture Draw(const char* text, RECT r, UINT format, int* result = nullptr)
    {
        MemDC dc(kW, kH);
        Prepare(dc);
        int h = DrawText(dc, text, -1, &r, format);
        if (result)
            *result = h;
        return dc.Read();
    }
};

TEST_F(DrawTextTest, WordBreakTable)
{
    struct Case
    {
        const char* text;
        LONG width;
        UINT extra;
        std::vector<std::string> lines;
        // Zero means that the width is not checked.
        LONG calcWidth; // DT_CALCRECT's width: the widest line
    };
    // Spaces at a break are dropped, even three of them. A word wider than the rectangle sticks
    // out (88 in 50) unless DT_EDITCONTROL lets it break between letters (49 in 50). A carriage
    // return with its line feed counts as one break, and a final line break adds no empty line,
    // while a doubled one in the middle does.
    const Case cases[] = {
        {"The quick brown fox", 60, 0, {"The quick", "brown fox"}, 51},
        {"The quick brown fox", 40, 0, {"The", "quick", "brown", "fox"}, 32},
        {"The quick   brown", 60, 0, {"The quick", "brown"}, 46},
        {"Supercalifragilistic is long", 50, 0, {"Supercalifragilistic", "is long"}, 88},
        {"Supercalifragilistic", 50, DT_EDITCONTROL, {"Supercalif", "ragilistic"}, 49},
        {"one\r\ntwo\nthree\rfour", 90, 0, {"one", "two", "three", "four"}, 0},
        {"a\n\nb", 90, 0, {"a", "", "b"}, 6},
        {"a\n", 90, 0, {"a"}, 6},
        {"", 90, 0, {}, 0},
        {"Hello world", 200, 0, {"Hello world"}, 54},
    };
    for (const auto& c : cases) {
        int height = 0;
        Picture drawn = Draw(c.text, RECT{0, 0, c.width, kH}, DT_WORDBREAK | DT_NOCLIP | c.extra, &height);
        EXPECT_EQ(Show(drawn), Show(Lines(c.lines))) << c.text << " in " << c.width;
        EXPECT_EQ(height, int(c.lines.size()) * kLine) << c.text;

        MemDC dc(kW, kH);
        Prepare(dc);
        // Starts away from the origin and only one pixel high, so the test shows that left and top
        // stay put and the bottom is computed: two lines give 7 + 26 = 33.
        RECT r{5, 7, 5 + c.width, 8};
        int calc = DrawText(dc, c.text, -1, &r, DT_WORDBREAK | DT_CALCRECT | c.extra);
        EXPECT_EQ(calc, height) << c.text;
        EXPECT_EQ(r.bottom, 7 + height) << c.text;
        if (c.calcWidth) {
            EXPECT_EQ(r.right - r.left, c.calcWidth) << c.text;
        }
        EXPECT_EQ(Show(dc.Read()), Show(MemDC(kW, kH).Read())) << "DT_CALCRECT draws nothing";
    }
}

TEST_F(DrawTextTest, SingleLineIgnoresLineBreaksForLayout)
{
    MemDC dc(kW, kH);
    Prepare(dc);
    RECT r{0, 0, 90, 40};
    EXPECT_EQ(DrawText(dc, "one\ntwo", -1, &r, DT_SINGLELINE | DT_CALCRECT), kLine);
    // The text after the line break must be measured on the same line, which carries the right
    // edge past the width of the first word.
    EXPECT_GT(r.right, 30);
}

TEST_F(DrawTextTest, AlignmentTable)
{
    // "x" is 6 pixels wide; the rectangle is (10, 5)-(50, 35).
    struct Case
    {
        UINT format;
        int x, y, result;
    };
    // Centred, x is 10 + (40 - 6) / 2 = 27. Vertically, (30 - 13) / 2 rounds down to 8, so y is
    // 13. The result is the distance from the rectangle's top to the text's bottom: 8 + 13 = 21
    // when centred, and the full 30 at the bottom.
    const Case cases[] = {
        {DT_LEFT | DT_TOP, 10, 5, kLine},
        {DT_CENTER, 27, 5, kLine},
        {DT_RIGHT, 44, 5, kLine},
        {DT_SINGLELINE | DT_VCENTER | DT_CENTER, 27, 13, 8 + kLine},
        {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, 44, 22, 30},
        {DT_VCENTER, 10, 5, kLine}, // vertical centring needs a single line
    };
    for (const auto& c : cases) {
        int result = 0;
        Picture drawn = Draw("x", RECT{10, 5, 50, 35}, c.format, &result);
        EXPECT_EQ(Show(drawn), Show(Lines({"x"}, c.x, c.y))) << c.format;
        EXPECT_EQ(result, c.result) << c.format;
    }
}

TEST_F(DrawTextTest, MnemonicsAreUnderlined)
{
    MemDC ref(kW, kH);
    Prepare(ref);
    TextOut(ref, 0, 0, "File", 4);
    RECT underline{0, 11, 6, 12}; // under "F" (6 pixels), one row below the baseline (10)
    FillRect(ref, &underline, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(Show(Draw("&File", RECT{0, 0, 90, 40}, 0)), Show(ref.Read()));

    // A doubled '&' draws one and underlines nothing. DT_NOPREFIX shows the '&' as it is, while
    // DT_HIDEPREFIX removes it without drawing the underline.
    EXPECT_EQ(Show(Draw("A&&B", RECT{0, 0, 90, 40}, 0)), Show(Lines({"A&B"})));
    EXPECT_EQ(Show(Draw("&File", RECT{0, 0, 90, 40}, DT_NOPREFIX)), Show(Lines({"&File"})));
    EXPECT_EQ(Show(Draw("&File", RECT{0, 0, 90, 40}, DT_HIDEPREFIX)), Show(Lines({"File"})));

    // No font is selected here, since the expected picture holds only the underline.
    MemDC only(kW, kH);
    FillRect(only, &underline, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(Show(Draw("&File", RECT{0, 0, 90, 40}, DT_PREFIXONLY)), Show(only.Read()));

    SIZE size{};
    MemDC dc(kW, kH);
    Prepare(dc);
    RECT r{0, 0, 90, 40};
    DrawText(dc, "&File", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    GetTextExtentPoint32(dc, "File", 4, &size);
    EXPECT_EQ(r.right, size.cx); // the '&' takes no room
}

TEST_F(DrawTextTest, EndEllipsisAndClipping)
{
    // The text is cut so that what is left fits into 30 pixels together with the three dots.
    EXPECT_EQ(Show(Draw("Hello world", RECT{0, 0, 30, 20}, DT_SINGLELINE | DT_END_ELLIPSIS)),
              Show(Lines({"Hell..."})));
    // Without DT_NOCLIP the text stops at the rectangle.
    Picture clipped = Draw("Hello world", RECT{0, 0, 20, 20}, DT_SINGLELINE);
    // Everything from column 20 on must still be white in all rows.
    for (const auto& row : clipped)
        EXPECT_EQ(row.substr(20), std::string(kW - 20, '.'));
    EXPECT_EQ(Show(Draw("Hello world", RECT{0, 0, 20, 20}, DT_SINGLELINE | DT_NOCLIP)),
              Show(Lines({"Hello world"})));
}

TEST_F(DrawTextTest, TabsExpandToEightAverageCharacters)
{
    MemDC ref(kW, kH);
    Prepare(ref);
    TextOut(ref, 0, 0, "a", 1);
    // The tab stop is 8 times the average width of 6, so 48, counted from the left edge and not
    // from the end of the "a".
    TextOut(ref, 48, 0, "b", 1);
    EXPECT_EQ(Show(Draw("a\tb", RECT{0, 0, 90, 40}, DT_EXPANDTABS)), Show(ref.Read()));
}

} // namespace
} // namespace win
