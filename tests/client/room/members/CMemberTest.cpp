// Other members of a place: entering, leaving and moving, the one-at-a-time picture fetch,
// changes, pairing, and the duplicate avatar a game control asks for.

#include "tests/client/room/members/MemberSceneKit.h"

#include "platform/user/wm/WinUserWm.h"

#include <gtest/gtest.h>

namespace {

using namespace membertest;
using placetest::WireWriter;

// Each test feeds operations to the scene and compares the text of effects(), which holds what
// happened since the previous call, in order. That is why a bare effects() follows the setup in
// many tests: it throws away what the setup recorded. The sent list is separate and keeps growing
// through effects(), so its counts run from the start of the test unless it is cleared.
class CMemberTest : public MemberScene
{
public:
    // Operation 10 in its partner form: the element pairs with the partner in group 30 "pair".
    std::string pairOp(uint32_t element, uint32_t partner)
    {
        // The partner's number is the last field written, and the element that starts the pairing
        // is the one op() addresses. The field order must match the partner form that the crowd
        // test below writes out by hand with its own group numbers.
        WireWriter w;
        placetest::infoBytes(w, "pair").u16(2).u16(7).u16(0x202).u32(30).u16(1).u8(1).u32(partner);
        return op(element, 10, w.take());
    }
};

// The parent decides the window: members added under element 2 appear in the view, those under
// group 20 in the table. Starting e's fetch records fetchFlag 0, and while the flag is down f and
// g, which also have pictures, add nothing to the sent list.
TEST_F(CMemberTest, EnteringPicksTheParentWindowAndFetchesPicturesOneAtATime)
{
    enterRoom();
    addMember(2, 15, "e", 0, true);
    EXPECT_EQ(effects(), "auto enterRoom e 1 | people add e | win+ e main in view | show e 1 | fetchFlag 0");
    EXPECT_EQ(sent.size(), 1u) << "e's details asked for";
    addMember(2, 16, "f", 0, true);
    addMember(20, 17, "g", 3, true);
    EXPECT_EQ(effects(), "auto enterRoom f 1 | people add f | win+ f main in view | show f 1 | "
                         "auto enterRoom g 1 | people add g | win+ g main in table | show g 1");
    EXPECT_EQ(sent.size(), 1u) << "one request at a time";

    // The answer ends the fetch even though "pic" is no image: nextPicture is still recorded, so
    // one bad picture does not hold up the others. The scene only notes nextPicture, which is why
    // the sent count is still 1 further down.
    feed(op(15, 21, WireWriter().u16(1).blob("pic").take()));
    EXPECT_EQ(effects(), "repaint e | auto face e | identityWindow e | nextPicture");
    EXPECT_EQ(member(15)->info()->pictureData()->length(), 0u) << "bytes that do not decode go too";

    // A member without a picture on the server costs no request.
    fx.place.fetchFlag = 1;
    // The flag was raised just before, so a fetch could start here. No fetchFlag 0 among the
    // effects and an unchanged count show that h did not start one.
    addMember(2, 18, "h");
    EXPECT_EQ(effects(), "auto enterRoom h 1 | people add h | win+ h main in view | show h 1");
    EXPECT_EQ(sent.size(), 1u);
}

// The GIF holds zero bytes, so its length of 35 is passed explicitly; without it the string would
// end at the first zero, after 7 characters.
TEST_F(CMemberTest, DetailsKeepTheDecodedPictureAndDropTheBytesButNotTheOwnFaces)
{
    // The smallest GIF: one white pixel.
    const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff\x2c\x00\x00\x00"
                          "\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                          35);
    enterRoom();
    addMember(2, 15, "e", 0, true);
    feed(op(15, 21, WireWriter().u16(1).blob(gif).take()));
    const auto* picture = dynamic_cast<const CPictureAttr*>(member(15)->info()->pictureData());
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->GetPicture(), nullptr);
    // A length of zero beside a non-null picture means the raw bytes were released after decoding,
    // not that nothing arrived.
    EXPECT_EQ(picture->length(), 0u);

    // The local member's face goes to the server again at the next sign-on: its bytes stay.
    self()->info()->setPicturePresent(1);
    // Element 100 is the local member, so this is the same answer e got, and only the owner
    // differs.
    feed(op(100, 21, WireWriter().u16(1).blob(gif).take()));
    const auto* own = dynamic_cast<const CPictureAttr*>(self()->info()->pictureData());
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->GetPicture(), nullptr);
    EXPECT_EQ(own->length(), 35u);
}

