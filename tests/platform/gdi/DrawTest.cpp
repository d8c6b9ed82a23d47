/*
 * Exercises lines, pens, brushes, rectangles, edges, ellipses and polygons down to the exact
 * pixel. A test draws on a small memory surface, reads it back as rows with one character per
 * pixel, and compares them with a picture typed into the test or worked out by its own arithmetic.
 * A surface starts out white, shown as '.', unless a background colour is passed. Tools holds a
 * pen and a brush in the context for one scope, while the raster operation, background mode and
 * colours are set directly on the context before the call they should affect.
 */
#include "platform/gdi/WinGdi.h"

#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace win {
namespace {

using test::MemDC;
using test::Picture;
using test::Show;

// Selects a pen and a brush for the life of the object.
class Tools
{
public:
    // The context must outlive the object, because the destructor selects into it again; declare
    // the surface first and the Tools after it. The constructor takes over both handles, so
    // callers can pass the result of a Create call straight in.
    Tools(HDC dc, HPEN pen, HBRUSH brush) : m_dc(dc), m_pen(pen), m_brush(brush)
    {
        // SelectObject hands back the object it replaces, which is kept so that the destructor can
        // put it back.
        m_oldPen = SelectObject(dc, pen);
        m_oldBrush = SelectObject(dc, brush);
    }
    ~Tools()
    {
        // The old objects go back in before the deletes, since GDI objects must not be deleted
        // while selected into a context. The brush may be a stock one such as NULL_BRUSH, so
        // DeleteObject is called on stock handles too.
        SelectObject(m_dc, m_oldPen);
        SelectObject(m_dc, m_oldBrush);
        DeleteObject(m_pen);
        DeleteObject(m_brush);
    }

private:
    HDC m_dc;
    HPEN m_pen;
    HBRUSH m_brush;
    HGDIOBJ m_oldPen, m_oldBrush;
};

// The row from (0, 0) to (4, 2) shows how halves round: at x = 1 the exact y is 0.5 and goes to
// row 1, at x = 3 it is 1.5 and goes to row 2, and (4, 2) itself stays white. A line from a point
// to itself has no steps and so sets no pixel.
TEST(DrawTest, LinesLeaveOutTheirEndPoint)
{
    struct Case
    {
        POINT from, to;
        Picture expected;
    };
    const Case cases[] = {
        {{0, 0}, {4, 0}, {"####.", ".....", "....."}}, {{4, 2}, {0, 2}, {".....", ".....", ".####"}},
        {{1, 0}, {1, 3}, {".#...", ".#...", ".#..."}}, {{0, 0}, {3, 3}, {"#....", ".#...", "..#.."}},
        {{0, 0}, {4, 2}, {"#....", ".##..", "...#."}}, {{2, 1}, {2, 1}, {".....", ".....", "....."}},
    };
    for (const auto& c : cases) {
        MemDC dc(5, 3);
        MoveToEx(dc, c.from.x, c.from.y, nullptr);
        LineTo(dc, c.to.x, c.to.y);
        EXPECT_EQ(Show(dc.Read()), Show(c.expected))
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        // The position must move to the end point even though that pixel is not drawn, because
        // chained LineTo calls start from it.
        POINT pos{};
        GetCurrentPositionEx(dc, &pos);
        EXPECT_EQ(pos.x, c.to.x);
        EXPECT_EQ(pos.y, c.to.y);
    }
}

// Lines of every direction and slope, also ones that start or end far off the surface, put
// each step's pixel where dividing its step exactly puts it: the end point's share of the step,
// rounded half up (odd step counts bring pixels just short of a half).
TEST(DrawTest, LinePixelsFollowTheExactRoundedSlope)
{
    const int size = 9;
    // The rows pair slopes with their reverses, since rounding half up is not symmetric and a line
    // drawn backwards may hit other pixels. The rows with coordinates in the millions cross or
    // touch the surface only for a tiny part of their length.
    const POINT ends[][2] = {
        {{0, 0}, {8, 3}},         {{8, 3}, {0, 0}},          {{0, 8}, {3, 0}},        {{3, 0}, {0, 8}},
        {{1, 7}, {8, 6}},         {{8, 1}, {0, 2}},          {{0, 0}, {8, 8}},        {{8, 0}, {0, 8}},
        {{-40, -3}, {9, 8}},      {{50, 4}, {-3, 1}},        {{4, -90}, {2, 9}},      {{-7, 60}, {6, -1}},
        {{0, 0}, {7, 2}},         {{0, 1}, {5, 4}},          {{-6, 0}, {7, 4}},       {{4, 8}, {-9, 4}},
        {{-1000003, -500001}, {1000003, 500002}},          {{2000001, 7}, {-2000000, 2}},
        {{-99999, 3000001}, {7, -3000001}},                {{3, 4}, {4, 100001}},
    };
    for (const auto& e : ends) {
        const POINT a = e[0], b = e[1];
        MemDC dc(size, size);
        MoveToEx(dc, a.x, a.y, nullptr);
        LineTo(dc, b.x, b.y);
        Picture expected(size, std::string(size, '.'));
        const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
        // One step is one pixel along the longer axis, so that axis moves by exactly one each time
        // and only the other one needs rounding. With no steps the loop below would not run, so
        // share never divides by zero.
        const int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
        // Computes floor(i * d / steps + 1/2) in whole numbers. Division in C++ truncates towards
        // zero, so a negative quotient with a remainder is lowered by one to get the floor. From
        // (8, 3) to (0, 0), steps is 8 and d is -3 for y: at i = 3, n is -10 and q is 0, corrected
        // to -1; at i = 4, n is -16, which divides evenly to -1, the half -1.5 rounded up. For
        // 32-bit coordinates the product can need more than 64 bits, hence __int128.
        const auto share = [&](int64_t i, int64_t d) {
            const __int128 n = __int128(2) * i * d + steps, q = n / (2 * steps);
            return int64_t(n % (2 * steps) != 0 && n < 0 ? q - 1 : q);
        };
        // Walks the whole line, up to about six million steps, and keeps just the pixels on the
        // surface. It stops before i reaches steps because the end point is left out.
        for (int64_t i = 0; i < steps; ++i) {
            const int64_t x = a.x + share(i, dx), y = a.y + share(i, dy);
            if (x >= 0 && x < size && y >= 0 && y < size)
                expected[size_t(y)][size_t(x)] = '#';
        }
        EXPECT_EQ(Show(dc.Read()), Show(expected)) << a.x << "," << a.y << " -> " << b.x << "," << b.y;
    }
}

// The picture library's frame: two coloured rings inside a white-and-black bevel, drawn with
// one-pixel lines whose end points are left out, so that every corner comes out right.
TEST(DrawTest, BevelledFrameOfOnePixelLines)
{
    MemDC dc(10, 10, false, RGB(192, 192, 192));
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, red);
    const int l = 0, t = 0, r = 10, b = 10;
    // Each ring is one closed chain: a side leaves out its last pixel, the next side starts on it,
    // and the fourth ends on the corner where the first began. For i = 1 the corners are (8, 1),
    // (1, 1), (1, 8) and (8, 8).
    for (int i = 1; i < 3; ++i) {
        MoveToEx(dc, r - i - 1, t + i, nullptr);
        LineTo(dc, l + i, t + i);
        LineTo(dc, l + i, b - i - 1);
        LineTo(dc, r - i - 1, b - i - 1);
        LineTo(dc, r - i - 1, t + i);
    }
    // The white chain starts on (9, 0) and so paints that corner, but stops short of (0, 9), which
    // is left for the black pen.
    SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveToEx(dc, r - 1, t, nullptr);
    LineTo(dc, l, t);
    LineTo(dc, l, b - 1);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    // There is no MoveToEx here: the black line continues from (0, 9), where the white one left
    // the current position. The last line stops short of (9, 0), so the top right corner stays
    // white.
    LineTo(dc, r - 1, b - 1);
    LineTo(dc, r - 1, t);
    SelectObject(dc, old);
    DeleteObject(red);
    EXPECT_EQ(Show(dc.Read()), Show({
                                   "..........",
                                   ".rrrrrrrr#",
                                   ".rrrrrrrr#",
                                   ".rrssssrr#",
                                   ".rrssssrr#",
                                   ".rrssssrr#",
                                   ".rrssssrr#",
                                   ".rrrrrrrr#",
                                   ".rrrrrrrr#",
                                   "##########",
                               }));
}

