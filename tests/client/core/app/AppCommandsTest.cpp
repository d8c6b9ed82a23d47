// The application's commands through the framework's command route: the update answers with
// their side effects, nothing before start-up, and the algorithms of Enter Chat Room, Start a
// Game, Guide a Tour, Home, the layout modes, Show Avatars and the favourite place.

#include "client/core/place/MemberRoles.h"
#include "lib/zx/place/ZxGroup.h"
#include "platform/base/Trace.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/shell/Shell.h"
#include "tests/client/core/CoreTestKit.h"

#include <gtest/gtest.h>

namespace {

using coretest::CoreTest;

class AppCommandsTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // These are state queries the commands make along the way. Listed as quiet they stay out
        // of the log, so the expected strings below hold effects without them.
        for (const char* name : {"GetStatusState", "GetSplitPos", "GetSelectedTabPageType"})
            fakes.quiet.push_back(name);
        commandUi.numbers["GetStatusState"] = 1;
        me = Place().myself();
        me->setId(5);
        Place().setId(20);
    }

    // The first Take drops whatever earlier steps logged, so the returned text belongs to this
    // command alone. An empty string means the command had no logged effect.
    std::string Run(unsigned id)
    {
        fakes.Take();
        app->OnCmdMsg(id, win::CN_COMMAND, nullptr, nullptr);
        return fakes.Take();
    }

    // Unlike Run, this leaves the log alone, so a test that looks at the effects of an update
    // calls Take itself before and after it.
    win::CCmdUI Update(unsigned id)
    {
        win::CCmdUI ui;
        ui.m_nID = id;
        app->OnCmdMsg(id, win::CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui;
    }

    // The member must already have a parent, since it is used without a check. Removal comes first
    // so that the member is never a child of two groups.
    void MoveMe(ZxGroup* to)
    {
        me->parent()->removeChild(me);
        to->addChild(me);
    }

    // A group of the type in the room with the local member in it.
    ZxGroup* InGroup(uint32_t type, bool owner)
    {
        // The group is handed to the room's list and not deleted here. Every group made this way
        // gets the id 30, also when one test makes several.
        auto* group = new ZxGroup();
        group->setType(type);
        group->setId(30);
        Place().list0()->addChild(group);
        MoveMe(group);
        if (owner)
            group->setOwner(me);
        return group;
    }

    ZxMember* me = nullptr;
};

TEST_F(AppCommandsTest, BeforeStartUpCommandsAreDisabledAndDoNothing)
{
    app->m_running = 0;
    // With all three browser queries answering yes, m_running is what keeps Back, Forward and Stop
    // disabled. The same answers let the commands work once it is 1 again.
    for (const char* name : {"CanGoBack", "CanGoForward", "IsLoading"})
        commandUi.answers[name] = true;
    for (unsigned id : {32629u, 32630u, 32631u, 32632u, 32634u, 32833u, 32845u, 32875u}) {
        EXPECT_FALSE(Update(id).m_bEnabled) << id;
        // Even posted, they do nothing.
        EXPECT_EQ(Run(id), "") << id;
    }
    app->m_running = 1;
    EXPECT_TRUE(Update(32629).m_bEnabled);
    EXPECT_EQ(Run(32629), "GoBack()");
    EXPECT_EQ(Run(32634), "StopLoading()");
}

TEST_F(AppCommandsTest, EnterChatRoomUpdateSetsTheInputAndTheTab)
{
    // Drops the start-up entries, so the log taken after the update shows what the update itself
    // set.
    fakes.Take();
    win::CCmdUI outside = Update(32782);
    EXPECT_TRUE(outside.m_bEnabled);
    std::string log = fakes.Take();
    EXPECT_NE(log.find("EnableChatInput(0) | SetEnterTabState(0)"), std::string::npos) << log;
    MoveMe(Place().list0());
    Update(32782);
    log = fakes.Take();
    EXPECT_NE(log.find("EnableChatInput(1) | SetEnterTabState(1)"), std::string::npos) << log;
    // Not ready (the status indicator in another state): disabled.
    commandUi.numbers["GetStatusState"] = 3;
    EXPECT_FALSE(Update(32782).m_bEnabled);
}

TEST_F(AppCommandsTest, EnterChatRoomMovesTheUserOrTheGroupItLeads)
{
    // The member's position picks the request: outside the room a move to the default position, in
    // the room's list a move to the list, and as owner of a tour a move of the whole group.
    EXPECT_EQ(Run(32782), "GetDefaultPosition() | RequestMove(\"\")");
    MoveMe(Place().list0());
    EXPECT_EQ(Run(32782), "RequestMoveToList()");
    InGroup(kTourGroupType, /*owner=*/true);
    EXPECT_EQ(Run(32782), "MoveGroupToList(\"\")");
    // While a promotion is on show nothing moves.
    fakes.numbers["GetSplitPos"] = 1;
    EXPECT_EQ(Run(32782), "");
}

