// The browser view over the scripted control: what one load reports and in which order, the
// filter chain on links and frame links, the service frame's bookkeeping, navigation and
// refresh, progress, and a control that cannot be made.

#include "client/browser/embedded/CIEBrowser.h"

#include "platform/browser/Browser.h"
#include "platform/browser/FakeWebBrowser.h"
#include "platform/com/BuiltInClasses.h"
#include "platform/framework/CWinApp.h"
#include "tests/client/browser/view/RecordingBrowserEvents.h"
#include "tests/client/browser/view/RecordingBrowserHost.h"
#include "tests/platform/framework/FrameworkTestSupport.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using browsertest::Calls;
using browsertest::RecordingServicePages;
using win::browser::FakeWebBrowser;
using RecordingEvents = browsertest::RecordingBrowserEvents;

class CIEBrowserTest : public win::test::WmTest
{
protected:
    void SetUp() override
    {
        WmTest::SetUp();
        FakeWebBrowser::Install();
        frame = win::test::Make(&frameBehaviour, win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, 0, 0, 400, 300);
        frameWnd.Attach(frame);
        // The view deletes itself with its window.
        view = new CIEBrowser(host, servicePages);
        events.view = view;
        view->SetEvents(&events);
        ASSERT_TRUE(view->CWnd::Create(nullptr, "", win::WS_CHILD | win::WS_VISIBLE, {0, 0, 400, 300}, &frameWnd, 1));
    }
    void TearDown() override
    {
        frameWnd.Detach();
        win::DestroyWindow(frame);
        FakeWebBrowser::Uninstall();
        WmTest::TearDown();
    }
    FakeWebBrowser& Control()
    {
        if (!FakeWebBrowser::Latest()) {
            EXPECT_TRUE(view->Create(0, 0, 400, 300, &frameWnd));
        }
        return *FakeWebBrowser::Latest();
    }
    // Navigate and Refresh as the control recorded them (the property reads left out).
    std::vector<FakeWebBrowser::Call> Members()
    {
        std::vector<FakeWebBrowser::Call> kept;
        for (const FakeWebBrowser::Call& c : Control().calls())
            if (c.id == win::DISPID_NAVIGATE || c.id == win::DISPID_REFRESH)
                kept.push_back(c);
        return kept;
    }

    win::fwtest::ResourceScope resources{win::fwtest::CompileModule(
        "include \"" ZX_SOURCE_DIR "/resources/InstantMessages.zxr\"\ninclude \"" ZX_SOURCE_DIR
        "/resources/PlaceLinks.zxr\"\n")};
    win::test::Behaviour frameBehaviour{"frame"};
    win::HWND frame = nullptr;
    win::CWnd frameWnd;
    browsertest::RecordingBrowserHost host;
    RecordingServicePages servicePages;
    RecordingEvents events;
    CIEBrowser* view = nullptr;
};

TEST_F(CIEBrowserTest, OneLoadReportsThePageThenItsHistoryEntryAndItsCompleteTitleOnce)
{
    const std::string page = "http://chat.example.com/a.htm";
    ASSERT_TRUE(Control().ScriptLoad(page, "A page"));
    EXPECT_EQ(events.lines, (Calls{
                                "begin",                                 // link about to be followed
                                "begin",                                 // the control's download begin
                                "progress 0",
                                "changed " + page + "| after 0",         // the place may follow
                                "title " + page + "||0 after 1",         // after the history entry
                                "title |A page|0 after 1",
                                "complete 0",                            // progress -1
                                "title " + page + "|A page|1 after 1",   // complete: once per page
                                "complete 0",                            // DownloadComplete
                            }));
    EXPECT_EQ(view->GetHistory(), Calls{page});
    // The control stays in the host dialog, which fills the view.
    EXPECT_EQ(win::GetParent(win::GetParent(Control().hwnd())), view->m_hWnd);
}

