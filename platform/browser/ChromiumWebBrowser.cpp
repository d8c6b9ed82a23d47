#include "platform/browser/ChromiumWebBrowser.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "platform/browser/Base64.h"
#include "platform/browser/Browser.h"
#include "platform/browser/ChromiumProcess.h"
#include "platform/base/Clock.h"
#include "platform/base/Paths.h"
#include "platform/base/PercentDecode.h"
#include "platform/base/StrCase.h"
#include "platform/base/Trace.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/MessageBox.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/WinGdi.h"
#include "platform/shell/Shell.h"
#include "platform/user/wm/WinUserWm.h"

namespace win::browser {

namespace {

// Start-up commands wait this long at most (real time); Chromium answers in milliseconds.
constexpr int kCommandTimeoutMs = 30000;
// Posted to the control's window when the Chromium it waited for has answered (or ended).
constexpr UINT kChromiumAnswered = WM_USER + 0x52;
// Posted to the control's window when one of the program's own pages finished loading while the
// window was hidden.
constexpr UINT kReleaseHiddenPage = WM_USER + 0x53;
// Posted by the paint of a window shown again whose own page was given back while it was hidden.
constexpr UINT kReloadReleasedPage = WM_USER + 0x54;

// Schemes Chromium loads itself, whose document requests its interception holds; a navigation
// to any other scheme (the suite's own) is reported when the page asks for it.
// "file://" and the path, each byte outside the unreserved characters and "/" escaped.
std::string FileAddress(const std::string& path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string address = "file://";
    for (const unsigned char c : path) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            std::string_view("-._~/").find(char(c)) != std::string_view::npos) {
            address += char(c);
        } else {
            address += '%';
            address += kHex[c >> 4];
            address += kHex[c & 15];
        }
    }
    return address;
}

bool LoadedByChromium(const std::string& url)
{
    const size_t colon = url.find(':');
    std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
    for (char& c : scheme)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const char* own : {"http", "https", "file", "about", "data", "blob", "javascript", "chrome-error"}) {
        if (scheme == own)
            return true;
    }
    return false;
}

// Whether path names a file inside folder: no "." or ".." component, written plainly or escaped.
bool IsFileInside(std::string path, const std::string& folder)
{
    if (folder.empty() || !path.starts_with(folder + "/"))
        return false;
    const std::string decoded = PercentDecoded(path);
    return decoded.find("/./") == std::string::npos && decoded.find("/../") == std::string::npos &&
           !decoded.ends_with("/.") && !decoded.ends_with("/..") && decoded.find('\0') == std::string::npos;
}

// One of the program's local pages: a page file (".htm", ".html") of the home folder, whose other
// files (settings, lists, the secret store) are no pages to show.
bool IsLocalPage(const std::string& path)
{
    if (!IsFileInside(path, paths::HomeFolder()))
        return false;
    const std::string decoded = PercentDecoded(path);
    const size_t dot = decoded.rfind('.');
    if (dot == std::string::npos || decoded.rfind('/') > dot)
        return false;
    const std::string_view extension = std::string_view(decoded).substr(dot);
    return EqualsNoCase(extension, ".htm") || EqualsNoCase(extension, ".html");
}

// The address Navigate loads for what it was asked, or nothing when it is refused. Web addresses
// and the suite's own (reported, never loaded) come from anywhere; a script address never; a local
// page, data: and about: only as the program's own page.
std::optional<std::string> AddressToLoad(const std::string& asked, bool ownPage)
{
    if (asked.starts_with('/'))
        return ownPage && IsLocalPage(asked) ? std::optional(FileAddress(asked)) : std::nullopt;
    const std::string_view scheme = UrlScheme(asked);
    if (EqualsNoCase(scheme, "http") || EqualsNoCase(scheme, "https"))
        return asked;
    if (EqualsNoCase(scheme, "file"))
        return ownPage && asked.starts_with("file://") && IsLocalPage(asked.substr(7)) ? std::optional(asked)
                                                                                       : std::nullopt;
    if (EqualsNoCase(scheme, "data") || EqualsNoCase(scheme, "about"))
        return ownPage ? std::optional(asked) : std::nullopt;
    if (scheme.empty() || LoadedByChromium(asked))
        return std::nullopt; // javascript: above all
    return asked;
}

// The origin of an address as Chromium writes a frame's: "scheme://host[:port]" for one with a
// host, the address itself for a local file (whose origin names no file), else empty.
std::string OriginOf(const std::string& url)
{
    const std::string_view scheme = UrlScheme(url);
    if (EqualsNoCase(scheme, "file"))
        return url.substr(0, url.find_first_of("?#"));
    if (scheme.empty() || url.compare(scheme.size(), 3, "://") != 0)
        return {};
    const size_t end = url.find_first_of("/?#", scheme.size() + 3);
    std::string origin = url.substr(0, end);
    const size_t at = origin.rfind('@');
    if (at != std::string::npos && at > scheme.size() + 3)
        origin.erase(scheme.size() + 3, at - scheme.size() - 2);
    for (char& c : origin)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return origin;
}

// A page's dialog names the page: its host, or for a local page the program's own word for it.
std::string PageCaption(const std::string& origin)
{
    const size_t start = origin.find("://");
    if (start == std::string::npos || EqualsNoCase(UrlScheme(origin), "file"))
        return "Local page";
    std::string host = origin.substr(start + 3);
    if (!host.starts_with('['))
        host = host.substr(0, host.find(':'));
    return host;
}

std::string WithoutFragment(const std::string& url)
{
    return url.substr(0, url.find('#'));
}

// The control's scripts and bindings live in a world of their own, which the page's scripts can
// neither see nor call: what they report comes from the member's input and the page's real
// navigations, never from a page that calls a binding itself.
constexpr const char* kWorld = "zxControl";

