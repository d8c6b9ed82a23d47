/*
 * Answers a broadcast page's questions and requests by passing them to the application, its
 * browser or the chat window. Requests with no target yet are reported through NotBuiltYet, and
 * the bullet entries then come back as an empty list.
 */
#include "client/app/ProgramBroadcastPageSite.h"

#include "client/app/NotBuiltYet.h"
#include "client/app/ProgramChatWindow.h"
#include "client/core/CRarozedApp.h"
#include "client/core/IBrowserUi.h"
#include "client/room/CChatWnd.h"
#include "lib/zx/place/ZxMember.h"

bool ProgramBroadcastPageSite::IsConnected()
{
    // Signed on: the local member has the id the server gave it.
    const ZxMember* me = m_app.GetMyself();
    // All three must hold: with a place set but an id still 0, the answer is false. The null test
    // comes before id() is read.
    return m_app.GetPlace() && me && me->id() != 0;
}

std::vector<BulletEntry> ProgramBroadcastPageSite::GetBulletEntries()
{
    NotBuiltYet("favourites' bullet entries", "GetBulletEntries");
    return {};
}

void ProgramBroadcastPageSite::OpenUrlExternal(const std::string& address)
{
    m_app.OpenUrlExternal(address);
}

void ProgramBroadcastPageSite::OpenUrlInView(const std::string& address)
{
    NotBuiltYet("place's link-navigation flags", "OpenUrlInView");
    // Only the navigation flags are missing, so the page is still opened after the report.
    m_app.Browser().OpenUrl(address, 1);
}

void ProgramBroadcastPageSite::ReportClick(uint32_t /*identifier*/)
{
    NotBuiltYet("broadcast click report", "ReportClick");
}

void ProgramBroadcastPageSite::SetBroadcastOnDisplay(bool /*flag*/)
{
    NotBuiltYet("application's broadcast-on-display flag", "SetBroadcastOnDisplay");
}

void ProgramBroadcastPageSite::HideBroadcast()
{
    // The chat window may not exist; the request is then dropped.
    if (CChatWnd* window = m_chat.Window())
        window->HideBroadcast();
}

void ProgramBroadcastPageSite::SetStatusText(const std::string& text)
{
    if (CChatWnd* window = m_chat.Window())
        window->SetStatusText(text, FALSE);
}
