/*
 * Holds the page area of the chat window: a plain white child view, the address it stands for, and
 * an optional window in the top left corner. Opening an address stores it and steps the level
 * meter and the banner through a load. The corner window's height becomes the frame's top border,
 * and the frame's layout then fits the view below it. Size messages pass through the frame before
 * the resize callback is called.
 */
#include "client/room/chatwnd/CSpyWnd.h"

#include "client/room/bars/CBannerWnd.h"
#include "client/room/bars/CLevelMeter.h"
#include "platform/framework/CRect.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"

using win::CFrameWnd;

IMPLEMENT_DYNCREATE(CSpyWnd, CFrameWnd)

namespace {

constexpr int kLoadStarted = 0;
constexpr int kLoadFinished = 100;

} // namespace

void CSpyWnd::SetProgressWindows(CLevelMeter* meter, CBannerWnd* banner)
{
    // The frame does not own these two windows and uses the pointers at each load, so they must
    // stay valid or be replaced with null. Either may be null.
    m_meter = meter;
    m_banner = banner;
}

void CSpyWnd::GetViewSize(int& cx, int& cy) const
{
    // Both stay 0 once CloseView has destroyed the view.
    cx = cy = 0;
    if (!m_view.m_hWnd)
        return;
    win::CRect client;
    m_view.GetClientRect(&client);
    cx = client.Width();
    cy = client.Height();
}

void CSpyWnd::GetViewOrigin(int& x, int& y) const
{
    // The plain view never scrolls.
    x = y = 0;
}

void CSpyWnd::SetLocation(const std::string& address, int /*flag*/)
{
    // Only the address is recorded; unlike OpenUrl, this does not touch the meter or the banner.
    m_pageUrl = address;
}

void CSpyWnd::OpenUrl(const std::string& address)
{
    m_pageUrl = address;
    LoadPage();
}

void CSpyWnd::CloseView()
{
    if (m_view.m_hWnd)
        m_view.DestroyWindow();
}

void CSpyWnd::HoldCornerWindow(win::CWnd* window)
{
    // The handle is kept instead of the pointer, so PlaceCornerWindow can ask Windows whether the
    // window still exists. Passing null, or an object without a window, gives the space back to
    // the view.
    m_corner = window && window->m_hWnd ? window->m_hWnd : nullptr;
    if (m_corner)
        window->SetParent(this);
    PlaceCornerWindow();
}

void CSpyWnd::PlaceCornerWindow()
{
    // The window may have been destroyed without telling the frame.
    if (m_corner && !win::IsWindow(m_corner))
        m_corner = nullptr;
    int height = 0;
    if (m_corner) {
        win::RECT rect{};
        win::GetWindowRect(m_corner, &rect);
        height = rect.bottom - rect.top;
        win::SetWindowPos(m_corner, nullptr, 0, 0, 0, 0,
                          win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE | win::SWP_SHOWWINDOW);
    }
    // The layout runs only when the height changes. A corner window 60 high sets the border to 60
    // and the view starts 60 lower; once that window is gone, the next call sets 0 and the view
    // moves up.
    if (m_rectBorder.top == height)
        return;
    m_rectBorder.top = height;
    RecalcLayout();
}

void CSpyWnd::LoadPage()
{
    // Both steps run within this call: 0 lets the banner move, then 100 holds it still. Each step
    // is recorded even when there is no meter or banner.
    for (const int value : {kLoadStarted, kLoadFinished}) {
        meterValues.push_back(value);
        if (m_meter && m_meter->m_hWnd)
            m_meter->SetValue(value);
        const bool hold = value == kLoadFinished;
        bannerHolds.push_back(hold);
        if (m_banner)
            m_banner->Animate(0, hold ? TRUE : FALSE);
    }
}

win::BOOL CSpyWnd::OnCreateClient(win::LPCREATESTRUCT /*lpcs*/, win::CCreateContext* /*pContext*/)
{
    // The frame's own painting must not cover the windows it holds.
    ModifyStyle(0, win::WS_CLIPCHILDREN);
    static const win::LPCSTR viewClass =
        win::AfxRegisterWndClass(0, win::LoadCursor(nullptr, win::IDC_ARROW),
                                 static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
    // The empty rectangle is enough because AFX_IDW_PANE_FIRST marks the view as the pane that the
    // frame's layout stretches over the remaining client area.
    return m_view.CreateEx(0, viewClass, "", win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPCHILDREN,
                           win::CRect(), this, win::AFX_IDW_PANE_FIRST);
}

win::BOOL CSpyWnd::OnWndMsg(win::UINT message, win::WPARAM wParam, win::LPARAM lParam, win::LRESULT* pResult)
{
    if (message == win::WM_QUERYNEWPALETTE)
        ++paletteQueries;
    else if (message == win::WM_PALETTECHANGED)
        ++paletteChanges;
    // The frame handles the message first, so the view already has its new size when the callback
    // measures it. Once the view is destroyed the callback is no longer called.
    const win::BOOL handled = win::CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
    if (message == win::WM_SIZE && m_viewResized && m_view.m_hWnd)
        m_viewResized();
    return handled;
}
