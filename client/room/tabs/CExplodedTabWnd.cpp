/*
 * Frames a torn-off page: it keeps the page filling the client area, hands it the focus and turns
 * a close into closing or docking. The window is a member of the page it refers to, so the page's
 * own window must be moved out before this one is destroyed.
 */
#include "client/room/tabs/CExplodedTabWnd.h"

#include "client/room/tabs/CChatTabHost.h"
#include "client/room/tabs/CChatTabPage.h"
#include "platform/gdi/WinGdi.h"

win::LPCSTR CExplodedTabWnd::WindowClass()
{
    // The chat window's icon 128 joins the class when the chat window brings it.
    static const win::LPCSTR name =
        win::AfxRegisterWndClass(win::CS_HREDRAW | win::CS_VREDRAW, nullptr,
                                 static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)), nullptr);
    return name;
}

win::BOOL CExplodedTabWnd::Create(const win::RECT& rect, win::CWnd* chatWindow)
{
    return CreateEx(0, WindowClass(), page.title.c_str(), win::WS_OVERLAPPEDWINDOW, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    chatWindow ? chatWindow->GetSafeHwnd() : nullptr, nullptr);
}

// The base handler is not called, so closing does not by itself destroy the window.
void CExplodedTabWnd::OnClose()
{
    if (page.pageType == CChatTabPage::kImPage) {
        if (page.host)
            page.host->ClosePageById(page.tag);
        return;
    }
    // Docked as the member would dock it, through the page's own Make Tab button.
    const int button =
        page.pageType == CChatTabPage::kBroadcastPage ? kBroadcastMakeTabButton : kMakeTabButton;
    if (win::CWnd* makeTab = page.GetDlgItem(button)) {
        // The press is sent and so handled at once; the release is posted, so the click completes
        // after this handler has returned. Position 0 is the button's own corner, inside it, as a
        // click requires.
        makeTab->SendMessage(win::WM_LBUTTONDOWN, win::MK_LBUTTON, 0);
        makeTab->PostMessage(win::WM_LBUTTONUP, 0, 0);
    }
}

void CExplodedTabWnd::OnDestroy()
{
    // WM_DESTROY reaches a parent before its children, so there is still time to save the page. A
    // page already docked has another parent and is left alone.
    if (page.GetSafeHwnd() && page.GetParent() == this) {
        page.ShowWindow(win::SW_HIDE);
        page.SetParent(page.host ? page.host->parentPane : nullptr);
        page.SetExploded(false);
    }
    win::CWnd::OnDestroy();
}

void CExplodedTabWnd::OnSetFocus(win::CWnd* /*oldWnd*/)
{
    page.SetAttention(false);
    page.FocusInput();
    if (page.host)
        page.host->SetTabMark(&page, false);
}

void CExplodedTabWnd::OnSize(win::UINT type, int cx, int cy)
{
    win::CWnd::OnSize(type, cx, cy);
    // Minimising would shrink the page to nothing, and a page not living here must keep its host's
    // layout.
    if (type == win::SIZE_MINIMIZED || !page.GetSafeHwnd() || page.GetParent() != this)
        return;
    page.MoveToRect(win::CRect(0, 0, cx, cy));
}