// The right and bottom of the box are exclusive, so {1, 1, 5, 4} has its outline on columns 1 to 4
// and rows 1 to 3. Reversed corners must give the same picture as ordered ones.
TEST(DrawTest, RectangleTable)
{
    struct Case
    {
        const char* name;
        int style, width;
        RECT box;
        bool hollow;
        Picture expected;
    };
    // The 3-wide solid pen is centred on the outline at 1 and 5 and covers 0 to 2 and 4 to 6,
    // which leaves only pixel (3, 3) white and runs off the 6 x 6 surface. PS_INSIDEFRAME instead
    // keeps its full width within the box.
    const Case cases[] = {
        {"one-pixel pen",
         PS_SOLID,
         1,
         {1, 1, 5, 4},
         false,
         {"......", ".####.", ".#rr#.", ".####.", "......", "......"}},
        {"no pen: one pixel smaller",
         PS_NULL,
         1,
         {1, 1, 5, 4},
         false,
         {"......", ".rrr..", ".rrr..", "......", "......", "......"}},
        {"inside frame",
         PS_INSIDEFRAME,
         2,
         {0, 0, 6, 6},
         false,
         {"######", "######", "##rr##", "##rr##", "######", "######"}},
        {"wide pen centred on the outline",
         PS_SOLID,
         3,
         {1, 1, 6, 6},
         true,
         {"######", "######", "######", "###.##", "######", "######"}},
        {"reversed corners",
         PS_SOLID,
         1,
         {5, 4, 1, 1},
         false,
         {"......", ".####.", ".#rr#.", ".####.", "......", "......"}},
    };
    for (const auto& c : cases) {
        MemDC dc(6, 6);
        Tools tools(dc, CreatePen(c.style, c.width, RGB(0, 0, 0)),
                    c.hollow ? HBRUSH(GetStockObject(NULL_BRUSH)) : CreateSolidBrush(RGB(255, 0, 0)));
        Rectangle(dc, c.box.left, c.box.top, c.box.right, c.box.bottom);
        EXPECT_EQ(Show(dc.Read()), Show(c.expected)) << c.name;
    }
}

