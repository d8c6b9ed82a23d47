/*
 * Derives the palette's grid, name strip and window size from a gesture count, and maps a client
 * point back to an entry using the same origin and cell side.
 */
#include "client/room/gestures/GesturePaletteLayout.h"

#include <algorithm>
#include <cmath>

GesturePaletteLayout LayOutGesturePalette(int count, int columns, int border)
{
    GesturePaletteLayout l;
    if (columns <= 0)
        columns = std::max(4, int(std::sqrt(double(count))));
    l.columns = columns;
    // Rounds up: 30 entries in 5 columns take 6 rows, 31 take 7.
    l.rows = (count + columns - 1) / columns;
    const int w = kGestureCellSide * l.columns, h = kGestureCellSide * l.rows;
    l.gridRect = {4, 4, w + 4, h + 4};
    l.nameRect = {4, h + 7, w + 3, h + 26};
    l.windowWidth = w + 8 + 2 * border;
    l.windowHeight = h + 31 + 2 * border;
    return l;
}

int GestureCellAt(const GesturePaletteLayout& layout, const std::vector<int>& cells, win::POINT p)
{
    const win::RECT& g = layout.gridRect;
    if (p.x <= g.left || p.x >= g.right || p.y <= g.top || p.y >= g.bottom)
        return -1;
    // With 4 columns, (30, 30) is row 1, column 1: cell 5.
    const size_t cell =
        size_t((p.y - 4) / kGestureCellSide) * size_t(layout.columns) + size_t((p.x - 4) / kGestureCellSide);
    return cell < cells.size() ? cells[cell] : -1;
}
