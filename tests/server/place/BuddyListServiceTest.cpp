/*
 * Drives the buddy list service through sign-ons, sign-offs and request bodies built as bytes, and
 * checks what it sends to which member. The callback given to the service turns each outgoing
 * message into one line of text in a shared list, so comparing that list pins the bytes, the
 * receivers and their order together. Some tests clear the list midway to look at later messages
 * alone, or read only its last entry. Who may see whom is also asked of the service directly.
 */
#include "server/wire/HexText.h"
#include "server/wire/WireWriter.h"
#include "server/services/BuddyListService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zxserver::BuddyListService;
using zxserver::hexText;
using zxserver::WireWriter;

// Three members and what each hears, as "member code: body in hex".
class BuddyListServiceTest : public ::testing::Test
{
protected:
    std::vector<std::string> heard;
    BuddyListService service{[this](const std::string& member, uint8_t code, const std::string& body) {
        heard.push_back(member + " " + std::string(1, char(code)) + ": " + hexText(body));
    }};

    // Builds the body of an 'S' request: the number 1, the visible byte, the counted names to
    // watch, then the block byte and its own counted names. Each count must match the names after
    // it, so both are taken from the vectors. Two empty lists give ten bytes.
    static std::string State(uint8_t visible, std::vector<std::string> watches, uint8_t block,
                             std::vector<std::string> list)
    {
        WireWriter w;
        w.u32(1).u8(visible).u16(static_cast<uint16_t>(watches.size()));
        for (const auto& n : watches)
            w.str(n);
        w.u8(block).u16(static_cast<uint16_t>(list.size()));
        for (const auto& n : list)
            w.str(n);
        return w.take();
    }
};

TEST_F(BuddyListServiceTest, HelloStatesAndChangesInTheirBytes)
{
    service.signOn("joe", 5);
    service.signOn("ann", 7);
    ASSERT_TRUE(service.request("joe", 'S', State(1, {"ann", "sam"}, 1, {})));
    service.signOn("sam", 9);
    service.signOff("ann");
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "joe h: ",
                         "ann h: ",
                         // online: ann with her number; offline: sam.
                         "joe u: 00 01 00 03 61 6e 6e 00 00 00 07 00 01 00 03 73 61 6d",
                         "sam h: ",
                         "joe o: 01 00 03 73 61 6d 00 00 00 09",
                         "joe o: 00 00 03 61 6e 6e",
                     }));
}

TEST_F(BuddyListServiceTest, EmptyListsAnswerFourZeroBytes)
{
    service.signOn("joe", 5);
    ASSERT_TRUE(service.request("joe", 'S', State(1, {}, 1, {})));
    EXPECT_EQ(heard.back(), "joe u: 00 00 00 00");
}

TEST_F(BuddyListServiceTest, AWatcherSeesOnlyASignedOnVisibleUnblockedMember)
{
    service.signOn("joe", 5);
    service.signOn("bob", 6);
    service.signOn("ann", 7);
    ASSERT_TRUE(service.request("joe", 'S', State(1, {"ann"}, 1, {})));
    // In an 'N' body the first byte decides how the names are read: 1 shuts out those listed, 0
    // lets in only those listed. Bob stays shut out below under both, first for being named, then
    // for not being named.
    ASSERT_TRUE(service.request("bob", 'S', State(1, {"ann"}, 1, {})));
    // ann blocks bob: joe still sees her, bob does not.
    ASSERT_TRUE(service.request("ann", 'N', WireWriter().u8(1).u16(1).str("bob").take()));
    EXPECT_TRUE(service.seen("joe", "ann"));
    EXPECT_FALSE(service.seen("bob", "ann"));
    // Only joe may see her.
    ASSERT_TRUE(service.request("ann", 'N', WireWriter().u8(0).u16(1).str("joe").take()));
    EXPECT_TRUE(service.seen("joe", "ann"));
    EXPECT_FALSE(service.seen("bob", "ann"));
    // Hidden: nobody.
    heard.clear();
    ASSERT_TRUE(service.request("ann", 'V', WireWriter().u8(0).take()));
    EXPECT_FALSE(service.seen("joe", "ann"));
    // Bob gets the offline report although he could not see ann before, and ahead of joe, who
    // signed on first.
    EXPECT_EQ(heard, (std::vector<std::string>{"bob o: 00 00 03 61 6e 6e", "joe o: 00 00 03 61 6e 6e"}));
}

TEST_F(BuddyListServiceTest, APlayedMemberIsOnlineAndAnAddAnswersAtOnce)
{
    service.signOn("joe", 5);
    service.play("carol", 40);
    ASSERT_TRUE(service.request("joe", 'A', WireWriter().str("carol").take()));
    // The number given to play comes back as the member's number: 40 is 00 00 00 28.
    EXPECT_EQ(heard.back(), "joe o: 01 00 05 63 61 72 6f 6c 00 00 00 28");
    ASSERT_TRUE(service.request("joe", 'R', WireWriter().str("carol").take()));
    EXPECT_TRUE(service.watchList("joe").empty());
}

TEST_F(BuddyListServiceTest, AChatClientMemberCountsWithoutHearingTheHello)
{
    service.signOn("joe", 5);
    ASSERT_TRUE(service.request("joe", 'S', State(1, {"mira"}, 1, {})));
    heard.clear();
    service.signOnElsewhere("mira", 12);
    // A second room entered: no repeated report, and the first number stays.
    service.signOnElsewhere("mira", 13);
    // Adding a name already watched reports it again, which shows the number held: 0c for 12,
    // where 13 would read 0d.
    ASSERT_TRUE(service.request("joe", 'A', WireWriter().str("mira").take()));
    service.signOff("mira");
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "joe o: 01 00 04 6d 69 72 61 00 00 00 0c",
                         "joe o: 01 00 04 6d 69 72 61 00 00 00 0c",
                         "joe o: 00 00 04 6d 69 72 61",
                     }));
    // Signed on through the chat client again, then hidden by the service's own request.
    service.signOnElsewhere("mira", 14);
    ASSERT_TRUE(service.request("mira", 'V', WireWriter().u8(0).take()));
    EXPECT_FALSE(service.seen("joe", "mira"));
}

TEST_F(BuddyListServiceTest, UnreadableRequestsAreRefused)
{
    service.signOn("joe", 5);
    // Seven bytes that announce five names to watch and then end. The length is passed because the
    // text starts with a zero byte, at which a plain literal would be cut off.
    for (const std::string& body : {std::string("\x00\x00\x00\x01\x01\x00\x05", 7), std::string()})
        EXPECT_FALSE(service.request("joe", 'S', body));
    // A name said to be nine bytes long with one byte there.
    EXPECT_FALSE(service.request("joe", 'A', std::string("\x00\x09x", 3)));
    EXPECT_FALSE(service.request("joe", 'Z', ""));
}

} // namespace
