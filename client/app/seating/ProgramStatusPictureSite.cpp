/*
 * Answers the status picture's questions from the application, the commands' zoom animator and the
 * chat window. The application and commands are linked later through UseLinks and may be null, so
 * each use checks them; until then the answers are plain defaults such as 0 or false.
 * GetViewOrigin does the one calculation here, turning a point in the place's view into the
 * coordinates of the picture's parent window.
 */
#include "client/app/seating/ProgramStatusPictureSite.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/app/commands/ProgramCommandUiSite.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/chatwnd/CPplManager.h"
#include "client/browser/spy/CSpyWnd.h"
#include "client/room/members/CMember.h"

uint32_t ProgramStatusPictureSite::GetPlaceId()
{
    const CPlace* place = m_app ? m_app->GetPlace() : nullptr;
    // 0 stands for having no application or no place.
    return place ? place->id() : 0;
}

bool ProgramStatusPictureSite::IsMyselfInRoom()
{
    const CPlace* place = m_app ? m_app->GetPlace() : nullptr;
    const auto* myself = place ? dynamic_cast<const CMember*>(place->myself()) : nullptr;
    // False as well when the own member is missing or is not a CMember.
    return myself && myself->IsInRoom();
}

bool ProgramStatusPictureSite::IsAnimating()
{
    const CRectAnimator* animator = m_commands ? m_commands->ZoomAnimator() : nullptr;
    return animator && animator->IsRunning();
}

win::CWnd* ProgramStatusPictureSite::GetChatWindow()
{
    return m_chat.Window();
}

void ProgramStatusPictureSite::SetStatusTextById(win::UINT stringId, win::BOOL sticky)
{
    if (CChatWnd* window = m_chat.Window())
        window->SetStatusTextById(stringId, sticky);
}

void ProgramStatusPictureSite::ShowConnectionState(uint32_t state)
{
    if (CPplManager* people = m_chat.PeopleManager())
        people->ShowConnectionState(int(state));
}

void ProgramStatusPictureSite::OnEnterChatRoom()
{
    if (m_app)
        m_app->OnEnterChatRoom();
}

win::CPoint ProgramStatusPictureSite::GetViewOrigin()
{
    int x = 0;
    int y = 0;
    // Without a place the point stays at 0,0, the view's own corner.
    if (const CPlace* place = m_app ? m_app->GetPlace() : nullptr)
        place->GetViewOrigin(x, y);
    // The place counts from its view's corner; the picture stands in the place's frame above
    // the view (in the chat window before the frame exists).
    win::CPoint origin(x, y);
    win::CWnd* view = m_chat.PlaceView();
    win::CWnd* parent = m_chat.Spy();
    // The parent chosen here has to be the window the picture really stands in, or the result
    // would be off by the distance between the two.
    if (!parent || !parent->m_hWnd)
        parent = m_chat.Window();
    // Converts by way of the screen. With the view's corner at screen 110,90 and the parent's at
    // 100,80, the point 5,5 becomes 115,95 and then 15,15. If either window is missing, the point
    // is returned unconverted.
    if (view && view->m_hWnd && parent && parent->m_hWnd) {
        view->ClientToScreen(&origin);
        parent->ScreenToClient(&origin);
    }
    return origin;
}
