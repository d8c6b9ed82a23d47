// The external browser view: its messages as page events for the page frame and the service
// frame, the filter chain before the browser, a browser that cannot be launched (virtual clock),
// and the end of the browser the client launched, against the fake external browser.

#include "client/browser/external/CNetscapeWWW.h"

#include "client/browser/external/ExternalBrowserMessages.h"
#include "client/browser/external/ExternalBrowserRun.h"
#include "client/browser/external/INetscapeViewSite.h"
#include "platform/profile/Profile.h"
#include "tests/client/browser/external/FakeExternalBrowserRig.h"
#include "tests/client/browser/view/RecordingBrowserEvents.h"
#include "tests/client/browser/view/RecordingBrowserHost.h"
#include "tests/client/core/services/RecordingMessageBoxes.h"
#include "tests/platform/framework/FrameworkTestSupport.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace win;
using namespace win::test;
using browsertest::Calls;

// Plays both the view's site and its message boxes and writes both into one list, so a test can
// check their order against each other, such as the splash closing before the box appears.
struct RecordingViewSite : INetscapeViewSite, RecordingMessageBoxes
{
    void Took(const Box& box) override
    {
        lines.push_back("box " + std::to_string(box.ids.prefixId) + " " + std::to_string(box.ids.formatId));
    }
    void CloseSplash() override { lines.push_back("splash"); }
    void RemoveWindow(CWnd*) override { lines.push_back("removed"); }
    HWND ChatBrowserViewParent() override { return nullptr; }
    HWND ChatStatusBar() override { return nullptr; }

    Calls lines;
};

// What a view needs around it; views are made on the heap, as the document template makes them.
struct ViewKit
{
    std::unique_ptr<CNetscapeWWW> MakeView(bool serviceFrame = false)
    {
        // The site is passed twice, once for each of its two roles.
        auto view = std::make_unique<CNetscapeWWW>(host, servicePages, run, site, site);
        // One event recorder serves all views of the kit: its view and serviceFrame are those of
        // the view made last. A test that compares event lines in detail therefore works with one
        // view at a time.
        events.view = view.get();
        events.serviceFrame = serviceFrame;
        view->SetEvents(&events);
        return view;
    }

    browsertest::RecordingBrowserHost host;
    browsertest::RecordingServicePages servicePages;
    browsertest::RecordingBrowserEvents events;
    // State the views of one run share: the bridge with its records, the launched server, the
    // count of attached views, and the flags for the first create and for the browser having been
    // ended. Tests read it here to see what a view changed.
    ExternalBrowserRun run;
    RecordingViewSite site;
};

// Built on WmTest and not on the fake browser's fixture, whose clock is real. With the virtual
// clock the waits can be compared to the exact millisecond.
class CNetscapeWWWLaunchTest : public WmTest
{
protected:
    TempHome m_home; // nothing registered
    ViewKit m_kit;
};

TEST_F(CNetscapeWWWLaunchTest, TheFirstCreateWaitsAndFiveFailedLaunchesShowTheBox)
{
    auto first = m_kit.MakeView();
    uint64_t before = clock::NowMs();
    EXPECT_FALSE(first->Create(0, 0, 400, 300, nullptr));
    // 2500 + 5 * 2000 = 12500 ms. The wait after the fifth try counts too, although no further try
    // follows it.
    EXPECT_EQ(clock::NowMs() - before, 2500u + 5 * 2000u) << "the first wait, then one after each try";
    EXPECT_EQ(m_kit.site.lines, (Calls{"splash", "box 214 1328"}));

    // Nothing to close: no detach, no uncount, no end.
    EXPECT_EQ(first->Slot(), -1);
    EXPECT_FALSE(first->HasItem());
    first->Close();
    // A count lowered here would go to -1 and upset the check for the last close, and a set
    // browserEnded would use up the one end a run allows.
    EXPECT_EQ(m_kit.run.views, 0);
    EXPECT_FALSE(m_kit.run.browserEnded);

    // Later creates do not wait for the browser first, nor close the splash again.
    auto second = m_kit.MakeView();
    m_kit.site.lines.clear();
    before = clock::NowMs();
    EXPECT_FALSE(second->Create(0, 0, 400, 300, nullptr));
    // 10000 ms, without the 2500 of the first create. The flag for that wait lives in the shared
    // run and not in the view, so a newly made view skips it as well.
    EXPECT_EQ(clock::NowMs() - before, 5 * 2000u);
    EXPECT_EQ(m_kit.site.lines, (Calls{"box 214 1328"}));
}

