/*
 * Builds messages with chained writer calls and compares their hex, then does the same for the
 * framing around them.
 */
#include "server/wire/WireWriter.h"

#include "server/wire/HexText.h"

#include <gtest/gtest.h>

#include <string>

namespace zxserver {
namespace {

TEST(WireWriterTest, EncodesBigEndianWithCountedStringsAndBlobs)
{
    const uint8_t raw[4] = {1, 2, 3, 4};
    WireWriter w(5);
    // After the type 00 05 comes a flag byte 00; str counts its bytes in two bytes, blob in four.
    w.u8(0xAB).u16(0x0102).u32(0x03040506).raw32(raw).str("hi").blob("xyz");
    EXPECT_EQ(hexText(w.data()),
              "00 05 00 ab 01 02 03 04 05 06 01 02 03 04 00 02 68 69 00 00 00 03 78 79 7a");
    EXPECT_EQ(hexText(WireWriter(2).data()), "00 02") << "the envelope has no flag byte";
    EXPECT_EQ(hexText(WireWriter(4).data()), "00 04");
    EXPECT_EQ(hexText(WireWriter(25, 1).data()), "00 19 01");
    EXPECT_EQ(hexText(frameBytes("ab")), "00 00 00 02 61 62");
    // Sequence number 3 goes out as 83, ahead of the length and not counted in it.
    EXPECT_EQ(hexText(frameBytes("ab", 3)), "83 00 00 00 02 61 62");
}

} // namespace
} // namespace zxserver
