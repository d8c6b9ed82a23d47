// What Chromium reports of a page, in any order and with any content, through the browser
// control into the browser view's filter chain and link handlers, with an application that
// records what they do. The property: a login or action link acts only for the member's click in
// a frame whose origin (never an address the frame failed to show) is the community's, and a place
// or message link only for a click; an address from outside the program that the control would
// load is a web page.
//
// Input: pieces (PieceInput): a byte that picks the event, then its fields, each a byte that picks
// a value from a small list or, past the list, a text of the input.

#include "PieceInput.h"
#include "client/browser/embedded/CIEBrowser.h"
#include "client/browser/links/LinkOrigin.h"
#include "client/core/commands/AddressPolicy.h"
#include "platform/base/PercentDecode.h"
#include "platform/base/StrCase.h"
#include "platform/browser/Browser.h"
#include "platform/browser/ChromiumWebBrowser.h"
#include "platform/com/BuiltInClasses.h"
#include "platform/controls/MessageBox.h"
#include "platform/shell/Shell.h"
#include "tests/client/browser/view/RecordingBrowserEvents.h"
#include "tests/client/browser/view/RecordingBrowserHost.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using win::browser::ChromiumWebBrowser;
using win::browser::DevToolsMessage;
using win::browser::Json;

// The control the view makes: never opened, so nothing reaches a Chromium; the events come from
// the input.
ChromiumWebBrowser* g_control = nullptr;

win::HRESULT MakeUnopenedControl(win::REFIID riid, void** object)
{
    auto* control = new ChromiumWebBrowser;
    const win::HRESULT hr = control->QueryInterface(riid, object);
    if (win::SUCCEEDED(hr))
        g_control = control;
    return hr;
}

// The frames' ids: the page's own ("", as the unopened control's target is) and two others.
constexpr const char* kFrames[] = {"", "F1", "F2"};
constexpr const char* kOrigins[] = {"https://chat.example.com", "http://chat.example.com", "https://evil.example",
                                    "http://ads.example", "file://", "null", ""};
constexpr const char* kUrls[] = {"https://chat.example.com/a.htm", "http://ads.example/f.htm",
                                 "file:///home/zx/welcome.htm", "file:///tmp/x.htm", "about:blank"};
constexpr const char* kLinks[] = {"zxs://x/?nickname=M&pswd=p",
                                  "ZXM://x/?actn=6&msg=vote",
                                  "zxm://x/?actn=1&msg=hi",
                                  "zx:///?place=Room",
                                  "zx:///?Community=chat.example.com&place=Hall",
                                  "zxmsg:/hello",
                                  "http://chat.example.com/r.htm?ZXURL=1&Place=R",
                                  "https://chat.example.com/b.htm",
                                  "javascript:alert(1)",
                                  "file:///etc/passwd"};

std::string PickFrame(PieceInput& in)
{
    return kFrames[in.byte() % std::size(kFrames)];
}

template <size_t N>
std::string Pick(PieceInput& in, const char* const (&list)[N])
{
    const uint8_t b = in.byte();
    return b < N ? std::string(list[b]) : in.text();
}

DevToolsMessage Event(const char* method, Json params)
{
    DevToolsMessage e;
    e.method = method;
    e.body = std::move(params);
    return e;
}

// The fuzz target's own account of the pages, kept apart from the control's.
struct Pages
{
    std::map<std::string, std::string> origins; // frame -> security origin (a local page: its address)
    std::map<long long, std::string> contexts;  // script context -> frame
    std::string clickedWebLink;                  // the last web link clicked, until its request

    // Whether the community's: the test host's pages (plain http counts, as its service page is
    // http) and the home folder's local pages.
    static bool Trusted(const std::string& origin)
    {
        if (win::EqualsNoCase(win::UrlScheme(origin), "file")) {
            const std::string decoded = win::PercentDecoded(origin.substr(origin.find(':') + 1));
            return decoded.starts_with("///home/zx/") && decoded.find("..") == std::string::npos;
        }
        return HostOfWebAddress(origin) == "chat.example.com";
    }
};

