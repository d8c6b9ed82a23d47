/*
 * Answers a broadcast page's questions and carries out its requests by handing them to the
 * application, the current place or the chat window. The place and the window are fetched anew on
 * each call, so a request that needs one does nothing while it is absent.
 */
#include "client/app/chatwindow/ProgramBroadcastPageSite.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IBrowserUi.h"
#include "client/core/place/BroadcastClickReport.h"
#include "client/core/place/CPlace.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "lib/zx/place/ZxMember.h"

bool ProgramBroadcastPageSite::IsConnected()
{
    // Signed on: the local member has the id the server gave it.
    const ZxMember* me = m_app.GetMyself();
    // The checks run left to right, so the id is read only once a member is known to exist; a
    // member whose id is still 0 counts as not connected.
    return m_app.GetPlace() && me && me->id() != 0;
}

std::vector<BulletEntry> ProgramBroadcastPageSite::GetBulletEntries()
{
    std::vector<BulletEntry> entries;
    for (const CRarozedApp::FavouriteEntry& entry : m_app.GetBulletEntries())
        entries.push_back({entry.text, entry.url});
    return entries;
}

void ProgramBroadcastPageSite::OpenUrlExternal(const std::string& address)
{
    m_app.OpenUrlExternal(address);
}

void ProgramBroadcastPageSite::OpenUrlInView(const std::string& address)
{
    if (CPlace* place = m_app.GetPlace())
        place->OpenLink(address);
}

void ProgramBroadcastPageSite::ReportClick(uint32_t identifier)
{
    if (CPlace* place = m_app.GetPlace())
        broadcast::ReportClick(*place, identifier);
}

void ProgramBroadcastPageSite::SetBroadcastOnDisplay(bool flag)
{
    m_app.m_timedBroadcastShown = flag ? 1 : 0;
}

void ProgramBroadcastPageSite::HideBroadcast()
{
    if (CChatWnd* window = m_chat.Window())
        window->HideBroadcast();
}
