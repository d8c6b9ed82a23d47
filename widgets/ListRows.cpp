/*
 * Turns font metrics into a row height, converts between row indexes and pixels, and draws the
 * open or closed glyph of a row. The row functions hold no state; ListGlyph owns its bitmap from
 * Load until the next Load or its destruction.
 */
#include "widgets/ListRows.h"

#include "platform/resources/Resources.h"

#include <algorithm>

int ListRowHeight(const win::TEXTMETRIC& tm, int minHeight)
{
    return std::max(int(tm.tmHeight + tm.tmExternalLeading), minHeight);
}

int ListRowsThatFit(int clientHeight, int margin, int rowHeight)
{
    // A client height of 100 with a margin of 5 and rows of 16 leaves 90 pixels, so 5 whole rows
    // fit.
    return rowHeight > 0 ? std::max(clientHeight - 2 * margin, 0) / rowHeight : 0;
}

win::CRect ListRowRect(const win::CRect& inner, int topRow, int rowHeight, int index)
{
    const int top = inner.top + (index - topRow) * rowHeight;
    return win::CRect(inner.left, top, inner.right, top + rowHeight);
}

int ListRowAt(int y, int margin, int rowHeight, int topRow, int count)
{
    if (rowHeight == 0)
        return -1;
    // With a margin of 5 and rows of 15, y = 2 gives -3 / 15 = 0 and so topRow itself, and y = 20
    // gives the row after it.
    const int row = (y - margin) / rowHeight + topRow; // toward zero: the top margin hits the top row
    return row < 0 || row >= count ? -1 : row;
}

ListGlyph::~ListGlyph()
{
    if (m_bitmap)
        win::DeleteObject(m_bitmap);
}

bool ListGlyph::Load(int bitmapId)
{
    if (m_bitmap)
        win::DeleteObject(m_bitmap);
    m_bitmap = win::LoadBitmap(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(bitmapId));
    // Cleared first, so that a failed load does not keep the size of the bitmap before it.
    m_size = {0, 0};
    if (m_bitmap) {
        win::BITMAP info{};
        win::GetObject(m_bitmap, int(sizeof info), &info);
        m_size = {info.bmWidth, info.bmHeight};
    }
    return m_bitmap != nullptr;
}

int ListGlyph::CellWidth(int rowHeight) const
{
    return m_bitmap ? std::min(int(m_size.cx / 2), rowHeight) : 0;
}

void ListGlyph::Draw(win::HDC dc, int left, int rowBottom, int rowHeight, bool open) const
{
    if (!m_bitmap)
        return;
    const int w = CellWidth(rowHeight);
    // Width and height are limited separately: a 40 x 20 bitmap in a row of 16 has each 20 x 20
    // half drawn as 16 x 16.
    const int h = std::min(int(m_size.cy), rowHeight);
    const int half = m_size.cx / 2;
    win::HDC source = win::CreateCompatibleDC(dc);
    win::HGDIOBJ oldBitmap = win::SelectObject(source, m_bitmap);
    win::SetStretchBltMode(dc, win::COLORONCOLOR);
    win::StretchBlt(dc, left, rowBottom - h, w, h, source, open ? half : 0, 0, half, m_size.cy, win::SRCCOPY);
    win::SelectObject(source, oldBitmap);
    win::DeleteDC(source);
}
