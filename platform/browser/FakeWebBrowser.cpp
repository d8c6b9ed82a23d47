/*
 * Stands in for the web-browser control by recording the member calls made on it and raising load
 * events on demand. A load starts from a test calling ScriptLoad or, with answering on, from
 * Navigate, which queues the address and posts a message that WindowMessage turns into a
 * ScriptLoad. The answering switch and the latest-fake pointer are shared by all fakes.
 */
#include "platform/browser/FakeWebBrowser.h"

#include "platform/browser/Browser.h"
#include "platform/com/BuiltInClasses.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"

namespace win::browser {

namespace {

FakeWebBrowser* g_latest = nullptr; // tests only: the one a test scripts
bool g_answerLoads = false;
constexpr UINT kAnswerLoad = WM_USER + 0x41;

} // namespace

void FakeWebBrowser::Install()
{
    com::SetBuiltInClass(CLSID_WebBrowser, &FakeWebBrowser::Create);
}

void FakeWebBrowser::Uninstall()
{
    com::SetBuiltInClass(CLSID_WebBrowser, &CreateWebBrowser);
    g_answerLoads = false;
}

// Read when Navigate runs, so switching it off does not withdraw loads already posted.
void FakeWebBrowser::AnswerLoads(bool on)
{
    g_answerLoads = on;
}

FakeWebBrowser* FakeWebBrowser::Latest()
{
    return g_latest;
}

HRESULT FakeWebBrowser::Create(REFIID riid, void** object)
{
    return com::CreateComObject<FakeWebBrowser>(riid, object);
}

FakeWebBrowser::FakeWebBrowser()
{
    g_latest = this;
}

FakeWebBrowser::~FakeWebBrowser()
{
    // An older fake that dies must not clear the pointer to a newer one.
    if (g_latest == this)
        g_latest = nullptr;
}

bool FakeWebBrowser::ScriptLoad(const std::string& url, const std::string& title)
{
    if (events().BeforeNavigate2(url))
        return false;
    events().DownloadBegin();
    events().ProgressChange(0, 100);
    // Set after the sink's chance to cancel and before NavigateComplete2: a cancelled load keeps
    // the old location, and a sink that asks from that event gets the new one.
    m_url = url;
    m_name = title.empty() ? url : title;
    events().NavigateComplete2(url);
    events().TitleChange(m_name);
    events().ProgressChange(-1, 100);
    events().DownloadComplete();
    return true;
}

HRESULT FakeWebBrowser::Navigate(const std::string& url, LONG flags)
{
    m_calls.push_back({DISPID_NAVIGATE, url, flags});
    if (g_answerLoads && hwnd()) {
        m_loadsToAnswer.push_back(url);
        PostMessage(hwnd(), kAnswerLoad, 0, 0);
    }
    return S_OK;
}

HRESULT FakeWebBrowser::Refresh()
{
    m_calls.push_back({DISPID_REFRESH, {}, 0});
    return S_OK;
}

HRESULT FakeWebBrowser::Stop()
{
    m_calls.push_back({DISPID_STOP, {}, 0});
    return S_OK;
}

std::string FakeWebBrowser::LocationName()
{
    m_calls.push_back({DISPID_LOCATIONNAME, {}, 0});
    return m_name;
}

std::string FakeWebBrowser::LocationURL()
{
    m_calls.push_back({DISPID_LOCATIONURL, {}, 0});
    return m_url;
}

LRESULT FakeWebBrowser::WindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kAnswerLoad) {
        if (!m_loadsToAnswer.empty()) {
            // Copied and removed first, because a sink may navigate again from an event and grow
            // the queue.
            const std::string url = m_loadsToAnswer.front();
            m_loadsToAnswer.erase(m_loadsToAnswer.begin());
            ScriptLoad(url, {});
        }
        return 0;
    }
    if (message != WM_PAINT)
        return WebBrowserObject::WindowMessage(message, wParam, lParam);
    // BeginPaint and EndPaint validate the window; without them WM_PAINT would keep coming.
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd(), &ps);
    RECT client;
    GetClientRect(hwnd(), &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(hwnd(), &ps);
    return 0;
}

} // namespace win::browser
