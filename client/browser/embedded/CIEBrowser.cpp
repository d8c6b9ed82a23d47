/*
 * Shows web pages through a browser control that sits in a host dialog inside the view. Create
 * makes the dialog and then the control in it, and Resize fits both to the view's client area.
 * Navigate runs an address through the filter chain before the control sees it.
 */
#include "client/browser/embedded/CIEBrowser.h"

#include "client/browser/frames/ServicePages.h"
#include "client/browser/view/IBrowserHost.h"
#include "resources/ZxStringIds.h"

using namespace win;

IMPLEMENT_DYNAMIC(CIEBrowser, CBrowser)

namespace {

// The box of a control that cannot be made: prefix and advice 199, the failure 560.
constexpr unsigned kFailedToLaunch = 560;
constexpr short kNoReadFromCache = 4;

} // namespace

CIEBrowser::CIEBrowser(IBrowserHost& host, IServicePageLog& servicePages)
    : CBrowser(host), m_servicePages(servicePages)
{
}

CIEBrowser::~CIEBrowser()
{
    // The dialog is the control's parent window, so the control goes first, while that window
    // still exists.
    m_control.Destroy();
    if (m_hostDialog.GetSafeHwnd())
        m_hostDialog.DestroyWindow();
}

void CIEBrowser::RemoveScrollBars()
{
    if (HWND window = m_control.GetControlWindow())
        SetWindowLong(window, GWL_STYLE, GetWindowLong(window, GWL_STYLE) & ~(WS_HSCROLL | WS_VSCROLL));
}

bool CIEBrowser::Create(int left, int top, int right, int bottom, CWnd*)
{
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VISIBLE);
    const RECT rect{left, top, right, bottom};
    if (!m_hostDialog.GetSafeHwnd())
        m_hostDialog.Create(CBrowserHostDlg::kTemplate, this);
    m_hostDialog.MoveWindow(&rect);
    m_hostDialog.ShowWindow(SW_SHOW);
    // The wrapper takes its m_events pointer here and nowhere else, so the events object must be
    // set before Create.
    if (!m_control.Create(&m_hostDialog, rect, this, m_events)) {
        m_host.ShowInfoBox(kStrBlank, kFailedToLaunch, kStrBlank);
        return false;
    }
    return true;
}

void CIEBrowser::Resize(int left, int top, int right, int bottom)
{
    // The view's border lies outside the frame's client area.
    MoveWindow(left - 3, top - 3, right - left + 6, bottom - top + 6);
    // Read after the move, so dialog and control get the new size: 0, 0, 100, 50 has put the view
    // at -3, -3, sized 106 x 56.
    RECT client;
    GetClientRect(&client);
    if (m_hostDialog.GetSafeHwnd())
        m_hostDialog.MoveWindow(&client);
    if (HWND window = m_control.GetControlWindow())
        ::win::MoveWindow(window, client.left, client.top, client.right - client.left, client.bottom - client.top, TRUE);
}

void CIEBrowser::Navigate(const std::string& address, int useCache, int)
{
    if (FilterUrl(address, LinkOrigin::Client()))
        return;
    // Empty until the control has reported a title; the same address asked for before then is
    // navigated to again, not refreshed.
    std::string location;
    GetLocation(location);
    if (location == address) {
        Refresh();
        return;
    }
    m_control.Navigate(address, useCache ? std::nullopt : std::optional<short>(kNoReadFromCache));
}

bool CIEBrowser::Refresh()
{
    m_control.Refresh();
    return true;
}

void CIEBrowser::NoteVisited(const std::string& address)
{
    NoteVisitedUrl(address, m_servicePages);
}
