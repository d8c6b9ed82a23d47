// The occupant window's pointer: the name bubble on rest, the drag on the left button, the
// context menu on the right one.

#include "client/room/occupants/CZxWnd.h"
#include "client/room/occupants/IOccupantSite.h"
#include "client/room/roomapp/IRoomApp.h"
#include "widgets/CNameBubble.h"

void CZxWnd::EndTracking()
{
    tracker->End();
    if (captured && m_hWnd && win::GetCapture() == m_hWnd)
        win::ReleaseCapture();
    captured = false;
    if (bubbleShown)
        if (CNameBubble* bubble = app.GetNameBubble())
            bubble->Cancel();
    bubbleShown = false;
}

void CZxWnd::ShowNameBubble()
{
    win::CRect window;
    GetWindowRect(&window);
    bubbleX = window.left;
    bubbleY = window.bottom;
    if (CNameBubble* bubble = app.GetNameBubble())
        bubble->ShowFor(bubbleX, bubbleY, GetName(), -1);
    bubbleShown = true;
    // The capture tells when the pointer leaves the window.
    SetCapture();
    captured = true;
}

void CZxWnd::OnMouseMove(win::UINT, win::CPoint point)
{
    if (destroyPending)
        return;
    if (tracker->IsDragging()) {
        tracker->Move(point.x, point.y);
        return;
    }
    if (win::GetCapture() != m_hWnd) {
        if (!bubbleShown)
            ShowNameBubble();
        return;
    }
    win::POINT at = point;
    ClientToScreen(&at);
    if (win::WindowFromPoint(at) != m_hWnd)
        EndTracking();
}

void CZxWnd::OnLButtonDown(win::UINT flags, win::CPoint point)
{
    SetFocus();
    EndTracking();
    // Without the own avatar in the room a press does nothing at all.
    if (!occupants.IsOwnAvatarPlaced())
        return;
    if (draggable)
        tracker->Begin(point.x, point.y);
    win::CWnd::OnLButtonDown(flags, point);
}

void CZxWnd::OnLButtonUp(win::UINT flags, win::CPoint point)
{
    if (bubbleShown)
        return;
    const win::HWND self = m_hWnd;
    if (tracker->IsDragging()) {
        tracker->Drop(point.x, point.y);
        // The drop may have ended the window and its object.
        if (win::CWnd::FromHandlePermanent(self) != this)
            return;
    }
    win::CWnd::OnLButtonUp(flags, point);
}

void CZxWnd::OnRButtonDown(win::UINT, win::CPoint point)
{
    if (tracker->IsDragging() || !occupants.IsOwnAvatarPlaced())
        return;
    EndTracking();
    ShowContextMenu(point.x, point.y, win::TPM_LEFTALIGN | win::TPM_RIGHTBUTTON);
}

void CZxWnd::OnCancelMode()
{
    win::CWnd::OnCancelMode();
    EndTracking();
}

void CZxWnd::OnKillFocus(win::CWnd* newWnd)
{
    win::CWnd::OnKillFocus(newWnd);
    EndTracking();
}
