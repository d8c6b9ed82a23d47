/*
 * Checks the conference protocol class against bytes written out by hand, in both directions.
 * RecordingProt stands in for the sender and the handlers: requests end up in sent, and
 * notifications passed to Dispatch end up in calls as short strings. On the wire numbers are
 * big-endian, a string has a 16-bit length before it and a data block a 32-bit one. A body that
 * cannot be read to its end must be dropped before a handler runs. The trace tests collect the
 * lines written for requests and notifications, which depend on a switch in the debug ini.
 */
#include "buddylist/conference/CConfRoomProt.h"

#include "lib/tmbl/TmblBuffer.h"
#include "platform/base/Clock.h"
#include "platform/base/Trace.h"
#include "tests/lib/tmbl/TmblTestHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Turns each overridden hook into something a test can compare. The handlers share one list, so
// their order is checked too, as with the Entered calls that follow a Joined.
class RecordingProt : public CConfRoomProt
{
public:
    struct Sent
    {
        uint16_t code;
        Bytes body;
        uint32_t requestId;
    };
    std::vector<Sent> sent;
    std::vector<std::string> calls;

protected:
    int SendRequest(uint16_t code, const uint8_t* data, uint32_t length, uint32_t requestId) override
    {
        sent.push_back({code, Bytes(data, data + length), requestId});
        // The value is arbitrary. The request methods return what SendRequest returned, so a 77 in
        // a test shows that the request was written and handed over.
        return 77;
    }
    void OnCreated(uint32_t id, const std::string& name, uint32_t requestId) override
    {
        calls.push_back("Created " + std::to_string(id) + " " + name + " " + std::to_string(requestId));
    }
    void OnCreateDenied(const std::string& name, uint8_t reason, uint32_t requestId) override
    {
        // The reason is a uint8_t, which std::to_string prints as a number; streaming it would
        // give a character.
        calls.push_back("CreateDenied " + name + " " + std::to_string(reason) + " " + std::to_string(requestId));
    }
    void OnInvited(const CConfRef& c, const std::string& key, const std::string& text, const CMemberEntry& by) override
    {
        calls.push_back("Invited " + std::to_string(c.id) + " " + c.name + " key=" + key + " text=" + text + " by " +
                        std::to_string(by.memberId) + "/" + std::to_string(by.aux) + "/" + by.memberName);
    }
    void OnJoined(const CConfRef& c, uint32_t requestId) override
    {
        calls.push_back("Joined " + std::to_string(c.id) + " " + c.name + " " + std::to_string(requestId));
    }
    void OnJoinDenied(const CConfRef& c, uint8_t reason, uint32_t requestId) override
    {
        calls.push_back("JoinDenied " + c.name + " " + std::to_string(reason) + " " + std::to_string(requestId));
    }
    void OnEntered(uint32_t id, const CMemberEntry& m) override
    {
        calls.push_back("Entered " + std::to_string(id) + " " + std::to_string(m.memberId) + " " + m.memberName);
    }
    void OnLeft(uint32_t id, uint32_t member) override
    {
        calls.push_back("Left " + std::to_string(id) + " " + std::to_string(member));
    }
    void OnSent(uint32_t id, uint32_t sender, const std::string& text, const TmblBuffer& data) override
    {
        // Only the length of the block is recorded, so these tests do not notice a change in its
        // bytes.
        calls.push_back("Sent " + std::to_string(id) + " " + std::to_string(sender) + " " + text + " +" +
                        std::to_string(data.length()));
    }
    void OnSendDenied(uint32_t id, uint8_t reason) override
    {
        calls.push_back("SendDenied " + std::to_string(id) + " " + std::to_string(reason));
    }
    void OnKicked(uint32_t id, const CMemberEntry& by, uint8_t value) override
    {
        calls.push_back("Kicked " + std::to_string(id) + " " + by.memberName + " " + std::to_string(value));
    }
    void OnAdmin(const std::string& text, const TmblBuffer& data) override
    {
        calls.push_back("Admin " + text + " +" + std::to_string(data.length()));
    }
    void OnIntrude(uint32_t id, const CMemberEntry& m, const std::string& text, const TmblBuffer& data) override
    {
        calls.push_back("Intrude " + std::to_string(id) + " " + m.memberName + " " + text + " +" +
                        std::to_string(data.length()));
    }
};

