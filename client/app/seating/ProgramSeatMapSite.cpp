/*
 * Answers the seat map's questions and carries out its requests through the application, the chat
 * window and the people manager. The chat window, its name bubble, the people manager and the
 * place can each be absent, so they are fetched again on every call and a request that finds none
 * is dropped. Nothing fetched is kept between calls.
 */
#include "client/app/seating/ProgramSeatMapSite.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/app/people/ProgramPeople.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/chatwnd/CPplManager.h"
#include "client/room/members/CMember.h"
#include "widgets/CNameBubble.h"

namespace {

// The map's tips rest where the map puts them, with no value of their own.
constexpr win::LONG_PTR kTipValue = -1;

} // namespace

void ProgramSeatMapSite::AddWindow(win::CWnd* window)
{
    m_app.AddWindow(window);
}

void ProgramSeatMapSite::RemoveWindow(win::CWnd* window)
{
    m_app.RemoveWindow(window);
}

ZxClnPlc* ProgramSeatMapSite::Place()
{
    return m_app.GetPlace();
}

std::string ProgramSeatMapSite::GetUserInfoName(const ZxElementData& member)
{
    return m_app.GetUserInfoName(member);
}

void ProgramSeatMapSite::ShowTip(int screenX, int screenY, const std::string& text)
{
    CChatWnd* chat = m_chat.Window();
    // The bubble belongs to the chat window, so without that window there is no tip to show.
    if (CNameBubble* bubble = chat ? chat->GetNameBubble() : nullptr)
        bubble->ShowFor(screenX, screenY, text, kTipValue);
}

void ProgramSeatMapSite::HideTip(bool cancel)
{
    CChatWnd* chat = m_chat.Window();
    CNameBubble* bubble = chat ? chat->GetNameBubble() : nullptr;
    if (!bubble)
        return;
    // Cancel and Hide are separate operations of the bubble; the map chooses between them with the
    // flag.
    if (cancel)
        bubble->Cancel();
    else
        bubble->Hide();
}

void ProgramSeatMapSite::ShowMenuFor(const ZxElementData& member, bool otherRow, int screenX, int screenY)
{
    if (CPplManager* manager = m_people.Manager())
        manager->ShowMenuFor(member, otherRow, screenX, screenY);
}

// Posted, not sent: the call returns before the command is handled, so a command that closes the
// map does not run inside the map's own handler.
void ProgramSeatMapSite::PostToChatWindow(unsigned command)
{
    if (CChatWnd* chat = m_chat.Window(); chat && chat->m_hWnd)
        chat->PostMessage(win::WM_COMMAND, command, 0);
}

void ProgramSeatMapSite::RequestReposition()
{
    CPlace* place = m_app.GetPlace();
    // The cast gives null when the place has no own member or it is not a CMember, and then no
    // request is made.
    if (auto* myself = place ? dynamic_cast<CMember*>(place->myself()) : nullptr)
        myself->RequestReposition();
}
