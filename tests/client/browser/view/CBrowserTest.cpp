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

// Receives what the view announces. Addresses offered through OnLocation and OnPlaceAddress land
// in one list, the latter marked with "place ", so a test sees their order and kind; the remaining
// events are ignored.
struct RecordingBrowserEvents : CBrowserEvents
{
    void OnPageChanged(std::string, std::string) override {}
    void OnPageNotLoaded(std::string) override {}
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

// Joins a recording host and recording events to the view base. No real browser reports pages
// here, so the tests play that part through reach.
class CBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override { view.SetEvents(&events); }
    // Reports pages as reached, in order, the way a concrete view does after a load.
    void reach(std::initializer_list<const char*> pages)
    {
        for (const char* page : pages)
            view.OnNavigated(page);
    }
    RecordingBrowserHost host;
    RecordingBrowserEvents events;
    // Declared last because it is built on host and holds a pointer to events; members are
    // destroyed in reverse order, so both outlive the view.
    CBrowser view{host};
};

// The same page reached twice in a row is stored once. Back and Forward merely offer an address
// through OnLocation, and the page that then arrives must not be recorded again, or each step
// would lengthen the history.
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
    // After Back from "c", "b" is the page that was asked for and "d" is new. "c" is therefore cut
    // off, "d" becomes the newest entry and the step count returns to 0.
    reach({"b", "d"}); // a new page after a step back drops the newer entries
    EXPECT_EQ(view.GetHistory(), (Calls{"a", "b", "d"}));
    EXPECT_EQ(view.GetBackSteps(), 0);
}

// A single entry normally leaves nothing to go back to. While the host is away from the page, that
// entry itself is the target, so Back offers "a" again without counting a step.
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

// Steps outside the history move the counter but offer no address. As no page will arrive for
// them, they must not leave the view waiting to skip one, or "first" would be missing from the
// history.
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
    // Back left the view expecting a page it should not record. As none will come, this call ends
    // the wait; without it "c" would be taken for that page. "c" then replaces "b", the entry
    // newer than the step.
    view.ResumeRecording(); // the location bar found the page already shown
    reach({"c"});
    EXPECT_EQ(view.GetHistory(), (Calls{"a", "c"}));
}

TEST_F(CBrowserTest, FilterChainClaimsByPrecedence)
{
    struct Case { const char* address; bool claimed; Calls calls; };
    // A place link is claimed as a whole, so the actn inside it goes to the place as text and runs
    // no action. "ZXMSG" is not mistaken for the "ZXM" action scheme; its name is lower-cased and
    // cut at the next slash. Without a name the link is left unclaimed, like an ordinary page.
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
        // Starts as the opposite of the expected result, so the check fails if the view leaves the
        // flag untouched in either direction.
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
    // actionOnly marks an origin that may raise action links but not login links.
    struct Case { LinkOrigin origin; bool honoured; bool actionOnly; };
    // Hosts are compared whole, after user name, port and letter case are set aside:
    // evilexample.org does not pass for example.org, nor does a name that merely begins with a
    // listed host. File paths are resolved first, so /home/zx/../../tmp/x.htm counts as
    // /tmp/x.htm, outside the home folder.
    const Case cases[] = {
        {LinkOrigin::Client(), true, false},
        {LinkOrigin::Clicked("http://chat.example.com"), true, false},
        {LinkOrigin::Clicked("https://user@CHAT.example.com:8080/p"), true, false},
        {LinkOrigin::Clicked("http://events.example.net"), true, false},
        {LinkOrigin::Clicked("http://www.example.org"), true, false},
        {LinkOrigin::Clicked("https://example.org"), true, false},
        {LinkOrigin::Clicked("file:///home/zx/welcome.htm"), true, false},
        {LinkOrigin::Clicked("http://stage.example.info"), true, true},
        {LinkOrigin::Clicked("http://evil.example/"), false, false},
        {LinkOrigin::Clicked("http://example.org.evil.example/"), false, false},
        {LinkOrigin::Clicked("http://evilexample.org/"), false, false},
        {LinkOrigin::Clicked("http://chat.example.com.evil/"), false, false},
        {LinkOrigin::Clicked("file:///home/zx/../../tmp/x.htm"), false, false},
        {LinkOrigin::Clicked("file:///tmp/x.htm"), false, false},
        {LinkOrigin::Clicked("about:blank"), false, false},
        {LinkOrigin::Clicked(""), false, false},
        // Whatever a page raises without the member's click, even the community's own page.
        {LinkOrigin::Page("http://chat.example.com"), false, false},
        {LinkOrigin::Page("file:///home/zx/welcome.htm"), false, false},
        {LinkOrigin::Page(""), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.origin.page + (c.origin.clicked ? " clicked" : ""));
        host.calls.clear();
        // A refused link is still claimed, so it never goes on to be loaded as a page. The refusal
        // shows in the host's empty record, not in the return value.
        EXPECT_TRUE(view.FilterUrl(login, c.origin));
        // The order is part of the check: the buddy list is told first, and "connect" comes last,
        // when the values it signs on with are already written.
        if (c.honoured && !c.actionOnly)
            EXPECT_EQ(host.calls, (Calls{"buddy |Jo", "member Jo", "identity", "nickname", "password", "guest",
                                         "filter", "replica", "parts", "connect"}));
        else
            EXPECT_TRUE(host.calls.empty());
        host.calls.clear();
        EXPECT_TRUE(view.FilterUrl(action, c.origin));
        EXPECT_EQ(host.calls, c.honoured ? Calls{"service vote"} : Calls{});
    }
}

