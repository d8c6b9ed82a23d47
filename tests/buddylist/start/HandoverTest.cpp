// The chat client's hand-overs as kesto reads their blocks.

#include "buddylist/start/Handover.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using HandoverKind = Handover::Kind;

// A sign-on block is split at line feeds into at most three fields and ends at its first zero:
// "junk" after the zero and a fourth line are both dropped. Missing fields come back empty, but an
// empty name is no hand-over.
TEST(HandoverTest, EachBlockIsReadRefusedWholeOrIgnored)
{
    const std::string name99(99, 'n');
    // 5 + 250 = 255 characters, the longest text accepted. The limit counts text, not bytes: 256
    // bytes pass when the last is the zero, and fail when all are text.
    const std::string text255 = "host\n" + std::string(250, 'j');
    struct Case
    {
        // All 64 bits count: 0x100000001 has 1 in its low half and must still be ignored.
        uint64_t code;
        std::string block; // as sent: the chat client counts the terminating zero
        HandoverKind kind;
        std::string fields; // "community|member|password" or the name
    } cases[] = {
        {1, std::string("host\njoe@buddy\npw\n", 19) + '\0', HandoverKind::SignOn, "host|joe@buddy|pw"},
        {1, std::string("host\njoe@buddy\0junk", 19), HandoverKind::SignOn, "host|joe@buddy|"},
        {1, std::string("host\0", 5), HandoverKind::SignOn, "host||"},
        {1, "host\njoe\npw\nlater\n", HandoverKind::SignOn, "host|joe|pw"},
        {1, text255 + '\0', HandoverKind::SignOn, "host|" + std::string(250, 'j') + "|"},
        {1, text255 + "x" + '\0', HandoverKind::Nothing, ""},
        {1, text255 + "x", HandoverKind::Nothing, ""},
        {2, std::string("Ann") + '\0', HandoverKind::AddPerson, "Ann"},
        {2, "Ann", HandoverKind::AddPerson, "Ann"},
        {2, name99 + '\0', HandoverKind::AddPerson, name99},
        {2, name99 + "n" + '\0', HandoverKind::Nothing, ""},
        {2, std::string(1, '\0'), HandoverKind::Nothing, ""},
        {2, "", HandoverKind::Nothing, ""},
        {3, std::string("Ann") + '\0', HandoverKind::Nothing, ""},
        {0x100000001ull, std::string("host\njoe\npw") + '\0', HandoverKind::Nothing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.block);
        const Handover h = DecodeHandover(c.code, c.block.data(), c.block.size());
        EXPECT_EQ(h.kind, c.kind);
        // For a refused block the name must be empty too, so an overlong name is not handed on cut
        // short.
        if (h.kind == HandoverKind::SignOn)
            EXPECT_EQ(h.community + "|" + h.member + "|" + h.password, c.fields);
        else
            EXPECT_EQ(h.name, c.fields);
    }
    EXPECT_EQ(DecodeHandover(1, nullptr, 40).kind, HandoverKind::SignOn) << "no block: empty fields";
}

} // namespace
