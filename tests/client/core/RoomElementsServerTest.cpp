// The room view's member and group objects under the real application and client place, against
// the loopback test server: the place's factories make them, the server's operations reach them,
// and every window and neighbour they call records on one ordered log.

#include "client/core/CPlace.h"
#include "client/room/RoomElements.h"
#include "client/room/RoomGroupCalls.h"
#include "lib/zx/ZxRequestResults.h"
#include "testing/server/place/ModelNode.h"
#include "testing/server/place/PlaceOpcode.h"
#include "testing/server/place/TypeWord.h"
#include "tests/client/core/CoreServerKit.h"
#include "tests/client/room/MemberFakes.h"
#include "tests/client/room/RecordingGroupNeighbours.h"

#include <gtest/gtest.h>

namespace {

using coretest::CoreServerTest;
using coretest::HexU32;
using zxtest::ElementDetails;
using zxtest::ModelLocator;
using zxtest::ModelPicture;
using zxtest::NamedValue;
using zxtest::WireWriter;

// The settings, game host and the rest stay recorded; the picture fetch is the real place's.
class FetchingMemberPlace : public membertest::FakeMemberPlace
{
public:
    explicit FetchingMemberPlace(membertest::EffectLog& log) : FakeMemberPlace(log), m_log(log) {}
    int PictureFetchFlag() override { return place ? place->PictureFetchFlag() : 1; }
    void SetPictureFetchFlag(int flag) override
    {
        m_log.note("fetchFlag " + std::to_string(flag));
        if (place)
            place->SetPictureFetchFlag(flag);
    }
    void RequestNextPicture() override
    {
        m_log.note("nextPicture");
        if (place)
            place->RequestNextPicture();
    }

    CPlace* place = nullptr;

private:
    membertest::EffectLog& m_log;
};

class RoomElementsServerTest : public CoreServerTest
{
protected:
    void SetUp() override
    {
        CoreServerTest::SetUp();
        // The element side wraps the kit's recording view, and the local member is made by it
        // before the connection comes up, as the application's start-up makes it.
        elements = std::make_unique<RoomElements>(
            fakes, MemberNeighbours{room.windows, room.chat, room.notices, fetching, groupCalls},
            groups.neighbours());
        CoreNeighbours neighbours = fakes.Neighbours();
        neighbours.room = elements.get();
        neighbours.machineId = &machineId;
        neighbours.commands = &commandUi;
        neighbours.slideShow = &commandUi;
        neighbours.ignoreUpload = &commandUi;
        app->SetNeighbours(neighbours);
        app->SetPlace(
            new CPlace(elements->CreateMember(), elements->CreateGroup(GroupKind::Room), new ZxGroup()));
        fetching.myPlace = [this]() -> ZxElement* { return Place().myself()->parent(); };
        fetching.place = &Place();

        zxtest::ServerConfig config;
        config.namedValues = {NamedValue::Text(1007, "loopbackuser")};
        StartServer(config);
        app->SetStoredNickname("Rolf");
        fakes.defaultPosition = ZxLocator::ofPair(100, 100);
        fakes.quiet.push_back("TakeReturnToDefaultMark");
    }

    void TearDown() override
    {
        fetching.place = nullptr;
        CoreServerTest::TearDown();
        EXPECT_EQ(room.windows.live(), 0u) << "member windows left alive";
        EXPECT_TRUE(groups.liveWindows.empty()) << "group windows left alive";
    }

    auto Model() { return places->model(); }

    // Signs on and enters the place; the effects of signing on are dropped.
    void Enter(const std::string& url = "room.htm")
    {
        ASSERT_TRUE(ConnectAndSignOn());
        pump->settle();
        room.log.take();
        Place().navigate(url, "");
        ASSERT_TRUE(Until([&] { return Place().entered(); }));
        pump->settle();
        RunPosted();
    }

    // The effects since the last take, once the server has nothing more to say.
    std::string Effects()
    {
        pump->settle();
        RunPosted();
        return room.log.take();
    }

