// Page following as a decision table: which reached page moves the member, which leaves the
// place alone, and which sets the stage's background instead; the title's way to the caption and
// the server; the place's own addresses; the address comparison and the caption.

#include "client/browser/spy/IFollowingPlace.h"
#include "client/browser/spy/PageAddresses.h"
#include "client/browser/spy/PageCaption.h"
#include "client/browser/spy/PageFollowing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Stands in for the place that PageFollowing drives. Questions are answered from the public
// fields, which a test sets before the call. Commands append one text each to calls, so a single
// comparison checks which commands came, with what address and in what order. The defaults
// describe a signed-on member, free to move, in an ordinary place, so a case sets just what
// differs.
struct RecordingPlace : IFollowingPlace
{
    bool IsAwayFromPage() override { return away; }
    bool IsFreeToMove() override { return freeToMove; }
    bool IsOtherReplica() override { return otherReplica; }
    bool IsSignedOn() override { return signedOn; }
    bool IsAuditorium() override { return auditorium; }
    bool PageMoveFlag() override { return pageMove; }
    uint32_t LocalMemberType() override { return memberType; }
    void SetStageBackground(const std::string& address) override { calls.push_back("attribute 21 " + address); }
    void Navigate(const std::string& address) override { calls.push_back("navigate " + address); }
    void SendUrl(const std::string& address, const std::string& title) override
    {
        calls.push_back("send " + address + "|" + title);
    }
    bool StageBackgroundOn() override { return stageBackground; }
    void SetPageLoaded() override { calls.push_back("loaded"); }
    void ShowLocation(const std::string& address) override { calls.push_back("show " + address); }
    void UpdateTitle() override { calls.push_back("caption"); }
    void LoadPage(const std::string& address) override { calls.push_back("load " + address); }

    bool away = false, freeToMove = true, otherReplica = false, signedOn = true, auditorium = false,
         pageMove = false, stageBackground = false;
    // The default differs from 0x111 and 0x112, the two types for which the table below expects a
    // stage background, so a case has to choose one of them on purpose.
    uint32_t memberType = 0x101;
    Calls calls;
};