// Reports the address of the link under the mouse ("" when none) through a binding, in every
// frame, each time it changes; a page starts with no status text, so no "" comes before a link.
// Only the pointer's own events count: a page's made-up ones would set the text from a frame the
// pointer is not over.
constexpr const char* kLinkStatusBinding = "zxLinkStatus";
constexpr const char* kLinkStatusScript = R"(
(() => {
    let shown = '';
    const report = (address) => {
        if (address !== shown) {
            shown = address;
            zxLinkStatus(address);
        }
    };
    addEventListener('mouseover', (e) => {
        if (!e.isTrusted)
            return;
        const link = e.target instanceof Element ? e.target.closest('a[href], area[href]') : null;
        report(link ? link.href : '');
    }, true);
    addEventListener('mouseout', (e) => { if (e.isTrusted && !e.relatedTarget) report(''); }, true);
})();
)";

// Schemes Chromium loads itself; a navigation to any other (the suite's links) is ours to report.
#define ZX_LOADED_SCHEMES "['http:', 'https:', 'file:', 'about:', 'data:', 'blob:', 'javascript:', 'chrome-error:']"

// A page's navigations to any other scheme than Chromium's own (the suite's links) stop in the
// page and are reported through a binding, in every frame: handed on, Chromium would pass them to
// its external-protocol prompt, which nobody sees and which then holds all further input to the
// page. The frame that started such a navigation is not known here, so it carries no trust.
constexpr const char* kNavigateBinding = "zxNavigate";
constexpr const char* kNavigateScript = R"(
(() => {
    const loaded = )" ZX_LOADED_SCHEMES R"(;
    if (!self.navigation)
        return;
    navigation.addEventListener('navigate', (e) => {
        const address = e.destination.url;
        if (!e.cancelable || loaded.includes(new URL(address).protocol))
            return;
        e.preventDefault();
        zxNavigate(address);
    });
})();
)";

// A link the member clicks (the mouse or the keyboard, never a page's own click()) is reported
// from the frame that shows it, whatever frame it targets: a link of the suite's schemes stops
// here, any other goes on and is recognised when its request comes.
constexpr const char* kClickedBinding = "zxClicked";
constexpr const char* kClickedScript = R"(
(() => {
    const loaded = )" ZX_LOADED_SCHEMES R"(;
    addEventListener('click', (e) => {
        if (!e.isTrusted || e.defaultPrevented || e.button !== 0)
            return;
        const link = e.target instanceof Element ? e.target.closest('a[href], area[href]') : null;
        if (!link)
            return;
        const address = link.href;
        let scheme;
        try {
            scheme = new URL(address).protocol;
        } catch {
            return;
        }
        if (!loaded.includes(scheme))
            e.preventDefault();
        zxClicked(address);
    });
})();
)";

Json InWorld(const char* binding)
{
    return {{"name", binding}, {"executionContextName", kWorld}};
}

Json ScriptInWorld(const char* source)
{
    return {{"source", source}, {"worldName", kWorld}};
}

// What every session of the control's page turns on before its frames run: the page's own and
// each of a frame from another site, which Chromium keeps in a renderer (and a session) of its own.
std::vector<std::pair<const char*, Json>> SessionSetup()
{
    const Json documents =
        Json::array({{{"urlPattern", "*"}, {"resourceType", "Document"}, {"requestStage", "Request"}}});
    return {{"Page.enable", Json::object()},
            {"Network.enable", Json::object()},
            {"Runtime.enable", Json::object()},
            {"Runtime.addBinding", InWorld(kLinkStatusBinding)},
            {"Runtime.addBinding", InWorld(kNavigateBinding)},
            {"Runtime.addBinding", InWorld(kClickedBinding)},
            {"Page.addScriptToEvaluateOnNewDocument", ScriptInWorld(kLinkStatusScript)},
            {"Page.addScriptToEvaluateOnNewDocument", ScriptInWorld(kNavigateScript)},
            {"Page.addScriptToEvaluateOnNewDocument", ScriptInWorld(kClickedScript)},
            {"Page.setInterceptFileChooserDialog", {{"enabled", true}}},
            {"Fetch.enable", {{"patterns", documents}}},
            {"Target.setAutoAttach", {{"autoAttach", true}, {"waitForDebuggerOnStart", true}, {"flatten", true}}}};
}

// What a page may ask the user for; the control answers no to each, as no one is asked.
constexpr const char* kDeniedPermissions[] = {"geolocation", "notifications", "camera", "microphone"};

} // namespace

std::optional<std::string> ChromiumWebBrowser::PageAddressFor(const std::string& asked, bool ownPage)
{
    std::optional<std::string> address = AddressToLoad(asked, ownPage);
    if (address && !LoadedByChromium(*address))
        return std::nullopt;
    return address;
}

ChromiumWebBrowser::ChromiumWebBrowser() = default;

ChromiumWebBrowser::~ChromiumWebBrowser()
{
    CloseTarget();
    if (m_frame)
        DeleteObject(m_frame);
}

bool ChromiumWebBrowser::Open()
{
    ChromiumProcess& process = ChromiumProcess::Instance();
    DevToolsConnection* connection = process.Connection();
    if (!connection)
        return false;
    m_generation = process.generation();
    std::optional<DevToolsMessage> created =
        connection->Call("Target.createTarget", {{"url", "about:blank"}}, {}, kCommandTimeoutMs);
    if (!created || created->failed)
        return false;
    m_targetId = StringAt(created->body, "targetId");
    std::optional<DevToolsMessage> attached = connection->Call(
        "Target.attachToTarget", {{"targetId", m_targetId}, {"flatten", true}}, {}, kCommandTimeoutMs);
    if (!attached || attached->failed) {
        CloseTarget();
        return false;
    }
    m_sessionId = StringAt(attached->body, "sessionId");
    connection->SetSessionHandler(m_sessionId, [this](const DevToolsMessage& event) { OnEvent(event); });
    connection->Send("Browser.setDownloadBehavior", {{"behavior", "deny"}});
    for (const char* permission : kDeniedPermissions)
        connection->Send("Browser.setPermission",
                         {{"permission", {{"name", permission}}}, {"setting", "denied"}});
    // Each domain must be on before the first navigation: events of a page that loads while
    // Page.enable is still on its way are never sent.
    for (const auto& [method, params] : SessionSetup()) {
        std::optional<DevToolsMessage> done = connection->Call(method, params, m_sessionId, kCommandTimeoutMs);
        if (!done || done->failed) {
            CloseTarget();
            return false;
        }
    }
    if (hwnd())
        FollowWindowSize();
    return true;
}