// Gives the views a real parent window and a running fake, so that messages take the same way
// through the queue as in the client. The views belong to their windows and the windows to
// m_frame; a test never deletes a view.
class CNetscapeWWWTest : public FakeExternalBrowserFixture
{
protected:
    void SetUp() override
    {
        FakeExternalBrowserFixture::SetUp();
        RegisterClasses();
        m_frame.Attach(MakeTopWindow("ZxTestNetscapeFrame", "", &m_frameFn));
        // The fake needs no waiting for: it runs before the views are made.
        m_kit.run.firstCreate = false;
    }
    void TearDown() override
    {
        // Detach hands the window over first, so m_frame no longer holds a handle that is about to
        // die. The views go before the base fixture takes down the DDE layer and the fake.
        DestroyWindow(m_frame.Detach()); // with the views
        // A test may leave the launched browser running. That process inherited the write end of
        // the report pipe, and the base TearDown waits without limit for the reader, which stops
        // when the last writer is gone. Left alive, the browser would hold up the test there.
        if (m_kit.run.server.IsRunning())
            m_kit.run.server.End();
        FakeExternalBrowserFixture::TearDown();
    }

    CNetscapeWWW& MakeView(bool serviceFrame = false)
    {
        // The view deletes itself with its window.
        CNetscapeWWW* view = m_kit.MakeView(serviceFrame).release();
        // The qualified call makes the child window alone. The view's own Create, which may launch
        // a browser, and Attach, which joins the running one, are left to the test. The returned
        // reference is good until the frame window is destroyed.
        EXPECT_TRUE(view->CWnd::Create(nullptr, "", WS_CHILD, {0, 0, 400, 300}, &m_frame, 1));
        return *view;
    }

    void registerServer(const std::string& path)
    {
        ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, kNetscapeItemServerKey, REG_SZ, path.c_str(), 0),
                  LONG(ERROR_SUCCESS));
    }

    // Posts through the queue as the bridge does, then empties the queue, so the effects are there
    // when this returns.
    void post(CNetscapeWWW& view, UINT message)
    {
        PostMessage(view.m_hWnd, message, 0, 0);
        DispatchPosted();
    }

    TempHome m_home;
    fwtest::ResourceScope m_resources{
        fwtest::CompileModule("include \"" ZX_SOURCE_DIR "/resources/PlaceLinks.zxr\"\n")};
    // The frame window gets the address of this function, so it has to be a member that outlives
    // the window and not a local of SetUp.
    MessageFn m_frameFn = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        return DefWindowProc(hwnd, message, wParam, lParam);
    };
    CWnd m_frame;
    ViewKit m_kit;
};

