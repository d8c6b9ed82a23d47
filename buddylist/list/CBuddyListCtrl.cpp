/*
 * Draws the buddy list and turns mouse, scroll bar and size messages into calls on the view, which
 * holds the rows, the first visible row and the capture state. The window itself keeps what
 * drawing needs, such as the font, row height and margin. Changes come back through RowsChanged,
 * which reads the view afresh and repaints, or RedrawRow for a single row. Create must come first,
 * as it sets the view pointer and the measures.
 */
#include "buddylist/list/CBuddyListCtrl.h"

#include "buddylist/list/CBuddyListView.h"
#include "buddylist/list/IBuddyListOwner.h"
#include "platform/framework/CPaintDC.h"
#include "platform/resources/Resources.h"
#include "widgets/ListFont.h"

#include <algorithm>

CBuddyListCtrl::~CBuddyListCtrl()
{
    // The font belongs to this object and is missing when Create failed before making it.
    if (m_font)
        win::DeleteObject(m_font);
    if (m_dragCursor)
        win::DestroyCursor(m_dragCursor);
}

bool CBuddyListCtrl::Create(CBuddyListView* view, int cursorId)
{
    // Set before the window exists, since its messages are answered from the view.
    m_view = view;
    if (cursorId)
        m_dragCursor = win::LoadCursor(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(cursorId));
    // Without CS_DBLCLKS Windows would send no double-click message and OnLButtonDblClk would not
    // run.
    const win::LPCSTR windowClass = win::AfxRegisterWndClass(
        win::CS_VREDRAW | win::CS_HREDRAW | win::CS_DBLCLKS, win::LoadCursor(nullptr, win::IDC_ARROW),
        static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
    if (!CreateEx(0, windowClass, "", win::WS_CHILD | win::WS_VISIBLE | win::WS_VSCROLL,
                  win::CRect(0, 0, 10, 10), view, 0))
        return false;
    win::HDC dc = win::GetDC(m_hWnd);
    m_font = CreateListFont(dc);
    win::ReleaseDC(m_hWnd, dc);
    // A nonzero row height also tells OnSize that the measures are ready; sizes arriving earlier
    // are ignored. The margin is a whole-number third: a height of 16 gives 5.
    m_rowHeight = ListRowHeight(ListFontMetrics(m_hWnd, m_font), kMinRowHeight);
    m_margin = m_rowHeight / 3;
    SetScrollRange(win::SB_VERT, 0, 0, TRUE);
    return true;
}

void CBuddyListCtrl::LoadBitmaps(int bitmapId)
{
    m_glyph.Load(bitmapId);
    Invalidate();
}

// ---- Rows and scrolling -------------------------------------------------------------------------

void CBuddyListCtrl::RowsChanged()
{
    if (!m_hWnd)
        return;
    const int range = m_view->GetVerticalRange();
    m_vBar.max = range;
    // At least 1, even when the window is too low for a whole row.
    m_vBar.page = std::max(m_view->GetRowsThatFit(), 1);
    m_vBar.pos = m_view->GetFirstRow();
    // A range of 0 hides the bar; the client area it frees changes the rows that fit.
    const bool wasShown = m_shownRange > 0;
    // Stored before SetScrollRange: showing or hiding the bar resizes the client area, and the
    // size message can come back in through OnSize, which must then find the new range.
    m_shownRange = range;
    SetScrollRange(win::SB_VERT, 0, range, TRUE);
    SetScrollPos(win::SB_VERT, m_vBar.pos, TRUE);
    if (wasShown != (range > 0)) {
        win::CRect client;
        GetClientRect(&client);
        m_view->SetRowsThatFit(ListRowsThatFit(client.Height(), m_margin, m_rowHeight));
    }
    Invalidate();
}

void CBuddyListCtrl::OnSize(win::UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_rowHeight == 0)
        return;
    // The view needs the new count first, because RowsChanged reads the range and page from it.
    m_view->SetRowsThatFit(ListRowsThatFit(cy, m_margin, m_rowHeight));
    RowsChanged();
}

void CBuddyListCtrl::OnVScroll(win::UINT nSBCode, win::UINT nPos, win::CWnd*)
{
    m_vBar.pos = m_view->GetFirstRow();
    const int step = ListScrollStep(m_vBar, nSBCode, int(nPos));
    if (step != 0) {
        m_view->SetFirstRow(m_vBar.pos + step);
        // Read back from the view, so the bar shows the row the view settled on.
        SetScrollPos(win::SB_VERT, m_view->GetFirstRow(), TRUE);
        Invalidate();
    }
}

win::CRect CBuddyListCtrl::RowRect(int index) const
{
    win::CRect inner;
    GetClientRect(&inner);
    // RowAt passes the same margin; if the two differed, clicks would land on another row than the
    // one drawn.
    inner.top += m_margin;
    return ListRowRect(inner, m_view->GetFirstRow(), m_rowHeight, index);
}

void CBuddyListCtrl::RedrawRow(int index)
{
    // With first row 5 and 10 rows that fit, only rows 5 to 14 are redrawn.
    if (!m_hWnd || index < m_view->GetFirstRow() || index >= m_view->GetFirstRow() + m_view->GetRowsThatFit())
        return;
    const win::CRect r = RowRect(index);
    InvalidateRect(&r, TRUE);
}

