#include "client/app/chatwindow/ProgramRoomAppSite.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/IAppCommandUi.h"
#include "client/core/commands/IMemberWindowCommands.h"
#include "client/core/place/CPlace.h"
#include "client/core/settings/CAppSettings.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "lib/zx/place/ZxTypeWords.h"

void ProgramRoomAppSite::AddWindow(win::CWnd* wnd)
{
    m_app.AddWindow(wnd);
}

void ProgramRoomAppSite::RemoveWindow(win::CWnd* wnd)
{
    m_app.RemoveWindow(wnd);
}

bool ProgramRoomAppSite::IsModal()
{
    return m_app.IsModal();
}

void ProgramRoomAppSite::OpenUrlExternal(const std::string& address)
{
    m_app.OpenUrlExternal(address);
}

std::string ProgramRoomAppSite::GetAnimationUrl()
{
    return m_app.GetSettings().AnimationURL;
}

std::string ProgramRoomAppSite::GetServerHost()
{
    return m_app.GetServerHost();
}

win::HFONT ProgramRoomAppSite::GetChatFont()
{
    // The chat font is the application's normal room-view font; null until start-up makes it.
    return m_app.GetFont(0);
}

CDib* ProgramRoomAppSite::GetBackgroundPicture()
{
    return m_app.GetBackgroundPicture();
}

CNameBubble* ProgramRoomAppSite::GetNameBubble()
{
    CChatWnd* window = m_chat.Window();
    return window ? window->GetNameBubble() : nullptr;
}

bool ProgramRoomAppSite::GetLargeText()
{
    return m_app.GetSettings().LargeText != 0;
}

bool ProgramRoomAppSite::GetTimeStamp()
{
    return m_app.GetSettings().TimeStamp != 0;
}

bool ProgramRoomAppSite::IsInPrivateRoom()
{
    const CPlace* place = m_app.GetPlace();
    return place && isPrivatePlaceType(place->type());
}

void ProgramRoomAppSite::ShowNewImWindow()
{
    m_app.MemberWindowCommands().OpenNewImWindow();
}

void ProgramRoomAppSite::OnParticipate()
{
    m_app.OnParticipate();
}
