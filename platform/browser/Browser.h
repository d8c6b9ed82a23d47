#pragma once
// The browser module: the embedded web-browser control, created by its CLSID (a built-in class
// of the platform, see platform/com/BuiltInClasses.h) as a child window that shows real pages.
//
// A headless Chromium does the work. It is started with the first control, once per program,
// driven over its DevTools protocol on a pipe only (never a port), with a private profile that
// is removed at exit. Every event reaches the control's sinks on the UI thread, through the
// message wait of the thread that made the control. A control with a window never holds that
// thread for Chromium: its start and the making of the control's page go on while the thread
// does other work, and the address asked meanwhile loads once the page is there.
//
// Dispatch members (IDispatch::Invoke):
//     104 Navigate(URL, [flags], [target frame], [post data], [headers])   method
//         flags 4 (navNoReadFromCache): this one load bypasses the HTTP cache; the others are
//         accepted and ignored
//     -550 Refresh()   106 Stop()                                        methods
//     210 LocationName   the page's title, or its address when it has none   property get
//     211 LocationURL    the main frame's address                            property get
// Events (to every sink advised on DIID_DWebBrowserEvents2, arguments in DISPPARAMS order,
// the last one first):
//     250 BeforeNavigate2(URL, flags, target frame, post data, headers, cancel)
//         each of the first five a VT_VARIANT | VT_BYREF, cancel a VT_BOOL | VT_BYREF; raised
//         before every top-level navigation, ours included; a cancelled one changes nothing
//     200 FrameBeforeNavigate(the same six, frame address)  before a sub-frame's navigation;
//         frame address (VT_BSTR) is the document the frame shows when the navigation starts
//     106 DownloadBegin()  108 ProgressChange(progress, maximum)  252 NavigateComplete2(URL)
//     113 TitleChange(text)  104 DownloadComplete()  102 StatusTextChange(text)
//     271 NavigateError(URL, target frame, status code)  each a VT_VARIANT | VT_BYREF; raised in
//         place of 252 when the main frame's page could not be loaded (nothing answered): no
//         title of it is reported and its address is not the page shown for the sinks; status
//         code INET_E_RESOURCE_NOT_FOUND
//     107 NewWindow(the same six as 250)  after a 250 for a new window's address (target=_blank,
//         window.open) that was not cancelled. When this is not cancelled either, an http or
//         https address opens in the user's browser, and only when the user asked for the
//         window (a click): a page's script alone never opens one. The control never opens a
//         second page of its own.
// Only one "before" event is raised per navigation (100 and 101 never are).

#include "platform/com/Com.h"

#include <string>

namespace win {

inline constexpr CLSID CLSID_WebBrowser{
    0xEAB22AC3, 0x30C1, 0x11CF, {0xA7, 0xEB, 0x00, 0x00, 0xC0, 0x5B, 0xAE, 0x0B}};
inline constexpr IID DIID_DWebBrowserEvents2{
    0x34A715A0, 0x6587, 0x11D0, {0x92, 0x4A, 0x00, 0x20, 0xAF, 0xC7, 0xAC, 0x4D}};

// Dispatch members.
constexpr DISPID DISPID_NAVIGATE = 104;
constexpr DISPID DISPID_REFRESH = -550;
constexpr DISPID DISPID_STOP = 106;
constexpr DISPID DISPID_LOCATIONNAME = 210;
constexpr DISPID DISPID_LOCATIONURL = 211;

// Events.
constexpr DISPID DISPID_STATUSTEXTCHANGE = 102;
constexpr DISPID DISPID_DOWNLOADCOMPLETE = 104;
constexpr DISPID DISPID_DOWNLOADBEGIN = 106;
constexpr DISPID DISPID_NEWWINDOW = 107;
constexpr DISPID DISPID_PROGRESSCHANGE = 108;
constexpr DISPID DISPID_TITLECHANGE = 113;
constexpr DISPID DISPID_FRAMEBEFORENAVIGATE = 200;
constexpr DISPID DISPID_BEFORENAVIGATE2 = 250;
constexpr DISPID DISPID_NAVIGATECOMPLETE2 = 252;
constexpr DISPID DISPID_NAVIGATEERROR = 271;

// NavigateError's status code for a page nothing answered.
constexpr LONG INET_E_RESOURCE_NOT_FOUND = static_cast<LONG>(0x800C0005);

// Navigate's flag: do not read this load from the cache.
constexpr LONG navNoReadFromCache = 4;
// Navigate's flag for the program's own pages: only with it does a local file (by its path or
// file address, inside the home folder), a data: or an about: address load. No address from
// outside the program may be passed with it.
constexpr LONG navOwnPage = 0x2000;
// FrameBeforeNavigate's flag for a link of the suite's own schemes: the member clicked it in the
// frame whose origin the event names.
constexpr LONG navMemberClicked = 0x10000;

namespace browser {

// Makes a control backed by Chromium; what the built-in class table holds under
// CLSID_WebBrowser, starting Chromium when none runs. Fails (E_FAIL) when no Chromium can be
// started.
HRESULT CreateWebBrowser(REFIID riid, void** object);

// The program Chromium is started as: "chromium" (searched in PATH) unless a test names a path.
void SetChromiumProgram(const std::string& program);
// Whether a Chromium can be found as the control finds it.
bool ChromiumAvailable();
// Starts Chromium now without waiting for it, so that it is ready when the first control needs
// it: controls made meanwhile open their page once it answers. False when it could not be
// started.
bool StartChromiumAhead();
// Ends Chromium (Browser.close, a kill after a grace period, reaped) and removes its profile;
// the next control starts a new one. Also runs at exit.
void ShutdownChromium();

} // namespace browser

namespace test {
// The running Chromium's process id (0 when none runs) and profile folder.
DWORD ChromiumProcessId();
std::string ChromiumProfileFolder();
bool ChromiumRunning();
} // namespace test

} // namespace win