bool ChromiumWebBrowser::Opening() const
{
    const ChromiumProcess& process = ChromiumProcess::Instance();
    return m_opening && process.generation() == m_generation && process.running();
}

DevToolsConnection* ChromiumWebBrowser::ConnectionOf(unsigned generation)
{
    ChromiumProcess& process = ChromiumProcess::Instance();
    return process.generation() == generation && process.running() ? process.Connection() : nullptr;
}

bool ChromiumWebBrowser::BeginOpen()
{
    // Open's steps, each sent when the one before has answered, so that the UI thread never
    // waits for Chromium to make the page's renderer.
    ChromiumProcess& process = ChromiumProcess::Instance();
    // Only an answered Chromium: asking a starting or stopped one would wait for it.
    if (process.starting() || !process.running())
        return false;
    DevToolsConnection* connection = process.Connection();
    CloseTarget();
    m_generation = process.generation();
    m_opening = true;
    const unsigned open = ++m_opens, generation = m_generation;
    const unsigned long long from = GetTickCount64();
    const std::weak_ptr<int> alive = m_alive;
    connection->Send("Target.createTarget", {{"url", "about:blank"}}, {}, [=, this](const DevToolsMessage& created) {
        const std::string targetId = StringAt(created.body, "targetId");
        DevToolsConnection* live = ConnectionOf(generation);
        if (alive.expired() || open != m_opens) {
            // Closed or asked again meanwhile: the page made for nobody goes at once.
            if (live && !targetId.empty())
                live->Send("Target.closeTarget", {{"targetId", targetId}});
            return;
        }
        if (!live || created.failed || targetId.empty())
            return OpenFailed();
        m_targetId = targetId;
        live->Send("Target.attachToTarget", {{"targetId", m_targetId}, {"flatten", true}}, {},
                   [=, this](const DevToolsMessage& attached) {
                       if (alive.expired() || open != m_opens)
                           return; // the target went with CloseTarget
                       DevToolsConnection* session = ConnectionOf(generation);
                       if (!session || attached.failed)
                           return OpenFailed();
                       m_sessionId = StringAt(attached.body, "sessionId");
                       session->SetSessionHandler(m_sessionId, [this](const DevToolsMessage& event) { OnEvent(event); });
                       session->Send("Browser.setDownloadBehavior", {{"behavior", "deny"}});
                       for (const char* permission : kDeniedPermissions)
                           session->Send("Browser.setPermission",
                                      {{"permission", {{"name", permission}}}, {"setting", "denied"}});
                       // Each domain is on before the first navigation is sent, as in Open.
                       const auto setup = SessionSetup();
                       auto left = std::make_shared<size_t>(setup.size());
                       auto failed = std::make_shared<bool>(false);
                       for (const auto& [method, params] : setup)
                           session->Send(method, params, m_sessionId, [=, this](const DevToolsMessage& done) {
                               if (alive.expired() || open != m_opens)
                                   return;
                               *failed = *failed || done.failed;
                               if (--*left == 0)
                                   *failed ? OpenFailed() : Opened(from);
                           });
                   });
    });
    return true;
}

void ChromiumWebBrowser::Opened(unsigned long long askedAt)
{
    m_opening = false;
    trace::Write("browser: a page opened " + std::to_string(GetTickCount64() - askedAt) + " ms after it was asked for");
    if (hwnd())
        FollowWindowSize();
    if (m_afterStart) {
        const auto [asked, flags] = *std::exchange(m_afterStart, std::nullopt);
        AddRef(); // a sink may release the control from inside its event
        Navigate(asked, flags);
        Release();
    }
}

void ChromiumWebBrowser::OpenFailed()
{
    trace::Write("browser: a page could not be opened");
    CloseTarget();
    m_afterStart.reset();
}

void ChromiumWebBrowser::CloseTarget()
{
    // An open under way is over: what it made is closed as its answers come.
    m_opening = false;
    ++m_opens;
    ChromiumProcess& process = ChromiumProcess::Instance();
    if (process.generation() == m_generation && process.running()) {
        DevToolsConnection* connection = process.Connection();
        if (!m_sessionId.empty())
            connection->RemoveSessionHandler(m_sessionId);
        for (const std::string& session : m_frameSessions)
            connection->RemoveSessionHandler(session);
        if (!m_targetId.empty())
            connection->Send("Target.closeTarget", {{"targetId", m_targetId}});
    }
    m_sessionId.clear();
    m_targetId.clear();
    m_frameOrigins.clear();
    m_frameSessions.clear();
    m_clickedLink.clear();
    m_contextFrames.clear();
    m_askedBeforeThePage.Clear();
    m_approved.clear();
    m_pageAsked.clear();
    m_askOvertaken = false;
    m_loading = false;
    m_mainFrameStarted = false;
    m_frameCaptured = 0; // the next page's frames come on a clock of their own
}

DevToolsConnection* ChromiumWebBrowser::Session()
{
    ChromiumProcess& process = ChromiumProcess::Instance();
    if (m_sessionId.empty() || process.generation() != m_generation || !process.running()) {
        CloseTarget();
        if (!Open())
            return nullptr;
    }
    return process.Connection();
}

void ChromiumWebBrowser::SendToBrowser(const std::string& method, const Json& params)
{
    ChromiumProcess& process = ChromiumProcess::Instance();
    if (process.generation() == m_generation && process.running())
        process.Connection()->Send(method, params);
}