int Dispatch(RecordingProt& prot, uint32_t code, const Bytes& body, uint32_t requestId = 0)
{
    // The length is taken from the vector, so a body cut short in a test is also announced as
    // short. The handle 9 appears in no recorded call.
    return prot.Dispatch(9, code, static_cast<uint32_t>(body.size()), body.data(), requestId);
}

TEST(CConfRoomProt, RequestsCarryTheirFieldsInWireOrder)
{
    RecordingProt prot;
    const TmblBuffer noData;
    const uint8_t two[] = {0xFE, 0x20};
    const TmblBuffer someData(2, two, /*copy=*/true);

    // The name is split after \x1E because the 5 is a hex digit and would otherwise join the
    // escape. The request shows four zero bytes, the id 0, the length 5 and the five characters.
    EXPECT_EQ(prot.Join(CConfRef(0, "\x1E" "5\nAb"), 42), 77);
    EXPECT_EQ(prot.Join(CConfRef(0x01020304, "k"), 1), 77);
    EXPECT_EQ(prot.Leave(0x0A0B0C0D), 77);
    EXPECT_EQ(prot.Send(7, "hi", noData), 77);
    EXPECT_EQ(prot.Send(7, "", someData), 77);
    // Member 0x100 makes the byte order visible, as it goes out as 0, 0, 1, 0. The last value
    // takes a single byte.
    EXPECT_EQ(prot.Kick(7, 0x100, 3), 77);
    EXPECT_EQ(prot.Create("ab", "x", 12), 77);
    EXPECT_EQ(prot.Invite(0x11223344, "come"), 77);

    // Only Join and Create carry a request id chosen by the caller; the others go out with 0.
    // Create and Invite end in a 32-bit count of invitees, which is 0 here because none were
    // added.
    const std::vector<RecordingProt::Sent> expected = {
        {4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0x1E, '5', '\n', 'A', 'b'}, 42},
        {4, {0, 0, 0, 0, 1, 2, 3, 4, 0, 1, 'k'}, 1},
        {7, {0x0A, 0x0B, 0x0C, 0x0D}, 0},
        {8, {0, 0, 0, 7, 0, 2, 'h', 'i', 0, 0, 0, 0}, 0},
        {8, {0, 0, 0, 7, 0, 0, 0, 0, 0, 2, 0xFE, 0x20}, 0},
        {10, {0, 0, 0, 7, 0, 0, 1, 0, 3}, 0},
        {1, {0, 2, 'a', 'b', 0, 1, 'x', 0, 0, 0, 0}, 12},
        {3, {0x11, 0x22, 0x33, 0x44, 0, 4, 'c', 'o', 'm', 'e', 0, 0, 0, 0}, 0},
    };
    // Must stop the test on a mismatch, since the loop indexes sent by the size of expected.
    ASSERT_EQ(prot.sent.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(prot.sent[i].code, expected[i].code) << i;
        EXPECT_EQ(prot.sent[i].body, expected[i].body) << i;
        EXPECT_EQ(prot.sent[i].requestId, expected[i].requestId) << i;
    }
}

