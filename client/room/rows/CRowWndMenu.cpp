// The row strip's messages: sizing, closing, the row menu and its commands, and its release.

#include "client/core/commands/CommandIds.h"
#include "client/room/members/CMember.h"
#include "client/room/occupants/IAvatarSite.h"
#include "client/room/occupants/IOccupantSite.h"
#include "client/room/occupants/ResourcePopup.h"
#include "client/room/rows/CRowWnd.h"
#include "client/room/rows/RowStripIds.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"

void CRowWnd::OnSize(win::UINT type, int cx, int cy)
{
    win::CWnd::OnSize(type, cx, cy);
    SetSeatWidth(cx);
    // The strip stays 4 pixels taller than its cells, so wider cells are not cut off; the chat
    // window's side pane reads the height back after giving the width.
    if (const int height = seatHeight + kStripExtraHeight; cy != height)
        SetWindowPos(nullptr, 0, 0, cx, height, win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    if (avatars.ShowMyRow())
        ShowRow(true);
}

void CRowWnd::OnClose()
{
    ShowRow(false);
}

void CRowWnd::OnRButtonDown(win::UINT, win::CPoint point)
{
    ShowRowMenu(point);
}

void CRowWnd::ShowRowMenu(win::CPoint point)
{
    const auto [menu, popup] = LoadResourcePopup(rowstrip::kRowMenu);
    if (!menu)
        return;
    // The seat map offers Speak Loud on the same menu; the strip never does.
    win::DeleteMenu(popup, kCmdSpeakLoud, win::MF_BYCOMMAND);
    trackedMenu = menu;
    win::CRect window;
    GetWindowRect(&window);
    win::TrackPopupMenu(popup, win::TPM_LEFTALIGN | win::TPM_RIGHTBUTTON, window.left + point.x,
                        window.top + point.y, 0, m_hWnd, nullptr);
    // Release may have closed the menu already: then it is gone and the strip goes now.
    if (trackedMenu == menu)
        win::DestroyMenu(menu);
    trackedMenu = nullptr;
    if (releasePending)
        delete this;
}

win::BOOL CRowWnd::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    switch (win::LOWORD(wParam)) {
    case kCmdLeaveRow:
        // Out of the row, back into the room.
        if (auto* myself = dynamic_cast<CMember*>(rowGroup.localMember()))
            myself->RequestReposition();
        return TRUE;
    case kCmdRowQuiet:
        return TRUE;
    default:
        return win::CWnd::OnCommand(wParam, lParam);
    }
}

void CRowWnd::Release()
{
    if (!trackedMenu) {
        delete this;
        return;
    }
    releasePending = true;
    Reparent();
    const win::HMENU menu = trackedMenu;
    trackedMenu = nullptr;
    win::DestroyMenu(menu); // ends the tracking; ShowRowMenu deletes the strip
}

void CRowWnd::Reparent()
{
    win::CWnd* chat = occupants.GetChatWindow();
    if (trackedMenu && m_hWnd && chat && chat->m_hWnd && win::IsWindow(chat->m_hWnd))
        SetParent(chat);
}