void ChromiumWebBrowser::Send(const std::string& method, const Json& params)
{
    ChromiumProcess& process = ChromiumProcess::Instance();
    if (!m_sessionId.empty() && process.generation() == m_generation && process.running())
        process.Connection()->Send(method, params, m_sessionId);
}

void ChromiumWebBrowser::Reply(const std::string& method, const Json& params)
{
    ChromiumProcess& process = ChromiumProcess::Instance();
    if (!m_eventSession.empty() && !m_sessionId.empty() && process.generation() == m_generation && process.running())
        process.Connection()->Send(method, params, m_eventSession);
}

HRESULT ChromiumWebBrowser::Navigate(const std::string& asked, LONG flags)
{
    // A local file's path is loaded as that file, as the program's own pages are named.
    const std::optional<std::string> address = AddressToLoad(asked, (flags & navOwnPage) != 0);
    if (!address) {
        trace::Write("Browser refused to load an address of scheme \"" + std::string(UrlScheme(asked)) + "\" (" +
                     std::to_string(asked.size()) + " bytes)");
        return E_INVALIDARG;
    }
    m_released.reset();
    // A page the program asks for may raise its dialogs afresh; pages a page loads by itself may
    // not, or two that load each other would hold the member in boxes.
    m_dialogPace.Reset();
    m_dialogsStopped = false;
    ChromiumProcess& process = ChromiumProcess::Instance();
    const bool pageGone = !m_sessionId.empty() && (process.generation() != m_generation || !process.running());
    if ((m_sessionId.empty() || pageGone || Opening()) && hwnd()) {
        // The page waits for Chromium's start and then for its own page to open, and the program
        // does not: the latest address asked meanwhile is loaded once the page is open. A
        // Chromium that died is replaced the same way. A page attached but not yet set up waits
        // too: a navigation sent before its domains are on would lose the events that end it.
        if (pageGone)
            CloseTarget();
        if (!process.starting() && !process.running() && !process.StartAhead())
            return E_FAIL;
        if (process.starting()) {
            // Told once per start, also when an earlier start this page waited for failed.
            if (m_awaitedStart != process.generation()) {
                m_awaitedStart = process.generation();
                process.PostWhenAnswered(hwnd(), kChromiumAnswered);
            }
        } else if (!Opening() && !BeginOpen()) {
            return E_FAIL;
        }
        if (!m_afterStart)
            m_waitingSince = GetTickCount64();
        m_afterStart.emplace(asked, flags);
        return S_OK;
    }
    m_afterStart.reset();
    // The program's own page is what a hidden window may give its renderer back for.
    if (flags & navOwnPage)
        m_ownPage = {asked, *address};
    else
        m_ownPage.reset();
    flags &= ~navOwnPage;
    const std::string& url = *address;
    if (!Session())
        return E_FAIL;
    AddRef(); // a sink may release the control from inside its event
    // Nothing of an address Chromium does not load itself ever loads here; it would only reach
    // Chromium's external-protocol prompt.
    if (!events().BeforeNavigate2(url, flags) && !m_sessionId.empty() && LoadedByChromium(url)) {
        BeginLoad();
        m_approved = WithoutFragment(url);
        if (flags & navNoReadFromCache) {
            Send("Network.setCacheDisabled", {{"cacheDisabled", true}});
            m_cacheBypassed = true;
        }
        m_mainFrameStarted = false;
        AskLoad();
        m_pageAsked = url;
        Send("Page.navigate", {{"url", url}});
    }
    Release();
    return S_OK;
}

HRESULT ChromiumWebBrowser::Refresh()
{
    if (m_afterStart || Opening())
        return S_OK; // the page waiting for Chromium loads afresh anyway; an opening one has none
    if (m_released) {
        const std::string asked = *m_released;
        return Navigate(asked, navOwnPage | navNoReadFromCache);
    }
    ChromiumProcess& process = ChromiumProcess::Instance();
    if (hwnd() && (m_sessionId.empty() || process.generation() != m_generation || !process.running())) {
        // No page, or it went with its Chromium: the page shown is asked for again, as a page
        // given back is, and Chromium is not waited for; with none shown there is nothing to do.
        const std::string shown = m_ownPage ? m_ownPage->first : m_location;
        return shown.empty() ? S_OK : Navigate(shown, navNoReadFromCache | (m_ownPage ? navOwnPage : 0));
    }
    if (!Session())
        return E_FAIL;
    if (m_holdRefresh) {
        m_refreshHeld = true;
        return S_OK;
    }
    // What the reload overtakes, for when Chromium refuses it.
    const bool wasLoading = m_loading, started = m_mainFrameStarted, stopped = m_titleAsked;
    std::string approved = m_approved;
    BeginLoad();
    m_approved = WithoutFragment(m_location);
    m_mainFrameStarted = false;
    const unsigned asked = AskLoad();
    m_pageAsked = m_location;
    m_reloadUnanswered = true;
    m_stoppedBeforeReloadAnswer = false;
    ChromiumProcess::Instance().Connection()->Send(
        "Page.reload", Json::object(), m_sessionId,
        [this, asked, wasLoading, started, stopped, approved = std::move(approved),
         alive = std::weak_ptr<int>(m_alive)](const DevToolsMessage& reply) {
            if (alive.expired())
                return;
            m_reloadUnanswered = false;
            if (!reply.failed || asked != m_loadsAsked)
                return;
            AddRef(); // a sink may release the control from inside its event
            OnReloadRefused(wasLoading && !stopped, started, approved);
            Release();
        });
    return S_OK;
}

void ChromiumWebBrowser::OnReloadRefused(bool stopToCome, bool mainFrameStarted, const std::string& approved)
{
    // Nothing new comes: the load the reload began ends at once, and the one it overtook ends with
    // its own stop, or now when that stop came already.
    m_approved = approved;
    if (!stopToCome || std::exchange(m_stoppedBeforeReloadAnswer, false))
        EndLoadWithPageTitle();
    else
        m_mainFrameStarted = mainFrameStarted;
}

