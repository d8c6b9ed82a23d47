/*
 * Shows the rows a CIconListView has flattened from its tree, and turns mouse input on them into
 * selection, opening and closing, and calls back to that view. The rows are only pointed to, so a
 * change in their number must be followed by SetRows or RowsInserted, which bring count, the
 * selection and the scroll range back in line. New sizes and new row counts both go through
 * SetVerticalMax, which keeps vBar.pos and topRow equal. Painting runs from OnPaint through
 * DrawItem to the view's DrawRow.
 */
#include "client/room/lists/CIconListWnd.h"

#include "widgets/StripLines.h"
#include "client/room/lists/CIconListItem.h"
#include "client/room/lists/CIconListView.h"
#include "widgets/ListFont.h"
#include "platform/framework/CPaintDC.h"
#include "platform/resources/Resources.h"

#include <algorithm>

namespace {

constexpr int kIconInitialPage = 8;
constexpr int kIconHorizontalPageChars = 16;

enum IconListReport
{
    kReportDoubleClick,
    kReportRightClick,
    kReportRightDoubleClick
};

} // namespace

CIconListWnd::~CIconListWnd()
{
    if (font)
        win::DeleteObject(font);
    if (cursor && ownCursor)
        win::DestroyCursor(cursor);
}

// ---- Creation -----------------------------------------------------------------------------------