// The cases share one surface, so each must leave it as it was found or the next one starts from
// the wrong picture. Every case also sets the raster operation back to R2_COPYPEN if it changed
// it.
TEST(DrawTest, XorDrawingTwiceRestoresThePixels)
{
    MemDC dc(9, 7);
    // A mix of colours, so that a drawing that ignores the pixels beneath it cannot restore them
    // by luck.
    dc.Draw({"rgbrgbrgb", "#.#.#.#.#", "yyyyyyyyy", "rgbrgbrgb", "#########", "ccmmccmmc", "rgbrgbrgb"});
    const Picture before = dc.Read();
    struct Case
    {
        const char* name;
        void (*draw)(HDC);
    };
    const Case cases[] = {
        {"XOR pen outline",
         [](HDC dc) {
             SetROP2(dc, R2_XORPEN);
             Tools t(dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 255)), HBRUSH(GetStockObject(NULL_BRUSH)));
             Rectangle(dc, 1, 1, 8, 6);
             SetROP2(dc, R2_COPYPEN);
         }},
        {"inverting wide inside-frame pen",
         [](HDC dc) {
             // R2_NOT inverts what is on the surface and ignores the pen's colour; the pen only
             // decides which pixels are hit.
             SetROP2(dc, R2_NOT);
             Tools t(dc, CreatePen(PS_INSIDEFRAME, 3, RGB(0, 0, 0)), HBRUSH(GetStockObject(NULL_BRUSH)));
             Rectangle(dc, 0, 0, 9, 7);
             SetROP2(dc, R2_COPYPEN);
         }},
        {"three focus rectangles",
         [](HDC dc) {
             RECT r{0, 0, 9, 7};
             for (int i = 0; i < 3; ++i) {
                 DrawFocusRect(dc, &r);
                 // Negative amounts shrink the rectangle by one pixel on each side, so the three
                 // rectangles are nested and share no pixel.
                 InflateRect(&r, -1, -1);
             }
         }},
        {"XOR line",
         [](HDC dc) {
             SetROP2(dc, R2_XORPEN);
             HGDIOBJ old = SelectObject(dc, GetStockObject(WHITE_PEN));
             MoveToEx(dc, 0, 6, nullptr);
             LineTo(dc, 8, 0);
             SelectObject(dc, old);
             SetROP2(dc, R2_COPYPEN);
         }},
    };
    for (const auto& c : cases) {
        c.draw(dc);
        // Checks that the first pass changed something; without it, a call that draws nothing
        // would pass the second comparison.
        EXPECT_NE(Show(dc.Read()), Show(before)) << c.name;
        c.draw(dc);
        EXPECT_EQ(Show(dc.Read()), Show(before)) << c.name;
    }
}

