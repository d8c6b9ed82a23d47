// The member menu's stage and moderation commands against the loopback test server: what they
// send, pinned as the server read it, and what the server makes of a stage invitation by whom.

#include "client/community/people/CPeopleList.h"
#include "client/community/people/PeopleMemberCommands.h"
#include "client/community/people/PeopleMemberMenu.h"
#include "client/core/commands/CommandIds.h"
#include "tests/client/community/people/FakePeoplePageSite.h"
#include "tests/client/community/people/FakePeopleSite.h"
#include "tests/client/room/avatars/FakeAvatarCommandSite.h"
#include "tests/lib/zx/place/PlaceServerKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using zxserver::hexBytes;
using zxserver::hexText;

// A person as the server describes one: id, ordinary type, name, network code.
struct Description : ZxElementData
{
    Description(uint32_t id, const std::string& name, uint32_t network)
    {
        m_id = id;
        m_type = 0x100;
        m_name = name;
        m_network = network;
    }
};

class PeopleCommandsServerTest : public placetest::ZxClnPlcServerTest
{
protected:
    void SetUp() override
    {
        ZxClnPlcServerTest::SetUp();
        model()->defineAuditorium("aud.htm", 8, {2, 3, "Row"});
    }
    // A client of that member type in the auditorium, on the stage or in the audience.
    placetest::Client& Enter(const std::string& name, uint16_t type, bool onStage)
    {
        clients.push_back(std::make_unique<placetest::Client>());
        placetest::Client& c = *clients.back();
        EXPECT_EQ(c.connector->connect("127.0.0.1", ZxConnParams(server->port())), 0u);
        EXPECT_TRUE(until([&] { return c.connector->connectedCount > 0; }));
        c.place = new placetest::TPlace(&c.log);
        EXPECT_EQ(c.place->signOn(c.connector.get(), ZxMemberKey(name, 1, false), "hello", type, 1, 2), 0u);
        EXPECT_TRUE(until([&] { return c.place->signedOn(); })) << name;
        enter(c, onStage, "aud.htm");
        return c;
    }
    // Runs the command as the client's people page would, on the person.
    void Run(placetest::Client& c, win::UINT command, const ZxElementData& person)
    {
        peopletest::FakePeopleSite listSite;
        listSite.place = c.place;
        if (!list || listSite.place != listPlace) {
            sites.push_back(std::make_unique<peopletest::FakePeopleSite>(listSite));
            list = std::make_unique<CPeopleList>(*sites.back(), *sites.back(), *sites.back());
            listPlace = c.place;
        }
        const CPeopleNode node(person, person.name(), nullptr);
        PeopleMemberCommands(*list, *sites.back(), *sites.back(), page, avatar, avatar).Run(command, node);
    }
    static std::string Frame(const std::string& text) { return hexText(hexBytes(text)); }
    static std::string Hex32(uint32_t value)
    {
        return hexText(std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)});
    }

    roomtest::FakeAvatarCommandSite avatar;
    peopletest::FakePeoplePageSite page;
    std::vector<std::unique_ptr<peopletest::FakePeopleSite>> sites;
    std::unique_ptr<CPeopleList> list;
    ZxPlace* listPlace = nullptr;
};

