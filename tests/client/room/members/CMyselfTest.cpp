// The local member: its own moves, the speaking right of an auditorium row, refused requests,
// messages and alerts to it, the groups it owns, is ejected from or sent back from, and the
// requests it makes, with their operation bytes written out literally.

#include "client/room/members/SpeakingRows.h"
#include "tests/client/room/members/MemberSceneKit.h"

#include "lib/zx/ZxAttribute.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroupInfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

using namespace membertest;
using placetest::WireWriter;

// The tests feed server operations as bytes or call the local member directly, then compare the
// text log of the fakes. Taking the log empties it, so a bare effects() call discards what the
// setup caused, and the next expectation covers only what came after it.
class CMyselfTest : public MemberScene
{
public:
    // The local member back in the room at (5000, 5000) without events, the row it sat in kept.
    void backToTheRoom()
    {
        // The tree is edited by hand in place of feeding operation 6: detach, set the locator,
        // attach, the same order seatMeInRow uses. The locator is a pair because places in the
        // room are coordinates, while seats are numbers.
        place->myself()->parent()->removeChild(place->myself());
        place->myself()->setLocator(ZxLocator::ofPair(5000, 5000));
        place->list0()->addChild(place->myself());
        // Drops whatever the tree edits logged, so that the caller's next expectation starts from
        // an empty log.
        effects();
    }
    // Operation 10 in its locator form: the element's new group.
    std::string groupAt(uint32_t element, uint16_t type, uint32_t groupId, const std::string& name,
                        uint16_t seats, uint16_t tag, uint16_t x, uint16_t y)
    {
        WireWriter w;
        // After the info come the seat count and the flags. The 4 is the flag that dissolves the
        // group when its owner leaves. The 2 before x and y marks the pair form of the locator, as
        // in move().
        placetest::infoBytes(w, name).u16(seats).u16(4).u16(type).u32(groupId).u16(tag).u8(0).u8(2).u16(x).u16(y);
        return op(element, 10, w.take());
    }
};

// The steps form a chain: each starts where the one before left the member, so reordering them
// changes the expected logs. The position is saved only by the two steps that end at a pair in
// container 2. Taking a seat or going to container 3 saves nothing.
TEST_F(CMyselfTest, OwnMovesOpenAndClosePagesAndKeepTheRoomPosition)
{
    enterRoom();
    struct Step
    {
        const char* what;
        uint32_t container;
        ZxLocator to;
        const char* effects;
    };
    // Coming from container 3 logs "enterRoom", while a move inside the room logs "move" with the
    // coordinates. Leaving the table closes its page before the leaveGroup event, and only then
    // releases the game window and the game.
    const Step steps[] = {
        {"within the room", 2, ZxLocator::ofPair(3000, 4000),
         "place me 1 | statusPicture 1 | auto move 3000,4000 | people refresh me | save MyselfPos 3000,4000"},
        {"room to the game table", 20, ZxLocator::ofNumber(3),
         "place me 1 | statusPicture 1 | gamePage table | auto joinGroup me table | people refresh me"},
        {"table to the second container", 3, ZxLocator(),
         "closePage table | auto leaveGroup me table | releaseGameWindow table | game release table | dropGameView | "
         "show me 0 | statusPicture 1 | auto leaveRoom me | people refresh me"},
        {"second container into the room", 2, ZxLocator::ofPair(100, 200),
         "place me 1 | auto enterRoom me 1 | people refresh me | save MyselfPos 100,200"},
    };
    for (const Step& s : steps) {
        move(100, s.container, s.to);
        EXPECT_EQ(effects(), s.effects) << s.what;
    }
    // The values of the last step, 100 and 200, have replaced the 3000 and 4000 saved by the
    // first.
    EXPECT_EQ(fx.place.myselfX, 100);
    EXPECT_EQ(fx.place.myselfY, 200);
}

