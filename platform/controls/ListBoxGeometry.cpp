// Where the list box's items stand: one column scrolled up and down, or with LBS_MULTICOLUMN
// columns of as many whole rows as the client height holds, filled top to bottom, laid left to
// right at the column width and scrolled sideways a column at a time. The top item of a
// multi-column list is always the first of a column.

#include "platform/controls/ListBoxModel.h"

#include <algorithm>

namespace win::controls {
namespace {

SIZE ClientSize(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    return SIZE{rc.right, rc.bottom};
}

int ColumnCount(HWND hwnd, const ListState& s)
{
    int rows = RowsPerColumn(hwnd, s);
    return (int(s.items.size()) + rows - 1) / rows;
}

// Floor division: items left of the top column have negative column numbers.
int ColumnOf(int index, int rows)
{
    return index >= 0 ? index / rows : -((-index + rows - 1) / rows);
}

} // namespace

bool MultiColumn(HWND hwnd)
{
    return ListStyle(hwnd) & LBS_MULTICOLUMN;
}

int RowsPerColumn(HWND hwnd, const ListState& s)
{
    return s.itemHeight > 0 ? std::max(1, int(ClientSize(hwnd).cy) / s.itemHeight) : 1;
}

int ColumnWidth(HWND hwnd, const ListState& s)
{
    if (s.columnWidth > 0)
        return s.columnWidth;
    // Until told otherwise a column is fifteen average characters wide.
    TEXTMETRIC tm = ControlFontMetrics(hwnd);
    return std::max(1, 15 * int(tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 6));
}

int VisibleColumns(HWND hwnd, const ListState& s)
{
    return std::max(1, int(ClientSize(hwnd).cx) / ColumnWidth(hwnd, s));
}

int VisibleCount(HWND hwnd, const ListState& s)
{
    if (MultiColumn(hwnd))
        return RowsPerColumn(hwnd, s) * VisibleColumns(hwnd, s);
    return RowsPerColumn(hwnd, s);
}

void UpdateScrollBar(HWND hwnd, const ListState& s)
{
    if (!s.wantsScrollBar)
        return;
    bool columns = MultiColumn(hwnd);
    SCROLLINFO si;
    si.fMask =
        SIF_RANGE | SIF_PAGE | SIF_POS | ((ListStyle(hwnd) & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0);
    si.nMin = 0;
    if (columns) {
        si.nMax = std::max(0, ColumnCount(hwnd, s) - 1);
        si.nPage = UINT(VisibleColumns(hwnd, s));
        si.nPos = s.top / RowsPerColumn(hwnd, s);
    } else {
        si.nMax = std::max(0, int(s.items.size()) - 1);
        si.nPage = UINT(VisibleCount(hwnd, s));
        si.nPos = s.top;
    }
    SetScrollInfo(hwnd, columns ? SB_HORZ : SB_VERT, &si, TRUE);
}

void SetTop(HWND hwnd, ListState& s, int top)
{
    if (MultiColumn(hwnd)) {
        int rows = RowsPerColumn(hwnd, s);
        int highest = std::max(0, ColumnCount(hwnd, s) - VisibleColumns(hwnd, s));
        top = std::clamp(ColumnOf(top, rows), 0, highest) * rows;
    } else {
        int highest = std::max(0, int(s.items.size()) - VisibleCount(hwnd, s));
        top = std::clamp(top, 0, highest);
    }
    if (top == s.top)
        return;
    s.top = top;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateScrollBar(hwnd, s);
}

void ScrollColumns(HWND hwnd, ListState& s, int columns)
{
    SetTop(hwnd, s, s.top + columns * RowsPerColumn(hwnd, s));
}

RECT ItemRect(HWND hwnd, const ListState& s, int index)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    if (!MultiColumn(hwnd)) {
        rc.top = (index - s.top) * s.itemHeight;
        rc.bottom = rc.top + s.itemHeight;
        return rc;
    }
    int rows = RowsPerColumn(hwnd, s);
    int width = ColumnWidth(hwnd, s);
    int column = ColumnOf(index, rows) - s.top / rows;
    int row = index - ColumnOf(index, rows) * rows;
    return RECT{column * width, row * s.itemHeight, (column + 1) * width, (row + 1) * s.itemHeight};
}

int ItemAt(HWND hwnd, const ListState& s, POINT p, bool* outside)
{
    SIZE client = ClientSize(hwnd);
    int n = int(s.items.size());
    bool out = p.x < 0 || p.y < 0 || p.x >= client.cx || p.y >= client.cy;
    int index = -1;
    if (n > 0 && s.itemHeight > 0) {
        int row = p.y < 0 ? -1 : p.y / s.itemHeight;
        if (MultiColumn(hwnd)) {
            int rows = RowsPerColumn(hwnd, s);
            // The strip under the last whole row holds no item.
            if (row >= rows)
                out = true;
            int width = ColumnWidth(hwnd, s);
            int column = p.x < 0 ? -1 : p.x / width;
            index = s.top + column * rows + std::clamp(row, 0, rows - 1);
        } else {
            index = s.top + row;
        }
        if (index >= n)
            out = true;
        index = std::clamp(index, 0, n - 1);
    }
    if (outside)
        *outside = out;
    return index;
}

void EnsureVisible(HWND hwnd, ListState& s, int index)
{
    if (MultiColumn(hwnd)) {
        int rows = RowsPerColumn(hwnd, s);
        int column = ColumnOf(index, rows);
        int first = s.top / rows;
        int shown = VisibleColumns(hwnd, s);
        if (column < first)
            SetTop(hwnd, s, column * rows);
        else if (column >= first + shown)
            SetTop(hwnd, s, (column - shown + 1) * rows);
        return;
    }
    int visible = VisibleCount(hwnd, s);
    if (index < s.top)
        SetTop(hwnd, s, index);
    else if (index >= s.top + visible)
        SetTop(hwnd, s, index - visible + 1);
}

} // namespace win::controls