// Plain http pages count only where the community's own pages are plain http.
TEST_F(CBrowserTest, PlainHttpPagesCountOnlyForAPlainHttpCommunity)
{
    // With an https service page in the list, the community no longer counts as plain http. Both
    // clicks below name the same host, so the scheme alone decides.
    host.trusted.servicePages = {"https://events.example.net/x.htm"};
    const char* action = "ZXM://x/?actn=6&msg=vote";
    EXPECT_TRUE(view.FilterUrl(action, LinkOrigin::Clicked("http://chat.example.com")));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(view.FilterUrl(action, LinkOrigin::Clicked("https://chat.example.com")));
    EXPECT_EQ(host.calls, Calls{"service vote"});
}

TEST_F(CBrowserTest, FrameLinksAreJudgedByTheFramesOwnOrigin)
{
    // A trusted page holds a foreign frame, and a foreign page a trusted frame: the concrete view
    // hands over the origin of the frame the member clicked in.
    bool cancel = false;
    // The two links come through the same view and differ in message and origin. The first is
    // claimed but runs nothing; the second runs.
    EXPECT_TRUE(view.OnBeforeNavigate("ZXM://x/?actn=6&msg=a", cancel, LinkOrigin::Clicked("http://ads.example")));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(view.OnBeforeNavigate("ZXM://x/?actn=6&msg=b", cancel, LinkOrigin::Clicked("http://chat.example.com")));
    EXPECT_EQ(host.calls, Calls{"service b"});
}

TEST_F(CBrowserTest, PlaceLinkCannotCarryALoginLink)
{
    EXPECT_TRUE(view.FilterUrl("zx:///?place=zxs%3A//x/%3Fnickname%3DJo", LinkOrigin::Clicked("http://evil.example/")));
    EXPECT_EQ(host.calls, (Calls{"buddy |", "run "}));
}

