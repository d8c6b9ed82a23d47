// CWnd: the calls that go to the window manager.

#include "platform/framework/CDC.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/FrameworkMessages.h"

#include <algorithm>
#include <vector>

namespace win {

// The result tells whether the window was visible before the call, not whether the call succeeded.
BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::win::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::win::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::win::IsWindowEnabled(m_hWnd);
}

// As with ShowWindow, the answer describes the earlier state: nonzero means the window was
// disabled before this call.
BOOL CWnd::EnableWindow(BOOL bEnable)
{
    return ::win::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsIconic() const
{
    return ::win::IsIconic(m_hWnd);
}

BOOL CWnd::IsZoomed() const
{
    return ::win::IsZoomed(m_hWnd);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::win::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    // The other overload takes a size, not a far corner, so the edges are subtracted: left 10, top
    // 20, right 110, bottom 70 becomes a window at (10, 20), 100 wide and 50 high.
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
               bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null pWndInsertAfter becomes a null handle, which the platform reads as HWND_TOP. Without
    // SWP_NOZORDER in nFlags the window therefore moves to the top of the Z order.
    return ::win::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                               nFlags);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::win::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::win::GetClientRect(m_hWnd, lpRect);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ::win::ClientToScreen(m_hWnd, lpPoint);
}

// The rectangle is mapped as two adjacent points, (left, top) and (right, bottom), hence the count
// of 2. A null window stands for the screen.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::win::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ::win::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::win::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    ::win::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

// nCount is the number of points at lpPoint. All of them are converted in place, and a null pwndTo
// maps them to screen coordinates.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    ::win::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}

// Grows a client rectangle in place to the outer rectangle that encloses it under this window's
// styles. The FALSE means no menu bar is counted, so a window with a menu needs that height added
// by the caller.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD exStyle = GetExStyle();
    // Adjust type 0 leaves the sunken client edge out of the sum; any other value counts it when
    // the window has that style.
    if (nAdjustType == 0)
        exStyle &= ~WS_EX_CLIENTEDGE;
    ::win::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, exStyle);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    return ::win::GetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    return ::win::SetWindowPlacement(m_hWnd, lpwndpl);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    // Over the owner (or parent, or given window) when there is one, else over the screen.
    HWND over = pAlternateOwner ? pAlternateOwner->m_hWnd : nullptr;
    // Also reached when pAlternateOwner is given but has no window yet. A child is centred over
    // its parent, any other window over its owner.
    if (!over)
        over = (GetStyle() & WS_CHILD) ? ::win::GetParent(m_hWnd) : ::win::GetWindow(m_hWnd, GW_OWNER);
    CRect area;
    // A hidden or minimized window gives no useful place to centre over, so the work area is used
    // in its stead.
    if (over && ::win::IsWindowVisible(over) && !::win::IsIconic(over))
        ::win::GetWindowRect(over, &area);
    else
        ::win::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    CRect r;
    GetWindowRect(&r);
    // Half the spare width goes on each side: an area starting at 100 and 800 wide with a window
    // 300 wide gives 100 + 250 = 350. A window wider than the area gets a negative share and
    // starts to the left of it.
    int x = area.left + (area.Width() - r.Width()) / 2;
    int y = area.top + (area.Height() - r.Height()) / 2;
    if (GetStyle() & WS_CHILD) {
        // Up to here x and y are screen coordinates, but SetWindowPos places a child relative to
        // its parent's client area.
        POINT p{x, y};
        ::win::ScreenToClient(::win::GetParent(m_hWnd), &p);
        x = p.x;
        y = p.y;
    } else {
        // Centred over a window near the screen's edge, a larger window stays on the screen: its
        // caption and its left side stay within reach.
        CRect work;
        ::win::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        // The order of min and max matters when the window is larger than the work area. With a
        // work area from 0 to 800 and a width of 1000, min gives at most -200 and max then brings
        // it back to 0, so the left edge wins over the right.
        x = std::max<int>(work.left, std::min<int>(x, work.right - r.Width()));
        y = std::max<int>(work.top, std::min<int>(y, work.bottom - r.Height()));
    }
    // The zero size and the null insert-after handle are ignored because of SWP_NOSIZE and
    // SWP_NOZORDER; only the position changes.
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::BringWindowToTop()
{
    ::win::BringWindowToTop(m_hWnd);
}

