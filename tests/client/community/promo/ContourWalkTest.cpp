// The contour walk on pixel grids drawn as text ('#' figure, '.' background): the exact points of
// a square, an L-shape and a diagonal bar, worked out by hand from the turn table; what it gives
// without a figure and for a lone pixel; and that it keeps to the first figure's outer border.

#include "client/community/promo/ContourWalk.h"

#include "platform/gdi/WinGdi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace win {
inline bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}
inline void PrintTo(const POINT& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}
} // namespace win

namespace {

using Grid = std::vector<std::string>;

// The outline closed and filled as a path, as the region maker turns it into a region.
win::HRGN PathRegion(const ContourWalk& walk)
{
    win::HDC dc = win::CreateCompatibleDC(nullptr);
    win::BeginPath(dc);
    win::MoveToEx(dc, walk.points.front().x, walk.points.front().y, nullptr);
    for (const win::POINT& p : walk.points)
        win::LineTo(dc, p.x, p.y);
    win::CloseFigure(dc);
    win::EndPath(dc);
    const win::HRGN region = win::PathToRegion(dc);
    win::DeleteDC(dc);
    return region;
}

ContourWalk Walk(const Grid& grid, win::POINT offset = {0, 0})
{
    return WalkContour(int(grid.front().size()), int(grid.size()), offset,
                       [&](int x, int y) { return grid[size_t(y)][size_t(x)] != '#'; });
}

const Grid kSquare = {
    "........", "........", "..###...", "..###...", "..###...", "........",
};
const Grid kLShape = {
    "........", "........", "..#.....", "..#.....", "..###...", "........",
};
const Grid kDiamond = {
    ".......", "...#...", "..###..", ".#####.", "..###..", "...#...", ".......",
};
const Grid kNotch = {
    "........", ".#...#..", ".##.##..", ".#####..", "........",
};
const Grid kDiagonal = {
    "........", "........", "..#.....", "...#....", "....#...", "........",
};

TEST(ContourWalkTest, ExactPointsOfSmallFigures)
{
    struct Case
    {
        const char* name;
        const Grid& grid;
        win::POINT offset;
        std::vector<win::POINT> points;
    };
    const Case cases[] = {
        // Round the outside of the border pixels: the polygon is the square's pixels exactly.
        {"square",
         kSquare,
         {0, 0},
         {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {3, 5}, {2, 5}, {2, 3}, {2, 2}}},
        // The client area's place in the window moves every point.
        {"square in a border",
         kSquare,
         {1, 2},
         {{3, 4}, {4, 4}, {5, 4}, {6, 4}, {6, 5}, {6, 6}, {6, 7}, {4, 7}, {3, 7}, {3, 5}, {3, 4}}},
        // The south-east step and the turn west at the foot's end add no outer corners.
        {"L-shape",
         kLShape,
         {0, 0},
         {{2, 2}, {3, 2}, {3, 3}, {3, 3}, {3, 4}, {4, 4}, {3, 5}, {2, 5}, {2, 3}, {2, 2}}},
        {"diagonal bar", kDiagonal, {0, 0}, {{2, 2}, {3, 2}, {4, 3}, {3, 3}, {2, 2}}},
        // The turn up the left side at the left tip passes outside the figure's column, as the
        // table has it.
        {"diamond",
         kDiamond,
         {0, 0},
         {{3, 1}, {4, 1}, {5, 2}, {6, 3}, {5, 4}, {4, 5}, {3, 6}, {2, 4}, {1, 3}, {0, 4}, {2, 2}, {3, 1}}},
        {"notch",
         kNotch,
         {0, 0},
         {{1, 1},
          {2, 1},
          {3, 2},
          {3, 3},
          {4, 2},
          {5, 1},
          {6, 1},
          {6, 2},
          {6, 3},
          {6, 4},
          {4, 4},
          {3, 4},
          {2, 4},
          {1, 4},
          {1, 2},
          {1, 1}}},
    };
    for (const Case& c : cases) {
        const ContourWalk walk = Walk(c.grid, c.offset);
        EXPECT_EQ(walk.result, ContourWalk::Result::Outline) << c.name;
        EXPECT_EQ(walk.points, c.points) << c.name;
    }
}

TEST(ContourWalkTest, NoFigureAndALonePixelGiveNoOutline)
{
    struct Case
    {
        Grid grid;
        ContourWalk::Result result;
    };
    const Case cases[] = {
        {{".....", ".....", "....."}, ContourWalk::Result::NoFigure},
        {{".....", "..#..", "....."}, ContourWalk::Result::Rectangle},
    };
    for (const Case& c : cases) {
        const ContourWalk walk = Walk(c.grid);
        EXPECT_EQ(walk.result, c.result) << c.grid[1];
        EXPECT_TRUE(walk.points.empty()) << c.grid[1];
    }
}

// Discs turn every way round their border: the outline, closed and filled as a path, covers
// exactly the disc's pixels, with nothing cut off and nothing added.
TEST(ContourWalkTest, DiscOutlineCoversExactlyTheDisc)
{
    for (int radius = 2; radius <= 12; ++radius) {
        const int size = 2 * radius + 5, middle = size / 2;
        auto inDisc = [&](int x, int y) {
            return (x - middle) * (x - middle) + (y - middle) * (y - middle) <= radius * radius;
        };
        const ContourWalk walk = WalkContour(size, size, {0, 0}, [&](int x, int y) { return !inDisc(x, y); });
        ASSERT_EQ(walk.result, ContourWalk::Result::Outline) << radius;
        const win::HRGN region = PathRegion(walk);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                EXPECT_EQ(bool(win::PtInRegion(region, x, y)), inDisc(x, y))
                    << radius << ": " << x << ", " << y;
        win::DeleteObject(region);
    }
}

// Blobs of overlapping discs and bars, none thinner than three pixels, with dents, necks and
// holes: the outline turns every way at inner and outer corners, and the filled path covers
// exactly the pixels of the blob met first, its holes filled, and no other blob.
TEST(ContourWalkTest, BlobOutlinesCoverTheFirstBlobWithItsHoles)
{
    constexpr int kSize = 40;
    std::mt19937 random(49);
    for (int shape = 0; shape < 300; ++shape) {
        std::vector<int> figure(kSize * kSize, 0);
        const int parts = 1 + int(random() % 4);
        for (int i = 0; i < parts; ++i) {
            const int cx = 8 + int(random() % 24), cy = 8 + int(random() % 24), r = 2 + int(random() % 6);
            const bool bar = random() % 2;
            for (int y = 1; y < kSize - 1; ++y)
                for (int x = 1; x < kSize - 1; ++x)
                    if (bar ? std::abs(x - cx) <= r && std::abs(y - cy) <= r / 2 + 1
                            : (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                        figure[size_t(y * kSize + x)] = 1;
        }
        const ContourWalk walk =
            WalkContour(kSize, kSize, {0, 0}, [&](int x, int y) { return !figure[size_t(y * kSize + x)]; });
        ASSERT_EQ(walk.result, ContourWalk::Result::Outline) << shape;

        // The blob of the first pixel (8-connected), then everything outside it that the grid's
        // corner reaches (4-connected): the rest is the blob with its holes.
        auto flood = [&](win::POINT from, bool eight, const std::function<bool(size_t)>& joins) {
            std::vector<int> reached(figure.size(), 0);
            std::vector<win::POINT> open{from};
            reached[size_t(from.y * kSize + from.x)] = 1;
            while (!open.empty()) {
                const win::POINT p = open.back();
                open.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = p.x + dx, y = p.y + dy;
                        const size_t at = size_t(y * kSize + x);
                        if ((!eight && dx != 0 && dy != 0) || x < 0 || y < 0 || x >= kSize || y >= kSize ||
                            reached[at] || !joins(at))
                            continue;
                        reached[at] = 1;
                        open.push_back({x, y});
                    }
            }
            return reached;
        };
        const std::vector<int> blob =
            flood(walk.points.front(), true, [&](size_t at) { return figure[at] != 0; });
        const std::vector<int> outside = flood({0, 0}, false, [&](size_t at) { return blob[at] == 0; });
        const win::HRGN region = PathRegion(walk);
        int wrong = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                wrong += bool(win::PtInRegion(region, x, y)) != !outside[size_t(y * kSize + x)];
        win::DeleteObject(region);
        EXPECT_EQ(wrong, 0) << "shape " << shape;
    }
}

// Only the outer border of the first figure in scanning order is walked: the hole of the ring and
// the square beside it are never reached, so the outline is the ring's outside alone.
TEST(ContourWalkTest, KeepsToTheFirstFiguresOuterBorder)
{
    const Grid grid = {
        "..........", ".#####....", ".#...#.##.", ".#...#.##.", ".#####....", "..........",
    };
    const ContourWalk walk = Walk(grid);
    ASSERT_EQ(walk.result, ContourWalk::Result::Outline);
    for (const win::POINT& p : walk.points) {
        EXPECT_TRUE(p.x == 1 || p.x == 6 || p.y == 1 || p.y == 5) << p.x << ", " << p.y;
        EXPECT_LE(p.x, 6);
    }
    EXPECT_EQ(walk.points.front(), (win::POINT{1, 1}));
    EXPECT_EQ(walk.points.back(), (win::POINT{1, 1}));
}

// A figure that touches the grid's edge is walked as if the pixels beyond were background; the
// same figure with no room round it takes more steps than (W - 1) x (H - 1) + 1.
TEST(ContourWalkTest, EdgesAndTheStepLimit)
{
    const ContourWalk edge = Walk({"##..", "##..", "...."});
    EXPECT_EQ(edge.result, ContourWalk::Result::Outline);
    const std::vector<win::POINT> expected = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}, {0, 0}};
    EXPECT_EQ(edge.points, expected);

    const ContourWalk tight = Walk({"##", "##"});
    EXPECT_EQ(tight.result, ContourWalk::Result::Rectangle);
    EXPECT_TRUE(tight.points.empty());
}

} // namespace
