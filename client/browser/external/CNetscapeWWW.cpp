/*
 * Turns the browser view's operations into calls on the item and the bridge, and the bridge's
 * posted messages into page events. Create or Attach makes the item and takes a slot; Navigate
 * sends addresses through that slot, and the message handlers read the slot's record to report
 * addresses, titles and loading. Close gives the slot back and may end the browser. The run object
 * is shared by the views: it counts those with a slot and remembers whether the first create and
 * the browser's end have happened.
 */
#include "client/browser/external/CNetscapeWWW.h"

#include "client/browser/external/ExternalBrowserMessages.h"
#include "client/browser/external/ExternalBrowserRun.h"
#include "client/browser/external/INetscapeViewSite.h"
#include "client/browser/frames/ServicePages.h"
#include "client/browser/view/CBrowserEvents.h"
#include "client/browser/view/IBrowserHost.h"
#include "client/core/services/IMessageBoxes.h"
#include "platform/base/Clock.h"
#include "platform/base/StrCase.h"
#include "platform/framework/MessageMap.h"
#include "platform/ipc/Ipc.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxStringIds.h"

#include <exception>

using namespace win;

IMPLEMENT_DYNAMIC(CNetscapeWWW, CBrowser)

namespace {

// A browser that cannot be launched: prefix 214, string 1328. One that fails while it is made
// or shown: prefix and advice 199, string 565.
constexpr unsigned kLaunchFailed = 1328;
constexpr unsigned kBrokenBrowser = 565;

constexpr const char* kBarClasses[] = {"AfxControlBar40", "ToolbarWindow32",    "tooltips_class32", "AfxControlBar",
                                       "msctls_statusbar32", "#32770", "AfxWnd40", "AfxWnd"};

// Class names are compared without regard to case, and the whole name has to match.
bool IsBarClass(const char* name)
{
    for (const char* bar : kBarClasses)
        if (EqualsNoCase(name, bar))
            return true;
    return false;
}

} // namespace

CNetscapeWWW::CNetscapeWWW(IBrowserHost& host, IServicePageLog& servicePages, ExternalBrowserRun& run,
                           INetscapeViewSite& site, IMessageBoxes& boxes)
    : CBrowser(host), m_servicePages(servicePages), m_run(run), m_site(site), m_boxes(boxes)
{
}

CNetscapeWWW::~CNetscapeWWW()
{
    // The slot is given back in Close, not here, so Close has to come first: the bridge's record
    // points to this view.
    m_site.RemoveWindow(this);
}

const MessageMap* CNetscapeWWW::GetMessageMap() const
{
    // Built on the first call and shared by all views; messages not listed go on to the base
    // class's map.
    static const MessageMap map(CBrowser::GetMessageMap(),
                                {
                                    MapMessage(kNetscapeProgressBegin, &CNetscapeWWW::OnProgressBeginMessage),
                                    MapMessage(kNetscapeContentChanged, &CNetscapeWWW::OnContentChanged),
                                    MapMessage(kNetscapeRecordRefreshed, &CNetscapeWWW::OnRecordRefreshed),
                                    MapMessage(kNetscapeProtocolUrl, &CNetscapeWWW::OnProtocolUrl),
                                });
    return &map;
}

bool CNetscapeWWW::IsServiceFrame() const
{
    return m_events && m_events->IsServiceFrame();
}

CNetscapeWindowRecord* CNetscapeWWW::Record() const
{
    // Looked up by slot each time instead of keeping a pointer, as the record can go between two
    // messages. Slot -1 gives null.
    return m_run.bridge.Record(m_slot);
}

void CNetscapeWWW::AttachRecord()
{
    m_slot = m_run.bridge.AttachView(this);
    // A view without a slot (all taken) has no record: it is neither counted nor detached.
    if (m_slot >= 0)
        ++m_run.views;
}

bool CNetscapeWWW::Attach(int, int, int, int, CWnd*)
{
    m_item = std::make_unique<CNetscapeItem>(m_run.server);
    // Made now and shown at activation; whether the browser started is not examined here.
    m_item->CreateNewItem();
    // While this is set Resize does nothing; Activate clears it.
    m_attached = 1;
    AttachRecord();
    return true;
}