// Place and message links of a page outside the community run only for the member's click, a few
// a second; the community's own pages and the client run them as they come. A refused place link
// tells the buddy list nothing.
TEST_F(CBrowserTest, ForeignPagesPlaceAndMessageLinksNeedAClickAndComeAFewASecond)
{
    const char* place = "zx:///?place=Room";
    const char* message = "zxmsg:/hello";
    const Calls placeCalls = {"buddy |", "run Room"};
    struct Case { LinkOrigin origin; bool runs; };
    const Case cases[] = {
        {LinkOrigin::Client(), true},
        {LinkOrigin::Page("http://chat.example.com"), true},
        {LinkOrigin::Page("http://ads.example"), false},
        {LinkOrigin::Page(""), false},
        {LinkOrigin::Clicked("http://ads.example"), true},
    };
    // Each row sends one place link and one message link. Both are claimed in any case; a refused
    // place link leaves out the "buddy" call as well as the "run".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.origin.page + (c.origin.clicked ? " clicked" : ""));
        host.calls.clear();
        EXPECT_TRUE(view.FilterUrl(place, c.origin));
        EXPECT_EQ(host.calls, c.runs ? placeCalls : Calls{});
        host.calls.clear();
        EXPECT_TRUE(view.FilterUrl(message, c.origin));
        EXPECT_EQ(host.calls, c.runs ? Calls{"zxmsg hello"} : Calls{});
    }
    // The clicks above counted two; a foreign page's clicked links beyond three a second are
    // refused, the community's are not.
    host.calls.clear();
    for (int i = 0; i < 4; ++i)
        view.FilterUrl(message, LinkOrigin::Clicked("http://ads.example"));
    // Two clicks were used up by the table's last row, so the first of these four is the third and
    // runs, and the other three are refused. The links refused in the table did not count, or none
    // would have run here. This relies on the test staying within one second.
    EXPECT_EQ(host.calls, Calls{"zxmsg hello"});
    host.calls.clear();
    for (int i = 0; i < 4; ++i)
        view.FilterUrl(message, LinkOrigin::Page("http://chat.example.com"));
    EXPECT_EQ(host.calls.size(), 4u);
}

// Look-ups wait in a list until a reply with their request number arrives. The second link got
// number 2, and a reply takes exactly that command out, so the first stays pending and a repeated
// reply finds nothing.
TEST_F(CBrowserTest, UrlReplyCompletesThePendingCommandOnce)
{
    ASSERT_TRUE(view.FilterUrl("ZXM://x/?actn=2&guestName=Ann&intrctionId=a", LinkOrigin::Client()));
    ASSERT_TRUE(view.FilterUrl("ZXM://x/?actn=2&guestName=Bob&intrctionId=b", LinkOrigin::Client()));
    EXPECT_EQ(view.GetPendingCount(), 2u);
    TmblList none;
    host.calls.clear();
    EXPECT_FALSE(view.OnUrlReply(0, 0, none));
    EXPECT_TRUE(view.OnUrlReply(2, 0, none));
    // The reply lists no members, so completing Bob's look-up ends in a posted box.
    EXPECT_EQ(host.calls, Calls{"posted 208"});
    EXPECT_EQ(view.GetPendingCount(), 1u);
    EXPECT_FALSE(view.OnUrlReply(2, 0, none));
}

TEST_F(CBrowserTest, PendingListDropsTheOldestWhenFull)
{
    // The requests are numbered 1 to 40 and the list keeps 32, so 1 to 8 are dropped and 9 is the
    // oldest one left. The two replies below test both sides of that edge.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(view.FilterUrl("ZXM://x/?actn=2&guestName=G", LinkOrigin::Client()));
    EXPECT_EQ(view.GetPendingCount(), PendingUrlCommands::kMaxPendingCommands);
    TmblList none;
    EXPECT_FALSE(view.OnUrlReply(8, 0, none));
    EXPECT_TRUE(view.OnUrlReply(9, 0, none));
}

TEST_F(CBrowserTest, DestroyingAViewWithPendingCommandsFreesThem)
{
    // A view of its own, since the fixture's view lives on until after the test body and could not
    // be destroyed here with its look-up unanswered.
    auto other = std::make_unique<CBrowser>(host);
    ASSERT_TRUE(other->FilterUrl("ZXM://x/?actn=2&guestName=G", LinkOrigin::Client()));
    other.reset(); // the sanitizer build reports a leak here if the list kept them
}

// The base class has no browser to create, so Create reports failure after raising one box through
// the host.
TEST_F(CBrowserTest, BaseCreateShowsTheNoBrowserBoxAndFails)
{
    EXPECT_FALSE(view.Create(0, 0, 10, 10, nullptr));
    EXPECT_EQ(host.calls, Calls{"info 199 579 580"});
}

// PlaceLinkParsers works here without a view and keeps its own list of pending look-ups.
// FollowAddress must hand it all three links and leave the open callback unused.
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
    // One look-up was sent, so the host's request count is also its number. The reply has to go to
    // the same parsers object that raised it, and it empties the list.
    EXPECT_TRUE(parsers.OnUrlReply(host.requests, none));
    EXPECT_EQ(parsers.GetPendingCount(), 0u);
}

} // namespace
