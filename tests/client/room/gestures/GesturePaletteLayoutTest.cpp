// The gesture palette's grid arithmetic.

#include "client/room/gestures/GesturePaletteLayout.h"

#include <gtest/gtest.h>

namespace {

bool SameRect(const win::RECT& a, const win::RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(GesturePaletteLayoutTest, ColumnsRowsAndRectanglesByCount)
{
    struct Case
    {
        int count, columns, rows;
        win::RECT grid, name;
        int width, height; // with a border of 1
    };
    const Case cases[] = {
        {0, 4, 0, {4, 4, 96, 4}, {4, 7, 95, 26}, 102, 33},
        {10, 4, 3, {4, 4, 96, 73}, {4, 76, 95, 95}, 102, 102},
        {17, 4, 5, {4, 4, 96, 119}, {4, 122, 95, 141}, 102, 148},
        {25, 5, 5, {4, 4, 119, 119}, {4, 122, 118, 141}, 125, 148},
    };
    for (const Case& c : cases) {
        const GesturePaletteLayout l = LayOutGesturePalette(c.count, 0, 1);
        EXPECT_EQ(l.columns, c.columns) << c.count;
        EXPECT_EQ(l.rows, c.rows) << c.count;
        EXPECT_TRUE(SameRect(l.gridRect, c.grid)) << c.count;
        EXPECT_TRUE(SameRect(l.nameRect, c.name)) << c.count;
        EXPECT_EQ(l.windowWidth, c.width) << c.count;
        EXPECT_EQ(l.windowHeight, c.height) << c.count;
    }
    EXPECT_EQ(LayOutGesturePalette(10, 0, 3).windowWidth, 92 + 8 + 6) << "twice the border each way";
    EXPECT_EQ(LayOutGesturePalette(10, 2, 1).rows, 5) << "a column count given is kept";
}

TEST(GesturePaletteLayoutTest, HitTestAtTheCellEdges)
{
    const GesturePaletteLayout l = LayOutGesturePalette(10, 0, 1); // 4 x 3, cells 10 and 11 empty
    std::vector<int> cells(12, -1);
    for (int i = 0; i < 10; ++i)
        cells[size_t(i)] = i;
    struct Case
    {
        win::POINT p;
        int entry;
    };
    const Case cases[] = {
        {{4, 10}, -1},  {{10, 4}, -1},  // on the grid's left and top edges: outside
        {{5, 5}, 0},    {{26, 26}, 0},  // the first cell's first and last pixels
        {{27, 5}, 1},   {{5, 27}, 4},   // the next cells begin
        {{95, 72}, -1}, {{72, 72}, -1}, // the empty cells of the last row
        {{49, 72}, 9},  {{96, 10}, -1}, // the last entry; the right edge is outside
        {{10, 73}, -1}, {{-5, -5}, -1}, // the bottom edge, and a point beyond the window
    };
    for (const Case& c : cases)
        EXPECT_EQ(GestureCellAt(l, cells, c.p), c.entry) << c.p.x << "," << c.p.y;
}

} // namespace
