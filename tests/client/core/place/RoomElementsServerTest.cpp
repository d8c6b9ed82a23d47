// The room view's member and group objects under the real application and client place, against
// the loopback test server: entering, leaving, pictures and refused moves.

#include "lib/zx/ZxRequestResults.h"
#include "tests/client/core/place/RoomElementsServerKit.h"

#include <gtest/gtest.h>

namespace {

using coretest::HexU32;
using roomservertest::RoomElementsScenarioTest;
using zxserver::ElementDetails;
using zxserver::ModelLocator;
using zxserver::ModelPicture;
using zxserver::WireWriter;

TEST_P(RoomElementsScenarioTest, EnteringAPlaceWithMembersAndATourMakesTheirWindowsInTheirParents)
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

TEST_P(RoomElementsScenarioTest, AnotherMemberEntersAndLeaves)
{
    Model()->definePlace("room.htm", 20);
    Enter();
    room.log.take();
    const uint32_t ann = Model()->addMember("room.htm", 0, "ann", ModelLocator::pair(300, 400));
    ASSERT_TRUE(Until([&] { return Place().findById(ann) != nullptr; }));
    EXPECT_EQ(Effects(), "auto enterRoom ann 1 | people add ann | win+ ann main in view | show ann 1");
    Model()->sendOperation("Rolf", ann, zxserver::PlaceOpcode::Remove, WireWriter().str("bye").take());
    ASSERT_TRUE(Until([&] { return Place().findById(ann) == nullptr; }));
    EXPECT_EQ(Effects(), "show ann 0 | people remove ann | auto leaveRoom ann | win- ann");
}

TEST_P(RoomElementsScenarioTest, PicturesAreFetchedOneAtATimeEachAfterTheLastAnswer)
{
    Model()->definePlace("room.htm", 20);
    Enter();
    room.log.take();
    const ElementDetails withPicture{{}, ModelPicture::of(1, "GIF89a")};
    const uint32_t ann = Model()->addMember("room.htm", 0, "ann", ModelLocator::pair(300, 400),
                                            zxserver::TypeWord::Member, withPicture);
    const uint32_t cy = Model()->addMember("room.htm", 0, "cy", ModelLocator::pair(310, 400),
                                           zxserver::TypeWord::Member, withPicture);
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

TEST_P(RoomElementsScenarioTest, PicturesAreFetchedAgainAfterAReconnect)
{
    Model()->definePlace("room.htm", 20);
    Enter();
    const ElementDetails withPicture{{}, ModelPicture::of(1, "GIF89a")};
    const uint32_t ann = Model()->addMember("room.htm", 0, "ann", ModelLocator::pair(300, 400),
                                            zxserver::TypeWord::Member, withPicture);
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

TEST_P(RoomElementsScenarioTest, RefusedMovesPostTheirBoxes)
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

// The scenarios of this file and of the group requests' file, each with the window fakes and
// with the real windows.
using roomservertest::ElementWindows;
INSTANTIATE_TEST_SUITE_P(Windows, RoomElementsScenarioTest,
                         testing::Values(ElementWindows::Fakes, ElementWindows::Real),
                         roomservertest::ElementWindowsName);

} // namespace