    // The place operations the client sent for that element and opcode, as hex from the
    // element id on.
    std::vector<std::string> SentOperations(uint32_t element, uint16_t opcode)
    {
        const std::string head = HexU32(element) + " " + zxtest::hexText(WireWriter().u16(opcode).take());
        std::vector<std::string> found;
        for (const std::string& frame : SentBy(Model()->connectionOf("Rolf"), "00 0f")) {
            size_t at = frame.find(head);
            if (at != std::string::npos)
                found.push_back(frame.substr(at));
        }
        return found;
    }

    membertest::FakeMemberNeighbours room;
    FetchingMemberPlace fetching{room.log};
    grouptest::RecordingGroupNeighbours groups{room.log};
    RoomGroupCalls groupCalls;
    std::unique_ptr<RoomElements> elements;
};

TEST_F(RoomElementsServerTest, EnteringAPlaceWithMembersAndATourMakesTheirWindowsInTheirParents)
{
    Model()->definePlace("room.htm", 20);
    Model()->addMember("room.htm", 0, "ann", ModelLocator::pair(300, 400));
    const uint32_t tour =
        Model()->addGroup("room.htm", 0, 0x201, "tour", 11, 0, ModelLocator::pair(500, 600));
    const uint32_t bob = Model()->addMember("room.htm", tour, "bob");
    Model()->setOwner("room.htm", tour, bob);
    Enter();
    // ann in the view, the tour's window in the view and bob's inside it, then the local member
    // placed in the room at its saved spot.
    EXPECT_EQ(Effects(),
              "savedPending Rolf 0 | "
              "auto enterRoom ann 1 | people add ann | win+ ann main in view | show ann 1 | "
              "people add tour | auto enter tour 0 | win create tour tour 146x64 5 | win show tour 1 | "
              "auto enterRoom bob 1 | people add bob | win+ bob main in tour | show bob 1 | "
              "place Rolf 1 | statusPicture 1 | auto move 2000,2000 | people refresh Rolf | "
              "save MyselfPos 2000,2000");
    EXPECT_EQ(Model()->problems(), std::vector<std::string>{});
}

TEST_F(RoomElementsServerTest, AnotherMemberEntersAndLeaves)
{
    Model()->definePlace("room.htm", 20);
    Enter();
    room.log.take();
    const uint32_t ann = Model()->addMember("room.htm", 0, "ann", ModelLocator::pair(300, 400));
    ASSERT_TRUE(Until([&] { return Place().findById(ann) != nullptr; }));
    EXPECT_EQ(Effects(), "auto enterRoom ann 1 | people add ann | win+ ann main in view | show ann 1");
    Model()->sendOperation("Rolf", ann, zxtest::PlaceOpcode::Remove, WireWriter().str("bye").take());
    ASSERT_TRUE(Until([&] { return Place().findById(ann) == nullptr; }));
    EXPECT_EQ(Effects(), "show ann 0 | people remove ann | auto leaveRoom ann | win- ann");
}

TEST_F(RoomElementsServerTest, PicturesAreFetchedOneAtATimeEachAfterTheLastAnswer)
{
    Model()->definePlace("room.htm", 20);
    Enter();
    room.log.take();
    const ElementDetails withPicture{{}, ModelPicture::of(1, "GIF89a")};
    const uint32_t ann = Model()->addMember("room.htm", 0, "ann", ModelLocator::pair(300, 400),
                                            zxtest::TypeWord::Member, withPicture);
    const uint32_t cy = Model()->addMember("room.htm", 0, "cy", ModelLocator::pair(310, 400),
                                           zxtest::TypeWord::Member, withPicture);
    ASSERT_TRUE(Until([&] { return Place().findById(ann) && Place().findById(cy); }));
    ASSERT_TRUE(Until([&] { return Place().findById(cy)->info()->pictureData() != nullptr; }));
    // ann's arrival asks for her picture; cy arrives while that request is out and asks for
    // none; ann's answer repaints her and the place asks for cy's, whose answer ends the chain.
    EXPECT_EQ(Effects(),
              "auto enterRoom ann 1 | people add ann | win+ ann main in view | show ann 1 | fetchFlag 0 | "
              "auto enterRoom cy 1 | people add cy | win+ cy main in view | show cy 1 | "
              "repaint ann | auto face ann | identityWindow ann | nextPicture | "
              "repaint cy | auto face cy | identityWindow cy | nextPicture");
    EXPECT_EQ(Place().PictureFetchFlag(), 1);
    // Operation 21 asks for the details of kind 1 (a u16).
    EXPECT_EQ(SentOperations(ann, 21), std::vector<std::string>{HexU32(ann) + " 00 15 00 01"});
    EXPECT_EQ(SentOperations(cy, 21), std::vector<std::string>{HexU32(cy) + " 00 15 00 01"});
}

TEST_F(RoomElementsServerTest, PicturesAreFetchedAgainAfterAReconnect)
{
    Model()->definePlace("room.htm", 20);
    Enter();
    const ElementDetails withPicture{{}, ModelPicture::of(1, "GIF89a")};
    const uint32_t ann = Model()->addMember("room.htm", 0, "ann", ModelLocator::pair(300, 400),
                                            zxtest::TypeWord::Member, withPicture);
    // The connection breaks with ann's request out (its answer never comes).
    ASSERT_TRUE(Until([&] { return Place().findById(ann) != nullptr; }));
    ASSERT_EQ(Place().PictureFetchFlag(), 0);
    room.log.take();
    app->GetConnection().disconnect();
    // The reset drops ann without a leaving: her destructor continues the chain (nothing is
    // left to ask for) and alone ends her window.
    EXPECT_EQ(Effects(), "nextPicture | win- ann");
    EXPECT_EQ(Place().PictureFetchFlag(), 1);
    // However the old connection ended (here as if a request were still counted out), the new
    // one starts with nothing outstanding.
    Place().SetPictureFetchFlag(0);

    ASSERT_TRUE(ConnectAndSignOn());
    EXPECT_EQ(Place().PictureFetchFlag(), 1);
    pump->settle();
    Place().navigate("room.htm", "");
    ASSERT_TRUE(Until([&] {
        const ZxElement* e = Place().findById(ann);
        return e && e->info()->pictureData();
    }));
    EXPECT_EQ(SentOperations(ann, 21), std::vector<std::string>{HexU32(ann) + " 00 15 00 01"});
    EXPECT_EQ(Place().PictureFetchFlag(), 1) << "nothing else is missing";
}

TEST_F(RoomElementsServerTest, RefusedMovesPostTheirBoxes)
{
    struct Case
    {
        uint16_t code;
        std::string effects;
    };
    const Case cases[] = {
        {305, "statusPicture 0 | statusPicture 1 | auto moveError 'Internal error' | "
              "box 'Can not join tour' 'Internal error'"},
        {307, "statusPicture 0 | statusPicture 1 | post 0x502 | auto moveError 'Internal error'"},
        {310, "statusPicture 0 | statusPicture 1 | box '' 'This seat is already occupied.' | seatMap clear"},
        {301, "statusPicture 0 | statusPicture 1"},
    };
    Model()->definePlace("room.htm", 20);
    Enter();
    const std::string before = Model()->view("Rolf");
    for (const Case& c : cases) {
        room.log.take();
        Model()->refuseNextMove("Rolf", c.code);
        ASSERT_EQ(elements->RequestMove(Place().myself(), ZxLocator::ofPair(700, 800)), kZxSent) << c.code;
        ASSERT_TRUE(Until([&] { return room.log.lines.size() > 1; })) << c.code;
        EXPECT_EQ(Effects(), c.effects) << c.code;
        EXPECT_EQ(Model()->view("Rolf"), before) << c.code;
    }
    // The request as sent: the local member's move (6): the room container, a pair locator (kind
    // 2) 700, 800, tag 1, no record.
    const std::vector<std::string> moves = SentOperations(Place().myself()->id(), 6);
    ASSERT_EQ(moves.size(), std::size(cases));
    EXPECT_EQ(moves.back(), HexU32(Place().myself()->id()) + " 00 06 " + HexU32(Place().list0()->id()) +
                                " 02 02 bc 03 20 00 01 00");
}

} // namespace
