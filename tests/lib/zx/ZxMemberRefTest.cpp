/*
 * Checks that ZxMemberRef reads an id, a type word, a counted name, a network byte and four
 * address bytes, and that the id passed to read decides whether the entry is marked as the local
 * user.
 */
#include "lib/zx/ZxMemberRef.h"

#include "lib/tmbl/TmblNdrStream.h"
#include "server/wire/HexText.h"
#include "tests/lib/zx/ZxTestBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using zxserver::hexBytes;

TEST(ZxMemberRefTest, NeedsTheMemberBitAndMarksTheLocalUser)
{
    std::string bytes = hexBytes("00 00 00 05 | 01 00 | 00 03 'ann' | 02 | 7f 00 00 01");
    TmblNdrStream in = reader(bytes);
    ZxMemberRef ref;
    ASSERT_TRUE(ref.read(in, 5));
    // The id on the wire equals the one passed in, so 0x80 is added to the wire type 0x100. With 6
    // passed below, the type stays 0x100.
    EXPECT_EQ(ref.type, 0x180u);
    EXPECT_EQ(ref.name, "ann");
    EXPECT_EQ(ref.network, 2u);
    const uint8_t raw[4] = {0x7f, 0, 0, 1};
    // The address keeps its wire byte order in memory, so it is compared as bytes and not as a
    // number.
    EXPECT_EQ(std::memcmp(&ref.address, raw, 4), 0);

    TmblNdrStream again = reader(bytes);
    ZxMemberRef other;
    ASSERT_TRUE(other.read(again, 6));
    EXPECT_EQ(other.type, 0x100u);

    // The type word 0x200 lacks the 0x100 bit, which is enough to refuse an otherwise complete
    // entry.
    std::string group = hexBytes("00 00 00 05 | 02 00 | 00 03 'ann' | 02 | 7f 00 00 01");
    TmblNdrStream g = reader(group);
    EXPECT_FALSE(ZxMemberRef().read(g, 0));
}

} // namespace
