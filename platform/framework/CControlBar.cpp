/*
 * Gives a bar its place along a frame's edge and refreshes its command states. CreateBar splits
 * the caller's style into a bar style, kept in m_dwStyle, and a window style; layout, inner
 * margins and border drawing then read m_dwStyle. In a layout pass a visible docked bar cuts its
 * strip from the shared remaining rectangle, so a bar asked earlier lies further out. At idle time
 * the frame found through the parent chain is handed to the derived class's OnUpdateCmdUI.
 */
#include "platform/framework/CControlBar.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/FrameworkMessages.h"

namespace win {

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

const MessageMap* CControlBar::GetMessageMap() const
{
    static const MessageMap map(CWnd::GetMessageMap(),
                                {
                                    MapMessage(WM_SIZEPARENT, &CControlBar::OnSizeParent),
                                    MapMessage(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI),
                                });
    return &map;
}

BOOL CControlBar::CreateBar(LPCSTR lpszClassName, DWORD dwStyle, CWnd* pParentWnd, UINT nID)
{
    // The two masks split one argument: WS_VISIBLE | CBRS_TOP is 0x10002800, which leaves 0x2800
    // as the bar style and 0x10000000, plus WS_CHILD, for the window.
    m_dwStyle = dwStyle & CBRS_ALL;
    return CreateEx(0, lpszClassName, nullptr, (dwStyle & ~CBRS_ALL) | WS_CHILD, CRect(), pParentWnd, nID);
}

BOOL CControlBar::IsVisible() const
{
    // Tests the bar's own style bit, not its ancestors', so a shown bar in a hidden frame still
    // counts as visible and still takes part in layout.
    return (GetStyle() & WS_VISIBLE) != 0;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    CWnd* parent = GetParent();
    // Bars may sit inside other windows, so the walk goes up until a frame is met; without one it
    // ends at null, which callers must check.
    while (parent && !parent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        parent = parent->GetParent();
    return static_cast<CFrameWnd*>(parent);
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size;
    // 32767 means "as long as possible"; OnSizeParent cuts it to the space left. The thickness
    // stays 0 here, so a derived class has to supply it.
    size.cx = bStretch && bHorz ? 32767 : 0;
    size.cy = bStretch && !bHorz ? 32767 : 0;
    return size;
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += 1;
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += 1;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= 1;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= 1;
    // The border fields are named for a horizontal bar and turn with it: with m_cxLeftBorder 6 and
    // m_cyTopBorder 2, a vertical bar is inset 2 at the left and 6 at the top.
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    // The face must be filled first, since it would cover the edge lines. The shadow lines come
    // last and win the corners they share with light ones.
    pDC->FillSolidRect(&rect, ::win::GetSysColor(COLOR_BTNFACE));
    const COLORREF light = ::win::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::win::GetSysColor(COLOR_BTNSHADOW);
    if (m_dwStyle & CBRS_BORDER_TOP)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, light);
    if (m_dwStyle & CBRS_BORDER_LEFT)
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), light);
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, shadow);
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), shadow);
}

BOOL CControlBar::OnEraseBkgnd(CDC*)
{
    // The paint handler fills the whole bar.
    return TRUE;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!IsVisible() || !(m_dwStyle & CBRS_ALIGN_ANY))
        return 0;
    const bool horz = (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    CRect available(layout->rect);
    CSize size = CalcFixedLayout(layout->bStretch, horz);
    // In a client area 640 wide, a stretched length of 32767 becomes 640; a bar thicker than the
    // remaining space is cut down as well.
    size.cx = std::min<LONG>(size.cx, available.Width());
    size.cy = std::min<LONG>(size.cy, available.Height());
    CRect place;
    if (horz) {
        // Thicknesses add up across the stack, while the length is the largest one met.
        layout->sizeTotal.cy += size.cy;
        layout->sizeTotal.cx = std::max(layout->sizeTotal.cx, size.cx);
        if (m_dwStyle & CBRS_ALIGN_TOP) {
            place = CRect(available.left, available.top, available.left + size.cx, available.top + size.cy);
            // With (0,0,640,480) left and a height of 28, the bar gets (0,0,640,28) and the next
            // one starts from top 28.
            layout->rect.top += size.cy;
        } else {
            place =
                CRect(available.left, available.bottom - size.cy, available.left + size.cx, available.bottom);
            layout->rect.bottom -= size.cy;
        }
    } else {
        layout->sizeTotal.cx += size.cx;
        layout->sizeTotal.cy = std::max(layout->sizeTotal.cy, size.cy);
        if (m_dwStyle & CBRS_ALIGN_LEFT) {
            place = CRect(available.left, available.top, available.left + size.cx, available.top + size.cy);
            layout->rect.left += size.cx;
        } else {
            place = CRect(available.right - size.cx, available.top, available.right, available.top + size.cy);
            layout->rect.right -= size.cx;
        }
    }
    // Without a deferred-position handle the pass only measures: the rectangle and totals have
    // changed, but no window moves.
    if (layout->hDWP)
        AfxRepositionWindow(layout, m_hWnd, &place);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!IsVisible())
        return 0;
    // wParam carries the flag that disables commands without a handler.
    if (CFrameWnd* target = GetDockingFrame())
        OnUpdateCmdUI(target, BOOL(wParam));
    return 0;
}

} // namespace win