TEST_F(AppCommandsTest, GuideATourLeavesOtherGroupsFirst)
{
    struct Case
    {
        const char* what;
        uint32_t groupType; // 0: in the room, no group
        bool owner;
        int connecting;
        const char* effects;
    };
    // A guest leaves the pair and then starts the tour, but while connecting only the leaving
    // happens. For one's own tour or an auditorium row the command just leaves, with no GuideTour
    // after it.
    const Case cases[] = {
        {"in the room", 0, false, 0, "GuideTour(\"\")"},
        {"guest of a pair", kPairGroupType, false, 0, "RequestReposition(\"\") | GuideTour(\"\")"},
        {"pair while connecting", kPairGroupType, false, 1, "RequestReposition(\"\")"},
        {"own tour", kTourGroupType, true, 0, "RepositionMyself()"},
        {"auditorium row", kRowGroupType, false, 0, "RequestReposition(\"\")"},
    };
    for (const Case& c : cases) {
        // Puts the member back in the room's list, so each case starts outside the group of the
        // case before. Those earlier groups stay in the room, empty.
        MoveMe(Place().list0());
        if (c.groupType)
            InGroup(c.groupType, c.owner);
        app->m_connecting = c.connecting;
        EXPECT_EQ(Run(32789), c.effects) << c.what;
    }
}

TEST_F(AppCommandsTest, StartAGame)
{
    // Outside any room the framework's box says why.
    commandUi.numbers["GetStatusState"] = 0;
    // The member has not been moved into the room yet, and that decides the answer: status 0 and
    // status 2 give the same box, as do the two command ids.
    EXPECT_EQ(Run(32833), "box: You must be in a room to start a game");
    commandUi.numbers["GetStatusState"] = 2;
    EXPECT_EQ(Run(1336), "box: You must be in a room to start a game");
    MoveMe(Place().list0());
    EXPECT_EQ(Run(32833), "StartGame()");
    // In a game table the command ends the game; from a pair it starts a new one at once.
    InGroup(kGameTableGroupType, false);
    EXPECT_EQ(Run(32833), "RequestReposition(\"\")");
    MoveMe(Place().list0());
    InGroup(kPairGroupType, false);
    EXPECT_EQ(Run(32833), "RequestReposition(\"\") | StartGame()");
    // A tour is no place to start a game.
    MoveMe(Place().list0());
    InGroup(kTourGroupType, false);
    EXPECT_EQ(Run(32833), "box: You must be in a room to start a game");
}

TEST_F(AppCommandsTest, TheFavouritePlaceGoesThroughTheAddressPolicy)
{
    std::vector<std::string> traces;
    // The callback holds a reference to the local traces, so SetNone has to run before this test
    // returns. It is called ahead of the ASSERT, which could leave the test early.
    win::trace::SetCallback([&](std::string_view line) { traces.emplace_back(line); });
    Place().m_titleKept = 1;
    Place().m_inRoom = 0;
    app->m_selectedFavourite = "http://fav.example/room";
    // Opening a favourite also clears m_titleKept and sets m_inRoom, which were given the opposite
    // values above so that the change shows.
    EXPECT_EQ(Run(32857), "OpenUrl(\"http://fav.example/room\", 0) | SetHistoryRecording(1)");
    EXPECT_EQ(Place().m_titleKept, 0u);
    EXPECT_EQ(Place().m_inRoom, 1u);
    app->m_selectedFavourite = "file:///etc/passwd";
    EXPECT_EQ(Run(32857), "");
    // A favourite may be made from a place another member named: neither the suite's own links
    // nor a web page that carries one runs as the community's.
    app->m_selectedFavourite = "zx://place.example/room";
    EXPECT_EQ(Run(32857), "");
    app->m_selectedFavourite = "http://fav.example/room?ZXURL=1&Name=M";
    EXPECT_EQ(Run(32857), "");
    win::trace::SetNone();
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(traces[0], "Place name refused: scheme \"file\", host \"\", 18 bytes");
    EXPECT_EQ(traces[1], "Place name refused: scheme \"zx\", host \"place.example\", 23 bytes");
    // A refusal is traced with scheme, host and length, without the path or query. Here the length
    // is 23 bytes up to "/room", 8 for "?ZXURL=1" and 7 for "&Name=M", 38 in all.
    EXPECT_EQ(traces[2], "Place name refused: scheme \"http\", host \"fav.example\", 38 bytes");
}