TEST_F(CMemberTest, AMemberLeavingWithItsPictureOutstandingKeepsTheFetchGoing)
{
    enterRoom();
    addMember(2, 15, "e", 0, true);
    effects();
    // The member goes before operation 21 has answered its request. No answer can end that fetch
    // any more, so the departure itself has to record nextPicture, here between the leaveRoom
    // notice and the end of the window.
    feed(op(15, 5, WireWriter().str("gone").take()));
    EXPECT_EQ(effects(), "show e 0 | people remove e | auto leaveRoom e | nextPicture | win- e");
}

// The myPlace hook decides which group counts as the local user's. A departure from that group is
// announced as leaveGroup in place of leaveRoom.
TEST_F(CMemberTest, LeavingAdvisesByWhereTheMemberStood)
{
    enterRoom();
    // In an auditorium the stage part of the people list is redrawn after a member goes, but
    // only while the local user sits in a row.
    fx.place.auditorium = true;
    // The local user's group holds g: joining and leaving it are group notices.
    fx.place.myPlace = [this]() -> ZxElement* { return find(20); };
    addMember(20, 17, "g", 3);
    EXPECT_EQ(effects(), "auto enterRoom g 1 | people add g | win+ g main in table | show g 1 | auto joinGroup g table");
    feed(op(17, 5, WireWriter().str("").take()));
    EXPECT_EQ(effects(), "show g 0 | people remove g | auto leaveGroup g table | win- g");

    // A member of the local user's auditorium row leaves an empty seat.
    seatMeInRow(40, "row40", 1);
    fx.place.myPlace = [this]() -> ZxElement* { return place->myself()->parent(); };
    // The hook now follows the local member's parent, which is row 40. The seat number 4 given
    // here comes back in emptySeat row40 4 when h leaves. The auditorium flag was already set when
    // g left, yet redrawStage appears only now that the local user sits in a row.
    addMember(40, 18, "h", 4);
    EXPECT_EQ(lastError(), "");
    EXPECT_EQ(effects(), "people add h | win+ h main in row40 | show h 1 | auto joinGroup h row40");
    feed(op(18, 5, WireWriter().str("").take()));
    EXPECT_EQ(effects(),
              "show h 0 | emptySeat row40 4 | people remove h | auto leaveGroup h row40 | win- h | people redrawStage");
}

TEST_F(CMemberTest, MembersDroppedByAResetOnlyLoseTheirWindows)
{
    enterRoom();
    addMember(2, 15, "e", 0, true);
    addMember(2, 16, "f");
    effects();
    // Entering again replaces the whole content, so there are no show, people or automation
    // effects for each member as there would be on leaving. The single nextPicture comes from e,
    // whose request was still open; f had no picture.
    enterStandardRoom();
    EXPECT_EQ(effects(), "nextPicture | win- e | win- f");
}

// The same member makes four moves, and myPlace is changed between them. Moving to or from group
// 20 gives a group notice only while that group is the local user's, so the first move has none
// and the next two have leaveGroup and joinGroup.
TEST_F(CMemberTest, AnotherMemberMoving)
{
    enterRoom();
    addMember(2, 15, "e");
    effects();
    move(15, 20, ZxLocator::ofNumber(3));
    EXPECT_EQ(effects(), "people refresh e | show e 1");
    fx.place.myPlace = [this]() -> ZxElement* { return find(20); };
    move(15, 2, ZxLocator::ofPair(10, 20));
    EXPECT_EQ(effects(), "people refresh e | show e 1 | auto leaveGroup e table");
    move(15, 20, ZxLocator::ofNumber(3));
    EXPECT_EQ(effects(), "people refresh e | show e 1 | auto joinGroup e table");
    fx.place.myPlace = [this]() -> ZxElement* { return place->list0(); };
    // A move to element 3 ends as a departure does, with the member taken off the people list and
    // its window ended, but a refresh and hideAndReady come first.
    move(15, 3, ZxLocator());
    EXPECT_EQ(effects(), "people refresh e | hideAndReady e | show e 0 | people remove e | auto leaveRoom e | "
                         "win- e");
}