TEST_F(PeopleCommandsServerTest, InviteToStageSendsOperation28AndTheInvitationWhisper)
{
    placetest::Client& al = Enter("Al", 0x111, true);
    placetest::Client& eve = Enter("Eve", 0x100, false);
    const uint32_t eveId = model()->memberId("Eve");
    const std::string me = Hex32(al.place->myself()->id());
    const std::string stage = Hex32(al.place->list0()->id());

    Run(al, kCmdMemberInviteToStage, Description(eveId, "Eve", 1));
    ASSERT_TRUE(until([&] { return operationsSent(1, 28).size() == 1 && sentBy(1, "00 05").size() == 1; }));
    EXPECT_EQ(operationsSent(1, 28)[0],
              Frame("00 0f 00 | 00 01 | " + me + " | 00 1c | 00 01 | " + stage + " | 00 03 'Eve' 01"));
    EXPECT_EQ(sentBy(1, "00 05")[0],
              Frame("00 05 00 | " + me + " | 00 07 'aud.htm' | 00 00 00 02 04 03 | " + Hex32(eveId)));
    ASSERT_TRUE(until([&] { return model()->stageRequests().size() == 1; }));
    EXPECT_EQ(model()->stageRequests()[0].target, "Eve");
    EXPECT_EQ(model()->stageRequests()[0].outcome, zxserver::StageOutcome::Applied);

    // The same invitation from an ordinary member goes out and the server refuses it.
    Run(eve, kCmdMemberInviteToStage, Description(model()->memberId("Al"), "Al", 1));
    ASSERT_TRUE(until([&] { return model()->stageRequests().size() == 2; }));
    EXPECT_EQ(model()->stageRequests()[1].requester, "Eve");
    EXPECT_EQ(model()->stageRequests()[1].outcome, zxserver::StageOutcome::NotHost);
}

TEST_F(PeopleCommandsServerTest, SpeakLoudTwiceSaysTheLineOnceThenAllowsAndWithdraws)
{
    placetest::Client& al = Enter("Al", 0x111, true);
    Enter("Eve", 0x100, false);
    const uint32_t eveId = model()->memberId("Eve");
    const std::string me = Hex32(al.place->myself()->id());
    const Description eve(eveId, "Eve", 1);

    Run(al, kCmdMemberSpeakLoud, eve);
    Run(al, kCmdMemberSpeakLoud, eve);
    ASSERT_TRUE(until([&] { return sentBy(1, "00 05").size() == 2; }));
    EXPECT_EQ(sentBy(1, "00 05"),
              (std::vector<std::string>{
                  Frame("00 05 00 | " + me + " | 00 00 | 00 00 00 02 04 04 | " + Hex32(eveId)),
                  Frame("00 05 00 | " + me + " | 00 00 | 00 00 00 02 04 05 | " + Hex32(eveId))}));
    // The server says the line back to the speaker: once, for the first Speak Loud only.
    EXPECT_TRUE(until([&] { return !al.log.lines.empty(); }));
    pump->settle();
    EXPECT_EQ(al.log.take(), "place said Al 5 'Eve is now able to speak to the auditorium.' 0");
    EXPECT_FALSE(list->IsAllowedToChat(eveId));
}

// Warn and Gag reach the member service with the dialogs' answers; a host's gag of 60 hours is
// held to a day.
TEST_F(PeopleCommandsServerTest, WarnAndGagSendTheDialogsAnswers)
{
    placetest::Client& al = Enter("Al", 0x111, true);
    Enter("Eve", 0x100, false);
    const std::string me = Hex32(al.place->myself()->id());
    const uint32_t eveId = model()->memberId("Eve");
    const Description eve(eveId, "Eve", 2);

    avatar.dialogText = "stop";
    Run(al, kCmdMemberWarn, eve);
    avatar.dialogText = "hush";
    avatar.dialogDuration = 60;
    Run(al, kCmdMemberGag, eve);
    EXPECT_EQ(avatar.Take(), (std::vector<std::string>{"Warning ''", "Duration 1"}));
    ASSERT_TRUE(until([&] { return sentBy(1, "00 1c").size() == 2; }));
    EXPECT_EQ(sentBy(1, "00 1c"),
              (std::vector<std::string>{
                  Frame("00 1c 00 | " + me + " | " + Hex32(eveId) +
                        " | 00 03 | 00 00 | 00 00 00 0e | 00 03 'Eve' 02 00 04 'stop' 00 00 | 00 00 00 05"),
                  Frame("00 1c 00 | " + me + " | " + Hex32(eveId) +
                        " | 00 02 | 00 00 | 00 00 00 11 | 00 03 'Eve' 02 01 00 00 00 18 00 04 'hush' | 00 00 "
                        "00 05")}));
}

} // namespace