bool CNetscapeWWW::Create(int, int, int, int, CWnd*)
{
    m_item.reset();
    try {
        // The flag belongs to the run, so only its first create waits and closes the splash.
        if (m_run.firstCreate) {
            Sleep(kFirstCreateWaitMs);
            m_site.CloseSplash();
            m_run.firstCreate = false;
        }
        // Kept local until the launch succeeded, so a failed create leaves the view without an
        // item and Close has nothing to undo.
        auto item = std::make_unique<CNetscapeItem>(m_run.server);
        bool launched = false;
        // The wait follows every failed try, the fifth included. If each try also uses up the 5000
        // ms for the window, the loop takes 5 * (5000 + 2000) ms, or 35 seconds.
        for (int i = 0; i < kLaunchTries && !launched; ++i) {
            launched = item->CreateNewItem();
            if (!launched)
                Sleep(kRetryWaitMs);
        }
        if (!launched) {
            m_boxes.ShowMessageBox(kStrProgramError, kLaunchFailed);
            return false;
        }
        m_item = std::move(item);
        m_item->ShowInPlace();
        // A service frame works unseen by the frame owner's layout, so its windows are left as
        // they are and the parent is not shown.
        if (!IsServiceFrame()) {
            AdoptBrowserWindow(m_item->GetInPlaceWindow());
            AdoptBrowserWindow(GetTopParent());
            if (HWND parent = m_site.ChatBrowserViewParent())
                ::win::ShowWindow(parent, SW_SHOW);
        }
        // Taken last, so a failure in the steps above leaves no slot or count behind.
        AttachRecord();
        return true;
    } catch (const std::exception&) {
        m_item.reset();
        m_host.ShowInfoBox(kStrBlank, kBrokenBrowser, kStrBlank);
        return false;
    }
}

void CNetscapeWWW::Activate()
{
    if (!m_item)
        return;
    m_item->ShowInPlace();
    AdoptBrowserWindow(m_item->GetInPlaceWindow());
    AdoptBrowserWindow(GetTopParent());
    // Cleared before WM_SIZE is sent, because a Resize arriving while it is set would be ignored.
    m_attached = 0;
    if (GetSafeHwnd())
        SendMessage(WM_SIZE, 0, 0);
}

void CNetscapeWWW::Close()
{
    // Without an item there is nothing to close, which also makes a second Close harmless to the
    // view count.
    if (!m_item)
        return;
    // Only the process this client started is ended, held by its handle: a process found by id
    // may by then be another program or a browser the user started.
    const bool endBrowser = m_run.views == 1 && !m_run.browserEnded && m_run.server.IsRunning();
    // The record goes before the browser is ended, so nothing that arrives during that wait can
    // reach this view through it.
    if (m_slot >= 0) {
        m_run.bridge.DetachView(m_slot);
        m_slot = -1;
        --m_run.views;
    }
    // The count is tested again because a view without a slot does not lower it: if one other view
    // is still counted, endBrowser is true here but views stays 1 and the browser is kept.
    if (endBrowser && m_run.views == 0 && m_run.server.End())
        m_run.browserEnded = true;
    m_item.reset();
}

void CNetscapeWWW::Resize(int left, int top, int right, int bottom)
{
    // The arguments are edges, while MoveWindow takes a size: 10, 20, 110, 70 becomes 100 by 50 at
    // 10, 20.
    if (!m_attached && GetSafeHwnd())
        MoveWindow(left, top, right - left, bottom - top, TRUE);
}

void CNetscapeWWW::Navigate(const std::string& address, int, int)
{
    // A true result means the filter chain has dealt with the address, and the browser is not
    // asked to open it.
    if (FilterUrl(address, LinkOrigin::Client()))
        return;
    m_run.bridge.OpenUrl(address, m_slot);
}

void CNetscapeWWW::Stop()
{
    if (m_item)
        m_item->PostCommand(kNetscapeStopCommand);
}

bool CNetscapeWWW::Refresh()
{
    if (!m_item)
        return false;
    // The result only tells that an item exists; whether the command reached a window is not
    // reported.
    m_item->PostCommand(kNetscapeReloadCommand);
    return true;
}

void CNetscapeWWW::GetLocation(std::string& location)
{
    const CNetscapeWindowRecord* record = Record();
    // Empty without a record, and also between the start of a page's progress and the next address
    // the bridge stores.
    location = record ? record->url : std::string();
}

void CNetscapeWWW::NetscapeStatusText(const std::string& text)
{
    if (m_events && !IsServiceFrame())
        m_events->OnStatusText(text);
}

void CNetscapeWWW::OnProgressBegin()
{
    if (m_events && !IsServiceFrame())
        m_events->OnDownloadBegin();
}