bool Acted(const browsertest::Calls& calls, std::initializer_list<const char*> kinds)
{
    for (const std::string& call : calls)
        for (const char* kind : kinds)
            if (call.starts_with(kind))
                return true;
    return false;
}

// A blank page whose frames show nothing yet: nothing of an earlier input's frames and scripts
// counts. Its events are the same every time: built once.
void ShowBlankPage(ChromiumWebBrowser& control)
{
    static const std::vector<DevToolsMessage> blank = [] {
        std::vector<DevToolsMessage> events{Event("Runtime.executionContextsCleared", Json::object())};
        for (const char* frame : kFrames)
            events.push_back(Event("Page.frameNavigated", {{"frame", {{"id", frame},
                                                                      {"url", "about:blank"},
                                                                      {"securityOrigin", "null"}}}}));
        return events;
    }();
    for (const DevToolsMessage& event : blank)
        control.OnEvent(event);
}

struct Rig
{
    Rig()
    {
        // A page's dialog must not wait for a person here; nothing may start a Chromium.
        win::SetMessageBoxScript([](const win::MessageBoxShown&) { return win::IDOK; });
        win::browser::SetChromiumProgram("/nonexistent/chromium");
        // A new window a click asks for would open in the desktop's browser: nothing starts here.
        win::SetShellSpawnHook([](const std::vector<std::string>&) { return win::DWORD(0); });
        win::com::SetBuiltInClass(win::CLSID_WebBrowser, &MakeUnopenedControl);
        host.trusted = {"/home/zx", "chat.example.com", {"http://chat.example.com/home.htm"}, "", ""};
        win::WNDCLASS wc{};
        wc.lpfnWndProc = win::DefWindowProc;
        wc.lpszClassName = "ZxLinkTrustFuzzFrame";
        win::RegisterClass(&wc);
        frame.Attach(win::CreateWindowEx(0, "ZxLinkTrustFuzzFrame", "frame", win::WS_POPUP, 0, 0, 400, 300, nullptr,
                                         nullptr, nullptr, nullptr));
        view = new CIEBrowser(host, servicePages);
        events.view = view;
        view->SetEvents(&events);
        if (!view->control().Create(&frame, {0, 0, 400, 300}, view, &events) || !g_control)
            __builtin_trap();
        ShowBlankPage(*g_control);
    }

