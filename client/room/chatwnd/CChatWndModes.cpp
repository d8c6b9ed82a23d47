// The chat window's room modes: the menus at position 4, the top bar, the people manager's tool
// bar; the top menus inserted and deleted by position; the tool-button row and its room button
// pictures; the menus as they open and the drag by the menu bar; the browser view in use.
#include "client/room/chatwnd/CChatWnd.h"

#include "client/browser/spy/CSpyWnd.h"
#include "client/browser/view/CBrowser.h"
#include "client/room/chatwnd/CPplManager.h"
#include "client/room/chatwnd/IChatWndSite.h"
#include "client/room/tabrows/CDragTabRow.h"
#include "client/room/tabrows/CTabRowBar.h"
#include "client/room/tabs/CChatTabHost.h"
#include "platform/framework/CMenu.h"

#include <string>

void CChatWnd::SetRoomMode(int mode, win::BOOL repaint)
{
    m_roomMode = mode;
    if (m_tabHost)
        m_tabHost->SetRoomPageKind(mode, repaint);
    const bool auditorium = mode == kAuditoriumRoom;
    const bool game = mode == kGameRoom;
    if (auditorium == m_auditoriumMode && game == m_gameMode)
        return;

    if (CPplManager* people = GetPeopleManager())
        people->ShowToolBar(auditorium || game);

    if (auditorium != m_auditoriumMode) {
        m_auditoriumMode = auditorium;
        if (auditorium) {
            if (m_topBar && m_topBar->m_hWnd)
                m_topBar->ShowWindow(win::SW_HIDE);
            // Both stand at position 4, one after the other.
            DeleteTopMenu(kToursMenu);
            DeleteTopMenu(kGamesMenu);
            InsertTopMenu(kAuditoriumMenu);
        } else {
            if (m_topBar && m_topBar->m_hWnd)
                m_topBar->ShowWindow(win::SW_SHOW);
            DeleteTopMenu(kAuditoriumMenu);
            InsertTopMenu(kGamesMenu);
            InsertTopMenu(kToursMenu);
        }
    }
    if (game != m_gameMode) {
        m_gameMode = game;
        if (m_topBar && m_topBar->m_hWnd) {
            if (game)
                m_topBar->ShowWindow(win::SW_HIDE);
            else if (!m_auditoriumMode)
                m_topBar->ShowWindow(win::SW_SHOW);
        }
    }
    if (m_hWnd) {
        DrawMenuBar();
        RecalcLayout();
    }
}

win::UINT CChatWnd::TopMenuPosition(win::UINT menuId)
{
    if (menuId != kReturnMenu)
        return kTopMenuPosition;
    return m_site.IsAuditoriumPlace() ? kReturnMenuPositionAuditorium : kReturnMenuPosition;
}

void CChatWnd::InsertTopMenu(win::UINT menuId)
{
    win::CMenu* bar = m_hWnd ? GetMenu() : nullptr;
    win::CMenu loaded;
    if (!bar || !loaded.LoadMenu(menuId))
        return;
    win::CMenu* popup = loaded.GetSubMenu(0);
    if (popup) {
        const std::string text = loaded.GetMenuString(0, win::MF_BYPOSITION);
        const win::HMENU handle = popup->GetSafeHmenu();
        // Taken out of the loaded menu, the popup belongs to the bar from now on.
        loaded.RemoveMenu(0, win::MF_BYPOSITION);
        bar->InsertMenu(TopMenuPosition(menuId), win::MF_BYPOSITION | win::MF_POPUP,
                        reinterpret_cast<win::UINT_PTR>(handle), text.c_str());
    }
    loaded.DestroyMenu();
}

void CChatWnd::DeleteTopMenu(win::UINT menuId)
{
    if (win::CMenu* bar = m_hWnd ? GetMenu() : nullptr)
        bar->DeleteMenu(TopMenuPosition(menuId), win::MF_BYPOSITION);
}

CTabRowBase* CChatWnd::GetToolBarRow()
{
    if (m_auditoriumMode || m_gameMode) {
        CPplManager* people = GetPeopleManager();
        return people ? people->GetToolBar() : nullptr;
    }
    if (!m_specialButton)
        return nullptr;
    // The special buttons are always on the first of the top bar's rows.
    return m_specialRow == 0 ? m_toolRow.get() : nullptr;
}

void CChatWnd::GetEnterButtonPictures(int32_t& hot, int32_t& normal, int32_t& disabled,
                                      int32_t& pressed) const
{
    ReadRoomButtonPictures(0, hot, normal, disabled, pressed);
}

void CChatWnd::GetLeaveButtonPictures(int32_t& hot, int32_t& normal, int32_t& disabled,
                                      int32_t& pressed) const
{
    ReadRoomButtonPictures(4, hot, normal, disabled, pressed);
}

void CChatWnd::ReadRoomButtonPictures(size_t first, int32_t& hot, int32_t& normal, int32_t& disabled,
                                      int32_t& pressed) const
{
    hot = m_roomButtonPictures[first];
    normal = m_roomButtonPictures[first + 1];
    disabled = m_roomButtonPictures[first + 2];
    pressed = m_roomButtonPictures[first + 3];
}

void CChatWnd::AdaptMenu(win::CMenu* popup, win::UINT index)
{
    m_menuAdapter.Adapt(popup->GetSafeHmenu(), index, /*systemMenu=*/false);
}

void CChatWnd::OnInitMenuPopup(win::CMenu* pPopupMenu, win::UINT nIndex, win::BOOL bSysMenu)
{
    if (!bSysMenu && pPopupMenu)
        AdaptMenu(pPopupMenu, nIndex);
    m_menuOpened = true;
    win::CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

void CChatWnd::OnNcLButtonDown(win::UINT nHitTest, win::CPoint point)
{
    win::CFrameWnd::OnNcLButtonDown(nHitTest, point);
    if (nHitTest != win::HTMENU)
        return;
    // The click that ended a popup menu is not the start of a drag.
    if (m_menuOpened) {
        m_menuOpened = false;
        return;
    }
    if ((GetStyle() & win::WS_CAPTION) != win::WS_CAPTION)
        SendMessage(win::WM_NCLBUTTONDOWN, win::HTCAPTION, win::MAKELPARAM(point.x, point.y));
}

win::CWnd* CChatWnd::GetBrowserView()
{
    if (m_roomMode != 0)
        return m_site.GetBrowserFrameView();
    CSpyWnd* page = GetSpyWnd();
    return page ? page->GetView() : nullptr;
}