TEST_F(CMyselfTest, ADissolvingTableMovesTheLocalMemberOutWithTagZero)
{
    enterRoom();
    move(100, 20, ZxLocator::ofNumber(3));
    effects();
    // The owner leaves for good: the table dissolves into the room, d and the local member with it.
    feed(op(13, 5, WireWriter().str("").take()));
    // The single frame about c causes all of this. First c is removed, then d leaves the table,
    // and the local member comes last with its page and game released. Unlike an operation 6 into
    // the room, this way back logs neither "enterRoom" nor a saved position.
    EXPECT_EQ(effects(), "people remove c | auto leaveGroup c table | people refresh d | auto leaveGroup d table | closePage table | auto leaveGroup me table | releaseGameWindow table | game release table | "
                         "dropGameView | place me 1 | statusPicture 1 | people refresh me");
    EXPECT_EQ(place->myself()->parent(), place->list0());
}

TEST_F(CMyselfTest, AnAuditoriumRowGivesTheSpeakingRightByTheStageList)
{
    enterRoom();
    fx.place.auditorium = true;
    fx.place.showMyRow = true;
    // Operation 19 sets attribute 22 of container 2 to the list of rows that may speak. The blanks
    // at both ends matter, since SpeakingRowsName finds row 40 only as a number with a blank on
    // either side.
    feed(op(2, 19, WireWriter().u8(0).u16(22).str(" 40 15 ").take()));
    effects();
    // Into row 40 from the room: the stage page closes, the row's page and window open.
    seatMeInRow(40, "row40", 1);
    // Row 40 has to exist under the second container before the move names it. Seating the member
    // there and taking it out again leaves the row in the tree with the member back in the room.
    backToTheRoom();
    move(100, 40, ZxLocator::ofNumber(4));
    // The stage page closes before the row's page opens, and the invitation to speak comes last,
    // after the member is in its new place.
    EXPECT_EQ(effects(), "seatMap refresh | place me 1 | statusPicture 1 | closePage list0 | rowPage row40 | "
                         "groupWindow row40 | place me 1 | people refresh me | "
                         "infoBox 'The host is inviting you to speak to the auditorium.'");
    EXPECT_EQ(self()->MaySpeak(), 1);

    // Back into the room: the row is left, its window hidden, the stage page opened, the right gone.
    move(100, 2, ZxLocator::ofPair(500, 600));
    EXPECT_EQ(effects(), "seatMap refresh | closePage row40 | showRow row40 0 | place me 1 | auto enterRoom me 1 | "
                         "stagePage list0 | people refresh me | save MyselfPos 500,600");
    // Attribute 22 still lists row 40 at this point. The right goes because the member no longer
    // sits in a listed row, not because the list changed.
    EXPECT_EQ(self()->MaySpeak(), 0);
}

