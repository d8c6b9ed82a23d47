#pragma once
// The gesture palette's grid: square cells of 23 pixels, four columns at least (more for more
// than 24 gestures: the square root of the count), the grid at (4, 4), the name strip under it.

#include "platform/base/WinTypes.h"

#include <vector>

constexpr int kGestureCellSide = 23;

struct GesturePaletteLayout
{
    int rows = 0;
    int columns = 0;
    win::RECT gridRect{};
    win::RECT nameRect{};
    int windowWidth = 0;
    int windowHeight = 0;
};

// For count entries; columns 0 chooses them; border is the window border's width.
GesturePaletteLayout LayOutGesturePalette(int count, int columns, int border);

// The entry in the cell under a client point strictly inside the grid, -1 for an empty cell or
// any other point. cells holds rows x columns entry indexes (-1 empty), row by row.
int GestureCellAt(const GesturePaletteLayout& layout, const std::vector<int>& cells, win::POINT point);
