/*
 * Checks the life of a room's groups from the choice of class through arrival, moves and pictures
 * to removal, and how refused moves are explained. Server operations are fed in through the
 * fixture. What the group does locally is compared as one recorded text, so the order of calls is
 * part of each expectation, and what it sends back is compared byte by byte. Both records pile up
 * until they are taken or cleared, so tests empty them after their preparation.
 */
#include "client/room/groups/CRoomGroup.h"

#include "client/room/groups/CGameTableGroup.h"
#include "client/room/groups/COneOnOneGroup.h"
#include "client/room/groups/CRowGroup.h"
#include "client/room/groups/CTourGroup.h"
#include "tests/client/room/groups/RoomGroupFixture.h"

#include <gtest/gtest.h>

namespace grouptest {
namespace {

using placetest::hexText;

// Adds the steps these tests share: reading back the last operation sent, taking over a group and
// leading a tour. They rely on the room having been entered, which each test does for itself.
class CRoomGroupTest : public RoomGroupFixture
{
public:
    // The last place operation sent, from its element id on.
    std::string opSent() const { return sent.empty() ? "(nothing)" : hexText(sent.back().substr(5)); }
    // Makes the local member the owner of the group it stands in (operation 12).
    void takeOwnership(uint32_t group) { feed(op(100, 12, WireWriter().u32(group).take())); }
    void makeAuditorium() { place->setType(0x801); }
    // The local member leads tour 30 (a tour without an owner, taken over).
    void leadTour()
    {
        // The flags make this a tour without an owner; the local member must stand in it before
        // the takeover can name it owner.
        addToRoom(groupRecord({.id = 30, .name = "tour", .flags = 0x10}));
        moveInto(100, 30, 1);
        takeOwnership(30);
        // A failed assertion leaves only this helper, not the test that called it, so the test
        // would run on with a tour it does not lead.
        ASSERT_EQ(idOf(group(30)->owner()), "me");
        log.take();
        // Both records are emptied, so the next opSent shows what the test itself caused and not
        // the move or the takeover.
        sent.clear();
    }
};

TEST(RoomGroupFactory, ChoosesTheClassByGroupType)
{
    placetest::Log log;
    RecordingGroupNeighbours rec(log);
    struct Case
    {
        uint32_t type;
        const char* expected;
    };
    // 513, 514, 518 and 519 are 0x201, 0x202, 0x206 and 0x207, the type values used in the group
    // records. The last two belong to no special class and fall back to the plain group.
    constexpr Case cases[] = {
        {513, "tour"}, {514, "one-on-one"}, {518, "game table"},
        {519, "row"},  {0x400, "room"},     {0x205, "room"},
    };
    for (const auto& c : cases) {
        // The pointer owns the group and destroys it at the end of each round, which is where the
        // page closings checked below come from.
        std::unique_ptr<CRoomGroup> g(CreateRoomGroup(c.type, rec.neighbours()));
        // The first cast that succeeds names the kind, and a group that fits none of the special
        // classes counts as "room".
        std::string kind = dynamic_cast<CGameTableGroup*>(g.get())  ? "game table"
                           : dynamic_cast<CTourGroup*>(g.get())     ? "tour"
                           : dynamic_cast<COneOnOneGroup*>(g.get()) ? "one-on-one"
                           : dynamic_cast<CRowGroup*>(g.get())      ? "row"
                                                                    : "room";
        EXPECT_EQ(kind, c.expected) << c.type;
        std::string tests = std::string(g->IsTourOrGame() ? "T" : "-") + (g->IsGame() ? "G" : "-") +
                            (g->IsOneOnOne() ? "O" : "-") + (g->IsRow() ? "R" : "-");
        // A game table answers yes to two questions, being both "tour or game" and "game"; the
        // other special kinds answer yes to one.
        std::string expectedTests = kind == "tour"         ? "T---"
                                    : kind == "game table" ? "TG--"
                                    : kind == "one-on-one" ? "--O-"
                                    : kind == "row"        ? "---R"
                                                           : "----";
        EXPECT_EQ(tests, expectedTests) << c.type;
    }
    // One closing for each of the six groups: a group closes its chat page when destroyed even if
    // it never had a window.
    EXPECT_EQ(log.take(), "chat closePage #0 | chat closePage #0 | chat closePage #0 | chat closePage #0 | "
                          "chat closePage #0 | chat closePage #0");
}

// The window each kind of group gets when it arrives: a tour by its member limit, a one-on-one
// and a group of no kind of its own two avatars wide, a game table without seat slots the
// default board, a row its row window shown as the side pane.
TEST_F(CRoomGroupTest, WindowsBySizeAndKind)
{
    enterWith("", 0);
    struct Case
    {
        uint16_t type;
        uint16_t limit;
        const char* expected;
    };
    // For a tour only the step from 2 to 3 members matters: the limit of 2 gives the small 50x40
    // window, while 3 and 11 give the same large one.
    const Case cases[] = {
        {0x201, 2, "win create g tour 50x40 1 | win show g 1"},
        {0x201, 3, "win create g tour 146x64 5 | win show g 1"},
        {0x201, 11, "win create g tour 146x64 5 | win show g 1"},
        {0x202, 2, "win create g group 74x50 2 | win show g 1"},
        {0x205, 6, "win create g group 74x50 2 | win show g 1"},
        {0x206, 4, "win create g game 146x64 5 | win show g 1"},
        {0x207, 10, "win create g row 0x0 0 | win sidePane g"},
    };
    uint32_t id = 30;
    for (const auto& c : cases) {
        addToRoom(groupRecord({.type = c.type, .id = id, .name = "g", .limit = c.limit}));
        EXPECT_EQ(log.take(), "people add g | auto enter g 0 | " + std::string(c.expected))
            << c.type << " " << c.limit;
        // Operation 5 removes the group, so each case starts with an empty room; its output is
        // dropped because removal has its own test.
        feed(op(id, 5, WireWriter().str("").take()));
        log.take();
        ++id;
    }
}

TEST_F(CRoomGroupTest, TheRoomContainerNeverGetsAWindow)
{
    enterWith("", 0);
    // The room container is a group like the others by class, so it has to refuse the window
    // itself: it returns 0 and calls nothing.
    EXPECT_EQ(static_cast<CRoomGroup*>(place->list0())->CreateWindow(), 0);
    EXPECT_EQ(log.take(), "");
}

TEST_F(CRoomGroupTest, ArrivingShowsTheGroupThenItsMembers)
{
    enterWith("", 0);
    addToRoom(groupRecord({.id = 30, .name = "tour", .members = {{31, "t1"}, {32, "t2"}}}));
    EXPECT_EQ(log.take(),
              "people add tour | auto enter tour 0 | win create tour tour 146x64 5 | win show tour 1 | "
              "t1 arrived | t2 arrived");

    // A group whose window cannot be made stops there: its members are not shown.
    rec.failCreate = true;
    addToRoom(groupRecord({.id = 40, .name = "lost", .members = {{41, "l1"}}}));
    // The group stays in the people list and was announced as entered, although it has no window.
    EXPECT_EQ(log.take(), "people add lost | auto enter lost 0 | win create lost tour 146x64 5");
    rec.failCreate = false;
    feed(op(40, 5, WireWriter().str("").take()));
    // The member that was never shown still leaves, and the chat page is still closed; only the
    // window steps are left out.
    EXPECT_EQ(log.take(), "people remove lost | auto leave lost | l1 leaving '' | chat closePage lost")
        << "no window to hide or destroy";
}

TEST_F(CRoomGroupTest, AGroupWithAPictureAsksForItWhileNoOtherRequestIsOut)
{
    enterWith("", 0);
    addToRoom(groupRecord({.id = 30, .name = "tour", .picture = true}));
    EXPECT_EQ(log.take(),
              "people add tour | auto enter tour 0 | win create tour tour 146x64 5 | win show tour 1 | "
              "picture flag 0");
    // Group 30 (1e), operation 21 (15) and the number 1, which the answer below repeats.
    EXPECT_EQ(opSent(), "00 00 00 1e 00 15 00 01");

    // A second one waits for the first answer.
    sent.clear();
    addToRoom(groupRecord({.id = 31, .name = "tour", .picture = true}));
    EXPECT_TRUE(sent.empty());
    log.take();

    // The answer repaints the first and the chain goes on.
    feed(op(30, 21, WireWriter().u16(1).blob("GIF").take()));
    // The picture request is ended by the answer, and "picture next" lets the next waiting group
    // ask.
    EXPECT_EQ(log.take(), "win repaint tour | picture next");
    EXPECT_EQ(group(30)->info()->pictureData()->length(), 0u) << "the bytes go once decoded";

    // The group leaving with its request outstanding keeps the chain going too.
    rec.pictureFetchFlag = 1;
    // Group 31 asked for nothing while the first request was out, so its request is made by hand
    // here to be outstanding when it leaves.
    ASSERT_EQ(group(31)->requestInfo(1), 0u);
    rec.pictureFetchFlag = 0;
    feed(op(31, 5, WireWriter().str("").take()));
    // Without "picture next" here, a group that leaves before its answer arrives would stall the
    // other groups' requests.
    EXPECT_EQ(log.take(),
              "people remove tour | auto leave tour | win show tour 0 | picture next | "
              "chat closePage tour | win detachMenus tour | win reparentOwn tour | win destroy tour");
}

TEST_F(CRoomGroupTest, RemovingHidesAndEndsTheWindowAfterItsMembers)
{
    enterWith("", 0);
    addToRoom(groupRecord({.type = 0x206, .id = 40, .name = "table", .limit = 4, .members = {{41, "g1"}}}));
    addToRoom(groupRecord({.type = 0x207, .id = 50, .name = "row", .limit = 10, .members = {{51, "r1"}}}));
    log.take();
    feed(op(40, 5, WireWriter().str("bye").take()));
    // The window is hidden before the members leave and destroyed after them. The farewell text
    // given for the group is passed on to each member, here g1.
    EXPECT_EQ(log.take(),
              "people remove table | auto leave table | win show table 0 | g1 leaving 'bye' | "
              "chat closePage table | win detachMenus table | win reparentOwn table | win destroy table");

    // A row's window goes before the group part: the own window comes out, the side pane lets go.
    feed(op(50, 5, WireWriter().str("").take()));
    EXPECT_EQ(log.take(),
              "people remove row | auto leave row | win showRow row 0 | r1 leaving '' | "
              "win reparentOwn row | win removeSidePane row | win destroy row | chat closePage row");
}

TEST_F(CRoomGroupTest, TheOwnGroupMovesToTheListAndBack)
{
    enterWith("", 0);
    leadTour();
    // Operation 6 moves the group: container 3 is the list, and the locator kind 0 carries no
    // position.
    feed(op(30, 6, WireWriter().u32(3).u8(0).u16(1).u8(0).take()));
    EXPECT_EQ(log.take(), "people refresh tour | win place tour 0 | win hideReady tour | auto leave tour");

    // Back in the room the leader's position is the one the local user returns to.
    feed(op(30, 6, WireWriter().u32(2).u8(2).u16(2500).u16(7500).u16(1).u8(0).take()));
    // Locator kind 2 carries a pair, here 2500 and 7500. The same pair moves the window and is
    // saved as the local user's own position, because that user leads the tour.
    EXPECT_EQ(log.take(),
              "people refresh tour | win moveTo tour p2500,7500 | win place tour 1 | auto enter tour 1 | "
              "win dropBalloons tour | status 1 | settings myselfPos 2500,7500");
}

TEST_F(CRoomGroupTest, AnotherGroupMovingInTheRoomKeepsTheOwnPosition)
{
    enterWith("", 0);
    addToRoom(groupRecord({.id = 30, .name = "tour", .members = {{31, "t1"}}}));
    log.take();
    feed(op(30, 6, WireWriter().u32(2).u8(2).u16(100).u16(200).u16(1).u8(0).take()));
    // Compared with the own tour there is no settings line and no entering: the local member
    // stands in the room and has no part in this group.
    EXPECT_EQ(log.take(),
              "people refresh tour | win moveTo tour p100,200 | win dropBalloons tour | status 1");
}

TEST_F(CRoomGroupTest, TheLeaderMovesItsTourIntoTheRoomOrTheList)
{
    enterWith("", 0);
    leadTour();
    auto* tour = group<CTourGroup>(30);
    // Operation 6 on the group: container, locator, tag 1.
    EXPECT_EQ(tour->RequestMove(ZxLocator::ofPair(2500, 7500)), 0u);
    EXPECT_EQ(log.take(), "status 0");
    // Group 30 (1e), operation 6 and container 2, then locator kind 2 with 2500 (09 c4) and 7500
    // (1d 4c), the tag 1 and a closing zero byte.
    EXPECT_EQ(opSent(), "00 00 00 1e 00 06 00 00 00 02 02 09 c4 1d 4c 00 01 00");
    EXPECT_EQ(tour->RequestMoveToList(), 0u);
    EXPECT_EQ(log.take(), "status 0");
    // The list is container 3, and its locator is the single byte 00, so the tag follows at once.
    EXPECT_EQ(opSent(), "00 00 00 1e 00 06 00 00 00 03 00 00 01 00");
}

TEST_F(CRoomGroupTest, DissolvingTheOwnGroupInAnAuditoriumSendsTheLocalMemberToTheList)
{
    enterWith("", 0);
    makeAuditorium();
    addToRoom(groupRecord({.id = 30, .name = "tour", .members = {{31, "t1"}, {32, "t2"}}}));
    // The local member comes third, after t1 and t2, and so is one of those left over when the
    // tour breaks up.
    moveInto(100, 30, 3);
    log.take();
    sent.clear();
    // Only t1, the first member, is removed, not the tour; the group dissolves as a result of
    // that.
    feed(op(31, 5, WireWriter().str("gone").take()));
    // The breakup is announced and the window hidden before the remaining members move out, t2
    // from position 2 and the local member from 3. The window is destroyed only once both are
    // gone.
    EXPECT_EQ(log.take(),
              "t1 leaving 'gone' | auto break tour | people state tour | win show tour 0 | status 1 | "
              "myself reposition | t2 moved tour n2 0 | me moved tour n3 0 | chat closePage tour | "
              "win detachMenus tour | win reparentOwn tour | win destroy tour");
    // Operation 8: enter list1 (3).
    EXPECT_EQ(opSent(), "00 00 00 64 00 08 00 00 00 03 00 01");
}

TEST_F(CRoomGroupTest, ARefusedGroupMoveTellsWhyByCode)
{
    enterWith("", 0);
    addToRoom(groupRecord({.id = 30, .name = "tour"}));
    addToRoom(groupRecord({.type = 0x206, .id = 40, .name = "table", .limit = 4}));
    addToRoom(groupRecord({.type = 0x206, .id = 41, .name = "other table", .limit = 4}));
    addToRoom(groupRecord({.type = 0x202, .id = 50, .name = "pair", .limit = 2}));
    log.take();
    struct Case
    {
        uint32_t group;
        uint32_t code;
        uint32_t target; // 0: none given
        bool auditorium;
        const char* expected;
    };
    // The wording depends on the group as well as the code. A full target is called a game only
    // when a table moves to another table; a tour says "Tour is full" even then. The stage text
    // for 308 needs both an auditorium and the room as target. Code 307 posts a message for a tour
    // but is an internal error for a table, and 301 shows nothing.
    const Case cases[] = {
        {30, 107, 2, false,
         "box 'Can not join ' 'Guests are not allowed to perform this operation in this community.'"},
        {30, 301, 2, false, ""},
        {30, 302, 41, false, "box 'Can not join tour' 'Tour is full.'"},
        {30, 307, 2, false, "chat post 0x502"},
        {30, 308, 2, true, "box '' 'Can not enter the auditorium stage.'"},
        {30, 308, 2, false, "box '' 'Sorry, no one is allowed to enter this room, but you can observe.'"},
        {30, 308, 41, true, "box '' 'Sorry, no one is allowed to enter this room, but you can observe.'"},
        {30, 305, 2, false, "box 'Can not join ' 'Internal error'"},
        {40, 107, 2, false,
         "box 'Can not join room' 'Guests are not allowed to perform this operation in this community.'"},
        {40, 301, 2, false, ""},
        {40, 302, 0, false, "box 'Can not join tour' 'Tour is full.'"},
        {40, 302, 41, false, "box 'Can not join game' 'Game is full.'"},
        {40, 302, 30, false, "box 'Can not join tour' 'Tour is full.'"},
        {40, 307, 2, false, "box 'Can not join room' 'Internal error'"},
        {40, 308, 2, true, "box '' 'Can not enter the auditorium stage.'"},
        {40, 311, 41, false, "box 'Can not join game' 'Internal error'"},
    };
    for (const auto& c : cases) {
        // The place type is set for each case, since it would otherwise stay as the case before
        // left it.
        place->setType(c.auditorium ? 0x801 : 0x802);
        // A refusal may come without a target, which reaches the group as null; a table then falls
        // back to the tour wording, as the case with target 0 shows.
        group(c.group)->moveRefused(c.code, c.target ? find(c.target) : nullptr, 1);
        // "status 1" comes with every code, even one that shows no box; the separator is added
        // only when something follows it.
        std::string expected = std::string("status 1") + (*c.expected ? " | " : "") + c.expected;
        EXPECT_EQ(log.take(), expected) << c.group << " " << c.code << " " << c.target;
    }
    // A one-on-one conversation keeps the library's silence.
    group(50)->moveRefused(302, find(2), 1);
    // Not even the status line appears, unlike for the tours and tables above.
    EXPECT_EQ(log.take(), "");
}

} // namespace
} // namespace grouptest
