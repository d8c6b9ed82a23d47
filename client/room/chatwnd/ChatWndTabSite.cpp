/*
 * Carries out the tab host's requests on the chat window itself; activation and layout are skipped
 * while that window has no handle.
 */
#include "client/room/chatwnd/ChatWndTabSite.h"

#include "client/room/chatwnd/CChatWnd.h"

win::CWnd* ChatWndTabSite::GetChatWindow()
{
    return &m_window;
}

void ChatWndTabSite::ActivateChatWindow()
{
    if (m_window.m_hWnd)
        m_window.SetActiveWindow();
}

void ChatWndTabSite::SetRoomMode(int mode)
{
    m_window.SetRoomMode(mode, FALSE);
}

void ChatWndTabSite::RecalcChatLayout()
{
    if (m_window.m_hWnd)
        m_window.RecalcLayout();
}