// Each row starts from a place that already follows the lobby page and then reports one reached
// page. Two results are checked apart from each other: the commands the place received, and
// whether the reached address became the place's page address. They can differ: a link followed in
// an auditorium page is adopted as the address although no command moves the member.
TEST(PageFollowingTest, AReachedPageMovesTheMemberUnlessARuleKeepsThePlace)
{
    const std::string followed = "http://chat.example.com/lobby.htm";
    const std::string page = "http://chat.example.com/b.htm";
    struct Case
    {
        const char* name;
        std::string address;
        // A plain function pointer, so the lambdas in the table cannot capture; whatever a case
        // changes must come in through the parameter.
        void (*set)(RecordingPlace&);
        Calls calls; // after the location is shown
        bool follows; // the place page address becomes the address
    };
    auto none = [](RecordingPlace&) {};
    // In an auditorium pageMove decides first: without it nothing is sent, with it the member
    // navigates. The background replaces that navigation when the switch is on and the member type
    // is 0x111 or 0x112. The address comparison forgives a trailing '/' but not letter case, so
    // LOBBY.htm counts as a new page while lobby.htm/ does not.
    const Case cases[] = {
        {"a new page", page, none, {"navigate " + page}, true},
        {"a local page of the client", "file:///home/runner/.kivrooms/welcome.htm", none, {}, false},
        {"a local page by its path", "/home/runner/.kivrooms/blank.htm", none, {}, false},
        {"away from the page", page, [](RecordingPlace& p) { p.away = true; }, {}, false},
        {"a guest in another's tour", page, [](RecordingPlace& p) { p.freeToMove = false; }, {}, false},
        {"the page followed, with '/'", followed + "/", none, {}, false},
        {"the page followed, other case", "http://chat.example.com/LOBBY.htm", none,
         {"navigate http://chat.example.com/LOBBY.htm"}, true},
        {"auditorium, a link in its page", page, [](RecordingPlace& p) { p.auditorium = true; }, {}, true},
        {"auditorium, the member's choice", page,
         [](RecordingPlace& p) {
             p.auditorium = true;
             p.pageMove = true;
         },
         {"navigate " + page}, true},
        {"stage member 0x111, switch on", page,
         [](RecordingPlace& p) {
             p.auditorium = p.pageMove = p.stageBackground = true;
             p.memberType = 0x111;
         },
         {"attribute 21 " + page}, true},
        {"stage member 0x112, switch on", page,
         [](RecordingPlace& p) {
             p.auditorium = p.pageMove = p.stageBackground = true;
             p.memberType = 0x112;
         },
         {"attribute 21 " + page}, true},
        {"stage member, switch off", page,
         [](RecordingPlace& p) {
             p.auditorium = p.pageMove = true;
             p.memberType = 0x112;
         },
         {"navigate " + page}, true},
        {"switch on, not on the stage", page,
         [](RecordingPlace& p) {
             p.auditorium = p.pageMove = p.stageBackground = true;
             // 0x113 is neither of the two stage types, so the member navigates as usual even
             // though the switch is on.
             p.memberType = 0x113;
         },
         {"navigate " + page}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPlace place;
        PageFollowing following(place);
        // Makes the lobby the followed page. This runs before the case's own settings, so a rule
        // such as freeToMove = false cannot disturb the starting point, and the calls it records
        // are thrown away next.
        following.OpenUrl(followed, true);
        place.calls.clear();
        c.set(place);
        following.OnPageChanged(c.address, "");
        Calls expected = {"show " + c.address};
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(place.calls, expected);
        // Where the row does not follow, the old address must stay exactly as it was. For the
        // lobby reached with '/', the stored address keeps its spelling without the slash.
        EXPECT_EQ(following.placePageAddress(), c.follows ? c.address : followed);
        EXPECT_EQ(following.pageTitle(), c.address) << "without a title the address is the title";
    }
    RecordingPlace place;
    PageFollowing following(place);
    // An empty address is dropped before anything is recorded, so not even the "show" that the
    // rows above expect may appear.
    following.OnPageChanged("", "");
    EXPECT_EQ(place.calls, Calls{}) << "an empty address is no page";
}

// A failed load normally leaves member and address alone. The exception is an address announced by
// ExpectPlaceEntry: its place is entered although the page is dead. That announcement is used up
// by the first reached page or failure of its address, which the last two rows check.
TEST(PageFollowingTest, APageThatCannotBeLoadedMovesNobodyButThePlaceAskedIntoIsEntered)
{
    const std::string followed = "http://chat.example.com/lobby.htm";
    const std::string dead = "http://chat.example.com:9/gone.htm";
    struct Case
    {
        const char* name;
        // Receives the dead address as an argument because a lambda without captures cannot read
        // the local variable.
        void (*before)(PageFollowing&, const std::string& dead);
        Calls calls;
        bool follows;
    };
    const Case cases[] = {
        {"a page nobody asked into", [](PageFollowing&, const std::string&) {}, {}, false},
        {"the place asked into", [](PageFollowing& f, const std::string& d) { f.ExpectPlaceEntry(d); },
         {"show " + dead, "navigate " + dead}, true},
        {"asked into with a leading blank and without '/'",
         [](PageFollowing& f, const std::string& d) { f.ExpectPlaceEntry(" " + d + "/"); },
         {"show " + dead, "navigate " + dead}, true},
        {"another place asked into",
         [](PageFollowing& f, const std::string&) { f.ExpectPlaceEntry("http://chat.example.com/b.htm"); }, {}, false},
        // Reached once, the place was entered: a later failure of its address moves nobody.
        {"asked into, reached, then left",
         [](PageFollowing& f, const std::string& d) {
             // The announcement is used up by OnPageChanged here, and the lobby is then opened
             // again. The failure reported later in the loop therefore finds nothing pending.
             f.ExpectPlaceEntry(d);
             f.OnPageChanged(d, "");
             f.OpenUrl("http://chat.example.com/lobby.htm", true);
         },
         {}, false},
        {"asked into, failed once already",
         [](PageFollowing& f, const std::string& d) {
             f.ExpectPlaceEntry(d);
             // The first failure enters the place and uses up the announcement, so the second
             // failure of the same address, reported in the loop, must do nothing.
             f.OnPageNotLoaded(d);
             f.OpenUrl("http://chat.example.com/lobby.htm", true);
         },
         {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPlace place;
        PageFollowing following(place);
        // Runs before the lobby is opened, so the announcement also has to survive the opening of
        // a different address. In "the place asked into" the dead page is announced, the lobby
        // opened, and the failure still enters the dead page's place.
        c.before(following, dead);
        following.OpenUrl(followed, true);
        place.calls.clear();
        following.OnPageNotLoaded(dead);
        EXPECT_EQ(place.calls, c.calls);
        // The adopted address is the one reported as failed, not the spelling that was announced:
        // " " + dead + "/" was asked for, dead is stored.
        EXPECT_EQ(following.placePageAddress(), c.follows ? dead : followed);
    }
}

// With an announced place and a signed-on member, OpenUrl itself navigates and then loads. The end
// of the load, reached or failed, may then add only the location, because a second "navigate"
// would enter the same place twice.
TEST(PageFollowingTest, ThePlaceAskedIntoIsEnteredBeforeItsPageLoadsAndOnlyOnce)
{
    const std::string asked = "http://chat.example.com/lobby.htm";
    struct Case
    {
        const char* name;
        std::string opened;
        bool signedOn;
        void (*after)(PageFollowing&, const std::string& asked); // the page's load ends so
        // open holds the calls made by OpenUrl, end those made once the load has finished; the
        // record is cleared in between.
        Calls open, end;
    };
    auto reached = [](PageFollowing& f, const std::string& a) { f.OnPageChanged(a, "Lobby"); };
    auto failed = [](PageFollowing& f, const std::string& a) { f.OnPageNotLoaded(a); };
    // The '/' row opens with the slash and reaches the page without it, yet no second navigation
    // follows. While signed off, opening just loads, and the entry waits for the reached page.
    // Opening another address loads it without entering the announced place.
    const Case cases[] = {
        {"signed on, the page reached", asked, true, reached, {"navigate " + asked, "load " + asked}, {"show " + asked}},
        {"signed on, the page failed", asked, true, failed, {"navigate " + asked, "load " + asked}, {"show " + asked}},
        {"signed on, opened with '/'", asked + "/", true, reached, {"navigate " + asked + "/", "load " + asked + "/"},
         {"show " + asked}},
        {"not signed on yet: the page is followed", asked, false, reached, {"load " + asked},
         {"show " + asked, "navigate " + asked}},
        {"another address opened", "http://chat.example.com/b.htm", true,
         [](PageFollowing& f, const std::string&) { f.OnPageChanged("http://chat.example.com/b.htm", ""); },
         {"load http://chat.example.com/b.htm"},
         {"show http://chat.example.com/b.htm", "navigate http://chat.example.com/b.htm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPlace place;
        place.signedOn = c.signedOn;
        PageFollowing following(place);
        following.ExpectPlaceEntry(asked);
        // Opened without storing, so the "navigate" before the "load" comes from the announcement.
        // The last row opens an unannounced address the same way and gets "load" alone.
        following.OpenUrl(c.opened, false);
        EXPECT_EQ(place.calls, c.open);
        place.calls.clear();
        c.after(following, asked);
        EXPECT_EQ(place.calls, c.end);
    }
    // The rules that keep a member in place hold before the page as after it.
    RecordingPlace place;
    // Signed on and announced, but not free to move: the early entry must be left out while the
    // page still loads.
    place.freeToMove = false;
    PageFollowing following(place);
    following.ExpectPlaceEntry(asked);
    following.OpenUrl(asked, false);
    EXPECT_EQ(place.calls, Calls{"load " + asked});
}

// Every title report marks the page as loaded. The caption is renewed when the title changes, and
// the server is told when the last argument says that the title is complete.
TEST(PageFollowingTest, TheTitleReachesTheCaptionAndTheServerOnlyWhenComplete)
{
    RecordingPlace place;
    PageFollowing following(place);
    following.OnPageChanged("http://h/a/", "");
    place.calls.clear();
    following.OnPageTitle("http://h/a/", "", false);
    EXPECT_EQ(following.pageAddress(), "http://h/a");
    EXPECT_EQ(following.pageTitle(), "http://h/a") << "no title yet: the address";
    following.OnPageTitle("", "Page A", false);
    following.OnPageTitle("", "Page A", false); // the same title: no new caption
    following.OnPageTitle("http://h/a\\", "Page A", true);
    // Call by call: the address standing in for the title gives "caption", "loaded"; "Page A"
    // gives the same pair; its repetition gives "loaded" alone; the complete title gives "send",
    // "loaded". The trailing backslash of the last address is gone from what is sent.
    EXPECT_EQ(place.calls, (Calls{"caption", "loaded", "caption", "loaded", "loaded", "send http://h/a|Page A", "loaded"}));
}

// OpenUrl either navigates or loads here, never both, so each row names a single call. Navigating
// takes another replica, a member free to move and signed on, and either the page already followed
// or the store flag.
TEST(PageFollowingTest, OpenUrlMovesToTheRightReplicaWithoutLoadingOrLoadsAfresh)
{
    const std::string page = "http://chat.example.com/lobby.htm";
    struct Case
    {
        const char* name;
        std::string address;
        bool store, otherReplica, freeToMove, signedOn;
        std::string call;
    };
    // The rows that load each miss one condition of the first row: the replica is the same, the
    // member is not free, the member is signed off, or the page is another one. The last row shows
    // that storing makes up for a different page.
    const Case cases[] = {
        {"another replica of the page", page + "/", false, true, true, true, "navigate " + page + "/"},
        {"the same replica", page, false, false, true, true, "load " + page},
        {"not free to move", page, false, true, false, true, "load " + page},
        {"signed off", page, false, true, true, false, "load " + page},
        {"another page", "http://chat.example.com/b.htm", false, true, true, true, "load http://chat.example.com/b.htm"},
        {"another page, stored", "http://chat.example.com/b.htm", true, true, true, true,
         "navigate http://chat.example.com/b.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPlace place;
        PageFollowing following(place);
        following.OpenUrl(page, true);
        place.calls.clear();
        // Set after the lobby was opened, so these flags affect the call under test and not the
        // preparation.
        place.otherReplica = c.otherReplica;
        place.freeToMove = c.freeToMove;
        place.signedOn = c.signedOn;
        following.OpenUrl(c.address, c.store);
        EXPECT_EQ(place.calls, Calls{c.call});
    }
}

TEST(PageFollowingTest, UrlsEqualIgnoresOneTrailingSlashOnly)
{
    struct Case
    {
        const char* first;
        const char* second;
        bool equal;
    };
    const Case cases[] = {
        {"http://h/a", "http://h/a", true},   {"http://h/a/", "http://h/a", true},
        {"http://h/a/", "http://h/a/", true}, {"http://h/a//", "http://h/a", false},
        {"http://h/a", "http://H/a", false},  {"http://h/a /", "http://h/a", true},
        {"", "", false},                      {"http://h/a", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlsEqual(c.first, c.second), c.equal) << c.first << " / " << c.second;
        // Compared in both directions, since callers may pass the stored and the new address in
        // either order.
        EXPECT_EQ(UrlsEqual(c.second, c.first), c.equal) << c.second << " / " << c.first;
    }
}

// The caption is built from plain facts without a place. A replica number shows from 2 on, and a
// replicated place drops the private room text even when it is private too. Signing on puts the
// server's address before the page title.
TEST(PageFollowingTest, CaptionNamesTheReplicaOrPrivateRoomAndTheServerWhenSignedOn)
{
    CaptionFacts base;
    base.pageTitle = "Lobby";
    base.privateRoomWord = "Private Room";
    base.privateRoomName = "Den";
    base.serverAddress = "chat.example.com";
    base.productName = "Raruviz";
    struct Case
    {
        const char* name;
        void (*set)(CaptionFacts&);
        const char* caption;
    };
    const Case cases[] = {
        {"signed off", [](CaptionFacts&) {}, "Raruviz - [Lobby]"},
        {"signed on", [](CaptionFacts& f) { f.signedOn = true; }, "Raruviz - [chat.example.com: Lobby]"},
        {"replica 1", [](CaptionFacts& f) { f.replicated = true; f.replica = 1; }, "Raruviz - [Lobby]"},
        {"replica 3", [](CaptionFacts& f) { f.replicated = true; f.replica = 3; }, "Raruviz - [Lobby 3]"},
        {"private room", [](CaptionFacts& f) { f.privatePlace = true; }, "Raruviz - [Lobby(Private Room:Den)]"},
        {"replica 3 of a private type", [](CaptionFacts& f) { f.replicated = f.privatePlace = true; f.replica = 3; },
         "Raruviz - [Lobby 3]"},
    };
    for (const Case& c : cases) {
        // Each case changes its own copy, so a flag set for one row cannot reach the next.
        CaptionFacts facts = base;
        c.set(facts);
        EXPECT_EQ(BuildCaption(facts), c.caption) << c.name;
    }
}

} // namespace
