// The page frame's building, its page operations, the forwarding to its view and the loading
// state.
#include "client/browser/spy/CSpyWnd.h"

#include "client/browser/frames/CBrowserWnd.h"
#include "client/browser/spy/CLocationBar.h"
#include "client/browser/spy/CSpyBrowserEvents.h"
#include "client/browser/spy/ISpyWndSite.h"
#include "client/browser/view/CBrowser.h"
#include "client/core/services/IChatLines.h"
#include "platform/framework/CRect.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/core/WinUser.h"

using namespace win;

IMPLEMENT_DYNAMIC(CSpyWnd, CFrameWnd)

namespace {

constexpr WORD kParticipateNormal = 400, kParticipatePressed = 399, kParticipateBlink = 401;
constexpr int kPageFrameMode = 0;
constexpr int kLoadStarted = 0, kLoadFinished = 100;

} // namespace

CSpyWnd::CSpyWnd(IRoomApp& app, IAppState& state) : m_participate(app), m_state(state) {}
// Defined here, where CLocationBar and CSpyBrowserEvents are complete types, as the unique_ptr
// members need that to delete them.
CSpyWnd::~CSpyWnd() = default;

BOOL CSpyWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // White, as a page starts, where no page or no browser is shown.
    static const LPCSTR pageClass = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW),
                                                        static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // A window class already chosen is kept.
    if (!cs.lpszClass)
        cs.lpszClass = pageClass;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CSpyWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    // The frame's own painting must not cover the windows it holds.
    ModifyStyle(0, WS_CLIPCHILDREN);
    return TRUE;
}

// Until this has run m_site is null, and the page operations that test it do nothing. The events
// must exist before the browser frame, which is given their pointer, and Layout comes last so that
// it places everything made here.
void CSpyWnd::FinishCreate(ISpyWndSite& site, IChatLines& lines)
{
    m_site = &site;
    m_lines = &lines;
    ModifyStyle(0, WS_CLIPCHILDREN);
    m_locationBar = std::make_unique<CLocationBar>(static_cast<ILocationBarSite&>(*this));
    if (!m_locationBar->Create(this))
        m_locationBar.reset();
    m_events = std::make_unique<CSpyBrowserEvents>(*this);
    m_browserFrame = site.CreateBrowserFrame(kPageFrameMode, m_events.get(), this);
    if (m_browserFrame) {
        // The handle is kept beside the pointer so that BrowserFrameLives can check the frame
        // without touching an object that may be deleted.
        m_browserFrameWindow = m_browserFrame->m_hWnd;
        m_view = m_browserFrame->view();
        // Position 0, 0 is provisional: Layout calls UpdateParticipateButton, which moves the
        // button to the lower right corner when it is to be shown.
        m_participate.Create(this, 0, 0, kParticipateWidth, kParticipateHeight, 0, FALSE, FALSE);
        m_participate.SetBitmapIds(kParticipateNormal, kParticipatePressed, kParticipateBlink, 0);
    }
    site.AttachStatusPicture();
    Layout();
}

// ---- the page ----

void CSpyWnd::OpenUrl(const std::string& address, bool store)
{
    if (m_site)
        m_following.OpenUrl(address, store);
}

void CSpyWnd::OpenPage(const std::string& path)
{
    if (CBrowser* view = GetView())
        view->OpenOwnPage(path);
}

void CSpyWnd::SetHistoryRecording(bool record)
{
    if (CBrowser* view = GetView())
        view->SetHistoryRecording(record);
}

void CSpyWnd::OnPageChanged(const std::string& address, const std::string& title)
{
    if (m_site)
        m_following.OnPageChanged(address, title);
}

void CSpyWnd::OnPageNotLoaded(const std::string& address)
{
    if (m_site)
        m_following.OnPageNotLoaded(address);
}

void CSpyWnd::ExpectPlaceEntry(const std::string& address)
{
    m_following.ExpectPlaceEntry(address);
}

void CSpyWnd::OnPageTitle(const std::string& address, const std::string& title, bool complete)
{
    if (m_site)
        m_following.OnPageTitle(address, title, complete);
}

void CSpyWnd::UpdateTitle()
{
    if (!m_site)
        return;
    // The site supplies the facts about the room, and the page title comes from PageFollowing;
    // BuildCaption joins them.
    CaptionFacts facts = m_site->GetCaptionFacts();
    facts.pageTitle = m_following.pageTitle();
    m_site->SetChatWindowTitle(BuildCaption(facts));
}

