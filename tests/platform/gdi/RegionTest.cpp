/*
 * Tests regions on two levels: region handles through the drawing calls, shown as character
 * pictures, and gdi::Region directly against sets of pixels. The picture tests cover combining,
 * polygons, paths, painting and clipping on small surfaces. The arithmetic test builds random
 * shapes twice, as a Region and as a bitset, applies the same operation to both and passes the
 * results to one checker for pixels and stored form. On both levels a rectangle includes its left
 * and top edges but not its right and bottom ones.
 */
#include "platform/gdi/WinGdi.h"

#include "platform/gdi/Region.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
#include <random>

namespace win {
namespace {

using test::MemDC;
using test::Picture;
using test::Show;

// The region as a picture: '#' inside, '.' outside.
Picture Shape(HRGN rgn, int w, int h)
{
    Picture p;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x)
            row.push_back(PtInRegion(rgn, x, y) ? '#' : '.');
        p.push_back(row);
    }
    return p;
}

TEST(RegionTest, CombineTable)
{
    struct Case
    {
        int mode;
        int complexity;
        Picture expected;
    };
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, {"......", "..##..", "..##..", "......"}},
        {RGN_OR, COMPLEXREGION, {"####..", "######", "######", "..####"}},
        {RGN_XOR, COMPLEXREGION, {"####..", "##..##", "##..##", "..####"}},
        {RGN_DIFF, COMPLEXREGION, {"####..", "##....", "##....", "......"}},
        {RGN_COPY, SIMPLEREGION, {"####..", "####..", "####..", "......"}},
    };
    // The two rectangles share {2, 1, 4, 3}. That overlap is a single rectangle, so AND reports
    // SIMPLEREGION, while OR, XOR and DIFF leave shapes that need several.
    HRGN a = CreateRectRgn(0, 0, 4, 3);
    HRGN b = CreateRectRgn(2, 1, 6, 4);
    for (const auto& c : cases) {
        // CombineRgn writes into an existing region and does not create one, so the destination
        // starts as an empty rectangle.
        HRGN out = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.complexity) << c.mode;
        EXPECT_EQ(Show(Shape(out, 6, 4)), Show(c.expected)) << c.mode;
        DeleteObject(out);
    }
    HRGN none = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(none, a, a, RGN_DIFF), NULLREGION);
    // AND needs both operands, so a null one is an error and not an empty region.
    EXPECT_EQ(CombineRgn(none, a, nullptr, RGN_AND), ERROR);
    DeleteObject(none);
    DeleteObject(a);
    DeleteObject(b);
}

TEST(RegionTest, TestsBoxAndOffset)
{
    HRGN r = CreateRectRgn(5, 4, 1, 2); // corners in any order
    RECT box{};
    EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.top, 2);
    EXPECT_EQ(box.right, 5);
    EXPECT_EQ(box.bottom, 4);
    EXPECT_TRUE(PtInRegion(r, 1, 2));
    EXPECT_FALSE(PtInRegion(r, 5, 3)); // right and bottom edges are outside
    EXPECT_FALSE(PtInRegion(r, 4, 4));
    // The first rectangle begins at x = 5, the region's excluded right edge, and shares no pixel
    // with it. The second shares just pixel (4, 3).
    RECT touching{5, 2, 8, 4}, overlapping{4, 3, 8, 9};
    EXPECT_FALSE(RectInRegion(r, &touching));
    EXPECT_TRUE(RectInRegion(r, &overlapping));
    // {1, 2, 5, 4} moves to {0, 12, 4, 14}, which is the rectangle built for comparison below.
    EXPECT_EQ(OffsetRgn(r, -1, 10), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(r, 0, 12));
    HRGN same = CreateRectRgn(0, 12, 4, 14);
    EXPECT_TRUE(EqualRgn(r, same));
    DeleteObject(r);
    DeleteObject(same);
}