void CNetscapeWWW::OnPageLoaded()
{
    // Unlike the begin notice, completion is passed on for service frames too.
    if (m_events)
        m_events->OnDownloadComplete(FALSE);
}

void CNetscapeWWW::OnUrlChanged(const std::string& address)
{
    // A service frame's address goes to the service page log only and never enters the history.
    if (IsServiceFrame()) {
        NoteVisitedUrl(address, m_servicePages);
        return;
    }
    if (m_events)
        m_events->OnPageChanged(address, {});
    AddToHistory(address);
    if (m_events)
        m_events->OnTitle(address, {}, FALSE);
}

void CNetscapeWWW::OnTitleChanged(const std::string& title)
{
    if (m_events && !IsServiceFrame())
        m_events->OnTitle({}, title, FALSE);
}

LRESULT CNetscapeWWW::OnProgressBeginMessage(WPARAM, LPARAM)
{
    OnProgressBegin();
    return 0;
}

LRESULT CNetscapeWWW::OnContentChanged(WPARAM, LPARAM)
{
    // The message was posted, so the view may have lost its record before it arrives.
    const CNetscapeWindowRecord* record = Record();
    if (!record)
        return 0;
    if (m_events)
        m_events->OnTitle(record->url, record->title, TRUE);
    OnPageLoaded();
    return 0;
}

LRESULT CNetscapeWWW::OnRecordRefreshed(WPARAM, LPARAM)
{
    const CNetscapeWindowRecord* record = Record();
    if (!record)
        return 0;
    // Copies: the handlers below may run the filter chain, which can detach this view.
    const std::string url = record->url, title = record->title;
    if (m_events)
        m_events->OnTitle(url, title, FALSE);
    OnUrlChanged(url);
    OnTitleChanged(title);
    return 0;
}

LRESULT CNetscapeWWW::OnProtocolUrl(WPARAM, LPARAM)
{
    const CNetscapeWindowRecord* record = Record();
    if (!record)
        return 0;
    // The link was raised in the page the record showed before the protocol URL replaced it. The
    // outside browser hands over the addresses its member follows and tells no more of who
    // started them: they are judged by that page alone.
    const std::string url = record->url;
    // Built from the address the bridge saved before it stored the protocol URL.
    const LinkOrigin origin = LinkOrigin::Clicked(record->linkOrigin);
    bool handled = false;
    // The bridge prepares its answer to the browser without waiting for this message, so the
    // verdict in handled is not read.
    OnBeforeNavigate(url, handled, origin);
    return 0;
}

HWND CNetscapeWWW::GetTopParent() const
{
    // Without a window of its own the view gets null, which AdoptBrowserWindow accepts and
    // ignores.
    HWND top = m_hWnd;
    for (HWND parent = top ? ::win::GetParent(top) : nullptr; parent; parent = ::win::GetParent(parent))
        top = parent;
    return top;
}

void CNetscapeWWW::AdoptBrowserWindow(HWND parent)
{
    const DWORD browser = m_run.server.ProcessId();
    if (!parent || !browser)
        return;
    // The client area's top left corner in screen coordinates, to compare with the window
    // rectangles below.
    POINT origin{0, 0};
    ::win::ClientToScreen(parent, &origin);
    for (HWND child = ::win::GetWindow(parent, GW_CHILD); child;) {
        // Fetched before the child is moved, since a new parent or z-order would change which
        // window follows it.
        const HWND next = ::win::GetWindow(child, GW_HWNDNEXT);
        if (GetProgramWindowProcessId(child) == browser) {
            char name[256] = {};
            GetClassName(child, name, sizeof name);
            RECT rect{};
            ::win::GetWindowRect(child, &rect);
            if (rect.left == origin.x && rect.top == origin.y) {
                // The first child found at the corner keeps its size for the whole run; later ones
                // are shrunk to 1 by 1 and put at the bottom.
                if (m_run.keptChild)
                    ::win::SetWindowPos(child, HWND_BOTTOM, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOACTIVATE);
                m_run.keptChild = true;
            }
            if (!EqualsNoCase(name, "msctls_statusbar32") && child != m_site.ChatStatusBar())
                ::win::ShowWindow(child, SW_HIDE);
            if (IsBarClass(name)) {
                ::win::ShowWindow(child, SW_HIDE);
                ::win::SetParent(child, ::win::GetParent(m_hWnd));
            }
        }
        child = next;
    }
}