HRESULT ChromiumWebBrowser::Stop()
{
    m_afterStart.reset();
    m_mainFrameStarted = true; // the stop that answers ends the load, page or no page
    Send("Page.stopLoading");
    return S_OK;
}

std::string ChromiumWebBrowser::LocationName()
{
    return m_title.empty() ? m_location : m_title;
}

std::string ChromiumWebBrowser::LocationURL()
{
    return m_location;
}

void ChromiumWebBrowser::OnEvent(const DevToolsMessage& event)
{
    AddRef(); // a sink may release the control from inside an event raised here
    // Replies go to the session the event came from: the page's, or a frame's of another site.
    m_eventSession = event.sessionId.empty() ? m_sessionId : event.sessionId;
    const Json& params = event.body;
    if (event.method == "Fetch.requestPaused")
        OnRequestPaused(params);
    else if (event.method == "Page.frameRequestedNavigation")
        OnRequestedNavigation(params);
    else if (event.method == "Page.frameNavigated")
        OnFrameNavigated(params);
    else if (event.method == "Page.navigatedWithinDocument" && StringAt(params, "frameId") == m_targetId)
        m_location = StringAt(params, "url");
    else if (event.method == "Page.frameDetached")
        m_askedBeforeThePage.ForgetFrame(StringAt(params, "frameId"));
    else if (event.method == "Page.frameStartedNavigating")
        OnStartedNavigating(params);
    else if (event.method == "Page.frameStartedLoading" && StringAt(params, "frameId") == m_targetId)
        m_mainFrameStarted = true;
    else if (event.method == "Page.frameStoppedLoading")
        OnStoppedLoading(params);
    else if (event.method == "Page.screencastFrame")
        OnScreencastFrame(params);
    else if (event.method == "Page.javascriptDialogOpening")
        OnDialog(params);
    else if (event.method == "Page.windowOpen")
        OnWindowOpen(params);
    else if (event.method == "Target.attachedToTarget")
        OnPopupAttached(params);
    else if (event.method == "Target.detachedFromTarget")
        ForgetFrameSession(StringAt(params, "sessionId"));
    else if (event.method == "Runtime.bindingCalled" && StringAt(params, "name") == kLinkStatusBinding)
        events().StatusTextChange(StringAt(params, "payload"));
    else if (event.method == "Runtime.bindingCalled" && StringAt(params, "name") == kNavigateBinding)
        OnPageNavigation(params);
    else if (event.method == "Runtime.bindingCalled" && StringAt(params, "name") == kClickedBinding)
        OnClickedLink(params);
    else if (event.method == "Runtime.executionContextCreated")
        OnContextCreated(params);
    else if (event.method == "Runtime.executionContextDestroyed")
        m_contextFrames.erase({m_eventSession, IntegerAt(params, "executionContextId")});
    else if (event.method == "Runtime.executionContextsCleared")
        std::erase_if(m_contextFrames, [&](const auto& context) { return context.first.first == m_eventSession; });
    else if (event.method == "Page.fileChooserOpened")
        OnFileChooser(params);
    Release();
}

bool ChromiumWebBrowser::AskBeforeNavigate(const std::string& url, const std::string& frameId)
{
    // Only the link the member clicked last names the frame it came from; Chromium tells the
    // origin of no other navigation's starter.
    const bool clicked = !m_clickedLink.empty() && WithoutFragment(url) == m_clickedLink;
    const std::string origin = clicked ? m_clickedOrigin : std::string();
    if (clicked)
        m_clickedLink.clear();
    const LONG flags = clicked ? navMemberClicked : 0;
    if (frameId.empty() || frameId == m_targetId)
        return clicked ? !events().ClickedBeforeNavigate2(url, origin, flags)
                       : !events().BeforeNavigate2(url, flags);
    return !events().FrameBeforeNavigate(url, origin, flags);
}

void ChromiumWebBrowser::ReportOwnScheme(const std::string& url, const std::string& origin, bool clicked)
{
    // Nothing of such an address ever loads here: the sink's verdict only decides whether a view
    // claims it.
    events().FrameBeforeNavigate(url, origin, clicked ? navMemberClicked : 0);
}

std::string ChromiumWebBrowser::FrameOfContext(long long contextId) const
{
    auto context = m_contextFrames.find({m_eventSession, contextId});
    return context != m_contextFrames.end() ? context->second : std::string();
}

void ChromiumWebBrowser::OnRequestPaused(const Json& params)
{
    const std::string requestId = StringAt(params, "requestId");
    const std::string url = StringAt(ObjectAt(params, "request"), "url");
    const std::string frameId = StringAt(params, "frameId");
    const bool mainFrame = frameId == m_targetId;
    bool go;
    if (mainFrame && !m_approved.empty() && WithoutFragment(url) == m_approved) {
        m_approved.clear(); // asked already, by our own Navigate
        go = true;
    } else {
        m_holdRefresh = mainFrame;
        go = AskBeforeNavigate(url, frameId);
        m_holdRefresh = false;
        if (go && mainFrame) {
            AskLoad();
            BeginLoad();
        }
    }
    if (go)
        Reply("Fetch.continueRequest", {{"requestId", requestId}});
    else
        Reply("Fetch.failRequest", {{"requestId", requestId}, {"errorReason", "Aborted"}});
    // The page the navigation leaves is refreshed only when it stays.
    if (std::exchange(m_refreshHeld, false) && !go)
        Refresh();
}

void ChromiumWebBrowser::OnRequestedNavigation(const Json& params)
{
    const std::string url = StringAt(params, "url");
    const std::string disposition = StringAt(params, "disposition");
    // Chromium's own schemes reach the interception; new windows arrive as Page.windowOpen.
    if (LoadedByChromium(url) || (disposition != "currentTab" && !disposition.empty()))
        return;
    // The report names the frame that navigates, not the one that asked (a page may steer a
    // frame of another site): it carries no origin. Some navigations (a form's) are reported here
    // before the page's own navigation event stops them: that report must not ask a second time.
    const std::string frameId = StringAt(params, "frameId");
    m_askedBeforeThePage.Add(frameId, url, clock::NowMs());
    ReportOwnScheme(url, {}, false);
}

