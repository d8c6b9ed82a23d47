/*
 * Checks how BSTR strings lie in memory and how byte strings travel through them and back. Some
 * tests read the raw block or the two lengths, others send bytes through BstrFromBytes and compare
 * what BstrToBytes returns. The reallocating calls replace the caller's pointer in place, so a
 * string that went through several of them is freed once, through its last value.
 */
#include "platform/com/Com.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace win {
namespace {

// The bytes of the whole block: length prefix, data, terminator.
std::vector<unsigned char> BlockOf(BSTR b, size_t dataBytes)
{
    // A BSTR points at its data, so the length prefix starts 4 bytes before it.
    const auto* start = reinterpret_cast<const unsigned char*>(b) - 4;
    // dataBytes must be the string's real byte length, since the range reads past the data: 4 + 6
    // + 2 = 12 bytes for three code units.
    return {start, start + 4 + dataBytes + 2};
}

TEST(BstrTest, BlockLayoutIsLengthPrefixDataAndZeroUnit)
{
    const OLECHAR text[] = {u'A', 0, 0x20AC};
    BSTR b = SysAllocStringLen(text, 3);
    ASSERT_NE(b, nullptr);
    const std::vector<unsigned char> expected = {0x06, 0x00, 0x00, 0x00, 0x41, 0x00,
                                                 0x00, 0x00, 0xAC, 0x20, 0x00, 0x00};
    // The prefix counts bytes, not units, and leaves out the terminator: 6 for three units, the
    // zero in the middle included.
    EXPECT_EQ(BlockOf(b, 6), expected);
    EXPECT_EQ(SysStringLen(b), 3u);
    EXPECT_EQ(SysStringByteLen(b), 6u);
    SysFreeString(b);

    // Bytes are stored as given (not widened) and end with a zero code unit.
    b = SysAllocStringByteLen("abc", 3);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(BlockOf(b, 3), (std::vector<unsigned char>{0x03, 0, 0, 0, 'a', 'b', 'c', 0, 0}));
    EXPECT_EQ(SysStringByteLen(b), 3u);
    // The length in units is the byte length halved and rounded down: 3 / 2 = 1.
    EXPECT_EQ(SysStringLen(b), 1u);
    SysFreeString(b);
}

TEST(BstrTest, EveryByteAndEmbeddedZerosSurviveWideningAndBack)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(i));
    bytes += std::string("\0\0x\0", 4);

    BSTR b = BstrFromBytes(bytes);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(SysStringLen(b), bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(b[i], static_cast<unsigned char>(bytes[i])) << i; // widened, never sign-extended
    EXPECT_EQ(b[bytes.size()], 0);
    EXPECT_EQ(BstrToBytes(b), bytes);
    SysFreeString(b);
}

TEST(BstrTest, EmptyAndNull)
{
    BSTR empty = BstrFromBytes("", 0);
    ASSERT_NE(empty, nullptr); // zero bytes become an empty BSTR, not a missing one
    EXPECT_EQ(SysStringLen(empty), 0u);
    EXPECT_EQ(empty[0], 0);
    EXPECT_EQ(BstrToBytes(empty), "");
    SysFreeString(empty);

    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysStringByteLen(nullptr), 0u);
    EXPECT_EQ(BstrToBytes(nullptr), "");
    SysFreeString(nullptr);

    // No source: the given length of zeros.
    BSTR zeros = SysAllocStringLen(nullptr, 3);
    ASSERT_NE(zeros, nullptr);
    EXPECT_EQ(BstrToBytes(zeros), std::string(3, '\0'));
    SysFreeString(zeros);
}

TEST(BstrTest, AllocStringStopsAtTheFirstZero)
{
    BSTR b = SysAllocString(u"Chess");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringLen(b), 5u);
    EXPECT_EQ(BstrToBytes(b), "Chess");
    SysFreeString(b);
}

TEST(BstrTest, ReallocationMayCopyFromTheStringItReplaces)
{
    BSTR b = BstrFromBytes("abcdef");
    // The source lies inside the string being replaced, so the old block has to stay readable
    // until the three units from index 2 are copied.
    ASSERT_TRUE(SysReAllocStringLen(&b, b + 2, 3));
    EXPECT_EQ(BstrToBytes(b), "cde");
    ASSERT_TRUE(SysReAllocString(&b, b + 1));
    EXPECT_EQ(BstrToBytes(b), "de");
    ASSERT_TRUE(BstrReAllocFromBytes(&b, "\x00\xFF", 2));
    EXPECT_EQ(BstrToBytes(b), std::string("\x00\xFF", 2));
    SysFreeString(b);

    EXPECT_FALSE(SysReAllocStringLen(nullptr, u"x", 1));
    EXPECT_FALSE(BstrReAllocFromBytes(nullptr, "x", 1));
}

TEST(BstrTest, UnitsAboveAByteNarrowToQuestionMark)
{
    const OLECHAR text[] = {u'a', 0x0100, 0x20AC, 0x00FF};
    BSTR b = SysAllocStringLen(text, 4);
    // 0x0100 is the first unit that no longer fits in a byte, and 0x00FF the last that does.
    EXPECT_EQ(BstrToBytes(b), "a??\xFF");
    SysFreeString(b);
}

TEST(BstrTest, LengthsBeyondThePrefixAreRefused)
{
    EXPECT_EQ(SysAllocStringLen(nullptr, 0xFFFFFFFFu), nullptr);
    // At two bytes a unit this is 2^32 bytes, which would wrap to 0 in a 32-bit length.
    EXPECT_EQ(SysAllocStringLen(nullptr, 0x80000000u), nullptr);
    EXPECT_EQ(SysAllocStringByteLen(nullptr, 0xFFFFFFFFu), nullptr);
    BSTR keep = BstrFromBytes("kept");
    // A refused reallocation leaves the old string in place, still owned by the caller.
    EXPECT_FALSE(SysReAllocStringLen(&keep, nullptr, 0xFFFFFFFFu));
    EXPECT_EQ(BstrToBytes(keep), "kept");
    SysFreeString(keep);
}

} // namespace
} // namespace win
