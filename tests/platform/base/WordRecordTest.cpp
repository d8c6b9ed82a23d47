/*
 * Checks the conversion between signed 32-bit words and bytes stored lowest first. Writing is
 * tried into a new vector and into existing bytes, reading with the count given at run time and at
 * compile time, and the forms must agree on the same data.
 */
#include "platform/base/WordRecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using win::BYTE;

// Negative words keep their two's-complement bytes, lowest first, both ways.
TEST(WordRecordTest, WritesAndReadsSignedWordsLowByteFirst)
{
    const std::vector<int32_t> words = {2001, -1, 0x12345678, INT32_MIN};
    // 2001 is 0x7D1 and so starts D1 07; INT32_MIN is 0x80000000, so its only set byte comes last.
    const std::vector<BYTE> expected = {0xD1, 0x07, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                        0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x00, 0x80};
    EXPECT_EQ(win::WriteWords(words), expected);

    // Two spare bytes of 0xEE follow the 16 that the words take, to show a write that runs over.
    std::vector<BYTE> placed(expected.size() + 2, 0xEE);
    win::WriteWords(placed, {2001, -1, 0x12345678, INT32_MIN});
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), placed.begin()));
    EXPECT_EQ(placed.back(), 0xEE) << "nothing written past the words";

    EXPECT_EQ(win::ReadWords(expected, 4), words);
    const auto fixed = win::ReadWords<4>(expected);
    ASSERT_TRUE(fixed);
    EXPECT_TRUE(std::equal(words.begin(), words.end(), fixed->begin()));
}

// Too few bytes for the words asked is no record, even one byte short; extra bytes are left.
TEST(WordRecordTest, ShortBytesAreNoRecordAndExtraBytesAreLeft)
{
    const std::vector<BYTE> bytes = {1, 0, 0, 0, 2, 0, 0, 0, 9};
    // Two words need 8 bytes, and 7 are given.
    EXPECT_FALSE(win::ReadWords(std::span(bytes).first(7), 2));
    EXPECT_FALSE(win::ReadWords<2>(std::span(bytes).first(7)));
    EXPECT_FALSE(win::ReadWords<3>(bytes));
    EXPECT_EQ(win::ReadWords(bytes, 2), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(win::ReadWords<2>(bytes), (std::array<int32_t, 2>{1, 2}));
    // Asking for no words succeeds with an empty list, which differs from the failure above.
    EXPECT_EQ(win::ReadWords(bytes, 0), std::vector<int32_t>{});
}

} // namespace
