// Info records (element, member, group) against the bytes of their tables.

#include "lib/zx/place/ZxElementInfo.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "server/wire/HexText.h"
#include "tests/lib/tmbl/TmblTestHome.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using zxserver::hexBytes;
using zxserver::hexText;

// Takes the whole content of the stream, so an expected text also catches surplus bytes at the
// end.
std::string bytesOf(const TmblNdrStream& s)
{
    return hexText(std::string(reinterpret_cast<const char*>(s.data()), s.size()));
}

ZxAttribute u16Attribute(uint16_t key, uint32_t value)
{
    ZxAttribute a;
    a.kind = ZxAttribute::U16;
    a.key = key;
    a.number = value;
    return a;
}

TEST(ZxElementInfo, WrittenWithAndWithoutValues)
{
    ZxElementInfo info;
    info.setName("Bo");
    info.setPictureKind(4);
    // The record keeps this buffer until it is replaced or taken out.
    info.setPicture(new TmblBuffer(2, "\x11\x22", /*copy=*/true));
    info.storeAttribute(u16Attribute(7, 9));
    // An attribute can exist without a value; its kind and key still have to reach the other side.
    ZxAttribute empty;
    empty.kind = ZxAttribute::U8;
    empty.key = 8;
    empty.hasValue = 0;
    info.storeAttribute(empty);

    TmblNdrStream plain;
    info.write(plain, false);
    // full 0, name, picture kind 4 present 1 (no data), 2 attributes: the u16 with its value,
    // the value-less u8 as its kind byte with bit 7 and its key only.
    EXPECT_EQ(bytesOf(plain), "00 00 02 42 6f 04 01 00 02 03 00 07 00 09 84 00 08");

    TmblNdrStream full;
    // The full form differs in three places: the leading 01, the picture as a four-byte length
    // plus data, and a value byte even for the value-less attribute.
    info.write(full, true);
    EXPECT_EQ(bytesOf(full), "01 00 02 42 6f 04 01 00 00 00 02 11 22 00 02 03 00 07 00 09 84 00 08 00");
    // name + 5 + (2 + 5 + 4): the picture data is not counted.
    EXPECT_EQ(info.encodedSize(), 2u + 5 + 11);
}

TEST(ZxElementInfo, ReaderKeepsOneAttributePerKeyAndReplacesTheRecord)
{
    ZxElementInfo info;
    info.setName("old");
    info.storeAttribute(u16Attribute(1, 1));
    // Key 5 appears twice, first as a u16 with value 1, then as a u8 with value 7. The quoted
    // letter and the bars are notation of hexBytes; a bar adds no byte.
    std::string in = hexBytes("00 00 01 'x' 02 00 | 00 02 | 03 00 05 00 01 | 04 00 05 07");
    TmblNdrStream s(static_cast<uint32_t>(in.size()), in.data());
    ASSERT_TRUE(info.read(s));
    EXPECT_EQ(info.name(), "x");
    EXPECT_EQ(info.attributeCount(), 1u) << "the record replaced the old attributes; key 5 once";
    ZxAttribute* a = info.findAttribute(5);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->kind, uint32_t(ZxAttribute::U8)) << "the later record wins in every field";
    EXPECT_EQ(a->number, 7u);
    EXPECT_EQ(info.pictureKind(), 2);
    EXPECT_FALSE(info.picturePresent());
}

TEST(ZxElementInfo, ValueLessAttributeWithoutFullFailsTheRecord)
{
    ZxElementInfo info;
    // Kind byte 84 is u8 (4) with bit 7 set for "no value". Such an attribute is accepted only in
    // a record whose leading byte says full.
    std::string in = hexBytes("00 00 00 00 00 00 01 84 00 08");
    TmblNdrStream s(static_cast<uint32_t>(in.size()), in.data());
    EXPECT_FALSE(info.read(s));
    // In the full form the value byte is there and must be consumed, here 05, yet the attribute
    // still counts as having no value.
    std::string full = hexBytes("01 00 00 00 00 00 01 84 00 08 05");
    TmblNdrStream f(static_cast<uint32_t>(full.size()), full.data());
    ASSERT_TRUE(info.read(f));
    EXPECT_EQ(info.findAttribute(8)->hasValue, 0u);
}

TEST(ZxElementInfo, AttributeStoreRemoveAndDetach)
{
    ZxElementInfo info;
    info.storeAttribute(u16Attribute(3, 1));
    ZxAttribute old;
    // Storing under an existing key replaces the entry, and the optional second argument receives
    // the previous one.
    info.storeAttribute(u16Attribute(3, 2), &old);
    EXPECT_EQ(old.number, 1u);
    EXPECT_EQ(info.attributeCount(), 1u);
    EXPECT_EQ(info.findAttribute(3)->number, 2u);
    // Detaching hands the object to the caller, who has to delete it. The record no longer knows
    // the key, so removing it afterwards reports false.
    ZxAttribute* detached = info.detachAttribute(3);
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(info.attributeCount(), 0u);
    delete detached;
    EXPECT_FALSE(info.removeAttribute(3));
}