// The row number must have a blank on both sides. Without that rule row 1 would be found inside "
// 12 15 ". It also means that a list lacking its outer blank loses its first or last row: "12 15 "
// does not name 12, and " 12 15" does not name 15.
TEST(SpeakingRows, TheListNamesARowOnlyBetweenBlanks)
{
    struct Case
    {
        const char* rows;
        uint32_t row;
        bool named;
    };
    const Case cases[] = {
        {" 12 15 ", 12, true}, {" 12 15 ", 15, true}, {" 12 15 ", 1, false},
        {"12 15 ", 12, false}, {" 12 15", 15, false}, {"", 12, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpeakingRowsName(c.rows, c.row), c.named) << "'" << c.rows << "' " << c.row;
}

// moveRefused is called directly with a code and the container that was asked for. The same code
// can read differently by container and by the auditorium flag: 308 speaks of the stage in an
// auditorium and of a room that can only be observed elsewhere.
TEST_F(CMyselfTest, RefusedMovesFollowTheirTable)
{
    enterRoom();
    effects();
    struct Case
    {
        uint32_t code;
        const char* target; // "none", "room", "game", "tour", "row"
        bool auditorium;
        const char* effects;
    };
    // Code 302 takes its wording from the container. A missing container counts as a row, so
    // "none" and "row" give the same text and both open the seat map. Code 301 only restores the
    // status picture, 307 posts a message and shows no box, and 305 falls back to "Internal error"
    // under the title for a game.
    const Case cases[] = {
        {107, "room", false, "statusPicture 1 | box '' 'As a guest you are not allowed to enter the room.'"},
        {301, "room", false, "statusPicture 1"},
        {302, "none", false,
         "statusPicture 1 | seatMap open | auto moveError '&Row is full.' | box 'Can not join row' '&Row is full.'"},
        {302, "row", true,
         "statusPicture 1 | seatMap open | auto moveError '&Row is full.' | box 'Can not join row' '&Row is full.'"},
        {302, "game", false,
         "statusPicture 1 | auto moveError 'Game is full.' | box 'Can not join game' 'Game is full.'"},
        {302, "tour", false,
         "statusPicture 1 | auto moveError 'Tour is full.' | box 'Can not join tour' 'Tour is full.'"},
        {307, "room", false, "statusPicture 1 | post 0x502 | auto moveError 'Internal error'"},
        {308, "room", true, "statusPicture 1 | box '' 'Can not enter the auditorium stage.'"},
        {308, "room", false,
         "statusPicture 1 | box '' 'Sorry, no one is allowed to enter this room, but you can observe.'"},
        {310, "game", false, "statusPicture 1 | box '' 'This seat is already occupied.' | seatMap clear"},
        {311, "none", true, "statusPicture 1 | box '' 'The auditorium is full.'"},
        {305, "game", false,
         "statusPicture 1 | auto moveError 'Internal error' | box 'Can not join game' 'Internal error'"},
    };
    for (const Case& c : cases) {
        fx.place.auditorium = c.auditorium;
        std::string target = c.target;
        // Tour 30 is made once, when a case first asks for it. Its own log is dropped, or it would
        // stand in front of the refusal being checked.
        if (target == "tour" && !find(30)) {
            feed(groupAt(11, 0x201, 30, "tour", 11, 0, 100, 100));
            effects();
        }
        if (target == "row" && !find(40)) {
            // A row of the second container that the local member sat in before.
            seatMeInRow(40, "row40", 1);
            // The member returns to the room so that this refusal too meets it there, while row 40
            // stays in the tree for find(40).
            backToTheRoom();
        }
        // "none" ends as a null container, which moveRefused has to accept: cases 302 and 311 pass
        // it.
        ZxElement* container = target == "room" ? static_cast<ZxElement*>(place->list0())
                               : target == "game" ? find(20)
                               : target == "tour" ? find(30)
                               : target == "row"  ? find(40)
                                                  : nullptr;
        self()->moveRefused(c.code, container, 1);
        EXPECT_EQ(effects(), c.effects) << c.code << " " << c.target;
    }
}

// The box title depends on both code and type. The types are decimal here: 513, 514 and 518 are
// the 0x201, 0x202 and 0x206 of the wire. Code 107 names the kind of group in its title, 402 only
// restores the status picture, and the unlisted 999 gives the general "Internal error".
TEST_F(CMyselfTest, RefusedGroupRequestsFollowTheirTable)
{
    enterRoom();
    struct Case
    {
        uint16_t code;
        uint32_t type;
        const char* effects;
    };
    const Case cases[] = {
        {107, 514,
         "statusPicture 1 | auto groupError 'Guests are not allowed to perform this operation in this community.' | "
         "box 'Unable to start one_on_one' 'Guests are not allowed to perform this operation in this community.'"},
        {107, 513,
         "statusPicture 1 | auto groupError 'Guests are not allowed to perform this operation in this community.' | "
         "box 'Unable to start Tour or Game' 'Guests are not allowed to perform this operation in this "
         "community.'"},
        {401, 514, "statusPicture 1 | auto groupError 'Partner left.' | box 'Unable to start conversation' 'Partner left.'"},
        {402, 514, "statusPicture 1"},
        {403, 514,
         "statusPicture 1 | auto groupError 'Partner is leading a  tour.' | "
         "box 'Unable to start conversation' 'Partner is leading a  tour.'"},
        {404, 513,
         "statusPicture 1 | auto groupError 'You are leading the tour.' | "
         "box 'Unable to start tour' 'You are leading the tour.'"},
        {999, 518, "statusPicture 1 | auto groupError 'Internal error' | box 'Unable to start group' 'Internal error'"},
    };
    for (const Case& c : cases) {
        self()->groupRequestFailed(c.code, c.type, 1);
        EXPECT_EQ(effects(), c.effects) << c.code;
    }
    // Through the wire: a partner that owns its group is refused by the library itself.
    EXPECT_EQ(static_cast<CMember*>(find(13))->RequestOneOnOne(), 0u);
    // This is the log of the row with 404 and 513 above, produced within the call, as no frame is
    // fed in between. The request still returned 0, so a caller can't tell a refusal from the
    // result.
    EXPECT_EQ(effects(), "statusPicture 1 | auto groupError 'You are leading the tour.' | "
                         "box 'Unable to start tour' 'You are leading the tour.'");
}

TEST_F(CMyselfTest, BarredAvatarAndPrivilegedErrors)
{
    enterRoom();
    // The library refuses a new picture while the avatar is barred (flag 0x0004).
    self()->flags() = ZxMemberFlags(0x0004);
    // The result is 0 although the picture is refused, so the box is the only sign of it. The
    // expected log holds the two boxes in the order of the two calls, the second being the general
    // one for code 3.
    EXPECT_EQ(self()->setFace(new TmblBuffer), 0u);
    self()->faceRefused(3);
    EXPECT_EQ(effects(), "box '' 'Your avatar has been blocked. You can not change it now.' | box '' 'Internal error'");
}

TEST_F(CMyselfTest, MessagesAndAlertsToTheLocalUser)
{
    enterRoom();
    addMember(2, 15, "e");
    effects();
    // Element 15 is the sender and 100 the local member. The number after the text chooses the
    // handling: 5 gives a chat line and a "say" event, 0 only a "send" event, and 6 nothing. The 2
    // logged after 'hi' is the length of the blob "ab", as the empty blob of the next message logs
    // 0.
    feed(op(15, 17, WireWriter().u32(100).u16(5).str("hi").blob("ab").take()));
    EXPECT_EQ(effects(), "chatLine 100 e 'hi' | auto say 15 e 'hi' 2 4");
    feed(op(15, 17, WireWriter().u32(100).u16(0).str("cmd").blob("").take()));
    EXPECT_EQ(effects(), "auto send 15 e 'cmd' 0 4");
    feed(op(15, 17, WireWriter().u32(100).u16(6).str("other").blob("").take()));
    EXPECT_EQ(effects(), "");

    feed(op(15, 18, WireWriter().u32(100).take()));
    EXPECT_EQ(effects(), "beep | status 'e alerted me' | auto alert 15 e");
    // Ignoring goes by the member's name, not its id. It silences the beep, the status text and
    // the automation event together.
    fx.place.ignored.insert("e");
    feed(op(15, 18, WireWriter().u32(100).take()));
    EXPECT_EQ(effects(), "") << "an ignored sender is silent";
}

TEST_F(CMyselfTest, OwningANewTourOpensItsPage)
{
    enterRoom();
    // The request only sends the operation and sets the status picture to 0. The group, its window
    // and its page appear when the server answers with the new group.
    ASSERT_EQ(self()->GuideTour(2, "T", ""), 0u);
    // Info (full, name, no picture, no attributes, 2 seats, dissolve when the owner leaves), type
    // 513, room container 2, tag 1, no partner, the own position.
    EXPECT_EQ(opSent(), "00 00 00 64 00 0a 01 00 01 54 00 00 00 00 00 02 00 04 02 01 00 00 00 02 00 01 00 02 13 88 "
                        "13 88");
    EXPECT_EQ(effects(), "statusPicture 0");
    // The answer comes as operation 10 on element 100, the local member, and repeats the tag 1 of
    // the request. Tours led by others are fed with tag 0 in these tests.
    feed(groupAt(100, 0x201, 30, "T", 2, 1, 5000, 5000));
    EXPECT_EQ(effects(), "groupWindow T | place me 1 | auto startGroup me T | people founded me | tourPage T | "
                         "draggable T | statusPicture 1 | tip 2");
}

TEST_F(CMyselfTest, OwningANewGameOpensTheGamePageWithoutATip)
{
    enterRoom();
    // fillGame supplies what the player would choose for the new game. Here that is only a name
    // and a seat count.
    fx.place.fillGame = [](ZxGroupInfo& info) {
        info.setName("G");
        info.setSeatCount(4);
    };
    ASSERT_EQ(self()->StartGame(), 0u);
    EXPECT_EQ(effects(), "game choose | game details | statusPicture 0");
    feed(groupAt(100, 0x206, 31, "G", 4, 1, 5000, 5000));
    // The order is that of a new tour, with gamePage in place of tourPage and without the closing
    // "tip 2".
    EXPECT_EQ(effects(), "groupWindow G | place me 1 | auto startGroup me G | people founded me | gamePage G | "
                         "draggable G | statusPicture 1");
}

TEST_F(CMyselfTest, GuidingATourTakesThePictureFromTheSettings)
{
    enterRoom();
    // The smallest GIF: one white pixel.
    const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00,
                                 0x00, 0x00, 0xff, 0xff, 0xff, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,
                                 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    fx.place.home = home.path();
    {
        // The inner block closes the stream, so the file is complete on disk before GuideTour
        // reads it.
        std::ofstream out(home.path() + "/big.gif", std::ios::binary);
        out.write(reinterpret_cast<const char*>(gif), sizeof gif);
    }
    // The first argument of GuideTour selects the setting: 11 uses picture11 and 2 uses picture2.
    // The names are relative to the home directory, where big.gif was just written.
    fx.place.picture11 = "big.gif";
    fx.place.picture2 = "missing.gif";

    // The byte check below covers 59 characters, which are 20 bytes written as two digits and a
    // blank, less the last blank (20 * 3 - 1). They reach from the element id past the length 0x23
    // = 35 to the first four bytes of the GIF.
    ASSERT_EQ(self()->GuideTour(11, "T", ""), 0u);
    EXPECT_EQ(effects(), "statusPicture 0");
    // The picture travels with the info: kind 0, present, its 35 bytes.
    EXPECT_EQ(opSent().substr(0, 59), "00 00 00 64 00 0a 01 00 01 54 00 01 00 00 00 23 47 49 46 38");

    ASSERT_EQ(self()->GuideTour(2, "T", ""), 0u);
    // A missing file doesn't stop the tour. The box appears first, then the request goes on and
    // sets the status picture as usual.
    EXPECT_EQ(effects(), "shownBox 'Unable to display the tour. File " + home.path() +
                             "/missing.gif corrupted or not found.' | statusPicture 0");
    fx.place.picture2 = "";
    ASSERT_EQ(self()->GuideTour(2, "T", ""), 0u);
    EXPECT_EQ(effects(), "statusPicture 0") << "an empty setting: no picture, no box";
}

// These calls only send and don't move the member: after the request for (100, 200), the next one
// still carries the old position, 13 88 = 5000 for each coordinate.
TEST_F(CMyselfTest, RequestsAndTheirBytes)
{
    enterRoom();
    addMember(2, 15, "e");
    effects();
    struct Case
    {
        const char* what;
        std::function<uint32_t()> request;
        uint32_t result;
        const char* effects;
        const char* bytes;
    };
    ZxGroup* table = group(20);
    // Each string starts with the element, 00 00 00 64 = 100, and the operation: 6 for a move, 0a
    // for a new group. A move continues with the container, the locator, the tag 00 01 and a zero.
    // Joining table 20 thus reads 00 00 00 14, then 01 00 00 for seat number 0. The one-on-one is
    // named "e, me" and ends with the partner's id, 0f = 15.
    const Case cases[] = {
        {"move", [&] { return self()->RequestMove(ZxLocator::ofPair(100, 200)); }, 0, "statusPicture 0",
         "00 00 00 64 00 06 00 00 00 02 02 00 64 00 c8 00 01 00"},
        {"move to the list", [&] { return self()->RequestMoveToList(); }, 0, "statusPicture 0",
         "00 00 00 64 00 06 00 00 00 03 02 13 88 13 88 00 01 00"},
        {"reposition at the window", [&] { return self()->RequestReposition(); }, 0, "statusPicture 0",
         "00 00 00 64 00 06 00 00 00 02 02 0f a0 17 70 00 01 00"},
        {"join a group", [&] { return self()->RequestJoinGroup(*table); }, 0, "statusPicture 0",
         "00 00 00 64 00 06 00 00 00 14 01 00 00 00 01 00"},
        {"one-on-one with e", [&] { return member(15)->RequestOneOnOne(); }, 0, "",
         "00 00 00 64 00 0a 01 00 05 65 2c 20 6d 65 00 00 00 00 00 02 00 07 02 02 00 00 00 02 00 01 01 00 00 00 "
         "0f"},
    };
    for (const Case& c : cases) {
        // opSent reads the last frame. Without this, a request that sent nothing would be compared
        // with the frame of the case before it.
        sent.clear();
        EXPECT_EQ(c.request(), c.result) << c.what;
        EXPECT_EQ(effects(), c.effects) << c.what;
        EXPECT_EQ(opSent(), c.bytes) << c.what;
    }
}

// Joining passes two gates: the table must carry attribute 1, and then the game must agree. The
// call returns 0 at either gate and on success, so only the log and the bytes tell the outcomes
// apart.
TEST_F(CMyselfTest, JoiningAGameNeedsItsHandleAndTheGameHost)
{
    enterRoom();
    ZxGroup* table = group(20);
    EXPECT_EQ(self()->RequestJoinGame(*table, 2), 0u);
    EXPECT_EQ(effects(), "") << "no attribute 1";
    feed(op(20, 19, WireWriter().u8(0).u16(1).str("{game}").take()));
    fx.place.gameAgrees = false;
    EXPECT_EQ(self()->RequestJoinGame(*table, 2), 0u);
    EXPECT_EQ(effects(), "game create table");
    sent.clear();
    fx.place.gameAgrees = true;
    EXPECT_EQ(self()->RequestJoinGame(*table, 2), 0u);
    EXPECT_EQ(effects(), "game create table | statusPicture 0");
    // The locator 01 00 02 is the number form with the requested seat 2, and 14 is table 20.
    EXPECT_EQ(opSent(), "00 00 00 64 00 06 00 00 00 14 01 00 02 00 01 00");
}

TEST_F(CMyselfTest, StartingAGame)
{
    enterRoom();
    fx.place.fillGame = [](ZxGroupInfo& info) {
        info.setName("G");
        info.setSeatCount(4);
        // The two flags together go out as 00 05, where a tour sends 00 04 for the owner's leaving
        // alone.
        info.setGroupFlags(kZxDissolveWhenEmpty | kZxDissolveWhenOwnerLeaves);
    };
    // Refusing the choice ends StartGame before the details are asked for, and refusing the
    // details ends it before anything is sent. Both return 0, like a started game.
    fx.place.gameAgrees = false;
    EXPECT_EQ(self()->StartGame(), 0u);
    EXPECT_EQ(effects(), "game choose");
    fx.place.gameAgrees = true;
    fx.place.detailsAgree = false;
    EXPECT_EQ(self()->StartGame(), 0u);
    EXPECT_EQ(effects(), "game choose | game details");
    fx.place.detailsAgree = true;
    sent.clear();
    EXPECT_EQ(self()->StartGame(), 0u);
    EXPECT_EQ(effects(), "game choose | game details | statusPicture 0");
    EXPECT_EQ(opSent(), "00 00 00 64 00 0a 01 00 01 47 00 00 00 00 00 04 00 05 02 06 00 00 00 02 00 01 00 02 13 88 13 88")
        << "at the own place in the room";

    // Standing at a seat number (not a place in the room), the table goes to the default position.
    addMember(2, 15, "e");
    feed(groupAt(15, 0x201, 30, "tour", 11, 0, 100, 100));
    // The member now sits at seat number 2, so its locator holds no coordinates that could place a
    // table in the room. The request below therefore carries 07 d0 = 2000 twice, still for
    // container 2.
    move(100, 30, ZxLocator::ofNumber(2));
    effects();
    sent.clear();
    EXPECT_EQ(self()->StartGame(), 0u);
    EXPECT_EQ(opSent(), "00 00 00 64 00 0a 01 00 01 47 00 00 00 00 00 04 00 05 02 06 00 00 00 02 00 01 00 02 07 d0 07 d0")
        << "at the settings' position";
}

TEST_F(CMyselfTest, EjectedFromATourAndSentBackFromTheRoom)
{
    enterRoom();
    addMember(2, 15, "e");
    feed(groupAt(15, 0x201, 30, "tour", 11, 0, 100, 100));
    move(100, 30, ZxLocator::ofNumber(2));
    effects();
    sent.clear();
    // The operation carries the pair (7, 8), but the request that follows asks for 0f a0 17 70 =
    // (4000, 6000), the same place RequestReposition sends. The tour's page is closed and the
    // group left before that request goes out.
    feed(op(100, 25, WireWriter().u32(30).u8(2).u16(7).u16(8).take()));
    EXPECT_EQ(effects(), "closePage tour | auto leaveGroup me tour | dropGameView | people refresh me | statusPicture 0 | "
                         "infoBox 'You have been removed from the tour due to inappropriate behavior, or at the "
                         "tour leader's discretion.'");
    EXPECT_EQ(opSent(), "00 00 00 64 00 06 00 00 00 02 02 0f a0 17 70 00 01 00") << "back where its window stands";

    // No answer to the request has been fed when operation 26 arrives. The member leaves the room
    // all the same, and the text shown is the one for a plain room.
    feed(op(100, 26));
    EXPECT_EQ(effects(), "show me 0 | statusPicture 1 | auto leaveRoom me | people refresh me | infoBox 'You have been removed from the "
                         "room for actions that are inappropriate for this Raruviz community. Upon reentering the "
                         "room, please refrain from such actions.'");
}

TEST_F(CMyselfTest, SentBackFromAnAuditoriumAsksForTheSecondContainer)
{
    enterRoom();
    fx.place.auditorium = true;
    sent.clear();
    feed(op(100, 26));
    // With the auditorium flag set, the same operation 26 also refreshes the seat map, closes the
    // stage page and thanks the member where a plain room gives a warning.
    EXPECT_EQ(effects(), "seatMap refresh | show me 0 | statusPicture 1 | auto leaveRoom me | closePage list0 | people refresh me | "
                         "infoBox 'Thank you for joining us today.'");
    // Operation 8 names container 3, the second container.
    EXPECT_EQ(opSent(), "00 00 00 64 00 08 00 00 00 03 00 01");
}

} // namespace