TEST(RegionTest, PolygonRegions)
{
    const POINT square[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    HRGN poly = CreatePolygonRgn(square, 4, ALTERNATE);
    HRGN rect = CreateRectRgn(1, 1, 5, 4);
    EXPECT_TRUE(EqualRgn(poly, rect));

    const POINT triangle[] = {{0, 0}, {6, 0}, {0, 6}};
    HRGN tri = CreatePolygonRgn(triangle, 3, ALTERNATE);
    // Row y holds 6 - y pixels: six in row 0, one in row 5 and none in row 6, where the outline
    // has only a corner.
    EXPECT_EQ(Show(Shape(tri, 7, 7)),
              Show({"######.", "#####..", "####...", "###....", "##.....", "#......", "......."}));

    // Two overlapping squares drawn as one outline: the overlap is a hole in alternate mode.
    const POINT twice[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 2}};
    // The link between the squares is walked from (0, 0) to (2, 2) and back again by the closing
    // edge, so it adds no area.
    HRGN alt = CreatePolygonRgn(twice, 10, ALTERNATE);
    // Both squares run in the same direction, so the overlap from (2, 2) to (4, 4) has winding
    // number 2, which is not zero and therefore fills.
    HRGN wind = CreatePolygonRgn(twice, 10, WINDING);
    EXPECT_EQ(Show(Shape(alt, 6, 6)), Show({"####..", "####..", "##..##", "##..##", "..####", "..####"}));
    EXPECT_EQ(Show(Shape(wind, 6, 6)), Show({"####..", "####..", "######", "######", "..####", "..####"}));
    for (HRGN h : {poly, rect, tri, alt, wind})
        DeleteObject(h);
}

// A window region traced from a picture: the outline of the non-background pixels is walked
// along pixel corners as a path, and the path becomes the region.
TEST(RegionTest, RegionTracedFromABitmap)
{
    MemDC pic(6, 5);
    pic.Draw({"......", ".rr...", ".rrrr.", "..rr..", "......"});
    // The outline of the red figure along pixel corners, clockwise from (1, 1).
    const POINT outline[] = {{1, 1}, {3, 1}, {3, 2}, {5, 2}, {5, 3}, {4, 3}, {4, 4}, {2, 4}, {2, 3}, {1, 3}};
    BeginPath(pic);
    MoveToEx(pic, outline[0].x, outline[0].y, nullptr);
    // The first step goes to the point already moved to and has no length. The last one ends at
    // (1, 3), and CloseFigure adds the edge back to (1, 1).
    for (const POINT& p : outline)
        LineTo(pic, p.x, p.y);
    CloseFigure(pic);
    EndPath(pic);
    HRGN traced = PathToRegion(pic);
    ASSERT_TRUE(traced);
    EXPECT_EQ(Show(pic.Read()), Show({"......", ".rr...", ".rrrr.", "..rr..", "......"})); // nothing drawn

    // The same region built from the picture's rows of non-background pixels.
    HRGN rows = CreateRectRgn(0, 0, 0, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            if (GetPixel(pic, x, y) != RGB(255, 255, 255)) {
                HRGN px = CreateRectRgn(x, y, x + 1, y + 1);
                // rows is operand and destination at once, so the region grows in place and px can
                // be deleted straight away.
                CombineRgn(rows, rows, px, RGN_OR);
                DeleteObject(px);
            }
    EXPECT_TRUE(EqualRgn(traced, rows));
    EXPECT_EQ(Show(Shape(traced, 6, 5)), Show({"......", ".##...", ".####.", "..##..", "......"}));
    EXPECT_FALSE(PathToRegion(pic)); // the path is used up
    DeleteObject(traced);
    DeleteObject(rows);
}

TEST(RegionTest, PaintingRegions)
{
    MemDC dc(6, 4);
    HRGN l = CreateRectRgn(0, 0, 3, 4);
    HRGN r = CreateRectRgn(3, 1, 6, 3);
    // l becomes the whole figure while r stays the right-hand block, which is inverted alone
    // further down.
    CombineRgn(l, l, r, RGN_OR);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    EXPECT_TRUE(FillRgn(dc, l, red));
    EXPECT_EQ(Show(dc.Read()), Show({"rrr...", "rrrrrr", "rrrrrr", "rrr..."}));
    // The frame lies inside the region. Pixel (2, 1) stays red because its four direct neighbours
    // belong to the region; the outside pixel (3, 0) touches it only at a corner.
    EXPECT_TRUE(FrameRgn(dc, l, HBRUSH(GetStockObject(BLACK_BRUSH)), 1, 1));
    EXPECT_EQ(Show(dc.Read()), Show({"###...", "#rr###", "#rr###", "###..."}));
    EXPECT_TRUE(InvertRgn(dc, r));
    EXPECT_EQ(Show(dc.Read()), Show({"###...", "#rr...", "#rr...", "###..."}));
    DeleteObject(l);
    DeleteObject(r);
    DeleteObject(red);
}

TEST(RegionTest, ClippingRectanglesAndBox)
{
    MemDC dc(6, 4);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT all{0, 0, 6, 4};
    EXPECT_EQ(IntersectClipRect(dc, 1, 0, 5, 4), SIMPLEREGION);
    // Cutting the middle out of {1, 0, 5, 4} leaves a ring. That makes the clip complex, but its
    // box is still the outer rectangle, hence 1 and 5 below.
    EXPECT_EQ(ExcludeClipRect(dc, 2, 1, 4, 3), COMPLEXREGION);
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.right, 5);
    HRGN got = CreateRectRgn(0, 0, 0, 0);
    // The result is 1 when a clip region is set and 0 when there is none, as after the null
    // selection below.
    EXPECT_EQ(GetClipRgn(dc, got), 1);
    FillRect(dc, &all, blue);
    EXPECT_FALSE(PtVisible(dc, 2, 1));
    EXPECT_TRUE(PtVisible(dc, 1, 1));
    SelectClipRgn(dc, nullptr);
    EXPECT_EQ(GetClipRgn(dc, got), 0);
    EXPECT_EQ(Show(dc.Read()), Show({".bbbb.", ".b..b.", ".b..b.", ".bbbb."}));
    // The clip box follows the window origin: it is given in logical coordinates.
    SetWindowOrgEx(dc, 10, 20, nullptr);
    // With no clip set the box is the whole surface, and device point (0, 0) is now logical (10,
    // 20).
    GetClipBox(dc, &box);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 20);
    DeleteObject(got);
    DeleteObject(blue);
}