void CWnd::Invalidate(BOOL bErase)
{
    ::win::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    ::win::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect)
{
    ::win::ValidateRect(m_hWnd, lpRect);
}

void CWnd::UpdateWindow()
{
    ::win::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::win::RedrawWindow(m_hWnd, lpRectUpdate, prgnUpdate ? HRGN(*prgnUpdate) : nullptr, flags);
}

// While redrawing is off, changes to the window are not painted. Turning it on again does not
// repaint what changed meanwhile, so the caller should invalidate the window afterwards.
void CWnd::SetRedraw(BOOL bRedraw)
{
    ::win::SendMessage(m_hWnd, WM_SETREDRAW, WPARAM(bRedraw), 0);
}

// Each device context obtained here or from GetWindowDC has to go back through ReleaseDC on the
// same window.
CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::win::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::win::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    // A null pDC is accepted and answers 0, the same value the platform gives when nothing was
    // released.
    return pDC ? ::win::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}

// Belongs in the handling of WM_PAINT and must be matched by EndPaint with the same structure. It
// also validates the update region; without that the system would keep sending WM_PAINT.
CDC* CWnd::BeginPaint(PAINTSTRUCT* lpPaint)
{
    return CDC::FromHandle(::win::BeginPaint(m_hWnd, lpPaint));
}

void CWnd::EndPaint(PAINTSTRUCT* lpPaint)
{
    ::win::EndPaint(m_hWnd, lpPaint);
}

// The result is the window that had the focus before, not this one. SetActiveWindow and SetCapture
// answer with the previous holder in the same way.
CWnd* CWnd::SetFocus()
{
    return FromHandle(::win::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::win::GetFocus());
}

CWnd* CWnd::SetActiveWindow()
{
    return FromHandle(::win::SetActiveWindow(m_hWnd));
}

CWnd* CWnd::GetActiveWindow()
{
    return FromHandle(::win::GetActiveWindow());
}

BOOL CWnd::SetForegroundWindow()
{
    return ::win::SetForegroundWindow(m_hWnd);
}

CWnd* CWnd::SetCapture()
{
    return FromHandle(::win::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(::win::GetCapture());
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return FromHandle(::win::GetDlgItem(m_hWnd, nID));
}

void CWnd::SetDlgItemText(int nID, LPCSTR lpszString)
{
    ::win::SetWindowText(::win::GetDlgItem(m_hWnd, nID), lpszString);
}

std::string CWnd::GetDlgItemText(int nID) const
{
    CWnd* item = GetDlgItem(nID);
    // An empty string may mean an empty control or that no window object was found for nID; the
    // caller cannot tell the two apart.
    return item ? item->GetWindowText() : std::string();
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::win::SendMessage(::win::GetDlgItem(m_hWnd, nID), message, wParam, lParam);
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    return FromHandle(::win::GetWindow(m_hWnd, nCmd));
}

CWnd* CWnd::GetTopWindow() const
{
    return FromHandle(::win::GetTopWindow(m_hWnd));
}

CWnd* CWnd::GetNextWindow(UINT nFlag) const
{
    return FromHandle(::win::GetNextWindow(m_hWnd, nFlag));
}

// Searches depth first, but a direct child with the id wins over a deeper window that has it too.
// With bOnlyPerm a match counts only if a permanent object is attached to it; otherwise the search
// goes on.
CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    // Direct children first, as the platform's dialog lookup finds them.
    if (HWND child = ::win::GetDlgItem(m_hWnd, nID)) {
        if (CWnd* found = bOnlyPerm ? FromHandlePermanent(child) : FromHandle(child))
            return found;
    }
    for (HWND child = ::win::GetTopWindow(m_hWnd); child; child = ::win::GetNextWindow(child, GW_HWNDNEXT)) {
        // The recursion needs an object to call, so this lookup ignores bOnlyPerm. The flag limits
        // which window may be returned, not which windows are searched.
        CWnd* wnd = FromHandle(child);
        if (CWnd* found = wnd->GetDescendantWindow(nID, bOnlyPerm))
            return found;
    }
    return nullptr;
}

