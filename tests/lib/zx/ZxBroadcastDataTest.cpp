/*
 * Writes a broadcast record, reads it back, and then reads every shorter prefix of the same bytes
 * to see that a cut record is refused.
 */
#include "lib/zx/ZxBroadcastData.h"

#include "lib/tmbl/TmblNdrStream.h"
#include "tests/lib/zx/ZxTestBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ZxBroadcastDataTest, ReadsWhatItWritesAndFailsOnAnyShortRecord)
{
    ZxBroadcastData d;
    d.messageUrl = "m";
    d.text = "hello";
    d.pictureUrl = "p";
    d.data.assign(3, "xyz");
    d.placement = 4;
    d.values1[0] = 1;
    d.displayMode = 2;
    d.values2[3] = 99;
    d.extraBlock.assign(1, "e");
    TmblNdrStream out;
    d.write(out);
    std::string bytes = bytesOf(out);
    TmblNdrStream in = reader(bytes);
    ZxBroadcastData r;
    ASSERT_TRUE(r.read(in));
    EXPECT_EQ(r.text, "hello");
    // permanentTime() answers from values2[3], set to 99 above.
    EXPECT_EQ(r.permanentTime(), 99);
    EXPECT_EQ(r.data.length(), 3u);
    // Nothing may be left over: the reader must take exactly what the writer wrote.
    EXPECT_EQ(in.remaining(), 0u);
    // One byte short anywhere fails the record.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        // The cut runs from 0 to one less than the full size, with a fresh record each time so
        // that no earlier read can help.
        TmblNdrStream shortIn(static_cast<uint32_t>(cut), bytes.data());
        EXPECT_FALSE(ZxBroadcastData().read(shortIn)) << cut;
    }
}

} // namespace