TEST(RegionTest, ExtSelectClipRgnCombinesWithTheCurrentClip)
{
    MemDC dc(4, 1);
    HRGN a = CreateRectRgn(0, 0, 3, 1);
    HRGN b = CreateRectRgn(1, 0, 4, 1);
    SelectClipRgn(dc, a);
    // Columns 0 to 2 and columns 1 to 3 meet in columns 1 and 2, which is one rectangle.
    EXPECT_EQ(ExtSelectClipRgn(dc, b, RGN_AND), SIMPLEREGION);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 4, 1};
    FillRect(dc, &all, red);
    SelectClipRgn(dc, nullptr);
    EXPECT_EQ(dc.Read()[0], ".rr.");
    EXPECT_EQ(ExtSelectClipRgn(dc, nullptr, RGN_AND), ERROR);
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(red);
}

// Region arithmetic against plain pixel sets: every operation, whether the result is a new
// region, a region that already holds something, or one of the two operands, gives the pixels
// the operation asks for in the one canonical band form.
constexpr int kGridW = 24, kGridH = 16;
using Pixels = std::bitset<kGridW * kGridH>;

// Pixel (x, y) becomes bit y * kGridW + x, the numbering the expected sets use: (3, 2) is bit 51.
// Pixels outside the grid are not compared.
Pixels PixelsOf(const gdi::Region& r)
{
    Pixels p;
    for (int y = 0; y < kGridH; ++y)
        for (int x = 0; x < kGridW; ++x)
            p[size_t(y * kGridW + x)] = r.contains(x, y);
    return p;
}

