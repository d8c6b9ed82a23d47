/*
 * Checks the byte layout of message blocks and the limits of the functions that build and read
 * them. A block starts with a type byte and a subtype byte; text blocks add a count and the text,
 * profile blocks four texts that each end in a zero. The tables feed raw bytes to the readers,
 * including cut-off ones, and the round trips join writer and reader.
 */
#include "client/core/place/CMsgBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Takes the length from the block and not from a terminator, so zero bytes inside it stay visible
// to the comparisons.
std::string Bytes(const TmblBuffer& block)
{
    return std::string(reinterpret_cast<const char*>(block.data()), block.length());
}

TmblBuffer Block(const std::string& bytes)
{
    return TmblBuffer(uint32_t(bytes.size()), bytes.data(), true);
}

TEST(CMsgBlockTest, HeaderBytesAndPayload)
{
    // The literal is split because "a", "b" and "c" are hex digits and would otherwise be read as
    // part of the \x14 escape. 20 is 0x14.
    EXPECT_EQ(Bytes(CMsgBlock(4, 20, 3, "abc")), "\x04\x14"
                                                 "abc"s);
    EXPECT_EQ(Bytes(CMsgBlock(4, 26, 3, nullptr)), "\x04\x1a"s); // no bytes: the header alone
    const CMsgBlock empty;
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_EQ(empty.GetType(), 0);
    EXPECT_EQ(empty.GetSubtype(), 0);
}

TEST(CMsgBlockTest, TypeAndSubtypeOfShortBlocks)
{
    CMsgBlock one;
    // A single byte holds a type but no subtype, which then reads as 0.
    one.assign(1, "\x07");
    EXPECT_EQ(one.GetType(), 7);
    EXPECT_EQ(one.GetSubtype(), 0);
    const CMsgBlock two(4, 25, 0, nullptr);
    EXPECT_EQ(two.GetType(), 4);
    EXPECT_EQ(two.GetSubtype(), 25);
}

TEST(CMsgBlockTest, CopyOwnsItsBytes)
{
    const std::string text = "hello";
    auto original = std::make_unique<CMsgBlock>();
    // The original only points at the bytes of text. The copy is checked after the original is
    // gone and must hold them at an address of its own.
    original->borrow(uint32_t(text.size()), text.data());
    const CMsgBlock copy(*original);
    original.reset();
    EXPECT_TRUE(copy.owned());
    EXPECT_NE(static_cast<const void*>(copy.data()), static_cast<const void*>(text.data()));
    EXPECT_EQ(Bytes(copy), "hello");
}

TEST(CMsgBlockTest, MakeTextBlockLimits)
{
    EXPECT_EQ(MakeTextBlock(""), nullptr);
    EXPECT_EQ(Bytes(*MakeTextBlock("wave")), "\x01\x00\x04wave"s);

    // 254 characters make 257 bytes: two for the header, one for the count and the text. 255 would
    // still fit the count byte but is refused.
    const auto longest = MakeTextBlock(std::string(254, 'x'));
    ASSERT_NE(longest, nullptr);
    EXPECT_EQ(longest->length(), 257u);
    EXPECT_EQ(longest->data()[2], 254);
    EXPECT_EQ(MakeTextBlock(std::string(255, 'x')), nullptr);
}

TEST(CMsgBlockTest, ReadTextBlockTable)
{
    struct Case
    {
        std::string bytes;
        bool ok;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"\x01\x00\x04wave"s, true, "wave"},
        {"\x01\x00\x02wave"s, true, "wa"}, // extra bytes after the text are ignored
        {"\x01\x00\x00wave"s, false, ""},  // count 0
        {"\x01\x00\x05wave"s, false, ""},  // count past the payload
        {"\x01\x00"s, false, ""},          // no payload
        {"\x01"s, false, ""},
        {""s, false, ""},
        {"\x04\x00\x04wave"s, false, ""}, // another type
        {"\x01\x01\x04wave"s, false, ""}, // another subtype
        {"\x01\x00\x80"s + std::string(128, 'y'), true, std::string(128, 'y')},
        {"\x01\x00\xfe"s + std::string(254, 'z'), true, std::string(254, 'z')},
        {"\x01\x00\xff"s + std::string(255, 'z'), false, ""}, // no writer makes 255
    };
    for (const auto& c : cases) {
        // The preset value shows that a failed read leaves the caller's text as it was.
        std::string text = "untouched";
        EXPECT_EQ(ReadTextBlock(Block(c.bytes), text), c.ok) << c.bytes.size() << " bytes";
        EXPECT_EQ(text, c.ok ? c.text : "untouched") << c.bytes.size() << " bytes";
    }
}

