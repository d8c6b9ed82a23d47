/*
 * Checks the byte stream that messages are written to and read from. A default stream writes into
 * a block of its own that grows and comes from a pool; a stream built over given bytes reads them
 * in place and refuses writes. Limits set per stream bound strings and blobs in both tests of
 * reading and tests of writing. Failed reads return false, while a failed write marks the whole
 * stream as failed.
 */
#include "lib/tmbl/TmblNdrStream.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblNdrPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// For a writing stream size() is the number of bytes written. For a reading stream it is the
// number consumed, so this would give only the part already read.
Bytes written(const TmblNdrStream& s)
{
    return Bytes(s.data(), s.data() + s.size());
}

TEST(TmblNdrStream, WritersProduceTheWireEncodings)
{
    struct Case
    {
        const char* name;
        void (*write)(TmblNdrStream&);
        Bytes expected;
    };
    const Case cases[] = {
        {"u8", [](TmblNdrStream& s) { s.writeU8(0xAB); }, {0xAB}},
        {"u16 network", [](TmblNdrStream& s) { s.writeU16(0x1234); }, {0x12, 0x34}},
        {"u32 network", [](TmblNdrStream& s) { s.writeU32(0x01020304); }, {1, 2, 3, 4}},
        // Without the network flag the value's bytes go out as they stand in memory.
        {"u32 as stored", [](TmblNdrStream& s) { s.writeU32(0x01020304, /*network=*/false); }, {4, 3, 2, 1}},
        {"u16 as stored", [](TmblNdrStream& s) { s.writeU16(0x1234, /*network=*/false); }, {0x34, 0x12}},
        {"string", [](TmblNdrStream& s) { s.writeString("abc"); }, {0, 3, 'a', 'b', 'c'}},
        {"empty string", [](TmblNdrStream& s) { s.writeString(""); }, {0, 0}},
        {"bytes", [](TmblNdrStream& s) { s.writeBytes(2, "\x00\xff"); }, {0x00, 0xff}},
        {"no bytes", [](TmblNdrStream& s) { s.writeBytes(0, nullptr); }, {}},
        {"blob",
         [](TmblNdrStream& s) {
             // A blob has a count of four bytes in front, where a string has one of two.
             TmblBuffer b(3, "xyz", /*copy=*/true);
             b.putBlob(s);
         },
         {0, 0, 0, 3, 'x', 'y', 'z'}},
    };
    for (const auto& c : cases) {
        TmblNdrStream s;
        c.write(s);
        EXPECT_EQ(written(s), c.expected) << c.name;
        EXPECT_FALSE(s.failed()) << c.name;
    }
}

TEST(TmblNdrStream, ReadersDecodeAndStopAtTheEnd)
{
    const uint8_t bytes[] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0x03};
    TmblNdrStream s(sizeof bytes, bytes);
    uint32_t v32 = 0;
    uint16_t v16 = 0;
    uint8_t v8 = 0;
    uint32_t flag = 7;
    ASSERT_TRUE(s.readU32(v32));
    EXPECT_EQ(v32, 0x12345678u);
    // A bool takes one byte. 0x9A is 10011010 in binary, so bit 0 is clear and the 7 set above
    // must turn into 0.
    ASSERT_TRUE(s.readBool(flag));
    EXPECT_EQ(flag, 0u); // 0x9A: only bit 0 counts
    ASSERT_TRUE(s.readBool(flag));
    EXPECT_EQ(flag, 1u); // 0x03
    // The u32 and the two bools used all six bytes. The failed reads after them must leave the
    // position at 6.
    EXPECT_FALSE(s.readU8(v8));
    EXPECT_FALSE(s.readU16(v16));
    EXPECT_EQ(s.size(), 6u);

    TmblNdrStream native(sizeof bytes, bytes);
    ASSERT_TRUE(native.readU16(v16, /*network=*/false));
    // The bytes 0x12, 0x34 are taken as they stand, and a little-endian machine reads them as
    // 0x3412.
    EXPECT_EQ(v16, 0x3412);
}

TEST(TmblNdrStream, ShortReadLeavesOutputAndCursorUnchanged)
{
    const uint8_t bytes[] = {1, 2, 3};
    TmblNdrStream s(sizeof bytes, bytes);
    uint32_t v = 0xDEADBEEF;
    EXPECT_FALSE(s.readU32(v));
    EXPECT_EQ(v, 0xDEADBEEFu);
    EXPECT_EQ(s.size(), 0u);
    uint8_t first = 0;
    // The next read still gets the first byte, so the failed one did not use up the three bytes it
    // found.
    EXPECT_TRUE(s.readU8(first));
    EXPECT_EQ(first, 1);
}

