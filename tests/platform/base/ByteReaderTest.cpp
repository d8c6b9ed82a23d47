/*
 * Checks that the reader takes little-endian values one after another from a byte list, and that a
 * read past the end leaves it failed for good.
 */
#include "platform/base/ByteReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using win::BYTE;

TEST(ByteReaderTest, ReadsLittleEndianFieldsInOrder)
{
    // The fields take 1 + 2 + 2 + 4 + 8 + 2 = 19 bytes, the whole list, so atEnd holds afterwards.
    // FE FF is 0xFFFE, which is -2 as a signed value.
    const std::vector<BYTE> bytes = {0x7F, 0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0x08,
                                     0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x81, 'a',  'b'};
    win::ByteReader in(bytes);
    EXPECT_EQ(in.u8(), 0x7F);
    EXPECT_EQ(in.u16(), 0x1234);
    EXPECT_EQ(in.i16(), -2);
    EXPECT_EQ(in.u32(), 0x12345678u);
    EXPECT_EQ(in.u64(), 0x8102030405060708ull);
    const auto tail = in.bytes(2);
    ASSERT_EQ(tail.size(), 2u);
    EXPECT_EQ(tail[1], 'b');
    EXPECT_TRUE(in.ok());
    EXPECT_TRUE(in.atEnd());
}

// A read one byte longer than what remains fails, answers nothing, and fails every later read,
// even one that would have fitted; a read that fits exactly does not fail.
TEST(ByteReaderTest, ReadPastTheEndFailsForGood)
{
    const std::vector<BYTE> bytes = {1, 2, 3, 4, 5};
    struct Case
    {
        const char* what;
        size_t skipped;
        // Widens each result to one type, so a failed read can be compared with 0 whether it gives
        // a number or a byte count.
        uint64_t (*read)(win::ByteReader&);
    };
    const Case cases[] = {
        {"u8 at the end", 5, [](win::ByteReader& in) -> uint64_t { return in.u8(); }},
        {"u16 with one byte left", 4, [](win::ByteReader& in) -> uint64_t { return in.u16(); }},
        {"u32 with three left", 2, [](win::ByteReader& in) -> uint64_t { return in.u32(); }},
        {"u64 with five left", 0, [](win::ByteReader& in) -> uint64_t { return in.u64(); }},
        {"two bytes with one left", 4, [](win::ByteReader& in) -> uint64_t { return in.bytes(2).size(); }},
    };
    for (const Case& c : cases) {
        win::ByteReader in(bytes);
        in.skip(c.skipped);
        // Skipping all five bytes reaches the end but is not yet a failure.
        ASSERT_TRUE(in.ok()) << c.what;
        EXPECT_EQ(c.read(in), 0u) << c.what;
        EXPECT_FALSE(in.ok()) << c.what;
        EXPECT_EQ(in.remaining(), 0u) << c.what;
        // Nothing remains, yet atEnd is false: it means that the data was used up without a
        // failure.
        EXPECT_FALSE(in.atEnd()) << c.what;
        EXPECT_EQ(in.u8(), 0) << c.what;
        EXPECT_TRUE(in.bytes(0).empty()) << c.what;
        EXPECT_FALSE(in.ok()) << c.what;
    }

    win::ByteReader exact(bytes);
    EXPECT_EQ(exact.bytes(5).size(), 5u);
    EXPECT_TRUE(exact.atEnd());
}

} // namespace
