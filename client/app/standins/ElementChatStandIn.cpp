/*
 * Carries what happens to the place's elements into the chat window: opening and closing pages,
 * chat lines, status text, balloons and message boxes. The page and text calls ask the holder for
 * the window each time and do nothing while there is none. Balloons go to the program's balloon
 * part and boxes to the application, so those do not depend on that test.
 */
#include "client/app/standins/ElementChatStandIn.h"

#include "client/app/avatarsites/ProgramBalloons.h"
#include "client/app/chatsites/ProgramChatWindow.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/place/ChatWindowMessages.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/controls/MessageBox.h"
#include "platform/user/wm/WinUserWm.h"

// The page is opened by the group's id, so the window is not handed the group object itself.
void ElementChatStandIn::OpenGamePage(ZxGroup& group)
{
    if (CChatWnd* window = m_chat.Window())
        window->OpenGamePage(group.id());
}

void ElementChatStandIn::OpenTourPage(ZxGroup& group)
{
    if (CChatWnd* window = m_chat.Window())
        window->OpenTourPage(group.id());
}

// A conversation is a pair page in the chat window; its title comes from the caller, unlike a row
// page, which takes the row's own name.
void ElementChatStandIn::OpenConversationPage(ZxGroup& group, const std::string& title)
{
    if (CChatWnd* window = m_chat.Window())
        window->OpenPairPage(group.id(), title);
}

void ElementChatStandIn::OpenStagePage(ZxElement& container)
{
    if (CChatWnd* window = m_chat.Window())
        window->OpenStagePage(container.id());
}

void ElementChatStandIn::OpenRowPage(ZxGroup& row)
{
    if (CChatWnd* window = m_chat.Window())
        window->OpenRowPage(row.id(), row.name());
}

// Hands over the element itself, where the opening calls pass its id.
void ElementChatStandIn::CloseMemberPage(ZxElement& element)
{
    if (CChatWnd* window = m_chat.Window())
        window->CloseMemberPage(element);
}

int ElementChatStandIn::GetSelectedPageType()
{
    // No window test here: the holder is asked directly and gives the answer itself.
    return m_chat.SelectedPageType();
}

void ElementChatStandIn::ShowChatLine(uint32_t elementId, ZxMember& sender, const std::string& text)
{
    if (CChatWnd* window = m_chat.Window())
        window->ShowChatLine(elementId, sender, text);
}

void ElementChatStandIn::SetStatusText(const std::string& text)
{
    if (CChatWnd* window = m_chat.Window())
        window->SetStatusText(text, FALSE);
}

void ElementChatStandIn::PostRoomFull()
{
    // Posted, not sent, so this returns at once and the chat window handles the message later from
    // its queue. The caller must not expect the place window to be up on return.
    win::PostMessage(m_app.ChatView().GetChatWindow(), kWmShowPlaceWindow, 0, 0);
}

void ElementChatStandIn::AddBalloon(ZxMember& speaker, BalloonAnchor anchor, int lifetime,
                                    const std::string& text, const std::string& gesture)
{
    m_balloons.AddBalloon(speaker, anchor, lifetime, text, gesture);
}

void ElementChatStandIn::Beep()
{
    win::MessageBeep(win::MB_ICONEXCLAMATION);
}

void ElementChatStandIn::PostBox(const std::string& prefix, const std::string& message)
{
    // The prefix and message are joined into one text first, because the application takes a
    // single string. The first argument is 1 here and in ShowBox, and 0 in PostInfoBox.
    m_app.PostMessageText(1, CRarozedApp::JoinBoxText(prefix, message));
}

void ElementChatStandIn::PostInfoBox(const std::string& text)
{
    m_app.PostMessageText(0, text);
}

void ElementChatStandIn::ShowBox(const std::string& text)
{
    // Uses the application's Show call where PostBox and PostInfoBox use its Post call; keep the
    // two apart when changing a caller.
    m_app.ShowMessageText(1, text);
}
