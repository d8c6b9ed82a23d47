// What page following, the location bar and the foreign windows ask of the page frame: the
// place's and the application's answers come from the site, the rest is the frame's own.
#include "client/browser/spy/CSpyWnd.h"

#include "client/browser/spy/CLocationBar.h"
#include "client/browser/spy/ISpyWndSite.h"
#include "client/browser/view/CBrowser.h"

// Page following and the location bar run only after FinishCreate gave the site.

bool CSpyWnd::IsAwayFromPage()
{
    return m_site->IsAwayFromPage();
}
bool CSpyWnd::IsFreeToMove()
{
    return m_site->IsFreeToMove();
}
bool CSpyWnd::IsOtherReplica()
{
    return m_site->IsOtherReplica();
}
bool CSpyWnd::IsSignedOn()
{
    return m_site->IsSignedOn();
}
bool CSpyWnd::IsAuditorium()
{
    return m_site->IsAuditorium();
}
bool CSpyWnd::PageMoveFlag()
{
    return m_site->PageMoveFlag();
}
uint32_t CSpyWnd::LocalMemberType()
{
    return m_site->LocalMemberType();
}
void CSpyWnd::SetStageBackground(const std::string& address)
{
    m_site->SetStageBackground(address);
}
void CSpyWnd::Navigate(const std::string& address)
{
    m_site->Navigate(address);
}
void CSpyWnd::SendUrl(const std::string& address, const std::string& title)
{
    m_site->SendUrl(address, title);
}
bool CSpyWnd::StageBackgroundOn()
{
    return m_site->StageBackgroundOn();
}
void CSpyWnd::ClearAwayFromPage()
{
    m_site->ClearAwayFromPage();
}
void CSpyWnd::SetPageMoveFlag()
{
    m_site->SetPageMoveFlag();
}
void CSpyWnd::NavigatePlace(const std::string& address)
{
    m_site->Navigate(address);
}
void CSpyWnd::OpenUrl(const std::string& address)
{
    m_site->OpenUrl(address);
}

void CSpyWnd::SetPageLoaded()
{
    if (m_site)
        m_site->SetPageLoaded();
}

void CSpyWnd::SetAdoptedMode(bool on)
{
    if (m_site)
        m_site->SetAdoptedMode(on);
}

void CSpyWnd::ShowLocation(const std::string& address)
{
    if (m_locationBar)
        m_locationBar->ShowLocation(address);
}

void CSpyWnd::LoadPage(const std::string& address)
{
    if (CBrowser* view = GetView())
        view->Navigate(address, /*useCache=*/0, 0);
}

void CSpyWnd::AnimateBanner(bool on)
{
    if (m_loadDisplay)
        m_loadDisplay->AnimateWhileLoading(on);
}