TEST_F(CMemberTest, ChangesReachTheWindowThePeopleListAndAutomation)
{
    enterRoom();
    addMember(2, 15, "e");
    effects();
    struct Case
    {
        const char* what;
        uint16_t opcode;
        std::string body;
        const char* effects;
    };
    const Case cases[] = {
        {"attribute set", 19, WireWriter().u8(0).u16(4).str("x").take(), "repaint e"},
        {"attribute removed", 20, WireWriter().u16(4).take(), "repaint e"},
        {"identity", 23, WireWriter().str("R").str("L").str("E").take(), "repaint e | people redraw | auto identity e"},
        {"may not speak", 24, WireWriter().u16(2).take(), "muted e 1"},
        {"may speak again", 24, WireWriter().u16(0).take(), ""},
        {"typing", 15, WireWriter().u32(2).take(), "indicator e 1"},
        {"typing ends", 16, "", "indicator e 0"},
        {"privileged error 4", 27, WireWriter().u16(4).take(),
         "box 'Super User Error' 'You are not authorized to perform this operation in this community.'"},
        {"privileged error 3", 27, WireWriter().u16(3).take(), "box 'Internal error' ''"},
        {"new picture", 22, WireWriter().u8(1).u8(1).take(), "repaint e"},
    };
    // The cases run in order on one member and build on each other: "may speak again" follows the
    // mute, and "typing ends" follows the typing.
    for (const Case& c : cases) {
        feed(op(15, c.opcode, c.body));
        EXPECT_EQ(effects(), c.effects) << c.what;
    }
    // e was added without a picture, so the one request over all the cases comes from the last of
    // them.
    EXPECT_EQ(sent.size(), 1u) << "the new picture is asked for";
}

TEST_F(CMemberTest, PairingWithTheLocalUserOpensTheConversationUnlessRefused)
{
    struct Case
    {
        const char* what;
        bool antiPair;
        bool ignored;
        const char* effects;
    };
    const Case cases[] = {
        {"welcome", false, false,
         "groupWindow pair | place e 1 | place me 1 | people founded e | people refresh e | people refresh me | "
         "conversationPage pair 'e' | auto start1on1 e pair"},
        {"AntiPair", true, false,
         "groupWindow pair | place e 1 | place me 1 | people founded e | people refresh e | people refresh me | "
         "statusPicture 0"},
        {"ignored starter", false, true,
         "groupWindow pair | place e 1 | place me 1 | people founded e | people refresh e | people refresh me | "
         "statusPicture 0"},
    };
    signOn();
    // The hooks outlive a case, so each round enters the room anew, adds e again, clears the sent
    // list and sets both refusal switches afresh.
    for (const Case& c : cases) {
        enterStandardRoom();
        addMember(2, 15, "e");
        sent.clear();
        effects();
        fx.place.antiPair = c.antiPair;
        fx.place.ignored.clear();
        if (c.ignored)
            fx.place.ignored.insert("e");
        // A refusal comes after the pair is formed: the effects match the welcome case up to the
        // last refresh, and only then does statusPicture 0 replace the conversation page. The
        // bytes then sent start with 00 00 00 64, the local member's 100, and 0f a0 17 70 in them
        // are 4000 and 6000.
        feed(pairOp(15, 100));
        EXPECT_EQ(effects(), c.effects) << c.what;
        // Refused at once: the local user asks to stand where its window is.
        EXPECT_EQ(opSent(), c.antiPair || c.ignored ? "00 00 00 64 00 06 00 00 00 02 02 0f a0 17 70 00 01 00"
                                                    : "(nothing)")
            << c.what;
    }
}

TEST_F(CMemberTest, ThePairWindowThatCannotBeMadeEndsThePairing)
{
    enterRoom();
    addMember(2, 15, "e");
    effects();
    // With the window refused, the attempt is the only effect: nobody is placed, the people list
    // is untouched and no conversation starts.
    fx.groups.failWindow = true;
    feed(pairOp(15, 100));
    EXPECT_EQ(effects(), "groupWindow pair");
}