TEST_F(AppCommandsTest, FavouritesMenuItemsOpenTheirEntryAndAreAlwaysEnabled)
{
    std::vector<std::string> opened;
    // Stands in for starting a program and keeps the last argument, which is the address. It
    // refers to the local list, so it is taken out before the test ends.
    win::SetShellSpawnHook([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return win::ERROR_SUCCESS;
    });
    for (size_t n = 0; n < app->m_favourites.size(); ++n)
        app->m_favourites[n] = {"entry", "http://fav.example/" + std::to_string(n)};
    struct Case
    {
        unsigned id;
        std::vector<std::string> opens;
    };
    // Entries past the eleventh have no menu item: 32881 and 32893 belong to no favourite.
    const Case cases[] = {
        {32881, {}},
        {32882, {"http://fav.example/0"}},
        {32887, {"http://fav.example/5"}},
        {32892, {"http://fav.example/10"}},
        {32893, {}},
    };
    for (const Case& c : cases) {
        opened.clear();
        Run(c.id);
        EXPECT_EQ(opened, c.opens) << c.id;
    }
    // No update rule: the items stay enabled whatever the state.
    Place().setId(0);
    commandUi.numbers["GetStatusState"] = 3;
    for (unsigned id = 32882; id <= 32892; ++id)
        EXPECT_TRUE(Update(id).m_bEnabled) << id;
    // Before start-up nothing opens.
    app->m_running = 0;
    opened.clear();
    Run(32882);
    win::SetShellSpawnHook(nullptr);
    EXPECT_TRUE(opened.empty());
}

TEST_F(AppCommandsTest, HomeIsSwallowedOnceAfterAPlaceAddress)
{
    app->GetSettings().HomeURL = "home.example/start";
    app->m_homeArmed = 0;
    EXPECT_EQ(Run(32631), "");
    EXPECT_EQ(Run(32631), "SetLocation(\"http://home.example/start\", 1)");
    // The server's browser home page comes first.
    app->m_signOn.browserHomePage = "https://server.example/home";
    EXPECT_EQ(Run(32631), "SetLocation(\"https://server.example/home\", 1)");
}

TEST_F(AppCommandsTest, LayoutModesShowOrHideTheAvatars)
{
    // SetStatusState appears only where the avatar flag changes. Starting from 0, mode 1 leaves
    // the flag alone and just lays out again; mode 0 raises it with status 1, and going back to
    // mode 1 clears it with status 4.
    Place().SetFlags(0);
    EXPECT_EQ(Run(32850), "RecalcLayout()");
    EXPECT_EQ(app->m_layoutMode, 1);
    EXPECT_EQ(Place().GetFlags(), 0u);
    EXPECT_EQ(Run(32847), "SetStatusState(1) | RecalcLayout()");
    EXPECT_EQ(app->m_layoutMode, 0);
    EXPECT_EQ(Place().GetFlags(), 1u);
    EXPECT_EQ(Run(32850), "SetStatusState(4) | RecalcLayout()");
    EXPECT_EQ(Place().GetFlags(), 0u);
    EXPECT_EQ(Run(32849), "SetStatusState(1) | RecalcLayout()");
    EXPECT_EQ(app->m_layoutMode, 2);
}

TEST_F(AppCommandsTest, ShowAvatarsDoesNothingWhileAdopted)
{
    // Adopting the window clears the avatar flag and disables the command, and leaving that mode
    // sets the flag again. The Run after it therefore switches avatars off, which gives status 4
    // and no check mark.
    app->SetAdoptedMode(true);
    EXPECT_EQ(Place().GetFlags(), 0u);
    EXPECT_FALSE(Update(32779).m_bEnabled);
    EXPECT_EQ(Run(32779), "");
    EXPECT_EQ(Place().GetFlags(), 0u);
    app->SetAdoptedMode(false);
    EXPECT_EQ(Place().GetFlags(), 1u);
    EXPECT_EQ(Run(32779), "SetStatusState(4)");
    EXPECT_EQ(Update(32779).m_nCheck, 0);
}

TEST_F(AppCommandsTest, AddToFavouritesTakesAddressThenTitle)
{
    // One GetPageTexts call fetches both texts, and AddFavourite takes the title first. The two
    // values differ, so a swap would show in the log.
    commandUi.pageAddress = "http://page.example/";
    commandUi.pageTitle = "A page";
    EXPECT_EQ(Run(32855), "GetPageTexts() | AddFavourite(\"A page\", \"http://page.example/\")");
}

TEST_F(AppCommandsTest, CommunityCenterFallsBackToTheEditionsPage)
{
    // The fake edition has no string 14 of its own, so the test supplies it. Once the sign-on data
    // names a page, that one wins and is used unchanged, scheme included.
    edition.editionStrings[14] = "center.example";
    EXPECT_EQ(Run(32875), "SetLocation(\"http://center.example\", 1)");
    app->m_signOn.communityCenterUrl = "https://server.example/center";
    EXPECT_EQ(Run(32875), "SetLocation(\"https://server.example/center\", 1)");
}

} // namespace

namespace {

TEST_F(AppCommandsTest, DirectoryGoesToTheOldPlacesManagerWhenTheEditionUsesIt)
{
    // The query has to be quiet: its own name contains "PlacesManager", so a logged query would
    // make the search in the second half find a match.
    fakes.quiet.push_back("UsesOldPlacesManager");
    commandUi.answers["UsesOldPlacesManager"] = true;
    EXPECT_EQ(Run(32832), "PlacesManagerExists() | CreatePlacesManager(1)");
    commandUi.answers["UsesOldPlacesManager"] = false;
    std::string log = Run(32832);
    EXPECT_EQ(log.find("PlacesManager"), std::string::npos) << log;
}

} // namespace
