// The place's page frame over a recording view and a recording site: what it builds, where its
// windows stand for each frame size, the Participate button, what the view's events become, and
// the operations that do nothing without a view.

#include "client/browser/spy/CSpyWnd.h"

#include "client/browser/frames/CBrowserWnd.h"
#include "client/browser/spy/CLocationBar.h"
#include "client/browser/spy/ISpyWndSite.h"
#include "client/browser/view/CBrowser.h"
#include "client/browser/view/CBrowserEvents.h"
#include "platform/framework/CRect.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/client/browser/frames/FixedFrameSite.h"
#include "tests/client/browser/view/RecordingBrowserHost.h"
#include "tests/client/core/services/RecordingChatLines.h"
#include "tests/client/core/settings/FakeAppState.h"
#include "tests/client/room/FakeRoomApp.h"
#include "tests/platform/framework/FrameworkTestSupport.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <gtest/gtest.h>

namespace spywndtest {

using Calls = std::vector<std::string>;

// Builds a page frame on a recording site, then resizes it, fires browser events at it and calls
// its commands, checking the effects in two logs and in window positions. Make creates the frame
// and has it finish itself, during which the frame asks the site for a browser frame and for the
// status picture. The site keeps the event sink it is handed, and the tests later play the browser
// through it. What the frame asks of the place lands in the site's log, and what it asks of the
// view in a global one. Both logs are cleared between steps, so an expected list covers just the
// calls since then.
browsertest::RecordingBrowserHost g_host;
// Global because the framework creates the view from its runtime class with no arguments, which
// leaves no way to hand it a log. SetUp and Make empty it, so nothing carries over from an earlier
// test.
Calls g_viewCalls;

// A view without a browser behind it: commands are written to the log, and Create reports success
// without doing anything, so the frame carries on as if a page view were there.
class SpyRecordingView : public CBrowser
{
    DECLARE_DYNCREATE(SpyRecordingView)

public:
    SpyRecordingView() : CBrowser(g_host) {}
    bool Create(int, int, int, int, win::CWnd*) override { return true; }
    void Navigate(const std::string& address, int useCache, int) override
    {
        g_viewCalls.push_back("navigate " + address + " cache " + std::to_string(useCache));
    }
    void Open(const std::string& address) override { g_viewCalls.push_back("open " + address); }
    void Stop() override { g_viewCalls.push_back("stop"); }
    bool Refresh() override
    {
        g_viewCalls.push_back("refresh");
        return true;
    }
    void Close() override { g_viewCalls.push_back("close"); }
    // Lets a test read the setting that the frame's history switch leaves in the base class.
    int recordNextPage() const { return m_recordNextPage; }
};

IMPLEMENT_DYNCREATE(SpyRecordingView, CBrowser)

struct Site : ISpyWndSite, RecordingChatLines
{
    bool IsAwayFromPage() override { return false; }
    void ClearAwayFromPage() override {}
    bool IsFreeToMove() override { return true; }
    bool IsOtherReplica() override { return false; }
    bool IsSignedOn() override { return true; }
    bool IsAuditorium() override { return auditorium; }
    bool PageMoveFlag() override { return false; }
    void SetPageMoveFlag() override {}
    uint32_t LocalMemberType() override { return 0; }
    void SetStageBackground(const std::string&) override {}
    void Navigate(const std::string& address) override { calls.push_back("navigate " + address); }
    void OpenUrl(const std::string& address) override { calls.push_back("open " + address); }
    void SendUrl(const std::string& address, const std::string& title) override
    {
        calls.push_back("send " + address + " | " + title);
    }
    bool IsEventQuestionOpen() override { return questionOpen; }
    void LayoutMemberWindows() override { ++memberLayouts; }
    bool StageBackgroundOn() override { return false; }
    void SetPageLoaded() override { calls.push_back("page loaded"); }
    void SetAdoptedMode(bool on) override { calls.push_back(on ? "adopted on" : "adopted off"); }
    // Builds a real child frame holding a recording view, in the steps the framework needs:
    // construct, create the window with the view class in the context, settle the active view,
    // then the frame's own Create with mode and events. A null result tells the page frame that
    // there is no browser.
    CBrowserWnd* CreateBrowserFrame(int mode, CBrowserEvents* events, win::CWnd* parent) override
    {
        calls.push_back("create frame " + std::to_string(mode));
        // Kept before the noFrame exit, so the sink is recorded even when no frame is made.
        this->events = events;
        if (noFrame)
            return nullptr;
        frameSite.pageFrame = parent->m_hWnd;
        auto* frame = new CBrowserWnd(frameSite, true);
        win::CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(SpyRecordingView);
        // The base class is named because CBrowserWnd has a Create of its own with other
        // parameters, called last below.
        if (!frame->win::CFrameWnd::Create(nullptr, nullptr, win::WS_CHILD, win::CFrameWnd::rectDefault,
                                           parent, nullptr, 0, &context))
            return nullptr;
        // Creating the window alone need not make the new view the active one. The view sits in
        // the first pane, so it is looked up by that id; without an active view the frame would
        // have none to report.
        if (!frame->GetActiveView())
            frame->SetActiveView(
                static_cast<win::CView*>(frame->GetDescendantWindow(win::AFX_IDW_PANE_FIRST)));
        return frame->Create(mode, events, true) ? frame : nullptr;
    }
    void AttachStatusPicture() override
    {
        calls.push_back("attach status picture");
        // Runs from inside FinishCreate, so picture and spy must be set before that call. With no
        // picture the request is logged and nothing is handed over.
        if (picture && spy)
            spy->HoldCornerWindow(win::CWnd::FromHandle(picture));
    }
    CaptionFacts GetCaptionFacts() override
    {
        CaptionFacts facts;
        facts.productName = "Rooms";
        return facts;
    }
    void SetChatWindowTitle(const std::string& caption) override { calls.push_back("caption " + caption); }
    void Took(const Line& line) override
    {
        // Other kinds of chat line are dropped, which keeps the expected lists to status texts.
        if (line.what == Line::What::StatusText)
            calls.push_back("status " + line.text);
    }

