/*
 * Follows a chat message from its arrival at a group to the balloon, the chat line and the
 * automation notice that come of it. One test sends whole messages through the room, where the
 * message kind decides which of these happen; the other calls OnChatLine directly and varies the
 * sender, the text, the attached block and the user's settings. The fixture's groups cover the
 * kinds that show balloons differently, and results are compared as recorded text in the order of
 * the calls.
 */
#include "client/room/groups/CRoomGroup.h"

#include "client/core/place/CMsgBlock.h"
#include "tests/client/room/groups/RoomGroupFixture.h"

#include <gtest/gtest.h>

namespace grouptest {
namespace {

class CRoomGroupChatTest : public RoomGroupFixture
{
public:
    // The room holds a and b, tour 30 (t1, t2), pair 40 (p1, p2) and row 50 (r1).
    void SetUp() override
    {
        RoomGroupFixture::SetUp();
        enterWith("", 0);
        addToRoom(groupRecord({.id = 30, .name = "tour", .members = {{31, "t1"}, {32, "t2"}}}));
        addToRoom(groupRecord(
            {.type = 0x202, .id = 40, .name = "pair", .limit = 2, .members = {{41, "p1"}, {42, "p2"}}}));
        addToRoom(
            groupRecord({.type = 0x207, .id = 50, .name = "row", .limit = 10, .members = {{51, "r1"}}}));
        // The only gesture the recorder can load; any other name, such as "nod", counts as not
        // found.
        rec.gestures["wave"] = "Waving";
        log.take();
    }
    // The cast is unchecked, so the id must be that of a member and not of a group.
    ZxMember* member(uint32_t id) const { return static_cast<ZxMember*>(find(id)); }
};

TEST_F(CRoomGroupChatTest, MessagesToTheGroupAreShownAndAdvised)
{
    // The local member (100) joins the tour at position 3, behind t1 and t2, so that the tour is
    // its own group when the messages come.
    moveInto(100, 30, 3);
    log.take();
    struct Case
    {
        uint16_t kind;
        const char* expected;
    };
    // Kind 5 is shown and then advised as said, kind 0 is only advised as sent, and kind 6 does
    // neither. The 2 after the text matches the two bytes of data sent along, and the 3 is the
    // target kind.
    const Case cases[] = {
        {5, "balloon view t1 23 'hi' '' | chat line #30 t1 'hi' | auto say 31 t1 'hi' 2 3 0"},
        {0, "auto send 31 t1 'hi' 2 3 0"},
        {6, ""},
    };
    for (const auto& c : cases) {
        feed(op(31, 17, WireWriter().u32(30).u16(c.kind).str("hi").blob("ab").take()));
        EXPECT_EQ(log.take(), c.expected) << c.kind;
    }
    // The room container advises with the target kind 2, a line (kind 5) after showing it.
    moveInto(100, 2);
    log.take();
    // With an empty buffer the first number becomes 0, although the text has three letters: it
    // counts the data, not the text.
    place->list0()->said(member(11), 0, "all", TmblBuffer());
    EXPECT_EQ(log.take(), "auto send 11 a 'all' 0 2 0");
    place->list0()->said(member(11), 5, "all", TmblBuffer());
    EXPECT_EQ(log.take(), "balloon view a 23 'all' '' | chat line #2 a 'all' | auto say 11 a 'all' 0 2 0");
}

TEST_F(CRoomGroupChatTest, ChatLines)
{
    std::unique_ptr<CMsgBlock> wave = MakeTextBlock("wave");
    std::unique_ptr<CMsgBlock> nod = MakeTextBlock("nod");
    // A block of type 4 suppresses the whole line, while type 1 without content is a gesture block
    // that names no gesture.
    CMsgBlock silent(4, 0, 0, nullptr);
    CMsgBlock nameless(1, 0, 0, nullptr);
    const TmblBuffer none;
    // 800 bytes is the longest text shown; one byte more and the message is dropped whole, not
    // shortened.
    const std::string longest(800, 'x');
    const std::string tooLong(801, 'x');
    struct Case
    {
        const char* what;
        uint32_t group;
        uint32_t sender;
        // Text and data are held by reference, so the strings and blocks declared above must live
        // until the loop has ended.
        const std::string& text;
        const TmblBuffer& data;
        std::string expected;
        bool sounds = true;
        int balloonTime = 1;
        bool ignored = false;
        bool hidden = false;
    };
    const std::string hi = "hi";
    // A named gesture with sounds off is not loaded and also costs the chat line, leaving a bare
    // balloon; a block without a name keeps the line. A hidden sender loses the balloon but not
    // the line, and a one-on-one never shows a balloon. The number after the name follows the
    // balloon time: 15, 23 or 75 for settings 0, 1 and 2.
    const Case cases[] = {
        {"plain", 30, 31, hi, none, "balloon view t1 23 'hi' '' | chat line #30 t1 'hi'"},
        {"ignored sender", 30, 31, hi, none, "", true, 1, true},
        {"800 bytes", 30, 31, longest, none,
         "balloon view t1 23 '" + longest + "' '' | chat line #30 t1 '" + longest + "'"},
        {"801 bytes", 30, 31, tooLong, none, ""},
        {"block type 4", 30, 31, hi, silent, ""},
        {"gesture", 30, 31, hi, *wave,
         "gesture load 'wave' | balloon view t1 23 'hi' 'wave' | chat line #30 t1 'hi (Waving)'"},
        {"gesture not found", 30, 31, hi, *nod,
         "gesture load 'nod' | balloon view t1 23 'hi' '' | chat line #30 t1 'hi'"},
        {"gesture with sounds off", 30, 31, hi, *wave, "balloon view t1 23 'hi' ''", false},
        {"gesture block without a name", 30, 31, hi, nameless, "balloon view t1 23 'hi' '' | chat line #30 t1 'hi'",
         false},
        {"short balloons", 30, 31, hi, none, "balloon view t1 15 'hi' '' | chat line #30 t1 'hi'", true, 0},
        {"long balloons", 30, 31, hi, none, "balloon view t1 75 'hi' '' | chat line #30 t1 'hi'", true, 2},
        {"hidden sender", 30, 31, hi, none, "chat line #30 t1 'hi'", true, 1, false, true},
        {"one-on-one", 40, 41, hi, none, "chat line #40 p1 'hi'"},
        {"row", 50, 51, hi, none, "balloon chat r1 23 'hi' '' | chat line #50 r1 'hi'"},
        {"room", 2, 11, hi, none, "balloon view a 23 'hi' '' | chat line #2 a 'hi'"},
    };
    for (const auto& c : cases) {
        // Each setting is written anew for every case, so that none carries over from the one
        // before.
        rec.gestureSounds = c.sounds;
        rec.balloonTime = c.balloonTime;
        rec.ignored.clear();
        rec.hiddenMembers.clear();
        ZxMember* sender = member(c.sender);
        // Ignoring goes by the member's name, not by its id.
        if (c.ignored)
            rec.ignored.insert(sender->name());
        if (c.hidden)
            rec.hiddenMembers.insert(sender->name());
        group(c.group)->OnChatLine(sender, c.text, c.data);
        EXPECT_EQ(log.take(), c.expected) << c.what;
    }
}

} // namespace
} // namespace grouptest
