/*
 * Checks how a member key normalises its name and how it travels on the wire. Normalising is
 * optional, both when a key is built and when it is read, so a key read from 'A B' equals one
 * built from "ab".
 */
#include "lib/zx/place/ZxMemberKey.h"

#include "lib/tmbl/TmblNdrStream.h"
#include "server/wire/HexText.h"

#include <gtest/gtest.h>

namespace {

using zxserver::hexBytes;
using zxserver::hexText;

TEST(ZxMemberKey, NormalisingDropsWhiteSpaceAndLowersAsciiCapitals)
{
    EXPECT_EQ(ZxMemberKey::normalised(" Big Bird\t"), "bigbird");
    EXPECT_EQ(ZxMemberKey::normalised("A\r\n\v\fZ"), "az");
    EXPECT_EQ(ZxMemberKey::normalised("\xC3\x84x_1"), "\xC3\x84x_1") << "other bytes stay";
    EXPECT_EQ(ZxMemberKey(" Big Bird\t", 2, true).name(), "bigbird");
    EXPECT_EQ(ZxMemberKey(" Big Bird\t", 2, false).name(), " Big Bird\t");
}

TEST(ZxMemberKey, WireFormIsNameThenNetwork)
{
    TmblNdrStream out;
    ZxMemberKey("Al", 3, false).write(out);
    EXPECT_EQ(hexText(std::string(reinterpret_cast<const char*>(out.data()), out.size())), "00 02 41 6c 03");

    std::string in = hexBytes("00 03 'A B' 02");
    TmblNdrStream s(static_cast<uint32_t>(in.size()), in.data());
    ZxMemberKey key;
    ASSERT_TRUE(key.read(s, true));
    EXPECT_EQ(key, ZxMemberKey("ab", 2, false));
    // One byte less removes the network, so the name is complete but the read must still fail.
    TmblNdrStream cut(static_cast<uint32_t>(in.size() - 1), in.data());
    EXPECT_FALSE(key.read(cut, false));
}

} // namespace
