/*
 * Keeps a grid of child panes laid out and lets the user drag the bars between them. CreateStatic
 * fixes the grid and CreateView fills its cells; a pane is found again by its child id, so no
 * table of panes is kept. The mouse handlers change only ideal sizes, through MoveBar, and
 * RecalcLayout turns these into current sizes, moves the panes and invalidates. Painting and hit
 * testing read the current sizes, so a changed ideal size shows only after RecalcLayout has run.
 */
#include "platform/framework/CSplitterWnd.h"

#include "platform/framework/CCreateContext.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/StandardIds.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resources/Resources.h"
#include "platform/user/wm/WinUserWm.h"

#include <algorithm>

namespace win {

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

namespace {

// One of the framework's cursors: from the resource module, else from the program's own (which
// keeps the framework's resources when a resource library has taken over), else the system's.
HCURSOR FrameworkCursor(UINT id, LPCSTR systemShape)
{
    for (HMODULE module : {GetCurrentResourceModule(), ::win::GetModuleHandle(nullptr)})
        if (module)
            if (HCURSOR cursor = ::win::LoadCursor(module, MAKEINTRESOURCE(WORD(id))))
                return cursor;
    return ::win::LoadCursor(nullptr, systemShape);
}

} // namespace

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // IdFromRowCol gives each row 16 ids, so a 17th column would share its id with the first pane
    // of the next row.
    if (nRows < 1 || nRows > 16 || nCols < 1 || nCols > 16 || !pParentWnd) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    m_rows.assign(size_t(nRows), RowColInfo{});
    m_cols.assign(size_t(nCols), RowColInfo{});
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::win::LoadCursor(nullptr, IDC_ARROW));
    return CreateEx(0, cls, nullptr, dwStyle | WS_CHILD, CRect(), pParentWnd, nID);
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext)
{
    if (!pViewClass)
        return FALSE;
    return CreateView(row, col, dynamic_cast<CWnd*>(pViewClass->CreateObject()), sizeInit, pContext);
}

// Takes over wnd: it is deleted here when the cell is outside the grid or already has a pane, so
// the caller must not use the pointer after FALSE.
BOOL CSplitterWnd::CreateView(int row, int col, CWnd* wnd, SIZE sizeInit, CCreateContext* pContext)
{
    if (!wnd)
        return FALSE;
    if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount() || GetPane(row, col)) {
        delete wnd;
        return FALSE;
    }
    // The sizes belong to the whole column and row, so the pane created last in a column decides
    // its ideal width. For the last column and row the layout ignores them.
    m_cols[size_t(col)].nIdealSize = sizeInit.cx;
    m_rows[size_t(row)].nIdealSize = sizeInit.cy;
    // The splitter draws the panes' borders.
    CRect rect(CPoint(0, 0), sizeInit);
    if (!wnd->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW & ~WS_BORDER, rect, this,
                     UINT(IdFromRowCol(row, col)), pContext))
        return FALSE; // a pane that fails has deleted itself
    RecalcLayout();
    return TRUE;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and
    // throws too. The current size is 0 until the first layout.
    const RowColInfo& i = m_rows.at(size_t(row));
    cyCur = i.nCurSize;
    cyMin = i.nMinSize;
}

// Stores the new sizes only; the panes move at the next RecalcLayout. An ideal below the minimum
// hides the row, unless it is the last one.
void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    RowColInfo& i = m_rows.at(size_t(row));
    i.nIdealSize = cyIdeal;
    i.nMinSize = cyMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    const RowColInfo& i = m_cols.at(size_t(col));
    cxCur = i.nCurSize;
    cxMin = i.nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    RowColInfo& i = m_cols.at(size_t(col));
    i.nIdealSize = cxIdeal;
    i.nMinSize = cxMin;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    return GetDlgItem(IdFromRowCol(row, col));
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const
{
    if (!pWnd || ::win::GetParent(pWnd->m_hWnd) != m_hWnd)
        return FALSE;
    int id = pWnd->GetDlgCtrlID() - int(AFX_IDW_PANE_FIRST);
    // Reverses IdFromRowCol: an offset of 35 gives row 2, column 3. On FALSE the caller's pRow and
    // pCol are left unchanged.
    int row = id / 16, col = id % 16;
    if (id < 0 || row >= GetRowCount() || col >= GetColumnCount())
        return FALSE;
    if (pRow)
        *pRow = row;
    if (pCol)
        *pCol = col;
    return TRUE;
}