void ChromiumWebBrowser::OnStartedNavigating(const Json& params)
{
    // A page's navigation to the suite's schemes is asked about when the page asks for it, but
    // Chromium may start it only after a navigation of ours sent since, which it then cancels.
    if (StringAt(params, "frameId") == m_targetId && !LoadedByChromium(StringAt(params, "url")) && m_loading &&
        !m_pageAsked.empty())
        m_askOvertaken = true;
}

void ChromiumWebBrowser::OnContextCreated(const Json& params)
{
    const Json& context = ObjectAt(params, "context");
    const std::string frameId = StringAt(ObjectAt(context, "auxData"), "frameId");
    if (!frameId.empty())
        m_contextFrames[{m_eventSession, IntegerAt(context, "id")}] = frameId;
}

void ChromiumWebBrowser::OnPageNavigation(const Json& params)
{
    // The page stopped it already, whatever the sink says. The navigating frame reports it, not
    // the frame that started it: it carries no origin.
    const std::string url = StringAt(params, "payload");
    if (LoadedByChromium(url))
        return;
    std::string frameId = FrameOfContext(IntegerAt(params, "executionContextId"));
    if (frameId.empty())
        frameId = m_targetId;
    if (m_askedBeforeThePage.Take(frameId, url, clock::NowMs()))
        return;
    ReportOwnScheme(url, {}, false);
}

void ChromiumWebBrowser::OnClickedLink(const Json& params)
{
    // Reported from the world of the frame that shows the link: that frame's origin is the
    // link's. A frame we never heard of has none.
    const std::string url = StringAt(params, "payload");
    const std::string frame = FrameOfContext(IntegerAt(params, "executionContextId"));
    auto origin = frame.empty() ? m_frameOrigins.end() : m_frameOrigins.find(frame);
    const std::string frameOrigin = origin != m_frameOrigins.end() ? origin->second : std::string();
    if (!LoadedByChromium(url)) {
        ReportOwnScheme(url, frameOrigin, true);
        return;
    }
    m_clickedLink = WithoutFragment(url);
    m_clickedOrigin = frameOrigin;
}

void ChromiumWebBrowser::OnFrameNavigated(const Json& params)
{
    const Json& frame = ObjectAt(params, "frame");
    const std::string id = StringAt(frame, "id");
    // A page that cannot be reached shows Chromium's error page, but the address stays the one
    // asked for, as the location of a browser that failed to load it does.
    std::string url = StringAt(frame, "unreachableUrl");
    const bool unreachable = !url.empty();
    if (url.empty())
        url = StringAt(frame, "url") + StringAt(frame, "urlFragment");
    // Trust goes by what the frame really shows: an error page in place of a refused address is
    // not that address's. A local page's origin names no file, so its own address stands for it.
    std::string origin = StringAt(frame, "securityOrigin");
    if (EqualsNoCase(UrlScheme(origin), "file"))
        origin = StringAt(frame, "url");
    m_frameOrigins[id] = origin;
    if (id != m_targetId) {
        m_askedBeforeThePage.ForgetFrame(id); // what the frame's old document asked for is gone
        return;
    }
    m_askedBeforeThePage.Clear(); // what the old page asked for is gone with it
    m_clickedLink.clear();
    m_pageAsked.clear();
    m_askOvertaken = false;
    m_mainFrameStarted = true;
    ++m_pagesShown;
    m_location = url;
    m_title.clear();
    m_unreachable = unreachable;
    // The page Chromium opened with (about:blank) was never asked for by anyone. Chromium's error
    // page is no page of the address: the sinks learn that it failed, not that it was reached.
    if (m_loading && unreachable)
        events().NavigateError(url, INET_E_RESOURCE_NOT_FOUND);
    else if (m_loading)
        events().NavigateComplete2(url);
}

void ChromiumWebBrowser::OnStoppedLoading(const Json& params)
{
    // The stop of the page Chromium opened with may come after our first navigation was sent
    // (under load it does): taken for that load's end, it would end the load before its page came,
    // and the page's arrival would then never be reported.
    if (StringAt(params, "frameId") != m_targetId)
        return;
    if (std::exchange(m_askOvertaken, false) && m_loading && !m_pageAsked.empty()) {
        trace::Write("browser: a page's navigation to an address Chromium does not load overtook ours; asked again");
        m_approved = WithoutFragment(m_pageAsked);
        m_mainFrameStarted = false;
        AskLoad();
        Send("Page.navigate", {{"url", m_pageAsked}});
        return;
    }
    if (!std::exchange(m_mainFrameStarted, false) || !m_loading) {
        if (m_reloadUnanswered)
            m_stoppedBeforeReloadAnswer = true;
        return;
    }
    EndLoadWithPageTitle();
}

void ChromiumWebBrowser::EndLoadWithPageTitle()
{
    if (!m_loading)
        return;
    ChromiumProcess& process = ChromiumProcess::Instance();
    if (m_sessionId.empty() || process.generation() != m_generation || !process.running())
        return;
    // The title the load ends with; the reply comes back on the UI thread like an event. A
    // closed page's reply may never come: the wait holds no reference, or the control would
    // outlive its last user. A page shown or a load asked for meanwhile (the next load came
    // before the reply) ends that load with its own stop.
    const unsigned page = m_pagesShown, asked = m_loadsAsked;
    m_titleAsked = true;
    process.Connection()->Send(
        "Runtime.evaluate", {{"expression", "document.title"}}, m_sessionId,
        [this, page, asked, alive = std::weak_ptr<int>(m_alive)](const DevToolsMessage& reply) {
            if (alive.expired() || page != m_pagesShown || asked != m_loadsAsked)
                return;
            AddRef(); // a sink may release the control from inside its event
            FinishLoad(StringAt(ObjectAt(reply.body, "result"), "value"));
            Release();
        });
}