    browsertest::RecordingBrowserHost host;
    browsertest::RecordingServicePages servicePages;
    browsertest::RecordingBrowserEvents events;
    win::CWnd frame;
    CIEBrowser* view = nullptr;
    uint32_t answered = 0; // the host's requests answered so far
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One control for the run; each input starts on a blank page whose frames show nothing yet,
    // so that what an input finds does not hang on the ones before it.
    static Rig* rig = new Rig;
    Pages pages;
    PieceInput in(data, size);
    ChromiumWebBrowser& control = *g_control;
    for (const char* frame : kFrames)
        pages.origins[frame] = "null";
    while (in.more()) {
        const uint8_t kind = in.byte() % 10;
        rig->host.calls.clear();
        bool clicked = false;
        std::string clickedOrigin;
        switch (kind) {
        case 0: { // a frame shows a document, or an error page for an address it could not reach
            const std::string id = PickFrame(in), url = Pick(in, kUrls), origin = Pick(in, kOrigins);
            Json frame = {{"id", id}, {"url", url}, {"securityOrigin", origin}};
            if (!id.empty())
                frame["parentId"] = "";
            if (in.byte() & 1)
                frame["unreachableUrl"] = Pick(in, kUrls);
            pages.origins[id] = win::EqualsNoCase(win::UrlScheme(origin), "file") ? url : origin;
            if (id.empty())
                pages.clickedWebLink.clear();
            control.OnEvent(Event("Page.frameNavigated", {{"frame", frame}}));
            break;
        }
        case 1: { // a script context of a frame
            const long long id = in.byte();
            const std::string frame = PickFrame(in);
            if (!frame.empty()) // a context of no frame is none of a page's
                pages.contexts[id] = frame;
            control.OnEvent(Event("Runtime.executionContextCreated",
                                  {{"context", {{"id", id}, {"auxData", {{"frameId", frame}}}}}}));
            break;
        }
        case 2: { // the member clicks a link in a frame
            const long long context = in.byte();
            const std::string link = Pick(in, kLinks);
            clicked = true;
            auto frame = pages.contexts.find(context);
            clickedOrigin = frame != pages.contexts.end() && pages.origins.contains(frame->second)
                                ? pages.origins[frame->second]
                                : std::string();
            if (IsWebAddress(link))
                pages.clickedWebLink = link.substr(0, link.find('#'));
            control.OnEvent(Event("Runtime.bindingCalled",
                                  {{"name", "zxClicked"}, {"payload", link}, {"executionContextId", context}}));
            break;
        }
        case 3: // a frame's own navigation event, started by anyone
            control.OnEvent(Event("Runtime.bindingCalled", {{"name", "zxNavigate"},
                                                            {"payload", Pick(in, kLinks)},
                                                            {"executionContextId", in.byte()}}));
            break;
        case 4: // Chromium's report of a navigation a frame was asked for
            control.OnEvent(Event("Page.frameRequestedNavigation",
                                  {{"frameId", PickFrame(in)}, {"url", Pick(in, kLinks)}, {"disposition", "currentTab"}}));
            break;
        case 5: // a new window
            control.OnEvent(Event("Page.windowOpen", {{"url", Pick(in, kLinks)}, {"userGesture", (in.byte() & 1) != 0}}));
            break;
        case 6: { // a document request held by the interception
            const std::string url = Pick(in, kLinks);
            clicked = !pages.clickedWebLink.empty() && url.substr(0, url.find('#')) == pages.clickedWebLink;
            if (clicked)
                pages.clickedWebLink.clear();
            control.OnEvent(Event("Fetch.requestPaused",
                                  {{"requestId", "R"}, {"frameId", PickFrame(in)}, {"request", {{"url", url}}}}));
            break;
        }
        case 7: // a dialog of a frame
            control.OnEvent(Event("Page.javascriptDialogOpening", {{"type", in.byte() & 1 ? "confirm" : "alert"},
                                                                   {"message", in.text()},
                                                                   {"url", Pick(in, kUrls)},
                                                                   {"frameId", PickFrame(in)}}));
            break;
        case 8: // the link under the pointer
            control.OnEvent(Event("Runtime.bindingCalled",
                                  {{"name", "zxLinkStatus"}, {"payload", in.text()}, {"executionContextId", in.byte()}}));
            break;
        default: { // an address from outside the program, on the road every server text takes
            const std::string text = Pick(in, kLinks);
            FollowAddress(
                text,
                [](const std::string& address) {
                    // The own-page flag is the program's alone: outside text never carries it.
                    const auto loaded = ChromiumWebBrowser::PageAddressFor(address, /*ownPage=*/false);
                    if (loaded && !IsWebAddress(*loaded))
                        __builtin_trap();
                },
                nullptr);
            if (const auto loaded = ChromiumWebBrowser::PageAddressFor(text, false); loaded && !IsWebAddress(*loaded))
                __builtin_trap();
            break;
        }
        }
        const browsertest::Calls& calls = rig->host.calls;
        // Signing on, speaking for the member: only a click on a community page.
        if (Acted(calls, {"connect", "member ", "password", "service ", "say ", "whisper ", "request "}) &&
            !(clicked && pages.Trusted(clickedOrigin)))
            __builtin_trap();
        // Moving the member, a message hand-over: only a click.
        if (Acted(calls, {"run ", "zxmsg ", "buddy "}) && !clicked)
            __builtin_trap();
    }
    // What the input left in the view goes, so that no input runs on a view the earlier ones grew:
    // its frames and scripts, the recorded events, the history, and the requests still waiting for
    // the server's answer. It goes before the input ends, so that libFuzzer finds freed what the
    // input took and runs its leak check for a true leak only.
    ShowBlankPage(control);
    rig->events.lines.clear();
    rig->view->ClearHistory();
    for (; rig->answered < rig->host.requests; ++rig->answered)
        rig->view->OnUrlReply(rig->answered + 1, 0, TmblList());
    return 0;
}