// Bands top to bottom, none empty, spans sorted and apart, touching bands different, and the
// bounds and complexity that go with them.
void ExpectCanonical(const gdi::Region& r, const Pixels& expected, const std::string& what)
{
    EXPECT_EQ(PixelsOf(r), expected) << what;
    // The box starts inside out, so the first band's edges win each min and max.
    RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    LONG lastBottom = INT32_MIN;
    std::vector<gdi::Region::Span> lastSpans;
    size_t spanCount = 0;
    for (const gdi::Region::Band& b : r.bands()) {
        // The assertions leave this function at the first bad band, which matters because the code
        // below takes the first and last span of the band.
        ASSERT_LT(b.top, b.bottom) << what;
        ASSERT_LE(lastBottom, b.top) << what;
        ASSERT_FALSE(b.spans.empty()) << what;
        for (size_t i = 0; i < b.spans.size(); ++i) {
            ASSERT_LT(b.spans[i].left, b.spans[i].right) << what;
            if (i > 0) {
                // Strictly less: spans that touch, such as 1 to 3 and 3 to 5, have to be stored as
                // one span from 1 to 5.
                ASSERT_LT(b.spans[i - 1].right, b.spans[i].left) << what;
            }
        }
        std::vector<gdi::Region::Span> spans(b.spans.begin(), b.spans.end());
        // A gap between bands is allowed, but two bands that touch and have equal spans must be
        // one, so a plain rectangle is one band whatever its height.
        EXPECT_FALSE(lastBottom == b.top && spans == lastSpans) << what << ": bands left unmerged";
        box = RECT{std::min(box.left, spans.front().left), std::min(box.top, b.top),
                   std::max(box.right, spans.back().right), b.bottom};
        lastBottom = b.bottom;
        lastSpans = spans;
        spanCount += spans.size();
    }
    if (r.empty()) {
        EXPECT_EQ(r.complexity(), NULLREGION) << what;
        // No band has touched the inverted box, and an empty region reports zero bounds.
        box = RECT{};
    } else {
        // One span in total means one band with one span, which is a single rectangle.
        EXPECT_EQ(r.complexity(), spanCount == 1 ? SIMPLEREGION : COMPLEXREGION) << what;
    }
    RECT got = r.bounds();
    EXPECT_TRUE(EqualRect(&got, &box)) << what;
}

