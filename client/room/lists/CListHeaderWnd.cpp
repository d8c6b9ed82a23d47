/*
 * Draws the row of column titles above a CColumnListWnd and has that list sort when a title is
 * clicked. AddColumn measures a title, OnSize lays the columns side by side in unscrolled
 * coordinates, and ShownRect shifts them by the list's horizontal position for both drawing and
 * hit testing. A press is followed from button down to button up through pressedColumn, and a
 * release on the same column goes to SetSortColumn. The font should be set before columns are
 * added, since their widths are measured only then.
 */
#include "client/room/lists/CListHeaderWnd.h"

#include "widgets/StripLines.h"
#include "client/room/lists/CColumnListWnd.h"
#include "platform/framework/CPaintDC.h"

namespace {

// Appended to each title, and also measured alone to give the column's margin.
const char* const kTitleTail = "  ";
constexpr int kTitleExtra = 3;
// The frame's two bottom lines lie below the text's cell, so they leave descenders whole.
constexpr int kFrameBelowTitle = 2;

win::SIZE HeaderTextExtent(win::HWND hwnd, win::HFONT font, const std::string& text)
{
    win::HDC dc = win::GetDC(hwnd);
    win::HGDIOBJ old = font ? win::SelectObject(dc, font) : nullptr;
    win::SIZE size{0, 0};
    win::GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &size);
    win::TEXTMETRIC tm{};
    // Empty text has no useful extent, so its height is taken from the font: a tmHeight of 13 with
    // no external leading gives 13. MeasureHeight relies on this to size the header before there
    // are columns.
    if (text.empty()) {
        win::GetTextMetrics(dc, &tm);
        size.cy = tm.tmHeight + tm.tmExternalLeading;
    }
    // The font must be out of the device context before the context is released.
    if (old)
        win::SelectObject(dc, old);
    win::ReleaseDC(hwnd, dc);
    return size;
}

} // namespace

win::BOOL CListHeaderWnd::Create(CColumnListWnd* owner)
{
    // Being static, the class is registered on the first call only and shared by later headers.
    static const win::LPCSTR windowClass = win::AfxRegisterWndClass(
        win::CS_VREDRAW | win::CS_HREDRAW | win::CS_DBLCLKS, win::LoadCursor(nullptr, win::IDC_ARROW));
    list = owner;
    // Made with no size; the columns get their rectangles when the window is resized and OnSize
    // runs.
    if (!CreateEx(0, windowClass, "", win::WS_CHILD | win::WS_VISIBLE, 0, 0, 0, 0, owner->m_hWnd, nullptr))
        return FALSE;
    MeasureHeight();
    return TRUE;
}

void CListHeaderWnd::MeasureHeight()
{
    // Without a window the height is left alone; Create measures again, so a font set earlier
    // still counts.
    if (m_hWnd)
        height = HeaderTextExtent(m_hWnd, font, std::string()).cy + kFrameBelowTitle;
}

void CListHeaderWnd::SetFont(win::HFONT listFont)
{
    // Only the handle is stored. Columns already present keep the widths measured with the former
    // font.
    font = listFont;
    MeasureHeight();
}

void CListHeaderWnd::AddColumn(int id, const std::string& title, int makeSortColumn)
{
    auto column = std::make_unique<CListColumn>();
    column->owner = this;
    column->id = id;
    column->title = title + kTitleTail;
    // A title that measures 40 with its blanks gives a width of 43. The column's rectangle stays
    // empty until the next OnSize.
    column->width = HeaderTextExtent(m_hWnd, font, column->title).cx + kTitleExtra;
    column->margin = HeaderTextExtent(m_hWnd, font, kTitleTail).cx;
    columns.push_back(std::move(column));
    // Has to follow push_back, because SetSortColumn ignores an id it cannot find among the
    // columns.
    if (makeSortColumn)
        SetSortColumn(id);
}

void CListHeaderWnd::SetSortColumn(int id)
{
    // Choosing the current sort column again does nothing, so a second click on the same title
    // does not sort again.
    if (id == sortColumnId || !FindColumn(id))
        return;
    sortColumnId = id;
    if (list)
        list->Sort(TRUE);
}

void CListHeaderWnd::Redraw()
{
    if (!m_hWnd)
        return;
    Invalidate(TRUE);
    UpdateWindow();
}

const CListColumn* CListHeaderWnd::FindColumn(int id) const
{
    for (const auto& c : columns)
        if (c->id == id)
            return c.get();
    return nullptr;
}

win::CRect CListHeaderWnd::ShownRect(size_t index) const
{
    win::CRect r = columns[index]->rect;
    const int shift = list ? list->HorizontalBar().pos : 0;
    r.left -= shift;
    // The last column keeps its right edge so the header stays filled. With a shift of 30, columns
    // at 0 to 60 and 60 to 200 show at -30 to 30 and 30 to 200.
    if (index + 1 < columns.size())
        r.right -= shift;
    return r;
}

