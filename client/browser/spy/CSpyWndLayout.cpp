// The page frame's layout: the content area the room places its windows in, the child browser
// frame below the status picture, the location bar beside it, the adopted windows and the
// Participate button.
#include "client/browser/spy/CSpyWnd.h"

#include "client/browser/frames/CBrowserWnd.h"
#include "client/browser/spy/CLocationBar.h"
#include "client/browser/spy/ISpyWndSite.h"
#include "client/core/settings/IAppState.h"
#include "platform/framework/CRect.h"
#include "platform/user/core/WinUser.h"

#include <algorithm>

using namespace win;

void CSpyWnd::RecalcLayout(BOOL)
{
    // The size handler alone places the frame's windows.
}

void CSpyWnd::OnSize(UINT, int, int)
{
    Layout();
}

int CSpyWnd::StatusPictureHeight()
{
    // The picture may have been destroyed without telling the frame.
    if (m_corner && !::win::IsWindow(m_corner))
        m_corner = nullptr;
    if (!m_corner)
        return 0;
    RECT rect{};
    ::win::GetWindowRect(m_corner, &rect);
    return rect.bottom - rect.top;
}

void CSpyWnd::HoldCornerWindow(CWnd* window)
{
    m_corner = window && window->m_hWnd ? window->m_hWnd : nullptr;
    if (m_corner) {
        window->SetParent(this);
        ::win::SetWindowPos(m_corner, nullptr, 0, 0, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    Layout();
}

void CSpyWnd::Layout()
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    const int statusHeight = StatusPictureHeight();
    m_contentX = 0;
    m_contentY = statusHeight;
    m_contentWidth = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    m_contentHeight =
        std::max(0, int(client.Height()) - statusHeight - int(client.top) - GetSystemMetrics(SM_CYHSCROLL));
    if (LiveBrowserFrame() && m_view) {
        m_foreign.Layout();
        if (m_browserFrame->m_hWnd)
            m_browserFrame->SetWindowPos(nullptr, client.left, client.top + statusHeight, client.Width(),
                                         std::max(0, int(client.Height()) - statusHeight),
                                         SWP_NOZORDER | SWP_NOACTIVATE);
        if (m_locationBar) {
            RECT status{};
            if (m_corner)
                ::win::GetWindowRect(m_corner, &status);
            m_locationBar->Layout(status.right - status.left, statusHeight, client.Width());
        }
        UpdateParticipateButton();
    }
    if (m_site && m_state.IsRunning())
        m_site->LayoutMemberWindows();
    if (m_viewResized)
        m_viewResized();
}

void CSpyWnd::GetViewSize(int& cx, int& cy) const
{
    cx = m_contentWidth;
    cy = m_contentHeight;
}

void CSpyWnd::GetViewOrigin(int& x, int& y) const
{
    x = m_contentX;
    y = m_contentY;
}

void CSpyWnd::UpdateParticipateButton()
{
    if (!m_participate.m_hWnd || !m_site)
        return;
    if (!m_site->IsAuditorium() || !m_site->IsEventQuestionOpen()) {
        m_participate.SetBlinking(0);
        return;
    }
    m_participate.SetBlinking(1);
    CRect frame;
    GetClientRect(&frame);
    CRect button;
    m_participate.GetWindowRect(&button);
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    // Too low a frame shows the scroll bars' arrows, not the button.
    if (frame.Height() - button.Height() < 2 * arrow + 10) {
        m_participate.ShowWindow(SW_HIDE);
        return;
    }
    m_participate.SetWindowPos(nullptr, frame.right - button.Width() - GetSystemMetrics(SM_CXVSCROLL) - 5,
                               frame.bottom - button.Height() - arrow - 5, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- foreign windows ----

void CSpyWnd::AdoptWindow(HWND window, bool adopt)
{
    m_foreign.Adopt(window, adopt);
}

void CSpyWnd::ShowForeignWindow(HWND window, bool show)
{
    m_foreign.Show(window, show);
}

HWND CSpyWnd::PageWindow()
{
    // The child frame goes with its view: a view hidden alone would leave its frame over the
    // adopted window.
    if (LiveBrowserFrame() && m_view)
        return m_browserFrameWindow;
    return m_view ? m_view->GetSafeHwnd() : nullptr;
}

HWND CSpyWnd::LocationBarWindow()
{
    return m_locationBar ? m_locationBar->GetSafeHwnd() : nullptr;
}

void CSpyWnd::ShowStatusPicture(bool show)
{
    if (m_corner && ::win::IsWindow(m_corner))
        ::win::ShowWindow(m_corner, show ? SW_SHOW : SW_HIDE);
}
