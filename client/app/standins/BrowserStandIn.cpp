#include "client/app/standins/BrowserStandIn.h"

#include "client/app/chatsites/ProgramChatWindow.h"
#include "client/app/standins/NotBuiltYet.h"
#include "client/core/app/CRarozedApp.h"
#include "client/browser/spy/CSpyWnd.h"

void BrowserStandIn::FinishCreate(int /*first*/, int /*second*/)
{
    NotBuiltYet(Neighbour::BrowserFrame, "FinishCreate");
    if (CRarozedApp* app = CRarozedApp::Current(); app && !app->m_startPlace.empty())
        SetLocation(app->m_startPlace, 0);
}

void BrowserStandIn::SetCheckedLocation(const std::string& address, int flag)
{
    m_address = address;
    if (CSpyWnd* spy = m_chat.Spy())
        spy->SetLocation(address, flag);
}

void BrowserStandIn::OpenCheckedUrl(const std::string& address, int store)
{
    m_address = address;
    if (CSpyWnd* spy = m_chat.Spy())
        spy->OpenUrl(address, store != 0);
}

void BrowserStandIn::SetPageToOpen(const std::string& text)
{
    m_address = text;
}

void BrowserStandIn::SetLastUrl(const std::string& text)
{
    // The last visited service page is the application's, not the frame's page address: the
    // server's directory page must not replace the start place the first sign-on enters.
    m_lastUrl = text;
}

bool BrowserStandIn::FrameExists()
{
    NotBuiltYet(Neighbour::BrowserFrame, "FrameExists");
    return {};
}

void BrowserStandIn::SetHistoryRecording(int /*record*/)
{
    NotBuiltYet(Neighbour::BrowserFrame, "SetHistoryRecording");
}

void BrowserStandIn::OpenPage(const std::string& /*path*/)
{
    NotBuiltYet(Neighbour::BrowserFrame, "OpenPage");
}

void BrowserStandIn::UpdateParticipateButton()
{
    NotBuiltYet(Neighbour::BrowserFrame, "UpdateParticipateButton");
}

void BrowserStandIn::UpdateTitle()
{
    NotBuiltYet(Neighbour::BrowserFrame, "UpdateTitle");
}

void BrowserStandIn::OnPageChanged(const std::string& /*url*/, const std::string& /*second*/)
{
    NotBuiltYet(Neighbour::BrowserFrame, "OnPageChanged");
}

std::string BrowserStandIn::GetPageText()
{
    NotBuiltYet(Neighbour::BrowserFrame, "GetPageText");
    return {};
}

void BrowserStandIn::GetOrigin(int& x, int& y)
{
    x = y = 0;
    if (CSpyWnd* spy = m_chat.Spy())
        spy->GetViewOrigin(x, y);
}

void BrowserStandIn::GetSize(int& cx, int& cy)
{
    cx = cy = 0;
    if (CSpyWnd* spy = m_chat.Spy())
        spy->GetViewSize(cx, cy);
}

void BrowserStandIn::CloseDirectoryWindow()
{
    NotBuiltYet(Neighbour::BrowserFrame, "CloseDirectoryWindow");
}

bool BrowserStandIn::OpenDirectoryWindow(int /*mode*/, int /*show*/)
{
    NotBuiltYet(Neighbour::BrowserFrame, "OpenDirectoryWindow");
    // "Could not be made" closes the client (CRarozedApp::OpenDirectoryFrame): until the frame
    // exists, asking for the directory must not end the run.
    return true;
}

void BrowserStandIn::NavigateDirectoryWindow(const std::string& /*address*/)
{
    NotBuiltYet(Neighbour::BrowserFrame, "NavigateDirectoryWindow");
}

bool BrowserStandIn::OfferUrlReply(uint32_t /*number*/, const std::string& /*text*/, const TmblList& /*list*/)
{
    NotBuiltYet(Neighbour::BrowserFrame, "OfferUrlReply");
    return {};
}