void CListHeaderWnd::OnSize(win::UINT, int, int)
{
    win::CRect client;
    GetClientRect(&client);
    client.bottom = client.top + height;
    int x = client.left;
    for (size_t i = 0; i < columns.size(); ++i) {
        CListColumn& c = *columns[i];
        const bool last = i + 1 == columns.size();
        // The last column takes whatever is left, whatever its own width: widths 50 and 60 in a
        // client area of 200 give 0 to 50 and 50 to 200.
        c.rect = win::CRect(x, client.top, last ? client.right : x + c.width, client.bottom);
        x = c.rect.right;
    }
}

void CListHeaderWnd::OnPaint()
{
    win::CPaintDC dc(this);
    win::HGDIOBJ old = font ? win::SelectObject(dc, font) : nullptr;
    win::CRect client;
    GetClientRect(&client);
    // The titles are drawn with a transparent background, so the face colour must be laid down
    // first.
    win::FillRect(dc, &client, win::GetSysColorBrush(win::COLOR_BTNFACE));
    for (size_t i = 0; i < columns.size(); ++i)
        DrawColumn(dc, i);
    if (old)
        win::SelectObject(dc, old);
}

namespace {

constexpr int kTitleInset = 2;

} // namespace

void CListHeaderWnd::DrawColumn(win::HDC dc, size_t index)
{
    const CListColumn& c = *columns[index];
    const win::CRect r = ShownRect(index);
    win::SetBkMode(dc, win::TRANSPARENT);
    win::SetTextColor(dc, win::RGB(0, 0, 0));
    // The title starts right of the frame's left line and a pixel of space, so that line does
    // not cover its first letter; the width's blanks and 3 pixels leave room for the shift.
    win::RECT text = r;
    text.left += kTitleInset;
    // DT_NOPREFIX keeps an ampersand in a title as a plain character instead of an underline mark.
    win::DrawText(dc, c.title.c_str(), int(c.title.size()), &text, win::DT_LEFT | win::DT_TOP | win::DT_NOPREFIX);
    const bool raised = c.state == CListColumn::kRaised;
    // Pressing turns the edges round: the left and top go from white to shadow, and the inner
    // right and bottom from shadow to the face colour, which makes them vanish.
    const win::COLORREF light = raised ? win::RGB(255, 255, 255) : win::GetSysColor(win::COLOR_BTNSHADOW);
    const win::COLORREF dark = raised ? win::GetSysColor(win::COLOR_BTNSHADOW) : win::GetSysColor(win::COLOR_BTNFACE);
    StrokePolyline(dc, light, {{r.left, r.bottom - 2}, {r.left, r.top}, {r.right - 1, r.top}});
    StrokePolyline(dc, dark, {{r.right - 2, r.top + 1}, {r.right - 2, r.bottom - 2}, {r.left, r.bottom - 2}});
    // This black line at bottom - 1 and the dark one at bottom - 2 are the two that
    // kFrameBelowTitle makes room for.
    StrokePolyline(dc, win::RGB(0, 0, 0), {{r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left - 1, r.bottom - 1}});
}

int CListHeaderWnd::ColumnAt(win::CPoint point) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (ShownRect(i).PtInRect(point))
            return int(i);
    return -1;
}

void CListHeaderWnd::SetColumnState(int index, int state)
{
    // An unchanged state returns early, so mouse moves within a pressed column do not repaint it.
    // A negative index is ignored, but one at or past the end must not be passed.
    if (index < 0 || columns[size_t(index)]->state == state)
        return;
    columns[size_t(index)]->state = state;
    win::CRect r = ShownRect(size_t(index));
    InvalidateRect(&r, TRUE);
    UpdateWindow();
}

void CListHeaderWnd::OnLButtonDown(win::UINT, win::CPoint point)
{
    const int column = ColumnAt(point);
    if (column < 0)
        return;
    tracking = 1;
    // Capture keeps moves and the release coming when the mouse leaves the header.
    SetCapture();
    pressedColumn = column;
    SetColumnState(column, CListColumn::kPressed);
}

void CListHeaderWnd::OnMouseMove(win::UINT, win::CPoint point)
{
    if (!tracking || pressedColumn < 0)
        return;
    // Leaving the pressed column raises it and coming back presses it again; other columns never
    // react during the press.
    SetColumnState(pressedColumn, ColumnAt(point) == pressedColumn ? CListColumn::kPressed : CListColumn::kRaised);
}

void CListHeaderWnd::OnLButtonUp(win::UINT, win::CPoint point)
{
    if (!tracking)
        return;
    tracking = 0;
    win::ReleaseCapture();
    if (pressedColumn < 0)
        return;
    const bool over = ColumnAt(point) == pressedColumn;
    SetColumnState(pressedColumn, CListColumn::kRaised); // released outside: raised, no sort
    // The id is read and pressedColumn cleared before SetSortColumn, so the press is fully over
    // when the list starts sorting.
    const int id = columns[size_t(pressedColumn)]->id;
    pressedColumn = -1;
    if (over)
        SetSortColumn(id);
}
