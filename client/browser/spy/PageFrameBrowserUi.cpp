/*
 * Forwards the application's browser calls to one of two frames: the page frame, fetched anew
 * through a callback, and the service frame, fetched from m_serviceFrames. Calls that return
 * something give an empty, zero or false answer when their frame is absent. FinishCreate hands the
 * page frame its site and chat lines, and page following cannot run before that. The page to open
 * and the addresses for the service frame go through FollowAddress first, and the lambda given to
 * it does the work.
 */
#include "client/browser/spy/PageFrameBrowserUi.h"

#include "client/browser/frames/CBrowserWnd.h"
#include "client/browser/frames/IServicePageLog.h"
#include "client/browser/frames/IServiceFrames.h"
#include "client/browser/spy/CSpyWnd.h"
#include "client/browser/view/CBrowser.h"
#include "client/core/commands/AddressPolicy.h"
#include "platform/base/Trace.h"
#include "platform/user/core/WinUser.h"

// The callback may return null but must not itself be empty, because calling an empty
// std::function throws.
PageFrameBrowserUi::PageFrameBrowserUi(PageFrame pageFrame, ISpyWndSite& site, IChatLines& lines,
                                       IServiceFrames& serviceFrames, IServicePageLog& servicePages,
                                       IPlaceLinkParsers& links)
    : m_pageFrame(std::move(pageFrame)), m_site(site), m_lines(lines), m_serviceFrames(serviceFrames),
      m_servicePages(servicePages), m_links(links)
{
}

void PageFrameBrowserUi::FinishCreate(int, int)
{
    if (CSpyWnd* frame = m_pageFrame())
        frame->FinishCreate(m_site, m_lines);
}

bool PageFrameBrowserUi::FrameExists()
{
    return m_pageFrame() != nullptr;
}

void PageFrameBrowserUi::OpenCheckedUrl(const std::string& address, int store)
{
    if (CSpyWnd* frame = m_pageFrame())
        frame->OpenUrl(address, store != 0);
}

void PageFrameBrowserUi::SetCheckedLocation(const std::string& address, int flag)
{
    if (CSpyWnd* frame = m_pageFrame())
        frame->SetLocation(address, flag);
}

void PageFrameBrowserUi::SetHistoryRecording(int record)
{
    if (CSpyWnd* frame = m_pageFrame())
        frame->SetHistoryRecording(record != 0);
}

void PageFrameBrowserUi::ExpectPlaceEntry(const std::string& address)
{
    if (CSpyWnd* frame = m_pageFrame())
        frame->ExpectPlaceEntry(address);
}

void PageFrameBrowserUi::OpenPage(const std::string& path)
{
    // One of the program's local pages, by its path (the view loads none outside the home folder).
    if (!path.starts_with('/')) {
        // Only the length is written, so the refused text itself stays out of the trace.
        win::trace::Write("Local page refused: no path (" + std::to_string(path.size()) + " bytes)");
        return;
    }
    if (CSpyWnd* frame = m_pageFrame())
        frame->OpenPage(path);
}

void PageFrameBrowserUi::SetPageToOpen(const std::string& text)
{
    // m_pageToOpen changes only inside the callback, so text that FollowAddress does not pass on
    // leaves the earlier page in place.
    FollowAddress(text, [this](const std::string& page) { m_pageToOpen = page; }, nullptr);
}

void PageFrameBrowserUi::UpdateParticipateButton()
{
    if (CSpyWnd* frame = m_pageFrame())
        frame->UpdateParticipateButton();
}

void PageFrameBrowserUi::UpdateTitle()
{
    if (CSpyWnd* frame = m_pageFrame())
        frame->UpdateTitle();
}

std::string PageFrameBrowserUi::GetCurrentUrl()
{
    std::string address;
    if (CSpyWnd* frame = m_pageFrame())
        frame->GetCurrentUrl(address);
    return address;
}

void PageFrameBrowserUi::OnPageChanged(const std::string& url, const std::string& second)
{
    if (CSpyWnd* frame = m_pageFrame())
        frame->OnPageChanged(url, second);
}

std::string PageFrameBrowserUi::GetPageUrl()
{
    CSpyWnd* frame = m_pageFrame();
    return frame ? frame->GetPageUrl() : std::string();
}

std::string PageFrameBrowserUi::GetPageText()
{
    // GetPageTexts fills both strings; the address is there only to satisfy the call and is
    // dropped.
    std::string address, title;
    if (CSpyWnd* frame = m_pageFrame())
        frame->GetPageTexts(address, title);
    return title;
}

void PageFrameBrowserUi::GetOrigin(int& x, int& y)
{
    // Zeroed first, so that without a frame the caller gets 0, 0 instead of whatever its variables
    // held.
    x = y = 0;
    if (CSpyWnd* frame = m_pageFrame())
        frame->GetViewOrigin(x, y);
}

void PageFrameBrowserUi::GetSize(int& cx, int& cy)
{
    cx = cy = 0;
    if (CSpyWnd* frame = m_pageFrame())
        frame->GetViewSize(cx, cy);
}

void PageFrameBrowserUi::SetLastUrl(const std::string& text)
{
    m_servicePages.SetLastUrl(text);
}

// The message is sent, not posted, so the frame has handled WM_CLOSE by the time this returns.
void PageFrameBrowserUi::CloseDirectoryWindow()
{
    // The member's close: hidden with the blank page loaded, ready for the next open.
    if (CBrowserWnd* frame = m_serviceFrames.ServiceFrame())
        frame->SendMessage(win::WM_CLOSE, 0, 0);
}

bool PageFrameBrowserUi::OpenDirectoryWindow(int mode, int show)
{
    return m_serviceFrames.GetServiceFrame(mode, show != 0) != nullptr;
}

void PageFrameBrowserUi::NavigateDirectoryWindow(const std::string& address)
{
    // The server's directory and event pages, and the last one visited: web pages only.
    FollowAddress(
        address,
        [this](const std::string& page) {
            // The frame is fetched when the callback runs, not when the lambda is made; if there
            // is none then, the address is dropped and not kept for a later open.
            if (CBrowserWnd* frame = m_serviceFrames.ServiceFrame())
                frame->Navigate(page, /*useCache=*/1, 0);
        },
        nullptr);
}

// The result is false when there is no service frame, when the frame has no view, or when the view
// does not take the reply. The text argument is ignored; only the number and the list reach the
// view.
bool PageFrameBrowserUi::OfferUrlReply(uint32_t number, const std::string&, const TmblList& list)
{
    CBrowserWnd* frame = m_serviceFrames.ServiceFrame();
    CBrowser* view = frame ? frame->view() : nullptr;
    return view && view->OnUrlReply(number, 0, list);
}