unsigned ChromiumWebBrowser::AskLoad()
{
    m_titleAsked = false; // the title asked for the load overtaken ends nothing now
    return ++m_loadsAsked;
}

void ChromiumWebBrowser::BeginLoad()
{
    if (m_loading)
        return;
    m_loading = true;
    events().DownloadBegin();
    events().ProgressChange(0, 100);
}

void ChromiumWebBrowser::FinishLoad(const std::string& title)
{
    if (!m_loading)
        return;
    m_loading = false;
    m_titleAsked = false;
    // The error page's title names nothing the member asked for.
    m_title = m_unreachable ? std::string() : title;
    if (m_cacheBypassed) {
        Send("Network.setCacheDisabled", {{"cacheDisabled", false}});
        m_cacheBypassed = false;
    }
    // A hidden window's own page (the blank page a closed window loads) needs no renderer.
    if (hwnd() && !IsWindowVisible(hwnd()) && m_ownPage && m_location == m_ownPage->second)
        PostMessage(hwnd(), kReleaseHiddenPage, 0, 0);
    if (!m_unreachable)
        events().TitleChange(LocationName());
    events().ProgressChange(-1, 100);
    events().DownloadComplete();
}

void ChromiumWebBrowser::ReleaseHiddenPage()
{
    if (m_loading || m_sessionId.empty() || IsWindowVisible(hwnd()) || !m_ownPage ||
        m_location != m_ownPage->second)
        return;
    // The page's address and title stay what the control answers; the page comes back from its
    // file when the window shows again or it is refreshed.
    const std::string asked = m_ownPage->first;
    CloseTarget();
    m_released = asked;
    if (m_frame) {
        DeleteObject(m_frame);
        m_frame = nullptr;
    }
    trace::Write("browser: a hidden window's own page let its renderer go");
}

void ChromiumWebBrowser::OnDialog(const Json& params)
{
    // A page never waits for an answer nobody can give: alert and confirm become our boxes, a
    // prompt is cancelled and leaving a page is always allowed. A box names the page's host, so
    // that no page's text passes for the program's own; a frame of another origin shows none, nor
    // does a page that has shown a few in a short while (a loop of them would hold the member in
    // boxes for good): they are answered no unseen.
    const std::string type = StringAt(params, "type");
    const std::string text = StringAt(params, "message");
    const std::string frameId = StringAt(params, "frameId");
    auto frame = m_frameOrigins.find(frameId);
    const std::string origin =
        frame != m_frameOrigins.end() ? frame->second : OriginOf(StringAt(params, "url"));
    auto page = m_frameOrigins.find(m_targetId);
    const bool samePage = page != m_frameOrigins.end() && !origin.empty() && origin == page->second;
    bool accept = type == "beforeunload";
    if ((type == "alert" || type == "confirm") && samePage && !m_dialogsStopped) {
        if (m_dialogPace.Allow()) {
            const std::string caption = PageCaption(page->second);
            const int answer = MessageBox(hwnd(), text.c_str(), caption.c_str(), type == "alert" ? MB_OK : MB_OKCANCEL);
            accept = answer == IDOK;
        } else {
            m_dialogsStopped = true; // until the program asks for a page
            trace::Write("Browser answers the page's further dialogs unseen");
        }
    }
    Reply("Page.handleJavaScriptDialog", {{"accept", accept}});
}

void ChromiumWebBrowser::OnFileChooser(const Json& params)
{
    // The chosen file goes to the page's input; a cancelled dialog leaves it as it was.
    char path[4096] = "";
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hwnd();
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileName(&ofn))
        return;
    Send("DOM.setFileInputFiles",
         {{"files", Json::array({std::string(path)})}, {"backendNodeId", IntegerAt(params, "backendNodeId")}});
}

void ChromiumWebBrowser::OnWindowOpen(const Json& params)
{
    const std::string url = StringAt(params, "url");
    // A new window of the suite's schemes comes from a script (a clicked link is reported before
    // it opens one), of a frame the report does not name: it carries no origin.
    if (!LoadedByChromium(url)) {
        ReportOwnScheme(url, {}, false);
        return;
    }
    // The sinks see the new window's address first, so a view can claim it.
    if (events().BeforeNavigate2(url) || events().NewWindow(url))
        return;
    const std::string_view scheme = UrlScheme(url);
    const bool web = EqualsNoCase(scheme, "http") || EqualsNoCase(scheme, "https");
    if (web && BoolAt(params, "userGesture"))
        ShellOpenUrl(url);
}

void ChromiumWebBrowser::OnPopupAttached(const Json& params)
{
    // The page Chromium made for a new window waits for us before it runs: it is closed unseen.
    // A frame of another site runs in a session of its own, which gets what the page's has
    // before it goes on; workers and the like go on at once.
    const Json& target = ObjectAt(params, "targetInfo");
    const std::string session = StringAt(params, "sessionId");
    ChromiumProcess& process = ChromiumProcess::Instance();
    if (StringAt(target, "type") == "page") {
        SendToBrowser("Target.closeTarget", {{"targetId", StringAt(target, "targetId")}});
        return;
    }
    if (process.generation() != m_generation || !process.running() || session.empty())
        return;
    DevToolsConnection* connection = process.Connection();
    if (StringAt(target, "type") == "iframe") {
        m_frameSessions.push_back(session);
        connection->SetSessionHandler(session, [this](const DevToolsMessage& event) { OnEvent(event); });
        // A session runs its commands in order: the frame goes on with all of them done.
        for (const auto& [method, setup] : SessionSetup())
            connection->Send(method, setup, session);
    }
    connection->Send("Runtime.runIfWaitingForDebugger", Json::object(), session);
}

