// The program's bindings of the client core's and the automation owner's calls to the room view's
// member and group objects, against the loopback test server: the stage test of web-page actions,
// the commands' moves of the local member and the group it leads, and an automation client's
// tour, join and duplicate avatar. The objects answer to the program's AppElementPlace; their
// windows and other neighbours record.

#include "client/app/elements/AppElementPlace.h"
#include "client/app/elements/AppStageTest.h"
#include "client/app/elements/LocalMemberCommands.h"
#include "client/app/elements/ProgramAutomationSite.h"
#include "client/app/memberwindows/ProgramIgnoreSite.h"
#include "client/community/im/CPendingList.h"
#include "client/core/place/CPlace.h"
#include "client/room/groups/RoomElements.h"
#include "client/room/groups/RoomGroupCalls.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "server/place/ModelNode.h"
#include "server/place/TypeWord.h"
#include "tests/client/core/CoreServerKit.h"
#include "tests/client/community/im/PendingListTestSite.h"
#include "tests/client/room/MemberFakes.h"
#include "tests/client/room/RecordingGroupNeighbours.h"

#include <gtest/gtest.h>

namespace {

using zxserver::ModelLocator;

class ProgramElementsServerTest : public coretest::CoreServerTest
{
protected:
    void SetUp() override
    {
        CoreServerTest::SetUp();
        elementPlace = std::make_unique<AppElementPlace>(*app, fakes, screen);
        elements = std::make_unique<RoomElements>(
            MemberNeighbours{room.windows, room.chat, room.notices, room.notices, *elementPlace, groupCalls,
                             room.chat},
            GroupNeighbours{groups, groups, groups, groups, *elementPlace, groups});
        UsePlaceElements(*elements);
        app->SetPlace(
            new CPlace(elements->CreateMember(), elements->CreateGroup(GroupKind::Room), new ZxGroup()));
        commands.Bind(app.get());
        site = std::make_unique<ProgramAutomationSite>(*app, pending);

        zxserver::ServerConfig config;
        config.namedValues = {zxserver::NamedValue::Text(1007, "loopbackuser")};
        StartServer(config);
        app->SetStoredNickname("Rolf");
        fakes.defaultPosition = ZxLocator::ofPair(100, 100);
    }

    void TearDown() override
    {
        CoreServerTest::TearDown();
        EXPECT_EQ(room.windows.live(), 0u) << "member windows left alive";
        EXPECT_TRUE(groups.liveWindows.empty()) << "group windows left alive";
    }

    auto Model() { return places->model(); }
    ZxMember& Me() { return *Place().myself(); }

    void Enter(const std::string& url)
    {
        ASSERT_TRUE(ConnectAndSignOn());
        Place().navigate(url, "");
        ASSERT_TRUE(Until([&] { return Place().entered(); }));
        Settle();
    }
    void Settle()
    {
        pump->settle();
        RunPosted();
    }
    // Asks the local member into a container (a row need not be in its tree yet) and waits until
    // it stands there.
    bool MoveMeTo(uint32_t containerId, const ZxLocator& where)
    {
        if (Me().requestMove(containerId, where, 1) != 0)
            return false;
        return Until([&] { return Me().parent() && Me().parent()->id() == containerId; });
    }
    // The place operations the server received from Rolf for that element and opcode.
    std::vector<std::string> Received(uint32_t element, uint16_t opcode)
    {
        return SentOperations(Model()->connectionOf("Rolf"), element, opcode);
    }
    ZxGroup* GroupById(uint32_t id)
    {
        ZxElement* found = Place().findById(id);
        return found ? found->asGroup() : nullptr;
    }

