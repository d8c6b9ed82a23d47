#pragma once
// The rows of the self-drawn lists: one row height each, the first shown row one margin (a third
// of the row height) below the top, and at the left of a row that opens a glyph cell showing one
// half of a two-half bitmap (closed at the left, open at the right), bottom-aligned.

#include "platform/framework/CWnd.h"
#include "platform/gdi/WinGdi.h"

// At least minHeight: the font's height and external leading.
int ListRowHeight(const win::TEXTMETRIC& tm, int minHeight);
int ListRowsThatFit(int clientHeight, int margin, int rowHeight);
// The row's rectangle inside the client area less the margins.
win::CRect ListRowRect(const win::CRect& inner, int topRow, int rowHeight, int index);
// The row at that client y, -1 outside the rows; the top margin hits the top row.
int ListRowAt(int y, int margin, int rowHeight, int topRow, int count);

class ListGlyph
{
public:
    ListGlyph() = default;
    ~ListGlyph();
    ListGlyph(const ListGlyph&) = delete;
    ListGlyph& operator=(const ListGlyph&) = delete;

    // False when the bitmap is not there; the cell is then empty.
    bool Load(int bitmapId);
    bool IsLoaded() const { return m_bitmap != nullptr; }
    // Half the bitmap's width, at most one row.
    int CellWidth(int rowHeight) const;
    // The half copied unchanged into the cell at `left`, its bottom on the row's bottom.
    void Draw(win::HDC dc, int left, int rowBottom, int rowHeight, bool open) const;

private:
    win::HBITMAP m_bitmap = nullptr;
    win::SIZE m_size{0, 0};
};
