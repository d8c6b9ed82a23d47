/*
 * Turns requests from member and group objects into calls on the chat window or the application.
 * The page methods ask m_chat for its window anew at each call and drop the request when there is
 * none, so nothing is queued for a window made later. The pages to open are named by id, with a
 * name or title where one is needed, while closing a member's page passes the element itself.
 */
#include "client/app/avatarsites/ProgramElementChat.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/place/ChatWindowMessages.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "lib/zx/place/ZxGroup.h"
#include "platform/controls/MessageBox.h"
#include "platform/user/wm/WinUserWm.h"

void ProgramElementChat::OpenGamePage(ZxGroup& group)
{
    if (CChatWnd* window = m_chat.Window())
        window->OpenGamePage(group.id());
}

void ProgramElementChat::OpenTourPage(ZxGroup& group)
{
    if (CChatWnd* window = m_chat.Window())
        window->OpenTourPage(group.id());
}

void ProgramElementChat::OpenConversationPage(ZxGroup& group, const std::string& title)
{
    if (CChatWnd* window = m_chat.Window())
        window->OpenPairPage(group.id(), title);
}

void ProgramElementChat::OpenStagePage(ZxElement& container)
{
    if (CChatWnd* window = m_chat.Window())
        window->OpenStagePage(container.id());
}

void ProgramElementChat::OpenRowPage(ZxGroup& row)
{
    if (CChatWnd* window = m_chat.Window())
        window->OpenRowPage(row.id(), row.name());
}

void ProgramElementChat::CloseMemberPage(ZxElement& element)
{
    if (CChatWnd* window = m_chat.Window())
        window->CloseMemberPage(element);
}

int ProgramElementChat::GetSelectedPageType()
{
    // Asked of m_chat itself, not of its window, so this works without the null test the page
    // methods need.
    return m_chat.SelectedPageType();
}

void ProgramElementChat::PostRoomFull()
{
    // Posted, not sent: the call returns before the chat window handles the message.
    win::PostMessage(m_app.ChatView().GetChatWindow(), kWmShowPlaceWindow, 0, 0);
}

void ProgramElementChat::Beep()
{
    win::MessageBeep(win::MB_ICONEXCLAMATION);
}

void ProgramElementChat::PostBox(const std::string& prefix, const std::string& message)
{
    // The 1 sets this box apart from PostInfoBox's, which passes 0; ShowBox passes 1 as well.
    m_app.PostMessageText(1, CRarozedApp::JoinBoxText(prefix, message));
}

void ProgramElementChat::PostInfoBox(const std::string& text)
{
    m_app.PostMessageText(0, text);
}

void ProgramElementChat::ShowBox(const std::string& text)
{
    m_app.ShowMessageText(1, text);
}