TEST(ZxElementInfo, PictureSetAndTakeClearThePendingMark)
{
    ZxElementInfo info;
    info.markPending();
    info.setPicture(new TmblBuffer(1, "a", /*copy=*/true));
    EXPECT_EQ(info.pending(), 0u);
    EXPECT_TRUE(info.picturePresent());
    info.markPending();
    // Taking swaps in the given buffer and returns the old one to the caller. With null nothing is
    // left, so the present mark drops too.
    TmblBuffer* old = info.takePicture(nullptr);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->length(), 1u);
    delete old;
    EXPECT_EQ(info.pending(), 0u);
    EXPECT_FALSE(info.picturePresent());
}

TEST(ZxMemberInfo, AddressIsWithheldUnlessShowIpsIsOn)
{
    TmblTestHome home;
    ZxMemberInfo info;
    info.setName("m");
    info.setRealName("R");
    info.setLocation("L");
    info.setEmail("E");
    info.setExtraText("X");
    const uint8_t address[4] = {10, 0, 0, 7};
    // Copying the bytes gives a number whose memory holds 10 0 0 7 on any host, which is the form
    // setAddress and write work with.
    uint32_t raw;
    std::memcpy(&raw, address, 4);
    info.setAddress(raw);

    TmblNdrStream withheld;
    info.write(withheld, false);
    // The address field keeps its place and its four bytes; only the content is replaced by ff.
    EXPECT_EQ(bytesOf(withheld), "00 00 01 6d 00 00 00 00 00 01 52 00 01 4c 00 01 45 00 01 58 ff ff ff ff");
    // 24 bytes: 8 for the element part with its one-letter name, four texts of 2 + 1 bytes each,
    // and 4 for the address.
    EXPECT_EQ(info.encodedSize(), 1u + 5 + 2 + 12 + 4);

    TmblNdrStream forced;
    info.writeWithAddress(forced, false, true);
    // Four bytes as hex text take 4 * 2 digits and 3 blanks, hence the last 11 characters.
    EXPECT_EQ(bytesOf(forced).substr(bytesOf(forced).size() - 11), "0a 00 00 07");

    // The setting is changed after a write has already taken place, so a value remembered from
    // that first write would fail the next check.
    home.writeDebugIni("ZX_SHOW_IPS=1\n");
    TmblNdrStream shown;
    info.write(shown, false);
    EXPECT_EQ(bytesOf(shown), bytesOf(forced));

    std::string in(reinterpret_cast<const char*>(shown.data()), shown.size());
    TmblNdrStream s(static_cast<uint32_t>(in.size()), in.data());
    ZxMemberInfo back;
    ASSERT_TRUE(back.read(s));
    EXPECT_EQ(back.realName(), "R");
    EXPECT_EQ(back.extraText(), "X");
    EXPECT_EQ(back.address(), raw) << "the four bytes stay in their order";
}

TEST(ZxGroupInfo, SeatCountAndFlagsFollowTheElementPart)
{
    ZxGroupInfo info;
    info.setName("T");
    info.setSeatCount(4);
    info.setDissolveWhenEmpty(true);
    info.setDissolveWhenOwnerLeaves(true);
    TmblNdrStream s;
    info.write(s, false);
    // The last two fields are 00 04 for the seats and 00 05 for the flags: the two switches set
    // above share one u16 as bits 1 and 4.
    EXPECT_EQ(bytesOf(s), "00 00 01 54 00 00 00 00 00 04 00 05");
    EXPECT_EQ(info.encodedSize(), 1u + 5 + 2 + 4);
    EXPECT_TRUE(info.dissolvesWhenEmpty());
    EXPECT_FALSE(info.dissolvesWithOneLeft());
    EXPECT_TRUE(info.dissolvesWhenOwnerLeaves());
    EXPECT_FALSE(info.takeOverable());

    // An empty element part, 2 seats and flags 0x12, that is bits 0x10 and 0x02, which are the two
    // switches not set before.
    std::string in = hexBytes("00 00 00 00 00 00 00 00 02 00 12");
    TmblNdrStream r(static_cast<uint32_t>(in.size()), in.data());
    ASSERT_TRUE(info.read(r));
    EXPECT_EQ(info.seatCount(), 2);
    EXPECT_TRUE(info.takeOverable());
    EXPECT_TRUE(info.dissolvesWithOneLeft());
    // One byte short leaves half of the flags field, and the whole read has to report failure.
    TmblNdrStream cut(static_cast<uint32_t>(in.size() - 1), in.data());
    EXPECT_FALSE(info.read(cut));
}

} // namespace
