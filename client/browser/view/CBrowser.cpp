/*
 * Keeps a browser view's page history and decides, before a link is followed, whether the client
 * takes it itself. m_backSteps counts back from the newest entry, so the current page is at size -
 * 1 - m_backSteps. Back and Forward move that count and offer the entry through OnLocation, and
 * the page then reported by OnNavigated is not recorded again. FilterUrl hands an address from
 * handler to handler until one claims it, and a claim cancels the navigation.
 */
#include "client/browser/view/CBrowser.h"

#include "client/browser/links/CLoginUrl.h"
#include "client/browser/links/CPlaceAddress.h"
#include "client/browser/links/CUrlCommand.h"
#include "client/browser/links/PendingUrlCommands.h"
#include "client/browser/view/CBrowserEvents.h"
#include "client/browser/view/IBrowserHost.h"
#include "platform/base/StrCase.h"
#include "platform/base/Trace.h"
#include "resources/ZxStringIds.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CBrowser, CZXView)

namespace {

// Resource strings of the no-browser box.
constexpr unsigned kNoBrowserFound = 579;
constexpr unsigned kNoBrowserAdvice = 580;

} // namespace

CBrowser::CBrowser(IBrowserHost& host) : m_host(host) {}

// The pending list deletes the commands still waiting; a later answer finds nothing.
CBrowser::~CBrowser()
{
    ClearHistory();
}

bool CBrowser::Attach(int, int, int, int, win::CWnd*)
{
    return false;
}

bool CBrowser::Create(int, int, int, int, win::CWnd*)
{
    m_host.ShowInfoBox(kStrBlank, kNoBrowserFound, kNoBrowserAdvice);
    return false;
}

void CBrowser::Navigate(const std::string&, int, int) {}

bool CBrowser::CanGoBack()
{
    // The size is cast before the subtraction, so an empty history gives -1 instead of wrapping.
    // With three entries, 0 or 1 back steps leave room to go back and 2 do not, unless the member
    // is away from the page.
    return m_backSteps < static_cast<int>(m_history.size()) - 1 || m_host.IsAwayFromPage();
}

bool CBrowser::CanGoForward()
{
    return m_backSteps != 0;
}

void CBrowser::GoBack()
{
    // Away from the page, Back returns to the current entry, so the count stays.
    if (!m_host.IsAwayFromPage())
        ++m_backSteps;
    RaiseLocation();
}

void CBrowser::GoForward()
{
    // Call only when CanGoForward holds; the count is not checked here.
    --m_backSteps;
    RaiseLocation();
}

// Only a step that offers a page skips recording of the page it loads: a step that raises
// nothing must not swallow the next page the member reaches.
void CBrowser::RaiseLocation()
{
    const long long j = static_cast<long long>(m_history.size()) - 1 - m_backSteps;
    if (j < 0 || j >= static_cast<long long>(m_history.size()))
        return;
    // Cleared before the event, so a receiver that loads nothing can call ResumeRecording from
    // within OnLocation.
    m_recordNextPage = 0;
    if (m_events)
        m_events->OnLocation(m_history[static_cast<size_t>(j)], 0);
}

void CBrowser::OnClose()
{
    OpenWelcomePage();
    // Cleared after the welcome page is opened, so an entry added during that call goes too.
    ClearHistory();
    CZXView::OnClose();
}

bool CBrowser::OnBeforeNavigate(const std::string& address, bool& cancel, const LinkOrigin& origin)
{
    cancel = FilterUrl(address, origin);
    return cancel;
}

void CBrowser::AddToHistory(const std::string& address)
{
    // Skips a single page, then recording resumes by itself.
    if (m_recordNextPage == 0) {
        m_recordNextPage = 1;
        return;
    }
    const long long current = static_cast<long long>(m_history.size()) - 1 - m_backSteps;
    if (current >= 0 && current < static_cast<long long>(m_history.size()) &&
        m_history[static_cast<size_t>(current)] == address)
        return;
    if (m_backSteps != 0) {
        // A new page reached after going back replaces the entries ahead: with A, B, C, D and two
        // steps back, B is current, the list shrinks to A, B and the new page comes third. The min
        // keeps the unsigned size from wrapping when the steps exceed the entries.
        m_history.resize(m_history.size() - std::min<size_t>(m_history.size(), m_backSteps));
        m_backSteps = 0;
    }
    m_history.push_back(address);
}

