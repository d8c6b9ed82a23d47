/*
 * Checks the small pure helpers behind instant messages: the byte blocks that travel with a
 * message, the splitting of a text into fields, and the place of a new window. Blocks are compared
 * byte by byte in the writing direction, then read back whole, cut short and with a false length.
 * The helpers need no manager or window, so most tests are tables of input and expected result.
 */
#include "buddylist/im/CascadePlacement.h"
#include "buddylist/im/InstantMessageBlocks.h"
#include "buddylist/im/MessageFields.h"

#include <gtest/gtest.h>

namespace {

using imblock::Bytes;

// Takes ints so that numbers and characters can stand in one list without a cast at each value;
// only the low eight bits are kept.
Bytes B(std::initializer_list<int> bytes)
{
    Bytes out;
    for (int b : bytes)
        out.push_back(static_cast<uint8_t>(b));
    return out;
}

TEST(InstantMessageBlocksTest, BlocksHaveTheirBytes)
{
    struct Case
    {
        const char* form;
        Bytes block;
        Bytes bytes;
    };
    // Numbers and lengths have their high byte first. An auto reply is a four-byte 1 followed by
    // two strings, each behind a two-byte length, so "hi" is 0, 2, 'h', 'i'. An empty e-mail still
    // takes its two length bytes. The answer while away is the plain answer with a complete
    // auto-reply block behind it.
    const Case cases[] = {
        {"auto reply", imblock::AutoReply("hi", "a@b"),
         B({0, 0, 0, 1, 0, 2, 'h', 'i', 0, 3, 'a', '@', 'b'})},
        {"auto reply, no e-mail", imblock::AutoReply("", ""), B({0, 0, 0, 1, 0, 0, 0, 0})},
        {"urgent", imblock::Urgent(), B({0, 0, 0, 2})},
        {"invitation", imblock::Invitation("K7"), B({254, 30, 0, 2, 'K', '7'})},
        {"answer", imblock::InvitationAnswer("K7", std::nullopt), B({254, 31, 0, 2, 'K', '7'})},
        {"answer while away", imblock::InvitationAnswer("K7", imblock::AwayPart{"out", "x@y"}),
         B({254, 31, 0, 2, 'K', '7', 0, 0, 0, 1, 0, 3, 'o', 'u', 't', 0, 3, 'x', '@', 'y'})},
        {"e-mail body", imblock::EmailBody("a@b", "call me"),
         B({0, 3, 'a', '@', 'b', 0, 7, 'c', 'a', 'l', 'l', ' ', 'm', 'e'})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.block, c.bytes) << c.form;
}

TEST(InstantMessageBlocksTest, AnIncomingBlockIsKnownByItsFirstValue)
{
    struct Case
    {
        Bytes block;
        imblock::Kind kind;
    };
    // All four bytes count: 0, 0, 1, 2 is 258 and not 2, hence Other. Bytes after the value do not
    // matter, as the urgent block with a trailing 9 shows.
    const Case cases[] = {
        {{}, imblock::Kind::None},
        {B({0, 0, 0, 1}), imblock::Kind::AutoReply},
        {B({0, 0, 0, 2, 9}), imblock::Kind::Urgent},
        {B({0, 0, 0, 0}), imblock::Kind::Other},
        {B({0, 0, 1, 2}), imblock::Kind::Other},
        // Too short for the value: neither form.
        {B({0, 0, 2}), imblock::Kind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imblock::KindOf(c.block.data(), static_cast<uint32_t>(c.block.size())), c.kind)
            << testing::PrintToString(c.block);
}

TEST(InstantMessageBlocksTest, AutoReplyFieldsReadWhatIsThere)
{
    // The block is 20 bytes long: 4 for the value, 2 + 8 for "question" and 2 + 4 for "me@x".
    // Without the last two bytes, the e-mail still claims four characters but only "me" is there,
    // so it is dropped as a whole.
    const Bytes whole = imblock::AutoReply("question", "me@x");
    auto f = imblock::ReadAutoReply(whole.data(), static_cast<uint32_t>(whole.size()));
    EXPECT_EQ(f.answered, "question");
    EXPECT_EQ(f.awayEmail, "me@x");
    // Cut inside the e-mail: the answered text stays, the e-mail is empty.
    f = imblock::ReadAutoReply(whole.data(), static_cast<uint32_t>(whole.size() - 2));
    EXPECT_EQ(f.answered, "question");
    EXPECT_EQ(f.awayEmail, "");
    // A string that claims more than the block holds.
    const Bytes lying = B({0, 0, 0, 1, 0xFF, 0xFF, 'a'});
    // The length reads 65535 while a single byte follows. The field comes back empty, not as the
    // "a" that is there.
    f = imblock::ReadAutoReply(lying.data(), static_cast<uint32_t>(lying.size()));
    EXPECT_EQ(f.answered, "");
}

TEST(InstantMessageBlocksTest, AnOverlongAnsweredTextIsCutNotLost)
{
    const std::string huge(40000, 'q');
    const Bytes block = imblock::AutoReply(huge, "e@x");
    const auto f = imblock::ReadAutoReply(block.data(), static_cast<uint32_t>(block.size()));
    // A string in a block holds at most 32767 bytes. The length written must be that of the cut
    // text, otherwise the e-mail behind it could not be found again.
    EXPECT_EQ(f.answered, huge.substr(0, 32767));
    EXPECT_EQ(f.awayEmail, "e@x");
}

TEST(MessageFieldsTest, SplitFieldsAtTheSeparator)
{
    struct Case
    {
        const char* text;
        const char* first;
        const char* second;
        const char* third;
    };
    // The separator includes its blanks, so "a $%$b" is not split. Only the first two separators
    // count, and a fourth part stays in the third field. Fields that are missing keep what the
    // caller put in, here "(2)" and "(3)".
    const Case cases[] = {
        {"a $%$ b $%$ c", "a", "b", "c"},
        {"a $%$ b", "a", "b", "(3)"},
        {"plain", "plain", "(2)", "(3)"},
        {"a $%$ b $%$ c $%$ d", "a", "b", "c $%$ d"},
        {" $%$  $%$ ", "", "", ""},
        {"a $%$b", "a $%$b", "(2)", "(3)"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        std::string second = "(2)";
        std::string third = "(3)";
        SplitFields(text, second, third);
        EXPECT_EQ(text, c.first) << c.text;
        EXPECT_EQ(second, c.second) << c.text;
        EXPECT_EQ(third, c.third) << c.text;
    }
}

TEST(CascadePlacementTest, TheFirstFreePlaceElseTheOrigin)
{
    const Cascade c{20, 0, 50};
    auto at = [](int x, int y) { return win::RECT{x, y, x + 300, y + 200}; };
    struct Case
    {
        const char* what;
        std::vector<win::RECT> windows;
        win::POINT expected;
    };
    // Places start at 0, 50 and go 25 right and down each time. A window takes a place if either
    // its left or its top edge is close: 15 away is close, 20 is not. So the window at 900, 35
    // takes the first place by its top edge alone. After six taken places the origin is used
    // again.
    const Case cases[] = {
        {"none open", {}, {0, 50}},
        {"first taken", {at(0, 50)}, {25, 75}},
        {"near the first horizontally", {at(-15, 500)}, {25, 75}},
        {"near the first vertically", {at(900, 35)}, {25, 75}},
        {"a step away is free", {at(20, 500)}, {0, 50}},
        {"two taken", {at(0, 50), at(25, 75)}, {50, 100}},
        {"all six taken", {at(0, 50), at(25, 75), at(50, 100), at(75, 125), at(100, 150), at(125, 175)}, {0, 50}},
    };
    for (const Case& k : cases) {
        const win::POINT p = NextCascadePosition(c, k.windows);
        EXPECT_EQ(p.x, k.expected.x) << k.what;
        EXPECT_EQ(p.y, k.expected.y) << k.what;
    }
}

} // namespace
