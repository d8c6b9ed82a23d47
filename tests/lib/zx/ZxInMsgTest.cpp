/*
 * Feeds raw bytes to ZxInMsg and checks how it splits header from body and how its read cursor
 * moves. The constructor parses the header, reports success through its last argument and leaves
 * the cursor on the first body byte, from where the typed reads go on. A copy carries the cursor
 * along but moves its own from then on.
 */
#include "lib/zx/ZxInMsg.h"

#include "server/wire/HexText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zxserver::hexBytes;

TEST(ZxInMsgTest, HeaderParse)
{
    struct Case
    {
        const char* bytes;
        bool ok;
        uint32_t type;
        uint32_t headerLength;
        bool ignorable;
    };
    // The type is two bytes, high byte first. Except for types 2 and 4, flag bytes follow, and a
    // set 0x80 bit means another one comes. In 00 07 81 80 00 aa the run is 81, 80, 00, so the
    // header is 2 + 3 = 5 bytes, and bit 0 of 81 makes the message ignorable.
    const Case cases[] = {
        {"00 02", true, 2, 2, false}, // envelope: no flag bytes
        {"00 04", true, 4, 2, false},
        {"00 07", false, 7, 2, false}, // type 7 needs its flag byte
        {"00", false, 0, 2, false},
        {"", false, 0, 2, false},
        {"00 07 00", true, 7, 3, false},
        {"00 07 01 aa", true, 7, 3, true},
        {"00 07 81 80 00 aa", true, 7, 5, true}, // three flag bytes
        {"00 07 00 80", true, 7, 3, false},      // 0x80 after the run ended is body
        {"00 07 80", false, 7, 3, false},        // the run does not end inside the message
        {"00 07 81 80", false, 7, 4, true},
        {"01 23 02 bb", true, 0x123, 3, false},
    };
    for (const Case& c : cases) {
        std::string bytes = hexBytes(c.bytes);
        // Starting from the opposite of the expected result shows that the constructor sets the
        // flag in both outcomes.
        bool ok = !c.ok;
        ZxInMsg m(static_cast<uint32_t>(bytes.size()), bytes.data(), ok);
        EXPECT_EQ(ok, c.ok) << c.bytes;
        if (!c.ok)
            continue;
        EXPECT_EQ(m.type(), c.type) << c.bytes;
        EXPECT_EQ(m.headerLength(), c.headerLength) << c.bytes;
        EXPECT_EQ(m.offset(), c.headerLength) << "cursor at the first body byte: " << c.bytes;
        EXPECT_EQ(m.ignorable(), c.ignorable) << c.bytes;
        EXPECT_EQ(m.channel(), 0u);
    }
}

TEST(ZxInMsgTest, StringOverFiveHundredTwelveBytesFailsTheRead)
{
    std::string ok = hexBytes("00 23 00 02 00") + std::string(512, 'x');
    // The length prefix 02 01 is 513 and all 513 bytes are there, so the read fails on the limit
    // and not on a short message.
    std::string over = hexBytes("00 23 00 02 01") + std::string(513, 'x');
    bool good;
    ZxInMsg a(static_cast<uint32_t>(ok.size()), ok.data(), good);
    std::string text;
    EXPECT_TRUE(a.readString(text));
    EXPECT_EQ(text.size(), 512u);
    ZxInMsg b(static_cast<uint32_t>(over.size()), over.data(), good);
    EXPECT_FALSE(b.readString(text));
}

TEST(ZxInMsgTest, CopyReadsOnWithoutMovingTheOriginal)
{
    std::string bytes = hexBytes("00 0f 00 00 07 00 00 00 09");
    bool ok;
    ZxInMsg outer(static_cast<uint32_t>(bytes.size()), bytes.data(), ok);
    uint16_t handle;
    ASSERT_TRUE(outer.readU16(handle));
    // The copy starts at offset 5, after the 3-byte header and the 2-byte handle, and its 4-byte
    // read ends at 9.
    ZxInMsg inner(outer);
    uint32_t id;
    ASSERT_TRUE(inner.readU32(id));
    EXPECT_EQ(id, 9u);
    EXPECT_EQ(inner.type(), 15u);
    EXPECT_EQ(outer.offset(), 5u);
    EXPECT_EQ(inner.offset(), 9u);
}

} // namespace
