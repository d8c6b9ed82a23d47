// The local member's group requests and moves under the real application and client place,
// against the loopback test server: refused group requests, joining a tour, and the seats of an
// auditorium's rows. The requests are pinned as the server read them.

#include "client/room/members/CMyself.h"
#include "lib/zx/ZxRequestResults.h"
#include "tests/client/core/place/RoomElementsServerKit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using coretest::HexU32;
using roomservertest::RoomElementsScenarioTest;
using zxserver::ModelLocator;
using zxserver::NamedValue;

TEST_P(RoomElementsScenarioTest, RefusedGroupRequestsPostTheirBoxes)
{
    Model()->definePlace("room.htm", 20);
    const uint32_t ann = Model()->addMember("room.htm", 0, "ann", ModelLocator::pair(300, 400));
    Enter();
    CMyself* self = elements->Myself();
    ASSERT_NE(self, nullptr);
    auto* partner = dynamic_cast<CMember*>(Place().findById(ann));
    ASSERT_NE(partner, nullptr);
    const std::string before = Model()->view("Rolf");

    const std::string guests = "'Guests are not allowed to perform this operation in this community.'";
    struct Case
    {
        uint16_t code;
        bool tour; // else a one-on-one with ann
        std::string effects;
    };
    // A tour's request first sets the status picture to 0; every refusal sets it back to 1.
    const Case cases[] = {
        {107, true,
         "statusPicture 0 | statusPicture 1 | auto groupError " + guests +
             " | box 'Unable to start Tour or Game' " + guests},
        {107, false,
         "statusPicture 1 | auto groupError " + guests + " | box 'Unable to start one_on_one' " + guests},
        {401, false,
         "statusPicture 1 | auto groupError 'Partner left.' | box 'Unable to start conversation' "
         "'Partner left.'"},
        {402, false, "statusPicture 1"},
        {403, false,
         "statusPicture 1 | auto groupError 'Partner is leading a  tour.' | "
         "box 'Unable to start conversation' 'Partner is leading a  tour.'"},
        {404, true,
         "statusPicture 0 | statusPicture 1 | auto groupError 'You are leading the tour.' | "
         "box 'Unable to start tour' 'You are leading the tour.'"},
    };
    for (const Case& c : cases) {
        room.log.take();
        Model()->refuseNextGroupRequest("Rolf", c.code);
        ASSERT_EQ(c.tour ? self->GuideTour(2, "T", "") : partner->RequestOneOnOne(), kZxSent) << c.code;
        ASSERT_TRUE(Until([&] { return self->pendingGroups().count() == 0; })) << c.code;
        EXPECT_EQ(Effects(), c.effects) << c.code << (c.tour ? " tour" : " one-on-one");
        EXPECT_EQ(Model()->view("Rolf"), before) << c.code;
    }

    // The requests as the server read them (operation 10): the group info written with values
    // (full 1, name, picture kind 0 not present, no attributes, seat count, flags), the group's
    // type word, the container, tag 1, then the tour's position (kind 2, 2000, 2000) or the
    // partner (with-partner 1 and ann's id).
    const std::string me = HexU32(Place().myself()->id());
    const std::string roomId = HexU32(Place().list0()->id());
    const std::string tour =
        me + " 00 0a 01 00 01 54 00 00 00 00 00 02 00 04 02 01 " + roomId + " 00 01 00 02 07 d0 07 d0";
    const std::string oneOnOne = me +
                                 " 00 0a 01 00 09 61 6e 6e 2c 20 52 6f 6c 66 00 00 00 00 00 02 00 07 02 02 " +
                                 roomId + " 00 01 01 " + HexU32(ann);
    EXPECT_EQ(SentOperations(Place().myself()->id(), 10),
              (std::vector<std::string>{tour, oneOnOne, oneOnOne, oneOnOne, oneOnOne, tour}));
    EXPECT_EQ(Model()->problems(), std::vector<std::string>{});
}

TEST_P(RoomElementsScenarioTest, JoiningATourOpensItsPageAndOnlyTheRoomMovesThePosition)
{
    Model()->definePlace("room.htm", 20);
    const uint32_t tour =
        Model()->addGroup("room.htm", 0, 0x201, "tour", 11, 0, ModelLocator::pair(500, 600));
    const uint32_t bob = Model()->addMember("room.htm", tour, "bob");
    Model()->setOwner("room.htm", tour, bob);
    Enter();
    room.log.take();
    ZxGroup* group = Place().findById(tour)->asGroup();
    ASSERT_NE(group, nullptr);

    ASSERT_EQ(elements->Myself()->RequestJoinGroup(*group), kZxSent);
    ASSERT_TRUE(Until([&] { return Place().myself()->parent() == group; }));
    EXPECT_EQ(Effects(), "statusPicture 0 | place Rolf 1 | statusPicture 1 | tourPage tour | tip 2 | "
                         "auto joinGroup Rolf tour | people refresh Rolf");
    // Operation 6: into the tour, an empty seat locator (kind 1, number 0), tag 1, no record.
    EXPECT_EQ(SentOperations(Place().myself()->id(), 6),
              std::vector<std::string>{HexU32(Place().myself()->id()) + " 00 06 " + HexU32(tour) +
                                       " 01 00 00 00 01 00"});
    EXPECT_EQ(ClientView(), Model()->view("Rolf"));
    EXPECT_EQ(fetching.myselfX, 2000);
    EXPECT_EQ(fetching.myselfY, 2000);

    // Back into the room: the tour is left and its page closed; the room position follows.
    ASSERT_EQ(elements->Myself()->RequestMove(ZxLocator::ofPair(700, 800)), kZxSent);
    ASSERT_TRUE(Until([&] { return Place().myself()->parent() == Place().list0(); }));
    EXPECT_EQ(Effects(),
              "statusPicture 0 | closePage tour | auto leaveGroup Rolf tour | dropGameView | place Rolf 1 | "
              "statusPicture 1 | people refresh Rolf | save MyselfPos 700,800");
    EXPECT_EQ(ClientView(), Model()->view("Rolf"));
    EXPECT_EQ(fetching.myselfX, 700);
    EXPECT_EQ(fetching.myselfY, 800);
    EXPECT_EQ(Model()->problems(), std::vector<std::string>{});
}

