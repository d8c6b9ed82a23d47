/*
 * Stands in for a browser control by drawing a fixed text and replaying the events of a page load.
 * Navigate filters the address, stores it in m_reaching and posts a message; OnReached later takes
 * it, makes it m_location and reports it to m_events and the base class. OnDraw paints the text
 * with m_location below it.
 */
#include "client/browser/embedded/CLocalPageBrowser.h"

#include "client/browser/frames/ServicePages.h"
#include "client/browser/view/CBrowserEvents.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/core/WinUser.h"

using namespace win;

IMPLEMENT_DYNAMIC(CLocalPageBrowser, CBrowser)

namespace {

// Posted to the view: the address asked for is reached. Posted, because the callers of Navigate
// (the page frame following a place) do not expect the page's events inside the call.
constexpr UINT kPageReached = WM_APP + 0x1d1;
constexpr COLORREF kPageColour = RGB(255, 255, 255);
constexpr COLORREF kTextColour = RGB(0, 0, 0);
constexpr int kMargin = 16;

} // namespace

CLocalPageBrowser::CLocalPageBrowser(IBrowserHost& host, IServicePageLog& servicePages)
    : CBrowser(host), m_servicePages(servicePages)
{
}

const MessageMap* CLocalPageBrowser::GetMessageMap() const
{
    static const MessageMap map(CBrowser::GetMessageMap(), {MapMessage(kPageReached, &CLocalPageBrowser::OnReached)});
    return &map;
}

bool CLocalPageBrowser::Create(int left, int top, int right, int bottom, CWnd*)
{
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VISIBLE);
    Resize(left, top, right, bottom);
    return true;
}

void CLocalPageBrowser::Resize(int left, int top, int right, int bottom)
{
    MoveWindow(left, top, right - left, bottom - top);
    Invalidate();
}

void CLocalPageBrowser::Navigate(const std::string& address, int, int)
{
    if (FilterUrl(address, LinkOrigin::Client()))
        return;
    // A second call before the message is handled replaces the first address: the first message
    // then reports the second address, and the second message finds m_reaching empty and does
    // nothing.
    m_reaching = address;
    PostMessage(kPageReached, 0, 0);
}

void CLocalPageBrowser::OnReached(WPARAM, LPARAM)
{
    if (m_reaching.empty())
        return;
    // Taken out before the events go out: a handler that calls Navigate stores a new address in
    // m_reaching, and clearing it afterwards would lose that one.
    const std::string address = std::move(m_reaching);
    m_reaching.clear();
    if (m_events && m_events->IsServiceFrame())
        NoteVisitedUrl(address, m_servicePages);
    if (m_events)
        m_events->OnDownloadBegin();
    // Set ahead of OnPageChanged, so a handler that asks GetLocation gets the new address.
    m_location = address;
    Invalidate();
    if (m_events)
        m_events->OnPageChanged(address, {});
    OnNavigated(address);
    if (m_events) {
        m_events->OnTitle(address, {}, 0);
        m_events->OnDownloadComplete(0);
        // A page without a title: its address stands for it.
        m_events->OnTitle(address, address, 1);
    }
}

void CLocalPageBrowser::OnDraw(CDC* dc)
{
    RECT page;
    GetClientRect(&page);
    dc->FillSolidRect(&page, kPageColour);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(kTextColour);
    const HGDIOBJ font = ::win::SelectObject(dc->m_hDC, ::win::GetStockObject(DEFAULT_GUI_FONT));
    const std::string text = std::string(kPageText) + (m_location.empty() ? "" : "\n\n" + m_location);
    RECT box{page.left + kMargin, page.top + kMargin, page.right - kMargin, page.bottom - kMargin};
    // DT_NOPREFIX keeps an & in an address, as in ?a=1&b=2, from turning into an underline below
    // the next letter.
    dc->DrawText(text, &box, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    ::win::SelectObject(dc->m_hDC, font);
}