void ChromiumWebBrowser::ForgetFrameSession(const std::string& session)
{
    auto known = std::find(m_frameSessions.begin(), m_frameSessions.end(), session);
    if (known == m_frameSessions.end())
        return;
    m_frameSessions.erase(known);
    std::erase_if(m_contextFrames, [&](const auto& context) { return context.first.first == session; });
    ChromiumProcess& process = ChromiumProcess::Instance();
    if (process.generation() == m_generation && process.running())
        process.Connection()->RemoveSessionHandler(session);
}

void ChromiumWebBrowser::FollowWindowSize()
{
    RECT client;
    GetClientRect(hwnd(), &client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (width <= 0 || height <= 0)
        return;
    Send("Emulation.setDeviceMetricsOverride",
         {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", false}});
    // A running screencast keeps the bounds it started with, so the frames of a window that grew
    // would stay scaled down to its first size: it starts afresh. A change the page makes while
    // frames still wait for their acknowledgement is kept and sent with the next one: by default
    // Chromium drops it, and a program slow to acknowledge kept showing an older picture until the
    // page changed again.
    Send("Page.stopScreencast");
    Send("Page.startScreencast",
         {{"format", "png"}, {"maxWidth", width}, {"maxHeight", height}, {"sendLastFrame", true}});
}

void ChromiumWebBrowser::OnScreencastFrame(const Json& params)
{
    Send("Page.screencastFrameAck", {{"sessionId", IntegerAt(params, "sessionId")}});
    // Chromium encodes frames side by side and may send a later capture ahead of an earlier one:
    // shown last, the earlier would stay on the screen until the page changed again.
    const Json& metadata = ObjectAt(params, "metadata");
    const double captured = NumberAt(metadata, "monotonicTimestamp", NumberAt(metadata, "timestamp"));
    if (captured > 0 && captured < m_frameCaptured)
        return;
    std::optional<std::string> png = DecodeBase64(StringAt(params, "data"));
    HBITMAP frame = png ? gdi::LoadPngBitmapBytes(*png) : nullptr;
    if (!frame)
        return;
    if (m_frame)
        DeleteObject(m_frame);
    m_frame = frame;
    m_frameCaptured = std::max(m_frameCaptured, captured);
    ++m_frameCount;
    if (hwnd())
        InvalidateRect(hwnd(), nullptr, FALSE);
}

void ChromiumWebBrowser::WindowCreated()
{
    FollowWindowSize();
}

void ChromiumWebBrowser::Paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd(), &ps);
    RECT client;
    GetClientRect(hwnd(), &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Shown again, a page given back while hidden comes back.
    if (m_released && IsWindowVisible(hwnd()))
        PostMessage(hwnd(), kReloadReleasedPage, 0, 0);
    if (m_frame) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, m_frame);
        BITMAP info{};
        GetObject(m_frame, sizeof info, &info);
        BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    EndPaint(hwnd(), &ps);
}

void ChromiumWebBrowser::SendMouse(const char* type, LPARAM lParam, const char* button, int clickCount)
{
    const int x = short(LOWORD(lParam)), y = short(HIWORD(lParam));
    Send("Input.dispatchMouseEvent",
         {{"type", type}, {"x", x}, {"y", y}, {"button", button}, {"clickCount", clickCount}});
}

LRESULT ChromiumWebBrowser::WindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kChromiumAnswered: {
        ChromiumProcess& process = ChromiumProcess::Instance();
        if (!m_afterStart)
            return 0;
        if (process.starting()) {
            // Another control started Chromium again meanwhile: its answer is awaited now.
            if (std::exchange(m_awaitedStart, process.generation()) != process.generation())
                process.PostWhenAnswered(hwnd(), kChromiumAnswered);
            return 0;
        }
        const auto [asked, flags] = *std::exchange(m_afterStart, std::nullopt);
        if (!process.running()) {
            // Started again here, a Chromium that cannot start would be started for ever; the next
            // address asked tries again.
            trace::Write("browser: a page could not be opened: Chromium ended before it answered");
            return 0;
        }
        trace::Write("browser: a page waited " + std::to_string(GetTickCount64() - m_waitingSince) +
                     " ms for Chromium's start");
        Navigate(asked, flags);
        return 0;
    }
    case kReleaseHiddenPage: ReleaseHiddenPage(); return 0;
    case kReloadReleasedPage:
        if (m_released && IsWindowVisible(hwnd())) {
            const std::string asked = *m_released;
            Navigate(asked, navOwnPage);
        }
        return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_SIZE: FollowWindowSize(); return 0;
    case WM_MOUSEMOVE: SendMouse("mouseMoved", lParam, (wParam & MK_LBUTTON) ? "left" : "none", 0); return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd());
        SendMouse("mousePressed", lParam, "left", 1);
        return 0;
    case WM_LBUTTONUP: SendMouse("mouseReleased", lParam, "left", 1); return 0;
    case WM_RBUTTONDOWN: SendMouse("mousePressed", lParam, "right", 1); return 0;
    case WM_RBUTTONUP: SendMouse("mouseReleased", lParam, "right", 1); return 0;
    case WM_MOUSEWHEEL: {
        POINT at{short(LOWORD(lParam)), short(HIWORD(lParam))};
        ScreenToClient(hwnd(), &at);
        const int delta = short(HIWORD(wParam));
        Send("Input.dispatchMouseEvent",
             {{"type", "mouseWheel"}, {"x", at.x}, {"y", at.y}, {"deltaX", 0}, {"deltaY", -delta}});
        return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
        Send("Input.dispatchKeyEvent", {{"type", message == WM_KEYDOWN ? "rawKeyDown" : "keyUp"},
                                        {"windowsVirtualKeyCode", int(wParam)}});
        return 0;
    case WM_CHAR: {
        const std::string text(1, char(wParam));
        Send("Input.dispatchKeyEvent", {{"type", "char"}, {"text", text}});
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Send("Emulation.setFocusEmulationEnabled", {{"enabled", message == WM_SETFOCUS}});
        return 0;
    default: return WebBrowserObject::WindowMessage(message, wParam, lParam);
    }
}

} // namespace win::browser