TEST_P(RoomElementsScenarioTest, AuditoriumRowsGiveTheSpeakingRightAndOnlyTheStageMovesThePosition)
{
    // Thirty rows of three seats; row k stands in list1 with list1's id plus k.
    Model()->defineAuditorium("hall.htm", 8, {30, 3, "Row"});
    // The stage takes the local member as a guest its host invited.
    ASSERT_TRUE(Model()->inviteToStage("hall.htm", "Rolf"));
    Enter("hall.htm");
    const uint32_t list1 = Place().list1()->id();
    const uint32_t row12 = list1 + 12;
    const uint32_t row4Id = list1 + 4;
    // The stage's row list names rows 12 and 15, each between blanks.
    ASSERT_TRUE(Model()->setAttribute(
        "hall.htm", 0,
        NamedValue::Text(22, " " + std::to_string(row12) + " " + std::to_string(list1 + 15) + " ")));
    Effects();
    ZxMember* me = Place().myself();
    const std::string myId = HexU32(me->id());

    struct Step
    {
        const char* what;
        std::function<uint32_t()> request;
        uint32_t into;
        std::string effects;
        std::string bytes;
        int maySpeak;
        uint16_t x = 2000, y = 2000; // "MyselfXPos", "MyselfYPos" after the step
    };
    // A row comes into the client's tree with the local member's move into it and goes when the
    // member leaves it: its window is the side pane.
    auto rowArrives = [](const std::string& row) {
        return "people add " + row + " | auto enter " + row + " 0 | win create " + row +
               " row 0x0 0 | win sidePane " + row;
    };
    auto rowGoes = [](const std::string& row) {
        return "people remove " + row + " | auto leave " + row + " | win showRow " + row +
               " 0 | win reparentOwn " + row + " | win removeSidePane " + row + " | win destroy " + row +
               " | chat closePage " + row;
    };
    const Step steps[] = {
        // Entering put the local member on the stage: its page closes, the row's opens, and the
        // row's place on the list gives the right to speak.
        {"from the stage into row 12 (operation 7, seat 2)", [&] { return me->requestSeat(row12, 2, 1); },
         row12,
         rowArrives("Row 12") +
             " | seatMap refresh | place Rolf 1 | statusPicture 1 | closePage room | rowPage Row 12 | "
             "place Rolf 1 | people refresh Rolf | "
             "infoBox 'The host is inviting you to speak to the auditorium.'",
         myId + " 00 07 " + HexU32(row12) + " 00 02 00 01", 1},
        {"leaving the row for the second container (operation 8)", [&] { return me->requestEnter(list1, 1); },
         list1,
         "seatMap refresh | closePage Row 12 | statusPicture 1 | people refresh Rolf | " + rowGoes("Row 12"),
         myId + " 00 08 " + HexU32(list1) + " 00 01", 0},
        {"into row 4, not on the list", [&] { return me->requestSeat(row4Id, 1, 1); }, row4Id,
         rowArrives("Row 4") + " | seatMap refresh | statusPicture 1 | rowPage Row 4 | place Rolf 1 | "
                               "people refresh Rolf",
         myId + " 00 07 " + HexU32(row4Id) + " 00 01 00 01", 0},
        {"from the row onto the stage (operation 6, a pair)",
         [&] { return elements->Myself()->RequestMove(ZxLocator::ofPair(700, 800)); }, Place().list0()->id(),
         "statusPicture 0 | seatMap refresh | closePage Row 4 | place Rolf 1 | auto enterRoom Rolf 1 | "
         "stagePage room | people refresh Rolf | save MyselfPos 700,800 | " +
             rowGoes("Row 4"),
         myId + " 00 06 " + HexU32(Place().list0()->id()) + " 02 02 bc 03 20 00 01 00", 0, 700, 800},
    };
    for (const Step& s : steps) {
        room.log.take();
        const size_t sent = SentBy(Model()->connectionOf("Rolf"), "00 0f").size();
        ASSERT_EQ(s.request(), kZxSent) << s.what;
        ASSERT_TRUE(Until([&] { return me->parent() && me->parent()->id() == s.into; })) << s.what;
        EXPECT_EQ(Effects(), s.effects) << s.what;
        const std::vector<std::string> frames = SentBy(Model()->connectionOf("Rolf"), "00 0f");
        ASSERT_EQ(frames.size(), sent + 1) << s.what;
        EXPECT_NE(frames.back().find(s.bytes), std::string::npos) << s.what << ": " << frames.back();
        EXPECT_EQ(ClientView(), Model()->view("Rolf")) << s.what;
        EXPECT_EQ(elements->Myself()->MaySpeak(), s.maySpeak) << s.what;
        EXPECT_EQ(fetching.myselfX, s.x) << s.what;
        EXPECT_EQ(fetching.myselfY, s.y) << s.what;
    }
    EXPECT_EQ(Model()->problems(), std::vector<std::string>{});
}

} // namespace