TEST(CConfRoomProt, InviteesGoIntoTheNextCreateOrInviteOnlyWithDuplicates)
{
    RecordingProt prot;
    EXPECT_EQ(prot.AddInvitee(0x10), 0);
    prot.AddInvitee(0x10);
    prot.AddInvitee(0x0203);
    prot.Invite(1, "");
    // The first Invite emptied the list, so this one carries a count of 0. Create uses up the same
    // list in the same way.
    prot.Invite(1, "");
    prot.AddInvitee(9);
    prot.Create("", "", 1);
    prot.Create("", "", 1);
    ASSERT_EQ(prot.sent.size(), 4u);
    // Id 1, an empty text, the count 3, then the ids in the order they were added. Member 0x10 is
    // there twice: this class does not filter duplicates, so its caller has to.
    EXPECT_EQ(prot.sent[0].body,
              (Bytes{0, 0, 0, 1, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0x10, 0, 0, 0, 0x10, 0, 0, 2, 3}));
    EXPECT_EQ(prot.sent[1].body, (Bytes{0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(prot.sent[2].body, (Bytes{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 9}));
    EXPECT_EQ(prot.sent[3].body, (Bytes{0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(CConfRoomProt, TextAboveTheStringLimitIsNotSent)
{
    RecordingProt prot;
    const TmblBuffer noData;
    // 32767 is the longest string, the largest length with the top bit clear. One character more
    // returns kNotWritten and sends nothing at all, not even a shortened text.
    EXPECT_EQ(prot.Send(7, std::string(32768, 'a'), noData), CConfRoomProt::kNotWritten);
    EXPECT_TRUE(prot.sent.empty());
    EXPECT_EQ(prot.Send(7, std::string(32767, 'a'), noData), 77);
    ASSERT_EQ(prot.sent.size(), 1u);
    EXPECT_EQ(prot.sent[0].body.size(), 4u + 2u + 32767u + 4u);
}

TEST(CConfRoomProt, NotificationsReachTheirHandlers)
{
    struct Case
    {
        uint32_t code;
        Bytes body;
        uint32_t requestId;
        std::vector<std::string> calls;
    };
    // In the Joined rows the first 32-bit value is read over and does not reach the handler,
    // whether it is all ones or zero. Each listed member is an id, a second number and a name, and
    // becomes one Entered call after the Joined call.
    const Case cases[] = {
        {1, {0, 0, 1, 0, 0, 1, 'n'}, 5, {"Created 256 n 5"}},
        {2, {0, 1, 'n', 9}, 5, {"CreateDenied n 9 5"}},
        // Invited: the text comes first on the wire, the handler gets the key first.
        {3, {0, 0, 0, 4, 0, 1, 'c', 0, 0, 0, 2, 0, 0, 0, 3, 0, 1, 'b', 0, 2, 'h', 'i', 0, 1, 'K'}, 0,
         {"Invited 4 c key=K text=hi by 2/3/b"}},
        {4, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 4, 0, 1, 'c', 0, 0, 0, 0}, 1, {"Joined 4 c 1"}},
        {4, {0, 0, 0, 0, 0, 0, 0, 4, 0, 1, 'c', 0, 0, 0, 2, 0, 0, 0, 8, 0, 0, 0, 0, 0, 1, 'x', 0, 0, 0, 9, 0, 0, 0, 1,
             0, 1, 'y'},
         7,
         {"Joined 4 c 7", "Entered 4 8 x", "Entered 4 9 y"}},
        {5, {0, 0, 0, 0, 0, 1, 'c', 4}, 3, {"JoinDenied c 4 3"}},
        {6, {0, 0, 0, 4, 0, 0, 0, 8, 0, 0, 0, 0, 0, 1, 'x'}, 0, {"Entered 4 8 x"}},
        {7, {0, 0, 0, 4, 0, 0, 0, 8}, 0, {"Left 4 8"}},
        {8, {0, 0, 0, 4, 0, 0, 0, 8, 0, 2, 'h', 'i', 0, 0, 0, 1, 0xAA}, 0, {"Sent 4 8 hi +1"}},
        {9, {0, 0, 0, 4, 2}, 0, {"SendDenied 4 2"}},
        {10, {0, 0, 0, 4, 0, 0, 0, 8, 0, 0, 0, 0, 0, 1, 'x', 6}, 0, {"Kicked 4 x 6"}},
        {11, {0, 1, 't', 0, 0, 0, 0}, 0, {"Admin t +0"}},
        {12, {0, 0, 0, 4, 0, 0, 0, 8, 0, 0, 0, 0, 0, 1, 'x', 0, 1, 't', 0, 0, 0, 2, 1, 2}, 0, {"Intrude 4 x t +2"}},
        // Only the low 16 bits name the notification.
        {0x10007, {0, 0, 0, 4, 0, 0, 0, 8}, 0, {"Left 4 8"}},
    };
    for (const Case& c : cases) {
        RecordingProt prot;
        EXPECT_EQ(Dispatch(prot, c.code, c.body, c.requestId), CConfRoomProt::kHandled) << c.code;
        EXPECT_EQ(prot.calls, c.calls) << c.code;
    }
}

TEST(CConfRoomProt, UnknownCodesAndCutBodiesCallNothing)
{
    struct Case
    {
        const char* what;
        uint32_t code;
        Bytes body;
    };
    // A body is read completely before a handler is called: the Joined row with two whole members
    // and a cut third reports none of them. Its last name claims two characters and has one. A
    // count of 0xFFFFFFFF with nothing behind it must also end in a drop, and code 0x10000 is code
    // 0 in its low 16 bits.
    const Case cases[] = {
        {"code 0", 0, {0, 0, 0, 4, 0, 0, 0, 8}},
        {"code 13", 13, {0, 0, 0, 4, 0, 0, 0, 8}},
        {"code 0x10000", 0x10000, {0, 0, 0, 4, 0, 0, 0, 8}},
        {"empty Left", 7, {}},
        {"Left without member", 7, {0, 0, 0, 4, 0, 0}},
        {"Joined with its third entry cut", 4,
         {0, 0, 0, 0, 0, 0, 0, 4, 0, 1, 'c', 0, 0, 0, 3, 0, 0, 0, 8, 0, 0, 0, 0, 0, 1, 'x', 0, 0, 0, 9, 0, 0, 0, 1, 0,
          1, 'y', 0, 0, 0, 10, 0, 0, 0, 0, 0, 2, 'z'}},
        {"Joined with a count above its entries", 4, {0, 0, 0, 0, 0, 0, 0, 4, 0, 1, 'c', 0xFF, 0xFF, 0xFF, 0xFF}},
        {"string length with its top bit set", 2, {0x80, 0x01, 'n', 9}},
        {"Sent with its block cut", 8, {0, 0, 0, 4, 0, 0, 0, 8, 0, 0, 0, 0, 0, 5, 1}},
        {"Send denied without reason", 9, {0, 0, 0, 4}},
    };
    for (const Case& c : cases) {
        RecordingProt prot;
        EXPECT_EQ(Dispatch(prot, c.code, c.body), CConfRoomProt::kDropped) << c.what;
        EXPECT_TRUE(prot.calls.empty()) << c.what;
    }
    RecordingProt prot;
    // A null body with a length of 8 has to be refused before the first read.
    EXPECT_EQ(prot.Dispatch(9, 7, 8, nullptr, 0), CConfRoomProt::kDropped);
}

class CConfRoomProtTrace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The virtual clock keeps real time out of the trace while a test runs; TearDown switches
        // back so that later tests get the real one.
        win::clock::UseVirtual();
        win::trace::SetCallback([this](std::string_view line) {
            const size_t at = line.find(": ");
            // Cuts the prefix of this protocol's own lines up to the first ": ". A line from
            // elsewhere is kept whole, so an unexpected one makes the comparison fail instead of
            // going unnoticed. The text is copied into a string because the view belongs to the
            // caller.
            lines.emplace_back(line.substr(0, 6) == "ZX_CR," && at != std::string_view::npos ? line.substr(at + 2)
                                                                                             : line);
        });
    }
    void TearDown() override
    {
        // The callback holds this, so it has to be removed before the fixture and its lines are
        // destroyed.
        win::trace::SetNone();
        win::clock::UseReal();
    }
    TmblTestHome home;
    std::vector<std::string> lines;
};

TEST_F(CConfRoomProtTrace, NamesEveryMessageWhenSwitchedOn)
{
    // Written before the object is made, so the switch is already on when the object looks for it.
    home.writeDebugIni("ZX_CR_DEBUG=1");
    RecordingProt prot;
    ASSERT_TRUE(prot.Trace().enabled());
    const TmblBuffer noData;
    prot.Join(CConfRef(3, "room"), 42);
    prot.Leave(3);
    prot.Send(3, "x", noData);
    prot.Kick(3, 8, 2);
    prot.AddInvitee(1);
    prot.Create("new", "", 6);
    prot.AddInvitee(1);
    prot.AddInvitee(2);
    prot.Invite(3, "");
    Dispatch(prot, 1, {0, 0, 0, 4, 0, 0}, 6);
    Dispatch(prot, 2, {0, 0, 9}, 6);
    Dispatch(prot, 3, {0, 0, 0, 4, 0, 1, 'c', 0, 0, 0, 2, 0, 0, 0, 3, 0, 1, 'b', 0, 0, 0, 0}, 0);
    Dispatch(prot, 4, {0, 0, 0, 0, 0, 0, 0, 4, 0, 1, 'c', 0, 0, 0, 1, 0, 0, 0, 8, 0, 0, 0, 0, 0, 1, 'x'}, 42);
    Dispatch(prot, 5, {0, 0, 0, 0, 0, 0, 4}, 42);
    Dispatch(prot, 7, {0, 0, 0, 4, 0, 0, 0, 8});
    Dispatch(prot, 8, {0, 0, 0, 4, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0});
    Dispatch(prot, 9, {0, 0, 0, 4, 2});
    Dispatch(prot, 10, {0, 0, 0, 4, 0, 0, 0, 8, 0, 0, 0, 0, 0, 1, 'x', 6});
    Dispatch(prot, 11, {0, 0, 0, 0, 0, 0});
    Dispatch(prot, 12, {0, 0, 0, 4, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Dispatch(prot, 7, {0, 0, 0, 4}); // cut: no line
    // The leading number is the request id, 42 for the join and 0 where none was given. CREATE and
    // INVITE show the number of invitees they used up: 1 and then 2. AddInvitee itself writes no
    // line.
    const std::vector<std::string> expected = {
        "<42> send JOIN <room,3>",
        "<0> send LEAVE <3>",
        "<0> send SEND <3>",
        "<0> send KICK <3,8,2>",
        "<6> send CREATE <new,1>",
        "<0> send INVITE <3,2>",
        "<6> Created <4>",
        "<6> Create denied <9>",
        "<0> Invited <4,c> by <2,b>",
        "<42> Joined <4,c>", // one line per message: the members it lists have none of their own
        "<42> Join denied <4>",
        "<0> Left <8> from <4>",
        "<0> Sent <8> to <4>",
        "<0> Send denied <2> to <4>",
        "<0> Kicked <6> from <4> by <8>",
        "<0> Admin",
        "<0> Intrude <4> by <8>",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(CConfRoomProtTrace, SaysNothingWhileSwitchedOffAndCutsLongNames)
{
    // No ini has been written in this test yet, so tracing is off and Leave writes nothing.
    RecordingProt off;
    EXPECT_FALSE(off.Trace().enabled());
    off.Leave(3);
    EXPECT_TRUE(lines.empty());

    home.writeDebugIni("ZX_CR_DEBUG=1");
    RecordingProt on;
    on.Join(CConfRef(0, std::string(150, 'n')), 1);
    ASSERT_EQ(lines.size(), 1u);
    // The trace shows 100 of the 150 characters, and the id still follows the shortened name.
    EXPECT_EQ(lines[0], "<1> send JOIN <" + std::string(100, 'n') + ",0>");
}

} // namespace