// Each child gets the message before its own descendants do. With bDeep false only the direct
// children are reached.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm) const
{
    // The children as they are now: a handler may create or destroy windows.
    std::vector<HWND> children;
    for (HWND child = ::win::GetTopWindow(m_hWnd); child; child = ::win::GetNextWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    for (HWND child : children) {
        // The handler of an earlier sibling may have destroyed this window after the list was
        // taken.
        if (!::win::IsWindow(child))
            continue;
        // Permanent objects are called directly, without going through SendMessage. A child that
        // has none does not get the message, but its own children are still visited below when
        // bDeep is set.
        if (bOnlyPerm) {
            if (CWnd* wnd = FromHandlePermanent(child))
                AfxCallWndProc(wnd, child, message, wParam, lParam);
        } else {
            ::win::SendMessage(child, message, wParam, lParam);
        }
        // Asked a second time because the message just delivered may have destroyed the child
        // itself.
        if (bDeep && ::win::IsWindow(child))
            FromHandle(child)->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    // A null new parent makes the desktop the parent. The result is the previous parent.
    return FromHandle(::win::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}

CWnd* CWnd::GetOwner() const
{
    // A child window has no owner in the platform's sense, so its parent answers instead.
    if (HWND owner = ::win::GetWindow(m_hWnd, GW_OWNER))
        return FromHandle(owner);
    return GetParent();
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const
{
    return FromHandle(::win::ChildWindowFromPoint(m_hWnd, point));
}

CWnd* CWnd::WindowFromPoint(POINT point)
{
    return FromHandle(::win::WindowFromPoint(point));
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::win::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    // A null pMenu removes the window's menu bar. The menu that was there is not destroyed by
    // this.
    return ::win::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr);
}

void CWnd::DrawMenuBar()
{
    ::win::DrawMenuBar(m_hWnd);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::win::GetSystemMenu(m_hWnd, bRevert));
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::win::SendMessage(m_hWnd, WM_SETFONT, WPARAM(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::win::SendMessage(m_hWnd, WM_GETFONT, 0, 0)));
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(
        ::win::SendMessage(m_hWnd, WM_SETICON, bBigIcon ? 1 : 0, reinterpret_cast<LPARAM>(hIcon)));
}

// Bits are removed first and added second, so a bit named in both ends up set: style 5 with 4
// removed and 2 added becomes 3. FALSE means that the style already had the wanted value and
// nothing was done.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD style = GetStyle();
    DWORD changed = (style & ~dwRemove) | dwAdd;
    if (changed == style)
        return FALSE;
    ::win::SetWindowLong(m_hWnd, GWL_STYLE, LONG(changed));
    // The system caches frame data, so a changed border or caption shows only after
    // SWP_FRAMECHANGED. With nFlags 0 that step is left to the caller.
    if (nFlags)
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD style = GetExStyle();
    DWORD changed = (style & ~dwRemove) | dwAdd;
    if (changed == style)
        return FALSE;
    ::win::SetWindowLong(m_hWnd, GWL_EXSTYLE, LONG(changed));
    // As in ModifyStyle, the frame is recalculated only when nFlags is nonzero; the window's size,
    // place and Z order stay as they are.
    if (nFlags)
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | nFlags);
    return TRUE;
}

// The result is the previous position of the scroll box.
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    return ::win::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

int CWnd::GetScrollPos(int nBar) const
{
    return ::win::GetScrollPos(m_hWnd, nBar);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    ::win::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

BOOL CWnd::SetScrollInfo(int nBar, SCROLLINFO* lpScrollInfo, BOOL bRedraw)
{
    return ::win::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw) != 0;
}