TEST(TmblNdrStream, StringAndBlobLimitsOfTheChatClient)
{
    struct Case
    {
        const char* name;
        Bytes header;       // count field
        uint32_t bodyBytes; // bytes present behind it
        bool blob;
        bool ok;
    };
    // The counts are big-endian: 0x0200 is 512 and 0x00020000 is 131072, the largest accepted
    // sizes. The cases one above have all their bytes present, so only the limit can refuse them;
    // the "longer than the bytes" cases are within the limit but one byte short.
    const Case cases[] = {
        {"string of 512", {0x02, 0x00}, 512, false, true},
        {"string of 513", {0x02, 0x01}, 513, false, false},
        {"string longer than the bytes", {0x00, 0x05}, 4, false, false},
        {"blob of 131072", {0x00, 0x02, 0x00, 0x00}, 131072, true, true},
        {"blob of 131073", {0x00, 0x02, 0x00, 0x01}, 131073, true, false},
        {"blob longer than the bytes", {0x00, 0x00, 0x00, 0x09}, 8, true, false},
        {"empty blob", {0, 0, 0, 0}, 0, true, true},
    };
    for (const auto& c : cases) {
        Bytes in = c.header;
        in.resize(in.size() + c.bodyBytes, 'q');
        TmblNdrStream s(uint32_t(in.size()), in.data());
        // The cases rely on a new stream starting with the chat client's limits.
        ASSERT_EQ(s.limits(), TmblNdrLimits::chatClient());
        if (c.blob) {
            TmblBuffer b;
            EXPECT_EQ(s.readBlob(b, /*copy=*/true), c.ok) << c.name;
            if (c.ok) {
                EXPECT_EQ(b.length(), c.bodyBytes) << c.name;
            }
        } else {
            std::string text = "unchanged";
            EXPECT_EQ(s.readString(text), c.ok) << c.name;
            // 9 is the length of "unchanged": a refused read must leave the caller's string alone.
            EXPECT_EQ(text.size(), c.ok ? c.bodyBytes : 9u) << c.name;
        }
        // A refused body has its count consumed, nothing more.
        if (!c.ok) {
            EXPECT_EQ(s.size(), c.header.size()) << c.name;
        }
    }
}

TEST(TmblNdrStream, LongStringBuildsReadAndWrite32767)
{
    TmblNdrLimits wide = TmblNdrLimits::longStrings(1u << 20);
    std::string text(32767, 'w');
    TmblNdrStream w;
    // Limits belong to the single stream, so the writer and the reader each have to be given the
    // wide ones.
    w.setLimits(wide);
    w.writeString(text);
    ASSERT_FALSE(w.failed());
    // 32767 is 0x7FFF, sent with its high byte first.
    EXPECT_EQ(w.data()[0], 0x7F);
    EXPECT_EQ(w.data()[1], 0xFF);
    TmblNdrStream r(w.size(), w.data());
    r.setLimits(wide);
    std::string back;
    ASSERT_TRUE(r.readString(back));
    EXPECT_EQ(back, text);

    // Blobs in these builds are bounded by the frame limit instead of 131072.
    Bytes blob = {0x00, 0x03, 0x00, 0x00};
    // The count 0x00030000 is 196608, more than the chat client's 131072 but within the 1 MiB
    // given to longStrings().
    blob.resize(4 + 0x30000);
    TmblNdrStream rb(uint32_t(blob.size()), blob.data());
    rb.setLimits(wide);
    TmblBuffer b;
    EXPECT_TRUE(rb.readBlob(b, /*copy=*/false));
    EXPECT_EQ(b.length(), 0x30000u);
}

TEST(TmblNdrStream, StringOverTheWriteLimitFailsTheMessage)
{
    struct Case
    {
        TmblNdrLimits limits;
        size_t length;
        bool fails;
    };
    const Case cases[] = {
        {TmblNdrLimits::chatClient(), 512, false},
        {TmblNdrLimits::chatClient(), 513, true},
        {TmblNdrLimits::longStrings(1u << 20), 32767, false},
        {TmblNdrLimits::longStrings(1u << 20), 40000, true},
    };
    for (const auto& c : cases) {
        TmblNdrStream s;
        s.setLimits(c.limits);
        // This byte shows that what was written before a refused string stays in the stream.
        s.writeU8(9);
        s.writeString(std::string(c.length, 'x'));
        EXPECT_EQ(s.failed(), c.fails) << c.length;
        // A failed string writes nothing at all.
        EXPECT_EQ(s.size(), c.fails ? 1u : 3u + c.length) << c.length;
    }
}

