#pragma once
// The web-browser control backed by Chromium: one page target of the program's Chromium per
// control, attached as a session of its own.
//
// Navigation: every document request of the page (main frame and sub-frames, links, forms,
// scripts, our own Navigate) is held by Fetch interception until the sinks have answered the
// "before" event, then continued or failed, so a cancelled one never reaches the network.
// Addresses of schemes Chromium does not load itself (the suite's own) are reported when the
// page asks for the navigation; nothing of them ever loads.
//
// A Chromium that died is noticed at the next Navigate (or Refresh, which asks for the page shown
// again), which opens a new page in a new one.

#include "platform/browser/DevToolsMessage.h"
#include "platform/browser/EventPace.h"
#include "platform/browser/OwnSchemeReports.h"
#include "platform/browser/WebBrowserObject.h"
#include "platform/gdi/WinGdi.h"

#include <map>
#include <string>
#include <utility>
#include <optional>
#include <memory>
#include <vector>

namespace win::browser {

class DevToolsConnection;

class ChromiumWebBrowser final : public WebBrowserObject
{
public:
    ChromiumWebBrowser();
    ~ChromiumWebBrowser() override;

    // Opens the control's page, waiting for Chromium and its answers; false when no Chromium could
    // be started. A control without a window has no other way.
    bool Open();

    // Events of the page's session (public for the fuzz target).
    void OnEvent(const DevToolsMessage& event);
    // The address Navigate sends Chromium to load for asked (ownPage: with navOwnPage), or nothing
    // when it is refused or is one of the suite's, which Chromium never loads (public for the fuzz
    // target).
    static std::optional<std::string> PageAddressFor(const std::string& asked, bool ownPage);
    // Screencast frames drawn so far (tests wait for the first).
    unsigned frameCount() const { return m_frameCount; }

private:
    HRESULT Navigate(const std::string& url, LONG flags) override;
    HRESULT Refresh() override;
    HRESULT Stop() override;
    std::string LocationName() override;
    std::string LocationURL() override;
    LRESULT WindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void WindowCreated() override;

    // A live session, reopened in a new Chromium when the old one died.
    DevToolsConnection* Session();
    // Opens the page without waiting: each step goes out when the one before has answered, and
    // the address asked meanwhile (m_afterStart) is loaded once the page is open. False when no
    // Chromium could be reached.
    bool BeginOpen();
    void Opened(unsigned long long askedAt);
    void OpenFailed();
    // An open begun for the running Chromium is still under way.
    bool Opening() const;
    // The connection of the Chromium of that generation, while it runs; null otherwise.
    static DevToolsConnection* ConnectionOf(unsigned generation);
    void Send(const std::string& method, const Json& params = Json::object());
    // Sends on the session of the event being handled.
    void Reply(const std::string& method, const Json& params);
    void ForgetFrameSession(const std::string& session);
    void CloseTarget();

    void OnRequestPaused(const Json& params);
    void OnRequestedNavigation(const Json& params);
    void OnContextCreated(const Json& params);
    void OnPageNavigation(const Json& params);
    void OnFrameNavigated(const Json& params);
    void OnStoppedLoading(const Json& params);
    void OnStartedNavigating(const Json& params);
    // Raises the "before" event for url in frameId; true when the navigation may go on.
    bool AskBeforeNavigate(const std::string& url, const std::string& frameId);
    // Raises the "before" event for an address of the suite's schemes, with the origin of the
    // frame that started it ("" when not known) and whether the member clicked it there.
    void ReportOwnScheme(const std::string& url, const std::string& origin, bool clicked);
    void OnClickedLink(const Json& params);
    std::string FrameOfContext(long long contextId) const;
    void BeginLoad();
    // Ends the load under way with the title the page shows now.
    void EndLoadWithPageTitle();
    void FinishLoad(const std::string& title);
    // Counts a load asked for; returns its number.
    unsigned AskLoad();
    void OnReloadRefused(bool stopToCome, bool mainFrameStarted, const std::string& approved);
    void FollowWindowSize();
    void OnDialog(const Json& params);
    void OnFileChooser(const Json& params);
    void OnWindowOpen(const Json& params);
    void OnPopupAttached(const Json& params);
    void SendToBrowser(const std::string& method, const Json& params);
    void OnScreencastFrame(const Json& params);
    void Paint();
    // Closes the page's target, and so its renderer, while the window is hidden and shows one
    // of the program's own pages.
    void ReleaseHiddenPage();
    void SendMouse(const char* type, LPARAM lParam, const char* button, int clickCount);

