#include "client/core/place/BroadcastFields.h"

#include "lib/tmbl/TmblNdrStream.h"
#include "tests/client/core/HexText.h"
#include "tests/lib/zx/ZxTestBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using coretest::HexText;

// A record whose every u16 differs from its neighbours, so that a getter reading the wrong
// field shows: placement 1, shape 7, flash 5, the unnamed value before them 3, display mode 1,
// display seconds 10 between the unnamed 0x0B0C, 0x0D0E and the permanent time 0x1F20.
const std::string kRecord("\x00\x01"
                          "m" // message URL
                          "\x00\x02"
                          "hi"                               // text
                          "\x00\x00"                         // picture URL
                          "\x00\x00\x00\x00"                 // picture block
                          "\x00\x01"                         // placement
                          "\x00\x03\x00\x07\x00\x05"         // unnamed, shape, flash
                          "\x00\x01"                         // display mode
                          "\x00\x00\x00\x00"                 // second block
                          "\x0B\x0C\x0D\x0E\x00\x0A\x1F\x20" // unnamed, unnamed, display seconds, permanent
                          "\x00\x00\x00\x00",                // third block
                          39);

TEST(BroadcastFieldsTest, NamedValuesSitAtTheirPlacesInTheRecord)
{
    ZxBroadcastData read;
    TmblNdrStream in = reader(kRecord);
    ASSERT_TRUE(read.read(in));
    EXPECT_EQ(broadcast::Shape(read), 7);
    EXPECT_EQ(broadcast::Flash(read), 5);
    EXPECT_EQ(broadcast::DisplaySeconds(read), 10);
    EXPECT_EQ(read.permanentTime(), 0x1F20);

    // The setters put the same values at the same places.
    ZxBroadcastData made;
    made.messageUrl = "m";
    made.text = "hi";
    made.placement = 1;
    made.values1[0] = 3;
    broadcast::SetShape(made, 7);
    broadcast::SetFlash(made, 5);
    made.displayMode = 1;
    made.values2[0] = 0x0B0C;
    made.values2[1] = 0x0D0E;
    broadcast::SetDisplaySeconds(made, 10);
    broadcast::SetPermanentTime(made, 0x1F20);
    TmblNdrStream out;
    made.write(out);
    EXPECT_EQ(HexText(bytesOf(out)), HexText(kRecord));
}

// The identifier is the extra block's first four bytes, most significant first; a shorter block
// gives 0 and bytes after the fourth are not read.
TEST(BroadcastFieldsTest, ExtraValueIsTheThirdBlocksFirstFourBytesBigEndian)
{
    struct Case
    {
        std::string block; // the third block with its u32 length
        uint32_t expected;
    };
    const Case cases[] = {
        {std::string("\x00\x00\x00\x04\x12\x34\x56\x78", 8), 0x12345678},
        {std::string("\x00\x00\x00\x05\xFF\x00\x00\x01\x99", 9), 0xFF000001},
        {std::string("\x00\x00\x00\x03\x12\x34\x56", 7), 0},
        {std::string("\x00\x00\x00\x00", 4), 0},
    };
    for (const Case& c : cases) {
        const std::string record = kRecord.substr(0, kRecord.size() - 4) + c.block;
        ZxBroadcastData read;
        TmblNdrStream in = reader(record);
        ASSERT_TRUE(read.read(in)) << HexText(c.block);
        EXPECT_EQ(broadcast::ExtraValue(read), c.expected) << HexText(c.block);
    }
}

} // namespace
