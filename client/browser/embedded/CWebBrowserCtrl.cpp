#include "client/browser/embedded/CWebBrowserCtrl.h"

#include "client/browser/embedded/CIEBrowser.h"
#include "client/browser/embedded/ProgressPercent.h"
#include "client/browser/view/CBrowserEvents.h"
#include "platform/base/StrCase.h"
#include "platform/browser/Browser.h"
#include "platform/browser/NavigateArguments.h"
#include "platform/com/VariantValue.h"
#include "platform/framework/CWinApp.h"
#include "platform/shell/Shell.h"

using namespace win;

namespace {

// Pages on the way to another one: reaching them moves nobody and records nothing.
constexpr UINT kRedirectMarker = 559;

constexpr const char* kPageNotLoaded = "The page could not be loaded.";

// An event's argument by its place in the event's own order (DISPPARAMS holds them last first).
const VARIANT& Argument(const DISPPARAMS& args, UINT index)
{
    return args.rgvarg[args.cArgs - 1 - index];
}

std::string TextArgument(const DISPPARAMS& args, UINT index)
{
    return index < args.cArgs ? com::TextOf(Argument(args, index)).value_or("") : std::string();
}

LONG LongArgument(const DISPPARAMS& args, UINT index)
{
    return index < args.cArgs ? com::LongOf(Argument(args, index)).value_or(0) : 0;
}

// The "before" events' cancel flag (a VT_BOOL by reference); null when the event has none.
VARIANT_BOOL* CancelFlag(const DISPPARAMS& args, UINT index)
{
    if (index >= args.cArgs)
        return nullptr;
    const VARIANT& v = Argument(args, index);
    return v.vt == (VT_BOOL | VT_BYREF) ? v.pboolVal : nullptr;
}

} // namespace

bool CWebBrowserCtrl::Create(CWnd* parent, const RECT& rect, CIEBrowser* view, CBrowserEvents* events)
{
    m_view = view;
    m_events = events;
    return SUCCEEDED(m_site.Create(CLSID_WebBrowser, DIID_DWebBrowserEvents2, parent->GetSafeHwnd(), rect, kControlId,
                                   WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, this, EventMap()));
}

const EventSinkMap* CWebBrowserCtrl::EventMap()
{
    static const EventSinkMap map({
        MapEvent(kControlId, DISPID_BEFORENAVIGATE2, &CWebBrowserCtrl::OnBeforeNavigate2),
        MapEvent(kControlId, DISPID_FRAMEBEFORENAVIGATE, &CWebBrowserCtrl::OnFrameBeforeNavigate),
        MapEvent(kControlId, DISPID_NAVIGATECOMPLETE2, &CWebBrowserCtrl::OnNavigateComplete2),
        MapEvent(kControlId, DISPID_NAVIGATEERROR, &CWebBrowserCtrl::OnNavigateError),
        MapEvent(kControlId, DISPID_DOWNLOADBEGIN, &CWebBrowserCtrl::OnDownloadBegin),
        MapEvent(kControlId, DISPID_DOWNLOADCOMPLETE, &CWebBrowserCtrl::OnDownloadComplete),
        MapEvent(kControlId, DISPID_PROGRESSCHANGE, &CWebBrowserCtrl::OnProgressChange),
        MapEvent(kControlId, DISPID_STATUSTEXTCHANGE, &CWebBrowserCtrl::OnStatusTextChange),
        MapEvent(kControlId, DISPID_TITLECHANGE, &CWebBrowserCtrl::OnTitleChange),
    });
    return &map;
}

void CWebBrowserCtrl::Navigate(const std::string& address, std::optional<short> flags)
{
    // Every address reaching a view this way is a web address or a link of the suite's schemes,
    // which the control refuses to run as script or load as a file. A failure leaves the view on
    // the page it showed.
    const browser::NavigateArguments args(address, flags);
    m_site.CallMethod(DISPID_NAVIGATE, args.args());
}

void CWebBrowserCtrl::NavigateOwnPage(const std::string& path)
{
    // The program's own pages are local files of the home folder; the control loads those only.
    const browser::NavigateArguments args(path, static_cast<short>(navOwnPage));
    m_site.CallMethod(DISPID_NAVIGATE, args.args());
}

void CWebBrowserCtrl::Refresh()
{
    m_site.CallMethod(DISPID_REFRESH);
}

void CWebBrowserCtrl::Stop()
{
    m_site.CallMethod(DISPID_STOP);
}

std::string CWebBrowserCtrl::GetText(DISPID id)
{
    VARIANT result{};
    if (FAILED(m_site.GetProperty(id, &result)))
        return {};
    std::string text = com::TextOf(result).value_or("");
    VariantClear(&result);
    return text;
}