win::BOOL CIconListWnd::Create(CIconListView* owner, int cursorId)
{
    view = owner;
    if (cursorId)
        cursor = win::LoadCursor(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(cursorId));
    // Taken before the fallback below, so the shared system arrow never counts as owned and the
    // destructor leaves it alone.
    ownCursor = cursor != nullptr;
    if (!cursor)
        cursor = win::LoadCursor(nullptr, win::IDC_ARROW);
    const win::LPCSTR windowClass =
        win::AfxRegisterWndClass(win::CS_VREDRAW | win::CS_HREDRAW | win::CS_DBLCLKS, cursor,
                                 static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
    if (!CreateEx(0, windowClass, "", win::WS_CHILD | win::WS_VISIBLE | win::WS_HSCROLL | win::WS_VSCROLL,
                  win::CRect(0, 0, 10, 10), owner->parentWindow, 0))
        return FALSE;
    win::HDC dc = win::GetDC(m_hWnd);
    font = CreateListFont(dc);
    win::ReleaseDC(m_hWnd, dc);
    const win::TEXTMETRIC tm = ListFontMetrics(m_hWnd, font);
    rowHeight = ListRowHeight(tm, kMinRowHeight);
    // A row height of 18 gives a margin of 6.
    margin = rowHeight / 3;
    selected = pressedRow = -1;
    topRow = count = pressing = 0;
    hBar.line = tm.tmAveCharWidth;
    hBar.page = kIconHorizontalPageChars * tm.tmAveCharWidth;
    // The right edge goes back to 0 here, so SetGlyphBitmap has to be called after Create; it also
    // needs the row height measured above.
    glyphColumn = win::CRect(0, 0, 0, rowHeight);
    win::CRect client;
    GetClientRect(&client);
    // The size messages that came during CreateEx were ignored because rowHeight was still 0, so
    // the first layout is made by hand.
    OnSize(0, client.Width(), client.Height());
    return TRUE;
}

int CIconListWnd::OnCreate(win::LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // This runs inside CreateEx, so the line and page that Create sets for hBar afterwards replace
    // these starting values.
    hBar = vBar = ListScrollBar{0, 1, kIconInitialPage, 0};
    hShown = vShown = false;
    // An empty range makes Windows hide the bar; a range above 0 brings it back.
    SetScrollRange(win::SB_HORZ, 0, 0, TRUE);
    SetScrollRange(win::SB_VERT, 0, 0, TRUE);
    return 0;
}

void CIconListWnd::SetGlyphBitmap(int bitmapId)
{
    // When the bitmap does not load the column has no width: text starts at the row's left edge
    // and the glyph test in OnLButtonDown can never hold.
    glyphColumn.right = glyph.Load(bitmapId) ? margin + glyph.CellWidth(rowHeight) : 0;
}

int CIconListWnd::MeasureText(const std::string& text)
{
    if (!m_hWnd)
        return 0;
    return MeasureListText(m_hWnd, font, text);
}

// ---- Rows and selection ---------------------------------------------------------------------------

void CIconListWnd::SetRows(IconListRows* newRows)
{
    rows = newRows;
    count = rows ? int(rows->size()) : 0;
    selected = -1;
    // The selection is recovered from the items' own flags, since row numbers mean nothing after a
    // rebuild. The search runs from the end, so with rows 2 and 5 both marked, 5 is taken; with
    // none marked it stays -1.
    for (int i = count - 1; i >= 0 && selected < 0; --i)
        if ((*rows)[size_t(i)]->selected)
            selected = i;
    // Has to come before Refresh, which paints at once: a shorter list may need a smaller topRow
    // first.
    SetVerticalMax(count - visibleRows);
    Refresh();
    // Called even when the selection is -1, and the answer is ignored, so the owner cannot refuse
    // here.
    view->OnSelectionChanged(selected);
}

void CIconListWnd::RowsInserted(int at, int added)
{
    count = rows ? int(rows->size()) : 0;
    // With row 4 selected, two rows put in at 4 move the selection to 6, while rows put in at 5
    // leave it. The same item stays selected, so the owner is not told.
    if (selected >= at)
        selected += added;
    SetVerticalMax(count - visibleRows);
    Refresh();
}

CIconListItem* CIconListWnd::GetRowItem(int index) const
{
    // Null for an index outside the rows lets callers pass on a -1 or the result of RowAt
    // unchecked.
    if (!rows || index < 0 || index >= count)
        return nullptr;
    return (*rows)[size_t(index)];
}

int CIconListWnd::FindRow(const CIconListItem* item) const
{
    for (int i = 0; i < count; ++i)
        if ((*rows)[size_t(i)] == item)
            return i;
    return -1;
}

int CIconListWnd::Select(int index)
{
    CIconListItem* item = GetRowItem(index);
    if (!m_hWnd || !item)
        return -1;
    // Tested before the owner is asked, so dragging within the selected row does not call
    // OnSelectionChanged on every mouse move.
    if (index == selected)
        return index;
    if (item->IsGreyed())
        return -1;
    // Asked before anything changes: a refusal leaves the old row marked and returns its index.
    if (!view->OnSelectionChanged(index))
        return selected;
    const int previous = selected;
    if (CIconListItem* old = GetRowItem(previous)) {
        old->selected = 0;
        RedrawRow(previous);
    }
    item->selected = 1;
    selected = index;
    // Only a row below the view scrolls the list. With topRow 0 and 10 visible rows, index 12
    // gives pos 3, which makes row 12 the last one shown; SetTopRow then repaints, so no RedrawRow
    // is needed.
    if (index > topRow + visibleRows - 1) {
        const int pos = index - visibleRows + 1;
        if (pos >= 0 && pos <= vBar.max) {
            const int step = pos - vBar.pos;
            vBar.pos = pos;
            SetScrollPos(win::SB_VERT, pos, TRUE);
            SetTopRow(pos, step);
        }
    } else {
        RedrawRow(index);
    }
    return previous;
}

// ---- Layout and scrolling ----------------------------------------------------------------------------

void CIconListWnd::OnSize(win::UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Without a row height the number of rows that fit cannot be worked out yet.
    if (rowHeight == 0)
        return;
    visibleRows = ListRowsThatFit(cy, margin, rowHeight);
    vBar.page = visibleRows;
    SetVerticalMax(count - visibleRows);
}

void CIconListWnd::SetVerticalMax(int max)
{
    if (!m_hWnd)
        return;
    const bool wasShown = vBar.max > 0;
    // A list shorter than the window gives a negative max, held at 0. If 25 rows shrink to 14 with
    // 10 visible, max falls from 15 to 4, and a position of 9 is pulled back to 4 with topRow
    // following.
    vBar.max = std::max(max, 0);
    vBar.pos = std::min(vBar.pos, vBar.max);
    SetScrollRange(win::SB_VERT, 0, vBar.max, TRUE);
    SetScrollPos(win::SB_VERT, vBar.pos, TRUE);
    topRow = vBar.pos;
    if (wasShown != (vBar.max > 0)) {
        // The bar came or went, and with it some of the client area.
        win::CRect client;
        GetClientRect(&client);
        // OnSize calls SetVerticalMax again, but vBar.max is already updated, so this goes deeper
        // only if the bar changes once more.
        OnSize(0, client.Width(), client.Height());
    }
}

void CIconListWnd::SetContentWidth(int width)
{
    if (!m_hWnd)
        return;
    win::CRect client;
    GetClientRect(&client);
    const bool wasShown = hBar.max > 0;
    // Content 300 wide in a client area of 200 leaves 100 to scroll; a position of 120 from wider
    // content is cut to 100.
    hBar.max = std::max(width - client.Width(), 0);
    hPos = std::min(hPos, hBar.max);
    hBar.pos = hPos;
    SetScrollRange(win::SB_HORZ, 0, hBar.max, TRUE);
    SetScrollPos(win::SB_HORZ, hPos, TRUE);
    if (wasShown != (hBar.max > 0)) {
        GetClientRect(&client);
        OnSize(0, client.Width(), client.Height());
    }
}

win::CRect CIconListWnd::InnerRect() const
{
    win::CRect r;
    GetClientRect(&r);
    r.DeflateRect(margin, margin);
    return r;
}

win::CRect CIconListWnd::RefreshRect() const
{
    win::CRect r;
    GetClientRect(&r);
    // Leaves out the frame lines OnPaint draws: two pixels at the left and top, one at the right
    // and bottom.
    return win::CRect(r.left + 2, r.top + 2, r.right - 1, r.bottom - 1);
}

void CIconListWnd::Refresh()
{
    if (!m_hWnd)
        return;
    const win::CRect r = RefreshRect();
    InvalidateRect(&r, TRUE);
    // Paints before returning, so the rows, count and position must already be consistent when
    // Refresh is called.
    UpdateWindow();
}

// The caller has already moved vBar.pos and the scroll box; step must be the distance from the old
// top row, or 0 to repaint without scrolling.
void CIconListWnd::SetTopRow(int row, int step)
{
    if (row == topRow)
        return;
    topRow = row;
    if (step) {
        const win::CRect r = RefreshRect();
        // Moving down 3 rows of 18 pixels shifts the picture up by 54, hence the minus sign.
        ScrollWindowEx(m_hWnd, 0, -step * rowHeight, &r, &r, nullptr, nullptr, win::SW_INVALIDATE);
    }
    Refresh();
}

void CIconListWnd::SetHorizontalPos(int pos, int step)
{
    // hPos is what DrawItem uses and hBar.pos what ListScrollStep reads, so both are set together.
    hPos = pos;
    hBar.pos = pos;
    if (step) {
        const win::CRect inner = InnerRect();
        ScrollWindowEx(m_hWnd, -step, 0, &inner, &inner, nullptr, nullptr, win::SW_INVALIDATE);
    }
    Refresh();
}

void CIconListWnd::OnVScroll(win::UINT nSBCode, win::UINT nPos, win::CWnd*)
{
    const int step = ListScrollStep(vBar, nSBCode, int(nPos));
    if (step != 0) {
        vBar.pos += step;
        SetScrollPos(win::SB_VERT, vBar.pos, TRUE);
        SetTopRow(vBar.pos, step);
    }
    UpdateWindow();
    Default();
}

void CIconListWnd::OnHScroll(win::UINT nSBCode, win::UINT nPos, win::CWnd*)
{
    hBar.pos = hPos;
    const int step = ListScrollStep(hBar, nSBCode, int(nPos));
    if (step != 0) {
        // hPos still holds the old position in both calls; SetHorizontalPos is what stores the new
        // one.
        SetScrollPos(win::SB_HORZ, hPos + step, TRUE);
        SetHorizontalPos(hPos + step, step);
    }
    UpdateWindow();
    Default();
}

// ---- Painting -----------------------------------------------------------------------------------

win::CRect CIconListWnd::RowRect(int index) const
{
    return ListRowRect(InnerRect(), topRow, rowHeight, index);
}

void CIconListWnd::RedrawRow(int index)
{
    // Rows scrolled out of view need no drawing; they are painted with their current state when
    // they come into view.
    if (index < topRow || index >= topRow + visibleRows)
        return;
    const win::CRect r = RowRect(index);
    InvalidateRect(&r, TRUE);
    UpdateWindow();
}

void CIconListWnd::OnPaint()
{
    win::CPaintDC dc(this);
    win::HGDIOBJ old = win::SelectObject(dc, font);
    // With topRow 20, 10 visible rows and 25 in all, the loop ends at 25. When there are no rows,
    // count is 0 and the rows pointer is not touched.
    const int end = std::min(topRow + visibleRows, count);
    for (int i = topRow; i < end; ++i) {
        const win::CRect r = RowRect(i);
        win::RECT overlap;
        // Rows outside the invalidated area are skipped, so RedrawRow costs the drawing of one
        // row.
        if (win::IntersectRect(&overlap, &r, &dc.m_ps.rcPaint))
            DrawItem(dc, r, (*rows)[size_t(i)], i == selected);
    }
    win::CRect c;
    GetClientRect(&c);
    // The frame comes after the rows, because a row scrolled sideways starts hPos pixels further
    // left and its fill can run over the edge.
    StrokePolyline(dc, win::GetSysColor(win::COLOR_BTNSHADOW), {{c.left, c.bottom - 1}, {c.left, c.top}, {c.right - 1, c.top}});
    StrokePolyline(dc, win::RGB(0, 0, 0), {{c.left + 1, c.bottom}, {c.left + 1, c.top + 1}, {c.right - 2, c.top + 1}});
    StrokePolyline(dc, win::RGB(255, 255, 255),
                   {{c.right - 1, c.top}, {c.right - 1, c.bottom - 1}, {c.left + 1, c.bottom - 1}});
    win::SelectObject(dc, old);
}

void CIconListWnd::DrawItem(win::HDC dc, const win::RECT& rowRect, CIconListItem* item, bool isSelected)
{
    win::RECT r = rowRect;
    // Only the left edge moves; the right edge stays, so the fill still reaches the end of the
    // row.
    r.left -= hPos;
    win::FillRect(dc, &r, static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
    win::SetTextColor(dc, item->IsGreyed() ? win::GetSysColor(win::COLOR_GRAYTEXT) : win::RGB(0, 0, 0));
    win::SetBkColor(dc, win::RGB(255, 255, 255));
    if (!item->IsHeader()) {
        if (item->flags & CIconListItem::kGlyph)
            glyph.Draw(dc, r.left, rowRect.bottom, rowHeight, item->open != 0);
        // Applied to items without a glyph too, so their text lines up with that of items that
        // have one. Headers use the full width.
        r.left += glyphColumn.right;
    }
    view->DrawRow(dc, r, item);
    // The selection is inverted here, in the paint itself: invalidating from inside a paint, as
    // the list once did, would paint again for ever unless the owner emptied the rectangle.
    win::RECT shown;
    // Inverts what DrawRow left of the rectangle, so the glyph column keeps its colours. Clipping
    // to the row matters when scrolled: a left edge of 6, hPos 20 and a glyph column of 18 put
    // r.left at 4, but inverting starts at 6.
    if (isSelected && win::IntersectRect(&shown, &r, &rowRect))
        win::InvertRect(dc, &shown);
}

// ---- Mouse ------------------------------------------------------------------------------------

win::BOOL CIconListWnd::OnSetCursor(win::CWnd*, win::UINT, win::UINT)
{
    win::SetCursor(win::LoadCursor(nullptr, win::IDC_ARROW));
    return TRUE;
}

int CIconListWnd::RowAt(int y) const
{
    return ListRowAt(y, margin, rowHeight, topRow, count);
}

void CIconListWnd::OnLButtonDown(win::UINT, win::CPoint point)
{
    const int row = RowAt(point.y);
    CIconListItem* item = GetRowItem(row);
    if (!item)
        return;
    // A press on the glyph only opens or closes the item: it neither selects the row nor sets
    // pressing, so its release reports no click.
    if ((item->flags & CIconListItem::kGlyph) && !item->IsHeader() && point.x > 0 && point.x < glyphColumn.right) {
        if (item->flags & CIconListItem::kAlwaysOpen)
            return;
        if (item->open) {
            // The flag changes before the callback, so the owner already sees the new state while
            // it adds or removes children.
            item->open = 0;
            view->OnCollapse(item);
        } else {
            item->open = 1;
            view->OnExpand(item);
        }
        return;
    }
    pressing = 1;
    // With the mouse captured, a release outside the window still reaches OnLButtonUp and ends the
    // press.
    SetCapture();
    pressedRow = row;
    // The result is not checked: a greyed or refused row is still pressedRow, and releasing on it
    // reports a click.
    Select(row);
}

void CIconListWnd::OnMouseMove(win::UINT, win::CPoint point)
{
    // Dragging carries the selection along; off the rows Select finds no item and the selection
    // stays.
    if (pressing)
        Select(RowAt(point.y));
}

void CIconListWnd::OnLButtonUp(win::UINT, win::CPoint point)
{
    if (!pressing)
        return;
    pressing = 0;
    win::ReleaseCapture();
    const int row = RowAt(point.y);
    CIconListItem* item = GetRowItem(row);
    // A click needs press and release on the same row. Pressing row 3 and releasing on row 5
    // selects 5 but reports nothing.
    if (item && row == pressedRow && !item->IsHeader()) {
        win::POINT screen = point;
        ClientToScreen(&screen);
        view->OnClick(item, screen.x, screen.y);
    }
    pressedRow = -1;
}

void CIconListWnd::ReportAt(win::CPoint point, int which)
{
    CIconListItem* item = GetRowItem(RowAt(point.y));
    // Headers are not reported, but a point in the glyph column counts as the row.
    if (!item || item->IsHeader())
        return;
    win::POINT screen = point;
    ClientToScreen(&screen);
    if (which == kReportDoubleClick)
        view->OnDoubleClick(item, screen.x, screen.y);
    else if (which == kReportRightClick)
        view->OnRightClick(item, screen.x, screen.y);
    else
        view->OnRightDoubleClick(item, screen.x, screen.y);
}

void CIconListWnd::OnLButtonDblClk(win::UINT, win::CPoint point)
{
    // CS_DBLCLKS makes a quick second press arrive here instead of in OnLButtonDown, so it does
    // not toggle the glyph again or start another press.
    ReportAt(point, kReportDoubleClick);
}

void CIconListWnd::OnRButtonDown(win::UINT, win::CPoint point)
{
    // The row under the mouse is reported without being selected, so the item passed may differ
    // from the selected one.
    ReportAt(point, kReportRightClick);
}

void CIconListWnd::OnRButtonDblClk(win::UINT, win::CPoint point)
{
    ReportAt(point, kReportRightDoubleClick);
}
