// The staff's actions on a member: what each sends by the local member's type, the member's
// network and the Duration dialog's number, and the bytes that reach the member service.

#include "client/room/avatars/MemberModeration.h"

#include "lib/zx/place/ZxMemberKey.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "tests/lib/zx/place/PlaceServerKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Action = ModerationAction;

constexpr uint32_t kOrdinary = 0x100, kBroadcaster = 0x110, kHost = 0x111, kSenior = 0x112;

TEST(MemberModerationTest, RequestByOwnTypeActionNetworkAndDuration)
{
    const std::string comment = "spam";
    const struct
    {
        uint32_t ownType;
        Action action;
        uint8_t network;
        uint32_t duration;
        ModerationRequest expected;
    } cases[] = {
        // A warning is a name search with the text, whatever the numbers.
        {kOrdinary, Action::Warn, 2, 90, {3, 0, 0, comment}},
        {kSenior, Action::Warn, 1, 90, {3, 0, 0, comment}},
        // Eject: action 0, never held to a day.
        {kOrdinary, Action::EjectFromCommunity, 2, 60, {2, 0, 60, comment}},
        {kHost, Action::EjectFromCommunity, 2, 100000, {2, 0, 100000, comment}},
        // Gag and ban: held to a day below the two senior types, but only past 24 hours.
        {kOrdinary, Action::Gag, 2, 24, {2, 1, 24, comment}},
        {kOrdinary, Action::Gag, 2, 25, {2, 1, 24, comment}},
        {kOrdinary, Action::Gag, 2, 60, {2, 1, 24, comment}},
        {kHost, Action::Gag, 2, 60, {2, 1, 24, comment}},
        {kHost | 0x80, Action::BanAvatar, 2, 48, {2, 2, 24, comment}},
        {kBroadcaster, Action::Gag, 2, 60, {2, 1, 60, comment}},
        {kSenior | 0x80, Action::BanAvatar, 2, 48, {2, 2, 48, comment}},
        {kOrdinary, Action::BanAvatar, 2, 5, {2, 2, 5, comment}},
        // Hours whose minutes overflow 32 bits are still over a day.
        {kOrdinary, Action::Gag, 2, 0x4000000, {2, 1, 24, comment}},
        // Network 1 only knows "forever": 0, whatever the dialog held.
        {kOrdinary, Action::Gag, 1, 60, {2, 1, 0, comment}},
        {kSenior, Action::EjectFromCommunity, 1, 60, {2, 0, 0, comment}},
        {kBroadcaster, Action::BanAvatar, 1, 7, {2, 2, 0, comment}},
    };
    for (const auto& c : cases) {
        ZxMemberKey key("bob", c.network, false);
        EXPECT_EQ(MemberModeration::Plan(c.ownType, c.action, key, c.duration, comment), c.expected)
            << std::hex << c.ownType << std::dec << " action " << static_cast<int>(c.action) << " network "
            << int{c.network} << " duration " << c.duration;
    }
    EXPECT_TRUE(MemberModeration::IsForeverOnly(ZxMemberKey("bob", 1, false)));
    EXPECT_FALSE(MemberModeration::IsForeverOnly(ZxMemberKey("bob", 2, false)));
}

TEST(MemberModerationTest, CommentIsCutTo250BytesBeforeACharacterItWouldSplit)
{
    ZxMemberKey key("bob", 2, false);
    // 249 bytes, then a two-byte character on bytes 250 and 251, then more.
    const std::string split = std::string(249, 'a') + "\xc3\xa9" + std::string(49, 'b');
    ASSERT_EQ(split.size(), 300u);
    const std::string fits = std::string(248, 'a') + "\xc3\xa9" + std::string(50, 'b');
    for (Action action : {Action::EjectFromCommunity, Action::Gag, Action::BanAvatar}) {
        EXPECT_EQ(MemberModeration::Plan(kSenior, action, key, 1, split).comment, std::string(249, 'a'));
        EXPECT_EQ(MemberModeration::Plan(kSenior, action, key, 1, fits).comment, fits.substr(0, 250));
    }
    // A warning's text is the dialog's own and goes whole.
    EXPECT_EQ(MemberModeration::Plan(kSenior, Action::Warn, key, 0, split).comment, split);
}

class MemberModerationServerTest : public placetest::ZxClnPlcServerTest
{
};

// Service 289 is service 5 of the test server. Each request is session message 28: own id,
// the member's id, the kind, an empty text, the record as a blob, the service's id.
TEST_F(MemberModerationServerTest, ActionsReachTheMemberServiceAsSearchRecords)
{
    placetest::Client& al = signOn("Al");
    enter(al);
    ASSERT_EQ(al.place->myself()->id(), 100u);
    MemberModeration moderation(*al.place);
    ASSERT_EQ(bob, 0x3ecu);
    const ZxMemberKey key("bob", 2, false);
    const struct
    {
        Action action;
        uint32_t duration;
        const char* text;
        const char* frame;
    } cases[] = {
        {Action::Warn, 0, "stop",
         "00 1c 00 | 00 00 00 64 | 00 00 03 ec | 00 03 | 00 00 | 00 00 00 0e | 00 03 'bob' 02 00 04 'stop' "
         "00 00 "
         "| 00 00 00 05"},
        {Action::EjectFromCommunity, 72, "bye",
         "00 1c 00 | 00 00 00 64 | 00 00 03 ec | 00 02 | 00 00 | 00 00 00 10 | 00 03 'bob' 02 00 00 00 00 48 "
         "00 03 "
         "'bye' | 00 00 00 05"},
        // Al is an ordinary member: 60 hours of silence become a day.
        {Action::Gag, 60, "hush",
         "00 1c 00 | 00 00 00 64 | 00 00 03 ec | 00 02 | 00 00 | 00 00 00 11 | 00 03 'bob' 02 01 00 00 00 18 "
         "00 04 "
         "'hush' | 00 00 00 05"},
        {Action::BanAvatar, 3, "",
         "00 1c 00 | 00 00 00 64 | 00 00 03 ec | 00 02 | 00 00 | 00 00 00 0d | 00 03 'bob' 02 02 00 00 00 03 "
         "00 00 "
         "| 00 00 00 05"},
    };
    size_t sent = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(moderation.Moderate(c.action, bob, key, c.duration, c.text), 0u);
        ++sent;
        ASSERT_TRUE(until([&] { return sentBy(1, "00 1c").size() == sent; })) << c.frame;
        EXPECT_EQ(sentBy(1, "00 1c").back(), zxserver::hexText(zxserver::hexBytes(c.frame)));
    }
}

} // namespace