TEST_F(CMemberTest, TheDuplicateAvatarOnAGameBoard)
{
    enterRoom();
    addMember(20, 15, "e", 3);
    effects();
    member(15)->MoveWindow(1, 2, 3, 4);
    EXPECT_EQ(effects(), "") << "no copy yet";
    // The handle 0x77 shows up as 119 in the effects. Another member's copy is made as "drag", the
    // local member's further down as "fixed".
    member(15)->CreateWindow(reinterpret_cast<win::HWND>(0x77));
    EXPECT_EQ(effects(), "win+ e' copy in 119 drag");

    constexpr unsigned base = win::SWP_NOZORDER | win::SWP_NOACTIVATE;
    struct Case
    {
        int16_t x, y, cx, cy;
        unsigned flags;
    };
    const Case cases[] = {
        {10, 20, 40, 50, base},
        {-1, -1, 40, 50, base | win::SWP_NOMOVE},
        {10, 20, -1, -1, base | win::SWP_NOSIZE},
        {-1, 20, 40, -1, base | win::SWP_NOMOVE | win::SWP_NOSIZE},
    };
    // A -1 in either half of a pair cancels the whole pair: x or y sets SWP_NOMOVE, cx or cy sets
    // SWP_NOSIZE. The last case has one -1 in each pair and so gets both flags, while the numbers
    // themselves are passed on unchanged.
    for (const Case& c : cases) {
        member(15)->MoveWindow(c.x, c.y, c.cx, c.cy);
        EXPECT_EQ(effects(), "dropBalloons e' | setWindowPos e' " + std::to_string(c.x) + "," + std::to_string(c.y) +
                                 " " + std::to_string(c.cx) + "x" + std::to_string(c.cy) + " flags " +
                                 std::to_string(c.flags));
    }

    // While the table shows the game window, the copy stands for the member.
    fx.groups.gameWindowShown.insert(group(20));
    feed(op(15, 15, WireWriter().u32(2).take()));
    EXPECT_EQ(effects(), "indicator e' 1");

    // Group 20 still counts as showing the game window after this, so it is the loss of the copy
    // alone that sends the next indicator back to the main window.
    member(15)->DestroyWindow();
    EXPECT_EQ(effects(), "win- e'");
    feed(op(15, 16));
    EXPECT_EQ(effects(), "indicator e 0") << "back to the main window";

    // A copy still there when the member goes is ended with it.
    member(15)->CreateWindow(reinterpret_cast<win::HWND>(0x77));
    self()->CreateWindow(reinterpret_cast<win::HWND>(0x78));
    EXPECT_EQ(effects(), "win+ e' copy in 119 drag | win+ me' copy in 120 fixed");
    // The main window ends before the copy, and the local member's copy is not touched by e's
    // departure.
    feed(op(15, 5, WireWriter().str("").take()));
    EXPECT_EQ(effects(), "show e 0 | people remove e | auto leaveRoom e | win- e | win- e'");
    self()->DestroyWindow();
    EXPECT_EQ(effects(), "win- me'");
}

} // namespace

namespace {

// Many members coming, pairing, forming tours and going, then a disconnect: every window ends
// with its member (the fixture counts the windows alive).
TEST_F(CMemberTest, ACrowdLeavesNoWindowBehind)
{
    signOn();
    enter(standardRoom(), 3, 1000);
    uint32_t groupId = 5000;
    for (uint32_t i = 0; i < 200; ++i) {
        // Member numbers run from 1000 to 1199 and group numbers start at 5000, so they cannot
        // meet each other or the local member's 100.
        const uint32_t id = 1000 + i;
        addMember(2, id, "m" + std::to_string(i), 0, i % 3 == 0);
        if (i % 10 == 9) {
            // The member pairs with the one before it; the pair dissolves when one leaves.
            WireWriter w;
            placetest::infoBytes(w, "pair").u16(2).u16(3).u16(0x202).u32(groupId++).u16(1).u8(1).u32(id - 1);
            feed(op(id, 10, w.take()));
            feed(op(id, 5, WireWriter().str("").take()));
        } else if (i % 10 == 5) {
            // A tour around the member, joined by the one before it.
            WireWriter w;
            placetest::infoBytes(w, "tour").u16(11).u16(5).u16(0x201).u32(groupId).u16(0).u8(0).u8(2).u16(9).u16(9);
            feed(op(id, 10, w.take()));
            // The group number advances only here, after the tour was made with it, so the member
            // before joins that same tour. In the first ten, 1005 opens tour 5000 and 1004 joins
            // it, 1005 leaves at i = 7, and 1009 pairs in group 5001 and leaves.
            move(id - 1, groupId++, ZxLocator::ofNumber(2));
        } else if (i % 10 == 7) {
            feed(op(id - 2, 5, WireWriter().str("").take()));
        }
        // Checked in every round, so that a rejected operation stops the test at its own i instead
        // of showing up later as a wrong window count.
        ASSERT_EQ(lastError(), "") << i;
    }
    effects();
    // Two of every ten members have left, so 160 of the 200 remain. The loose bound only proves
    // that there are many windows for the disconnect to end.
    EXPECT_GT(fx.windows.live(), 100u);
    place->leave();
    EXPECT_EQ(fx.windows.live(), 1u) << "only the local member's own window";
}

} // namespace
