#include "client/core/BroadcastFields.h"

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
    made.values2[3] = 0x1F20;
    TmblNdrStream out;
    made.write(out);
    EXPECT_EQ(HexText(bytesOf(out)), HexText(kRecord));
}

} // namespace