    membertest::FakeMemberNeighbours room;
    grouptest::RecordingGroupNeighbours groups{room.log};
    RoomGroupCalls groupCalls;
    std::unique_ptr<AppElementPlace> elementPlace;
    std::unique_ptr<RoomElements> elements;
    LocalMemberCommands commands;
    // The owner's private texts go through the pending list.
    imtest::RecordingPendingSite pendingSite;
    CPendingList pending{pendingSite, pendingSite, pendingSite};
    std::unique_ptr<ProgramAutomationSite> site;
};

TEST_F(ProgramElementsServerTest, OnStageOnlyInAnAuditoriumsRoomContainer)
{
    struct Case
    {
        bool auditorium;
        const char* where;
        bool onStage;
    };
    const Case cases[] = {
        {true, "room", true},   {true, "row", false},   {true, "outside", false},
        {false, "room", false}, {false, "outside", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.auditorium ? "auditorium, " : "ordinary place, ") + c.where);
        const std::string url = std::string(c.auditorium ? "hall" : "room") + "-" + c.where + ".htm";
        if (c.auditorium)
            Model()->defineAuditorium(url, 20, {3, 10, "Row"});
        else
            Model()->definePlace(url, 20);
        if (!Place().signedOn()) {
            ASSERT_TRUE(ConnectAndSignOn());
        }
        // Each place's containers have ids of their own.
        const uint32_t roomBefore = Place().list0()->id();
        Place().navigate(url, "");
        ASSERT_TRUE(Until([&] { return Place().entered() && Place().list0()->id() != roomBefore; }));
        Settle();
        const std::string where = c.where;
        if (where == "room") {
            ASSERT_TRUE(MoveMeTo(Place().list0()->id(), ZxLocator::ofPair(200, 200)));
        } else if (where == "row") {
            ASSERT_TRUE(MoveMeTo(Place().list1()->id() + 2, ZxLocator::ofNumber(0)));
        } else {
            ASSERT_TRUE(MoveMeTo(Place().list1()->id(), ZxLocator()));
        }
        Settle();
        // The browser's stage test and the commands' answer the same.
        EXPECT_EQ(AppStageTest().IsOnStage(Place()), c.onStage);
        EXPECT_EQ(commands.IsOnStage(), c.onStage);
    }
}

TEST_F(ProgramElementsServerTest, TheCommandsGuideATourAndMoveItOutOfTheRoomAndBackIn)
{
    Model()->definePlace("room.htm", 20);
    Enter("room.htm");
    // At the saved position, where the tour will stand.
    ASSERT_TRUE(MoveMeTo(Place().list0()->id(), ZxLocator::ofPair(2000, 2000)));
    app->GetSettings().TourCapacity = 11;
    app->GetSettings().TourName = "Rolf's tour";
    app->GetSettings().TourPicture11.clear();

    // Guide a Tour: a tour of the stored size and name around the local member, who owns it.
    commands.GuideTour("");
    ASSERT_TRUE(Until([&] { return Me().parentIsGroup() && Me().parent() != Place().list1(); }));
    ZxGroup* tour = Me().parent();
    EXPECT_EQ(tour->name(), "Rolf's tour");
    EXPECT_TRUE(Me().ownsParent());
    // Operation 10: the info (full, the name, no picture, no attributes, 11 seats, dissolved when
    // the owner leaves), type 513, the room container, tag 1, no partner, the own position.
    const std::string room = coretest::HexU32(Place().list0()->id());
    EXPECT_EQ(Received(Me().id(), 10),
              std::vector<std::string>{coretest::HexU32(Me().id()) +
                                       " 00 0a 01 00 0b 52 6f 6c 66 27 73 20 74 6f 75 72 00 00 00 00 00 0b 00 04 "
                                       "02 01 " + room + " 00 01 00 02 07 d0 07 d0"});

    // Leaving the room moves the whole tour into the place's second container, entering moves it
    // back to the point.
    commands.MoveGroupToList(tour);
    ASSERT_TRUE(Until([&] { return tour->parent() == Place().list1(); }));
    commands.MoveGroupTo(tour, ZxLocator::ofPair(300, 320));
    ASSERT_TRUE(Until([&] { return tour->parent() == Place().list0(); }));
    EXPECT_EQ(tour->locator(), ZxLocator::ofPair(300, 320));
    EXPECT_EQ(Me().parent(), tour);
    // Operation 6 of the tour: the container, the locator (its own when it leaves), tag 1.
    const std::string id = coretest::HexU32(tour->id());
    EXPECT_EQ(Received(tour->id(), 6),
              (std::vector<std::string>{
                  id + " 00 06 " + coretest::HexU32(Place().list1()->id()) + " 02 07 d0 07 d0 00 01 00",
                  id + " 00 06 " + room + " 02 01 2c 01 40 00 01 00"}));
}