TEST_F(CIEBrowserTest, AFailedLoadReportsNoPageAndItsFailureOutlastsTheEndOfEveryLoadUntilAPageComes)
{
    const std::string page = "http://chat.example.com/a.htm", dead = "http://127.0.0.1:9/gone.htm";
    ASSERT_TRUE(Control().ScriptLoad(page, "A page"));
    events.lines.clear();
    const auto load = [&](bool fails) {
        ASSERT_FALSE(Control().events().BeforeNavigate2(dead));
        Control().events().DownloadBegin();
        if (fails)
            Control().events().NavigateError(dead, win::INET_E_RESOURCE_NOT_FOUND);
        Control().events().ProgressChange(-1, 100);
        Control().events().DownloadComplete();
    };
    load(true);
    // The browser's own retry of the address, which fails without a word.
    load(false);
    const std::string notLoaded = "status The page could not be loaded.";
    EXPECT_EQ(events.lines, (Calls{"begin", "begin", "not loaded " + dead + " after 1", notLoaded, "complete 0",
                                   notLoaded, "complete 0", notLoaded,
                                   "begin", "begin", "complete 0", notLoaded, "complete 0", notLoaded}));
    EXPECT_EQ(view->GetHistory(), Calls{page});

    // A page reached ends it: its load ends as ever.
    events.lines.clear();
    const std::string next = "http://chat.example.com/b.htm";
    ASSERT_TRUE(Control().ScriptLoad(next, "B page"));
    EXPECT_EQ(events.lines.back(), "complete 0");
    EXPECT_NE(std::find(events.lines.begin(), events.lines.end(), "title " + next + "|B page|1 after 2"),
              events.lines.end());
    EXPECT_EQ(view->GetHistory(), (Calls{page, next}));
}

TEST_F(CIEBrowserTest, LinksRunTheFilterChainAndFrameLinksCountFromTheFramesOwnOrigin)
{
    FakeWebBrowser& control = Control();
    control.SetLocation("http://chat.example.com/page.htm", "Page");
    const std::string login = "zxs://x/?nickname=Jo&pswd=pw";
    const Calls loginCalls = {"buddy |Jo", "member Jo", "identity", "nickname", "password", "guest",
                              "filter", "replica", "parts", "connect"};
    constexpr win::LONG clicked = win::navMemberClicked;
    struct Case
    {
        const char* frameOrigin; // null: a load of the page itself
        std::string address;
        win::LONG flags;
        bool cancelled;
        Calls hostCalls;
        Calls lines;
        // A load of the page that the member's click in a frame of this origin started.
        const char* clickedIn = nullptr;
    };
    const Case cases[] = {
        {nullptr, "http://web.example/next.htm", 0, false, {}, {"begin"}},
        // Claimed: the chain's own notice only, no download. What no click started may come from
        // any frame of the page: it moves nobody.
        {nullptr,
         "zx:///?place=Room",
         clicked,
         true,
         {"buddy |", "run Room"},
         {"place"},
         "http://chat.example.com"},
        {nullptr, "http://chat.example.com/r.htm?ZXURL=1", 0, true, {}, {}},
        {nullptr, login, clicked, true, loginCalls, {}, "http://chat.example.com"},
        // Clicked in a foreign frame that moves the page: the frame's origin counts, not the page's.
        {nullptr, login, clicked, true, {}, {}, "http://ads.example"},
        // Not clicked: claimed, and nothing changes.
        {nullptr, login, 0, true, {}, {}},
        {"http://chat.example.com", login, 0, true, {}, {}},
        {"", login, 0, true, {}, {}},
        // A foreign frame inside the community's page: claimed, and nothing changes.
        {"http://ads.example", login, clicked, true, {}, {}},
        {"http://chat.example.com", login, clicked, true, loginCalls, {}},
        {"http://ads.example", "http://web.example/inner.htm", 0, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address + " in " + (c.frameOrigin ? c.frameOrigin : "the page") + " " +
                     std::to_string(c.flags));
        host.calls.clear();
        events.lines.clear();
        const bool cancelled =
            c.frameOrigin ? control.events().FrameBeforeNavigate(c.address, c.frameOrigin, c.flags)
            : c.clickedIn ? control.events().ClickedBeforeNavigate2(c.address, c.clickedIn, c.flags)
                          : control.events().BeforeNavigate2(c.address, c.flags);
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_EQ(host.calls, c.hostCalls);
        EXPECT_EQ(events.lines, c.lines);
    }
    // A page on its way elsewhere moves nobody and is not recorded.
    events.lines.clear();
    control.events().NavigateComplete2("http://chat.example.com/redirect?to=b");
    EXPECT_EQ(events.lines, Calls{});
    EXPECT_TRUE(view->GetHistory().empty());
    EXPECT_TRUE(servicePages.last.empty()) << "only the service frame keeps its pages";
}

