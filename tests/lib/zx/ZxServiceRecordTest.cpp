/*
 * Checks that ZxServiceRecord reads its 14 bytes, an id, a number, a value and a raw four-byte
 * field, and refuses records that are cut short or have a wrong class bit pattern.
 */
#include "lib/zx/ZxServiceRecord.h"

#include "lib/tmbl/TmblNdrStream.h"
#include "server/wire/HexText.h"
#include "tests/lib/zx/ZxTestBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using zxserver::hexBytes;

TEST(ZxServiceRecordTest, KeepsExtraAsItsRawBytesAndNeedsOneClassBit)
{
    std::string bytes = hexBytes("00 00 00 07 | 01 21 | 00 00 00 02 | 0a 0b 0c 0d");
    TmblNdrStream in = reader(bytes);
    ZxServiceRecord r;
    ASSERT_TRUE(r.read(in));
    EXPECT_EQ(r.id, 7u);
    // The wire bytes 01 21 are 0x121, which is 289.
    EXPECT_EQ(r.number, 289u);
    EXPECT_EQ(r.value, 2u);
    const uint8_t raw[4] = {0x0a, 0x0b, 0x0c, 0x0d};
    EXPECT_EQ(std::memcmp(&r.extra, raw, 4), 0);

    // The number 0x300 has two class bits, 0x021 has none, and the last record ends one byte
    // early.
    for (const char* bad :
         {"00 00 00 07 03 00 00 00 00 02 0a 0b 0c 0d", "00 00 00 07 00 21 00 00 00 02 0a 0b 0c 0d",
          "00 00 00 07 01 21 00 00 00 02 0a 0b 0c"}) {
        std::string b = hexBytes(bad);
        TmblNdrStream in2 = reader(b);
        EXPECT_FALSE(ZxServiceRecord().read(in2)) << bad;
    }
}

} // namespace
