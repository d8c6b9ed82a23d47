#include "client/room/chatwnd/CChatSplitter.h"

#include "client/room/chatwnd/IWindowLayoutHost.h"
#include "platform/framework/CRect.h"
#include "platform/user/core/WinUser.h"

#include <algorithm>

void CChatSplitter::OnSize(win::UINT nType, int cx, int cy)
{
    win::CSplitterWnd::OnSize(nType, cx, cy);
    if (nType == win::SIZE_MINIMIZED || !GetParent())
        return;
    win::CRect place;
    GetWindowRect(&place);
    GetParent()->ScreenToClient(&place);
    const int top = m_host.GetTopBarHeight();
    if (place.top == top)
        return;
    // The bottom stays where it is; the top moves to the bar's bottom edge.
    SetWindowPos(nullptr, place.left, top, place.Width(), std::max(0, int(place.bottom) - top),
                 win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

void CChatSplitter::OnMouseMove(win::UINT nFlags, win::CPoint point)
{
    // The release of a drag comes through here too, after the button is up.
    if ((nFlags & win::MK_LBUTTON) || win::GetCapture() == m_hWnd) {
        win::CRect client;
        GetClientRect(&client);
        if (point.x > client.Width() - kMinPeopleWidth)
            return;
    }
    win::CSplitterWnd::OnMouseMove(nFlags, point);
}
