/*
 * Runs the conference service for three members and checks the exact messages that joining,
 * sending, inviting, kicking and refusing produce. Requests go in as a member, a code, a body and
 * a request id; the service's first callback writes each outgoing message to a shared list, and
 * its second looks up the names that go into the bodies. The direct answers to a join or a create
 * carry the request id back, while messages to other members carry 0. Conference ids are handed
 * out in order from 1, so the ids in the expected bytes depend on the calls before them.
 */
#include "server/wire/HexText.h"
#include "server/wire/WireWriter.h"
#include "server/services/ConferenceService.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using zxserver::ConferenceService;
using zxserver::hexText;
using zxserver::WireWriter;

// Members 5 (joe), 6 (ann) and 7 (sam); what each hears, as "member code extra: body in hex".
class ConferenceServiceTest : public ::testing::Test
{
protected:
    std::vector<std::string> heard;
    std::map<uint32_t, std::string> names{{5, "joe"}, {6, "ann"}, {7, "sam"}};
    // Both callbacks use the list and the name map, which are declared first so that they exist
    // before the service and outlive it.
    ConferenceService service{
        [this](uint32_t member, uint8_t code, const std::string& body, uint32_t extra) {
            heard.push_back(names[member] + " " + std::to_string(code) + " " + std::to_string(extra) + ": " +
                            hexText(body));
        },
        [this](uint32_t member) { return names[member]; }};

    bool Join(uint32_t member, const std::string& name, uint32_t requestId)
    {
        return service.request(member, 4, WireWriter().u32(0).u32(0).str(name).take(), requestId);
    }
};

TEST_F(ConferenceServiceTest, JoinSendAndLeaveInTheirBytes)
{
    ASSERT_TRUE(Join(5, "c1", 11));
    ASSERT_TRUE(Join(6, "c1", 12));
    // The blob is written with a four-byte length, so the single data byte reads 00 00 00 01 01 in
    // what both members hear.
    ASSERT_TRUE(service.request(6, 8, WireWriter().u32(1).str("hi").blob("\x01").take(), 0));
    ASSERT_TRUE(service.request(5, 7, WireWriter().u32(1).take(), 0));
    EXPECT_EQ(heard, (std::vector<std::string>{
                         // Joined: 0, ConfRef (1, "c1"), nobody present.
                         "joe 4 11: 00 00 00 00 00 00 00 01 00 02 63 31 00 00 00 00",
                         // Joined with joe present (5, 0, "joe").
                         "ann 4 12: 00 00 00 00 00 00 00 01 00 02 63 31 00 00 00 01 00 00 00 05 00 00 00 00 00 03 6a 6f 65",
                         // Entered: conference 1, (6, 0, "ann").
                         "joe 6 0: 00 00 00 01 00 00 00 06 00 00 00 00 00 03 61 6e 6e",
                         // Sent to both, the sender too: conference, sender, text, data.
                         "joe 8 0: 00 00 00 01 00 00 00 06 00 02 68 69 00 00 00 01 01",
                         "ann 8 0: 00 00 00 01 00 00 00 06 00 02 68 69 00 00 00 01 01",
                         // Left: conference 1, member 5, to the others.
                         "ann 7 0: 00 00 00 01 00 00 00 05",
                     }));
    ASSERT_TRUE(service.request(6, 7, WireWriter().u32(1).take(), 0));
    EXPECT_TRUE(service.members("c1").empty()) << "an empty conference goes";
    ASSERT_TRUE(Join(7, "c1", 0));
    // The same name gets id 2: the id of the conference that went is not used again.
    EXPECT_EQ(heard.back(), "sam 4 0: 00 00 00 00 00 00 00 02 00 02 63 31 00 00 00 00") << "a new one";
}

TEST_F(ConferenceServiceTest, AnInvitationGoesToEachInvitee)
{
    ASSERT_TRUE(Join(5, "c1", 0));
    heard.clear();
    // After the text comes the number of invitees, 2, then their ids.
    ASSERT_TRUE(service.request(5, 3, WireWriter().u32(1).str("come").u32(2).u32(6).u32(7).take(), 0));
    const std::string invited = ": 00 00 00 01 00 02 63 31 00 00 00 05 00 00 00 00 00 03 6a 6f 65 00 04 63 6f 6d 65 "
                                "00 02 63 31";
    EXPECT_EQ(heard, (std::vector<std::string>{"ann 3 0" + invited, "sam 3 0" + invited}));
}

TEST_F(ConferenceServiceTest, DenialsCreateAndKick)
{
    service.denyNextJoin("c1", 3);
    ASSERT_TRUE(Join(5, "c1", 21));
    EXPECT_EQ(heard.back(), "joe 5 21: 00 00 00 00 00 02 63 31 03");
    // The refused join left no conference behind and used up no id, so this create gets id 1. It
    // also makes joe a member, which the last check relies on.
    ASSERT_TRUE(service.request(5, 1, WireWriter().str("c1").str("x").u32(0).take(), 22));
    EXPECT_EQ(heard.back(), "joe 1 22: 00 00 00 01 00 02 63 31");
    // A taken name is answered with code 2, yet the request still returns true: the result tells
    // that the body was readable, not that the wish was granted.
    ASSERT_TRUE(service.request(6, 1, WireWriter().str("c1").str("x").u32(0).take(), 23));
    EXPECT_EQ(heard.back(), "ann 2 23: 00 02 63 31 01");
    service.denyNextSend("c1", 4);
    ASSERT_TRUE(service.request(5, 8, WireWriter().u32(1).str("hi").blob("").take(), 0));
    EXPECT_EQ(heard.back(), "joe 9 0: 00 00 00 01 04");
    ASSERT_TRUE(Join(6, "c1", 0));
    ASSERT_TRUE(service.request(5, 10, WireWriter().u32(1).u32(6).u8(2).take(), 0));
    // Guards the index below, since size() - 2 would wrap round on a shorter list.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[heard.size() - 2], "ann 10 0: 00 00 00 01 00 00 00 05 00 00 00 00 00 03 6a 6f 65 02");
    EXPECT_EQ(heard.back(), "joe 7 0: 00 00 00 01 00 00 00 06") << "the others hear the kicked member leave";
    EXPECT_EQ(service.members("c1"), std::vector<uint32_t>{5});
}

TEST_F(ConferenceServiceTest, UnreadableRequestsAreRefused)
{
    EXPECT_FALSE(service.request(5, 4, std::string("\x00\x00\x00\x00", 4), 0));
    // Announces 1000 invitees with no ids following.
    EXPECT_FALSE(service.request(5, 3, WireWriter().u32(1).str("x").u32(1000).take(), 0));
    EXPECT_FALSE(service.request(5, 2, "", 0));
}

} // namespace