void CSpyWnd::SetLocation(const std::string& address, int typed)
{
    if (m_locationBar)
        m_locationBar->SetLocation(address, typed != 0);
}

void CSpyWnd::GetCurrentUrl(std::string& address)
{
    // Cleared first, so the caller gets an empty address when there is no view.
    address.clear();
    if (CBrowser* view = GetView())
        view->GetLocation(address);
}

void CSpyWnd::GetPageTexts(std::string& address, std::string& title)
{
    // These are the texts PageFollowing holds, not a question to the view, so they can be had
    // without one.
    address = m_following.pageAddress();
    title = m_following.pageTitle();
}

// ---- the view's commands ----

void CSpyWnd::Refresh()
{
    CBrowser* view = GetView();
    if (!view)
        return;
    // Puts the place's page address back in the bar, replacing anything typed there but not
    // opened.
    if (m_locationBar)
        m_locationBar->ShowLocation(m_following.placePageAddress());
    view->Refresh();
}

void CSpyWnd::Stop()
{
    CBrowser* view = GetView();
    if (!view)
        return;
    view->Stop();
    // Ends the loading state at once, without waiting for an event from the view.
    OnDownloadEnd(0);
}

void CSpyWnd::GoBack()
{
    if (CBrowser* view = GetView())
        view->GoBack();
}

void CSpyWnd::GoForward()
{
    if (CBrowser* view = GetView())
        view->GoForward();
}

bool CSpyWnd::CanGoBack()
{
    CBrowser* view = GetView();
    return view && view->CanGoBack();
}

bool CSpyWnd::CanGoForward()
{
    CBrowser* view = GetView();
    return view && view->CanGoForward();
}

bool CSpyWnd::OnIdle()
{
    CBrowser* view = GetView();
    return view && view->OnIdle();
}

bool CSpyWnd::BrowserFrameLives() const
{
    // m_browserFrame may point to a deleted object, so it is only compared, never dereferenced.
    // IsWindow alone is not enough, because Windows can give an old handle value to a new window;
    // the permanent map must still lead from the handle to this same object.
    return m_browserFrame && ::win::IsWindow(m_browserFrameWindow) &&
           CWnd::FromHandlePermanent(m_browserFrameWindow) == m_browserFrame;
}

CBrowserWnd* CSpyWnd::LiveBrowserFrame()
{
    // GetView and GetBrowserFrame only hide a frame that is gone; this also forgets the frame, its
    // handle and its view together, as the view went with the frame.
    if (m_browserFrame && !BrowserFrameLives()) {
        m_browserFrame = nullptr;
        m_browserFrameWindow = nullptr;
        m_view = nullptr;
    }
    return m_browserFrame;
}

void CSpyWnd::CloseView()
{
    // LiveBrowserFrame has to come first: it clears m_view when the frame is gone, and only then
    // may m_view be used. The frame is closed, not deleted, since it deletes itself with its
    // window.
    if (CBrowserWnd* frame = LiveBrowserFrame(); frame && m_view && m_view->GetSafeHwnd())
        frame->Close();
    // Forgotten in every case, so later messages find no view through GetView.
    m_view = nullptr;
    m_browserFrame = nullptr;
    m_browserFrameWindow = nullptr;
}

// ---- loading state ----

void CSpyWnd::OnDownloadBegin()
{
    // A begin during a running load changes nothing; otherwise a meter at 60 would jump back to 0.
    if (m_busy)
        return;
    if (m_locationBar)
        m_locationBar->SetBusy(true);
    SetProgress(kLoadStarted);
    m_busy = true;
}

void CSpyWnd::OnDownloadEnd(int busy)
{
    // Without a live view nothing changes, m_busy included.
    if (!GetView())
        return;
    if (m_locationBar)
        m_locationBar->SetBusy(false);
    SetProgress(kLoadFinished);
    SetPageLoaded();
    // A non-zero busy keeps m_busy set even though the meter has gone to 100 and the banner has
    // been told to stop.
    m_busy = busy != 0;
}

void CSpyWnd::SetProgress(int percent)
{
    // The chat window may have set no display, or null; the percentage is then dropped.
    if (m_loadDisplay)
        m_loadDisplay->ShowLoadPercent(percent);
}

void CSpyWnd::ShowStatusText(const std::string& text)
{
    if (m_lines)
        m_lines->SetStatusText(text, false);
}
