/*
 * Walks one reader along a byte string, so each read starts where the last successful one stopped.
 */
#include "server/wire/WireReader.h"

#include "server/wire/HexText.h"

#include <gtest/gtest.h>

#include <string>

namespace zxserver {
namespace {

TEST(WireReaderTest, ChecksWhatRemains)
{
    std::string bytes = hexBytes("00 07 81 80 00 | 00 03 'abc' | 00 00 00 09 | 01");
    WireReader r(bytes);
    uint16_t type;
    bool ignorable;
    ASSERT_TRUE(r.header(type, ignorable));
    EXPECT_EQ(type, 7);
    EXPECT_TRUE(ignorable);
    // Two bytes of type, then flag bytes that run on while the high bit is set: 81, 80, 00, which
    // makes 5.
    EXPECT_EQ(r.position(), 5u);
    std::string s;
    EXPECT_FALSE(r.str(s, 2)) << "over the limit";
    EXPECT_EQ(r.position(), 5u) << "a failed read does not move";
    ASSERT_TRUE(r.str(s));
    EXPECT_EQ(s, "abc");
    uint32_t v;
    ASSERT_TRUE(r.u32(v));
    EXPECT_EQ(v, 9u);
    // One byte is left, too few for a u16, and it stays unread.
    EXPECT_FALSE(r.u16(type));
    EXPECT_EQ(r.remaining(), 1u);

    std::string cut = hexBytes("00 07 80");
    WireReader c(cut);
    EXPECT_FALSE(c.header(type, ignorable)) << "the flag run never ends";
}

} // namespace
} // namespace zxserver