TEST_F(ProgramElementsServerTest, AnAutomationClientsTourJoinAndBoardAvatarReachTheObjects)
{
    Model()->definePlace("room.htm", 20);
    const uint32_t annTour = Model()->addGroup("room.htm", 0, 0x201, "ann's tour", 11, 0, ModelLocator::pair(500, 600));
    const uint32_t ann = Model()->addMember("room.htm", annTour, "ann");
    Model()->setOwner("room.htm", annTour, ann);
    Enter("room.htm");
    ASSERT_TRUE(MoveMeTo(Place().list0()->id(), ZxLocator::ofPair(200, 200)));

    // Bytes that are no picture give a tour without one.
    site->StartTour(6, "club", "not a picture");
    ASSERT_TRUE(Until([&] { return Me().parentIsGroup() && Me().parent()->id() != annTour &&
                                   Me().parent() != Place().list1(); }));
    EXPECT_EQ(Me().parent()->name(), "club");
    EXPECT_EQ(Me().parent()->seatCount(), 6);
    EXPECT_EQ(Me().parent()->info()->pictureData(), nullptr);

    // Back in the room, the local member joins ann's tour.
    app->Elements().RepositionMyself();
    ASSERT_TRUE(Until([&] { return Me().parent() == Place().list0(); }));
    site->RequestJoinGroup(&Me(), GroupById(annTour));
    ASSERT_TRUE(Until([&] { return Me().parent() && Me().parent()->id() == annTour; }));
    // Operation 6: into the tour at seat number 0, tag 1.
    EXPECT_EQ(Received(Me().id(), 6).back(),
              coretest::HexU32(Me().id()) + " 00 06 " + coretest::HexU32(annTour) + " 01 00 00 00 01 00");

    // ann's duplicate avatar on a board: made in the given parent, moved with -1 keeping the
    // size, ended.
    Settle();
    room.log.take();
    auto* annMember = static_cast<ZxMember*>(Place().findById(ann));
    const auto board = reinterpret_cast<win::HWND>(uintptr_t(77));
    EXPECT_TRUE(site->CreateAvatarWindow(annMember, board));
    EXPECT_TRUE(site->MoveAvatarWindow(annMember, 5, 6, -1, 40));
    site->DestroyMemberWindow(annMember);
    // flags 21: no size change, z-order and activation kept.
    EXPECT_EQ(room.log.take(),
              "win+ ann' copy in 77 drag | dropBalloons ann' | setWindowPos ann' 5,6 -1x40 flags 21 | win- ann'");
}

TEST_F(ProgramElementsServerTest, TheOwnersPrivateTextTakesThePendingListsRoad)
{
    // As an instant message does: the entry remembers the member, so that a refusal names it.
    site->SendPrivate(42, "ann", "psst", TmblBuffer());
    site->SendPrivate(42, "ann", "again", TmblBuffer());
    EXPECT_EQ(pendingSite.log,
              (std::vector<std::string>{"whisper 42 'psst' []", "notify 'psst'", "whisper 42 'again' []",
                                        "notify 'again'"}));
    ASSERT_EQ(pending.Entries().size(), 1u);
    EXPECT_EQ(pending.Entries()[0].text, "psst");
    EXPECT_TRUE(pending.ReportError(42, 3));
}


// Where ignoring a member repaints: the member's place among the place's real group objects.
TEST_F(ProgramElementsServerTest, TheIgnoreSiteFindsWhereAMemberStands)
{
    Model()->definePlace("room.htm", 20);
    const uint32_t tour = Model()->addGroup("room.htm", 0, 0x201, "tia's tour", 11, 0, ModelLocator::pair(500, 600));
    const uint32_t tia = Model()->addMember("room.htm", tour, "tia");
    const uint32_t tom = Model()->addMember("room.htm", tour, "tom");
    Model()->setOwner("room.htm", tour, tia);
    const uint32_t pair = Model()->addGroup("room.htm", 0, 0x202, "", 2, 0, ModelLocator::pair(900, 600));
    const uint32_t oli = Model()->addMember("room.htm", pair, "oli");
    const uint32_t ann = Model()->addMember("room.htm", 0, "ann", ModelLocator::pair(300, 300));
    Enter("room.htm");
    ASSERT_TRUE(Until([&] { return Place().findById(oli) && Place().findById(tom) && Place().findById(ann); }));

    using Kind = IIgnoreSite::GroupKind;
    struct Case
    {
        const char* who;
        uint32_t id;
        Kind group;
        bool owns;
    };
    const Case cases[] = {
        {"the tour's owner", tia, Kind::TourOrGame, true},
        {"a member of the tour", tom, Kind::TourOrGame, false},
        {"one of a pair", oli, Kind::OneOnOne, false},
        {"a member in the room", ann, Kind::None, false},
    };
    ProgramIgnoreSite ignoreSite(*app);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        const std::optional<IIgnoreSite::MemberPlace> where = ignoreSite.FindMember(c.id);
        ASSERT_TRUE(where.has_value());
        EXPECT_EQ(where->group, c.group);
        EXPECT_EQ(where->ownsGroup, c.owns);
    }
    EXPECT_FALSE(ignoreSite.FindMember(tour).has_value()) << "a group is no member";
    EXPECT_FALSE(ignoreSite.FindMember(0x7777).has_value());
}

} // namespace