void CBrowser::ClearHistory()
{
    m_history.clear();
}

void CBrowser::OpenWelcomePage()
{
    OpenOwnPage(m_host.GetWelcomePagePath());
}

bool CBrowser::FilterUrl(const std::string& address, const LinkOrigin& origin)
{
    // Evaluation stops at the first handler that claims the address, so an address is acted on by
    // one handler at most.
    return HandlePlaceUrl(address, origin) || HandleLoginUrl(address, origin) || DispatchUrlCommand(address, origin) ||
           HandleMessageUrl(address, origin);
}

bool CBrowser::MayRunPageLink(const LinkOrigin& origin)
{
    if (!origin.fromPage || IsTrustedPage(origin.page, m_host.GetTrustedPages(), /*forAction=*/false))
        return true;
    // The pace is asked only about clicked links, so unclicked ones do not use up the member's
    // allowance.
    if (!origin.clicked || !m_pageLinkPace.Allow()) {
        win::trace::Write("Page link refused: " + std::string(origin.clicked ? "too many" : "not clicked"));
        return false;
    }
    return true;
}

bool CBrowser::HandlePlaceUrl(const std::string& address, const LinkOrigin& origin)
{
    // Judged before it is parsed, as parsing tells the buddy list of the link's community. Claimed
    // either way: a refused place link is no page to open.
    std::string page, parameters;
    int ownScheme = 0;
    if (CPlaceAddress::SplitPlaceLink(address, page, parameters, ownScheme) && !MayRunPageLink(origin))
        return true;
    CPlaceAddress place(m_host.GetPlaceAddressContext());
    if (!place.ParsePlaceUrl(address))
        return false;
    // The host and the events receive the same object, which lives only until this method returns.
    m_host.RunUrlCommand(place, 0);
    if (m_events)
        m_events->OnPlaceAddress(&place);
    return true;
}

bool CBrowser::HandleLoginUrl(const std::string& address, const LinkOrigin& origin)
{
    CLoginUrl login;
    if (!login.Parse(address))
        return false;
    // Claimed but dropped: a foreign page may not sign the member on or wipe the stored values.
    if (!IsTrustedLinkOrigin(origin, m_host.GetTrustedPages(), /*forAction=*/false))
        return true;
    // Apply must come before SendConnect, which signs on with the values the application holds; a
    // link without credentials signs on with those already there.
    if (login.HasCredentials()) {
        m_host.SendBuddyListConnect(std::string(), login.GetNickname(), login.GetPassword());
        login.Apply(m_host.LoginTarget());
    }
    m_host.SendConnect();
    return true;
}

bool CBrowser::DispatchUrlCommand(const std::string& address, const LinkOrigin& origin)
{
    // Cheap test first: the trusted pages are gathered only for action links.
    if (!CUrlParser::StartsWithNoCase("ZXM://", address))
        return false;
    const bool trusted = IsTrustedLinkOrigin(origin, m_host.GetTrustedPages(), /*forAction=*/true);
    return RunActionLink(address, m_host.ActionPlace(), m_host.GetPlaceAddressContext().servers.kwoSuffix,
                         trusted, m_pending);
}

bool CBrowser::HandleMessageUrl(const std::string& address, const LinkOrigin& origin)
{
    std::string lower = address;
    for (char& c : lower)
        c = win::ToLowerAscii(c);
    if (lower.compare(0, 5, "zxmsg") != 0)
        return false;
    for (size_t i = 5; i + 1 < lower.size(); ++i) {
        if (lower[i] == '/' && lower[i + 1] != '/') {
            std::string text = lower.substr(i + 1);
            const size_t slash = text.find('/');
            if (slash != std::string::npos)
                text.erase(slash);
            if (MayRunPageLink(origin))
                m_host.SendMessageUrl(text);
            return true;
        }
    }
    return false;
}

bool CBrowser::OnUrlReply(uint32_t requestNumber, uint32_t, const TmblList& members)
{
    return m_pending.OnUrlReply(requestNumber, members);
}