TEST_F(CIEBrowserTest, TheServiceFrameRefreshesAndKeepsTheLastPageThatIsNoServicePage)
{
    events.serviceFrame = true;
    FakeWebBrowser& control = Control();
    control.SetLocation("http://dir.example.com/list.htm", "List");
    control.events().TitleChange("List"); // the location is known once a title came
    control.events().BeforeNavigate2("http://dir.example.com/list.htm");
    EXPECT_TRUE(Members().empty()) << "the page shown is not refreshed";
    control.events().BeforeNavigate2("http://dir.example.com/other.htm");
    control.events().BeforeNavigate2("HTTP://DIR.example.com:80/home.htm");
    control.events().BeforeNavigate2("http://dir.example.com/events.htm");
    EXPECT_EQ(servicePages.last, (Calls{"http://dir.example.com/list.htm", "http://dir.example.com/other.htm"}));
    EXPECT_EQ(Members().size(), 3u);
    for (const FakeWebBrowser::Call& c : Members())
        EXPECT_EQ(c.id, win::DISPID_REFRESH);
}

TEST_F(CIEBrowserTest, NavigateFiltersReadsFreshOnlyWhenAskedAndRefreshesTheShownPage)
{
    FakeWebBrowser& control = Control();
    view->Navigate("http://chat.example.com/a.htm", 0, 0);
    view->Navigate("http://chat.example.com/b.htm", 1, 0);
    view->Open("http://chat.example.com/c.htm");
    view->Navigate("zx:///?place=Room", 0, 0);
    EXPECT_EQ(host.calls, (Calls{"buddy |", "run Room"}));
    // Before the first title the location is unknown: the same address loads.
    control.SetLocation("http://chat.example.com/c.htm", "C");
    view->Navigate("http://chat.example.com/c.htm", 0, 0);
    control.events().TitleChange("C");
    view->Navigate("http://chat.example.com/c.htm", 0, 0);
    using Call = FakeWebBrowser::Call;
    EXPECT_EQ(Members(), (std::vector<Call>{
                             {win::DISPID_NAVIGATE, "http://chat.example.com/a.htm", win::navNoReadFromCache},
                             {win::DISPID_NAVIGATE, "http://chat.example.com/b.htm", 0},
                             {win::DISPID_NAVIGATE, "http://chat.example.com/c.htm", 0},
                             {win::DISPID_NAVIGATE, "http://chat.example.com/c.htm", win::navNoReadFromCache},
                             {win::DISPID_REFRESH, "", 0},
                         }));
}

// Only the program's own pages reach the control as its own: a local path or file address handed
// to the view as any other address is no own page, whatever it looks like.
TEST_F(CIEBrowserTest, OnlyTheOwnPageRoadLoadsTheProgramsOwnPages)
{
    using Call = FakeWebBrowser::Call;
    Control();
    for (const char* address : {"/home/zx/secrets.txt", "file:///home/zx/welcome.htm", "about:blank"}) {
        view->Navigate(address, 1, 0);
        view->Open(address);
    }
    view->OpenOwnPage("/home/zx/welcome.htm");
    view->OpenWelcomePage();
    std::vector<Call> own;
    for (const Call& c : Members())
        if (c.flags & win::navOwnPage)
            own.push_back(c);
    EXPECT_EQ(own, (std::vector<Call>{{win::DISPID_NAVIGATE, "/home/zx/welcome.htm", win::navOwnPage},
                                      {win::DISPID_NAVIGATE, host.GetWelcomePagePath(), win::navOwnPage}}));
}

TEST_F(CIEBrowserTest, ProgressIsAPercentageOfTheMaximum)
{
    FakeWebBrowser& control = Control();
    struct Case
    {
        win::LONG progress, maximum;
        Calls lines;
    };
    const Case cases[] = {
        {5, 0, {}},
        {30, 120, {"progress 25"}},
        {30000000, 60000000, {"progress 50"}},
        {2000000000, 2000000000, {"progress 100"}},
        {-1, 100, {"complete 0"}},
        {7, -1, {"progress 0"}},
    };
    for (const Case& c : cases) {
        events.lines.clear();
        control.events().ProgressChange(c.progress, c.maximum);
        EXPECT_EQ(events.lines, c.lines) << c.progress << " of " << c.maximum;
    }
    events.lines.clear();
    control.events().StatusTextChange("http://chat.example.com/x.htm");
    EXPECT_EQ(events.lines, Calls{"status http://chat.example.com/x.htm"});
}

TEST_F(CIEBrowserTest, AControlThatCannotBeMadeShowsItsBox)
{
    win::com::SetBuiltInClass(win::CLSID_WebBrowser, [](win::REFIID, void** object) {
        *object = nullptr;
        return win::E_FAIL;
    });
    EXPECT_FALSE(view->Create(0, 0, 400, 300, &frameWnd));
    EXPECT_EQ(host.calls, Calls{"info 199 560 199"});
    EXPECT_EQ(win::AfxLoadString(560).substr(0, 39), "Raruviz found, but failed to launch, Mi");
}

} // namespace