// Where two sides of a wide frame meet, a pixel hit by both would be inverted twice and come out
// white again. Drawing everything twice, as in the test before, cannot show that, since such a
// pixel is restored either way. A width of 3 in a 7 x 7 box leaves just the centre (3, 3)
// untouched, and the red pen still gives black because white is inverted.
TEST(DrawTest, InvertingWidePenInvertsEachFramePixelOnce)
{
    MemDC dc(7, 7);
    SetROP2(dc, R2_NOT);
    Tools t(dc, CreatePen(PS_INSIDEFRAME, 3, RGB(255, 0, 0)), HBRUSH(GetStockObject(NULL_BRUSH)));
    Rectangle(dc, 0, 0, 7, 7);
    EXPECT_EQ(Show(dc.Read()),
              Show({"#######", "#######", "#######", "###.###", "#######", "#######", "#######"}));
}

// On the border, the pixels whose x + y is even are inverted: (0, 0), (2, 0) and (4, 0) on top,
// (1, 3) and (3, 3) at the bottom. The inside stays as it was, even at (2, 2).
TEST(DrawTest, FocusRectangleInvertsEveryOtherPixel)
{
    MemDC dc(5, 4);
    RECT r{0, 0, 5, 4};
    DrawFocusRect(dc, &r);
    EXPECT_EQ(Show(dc.Read()), Show({"#.#.#", ".....", "#...#", ".#.#."}));
}

// Colours: 'l' 3-D light, '.' highlight, 's' face, 'd' shadow, '#' dark shadow.
TEST(DrawTest, DrawEdgeTable)
{
    struct Case
    {
        const char* name;
        UINT edge, flags;
        Picture expected;
    };
    // The surface starts out red, so 'r' marks pixels DrawEdge left alone: the middle stays red
    // without BF_MIDDLE, and so do the sides not asked for. In the raised and sunken pictures the
    // top right and bottom left corners belong to the right and bottom edges.
    const Case cases[] = {
        {"raised", EDGE_RAISED, BF_RECT | BF_MIDDLE, {"lllll#", "l...d#", "l.ssd#", "ldddd#", "######"}},
        {"sunken", EDGE_SUNKEN, BF_RECT | BF_MIDDLE, {"ddddd.", "d###l.", "d#ssl.", "dllll.", "......"}},
        {"etched", EDGE_ETCHED, BF_RECT, {"ddddd.", "d...d.", "d.rrd.", "ddddd.", "......"}},
        {"top and left only",
         BDR_RAISEDINNER,
         BF_TOPLEFT,
         {"......", ".rrrrr", ".rrrrr", ".rrrrr", ".rrrrr"}},
        {"flat", EDGE_RAISED, BF_RECT | BF_FLAT, {"dddddd", "dssssd", "dsrrsd", "dssssd", "dddddd"}},
    };
    for (const auto& c : cases) {
        MemDC dc(6, 5, false, RGB(255, 0, 0));
        RECT r{0, 0, 6, 5};
        EXPECT_TRUE(DrawEdge(dc, &r, c.edge, c.flags | BF_ADJUST)) << c.name;
        EXPECT_EQ(Show(dc.Read()), Show(c.expected)) << c.name;
    }
    MemDC dc(6, 5);
    RECT r{0, 0, 6, 5};
    // EDGE_SUNKEN has an outer and an inner border, so BF_ADJUST moves each side in by 2: the
    // right from 6 to 4 and the bottom from 5 to 3.
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.right, 4);
    EXPECT_EQ(r.bottom, 3);
}