TEST(TmblNdrStream, ReadBytesEdgeCases)
{
    const uint8_t bytes[] = {7, 8};
    TmblNdrStream s(sizeof bytes, bytes);
    uint8_t out[4] = {};
    // A length of zero succeeds even with a null destination; any other length needs a real one.
    EXPECT_TRUE(s.readBytes(0, nullptr));
    EXPECT_FALSE(s.readBytes(1, nullptr));
    EXPECT_FALSE(s.readBytes(3, out));
    EXPECT_FALSE(s.readBytes(131073, out));
    // The three refused reads before this did not move the position, so both bytes are still
    // there.
    EXPECT_TRUE(s.readBytes(2, out));
    EXPECT_EQ(out[1], 8);
}

TEST(TmblNdrStream, BorrowedBlobPointsIntoTheStream)
{
    const uint8_t bytes[] = {0, 0, 0, 2, 'h', 'i', 0xEE};
    TmblNdrStream s(sizeof bytes, bytes);
    TmblBuffer b;
    ASSERT_TRUE(s.readBlob(b, /*copy=*/false));
    EXPECT_FALSE(b.owned());
    // The blob starts at byte 4, right behind its count. A borrowed buffer is valid only as long
    // as the bytes under the stream.
    EXPECT_EQ(b.data(), bytes + 4);
    EXPECT_EQ(b.length(), 2u);
    EXPECT_EQ(s.remaining(), 1u);

    TmblNdrStream c(sizeof bytes, bytes);
    // The same buffer is filled again, this time with a copy of its own that no longer depends on
    // the stream's bytes.
    ASSERT_TRUE(c.readBlob(b, /*copy=*/true));
    EXPECT_TRUE(b.owned());
    EXPECT_NE(b.data(), bytes + 4);
    EXPECT_EQ(b.origin(), 1u);
}

TEST(TmblNdrStream, GrowthAndTheBlockPool)
{
    // Blocks left in the pool by earlier tests would upset the counts below.
    tmblNdrPoolDrain();
    {
        TmblNdrStream s;
        EXPECT_EQ(s.capacity(), 1024u);
        std::string chunk(1025, 'g');
        // One byte more than the first block holds, so the stream has to move to a larger one.
        s.writeBytes(1025, chunk.data());
        EXPECT_EQ(s.capacity(), 65536u);
        EXPECT_EQ(tmblNdrPoolCount(), 1); // the 1024-byte block went back
        // The 1025 bytes held and the 70000 asked for make 71025. Twice that is 142050, which lies
        // above 2 x 65536 and so rounds up to 3 x 65536 = 196608.
        s.reserve(70000);
        EXPECT_EQ(s.capacity(), 196608u); // 2 * 71025 rounded up to 64 KiB steps
        EXPECT_EQ(s.size(), 1025u);
        EXPECT_EQ(s.data()[1024], 'g');
    }
    // The pool keeps at most five free blocks.
    {
        // Seven streams use up the one pooled block and need more besides. When they end, seven
        // blocks come free and only five are kept.
        std::vector<TmblNdrStream> streams(7);
        EXPECT_EQ(tmblNdrPoolCount(), 0);
    }
    EXPECT_EQ(tmblNdrPoolCount(), 5);
}

TEST(TmblNdrStream, CopyAndAssignment)
{
    TmblNdrStream w;
    w.writeU32(0xCAFEBABE);
    TmblNdrStream copy(w);
    // A copy of a writing stream gets its own block, so the byte written to it below does not show
    // in the original.
    EXPECT_NE(copy.data(), w.data());
    EXPECT_EQ(written(copy), written(w));
    copy.writeU8(1);
    EXPECT_EQ(w.size(), 4u);

    TmblNdrStream& self = w;
    // Self-assignment must keep the content: releasing the block before copying from it would lose
    // the four bytes.
    w = self;
    EXPECT_EQ(w.size(), 4u);
    EXPECT_EQ(w.data()[0], 0xCA);

    const uint8_t bytes[] = {1, 2, 3};
    TmblNdrStream r(sizeof bytes, bytes);
    uint8_t b;
    ASSERT_TRUE(r.readU8(b));
    TmblNdrStream shared;
    // Assigning a reading stream shares its bytes and takes over its position: one of three is
    // consumed, so two remain. The array must outlive both streams.
    shared = r;
    EXPECT_TRUE(shared.borrowed());
    EXPECT_EQ(shared.data(), bytes);
    EXPECT_EQ(shared.remaining(), 2u);
}

TEST(TmblNdrStream, NothingIsWrittenIntoBorrowedBytes)
{
    uint8_t bytes[] = {1, 2};
    TmblNdrStream r(sizeof bytes, bytes);
    // The write is refused and marks the stream as failed, so the caller's array keeps its
    // content.
    r.writeU32(0xFFFFFFFF);
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(bytes[0], 1);
    TmblNdrStream w;
    uint8_t v;
    EXPECT_FALSE(w.readU8(v)); // a writing stream has nothing to read
}

} // namespace