// Hands out size from first to last: each entry gets its ideal as far as space remains, then the
// gap is taken off, and the last gets the rest. With size 496, gap 7 and two columns of which the
// first has an ideal of 200, the first gets 200 and the second 496 - 200 - 7 = 289. A hidden entry
// still uses up its gap.
void CSplitterWnd::LayoutRowCol(std::vector<RowColInfo>& info, int size, int gap)
{
    int left = std::max(0, size);
    for (size_t i = 0; i < info.size(); ++i) {
        RowColInfo& rc = info[i];
        if (i + 1 == info.size()) {
            rc.nCurSize = left;
            break;
        }
        // A row or column whose ideal size is below its minimum is not shown.
        int want = rc.nIdealSize < rc.nMinSize ? 0 : rc.nIdealSize;
        rc.nCurSize = std::min(want, left);
        left = std::max(0, left - rc.nCurSize - gap);
    }
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd || m_rows.empty())
        return;
    CRect client;
    GetClientRect(&client);
    LayoutRowCol(m_cols, client.Width() - 2 * m_cxBorder, m_cxSplitterGap);
    LayoutRowCol(m_rows, client.Height() - 2 * m_cyBorder, m_cySplitterGap);
    HDWP hdwp = ::win::BeginDeferWindowPos(GetRowCount() * GetColumnCount());
    int y = m_cyBorder;
    for (int row = 0; row < GetRowCount(); ++row) {
        int x = m_cxBorder;
        int cy = m_rows[size_t(row)].nCurSize;
        for (int col = 0; col < GetColumnCount(); ++col) {
            int cx = m_cols[size_t(col)].nCurSize;
            if (HWND pane = ::win::GetDlgItem(m_hWnd, IdFromRowCol(row, col)))
                hdwp =
                    ::win::DeferWindowPos(hdwp, pane, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
            x += cx + m_cxSplitterGap;
        }
        y += cy + m_cySplitterGap;
    }
    ::win::EndDeferWindowPos(hdwp);
    Invalidate();
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized window has no client area to share out; a layout for it would set the current
    // sizes to 0.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CSplitterWnd::OnEraseBkgnd(CDC*)
{
    return TRUE; // the paint handler fills everything the panes leave
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The panes paint themselves: a pane that painted before its splitter keeps its pixels.
    for (int row = 0; row < GetRowCount(); ++row)
        for (int col = 0; col < GetColumnCount(); ++col)
            if (HWND pane = ::win::GetDlgItem(m_hWnd, IdFromRowCol(row, col)); pane && ::win::IsWindowVisible(pane)) {
                // The pane's screen rectangle is mapped to client coordinates and cut out of the
                // clip region, so the fill below cannot cover it.
                RECT rect{};
                ::win::GetWindowRect(pane, &rect);
                ::win::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
                ::win::ExcludeClipRect(dc.GetSafeHdc(), rect.left, rect.top, rect.right, rect.bottom);
            }
    dc.FillSolidRect(&client, ::win::GetSysColor(COLOR_BTNFACE));
    const COLORREF shadow = ::win::GetSysColor(COLOR_BTNSHADOW),
                   light = ::win::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = ::win::GetSysColor(COLOR_3DDKSHADOW), face = ::win::GetSysColor(COLOR_3DLIGHT);
    int y = m_cyBorder;
    for (const RowColInfo& row : m_rows) {
        int x = m_cxBorder;
        for (const RowColInfo& col : m_cols) {
            CRect pane(x, y, x + col.nCurSize, y + row.nCurSize);
            if (!pane.IsRectEmpty()) {
                pane.InflateRect(m_cxBorder, m_cyBorder);
                dc.Draw3dRect(&pane, shadow, light);
                pane.DeflateRect(1, 1);
                dc.Draw3dRect(&pane, dark, face);
            }
            x += col.nCurSize + m_cxSplitterGap;
        }
        y += row.nCurSize + m_cySplitterGap;
    }
}

// Walks the same positions as RecalcLayout. There is no bar after the last column or row, so the
// loops stop one short. With a first column of 200, its bar covers x 202 to 208. Both results are
// set where two bars cross, and a drag from there moves both.
void CSplitterWnd::HitTest(CPoint point, int& col, int& row) const
{
    col = row = -1;
    int x = m_cxBorder;
    for (int i = 0; i + 1 < GetColumnCount(); ++i) {
        x += m_cols[size_t(i)].nCurSize;
        if (point.x >= x && point.x < x + m_cxSplitterGap)
            col = i;
        x += m_cxSplitterGap;
    }
    int y = m_cyBorder;
    for (int i = 0; i + 1 < GetRowCount(); ++i) {
        y += m_rows[size_t(i)].nCurSize;
        if (point.y >= y && point.y < y + m_cySplitterGap)
            row = i;
        y += m_cySplitterGap;
    }
}

// start is where the entry before the bar begins, so pos - start is its wanted size. With current
// sizes 200 and 289 and a minimum of 50 after the bar, the size stops at 489 - 50 = 439.
void CSplitterWnd::MoveBar(std::vector<RowColInfo>& info, int index, int start, int pos)
{
    RowColInfo& before = info[size_t(index)];
    RowColInfo& after = info[size_t(index) + 1];
    int both = before.nCurSize + after.nCurSize;
    int size = pos - start;
    size = std::min(size, both - after.nMinSize);
    // Applied after the limit above, so when the two minimums do not both fit, the entry before
    // the bar gets its own first.
    size = std::max(size, before.nMinSize);
    size = std::clamp(size, 0, both);
    before.nIdealSize = size;
    // The next one keeps its own ideal unless it is the last, which takes the rest anyway.
    if (size_t(index) + 2 < info.size())
        after.nIdealSize = both - size;
}

void CSplitterWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    int col, row;
    HitTest(point, col, row);
    if (col < 0 && row < 0) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    m_trackCol = col;
    m_trackRow = row;
    // Where in the bar the pointer grabbed it, so that the bar does not jump.
    int barX = m_cxBorder, barY = m_cyBorder;
    // Adds up to the start of the grabbed bar. With a first column of 200 the bar starts at 202,
    // so a press at 205 stores an offset of 3; moving to x 255 then puts the bar at 252 and makes
    // the column 250 wide.
    for (int i = 0; i <= col; ++i)
        barX += m_cols[size_t(i)].nCurSize + (i < col ? m_cxSplitterGap : 0);
    for (int i = 0; i <= row; ++i)
        barY += m_rows[size_t(i)].nCurSize + (i < row ? m_cySplitterGap : 0);
    m_trackOffset = CPoint(point.x - barX, point.y - barY);
    // The capture keeps the moves coming when the pointer runs over a pane or leaves the window.
    SetCapture();
}

void CSplitterWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_trackCol < 0 && m_trackRow < 0) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    if (m_trackCol >= 0) {
        int start = m_cxBorder;
        for (int i = 0; i < m_trackCol; ++i)
            start += m_cols[size_t(i)].nCurSize + m_cxSplitterGap;
        MoveBar(m_cols, m_trackCol, start, point.x - m_trackOffset.x);
    }
    if (m_trackRow >= 0) {
        int start = m_cyBorder;
        for (int i = 0; i < m_trackRow; ++i)
            start += m_rows[size_t(i)].nCurSize + m_cySplitterGap;
        MoveBar(m_rows, m_trackRow, start, point.y - m_trackOffset.y);
    }
    RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_trackCol < 0 && m_trackRow < 0) {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    // Applies the final position while the drag state is still set; the state is cleared before
    // ReleaseCapture, which sends WM_CAPTURECHANGED.
    OnMouseMove(nFlags, point);
    m_trackCol = m_trackRow = -1;
    ::win::ReleaseCapture();
}

// Ends the drag when another window takes the capture; the bar stays where the last move put it.
void CSplitterWnd::OnCaptureChanged(CWnd* pWnd)
{
    m_trackCol = m_trackRow = -1;
    CWnd::OnCaptureChanged(pWnd);
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Child windows pass WM_SETCURSOR up to their parent, so the window test keeps the bar cursors
    // off the panes.
    if (pWnd == this && nHitTest == HTCLIENT) {
        POINT p;
        ::win::GetCursorPos(&p);
        ScreenToClient(&p);
        int col, row;
        HitTest(p, col, row);
        if (col >= 0 || row >= 0) {
            if (col >= 0 && row >= 0)
                ::win::SetCursor(FrameworkCursor(AFX_IDC_TRACK4WAY, IDC_SIZEALL));
            else if (col >= 0)
                ::win::SetCursor(FrameworkCursor(AFX_IDC_VSPLITBAR, IDC_SIZEWE));
            else
                ::win::SetCursor(FrameworkCursor(AFX_IDC_HSPLITBAR, IDC_SIZENS));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

} // namespace win