TEST(DrawTest, FillFrameAndInvertRectangles)
{
    MemDC dc(6, 4);
    // The empty rectangle has its right and bottom before its left and top. FillRect must succeed
    // and paint nothing; if it swapped the corners as Rectangle does, black would appear at
    // columns 2 and 3.
    RECT all{0, 0, 6, 4}, inner{1, 1, 5, 3}, right{3, 0, 6, 4}, empty{4, 4, 2, 2};
    // A system colour index plus one can stand in for a brush handle; the one keeps index 0 from
    // looking like a null handle.
    EXPECT_TRUE(FillRect(dc, &all, HBRUSH(uintptr_t(COLOR_BTNFACE + 1))));
    EXPECT_TRUE(FrameRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH))));
    EXPECT_TRUE(FillRect(dc, &empty, HBRUSH(GetStockObject(BLACK_BRUSH))));
    EXPECT_EQ(Show(dc.Read()), Show({"######", "#ssss#", "#ssss#", "######"}));
    EXPECT_TRUE(FillRect(dc, &inner, GetSysColorBrush(COLOR_WINDOW)));
    // Inverts columns 3 to 5 over the frame and the freshly whitened inside: the black top row
    // becomes white there, and the white inside becomes black.
    EXPECT_TRUE(InvertRect(dc, &right));
    EXPECT_EQ(Show(dc.Read()), Show({"###...", "#..##.", "#..##.", "###..."}));
}

// A dotted pen is three pixels on and three off. The gaps of the first line get the red background
// colour, as the context is still in its initial opaque mode; the second line, drawn in
// TRANSPARENT mode, leaves them white. Each MoveToEx and LineTo pair starts the pattern afresh.
TEST(DrawTest, StyledAndWidePens)
{
    MemDC dc(14, 3);
    SetBkColor(dc, RGB(255, 0, 0));
    {
        Tools t(dc, CreatePen(PS_DOT, 1, RGB(0, 0, 0)), HBRUSH(GetStockObject(NULL_BRUSH)));
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, 14, 0);
        SetBkMode(dc, TRANSPARENT);
        MoveToEx(dc, 0, 1, nullptr);
        LineTo(dc, 14, 1);
    }
    EXPECT_EQ(dc.Read()[0], "###rrr###rrr##");
    EXPECT_EQ(dc.Read()[1], "###...###...##");

    MemDC wide(7, 5);
    Tools t(wide, CreatePen(PS_SOLID, 3, RGB(0, 0, 255)), HBRUSH(GetStockObject(NULL_BRUSH)));
    MoveToEx(wide, 1, 2, nullptr);
    // A wide line is a filled shape, so unlike a thin one it covers its end point and goes beyond
    // it. The corner pixel (0, 1) is about 1.41 away from (1, 2), within 1.5, so the caps look
    // square at this size.
    LineTo(wide, 5, 2);
    // Round caps: pixels within 1.5 of the segment.
    EXPECT_EQ(Show(wide.Read()), Show({".......", "bbbbbbb", "bbbbbbb", "bbbbbbb", "......."}));
}

