/*
 * Hosts a web-browser control under an edit box and turns the control's events into box text,
 * caption and log lines. Create makes the window, the box and then the control, whose events reach
 * the handlers through the sink map. Loading goes the other way: Navigate only calls the control,
 * and the box is rewritten later, when the completion event arrives. The log file lives from
 * Create to PostNcDestroy.
 */
#include "testing/browsersample/BrowserSampleWnd.h"

#include "platform/browser/Browser.h"
#include "platform/browser/NavigateArguments.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/Controls.h"

using namespace win;

namespace {

constexpr UINT kBrowserId = 1;
constexpr UINT kAddressId = 2;

// An event's argument by its place in the caller's order (DISPPARAMS holds them the other way).
std::string TextArgument(const DISPPARAMS& args, UINT index)
{
    // This check also keeps the unsigned subtraction below from wrapping. With three arguments,
    // index 0 reads rgvarg[2].
    if (index >= args.cArgs)
        return {};
    return com::TextOf(args.rgvarg[args.cArgs - 1 - index]).value_or("");
}

} // namespace

bool CBrowserSampleWnd::Create(int width, int height, const std::string& logPath)
{
    // An empty path or a failed open leaves m_log null, and Log then writes nothing.
    if (!logPath.empty())
        m_log = std::fopen(logPath.c_str(), "w");
    if (!CreateEx(0, nullptr, "Browser sample", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 20, 20, width, height,
                  nullptr, nullptr))
        return false;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    m_address = CreateWindowEx(WS_EX_CLIENTEDGE, WC_EDIT, "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0,
                               client.right, kAddressHeight, m_hWnd, HMENU(UINT_PTR(kAddressId)), nullptr, nullptr);
    // These are edges, not a size: a client area of 800 by 600 gives 0, 24, 800, 600, so the
    // control is 576 high.
    const RECT below{0, kAddressHeight, client.right, client.bottom};
    if (FAILED(m_browser.Create(CLSID_WebBrowser, DIID_DWebBrowserEvents2, m_hWnd, below, kBrowserId,
                                WS_VISIBLE | WS_TABSTOP, this, GetEventSinkMap())))
        return false;
    POINT at{0, 0};
    ::ClientToScreen(m_browser.hwnd(), &at);
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    // Measured from the window's outer corner, so the caption and borders are included.
    Log("layout " + std::to_string(at.x - window.left) + " " + std::to_string(at.y - window.top));
    return true;
}

const EventSinkMap* CBrowserSampleWnd::GetEventSinkMap() const
{
    // Built on the first call and shared by all windows of the class, so the returned pointer
    // outlives each of them.
    static const EventSinkMap map({
        MapEvent(kBrowserId, DISPID_BEFORENAVIGATE2, &CBrowserSampleWnd::OnBeforeNavigate2),
        MapEvent(kBrowserId, DISPID_NAVIGATECOMPLETE2, &CBrowserSampleWnd::OnNavigateComplete2),
        MapEvent(kBrowserId, DISPID_TITLECHANGE, &CBrowserSampleWnd::OnTitleChange),
        MapEvent(kBrowserId, DISPID_STATUSTEXTCHANGE, &CBrowserSampleWnd::OnStatusTextChange),
        MapEvent(kBrowserId, DISPID_DOWNLOADCOMPLETE, &CBrowserSampleWnd::OnDownloadComplete),
    });
    return &map;
}

void CBrowserSampleWnd::Navigate(const std::string& url)
{
    const browser::NavigateArguments args(url);
    m_browser.CallMethod(DISPID_NAVIGATE, args.args());
}

void CBrowserSampleWnd::NavigateToTyped()
{
    // Holds 2047 characters and the terminator; a longer address is cut.
    char typed[2048] = "";
    ::GetWindowText(m_address, typed, sizeof typed);
    if (typed[0])
        Navigate(typed);
}

void CBrowserSampleWnd::OnBeforeNavigate2(DISPPARAMS& args)
{
    Log("before " + TextArgument(args, 0));
}

void CBrowserSampleWnd::OnNavigateComplete2(DISPPARAMS& args)
{
    const std::string url = TextArgument(args, 0);
    ::SetWindowText(m_address, url.c_str());
    Log("complete " + url);
}

void CBrowserSampleWnd::OnTitleChange(DISPPARAMS& args)
{
    const std::string title = TextArgument(args, 0);
    SetWindowText(title.c_str());
    Log("title " + title);
}

void CBrowserSampleWnd::OnStatusTextChange(DISPPARAMS& args)
{
    Log("status " + TextArgument(args, 0));
}

void CBrowserSampleWnd::OnDownloadComplete(DISPPARAMS&)
{
    Log("done");
}

void CBrowserSampleWnd::Log(const std::string& line)
{
    if (!m_log)
        return;
    std::fprintf(m_log, "%s\n", line.c_str());
    // Flushed per line, so a test can read the log while the program runs.
    std::fflush(m_log);
}

void CBrowserSampleWnd::PostNcDestroy()
{
    // The control goes before the log closes, so an event raised during its destruction can still
    // be written.
    m_browser.Destroy();
    if (m_log)
        std::fclose(m_log);
    m_log = nullptr;
}