TEST(RegionTest, ArithmeticMatchesPixelSets)
{
    // The fixed seed gives the same shapes on each run, so a failing round can be repeated.
    std::mt19937 rng(20240611);
    auto pick = [&rng](int n) { return int(rng() % uint32_t(n)); };
    // A union of up to six rectangles (more bands and spans than a region holds inside itself),
    // sometimes nothing, sometimes one rectangle.
    auto shape = [&](Pixels& pixels) {
        gdi::Region r;
        pixels.reset();
        int count = pick(7);
        for (int i = 0; i < count; ++i) {
            RECT rc{pick(kGridW), pick(kGridH), 0, 0};
            // The added 1 lets a rectangle reach the grid's edge: from left = 20 the width is 0 to
            // 4. A width or height of 0 is possible and must add nothing.
            rc.right = rc.left + pick(kGridW - rc.left + 1);
            rc.bottom = rc.top + pick(kGridH - rc.top + 1);
            r = gdi::Region::combine(r, gdi::Region(rc), gdi::Region::Op::Or);
            // The same rectangle is set pixel by pixel, so the expected value does not depend on
            // the region code.
            for (int y = rc.top; y < rc.bottom; ++y)
                for (int x = rc.left; x < rc.right; ++x)
                    pixels[size_t(y * kGridW + x)] = true;
        }
        return r;
    };
    struct OpCase
    {
        gdi::Region::Op op;
        const char* name;
        Pixels (*expected)(const Pixels&, const Pixels&);
    };
    const OpCase ops[] = {
        {gdi::Region::Op::And, "and", [](const Pixels& a, const Pixels& b) { return a & b; }},
        {gdi::Region::Op::Or, "or", [](const Pixels& a, const Pixels& b) { return a | b; }},
        {gdi::Region::Op::Xor, "xor", [](const Pixels& a, const Pixels& b) { return a ^ b; }},
        {gdi::Region::Op::Diff, "diff", [](const Pixels& a, const Pixels& b) { return a & ~b; }},
        {gdi::Region::Op::Copy, "copy", [](const Pixels& a, const Pixels&) { return a; }},
    };
    // This region starts full and then carries each result into the next operation, so anything
    // not cleared from its old bands would show.
    gdi::Region reused = gdi::Region::fromRect(0, 0, kGridW, kGridH);
    for (int round = 0; round < 1500; ++round) {
        Pixels pa, pb;
        gdi::Region a = shape(pa);
        gdi::Region b = shape(pb);
        ExpectCanonical(a, pa, "union");
        for (const OpCase& c : ops) {
            std::string what = std::string(c.name) + " in round " + std::to_string(round);
            Pixels want = c.expected(pa, pb);
            ExpectCanonical(gdi::Region::combine(a, b, c.op), want, what + ", new region");
            gdi::Region::combine(a, b, c.op, reused);
            ExpectCanonical(reused, want, what + ", into a region in use");
            // A copy is taken because the result replaces the operand, and a is needed again for
            // the next operation.
            gdi::Region left = a;
            left.combineWith(b, c.op);
            ExpectCanonical(left, want, what + ", into the first operand");
            gdi::Region right = b;
            // The second operand is also the destination, so its bands must not be overwritten
            // before they have been read.
            gdi::Region::combine(a, right, c.op, right);
            ExpectCanonical(right, want, what + ", into the second operand");
            EXPECT_TRUE(left == reused) << what;
        }
        // Moving keeps the form; the grid's far corner is left empty for the shifted copy.
        gdi::Region moved = a;
        moved.offset(3, -2);
        Pixels shifted;
        // Pixel (x, y) of the moved shape comes from (x - 3, y + 2): (3, 0) was (0, 2). The
        // condition skips sources outside the grid.
        for (int y = 0; y < kGridH; ++y)
            for (int x = 0; x < kGridW; ++x)
                if (x >= 3 && y + 2 < kGridH)
                    shifted[size_t(y * kGridW + x)] = pa[size_t((y + 2) * kGridW + x - 3)];
        ExpectCanonical(moved, shifted, "offset in round " + std::to_string(round));
        // A failed assertion in the checker ends only the checker, so the loop has to stop itself.
        if (::testing::Test::HasFailure())
            break;
    }
}

TEST(RegionTest, OffsetSaturatesInsteadOfWrapping)
{
    constexpr LONG kLimit = 1 << 30;
    struct Case
    {
        RECT start;
        LONG dx, dy;
        RECT expected; // empty: nothing is left
    };
    // Moved edges are held between -kLimit and kLimit. In the first case the right edge would be
    // kLimit + 5 and stops at kLimit, leaving 5 columns. In the second both top and bottom land on
    // -kLimit, so nothing is left. The last starts beyond the limit and is held only after the
    // move: INT32_MAX - kLimit is kLimit - 1.
    const Case cases[] = {
        {{0, 0, 10, 10}, kLimit - 5, 0, {kLimit - 5, 0, kLimit, 10}},
        {{0, 0, 10, 10}, 0, -kLimit - 20, {}},
        {{0, 0, 10, 10}, 0, -kLimit - 3, {0, -kLimit, 10, -kLimit + 7}},
        {{-10, -10, 0, 0}, INT32_MAX, INT32_MAX, {}},
        {{INT32_MAX - 10, 0, INT32_MAX, 4}, -kLimit, 0, {kLimit - 11, 0, kLimit - 1, 4}},
    };
    for (const Case& c : cases) {
        gdi::Region r(c.start);
        r.offset(c.dx, c.dy);
        gdi::Region want(c.expected);
        EXPECT_TRUE(r == want) << c.start.left << "," << c.start.top << " by " << c.dx << "," << c.dy;
        RECT box = r.bounds(), wantBox = want.bounds();
        EXPECT_TRUE(EqualRect(&box, &wantBox));
    }
}

} // namespace
} // namespace win