// Lines reaching far outside the bitmap are walked only where they can be seen, and a styled
// line keeps its pattern where it enters.
TEST(DrawTest, LinesFarOutsideKeepTheirVisiblePixels)
{
    MemDC dc(10, 3);
    // The two ends are 4,000,000,000 apart, more than a 32-bit int holds, so the difference has to
    // be taken in a wider type.
    MoveToEx(dc, -2000000000, 0, nullptr);
    LineTo(dc, 2000000000, 0);
    {
        Tools t(dc, CreatePen(PS_DOT, 1, RGB(255, 0, 0)), HBRUSH(GetStockObject(NULL_BRUSH)));
        SetBkMode(dc, TRANSPARENT);
        // Starting at -3, the first three dots fall off the surface and the gap covers columns 0
        // to 2, so red begins at column 3. A pattern restarted at the surface's edge would begin
        // with red instead.
        MoveToEx(dc, -3, 1, nullptr);
        LineTo(dc, 10, 1);
    }
    {
        Tools t(dc, CreatePen(PS_SOLID, 3, RGB(0, 0, 255)), HBRUSH(GetStockObject(NULL_BRUSH)));
        // A wide vertical line wholly off to the right: nothing of it may show, and its length
        // must not matter.
        MoveToEx(dc, 2000000000, 2000000000, nullptr);
        LineTo(dc, 2000000000, -2000000000);
    }
    EXPECT_EQ(Show(dc.Read()), Show({"##########", "...rrr...r", ".........."}));
}

TEST(DrawTest, EllipseAndPolygon)
{
    MemDC dc(9, 7);
    {
        Tools t(dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), CreateSolidBrush(RGB(255, 0, 0)));
        Ellipse(dc, 0, 0, 9, 7);
    }
    EXPECT_EQ(Show(dc.Read()), Show({"..#####..", ".#rrrrr#.", "#rrrrrrr#", "#rrrrrrr#", "#rrrrrrr#",
                                     ".#rrrrr#.", "..#####.."}));

    MemDC tri(7, 7);
    {
        Tools t(tri, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), CreateSolidBrush(RGB(0, 0, 255)));
        // Three points give three sides, as Polygon joins the last point to the first; here that
        // closing side is column 0. The slanted side is made of the pixels with x + y = 6.
        const POINT pts[] = {{0, 0}, {6, 0}, {0, 6}};
        Polygon(tri, pts, 3);
    }
    EXPECT_EQ(Show(tri.Read()),
              Show({"#######", "#bbbb#.", "#bbb#..", "#bb#...", "#b#....", "##.....", "#......"}));
}

// A one-pixel pen outlines exactly the figure's pixels that have a 4-neighbour outside it, for
// ellipses round, flat, tall, tiny and off the origin.
TEST(DrawTest, EllipseOutlineIsTheFiguresEdge)
{
    // The 2-wide box cannot have any inside, as each of its pixels has a neighbour outside. The
    // surface is larger than the biggest box, which ends at column 16 and row 11.
    constexpr RECT boxes[] = {{0, 0, 9, 7}, {0, 0, 14, 5}, {0, 0, 5, 16},
                              {0, 0, 3, 3}, {0, 0, 2, 6},  {2, 1, 17, 12}};
    for (const RECT& box : boxes) {
        MemDC dc(20, 18);
        {
            Tools t(dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), CreateSolidBrush(RGB(255, 0, 0)));
            Ellipse(dc, box.left, box.top, box.right, box.bottom);
        }
        test::Picture p = dc.Read();
        // Any pixel that is not white belongs to the figure, and beyond the surface counts as
        // outside, so ellipses touching the top or left edge still get an outline there. The
        // expected picture is built from the drawn one: this checks which pixels are pen and which
        // are brush, not the shape itself.
        auto inFigure = [&](int x, int y) {
            return y >= 0 && y < int(p.size()) && x >= 0 && x < int(p[0].size()) &&
                   p[size_t(y)][size_t(x)] != '.';
        };
        test::Picture expected = p;
        for (int y = 0; y < int(p.size()); ++y)
            for (int x = 0; x < int(p[0].size()); ++x)
                if (inFigure(x, y))
                    expected[size_t(y)][size_t(x)] =
                        inFigure(x - 1, y) && inFigure(x + 1, y) && inFigure(x, y - 1) && inFigure(x, y + 1)
                            ? 'r'
                            : '#';
        EXPECT_EQ(Show(p), Show(expected))
            << box.left << "," << box.top << "," << box.right << "," << box.bottom;
    }
}

