/*
 * Pins the byte form of a single attribute and the way a list of them treats a repeated key. A
 * record starts with a kind byte, whose top bit is set when there is no value, then a two-byte key
 * and the value, high byte first. The writer, the reader and the list are tested in turn against
 * bytes spelled out as hex text.
 */
#include "lib/zx/ZxAttribute.h"

#include "lib/tmbl/TmblNdrStream.h"
#include "server/wire/HexText.h"
#include "tests/lib/zx/ZxTestBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using zxserver::hexBytes;
using zxserver::hexText;

TEST(ZxAttributeTest, WriterBytesByKind)
{
    struct Case
    {
        uint32_t kind;
        uint16_t key;
        const char* text;
        uint32_t number;
        bool hasValue;
        // With full set, the value is written even when hasValue is false.
        bool full;
        const char* bytes;
        // encodedSize() is not told about full: the U16 record without a value counts 5 bytes
        // although the short form written is 3.
        uint32_t size;
    };
    // Numbers are narrowed to their kind: 0x1ff as U8 leaves ff, and 5 as Bool becomes 01. Key
    // 1000 is 03 e8.
    const Case cases[] = {
        {ZxAttribute::U16, 7, "", 9, true, false, "03 00 07 00 09", 5},
        {ZxAttribute::Text, 1000, "ab", 0, true, false, "00 03 e8 00 02 'ab'", 7},
        {ZxAttribute::U32, 1019, "", 7, true, false, "02 03 fb 00 00 00 07", 7},
        {ZxAttribute::U8, 2, "", 0x1ff, true, false, "04 00 02 ff", 4},
        {ZxAttribute::Bool, 2, "", 5, true, false, "05 00 02 01", 4},
        {ZxAttribute::U16, 7, "", 9, false, false, "83 00 07", 5}, // no value, not full
        {ZxAttribute::U16, 7, "", 9, false, true, "83 00 07 00 09", 5},
    };
    for (const Case& c : cases) {
        ZxAttribute a;
        a.kind = c.kind;
        a.key = c.key;
        a.text = c.text;
        a.number = c.number;
        a.hasValue = c.hasValue;
        TmblNdrStream out;
        a.write(out, c.full);
        EXPECT_EQ(hexText(bytesOf(out)), hexText(hexBytes(c.bytes))) << c.bytes;
        EXPECT_EQ(a.encodedSize(), c.size) << c.bytes;
    }
}

TEST(ZxAttributeTest, ReaderRefusesUnknownKindsAndValueLessRecordsUnlessFull)
{
    struct Case
    {
        const char* bytes;
        bool full;
        bool ok;
    };
    // The text case announces 5 bytes and brings 2. Kind 1 in the last case has a four-byte
    // length, where text has two.
    const Case cases[] = {
        {"03 00 07 00 09", false, true},
        {"06 00 07 00 09", false, false}, // kind 6
        {"83 00 07", false, false},       // no value, reader not told values are present
        {"83 00 07 00 09", true, true},
        {"00 00 07 00 05 'ab'", false, false}, // text runs past the end
        {"01 00 07 00 00 00 01 'z'", false, true},
    };
    for (const Case& c : cases) {
        std::string bytes = hexBytes(c.bytes);
        TmblNdrStream in = reader(bytes);
        ZxAttribute a;
        EXPECT_EQ(a.read(in, c.full), c.ok) << c.bytes;
    }
}

TEST(ZxAttributeTest, ListKeepsOneAttributePerKeyTheLaterWins)
{
    // Three records follow the count: key 5 as a U16, key 6 as text, then key 5 again as text, so
    // the replacement changes the kind too.
    std::string bytes = hexBytes("00 03 | 03 00 05 00 01 | 00 00 06 00 01 'x' | 00 00 05 00 02 'yz'");
    TmblNdrStream in = reader(bytes);
    ZxAttributeList list;
    ASSERT_TRUE(list.readAll(in, false));
    ASSERT_EQ(list.count(), 2u);
    const ZxAttribute* five = list.find(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->kind, ZxAttribute::Text);
    EXPECT_EQ(five->text, "yz");
    EXPECT_EQ(static_cast<const ZxAttribute*>(list.first().item())->key, 5) << "overwritten in place";
    // Two bytes of count, then 1 + 2 + 2 + 2 for "yz" and 1 + 2 + 2 + 1 for "x", 15 in all.
    EXPECT_EQ(list.encodedSize(), 2u + 7 + 6);
}

} // namespace
