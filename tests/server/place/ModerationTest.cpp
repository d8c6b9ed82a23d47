// Moderation requests to service 289 (record 9 here): recorded as read, applied to the target
// only from moderators, Gag and Ban Avatar held to 24 for moderators other than 0x110 and 0x112;
// the server's own gag.
// The unreadable requests pin the whole message; the table pins the data blocks. The stage's
// invitations (place operations 28 and 29): recorded, applied only from hosts (0x111, 0x112).

#include "tests/server/place/PlaceModelFixture.h"

namespace placemodeltest {

using zxserver::ModerationAction;
using zxserver::ModerationOutcome;
using zxserver::StageOutcome;

class ModerationTest : public PlaceModelTest
{
public:
    ModerationTest()
    {
        model.proofExchange().serviceId = 9;
        model.definePlace("r", 8);
        model.setMemberType("Mod", 0x111);
        model.setMemberType("Boss", 0x112);
        signOn(1, "Mod");  // 100
        signOn(2, "Bob");  // 101
        signOn(3, "Ann");  // 102, an ordinary member
        signOn(4, "Boss"); // 103
        open(2, "r", true);
        for (int c = 1; c <= 4; ++c)
            to(c);
    }
};

TEST_F(ModerationTest, RequestsAreRecordedAndAppliedOnlyFromModerators)
{
    struct Case
    {
        const char* name;
        int from;
        uint16_t kind;
        const char* block; // the request's data block
        ModerationAction action;
        uint32_t duration;
        const char* comment;
        ModerationOutcome outcome;
        const char* toBob; // null: nothing
    };
    // Kind 2's block: key ("Bob", network 1), action, u32 duration, comment; kind 3's: key, the
    // warning and an empty second text. Bob hears message 16 (his id, the text) or 17 (his id,
    // the action as its kind, the duration).
    // clang-format off
    const Case cases[] = {
        {"a moderator's gag of 60 is held to 24", 1, 2, "00 03 'Bob' 01 01 00 00 00 3c 00 04 'rude'",
         ModerationAction::Gag, 24, "rude", ModerationOutcome::Applied, "00 11 00 00 00 00 65 01 00 00 00 18"},
        {"0x112's gag of 60 stays 60", 4, 2, "00 03 'Bob' 01 01 00 00 00 3c 00 04 'rude'",
         ModerationAction::Gag, 60, "rude", ModerationOutcome::Applied, "00 11 00 00 00 00 65 01 00 00 00 3c"},
        {"a ban of 25 is held to 24", 1, 2, "00 03 'Bob' 01 02 00 00 00 19 00 00",
         ModerationAction::BanAvatar, 24, "", ModerationOutcome::Applied, "00 11 00 00 00 00 65 02 00 00 00 18"},
        {"a ban of 0xffffffff does not wrap under the day", 1, 2, "00 03 'Bob' 01 02 ff ff ff ff 00 00",
         ModerationAction::BanAvatar, 24, "", ModerationOutcome::Applied, "00 11 00 00 00 00 65 02 00 00 00 18"},
        {"an eject is not held", 1, 2, "00 03 'Bob' 01 00 00 00 00 30 00 03 'bye'",
         ModerationAction::Eject, 48, "bye", ModerationOutcome::Applied, "00 11 00 00 00 00 65 00 00 00 00 30"},
        {"a warning reaches the target as message 16", 1, 3, "00 03 'Bob' 01 00 04 'stop' 00 00",
         ModerationAction::Warn, 0, "stop", ModerationOutcome::Applied, "00 10 00 00 00 00 65 00 04 'stop'"},
        {"names compare as identities", 1, 3, "00 04 ' BOB' 01 00 03 'hey' 00 00",
         ModerationAction::Warn, 0, "hey", ModerationOutcome::Applied, "00 10 00 00 00 00 65 00 03 'hey'"},
        {"an ordinary member's gag is refused", 3, 2, "00 03 'Bob' 01 01 00 00 00 3c 00 04 'rude'",
         ModerationAction::Gag, 24, "rude", ModerationOutcome::NotPrivileged, nullptr},
        {"an ordinary member's warning is refused", 3, 3, "00 03 'Bob' 01 00 04 'stop' 00 00",
         ModerationAction::Warn, 0, "stop", ModerationOutcome::NotPrivileged, nullptr},
        {"nobody of that name is signed on", 1, 2, "00 02 'Cy' 01 00 00 00 00 00 00 00",
         ModerationAction::Eject, 0, "", ModerationOutcome::NoTarget, nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t before = model.moderationRequests().size();
        // Message 28: own id, value (Bob's id), kind, empty text, the block, service id.
        WireWriter w(28);
        w.u32(model.memberId(names[c.from])).u32(101).u16(c.kind).str("").blob(hexBytes(c.block)).u32(9);
        model.receive(c.from, w.take());
        ASSERT_EQ(model.moderationRequests().size(), before + 1);
        const zxserver::ModerationRecord& q = model.moderationRequests().back();
        EXPECT_EQ(q.requester, names[c.from]);
        EXPECT_EQ(q.network, 1);
        EXPECT_EQ(q.action, c.action);
        EXPECT_EQ(q.duration, c.duration);
        EXPECT_EQ(q.comment, c.comment);
        EXPECT_EQ(q.outcome, c.outcome);
        EXPECT_EQ(to(2), c.toBob ? one(c.toBob) : std::vector<std::string>{});
        EXPECT_TRUE(to(c.from).empty()) << "the requester hears no answer";
    }
    EXPECT_EQ(model.moderationRequests().front().target, "Bob");
    EXPECT_TRUE(model.problems().empty());
}

// The server's own gag reaches the member as a moderator's does: message 17 with its id, kind 1
// and the value; a name nobody signed on with hears nothing.
TEST_F(ModerationTest, TheServersOwnGagReachesTheMemberAsMessage17Kind1)
{
    model.gag("Bob", 60);
    model.gag("Cy", 60);
    EXPECT_EQ(to(2), one("00 11 00 00 00 00 65 01 00 00 00 3c"));
    for (int c : {1, 3, 4})
        EXPECT_TRUE(to(c).empty()) << c;
}

TEST_F(ModerationTest, AnUnreadableRequestIsAProblemAndNotRecorded)
{
    // Action 3 is none of the sanctions; a block cut inside the comment.
    model.receive(1, hexBytes("00 1c 00 00 00 00 64 00 00 00 65 00 02 00 00 00 00 00 0d |"
                              "00 03 'Bob' 01 03 00 00 00 01 00 00 | 00 00 00 09"));
    model.receive(1, hexBytes("00 1c 00 00 00 00 64 00 00 00 65 00 02 00 00 00 00 00 0e |"
                              "00 03 'Bob' 01 01 00 00 00 01 00 04 'x' | 00 00 00 09"));
    EXPECT_TRUE(model.moderationRequests().empty());
    EXPECT_EQ(model.problems().size(), 2u);
    EXPECT_TRUE(to(2).empty());
}

// Auditorium a (1000, list1 1001 with two rows 1002 and 1003, stage 1004): the host Hal (0x111,
// 100) and Boss (0x112, 101) on the stage, Ann (102) and Bob (103), ordinary members, in the
// audience; what they heard is forgotten.
class StageRequestTest : public PlaceModelTest
{
public:
    StageRequestTest()
    {
        model.defineAuditorium("a", 4, {2, 5, "Row"});
        model.setMemberType("Hal", 0x111);
        model.setMemberType("Boss", 0x112);
        const char* people[] = {"Hal", "Boss", "Ann", "Bob"};
        for (int c = 1; c <= 4; ++c) {
            signOn(c, people[c - 1]);
            open(c, "a", c <= 2);
        }
        for (int c = 1; c <= 4; ++c)
            to(c);
    }
};

TEST_F(StageRequestTest, InvitationsAreRecordedAndAppliedOnlyFromHosts)
{
    struct Case
    {
        const char* name;
        int from;
        const char* fields; // after the operation's head
        uint16_t opcode;
        const char* target;
        StageOutcome outcome;
    };
    // The head: place handle 1, the requester's own id, the opcode; the fields: u16 1, the stage's
    // id, the member key (name, network).
    // clang-format off
    const Case cases[] = {
        {"the host invites Bob", 1, "00 1c | 00 01 00 00 03 ec 00 03 'Bob' 01", 28, "Bob", StageOutcome::Applied},
        {"0x112 takes every guest's back", 2, "00 1d | 00 01 00 00 03 ec 00 00 01", 29, "", StageOutcome::Applied},
        {"a further u16 is allowed", 1, "00 1c | 00 01 00 00 03 ec 00 03 'Ann' 01 00 07", 28, "Ann",
         StageOutcome::Applied},
        {"an ordinary member's invitation is refused", 3, "00 1c | 00 01 00 00 03 ec 00 03 'Bob' 01", 28, "Bob",
         StageOutcome::NotHost},
        {"and so is its taking back", 4, "00 1d | 00 01 00 00 03 ec 00 03 'Ann' 01", 29, "Ann",
         StageOutcome::NotHost},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t before = model.stageRequests().size();
        WireWriter head(15);
        head.u16(1).u32(model.memberId(names[c.from]));
        model.receive(c.from, head.take() + hexBytes(c.fields));
        ASSERT_EQ(model.stageRequests().size(), before + 1);
        const zxserver::StageRecord& q = model.stageRequests().back();
        EXPECT_EQ(q.requester, names[c.from]);
        EXPECT_EQ(q.opcode, c.opcode);
        EXPECT_EQ(q.value, 1);
        EXPECT_EQ(q.container, 1004u);
        EXPECT_EQ(q.target, c.target);
        EXPECT_EQ(q.network, 1);
        EXPECT_EQ(q.outcome, c.outcome);
        for (int k = 1; k <= 4; ++k)
            EXPECT_TRUE(to(k).empty()) << "nobody hears of it from the server: " << k;
    }
    EXPECT_EQ(model.view("Hal"), "room#1004:400{Hal#100@p10,20 Boss#101@p10,20} | ")
        << "the stage is as it was";
    EXPECT_TRUE(model.problems().empty());
}

TEST_F(StageRequestTest, AnInvitationOfNobodyOrACutOneIsAProblemAndNotRecorded)
{
    model.receive(1, hexBytes("00 0f 00 00 01 00 00 00 64 00 1c | 00 01 00 00 03 ec 00 00 01"));
    model.receive(1, hexBytes("00 0f 00 00 01 00 00 00 64 00 1d | 00 01 00 00 03 ec 00 03 'Bo'"));
    EXPECT_TRUE(model.stageRequests().empty());
    EXPECT_EQ(model.problems().size(), 2u);
}

TEST_F(PlaceModelTest, APlaceOpenedByANameWithoutAnAddressIsPrivate)
{
    // Op 3's place id and type word: the private flag 0x20 only on the place named without "://".
    signOn(1, "Ann");
    signOn(2, "Bob");
    to(1);
    to(2);
    open(1, "Ann's room", true);
    open(2, "zx://host/r", true);
    const struct
    {
        int connection;
        const char* head;
    } cases[] = {
        {1, "00 0f 00 00 01 00 00 00 64 00 03 00 00 03 e8 08 22"},
        {2, "00 0f 00 00 01 00 00 00 65 00 03 00 00 03 eb 08 02"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got = to(c.connection);
        ASSERT_EQ(got.size(), 1u);
        std::string head = hexText(hexBytes(c.head));
        EXPECT_EQ(got[0].substr(0, head.size()), head) << c.connection;
    }
}

} // namespace placemodeltest