// An ellipse has the same pixels wherever it is drawn and whatever was drawn before it: drawn
// again at another place after more sizes and pens than are kept, each must match the same
// ellipse drawn first thing in a thread of its own, moved there.
TEST(DrawTest, EllipsesDrawnAgainKeepTheirShapeForTheirSizeAndPen)
{
    auto draw = [](RECT box, int pen) {
        MemDC dc(26, 22);
        // Pen 0 stands for no pen at all; other numbers are the width of a solid black pen.
        Tools t(dc, pen == 0 ? CreatePen(PS_NULL, 1, 0) : CreatePen(PS_SOLID, pen, RGB(0, 0, 0)),
                CreateSolidBrush(RGB(255, 0, 0)));
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
        return dc.Read();
    };
    auto fresh = [&](RECT box, int pen) {
        test::Picture p;
        // A new thread begins without anything the drawing code keeps per thread. The join comes
        // before p is read, so capturing it by reference is sound.
        std::thread([&] { p = draw(box, pen); }).join();
        return p;
    };
    // Shifts the picture right and down, drops what leaves the surface and fills the rest with
    // white. The offsets must not be negative, because they are converted to size_t.
    auto moved = [](test::Picture p, POINT by) {
        test::Picture out(p.size(), std::string(p[0].size(), '.'));
        for (size_t y = 0; y + size_t(by.y) < p.size(); ++y)
            for (size_t x = 0; x + size_t(by.x) < p[0].size(); ++x)
                out[y + size_t(by.y)][x + size_t(by.x)] = p[y][x];
        return out;
    };
    // A wide pen reaches out of the box: the first one stands off the edges.
    constexpr LONG kFirst = 2;
    // The offset is the outermost loop, so the other 35 pairs of size and pen are drawn before a
    // pair comes round again. At the lowest offset the largest ellipses run off the bottom, where
    // moved drops the same rows.
    for (const POINT by : {POINT{0, 0}, POINT{5, 3}, POINT{2, 7}})
        for (int size = 3; size < 15; ++size)
            for (const int pen : {0, 1, 3}) {
                const RECT first{kFirst, kFirst, kFirst + size + 4, kFirst + size};
                const RECT box{first.left + by.x, first.top + by.y, first.right + by.x, first.bottom + by.y};
                EXPECT_EQ(Show(draw(box, pen)), Show(moved(fresh(first, pen), by)))
                    << "size " << size << ", pen " << pen << " moved by " << by.x << "," << by.y;
            }
}

// One brush handle serves both fills, so the mode has to be looked up when filling, not when the
// brush is made. The hatch paints one column in eight; the seven between become yellow in opaque
// mode and stay white in TRANSPARENT mode.
TEST(DrawTest, HatchBrushesFollowTheBackgroundMode)
{
    MemDC dc(8, 2);
    SetBkColor(dc, RGB(255, 255, 0));
    HBRUSH hatch = CreateHatchBrush(HS_VERTICAL, RGB(0, 0, 255));
    RECT r{0, 0, 8, 1};
    FillRect(dc, &r, hatch);
    SetBkMode(dc, TRANSPARENT);
    RECT r2{0, 1, 8, 2};
    FillRect(dc, &r2, hatch);
    EXPECT_EQ(Show(dc.Read()), Show({"byyyyyyy", "b......."}));
    DeleteObject(hatch);
}

TEST(DrawTest, PatternBrushFromAMonochromeBitmapTakesTheContextColours)
{
    // The leftmost pixel is the top bit of a byte, and CreateBitmap expects rows padded to 16
    // bits, hence the zero byte after each pattern byte.
    const uint8_t bits[] = {0x80, 0, 0x40, 0}; // 2 x 2: white at (0, 0) and (1, 1)
    HBITMAP bmp = CreateBitmap(2, 2, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(bmp);
    DeleteObject(bmp); // the brush has its own copy
    MemDC dc(4, 2);
    // The colours are set after the brush was made, so they must be applied at the fill. Set bits
    // take the background colour, green, and clear bits the text colour, red; the 2 x 2 pattern
    // repeats twice across the surface.
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, RGB(0, 255, 0));
    RECT r{0, 0, 4, 2};
    FillRect(dc, &r, brush);
    EXPECT_EQ(Show(dc.Read()), Show({"grgr", "rgrg"}));
    DeleteObject(brush);
}

} // namespace
} // namespace win
