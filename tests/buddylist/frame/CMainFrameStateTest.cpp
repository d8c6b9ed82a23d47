// What kesto's main frame shows of the service's state and the member's visibility mode, with
// the frame signed on to the test server.

#include "platform/present/HeadlessPresenter.h"
#include "server/wire/HexText.h"
#include "tests/buddylist/frame/FrameKit.h"

using namespace frametest;

namespace {

// Picture 160 is the tray's normal icon, not the blinking 161, so a test that finds this line also
// knows which of the two was set.
const std::string kTray = "tray 160 Double-click to activate VOzeda Buddy List";

// Fixture for tests that start from a member already signed on, and for reading back what the
// frame told the service.
class FrameStateTest : public FrameTest
{
protected:
    // Take empties the log at the end, so a test sees just the lines its own steps cause. The
    // helper returns void because gtest's ASSERT macros need that.
    void SignedOn()
    {
        StartFrame();
        ASSERT_EQ(frame->SignOn("ann@test", "pw", 0, 0, ""), 0);
        ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
        Take();
    }
    // The body of the last 'V' the service got, once there are count of them.
    std::string LastVisible(size_t count)
    {
        // The model hands back all its requests on each poll, so seen is rebuilt from scratch;
        // otherwise one 'V' would be counted again on every round. If the wait runs out, the last
        // body so far or an empty string is returned, and the caller's comparison reports it.
        std::vector<std::string> seen;
        Until([&] {
            seen.clear();
            for (const auto& r : places->model()->serviceRequests())
                if (r.serviceId == kBuddyService && r.kind == 'V')
                    seen.push_back(zxserver::hexText(r.data));
            return seen.size() >= count;
        });
        return seen.empty() ? std::string() : seen.back();
    }
};

// Reconnect(1) keeps the away mode the frame is in although the settings say 0; Reconnect(0) drops
// it and takes the mode from the settings.
TEST_F(FrameStateTest, AnAutomaticReconnectKeepsAwayAndAManualOneTakesTheSavedMode)
{
    struct Case
    {
        int restoreAway;
        int saved;
        int mode;
        // "Connecting" comes before "Disconnected" because the old connection is dropped only once
        // the reconnect has begun. Restoring away adds a fourth line after "Connected".
        std::vector<std::string> status;
    } cases[] = {
        {1, 0, 1, {"status Connecting to server...", "status Disconnected", "status Connected", "status I am away"}},
        {0, 0, 0, {"status Connecting to server...", "status Disconnected", "status Connected"}},
        {0, 2, 2, {"status Connecting to server...", "status Disconnected", "status Connected"}},
    };
    for (const Case& c : cases) {
        // Gives each case its own number: 10, 0 and 2.
        SCOPED_TRACE(c.restoreAway * 10 + c.saved);
        SignedOn();
        frame->SetAway();
        // Must follow SetAway, which stores mode 1 itself. Written the other way round, the saved
        // mode under test would be lost.
        settings->SetInvisible(c.saved);
        Take();
        // SetAway has already changed the strip; without clearing, its picture would stand before
        // the two expected ones.
        stripOnChange.clear();
        ASSERT_TRUE(frame->Reconnect(c.restoreAway));
        // The old connection went down during the reconnect; the new one comes up after it.
        ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
        // The mode that won is also written back: in the first case the stored 0 becomes 1.
        EXPECT_EQ(settings->GetInvisible(), c.mode);
        // The old connection is left first.
        EXPECT_EQ(stripOnChange, (std::vector<win::UINT>{143, kStripPictures[c.mode]}));
        EXPECT_EQ(Lines("status "), c.status);
        for (const char* told : {"signed on 1", "conferences up", "cursor arrow"})
            EXPECT_TRUE(Logged(told)) << told;
        EXPECT_TRUE(Logged(kTray));
        EXPECT_FALSE(frame->IsBusy());
        // Gives the next case a new fixture. gtest calls SetUp once before the body and TearDown
        // once after it, so ending each pass with SetUp keeps the calls paired.
        TearDown();
        SetUp();
    }
}

// The service is withdrawn on the server's side, so the frame learns of it over its connection and
// has to undo its signed-on look by itself.
TEST_F(FrameStateTest, TheServiceGoingDownShowsTheFrameSignedOff)
{
    SignedOn();
    EXPECT_TRUE(frame->GetAdManager().IsEnabled()) << "ads are taken while connected";
    // The idle timer is started by hand, because the check further down that it stopped would
    // prove nothing if it had never run.
    settings->m_idleMinutes = 10;
    frame->StartIdleTimer();
    places->model()->withdrawService(kBuddyService);
    ASSERT_TRUE(Until([&] { return !frame->IsServiceUp(); }));
    EXPECT_EQ(Title(), kTitle);
    EXPECT_FALSE(frame->GetAdManager().IsEnabled());
    for (const char* told : {"status Disconnected", "signed on 0", "conferences down", "panel state"})
        EXPECT_TRUE(Logged(told)) << told;
    EXPECT_EQ(frame->GetStatusStrip().Picture(), 143u);
    EXPECT_TRUE(Logged(kTray));
    EXPECT_FALSE(frame->IdleTimerRunning());
    // While signed off the text depends on this flag: "Disconnected" appeared above with sign-in
    // allowed, and once it is disallowed the same refresh gives "Connecting to server...".
    frame->SetSignInAllowed(false);
    frame->RefreshStatusText();
    EXPECT_EQ(log.back(), "status Connecting to server...");
}

// The pane falls back to the connection's text whenever the framework sets its idle prompt, while
// the prompt of a command replaces it.
TEST_F(FrameStateTest, TheStatusBarShowsTheFramesTextAndNeverTheIdlePrompt)
{
    struct Case
    {
        int statusBar;
        bool visible;
    } cases[] = {{1, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statusBar);
        StartFrame(true, {}, [&](CSettings& s) {
            s.SetStatusBar(c.statusBar);
            s.SetUseSocksProxy(2);
        });
        // The link needs the test server's port before SignOn is called further down.
        frame->GetServiceLink().UsePort(server->port());
        CFrameStatusBar& bar = frame->GetStatusBar();
        // Reads the bar's own style bit. IsWindowVisible would also depend on the parent being
        // shown, and this test never shows the frame.
        EXPECT_EQ((bar.GetStyle() & win::WS_VISIBLE) != 0, c.visible);
        EXPECT_EQ(bar.GetPaneText(0), "Disconnected");
        // Both the idle prompt and an empty text must leave the connection's text in the pane.
        for (const char* prompt : {"Ready", ""}) {
            frame->SetMessageText(prompt);
            EXPECT_EQ(bar.GetPaneText(0), "Disconnected") << prompt;
        }
        frame->SetMessageText("Opens a list");
        EXPECT_EQ(bar.GetPaneText(0), "Opens a list") << "a command's prompt shows";
        ASSERT_EQ(frame->SignOn("ann@test", "pw", 0, 0, ""), 0);
        ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
        EXPECT_EQ(bar.GetPaneText(0), "Connected");
        // The fallback follows the current state: the same prompt that left "Disconnected" before
        // the sign-on now leaves "Connected".
        frame->SetMessageText("Ready");
        EXPECT_EQ(bar.GetPaneText(0), "Connected");
        TearDown();
        SetUp();
    }
}

// The headless frame as the screen shows it once signed on, saved for a look.
TEST_F(FrameStateTest, TheSignedOnFrameIsSavedAsAPicture)
{
    initializeFrame = true;
    StartFrame(true, {}, [](CSettings& s) {
        s.SetWindowRect(40, 40, 240, 400);
        s.SetUseSocksProxy(2);
    });
    frame->GetServiceLink().UsePort(server->port());
    char className[32] = {};
    win::GetClassName(frame->m_hWnd, className, sizeof className);
    EXPECT_STREQ(className, "VOzedaList");
    EXPECT_EQ(frame->GetStyle() & win::WS_MAXIMIZEBOX, 0u);
    frame->ShowWindow(win::SW_SHOW);
    ASSERT_EQ(frame->SignOn("ann@test", "pw", 0, 0, ""), 0);
    ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
    places->model()->buddyList().signOn("ann@test", 0);
    // The picture has to wait for the title, which gets the member's name only when the service's
    // news has been handled.
    ASSERT_TRUE(Until([&] { return Title() == "ann@test - " + kTitle; }));
    // UpdateWindow paints what is still invalid at once, and the pump then handles queued
    // messages, so the saved picture is not half drawn.
    win::UpdateWindow(frame->m_hWnd);
    win::test::PumpPending();
    const std::string path = std::string(ZX_TEST_OUTPUT) + "/kesto-frame.png";
    ASSERT_TRUE(win::present::HeadlessPresenter::SaveWindowPng(frame->m_hWnd, path));
}

// The cases run on one connection, each starting from the mode the one before left, so their order
// matters: hidden, away twice, then active.
TEST_F(FrameStateTest, EachVisibilityModeIsSentStoredAndShown)
{
    struct Case
    {
        void (CMainFrame::*set)();
        int showAwayMsg;
        // The body tells hidden from not hidden only: away sends "01" just as active does.
        std::string visible;
        int mode;
        win::UINT strip;
        std::vector<std::string> shown;
        // Only coming back shows the messages kept meanwhile.
        int heldShown;
    } cases[] = {
        {&CMainFrame::SetHidden, 1, "00", 2, 145, {"status Connected"}, 0},
        {&CMainFrame::SetAway, 1, "01", 1, 200, {"dialog 200 Back soon", "status Away"}, 0},
        {&CMainFrame::SetAway, 0, "01", 1, 200, {"status Away"}, 0},
        {&CMainFrame::SetActive, 1, "01", 0, 144, {"status Connected"}, 1},
    };
    SignedOn();
    // Each case adds one 'V', so waiting for the next count keeps a case from reading its
    // predecessor's answer. The second and third both expect "01", which the body alone could not
    // tell apart.
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(log.empty() ? "" : log.back());
        settings->SetShowAwayMsg(c.showAwayMsg);
        // Set anew on each pass, since the dialog in the second case replaces it with "Out to
        // lunch".
        settings->SetAwayMessage("Back soon");
        Take();
        heldShown = 0;
        (frame->*c.set)();
        EXPECT_EQ(heldShown, c.heldShown);
        EXPECT_EQ(LastVisible(++sent), c.visible);
        EXPECT_EQ(log, c.shown);
        EXPECT_EQ(frame->GetStatusStrip().Picture(), c.strip);
        EXPECT_EQ(settings->GetInvisible(), c.mode);
        // The dialog opens only for away with showAwayMsg 1. The last case has the setting on too
        // but goes active, so nothing is asked and the message stays. front() needs every case to
        // expect at least one line.
        const bool asked = c.shown.front().rfind("dialog 200", 0) == 0;
        EXPECT_EQ(settings->GetAwayMessage(), asked ? "Out to lunch" : "Back soon") << "OK keeps the dialog's text";
    }
}

} // namespace
