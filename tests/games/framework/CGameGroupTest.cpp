/*
 * Checks how a group passes messages between a table and its game in the plain, checked and five
 * dice forms. Delivered bytes are tested for length, game id and role before they reach the game,
 * and the test table writes the game's calls, traces and notices to one log; bytes going out are
 * caught in a sink. Tests that read the log after a delivery first clear or mark it, so that the
 * lines written by the start do not count.
 */
#include "games/framework/CGameGroup.h"

#include "games/framework/GameMessages.h"
#include "tests/games/framework/GameTableKit.h"

#include <gtest/gtest.h>

namespace {

using namespace gametest;

constexpr uint32_t kChessId = 33003;
constexpr int32_t kLeader = 6; // the leader when the local member is not
constexpr int32_t kOther = 9;  // a member who does not lead

// The last two options stay at 0 and false; tests that need other values spell out their own
// GameOptions.
GameOptions OptionsOf(GroupForm form)
{
    return GameOptions{kChessId, form, 0, false};
}

const char* FormName(GroupForm form)
{
    return form == GroupForm::Plain ? "plain" : form == GroupForm::Checked ? "checked" : "five dice";
}

// An empty log gives a text instead of a call to back(), so a failed expectation still prints
// something readable.
std::string LastOf(const std::vector<std::string>& log)
{
    return log.empty() ? "(nothing)" : log.back();
}

// The requests 1003 and 1009 are refused unless the local member leads; 1004, 1005 and 1010 are
// refused unless the leader sent them. The other types here go to OnGameMessage, save 1100 in the
// checked form, which shows the leader's text and drops another member's in silence.
TEST(CGameGroupTest, RoutesEachTypeByRoleSenderAndForm)
{
    struct Case
    {
        uint32_t type;
        bool localLeads;
        bool fromLeader;
        std::string payload;
        const char* plain;   // what the plain form does
        const char* checked; // nullptr: as plain
        const char* fiveDice;
    };
    const std::string one = Word(1);
    // The state request with payload 77 sets the forms apart: the plain form passes on nothing of
    // it, the checked form passes the number, and the five dice form passes a 1 in the last place,
    // with the name 'bob' whether or not there is a payload.
    const Case cases[] = {
        {1003, true, false, "", "NewGameRequest 9", nullptr, nullptr},
        {1003, false, true, "", "trace MSG_NEW_GAME_REQUEST: Wrong receiver Id - I am not a leader.", nullptr,
         nullptr},
        {1004, true, false, "", "trace MSG_NEW_GAME_DISPATCH: Wrong Sender Id - not a leader.", nullptr,
         nullptr},
        {1004, false, true, one, "NewGameDispatch [01 00 00 00]", nullptr, nullptr},
        {1005, false, false, "", "trace MSG_NEW_GAME_REJECT: Wrong Sender id - Not a leader.", nullptr,
         nullptr},
        {1005, false, true, "", "NewGameReject", nullptr, nullptr},
        {1009, true, false, "", "StateRequest 9 0 '' 0", nullptr, "StateRequest 9 0 'bob' 0"},
        {1009, true, false, Word(77), "StateRequest 9 0 '' 0", "StateRequest 9 77 '' 0",
         "StateRequest 9 0 'bob' 1"},
        {1009, false, true, "", "trace MSG_STATE_REQUEST: Wrong receiver Id - I am not a leader.", nullptr,
         nullptr},
        {1010, true, false, "", "trace MSG_STATE_DISPATCH: Wrong sender Id - not a leader.", nullptr,
         nullptr},
        {1010, false, true, "ab", "StateDispatch [61 62]", nullptr, nullptr},
        {1100, false, true, Word(2) + "hi", "OnGameMessage 1100 [02 00 00 00 68 69] 6", "ShowText hi",
         nullptr},
        {1100, false, false, Word(2) + "hi", "OnGameMessage 1100 [02 00 00 00 68 69] 9", "(started)",
         nullptr},
        {2006, false, false, one, "OnGameMessage 2006 [01 00 00 00] 9", nullptr, nullptr},
        {2000, true, true, "", "OnGameMessage 2000 [] 5", nullptr, nullptr},
    };
    for (GroupForm form : {GroupForm::Plain, GroupForm::Checked, GroupForm::FiveDice}) {
        for (const Case& c : cases) {
            GameTable table(OptionsOf(form));
            table.Start(c.localLeads);
            table.log.clear();
            // This marker stays last when a message is dropped without a trace.
            table.log.push_back("(started)");
            // The leader is the local member, 5, when it leads and 6 otherwise; 9 is neither.
            const int32_t sender = c.fromLeader ? (c.localLeads ? 5 : kLeader) : kOther;
            table.Deliver(sender, Message(kChessId, c.type, c.payload, form == GroupForm::Checked));
            // A nullptr in the form's own column falls back to the plain text.
            const char* expected = form == GroupForm::Checked && c.checked     ? c.checked
                                   : form == GroupForm::FiveDice && c.fiveDice ? c.fiveDice
                                                                               : c.plain;
            EXPECT_EQ(LastOf(table.log), expected) << FormName(form) << " type " << c.type << " leads "
                                                   << c.localLeads << " from leader " << c.fromLeader;
            // The marker and at most one line more, so a message that is handled twice, or both
            // traced and passed on, fails here.
            EXPECT_EQ(table.log.size(), std::string(expected) == "(started)" ? 1u : 2u)
                << FormName(form) << " type " << c.type;
        }
    }
}

TEST(CGameGroupTest, DropsShortMessagesOtherGamesAndEverythingWhileInactive)
{
    struct Case
    {
        GroupForm form;
        std::string bytes;
        bool started;
        const char* expected;
    };
    // Game id and type, four bytes each, make the smallest plain message. The checked form adds a
    // four-byte word at the end, so its smallest has 12 bytes and 11 are too few.
    const std::string eight = Word(kChessId) + Word(2000);
    const Case cases[] = {
        {GroupForm::Plain, eight.substr(0, 7), true, "trace Zero-length or too small opaque received."},
        {GroupForm::Plain, "", true, "trace Zero-length or too small opaque received."},
        {GroupForm::Plain, eight, true, "OnGameMessage 2000 [] 9"},
        {GroupForm::FiveDice, eight.substr(0, 7), true, "trace Zero-length or too small opaque received."},
        {GroupForm::FiveDice, eight, true, "OnGameMessage 2000 [] 9"},
        {GroupForm::Checked, Message(kChessId, 2000, "", true).substr(0, 11), true,
         "trace Zero-length or too small opaque received."},
        {GroupForm::Checked, Message(kChessId, 2000, "", true), true, "OnGameMessage 2000 [] 9"},
        {GroupForm::Plain, Word(33004) + Word(2000), true, "trace Wrong GameId."},
        {GroupForm::Plain, eight, false, "(started)"},
    };
    for (const Case& c : cases) {
        GameTable table(OptionsOf(c.form));
        if (c.started)
            table.Start(false);
        // Replaces the lines written by Start, and gives the table that was not started a marker
        // too.
        table.log = {"(started)"};
        table.Deliver(kOther, c.bytes);
        EXPECT_EQ(LastOf(table.log), c.expected) << FormName(c.form) << " " << Hex(c.bytes);
    }

    // After EndGame a message is dropped just as before a start, without even a trace line.
    GameTable ended(OptionsOf(GroupForm::Plain));
    ended.Start(true);
    ended.Group().EndGame();
    ended.log.clear();
    ended.Deliver(kOther, eight);
    EXPECT_TRUE(ended.log.empty());
}

TEST(CGameGroupTest, JoinsAndLeavesOfAnotherTableAreIgnoredAndEnumerationIsNot)
{
    GameTable table(OptionsOf(GroupForm::Plain));
    table.Start(true);
    table.log.clear();
    // The first join and leave name table 41, the second pair this table's 40, and only that pair
    // reaches the game. EnumMembers is given no table id, so both of its calls pass.
    table.Group().JoinGroup(9, "bob", 2, 0, 41, "other");
    table.Group().LeaveGroup(9, "bob", 41, "other");
    table.Group().JoinGroup(9, "bob", 2, 0, 40, "table");
    table.Group().LeaveGroup(9, "bob", 40, "table");
    table.Group().EnumMembers(0, 1, 9, "bob", 0, 3, 0);
    table.Group().EnumMembers(0, 1, 8, "cy", 0, 4, 0);
    EXPECT_EQ(table.log, (std::vector<std::string>{"MemberJoined 9 2", "MemberLeft 5 9",
                                                   "OnMemberEnumerated 3 9", "OnMemberEnumerated 4 8"}));
}

TEST(CGameGroupTest, ASecondStartEndsTheRunningGameFirst)
{
    GameTable table(OptionsOf(GroupForm::Plain));
    table.Start(true);
    // The test makes no EndGame call itself: the one in the log comes from this second start.
    table.Start(false);
    EXPECT_EQ(table.log, (std::vector<std::string>{"StartGame 1", "EndGame", "StartGame 0"}));
}

TEST(CGameGroupTest, WrapsMessagesInTheGamesForm)
{
    struct Case
    {
        GameOptions options;
        uint32_t type;
        std::string payload;
        const char* bytes;
    };
    // Words go out low byte first: 33003 is 0x80EB, hence EB 80 00 00, and 2006 is 0x7D6, hence D6
    // 07 00 00. The payload follows as it is. The checked form puts one more word after it, so 60
    // payload bytes make 8 + 60 + 4 = 72.
    const Case cases[] = {
        // The turn dispatch for player 1 of chess; an empty state request.
        {OptionsOf(GroupForm::Plain), 2006, Word(1), "EB 80 00 00 D6 07 00 00 01 00 00 00"},
        {OptionsOf(GroupForm::Plain), 1009, "", "EB 80 00 00 F1 03 00 00"},
        {GameOptions{33005, GroupForm::Checked, 8, true}, 1009, "", "ED 80 00 00 F1 03 00 00 34 03 00 00"},
        {GameOptions{33005, GroupForm::Checked, 8, true}, 2004, std::string(60, '\x07'),
         "ED 80 00 00 D4 07 00 00 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 "
         "07 07 "
         "07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 "
         "9C 20 "
         "00 00"},
    };
    for (const Case& c : cases) {
        GameTable table(c.options);
        table.Start(true);
        table.Group().SendGameMessage(reinterpret_cast<const uint8_t*>(c.payload.data()),
                                      uint32_t(c.payload.size()), c.type, 40);
        ASSERT_EQ(table.sink.sent.size(), 1u);
        EXPECT_EQ(Hex(table.sink.sent[0]), c.bytes) << c.type;
    }

    GameTable fiveDice(GameOptions{33002, GroupForm::FiveDice, 7, false});
    fiveDice.Start(false);
    // The local member does not lead, so the request goes to member 6, the leader. Its payload is
    // the single word 1.
    fiveDice.Game().RequestState(/*withVersion=*/true);
    ASSERT_EQ(fiveDice.sink.sent.size(), 1u);
    EXPECT_EQ(Hex(fiveDice.sink.sent[0]), "EA 80 00 00 F1 03 00 00 01 00 00 00");
    EXPECT_EQ(fiveDice.hostLog.back().substr(0, 7), "Send 6 ");
}

TEST(CGameGroupTest, AFlippedCheckedByteShowsTheNoticeOnceAndTheMessageStillCounts)
{
    const std::string sent = Message(33005, 2000, std::string(60, '\x07'), true);
    // Takes the 72 bytes in turn: game id, type, payload and closing word. A fresh table for each
    // byte keeps a notice from one pass out of the count of the next.
    for (size_t i = 0; i < sent.size(); ++i) {
        std::string flipped = sent;
        flipped[i] = char(flipped[i] ^ 0x01);
        GameTable table(GameOptions{33005, GroupForm::Checked, 8, true});
        table.Start(true);
        table.log.clear();
        table.Deliver(kOther, flipped);
        // The repeat is there for the count at the end, which must stay at one notice.
        table.Deliver(kOther, flipped);
        ASSERT_GE(table.log.size(), 2u) << i;
        EXPECT_EQ(table.log[0], "notice ") << "byte " << i; // the test table has no string 111
        if (i < 4) {
            EXPECT_EQ(table.log[1], "trace Wrong GameId.") << "byte " << i;
        } else if (i < 8) {
            // The flipped bit is the lowest of the type's byte i - 4: byte 4 turns 2000 into 2001,
            // byte 5 into 2000 - 256 = 1744, and byte 6 into 2000 + 65536 = 67536.
            const uint32_t type = 2000 ^ (1u << (8 * (i - 4)));
            // Compares the start of the line alone, since the payload follows the type; 14 is the
            // length of "OnGameMessage " with its space.
            EXPECT_EQ(table.log[1].substr(0, 14 + std::to_string(type).size()),
                      "OnGameMessage " + std::to_string(type))
                << "byte " << i;
        } else {
            // A flip in the payload or in the closing word leaves id and type whole, so the
            // message is still passed on as 2000.
            EXPECT_EQ(table.log[1].substr(0, 18), "OnGameMessage 2000") << "byte " << i;
        }
        EXPECT_EQ(std::count(table.log.begin(), table.log.end(), "notice "), 1) << "byte " << i;
    }
}

TEST(CGameGroupTest, AServiceTextIsReadOnlyWithinItsMessage)
{
    struct Case
    {
        std::string payload;
        const char* expected;
    };
    // The payload is a length word and then the text, which ends early at a zero byte. A length
    // beyond the bytes at hand shows nothing: 6 for five bytes, or 0xFFFFFFFF, which would wrap
    // round to 3 if 4 were added to it in 32 bits and so look small enough. Two bytes cannot even
    // hold the length.
    const Case cases[] = {
        {Word(5) + "hello", "ShowText hello"},
        {Word(9) + std::string("he\0lo!!!!", 9), "ShowText he"},
        {Word(6) + "hello", "(started)"},
        {Word(0xFFFFFFFF) + "x", "(started)"},
        {"ab", "(started)"},
    };
    for (const Case& c : cases) {
        GameTable table(GameOptions{33005, GroupForm::Checked, 8, true});
        table.Start(false);
        table.log = {"(started)"};
        // Sent by the leader, since the checked form drops a service text from another member
        // whatever its length says.
        table.Deliver(kLeader, Message(33005, 1100, c.payload, true));
        EXPECT_EQ(LastOf(table.log), c.expected) << Hex(c.payload);
    }
}

} // namespace