    // Switches a test sets before building or resizing; the frame reads them through the overrides
    // above.
    bool auditorium = false, questionOpen = false, noFrame = false;
    int memberLayouts = 0;
    win::HWND picture = nullptr;
    CSpyWnd* spy = nullptr;
    CBrowserEvents* events = nullptr;
    browsertest::FixedFrameSite frameSite;
    Calls calls;
};

// A window's rectangle in its parent's client coordinates, as "x,y wxh".
std::string PlaceOf(win::HWND window)
{
    win::RECT r;
    win::GetWindowRect(window, &r);
    win::POINT topLeft{r.left, r.top};
    win::ScreenToClient(win::GetParent(window), &topLeft);
    return std::to_string(topLeft.x) + "," + std::to_string(topLeft.y) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// Owns what the page frame depends on and builds the frame on demand, so a test can set the site's
// switches and the application state first. The frame itself is held by a bare pointer, next to
// its window handle.
class CSpyWndTest : public win::test::WmTest
{
protected:
    void SetUp() override
    {
        WmTest::SetUp();
        win::wm::SetScreenSize(1024, 768);
        g_viewCalls.clear();
    }
    void TearDown() override
    {
        // A test may have destroyed the window already. The stored handle answers that without
        // touching the object, and tests that destroy the frame themselves also reset the pointer.
        if (spy && win::IsWindow(handle))
            spy->DestroyWindow();
        WmTest::TearDown();
    }
    // The frame as the splitter makes it, finished by the place; withPicture: the application has
    // a 96 x 44 status picture.
    void Make(bool withPicture)
    {
        spy = new CSpyWnd(app, state);
        ASSERT_TRUE(
            spy->Create(nullptr, nullptr, win::WS_POPUP | win::WS_VISIBLE, win::CRect(0, 0, 600, 400)));
        handle = spy->m_hWnd;
        if (withPicture)
            site.picture = win::test::Make(&behaviour, win::WS_CHILD | win::WS_VISIBLE, 0, 0, 96, 44, handle);
        // Must come before FinishCreate, which calls back into the site to attach the picture to
        // this frame.
        site.spy = spy;
        // The one object serves twice: as the frame's site and as the receiver of chat lines.
        spy->FinishCreate(site, site);
        g_viewCalls.clear();
    }
    void Resize(int width, int height)
    {
        // The window is a popup without a border, so the size given is also the client size. The
        // size message is handled within the call, and the layout can be checked straight after.
        spy->SetWindowPos(nullptr, 0, 0, width, height, win::SWP_NOMOVE | win::SWP_NOZORDER);
    }
    // The cast holds because the site creates the view from SpyRecordingView; the result is null
    // once the view is closed.
    SpyRecordingView* View() { return static_cast<SpyRecordingView*>(spy->GetView()); }

    win::fwtest::ResourceScope resources{
        win::fwtest::CompileModule("include \"" ZX_SOURCE_DIR "/resources/PageFrame.zxr\"\n"
                                   "include \"" ZX_SOURCE_DIR "/resources/Handover.zxr\"\n")};
    win::test::Behaviour behaviour{"picture"};
    Site site;
    roomtest::FakeRoomApp app{roomtest::kLibraryEdition};
    FakeAppState state;
    CSpyWnd* spy = nullptr;
    win::HWND handle = nullptr;
};

TEST_F(CSpyWndTest, BuildingMakesTheBarTheChildFrameAndTheHiddenButton)
{
    // Set before building, since it is the running state that makes the frame ask for the member
    // windows to be laid out.
    state.running = true;
    Make(true);
    // The browser frame is made before the status picture is attached.
    EXPECT_EQ(site.calls, (Calls{"create frame 0", "attach status picture"}));
    ASSERT_NE(spy->GetView(), nullptr);
    EXPECT_EQ(win::GetParent(spy->GetBrowserFrame()->m_hWnd), handle);
    EXPECT_EQ(win::GetParent(site.picture), handle);
    ASSERT_NE(spy->GetLocationBar(), nullptr);
    EXPECT_EQ(win::GetParent(spy->GetLocationBar()->m_hWnd), handle);
    CBlinkButtonWnd& button = spy->GetParticipateButton();
    ASSERT_TRUE(button.m_hWnd);
    EXPECT_FALSE(button.IsWindowVisible());
    // The button has its full size from the start but stays at the corner until it is first shown.
    EXPECT_EQ(PlaceOf(button.m_hWnd), "0,0 96x44");
    // Without this style the frame's own painting would draw over its children.
    EXPECT_TRUE(win::GetWindowLong(handle, win::GWL_STYLE) & win::WS_CLIPCHILDREN);
    EXPECT_GT(site.memberLayouts, 0) << "a started application lays the room out again";
}

// Where the frame's windows stand for each client size, with and without a status picture.
TEST_F(CSpyWndTest, LayoutPlacesTheContentAreaTheChildFrameAndTheBar)
{
    const int vscroll = win::GetSystemMetrics(win::SM_CXVSCROLL);
    const int hscroll = win::GetSystemMetrics(win::SM_CYHSCROLL);
    struct Case
    {
        bool picture;
        int width, height;
        int originY, extentWidth, extentHeight;
        std::string childFrame, bar;
    };
    // The content area is the client area less the picture's height and one scroll bar each way,
    // and does not go below 0. In the second case 50 - 44 leaves 6 rows for the child frame, fewer
    // than a scroll bar takes, so the published height is 0. With no picture the origin is 0 and
    // the bar has no height.
    const Case cases[] = {
        {true, 600, 400, 44, 600 - vscroll, 400 - 44 - hscroll, "0,44 600x356", "96,0 600x44"},
        {true, 300, 50, 44, 300 - vscroll, 0, "0,44 300x6", "96,0 300x44"},
        {false, 500, 300, 0, 500 - vscroll, 300 - hscroll, "0,0 500x300", "0,0 500x0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.picture ? " picture" : ""));
        // A new site drops the previous case's picture handle, whose window went with its frame.
        site = Site{};
        Make(c.picture);
        Resize(c.width, c.height);
        // Starting from -1 makes an output that was not written fail the checks, since 0 is a
        // valid answer.
        int x = -1, y = -1, cx = -1, cy = -1;
        spy->GetViewOrigin(x, y);
        spy->GetViewSize(cx, cy);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, c.originY);
        EXPECT_EQ(cx, c.extentWidth);
        EXPECT_EQ(cy, c.extentHeight);
        EXPECT_EQ(PlaceOf(spy->GetBrowserFrame()->m_hWnd), c.childFrame);
        EXPECT_EQ(PlaceOf(spy->GetLocationBar()->m_hWnd), c.bar);
        spy->DestroyWindow();
        spy = nullptr;
    }
}

// The Participate button blinks only during an auditorium's question, in the lower right corner
// clear of the scroll bars, and hides in a frame too low to hold it.
TEST_F(CSpyWndTest, ParticipateButtonBlinksInTheCornerOfATallEnoughFrame)
{
    const int vscroll = win::GetSystemMetrics(win::SM_CXVSCROLL);
    const int arrow = win::GetSystemMetrics(win::SM_CYVSCROLL);
    // The button is 44 high and stands arrow + 5 above the bottom edge. At this height its top is
    // (44 + 2 * arrow + 10) - 44 - arrow - 5 = arrow + 5, the same gap above as below; one pixel
    // less hides it.
    const int lowest = 44 + 2 * arrow + 10; // the lowest frame that still shows it
    struct Case
    {
        bool auditorium, question;
        int height;
        bool shown;
    };
    const Case cases[] = {
        {true, true, 400, true},   {true, true, lowest, true}, {true, true, lowest - 1, false},
        {false, true, 400, false}, {true, false, 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.auditorium) + std::to_string(c.question) + " " +
                     std::to_string(c.height));
        site = Site{};
        site.auditorium = c.auditorium;
        site.questionOpen = c.question;
        Make(false);
        Resize(600, c.height);
        CBlinkButtonWnd& button = spy->GetParticipateButton();
        EXPECT_EQ(button.IsWindowVisible() != FALSE, c.shown);
        // The timer depends on the auditorium and the question, not on the room: in the frame one
        // pixel too low the button is hidden but goes on blinking, ready for a larger size.
        EXPECT_EQ(button.blinkTimer != 0, c.auditorium && c.question);
        if (c.shown) {
            // 96 x 44 is the button's size; a scroll bar and 5 pixels are left free on the right
            // and at the bottom.
            EXPECT_EQ(PlaceOf(button.m_hWnd), std::to_string(600 - 96 - vscroll - 5) + "," +
                                                  std::to_string(c.height - 44 - arrow - 5) + " 96x44");
        }
        // The question ends: the button stops and hides.
        site.questionOpen = false;
        // The frame asks the site again here, so no resize is needed for the change to show.
        spy->UpdateParticipateButton();
        EXPECT_FALSE(button.IsWindowVisible());
        EXPECT_EQ(button.blinkTimer, 0u);
        spy->DestroyWindow();
        spy = nullptr;
    }
}

// The view's events as the frame turns them into the place's and the chat window's business.
TEST_F(CSpyWndTest, TheViewsEventsReachThePlaceAndTheChatWindow)
{
    Make(false);
    ASSERT_NE(site.events, nullptr);
    CBrowserEvents& events = *site.events;
    // The events belong to the place's page, not to a service window's frame.
    EXPECT_FALSE(events.IsServiceFrame());
    // Drops the calls made while building, so the list below starts with the first event.
    site.calls.clear();

    events.OnDownloadBegin();
    EXPECT_TRUE(spy->busy());
    events.OnPageChanged("http://h/b/", "");
    events.OnTitle("http://h/b/", "B", 0);
    events.OnTitle("http://h/b/", "B", 1);
    events.OnStatusText("Loading");
    // A login link under the mouse shows without its password.
    events.OnStatusText("zxs://h/?nickname=Jo&pswd=s3cret");
    events.OnDownloadComplete(0);
    EXPECT_FALSE(spy->busy());
    // The two title events give one caption and one link sent to the chat. The sent address has
    // lost its trailing slash, while the place is moved to the address as the browser gave it. The
    // six-character password becomes five asterisks, so the mask is not one star per character.
    // Completion adds the last two entries.
    EXPECT_EQ(site.calls, (Calls{"navigate http://h/b/", "caption Rooms - [B]", "page loaded",
                                 "send http://h/b | B", "page loaded", "status Loading",
                                 "status zxs://h/?nickname=Jo&pswd=*****", "status Done.", "page loaded"}));
    // The page address keeps the browser's form; the texts meant for display drop the trailing
    // slash.
    EXPECT_EQ(spy->GetPageUrl(), "http://h/b/");
    std::string address, title;
    spy->GetPageTexts(address, title);
    EXPECT_EQ(address, "http://h/b");
    EXPECT_EQ(title, "B");

    // A history step opens the entry through the place; the place's own address loads afresh.
    site.calls.clear();
    events.OnLocation("http://h/a", 0);
    EXPECT_EQ(site.calls, (Calls{"open http://h/a"}));
    spy->OpenUrl("http://h/c", false);
    // The history step above left no entry here: it went to the site alone, and the view is told
    // to load when OpenUrl is called on the frame.
    EXPECT_EQ(g_viewCalls, (Calls{"navigate http://h/c cache 0"}));
    EXPECT_EQ(spy->GetPageUrl(), "http://h/b/") << "not stored";
}

// The commands reach the view; without one (no browser) they do nothing and answer false.
TEST_F(CSpyWndTest, CommandsReachTheViewAndDoNothingWithoutOne)
{
    Make(false);
    // The second argument stores the address as the place's page; the check after Refresh relies
    // on it.
    spy->OpenUrl("http://h/place", true);
    g_viewCalls.clear();
    site.calls.clear();
    spy->Refresh();
    spy->Stop();
    spy->OpenPage("/home/zx/welcome.htm");
    // The view gets the three commands in the order they were given.
    EXPECT_EQ(g_viewCalls, (Calls{"refresh", "stop", "open /home/zx/welcome.htm"}));
    EXPECT_EQ(spy->GetLocationBar()->location(), "http://h/place") << "Reload shows the place's page";
    // Neither Refresh nor OpenPage reports anything to the site.
    EXPECT_EQ(site.calls, (Calls{"page loaded"})) << "Stop ends the load";
    spy->SetHistoryRecording(false);
    EXPECT_EQ(View()->recordNextPage(), 0);
    spy->SetHistoryRecording(true);
    EXPECT_EQ(View()->recordNextPage(), 1);

    win::HWND childFrame = spy->GetBrowserFrame()->m_hWnd;
    // Closing the view takes its child frame along, so the handle is saved beforehand to check
    // that the window is gone.
    spy->CloseView();
    EXPECT_FALSE(win::IsWindow(childFrame));
    EXPECT_EQ(spy->GetView(), nullptr);
    // Cleared after closing, so calls made by the close itself do not count against the commands
    // below.
    g_viewCalls.clear();
    site.calls.clear();
    spy->Refresh();
    spy->Stop();
    spy->GoBack();
    spy->OpenUrl("http://h/other", false);
    EXPECT_FALSE(spy->CanGoBack());
    EXPECT_FALSE(spy->CanGoForward());
    EXPECT_FALSE(spy->OnIdle());
    // A non-empty start shows that the call empties the string instead of leaving it alone.
    std::string current = "x";
    spy->GetCurrentUrl(current);
    EXPECT_EQ(current, "");
    EXPECT_TRUE(g_viewCalls.empty());
    EXPECT_TRUE(site.calls.empty());
}

// The end of a session closes every document with its frame, the child frame among them: the page
// frame then lays itself out and closes its view without touching the frame that went.
TEST_F(CSpyWndTest, AChildFrameClosedElsewhereIsForgotten)
{
    Make(false);
    // Destroyed directly, without CloseView, so the page frame has to notice by itself that its
    // child is gone.
    spy->GetBrowserFrame()->DestroyWindow();
    Resize(500, 300);
    EXPECT_EQ(spy->GetView(), nullptr);
    EXPECT_EQ(spy->GetBrowserFrame(), nullptr);
    // With the child already forgotten, this second way of closing finds nothing left to destroy.
    spy->CloseView();
    int cx = 0, cy = 0;
    spy->GetViewSize(cx, cy);
    EXPECT_EQ(cx, 500 - win::GetSystemMetrics(win::SM_CXVSCROLL)) << "the content area is still published";
}

TEST_F(CSpyWndTest, WithoutABrowserFrameOnlyTheContentAreaIsPublished)
{
    site.noFrame = true;
    Make(false);
    // The picture is still asked for after the browser frame failed.
    EXPECT_EQ(site.calls, (Calls{"create frame 0", "attach status picture"}));
    EXPECT_EQ(spy->GetView(), nullptr);
    EXPECT_FALSE(spy->GetParticipateButton().m_hWnd);
    // These are the conditions under which the button would blink. The resize then has to cope
    // with a button that has no window.
    site.auditorium = site.questionOpen = true;
    Resize(400, 300);
    int cx = 0, cy = 0;
    spy->GetViewSize(cx, cy);
    EXPECT_EQ(cx, 400 - win::GetSystemMetrics(win::SM_CXVSCROLL));
    EXPECT_EQ(cy, 300 - win::GetSystemMetrics(win::SM_CYHSCROLL));
}

// A game control's window takes the page's, the bar's and the status picture's place while shown.
TEST_F(CSpyWndTest, AnAdoptedWindowTakesThePagesPlace)
{
    Make(true);
    // Starts as a hidden 50 x 50 popup, so the size and place found below come from the adoption.
    win::HWND game = win::test::Make(&behaviour, win::WS_POPUP, 0, 0, 50, 50);
    spy->AdoptWindow(game, true);
    // It covers the whole client area, including the top 44 rows where the bar and the picture
    // stand.
    EXPECT_EQ(PlaceOf(game), "0,0 600x400");
    spy->ShowForeignWindow(game, true);
    EXPECT_TRUE(win::IsWindowVisible(game));
    EXPECT_FALSE(spy->GetView()->IsWindowVisible());
    EXPECT_FALSE(spy->GetLocationBar()->IsWindowVisible());
    EXPECT_FALSE(win::IsWindowVisible(site.picture));
    // No layout call is needed here: the frame's own resizing carries the adopted window along.
    Resize(500, 300);
    EXPECT_EQ(PlaceOf(game), "0,0 500x300");
    // Letting go of a window that is still shown both hides it and brings the page and the picture
    // back, with no separate call to hide it first.
    spy->AdoptWindow(game, false);
    EXPECT_FALSE(win::IsWindowVisible(game));
    EXPECT_TRUE(spy->GetView()->IsWindowVisible());
    EXPECT_TRUE(win::IsWindowVisible(site.picture));
    EXPECT_EQ(site.calls.back(), "adopted off");
}

} // namespace spywndtest