    unsigned m_generation = 0;
    bool m_opening = false;
    unsigned m_opens = 0; // opens begun (and ended by CloseTarget): a late answer of an old one is dropped
    // Asked while Chromium was still starting: navigated once it answers (address, flags).
    std::optional<std::pair<std::string, LONG>> m_afterStart;
    unsigned m_awaitedStart = 0; // the generation whose first answer the window is told of
    unsigned long long m_waitingSince = 0;
    std::string m_targetId; // also the main frame's id
    std::string m_sessionId;
    std::string m_location;
    std::string m_title;
    // The program's own page last asked for (as asked, as loaded), while it is the one asked last.
    std::optional<std::pair<std::string, std::string>> m_ownPage;
    // The own page (as asked) whose target was closed while hidden; loaded again when needed.
    std::optional<std::string> m_released;
    std::map<std::string, std::string> m_frameOrigins;   // frame id -> its document's origin
    // (session, script context id) -> its frame's id: each renderer counts its contexts itself.
    std::map<std::pair<std::string, long long>, std::string> m_contextFrames;
    std::vector<std::string> m_frameSessions; // the sessions of frames from other sites
    std::string m_eventSession;               // the session of the event being handled
    // Navigations to the suite's schemes asked about from Chromium's report, whose page has yet
    // to report them itself.
    OwnSchemeReports m_askedBeforeThePage;
    // The web link the member clicked last, and the origin of the frame that showed it, until its
    // request comes.
    std::string m_clickedLink;
    std::string m_clickedOrigin;
    std::string m_approved;                              // our own Navigate's address, asked already
    // The address our last navigation or reload asked for, until its page is shown; and whether a
    // navigation of the main frame to the suite's schemes, which a page asked for before and
    // Chromium started only after ours, took its place: nothing loads there, and the page asked
    // for is asked again once it stopped.
    std::string m_pageAsked;
    bool m_askOvertaken = false;
    bool m_loading = false;
    bool m_unreachable = false; // the main frame shows Chromium's error page for m_location
    unsigned m_pagesShown = 0; // main-frame documents shown, so a late stop finishes no newer load
    // The main frame started loading or showed a page since our last navigation was sent (or the
    // load was stopped): only then does its stop end the load, not the late stop of the page
    // Chromium opened with.
    bool m_mainFrameStarted = false;
    // Loads asked for (ours and the page's own): a title that comes back for a load another one
    // has overtaken ends nothing, or the newer load would be over before its page came.
    unsigned m_loadsAsked = 0;
    bool m_titleAsked = false; // the load's main frame stopped; its title is on its way
    bool m_cacheBypassed = false;
    // A refresh asked while a page's own navigation waits for the sink's verdict waits too: a
    // reload then would undo the navigation the sink lets go on.
    bool m_holdRefresh = false;
    bool m_refreshHeld = false;
    // Chromium may refuse a reload (it does while the page is still coming in): until it answers,
    // a stop of the main frame is noted, so that a refused reload still ends the load it overtook.
    bool m_reloadUnanswered = false;
    bool m_stoppedBeforeReloadAnswer = false;
    // The page's dialogs: a few within a short while, then none until the program asks for a page
    // (the pages a page loads by itself share the count).
    EventPace m_dialogPace{3, std::chrono::seconds(10)};
    bool m_dialogsStopped = false;
    HBITMAP m_frame = nullptr; // the last screencast frame, drawn by the paint handler
    double m_frameCaptured = 0; // when Chromium captured it (its clock, seconds; 0 unknown)
    unsigned m_frameCount = 0;
    // Expires with the control: replies still on their way find it gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace win::browser