TEST(CMsgBlockTest, TextBlockRoundTripsEveryLength)
{
    // Runs through each length the writer accepts, including counts above 127, which would turn
    // negative if the byte were read as signed.
    for (size_t n = 1; n <= 254; ++n) {
        const std::string text(n, char('a' + n % 26));
        std::string back;
        ASSERT_TRUE(ReadTextBlock(*MakeTextBlock(text), back)) << n;
        ASSERT_EQ(back, text) << n;
    }
}

TEST(CMsgBlockTest, MakeProfileBlockBytes)
{
    EXPECT_EQ(Bytes(*MakeProfileBlock("f", "chess", "", "carpe diem")), "\x03\x00"
                                                                        "f\0chess\0\0carpe diem\0"s);
    // A zero byte inside a text ends it, so it cannot shift the fields after it.
    EXPECT_EQ(Bytes(*MakeProfileBlock("a\0b"s, "", "", "")), "\x03\x00"
                                                             "a\0\0\0\0"s);
}

TEST(CMsgBlockTest, ParseProfileBlockTable)
{
    struct Case
    {
        std::string bytes;
        std::vector<std::string> texts;
    };
    // Longer than the 1023 bytes a field keeps. The rest is dropped, yet the next field is still
    // found after the zero.
    const std::string long1030(1030, 'q');
    // A cut at 1023 bytes would keep half of the first two-byte character, so the field ends at
    // 1022.
    const std::string accents = std::string(1022, 'e') + "\xC3\xA9\xC3\xA9"; // 1026 bytes
    const std::vector<Case> cases = {
        {"\x03\x00"
         "a\0b\0"s,
         {"a", "b", "", ""}},
        {"\x03\x00"
         "m\0golf\0nurse\0hi\0"s,
         {"m", "golf", "nurse", "hi"}},
        {"\x03\x00"
         "m\0golf\0nurse\0no end"s,
         {"m", "golf", "nurse", "no end"}},
        {"\x09\x07"
         "x\0"s,
         {"x", "", "", ""}}, // the type is not checked
        {"\x03\x00"
         "\0\0\0\0extra"s,
         {"", "", "", ""}},
        {"\x03\x00"s + long1030 + "\0next\0"s, {std::string(1023, 'q'), "next", "", ""}},
        {"\x03\x00"s + accents, {std::string(1022, 'e'), "", "", ""}}, // never split a character
    };
    for (const auto& c : cases) {
        // With a payload, fields that are absent must come back empty, so "old" may not survive.
        std::vector<std::string> out(4, "old");
        ParseProfileBlock(Block(c.bytes), out[0], out[1], out[2], out[3]);
        EXPECT_EQ(out, c.texts) << c.bytes.size() << " bytes";
    }
}

TEST(CMsgBlockTest, ParseProfileBlockWithoutPayloadLeavesTheOutputs)
{
    // These blocks end within or right after the header. Unlike a short payload, they leave all
    // four outputs alone.
    for (const std::string& bytes : {""s, "\x03"s, "\x03\x00"s}) {
        std::vector<std::string> out(4, "old");
        ParseProfileBlock(Block(bytes), out[0], out[1], out[2], out[3]);
        EXPECT_EQ(out, std::vector<std::string>(4, "old")) << bytes.size() << " bytes";
    }
}

TEST(CMsgBlockTest, ProfileRoundTrip)
{
    std::vector<std::string> out(4);
    ParseProfileBlock(*MakeProfileBlock("female", "sailing, chess", "pilot", "\xC3\xA0 bient\xC3\xB4t"),
                      out[0], out[1], out[2], out[3]);
    EXPECT_EQ(out,
              (std::vector<std::string>{"female", "sailing, chess", "pilot", "\xC3\xA0 bient\xC3\xB4t"}));
}

} // namespace
