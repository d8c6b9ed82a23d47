/*
 * Checks the bytes ZxOutMsg produces. The constructor writes the header for the given type, and
 * the write calls append the body in big-endian order. The ignorable bit and the place handle are
 * patched into bytes already written, while the channel stays outside the message and comes out as
 * a separate prefix.
 */
#include "lib/zx/ZxOutMsg.h"

#include "lib/zx/ZxMessageTypes.h"
#include "server/wire/HexText.h"
#include "tests/lib/zx/ZxTestBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zxserver::hexBytes;
using zxserver::hexText;

TEST(ZxOutMsgTest, HeaderIsTypeAndOneFlagByteExceptForTypes2And4)
{
    struct Case
    {
        uint32_t type;
        const char* header;
        uint32_t headerLength;
    };
    // Types 2 and 4 have no flag byte, so their header is two bytes long instead of three.
    const Case cases[] = {
        {ZXM_HELLO, "00 00 00", 3}, {ZXM_WHISPER, "00 05 00", 3},         {ZXM_CHANNEL, "00 02", 2},
        {ZXM_TYPE_4, "00 04", 2},   {ZXM_OPEN_CHANNEL_EX, "00 24 00", 3},
    };
    for (const Case& c : cases) {
        ZxOutMsg m(c.type);
        EXPECT_EQ(hexText(bytesOf(m)), c.header) << c.type;
        EXPECT_EQ(m.headerLength(), c.headerLength) << c.type;
        EXPECT_EQ(m.type(), c.type);
        EXPECT_EQ(m.channel(), 0u);
    }
}

TEST(ZxOutMsgTest, IgnorableBitIsBitZeroOfTheFlagByte)
{
    ZxOutMsg m(ZXM_TYPE_25);
    m.writeU32(0x01020304);
    // The flag is set after the body was started, and only the third byte changes, from 00 to 01
    // and back.
    m.setIgnorable(true);
    EXPECT_EQ(hexText(bytesOf(m)), "00 19 01 01 02 03 04");
    EXPECT_TRUE(m.ignorable());
    m.setIgnorable(false);
    EXPECT_EQ(hexText(bytesOf(m)), "00 19 00 01 02 03 04");

    ZxOutMsg envelope(ZXM_CHANNEL); // no flag byte to mark
    envelope.setIgnorable(true);
    EXPECT_EQ(hexText(bytesOf(envelope)), "00 02");
}

TEST(ZxOutMsgTest, ChannelPrefixIsTheEnvelopeHeaderOnlyOffTheMainChannel)
{
    ZxOutMsg m(ZXM_TYPE_35);
    // The 0xAA filling makes any write visible, which shows that channel 0 leaves the caller's
    // buffer untouched.
    uint8_t prefix[6] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(m.channelPrefix(prefix), 0u);
    EXPECT_EQ(prefix[0], 0xAA) << "nothing written for the main channel";
    m.setChannel(5);
    // The prefix is the type 2 header, 00 02, followed by the channel number in four bytes, high
    // byte first.
    ASSERT_EQ(m.channelPrefix(prefix), 6u);
    EXPECT_EQ(hexText(std::string(reinterpret_cast<char*>(prefix), 6)), "00 02 00 00 00 05");
    m.setChannel(0x01020304);
    m.channelPrefix(prefix);
    EXPECT_EQ(hexText(std::string(reinterpret_cast<char*>(prefix), 6)), "00 02 01 02 03 04");
}

TEST(ZxOutMsgTest, PlaceHandleFillsThePlaceholderAndKeepsTheCursor)
{
    ZxOutMsg m(ZXM_PLACE_OP);
    // The zero must be the first field of the body, since the handle later overwrites the two
    // bytes right after the header.
    m.writeU16(0);
    m.writeU32(0x11223344);
    EXPECT_FALSE(m.placeHandleSet());
    m.setPlaceHandle(0xBEEF);
    EXPECT_TRUE(m.placeHandleSet());
    // This byte lands after 11 22 33 44, so patching the handle at offset 3 did not move the write
    // position.
    m.writeU8(0x55);
    EXPECT_EQ(hexText(bytesOf(m)), "00 0f 00 be ef 11 22 33 44 55");
}

TEST(ZxOutMsgTest, TextOverTheStringLimitFailsTheMessage)
{
    ZxOutMsg ok(ZXM_URL);
    ok.writeString(std::string(512, 'a'));
    EXPECT_FALSE(ok.failed());
    ZxOutMsg over(ZXM_URL);
    over.writeString(std::string(513, 'a'));
    EXPECT_TRUE(over.failed());
    // The three bytes are the header alone; not even the length prefix of the refused text is left
    // behind.
    EXPECT_EQ(over.size(), 3u) << "nothing of the text was written";
}

} // namespace