// Each case fills the view's bridge record by hand and posts a single message. This tests how the
// view reads the record, apart from how the bridge fills it.
TEST_F(CNetscapeWWWTest, MessagesBecomePageEventsOfTheFrame)
{
    const std::string page = "http://pages.test/a";
    const std::string login = "zxs://x/?nickname=Jo&pswd=pw";
    // The host calls for the login link, compared in order: the nickname Jo comes from the link's
    // query, and connect is last.
    const Calls loginCalls = {"buddy |Jo", "member Jo", "identity", "nickname", "password", "guest",
                              "filter", "replica", "parts", "connect"};
    struct Case
    {
        UINT message;
        bool serviceFrame;
        std::string url;
        std::string origin; // the page the record showed before a protocol URL
        Calls lines;
        Calls hostCalls;
        Calls history;
        Calls visited; // service pages noted
    };
    // Paired cases differ in serviceFrame alone. On progress begin the service frame stays silent;
    // on a refreshed record it notes a service page where the page frame reports a change and adds
    // to its history. Content changes and the place link are handled alike in both.
    const Case cases[] = {
        {kNetscapeProgressBegin, false, page, "", {"begin"}, {}, {}, {}},
        {kNetscapeProgressBegin, true, page, "", {}, {}, {}, {}},
        {kNetscapeContentChanged, false, page, "", {"title " + page + "|Lobby|1 after 0", "complete 0"}, {}, {}, {}},
        {kNetscapeContentChanged, true, page, "", {"title " + page + "|Lobby|1 after 0", "complete 0"}, {}, {}, {}},
        {kNetscapeRecordRefreshed,
         false,
         page,
         "",
         {"title " + page + "|Lobby|0 after 0", "changed " + page + "| after 0", "title " + page + "||0 after 1",
          "title |Lobby|0 after 1"},
         {},
         {page},
         {}},
        {kNetscapeRecordRefreshed, true, page, "", {"title " + page + "|Lobby|0 after 0"}, {}, {}, {page}},
        // A protocol URL runs the filter chain and is never shown.
        {kNetscapeProtocolUrl, false, "zx:///?place=Room", page, {"place"}, {"buddy |", "run Room"}, {}, {}},
        {kNetscapeProtocolUrl, true, "zx:///?place=Room", page, {"place"}, {"buddy |", "run Room"}, {}, {}},
        // A login link counts only from a page of the community.
        {kNetscapeProtocolUrl, false, login, "http://chat.example.com/page.htm", {}, loginCalls, {}, {}},
        {kNetscapeProtocolUrl, false, login, "http://ads.example/f.htm", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        CNetscapeWWW& view = MakeView(c.serviceFrame);
        // Attach joins the fake that already runs and gives the view a slot, without which there
        // is no record to fill.
        ASSERT_TRUE(view.Attach(0, 0, 400, 300, &m_frame));
        CNetscapeWindowRecord* record = m_kit.run.bridge.Record(view.Slot());
        ASSERT_NE(record, nullptr);
        record->url = c.url;
        record->title = "Lobby";
        record->linkOrigin = c.origin;
        // Cleared after Attach, so that the lists hold just what the one posted message causes.
        m_kit.events.lines.clear();
        m_kit.host.calls.clear();
        m_kit.servicePages.last.clear();
        post(view, c.message);
        const std::string name = std::to_string(c.message) + (c.serviceFrame ? " service " : " page ") + c.url;
        EXPECT_EQ(m_kit.events.lines, c.lines) << name;
        EXPECT_EQ(m_kit.host.calls, c.hostCalls) << name;
        EXPECT_EQ(view.GetHistory(), c.history) << name;
        EXPECT_EQ(m_kit.servicePages.last, c.visited) << name;
        // Gives up the slot before the next case. The view's window stays until TearDown.
        view.Close();
    }
}

// Covers both ways to be without a record: a view that was closed, and one that was never
// attached.
TEST_F(CNetscapeWWWTest, MessagesToAViewWithoutRecordAreIgnored)
{
    CNetscapeWWW& closed = MakeView();
    ASSERT_TRUE(closed.Attach(0, 0, 400, 300, &m_frame));
    const int slot = closed.Slot();
    // A live link is left in the record. If the closed view still read it, the protocol message
    // below would show up as a "run Room" call.
    m_kit.run.bridge.Record(slot)->url = "zx:///?place=Room";
    closed.Close();
    EXPECT_EQ(closed.Slot(), -1);
    EXPECT_EQ(m_kit.run.views, 0);
    CNetscapeWWW& never = MakeView();
    for (CNetscapeWWW* view : {&closed, &never})
        for (UINT message : {kNetscapeContentChanged, kNetscapeRecordRefreshed, kNetscapeProtocolUrl})
            post(*view, message);
    EXPECT_EQ(m_kit.events.lines, Calls{});
    EXPECT_EQ(m_kit.host.calls, Calls{});
    // Filled beforehand to show that GetLocation empties the string and does not just leave it
    // untouched.
    std::string location = "left over";
    closed.GetLocation(location);
    EXPECT_EQ(location, "");
    EXPECT_FALSE(closed.Refresh()) << "no item";
}

// Filtered and ordinary addresses alternate, so a filtered one that slipped through would appear
// before or between the two expected requests.
TEST_F(CNetscapeWWWTest, AFilteredUrlNeverReachesTheBrowser)
{
    CNetscapeWWW& view = MakeView();
    ASSERT_TRUE(view.Attach(0, 0, 400, 300, &m_frame));
    view.Navigate("zx:///?place=Room", 1, 0);
    view.Open("http://pages.test/a");
    view.Navigate("zxmsg://hello", 1, 0);
    view.Navigate("http://pages.test/b", 0, 7);
    EXPECT_EQ(m_kit.host.calls, (Calls{"buddy |", "run Room", "zxmsg hello"}));
    // The third field is 0xFFFFFFFF in the first request and 0x1 in the second. The 0 and 7 passed
    // to Navigate do not appear in the request.
    EXPECT_EQ(reports("request WWW_OpenURL", 2),
              (std::vector<std::string>{
                  "request WWW_OpenURL \"http://pages.test/a\",,0xFFFFFFFF,0x3,,,Razerer Chat",
                  "request WWW_OpenURL \"http://pages.test/b\",,0x1,0x3,,,Razerer Chat",
              }));
    std::string location;
    // The location is that of the last page sent to the browser.
    view.GetLocation(location);
    EXPECT_EQ(location, "http://pages.test/b");
}

TEST_F(CNetscapeWWWTest, AnEchoedPageAndItsEndAreReportedInOrder)
{
    CNetscapeWWW& view = MakeView();
    ASSERT_TRUE(view.Attach(0, 0, 400, 300, &m_frame));
    view.Open("http://pages.test/a");
    // The part in brackets becomes the title: "Chat [Lobby]" is reported as "Lobby". This command
    // has no answer to wait for, unlike the requests and pokes that follow.
    script("title 1 Chat [Lobby]");
    script("request WWW_BeginProgress 1,\"Loading\"");
    // The image's echo yields a status line and nothing else, while the text/html echo after it
    // starts a new page.
    script("poke WWW_URLEcho http://pages.test/i.gif,image/gif,1");
    script("poke WWW_URLEcho http://pages.test/a,text/html,1");
    script("poke WWW_EndProgress 1");
    // The last poke is acknowledged by now, but messages the bridge posted for it may still be
    // queued.
    DispatchPosted();
    const std::string page = "http://pages.test/a";
    EXPECT_EQ(m_kit.events.lines, (Calls{
                                      "begin", // the progress
                                      "status http://pages.test/i.gif",
                                      "begin", // the echo of a new page
                                      "title " + page + "|Lobby|0 after 0",
                                      "changed " + page + "| after 0",
                                      "title " + page + "||0 after 1",
                                      "title |Lobby|0 after 1",
                                      "title " + page + "|Lobby|1 after 1", // its end
                                      "complete 0",
                                  }));
    // The page was opened, echoed and ended, yet it stands in the history once, and the image not
    // at all.
    EXPECT_EQ(view.GetHistory(), Calls{page});
}

// Follows the shared count of views from 2 down to 0, where the launched browser is ended, and
// then shows that a second drop to 0 ends nothing.
TEST_F(CNetscapeWWWTest, TheLastCloseEndsTheLaunchedBrowserOncePerRun)
{
    // Create launches the registered program although the fixture's fake is already running, so
    // two browser processes exist and the test can tell which one is ended.
    registerServer(ZX_FAKE_EXTERNAL_BROWSER);
    CNetscapeWWW& first = MakeView();
    CNetscapeWWW& second = MakeView(true);
    ASSERT_TRUE(first.Create(0, 0, 400, 300, &m_frame));
    const DWORD launched = m_kit.run.server.ProcessId();
    ASSERT_TRUE(second.Create(0, 0, 400, 300, &m_frame));
    EXPECT_EQ(m_kit.run.server.ProcessId(), launched) << "one browser for every view";
    EXPECT_EQ(m_kit.run.views, 2);
    EXPECT_TRUE(first.Refresh());

    first.Close();
    EXPECT_TRUE(m_kit.run.server.IsRunning()) << "the second-to-last close";
    second.Close();
    EXPECT_FALSE(m_kit.run.server.IsRunning()) << "the last close";
    EXPECT_TRUE(m_kit.run.browserEnded);

    // A browser launched later is never ended by the views: once per run.
    CNetscapeWWW& third = MakeView();
    ASSERT_TRUE(third.Create(0, 0, 400, 300, &m_frame));
    // A different process id proves a new launch, not the old process still being reported.
    EXPECT_NE(m_kit.run.server.ProcessId(), launched);
    third.Close();
    // browserEnded is still set from the earlier close, so this browser is left running; TearDown
    // ends it.
    EXPECT_TRUE(m_kit.run.server.IsRunning());
    // The fake this test started is not the client's: it outlives every close.
    EXPECT_EQ(WaitForSingleObject(m_fake, 0), WAIT_TIMEOUT);
    // The launches succeeded, so no box came up, and with firstCreate off there was no splash to
    // close.
    EXPECT_EQ(m_kit.site.lines, Calls{});
}

} // namespace