// ---- Painting -----------------------------------------------------------------------------------

void CBuddyListCtrl::OnPaint()
{
    win::CPaintDC dc(this);
    win::HGDIOBJ oldFont = win::SelectObject(dc, m_font);
    const int first = m_view->GetFirstRow();
    // Stops at the page's or the list's end, whichever comes first: from row 5, with 10 that fit
    // and 12 items, rows 5 to 11 are drawn.
    const int end = std::min(first + m_view->GetRowsThatFit(), m_view->GetItemCount());
    for (int i = first; i < end; ++i) {
        const win::CRect row = RowRect(i);
        win::RECT overlap;
        // Rows outside the area to repaint are skipped, which keeps RedrawRow cheap.
        if (!win::IntersectRect(&overlap, &row, &dc.m_ps.rcPaint))
            continue;
        const CTreeListItem& item = *m_view->GetItem(i);
        win::FillRect(dc, &row, static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
        win::SetTextColor(dc, win::RGB(0, 0, 0));
        win::SetBkColor(dc, win::RGB(255, 255, 255));
        win::RECT text = row;
        if (item.IsExpandable()) {
            m_glyph.Draw(dc, row.left + m_margin, row.bottom, m_rowHeight, item.IsOpen());
            text.left = GetIconRight();
        } else
            text.left = GetIconRight() + kTextIndent;
        // The selection bar runs from the name to the row's end, in the system's highlight.
        if (item.IsCurrent() || item.IsMarked())
            win::FillRect(dc, &text, win::GetSysColorBrush(win::COLOR_HIGHLIGHT));
        m_view->DrawItemText(dc, text, item);
    }
    // The font must not stay selected in the device context, or it could not be deleted later.
    win::SelectObject(dc, oldFont);
}

// ---- Mouse --------------------------------------------------------------------------------------

int CBuddyListCtrl::RowAt(win::CPoint point) const
{
    return ListRowAt(point.y, m_margin, m_rowHeight, m_view->GetFirstRow(), m_view->GetItemCount());
}

bool CBuddyListCtrl::Inside(win::CPoint point) const
{
    win::CRect client;
    GetClientRect(&client);
    return client.PtInRect(point) != 0;
}

void CBuddyListCtrl::ShowCursor()
{
    // Falls back to the arrow when no drag cursor was loaded.
    win::SetCursor(m_view->IsDragCursorShown() && m_dragCursor ? m_dragCursor
                                                               : win::LoadCursor(nullptr, win::IDC_ARROW));
}

win::BOOL CBuddyListCtrl::OnSetCursor(win::CWnd*, win::UINT, win::UINT)
{
    ShowCursor();
    // TRUE ends the handling; otherwise the default would put the class's arrow back over the drag
    // cursor.
    return TRUE;
}

void CBuddyListCtrl::OnLButtonDown(win::UINT nFlags, win::CPoint point)
{
    // The icon's zone reaches one margin past its right edge: with an edge of 20 and a margin of
    // 5, x from 0 to 24 counts.
    const bool onIcon = point.x >= 0 && point.x < GetIconRight() + m_margin;
    m_view->ButtonDown(RowAt(point), point.x, point.y, (nFlags & win::MK_CONTROL) != 0,
                       (nFlags & win::MK_SHIFT) != 0, onIcon);
    // The view decides whether the press starts a capture, which keeps moves and the release
    // coming after the pointer leaves the window.
    if (m_view->IsCaptured())
        SetCapture();
}

void CBuddyListCtrl::OnMouseMove(win::UINT, win::CPoint point)
{
    if (!m_view->IsCaptured())
        return;
    if (Inside(point))
        m_view->PointerMoved(RowAt(point), point.x, point.y);
    else {
        // Outside the window the view gets screen coordinates, the same ones the owner is asked
        // about as a drop target.
        win::POINT screen = point;
        ClientToScreen(&screen);
        m_view->PointerMovedOutside(screen.x, screen.y, m_view->Owner().IsDropTargetAt(screen.x, screen.y));
    }
    ShowCursor();
}

void CBuddyListCtrl::OnLButtonUp(win::UINT nFlags, win::CPoint point)
{
    if (!m_view->IsCaptured())
        return;
    // Released before the view is told, so whatever it does in response starts with the mouse
    // free.
    win::ReleaseCapture();
    if (Inside(point))
        m_view->ButtonUp(RowAt(point), point.x, point.y, (nFlags & win::MK_CONTROL) != 0,
                         (nFlags & win::MK_SHIFT) != 0);
    else {
        win::POINT screen = point;
        ClientToScreen(&screen);
        m_view->ButtonUpOutside(m_view->Owner().IsDropTargetAt(screen.x, screen.y));
    }
    // The view's drag state may have just ended, so the cursor is set now and not at the next
    // mouse move.
    ShowCursor();
}

void CBuddyListCtrl::OnLButtonDblClk(win::UINT, win::CPoint point)
{
    m_view->DoubleClick(RowAt(point));
}

void CBuddyListCtrl::OnRButtonDown(win::UINT, win::CPoint point)
{
    // A copy is converted, because the row is still found from the client coordinates.
    win::POINT screen = point;
    ClientToScreen(&screen);
    m_view->RightButtonDown(RowAt(point), screen.x, screen.y);
}
