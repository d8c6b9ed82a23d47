// The browser view base: history, the filter chain with the links' origin, pending action
// commands and the no-browser box.

#include "client/browser/view/CBrowser.h"
#include "client/browser/view/CBrowserEvents.h"
#include "client/browser/view/IBrowserHost.h"
#include "client/browser/view/PlaceLinkParsers.h"
#include "client/core/commands/AddressPolicy.h"
#include "lib/tmbl/TmblBuffer.h"
#include "tests/client/browser/view/RecordingBrowserHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using browsertest::Calls;
using browsertest::RecordingBrowserHost;

struct RecordingBrowserEvents : CBrowserEvents
{
    void OnPageChanged(std::string, std::string) override {}
    void OnPlaceAddress(CPlaceAddress* a) override { locations.push_back("place " + a->GetPlaceUrl()); }
    void OnDownloadBegin() override {}
    void OnDownloadComplete(int) override {}
    void OnStatusText(std::string) override {}
    void OnProgress(int) override {}
    void OnTitle(std::string, std::string, int) override {}
    void OnLocation(std::string address, int) override { locations.push_back(address); }
    bool IsServiceFrame() override { return false; }
    Calls locations;
};

class CBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override { view.SetEvents(&events); }
    void reach(std::initializer_list<const char*> pages)
    {
        for (const char* page : pages)
            view.OnNavigated(page);
    }
    RecordingBrowserHost host;
    RecordingBrowserEvents events;
    CBrowser view{host};
};

TEST_F(CBrowserTest, HistoryRecordsReachedPages)
{
    reach({"a", "a", "b", "c"});
    EXPECT_EQ(view.GetHistory(), (Calls{"a", "b", "c"}));
    EXPECT_TRUE(view.CanGoBack());
    EXPECT_FALSE(view.CanGoForward());

    view.GoBack();
    EXPECT_EQ(events.locations, Calls{"b"});
    reach({"b"}); // the page Back loads is not recorded
    EXPECT_EQ(view.GetHistory(), (Calls{"a", "b", "c"}));
    EXPECT_TRUE(view.CanGoForward());
    view.GoForward();
    EXPECT_EQ(events.locations, (Calls{"b", "c"}));
    reach({"c"});
    view.GoBack();
    reach({"b", "d"}); // a new page after a step back drops the newer entries
    EXPECT_EQ(view.GetHistory(), (Calls{"a", "b", "d"}));
    EXPECT_EQ(view.GetBackSteps(), 0);
}

TEST_F(CBrowserTest, BackAwayFromThePageReoffersTheCurrentEntry)
{
    reach({"a"});
    EXPECT_FALSE(view.CanGoBack());
    host.away = true;
    EXPECT_TRUE(view.CanGoBack());
    view.GoBack();
    EXPECT_EQ(view.GetBackSteps(), 0);
    EXPECT_EQ(events.locations, Calls{"a"});
}

TEST_F(CBrowserTest, EmptyHistoryAndStepsThatRaiseNothingKeepRecording)
{
    EXPECT_FALSE(view.CanGoBack());
    view.GoBack();
    EXPECT_EQ(view.GetBackSteps(), 1);
    EXPECT_TRUE(events.locations.empty());
    view.GoForward();
    view.GoForward(); // outside the history again
    EXPECT_TRUE(events.locations.empty());
    view.GoBack();
    reach({"first"});
    EXPECT_EQ(view.GetHistory(), Calls{"first"});
}

TEST_F(CBrowserTest, BackWhoseReceiverLoadsNothingRecordsTheNextPage)
{
    reach({"a", "b"});
    view.GoBack();
    view.ResumeRecording(); // the location bar found the page already shown
    reach({"c"});
    EXPECT_EQ(view.GetHistory(), (Calls{"a", "c"}));
}

TEST_F(CBrowserTest, FilterChainClaimsByPrecedence)
{
    struct Case { const char* address; bool claimed; Calls calls; };
    const Case cases[] = {
        {"zx:///?place=Room&actn=1&msg=x", true, {"buddy |", "run Room&actn=1&msg=x"}},
        {"zxs://x/?Guest=yes", true, {"connect"}},
        {"ZXM://x/?actn=1&msg=hi", true, {"say hi"}},
        {"ZXMSG://Hello/World", true, {"zxmsg hello"}},
        {"zxmsg:/x", true, {"zxmsg x"}},
        {"zxmsg://", false, {}},
        {"zxmsg", false, {}},
        {"zxmsg:", false, {}},
        {"http://h/page.htm", false, {}},
    };
    for (const auto& c : cases) {
        host.calls.clear();
        bool cancel = !c.claimed;
        EXPECT_EQ(view.OnBeforeNavigate(c.address, cancel, LinkOrigin::Client()), c.claimed) << c.address;
        EXPECT_EQ(cancel, c.claimed) << c.address;
        EXPECT_EQ(host.calls, c.calls) << c.address;
    }
}