BOOL CWnd::GetScrollInfo(int nBar, SCROLLINFO* lpScrollInfo, UINT nMask) const
{
    // Overwrites whatever mask the caller had put in the structure; nMask alone decides which
    // fields are filled in.
    lpScrollInfo->fMask = nMask;
    return ::win::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    ::win::ShowScrollBar(m_hWnd, int(nBar), bShow);
}

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    ::win::DragAcceptFiles(m_hWnd, bAccept);
}

BOOL CWnd::FlashWindow(BOOL bInvert)
{
    return ::win::FlashWindow(m_hWnd, bInvert);
}

// ---- Control bar layout --------------------------------------------------------------------------

void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect)
{
    // lpRect is in the parent's client coordinates, as a child's position is when it is set. The
    // current rectangle comes in screen coordinates and is converted before the two are compared.
    HWND parent = ::win::GetParent(hWnd);
    CRect old;
    ::win::GetWindowRect(hWnd, &old);
    ::win::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&old), 2);
    // A window already in place stays out of the batch, which spares it a needless move.
    if (old == *lpRect)
        return;
    // DeferWindowPos may return a different handle, so the result must replace the old one. On
    // failure it is null, and later calls with the same layout then move nothing. A query carries
    // a null handle from the start.
    if (lpLayout->hDWP)
        lpLayout->hDWP = ::win::DeferWindowPos(lpLayout->hDWP, hWnd, nullptr, lpRect->left, lpRect->top,
                                               lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                                               SWP_NOACTIVATE | SWP_NOZORDER);
}

// Lays out the control bars around the client area and gives the rest to one window. Each bar
// receives the address of the same layout in WM_SIZEPARENT, so what one takes from layout.rect is
// gone for the next. If a bar takes 30 from the top of (0, 0, 400, 300), the next one sees (0, 30,
// 400, 300).
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout;
    layout.bStretch = bStretch;
    if (lpRectClient)
        layout.rect = *lpRectClient;
    else
        GetClientRect(&layout.rect);
    // The 8 is only a starting capacity; the batch grows when more windows are deferred. A query
    // opens no batch, so a bar that positions itself through AfxRepositionWindow stays where it
    // is.
    layout.hDWP = nFlags == reposQuery ? nullptr : ::win::BeginDeferWindowPos(8);
    HWND leftOver = nullptr;
    // Children are asked in Z order, so that order decides which bar takes its space first.
    for (HWND child = ::win::GetTopWindow(m_hWnd); child; child = ::win::GetNextWindow(child, GW_HWNDNEXT)) {
        UINT id = UINT(::win::GetDlgCtrlID(child));
        // Tested before the range, so the leftover window is never treated as a bar even if its id
        // lies between nIDFirst and nIDLast.
        if (id == nIDLeftOver)
            leftOver = child;
        else if (id >= nIDFirst && id <= nIDLast && FromHandlePermanent(child))
            ::win::SendMessage(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    // Returning here skips no cleanup, since a query has no batch to end.
    if (nFlags == reposQuery) {
        if (lpRectParam)
            *lpRectParam = layout.rect;
        return;
    }
    // Here lpRectParam holds four margins, not a rectangle: margins of 2 shrink (0, 30, 400, 300)
    // to (2, 32, 398, 298).
    if (nFlags == reposExtra && lpRectParam) {
        layout.rect.left += lpRectParam->left;
        layout.rect.top += lpRectParam->top;
        layout.rect.right -= lpRectParam->right;
        layout.rect.bottom -= lpRectParam->bottom;
    }
    if (nIDLeftOver && leftOver) {
        CWnd* wnd = FromHandle(leftOver);
        // The remaining space is taken as the client area wanted, so it is grown by the window's
        // borders before the window is placed.
        wnd->CalcWindowRect(&layout.rect);
        AfxRepositionWindow(&layout, leftOver, &layout.rect);
    }
    // Applies the collected moves together. The handle is null when the batch could not be opened
    // or a deferral failed.
    if (layout.hDWP)
        ::win::EndDeferWindowPos(layout.hDWP);
}

} // namespace win