std::string CWebBrowserCtrl::GetLocationName()
{
    return GetText(DISPID_LOCATIONNAME);
}

std::string CWebBrowserCtrl::GetLocationURL()
{
    return GetText(DISPID_LOCATIONURL);
}

std::string CWebBrowserCtrl::GetLocation()
{
    return m_titleSeen ? GetLocationURL() : std::string();
}

void CWebBrowserCtrl::OnBeforeNavigate2(DISPPARAMS& args)
{
    const std::string address = TextArgument(args, 0);
    VARIANT_BOOL* cancelFlag = CancelFlag(args, 5);
    bool cancel = false;
    // A load of the main frame: the control tells whether the member clicked it, and then the
    // origin of the frame the link stood in (another site's frame may move the page; it is not the
    // page's). What no click started may come from any frame: its origin is not known.
    const bool clicked = (LongArgument(args, 1) & navMemberClicked) != 0;
    const bool claimed = m_view->OnBeforeNavigate(
        address, cancel, clicked ? LinkOrigin::Clicked(TextArgument(args, 6)) : LinkOrigin::Page({}));
    if (cancelFlag)
        *cancelFlag = cancel ? VARIANT_TRUE : VARIANT_FALSE;
    if (claimed)
        return;
    if (m_events && m_events->IsServiceFrame()) {
        const std::string location = GetLocation();
        if (!location.empty() && location != address)
            m_view->Refresh();
        m_view->NoteVisited(address);
    }
    if (m_events)
        m_events->OnDownloadBegin();
}

void CWebBrowserCtrl::OnFrameBeforeNavigate(DISPPARAMS& args)
{
    // The control names the frame the navigation came from (for the suite's own links the frame
    // that started it, and whether the member clicked it there), not the page around it: a frame
    // from elsewhere inside a community page is not the community.
    const std::string address = TextArgument(args, 0);
    const std::string frame = TextArgument(args, 6);
    const bool clicked = (LongArgument(args, 1) & navMemberClicked) != 0;
    bool cancel = false;
    m_view->OnBeforeNavigate(address, cancel, clicked ? LinkOrigin::Clicked(frame) : LinkOrigin::Page(frame));
    if (VARIANT_BOOL* cancelFlag = CancelFlag(args, 5))
        *cancelFlag = cancel ? VARIANT_TRUE : VARIANT_FALSE;
}

void CWebBrowserCtrl::OnNavigateComplete2(DISPPARAMS& args)
{
    m_loadFailed = false;
    const std::string address = TextArgument(args, 0);
    if (address.find(AfxLoadString(kRedirectMarker)) != std::string::npos)
        return;
    if (m_events)
        m_events->OnPageChanged(address, {});
    m_view->OnNavigated(address);
    if (m_events)
        m_events->OnTitle(address, {}, 0);
    m_reportedTitle.clear();
}

void CWebBrowserCtrl::OnNavigateError(DISPPARAMS& args)
{
    m_loadFailed = true;
    if (!m_events)
        return;
    m_events->OnPageNotLoaded(TextArgument(args, 0));
    m_events->OnStatusText(kPageNotLoaded);
}

void CWebBrowserCtrl::OnDownloadBegin(DISPPARAMS&)
{
    if (m_events)
        m_events->OnDownloadBegin();
}

void CWebBrowserCtrl::OnDownloadComplete(DISPPARAMS&)
{
    DownloadComplete();
}

void CWebBrowserCtrl::DownloadComplete()
{
    if (!m_events)
        return;
    m_events->OnDownloadComplete(0);
    if (m_loadFailed) {
        m_events->OnStatusText(kPageNotLoaded); // over the end of load's own text
        return;
    }
    if (m_titleSeen && m_reportedTitle.empty()) {
        m_reportedTitle = GetLocationName();
        m_events->OnTitle(GetLocationURL(), m_reportedTitle, 1);
    }
}

void CWebBrowserCtrl::OnProgressChange(DISPPARAMS& args)
{
    const LONG progress = LongArgument(args, 0), maximum = LongArgument(args, 1);
    if (maximum == 0)
        return;
    if (progress == -1)
        DownloadComplete();
    else if (m_events)
        m_events->OnProgress(ProgressPercent(progress, maximum));
}

void CWebBrowserCtrl::OnStatusTextChange(DISPPARAMS& args)
{
    if (m_events)
        m_events->OnStatusText(TextArgument(args, 0));
}

void CWebBrowserCtrl::OnTitleChange(DISPPARAMS& args)
{
    m_titleSeen = true;
    if (m_events)
        m_events->OnTitle({}, TextArgument(args, 0), 0);
}