TEST_F(CBrowserTest, LoginAndActionLinksOnlyFromTheCommunity)
{
    const char* login = "zxs://x/?nickname=Jo&pswd=pw";
    const char* action = "ZXM://x/?actn=6&msg=vote";
    struct Case { LinkOrigin origin; bool honoured; bool actionOnly; };
    const Case cases[] = {
        {LinkOrigin::Client(), true, false},
        {LinkOrigin::Page("http://chat.example.com/page.htm"), true, false},
        {LinkOrigin::Page("https://user@CHAT.example.com:8080/p"), true, false},
        {LinkOrigin::Page("http://events.example.net/other.htm"), true, false},
        {LinkOrigin::Page("http://www.example.org/"), true, false},
        {LinkOrigin::Page("http://example.org/"), true, false},
        {LinkOrigin::Page("file:///home/zx/welcome.htm"), true, false},
        {LinkOrigin::Page("http://stage.example.info/hall.htm"), true, true},
        {LinkOrigin::Page("http://evil.example/"), false, false},
        {LinkOrigin::Page("http://example.org.evil.example/"), false, false},
        {LinkOrigin::Page("http://evilexample.org/"), false, false},
        {LinkOrigin::Page("http://chat.example.com.evil/"), false, false},
        {LinkOrigin::Page("file:///home/zx/../../tmp/x.htm"), false, false},
        {LinkOrigin::Page("file:///tmp/x.htm"), false, false},
        {LinkOrigin::Page("about:blank"), false, false},
    };
    for (const auto& c : cases) {
        host.calls.clear();
        EXPECT_TRUE(view.FilterUrl(login, c.origin)) << c.origin.page;
        if (c.honoured && !c.actionOnly)
            EXPECT_EQ(host.calls, (Calls{"buddy |Jo", "member Jo", "identity", "nickname", "password", "guest",
                                         "filter", "replica", "parts", "connect"}))
                << c.origin.page;
        else
            EXPECT_TRUE(host.calls.empty()) << c.origin.page;
        host.calls.clear();
        EXPECT_TRUE(view.FilterUrl(action, c.origin)) << c.origin.page;
        EXPECT_EQ(host.calls, c.honoured ? Calls{"service vote"} : Calls{}) << c.origin.page;
    }
}

TEST_F(CBrowserTest, FrameLinksAreJudgedByTheFramesOwnAddress)
{
    // A trusted page holds a foreign frame, and a foreign page a trusted frame: the concrete view
    // hands over the frame's own address with the frame's links.
    bool cancel = false;
    EXPECT_TRUE(view.OnBeforeNavigate("ZXM://x/?actn=6&msg=a", cancel, LinkOrigin::Page("http://ads.example/f.htm")));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(view.OnBeforeNavigate("ZXM://x/?actn=6&msg=b", cancel,
                                      LinkOrigin::Page("http://chat.example.com/frame.htm")));
    EXPECT_EQ(host.calls, Calls{"service b"});
}

TEST_F(CBrowserTest, PlaceLinkCannotCarryALoginLink)
{
    EXPECT_TRUE(view.FilterUrl("zx:///?place=zxs%3A//x/%3Fnickname%3DJo", LinkOrigin::Page("http://evil.example/")));
    EXPECT_EQ(host.calls, (Calls{"buddy |", "run "}));
}

TEST_F(CBrowserTest, UrlReplyCompletesThePendingCommandOnce)
{
    ASSERT_TRUE(view.FilterUrl("ZXM://x/?actn=2&guestName=Ann&intrctionId=a", LinkOrigin::Client()));
    ASSERT_TRUE(view.FilterUrl("ZXM://x/?actn=2&guestName=Bob&intrctionId=b", LinkOrigin::Client()));
    EXPECT_EQ(view.GetPendingCount(), 2u);
    TmblList none;
    host.calls.clear();
    EXPECT_FALSE(view.OnUrlReply(0, 0, none));
    EXPECT_TRUE(view.OnUrlReply(2, 0, none));
    EXPECT_EQ(host.calls, Calls{"posted 208"});
    EXPECT_EQ(view.GetPendingCount(), 1u);
    EXPECT_FALSE(view.OnUrlReply(2, 0, none));
}

TEST_F(CBrowserTest, PendingListDropsTheOldestWhenFull)
{
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(view.FilterUrl("ZXM://x/?actn=2&guestName=G", LinkOrigin::Client()));
    EXPECT_EQ(view.GetPendingCount(), PendingUrlCommands::kMaxPendingCommands);
    TmblList none;
    EXPECT_FALSE(view.OnUrlReply(8, 0, none));
    EXPECT_TRUE(view.OnUrlReply(9, 0, none));
}

TEST_F(CBrowserTest, DestroyingAViewWithPendingCommandsFreesThem)
{
    auto other = std::make_unique<CBrowser>(host);
    ASSERT_TRUE(other->FilterUrl("ZXM://x/?actn=2&guestName=G", LinkOrigin::Client()));
    other.reset(); // the sanitizer build reports a leak here if the list kept them
}

TEST_F(CBrowserTest, BaseCreateShowsTheNoBrowserBoxAndFails)
{
    EXPECT_FALSE(view.Create(0, 0, 10, 10, nullptr));
    EXPECT_EQ(host.calls, Calls{"info 199 579 580"});
}

TEST_F(CBrowserTest, AddressPolicyHandsOwnLinksToTheParsers)
{
    PlaceLinkParsers parsers(host);
    Calls opened;
    const auto open = [&](const std::string& a) { opened.push_back(a); };
    EXPECT_EQ(FollowAddress("zx:///?place=Room", open, parsers), AddressOutcome::HandedToParser);
    EXPECT_EQ(FollowAddress("ZXM://x/?actn=6&msg=go", open, parsers), AddressOutcome::HandedToParser);
    EXPECT_EQ(FollowAddress("ZXM://x/?actn=2&guestName=G", open, parsers), AddressOutcome::HandedToParser);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(host.calls, (Calls{"buddy |", "run Room", "service go", "request G"}));
    TmblList none;
    EXPECT_TRUE(parsers.OnUrlReply(host.requests, none));
    EXPECT_EQ(parsers.GetPendingCount(), 0u);
}

} // namespace
