/*
 * Checks that a locator holds one kind of position at a time (none, number, pair or text) and
 * survives the trip through its two wire forms. The full form starts with a kind byte and is
 * tested by writing each kind and reading it back. The replica form knows only a number or a
 * title. Bytes are compared as hex text, so a failure shows the exact difference.
 */
#include "lib/zx/place/ZxLocator.h"

#include "lib/tmbl/TmblNdrStream.h"
#include "server/wire/HexText.h"

#include <gtest/gtest.h>

namespace {

using zxserver::hexBytes;
using zxserver::hexText;

// Writes into a fresh stream, in the replica form when asked, and returns the bytes as spaced hex.
std::string written(const ZxLocator& l, bool replica = false)
{
    TmblNdrStream s;
    replica ? l.writeReplica(s) : l.write(s);
    return hexText(std::string(reinterpret_cast<const char*>(s.data()), s.size()));
}

TEST(ZxLocator, FreshAndResetLocatorsAreNone)
{
    ZxLocator l;
    EXPECT_TRUE(l.isNone());
    EXPECT_EQ(l.number(), 0);
    EXPECT_EQ(l.firstCoordinate(), 0xFFFF);
    EXPECT_EQ(l.secondCoordinate(), 0xFFFF);
    l.setPair(3, 4);
    EXPECT_EQ(l.firstCoordinate(), 3);
    EXPECT_EQ(l.secondCoordinate(), 4);
    EXPECT_EQ(l.number(), 0) << "number is for kind 1 only";
    // Changing the kind drops the old value: the pair 3,4 reads as 0xFFFF again.
    l.setNumber(9);
    EXPECT_EQ(l.number(), 9);
    EXPECT_EQ(l.firstCoordinate(), 0xFFFF);
    l.reset();
    EXPECT_EQ(l, ZxLocator());
}

TEST(ZxLocator, FullFormBytes)
{
    struct Case
    {
        ZxLocator locator;
        const char* bytes;
    };
    const Case cases[] = {
        {ZxLocator(), "00"},
        {ZxLocator::ofNumber(0x0102), "01 01 02"},
        {ZxLocator::ofPair(10000, 5), "02 27 10 00 05"},
        {ZxLocator::ofText("ab"), "03 00 02 61 62"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(written(c.locator), c.bytes);
        std::string in = hexBytes(c.bytes);
        TmblNdrStream s(static_cast<uint32_t>(in.size()), in.data());
        // Starts from a number so that a read which left old state behind would fail the
        // comparison, above all for the none locator.
        ZxLocator back = ZxLocator::ofNumber(77);
        ASSERT_TRUE(back.read(s)) << c.bytes;
        EXPECT_EQ(back, c.locator) << c.bytes;
        EXPECT_EQ(s.remaining(), 0u);
    }
}

TEST(ZxLocator, ReaderRefusesUnknownKindsAndShortFields)
{
    // In turn: a kind beyond 3, half a number, a pair one byte short, a text announcing five bytes
    // but holding two, and no kind byte at all.
    for (const char* bytes : {"04", "01 00", "02 00 01 00", "03 00 05 'ab'", ""}) {
        std::string in = hexBytes(bytes);
        TmblNdrStream s(static_cast<uint32_t>(in.size()), in.data());
        ZxLocator l;
        EXPECT_FALSE(l.read(s)) << bytes;
    }
}

TEST(ZxLocator, ReplicaFormBytes)
{
    ZxLocator byNumber;
    byNumber.setReplicaNumber(3);
    EXPECT_EQ(written(byNumber, true), "01 03");
    EXPECT_EQ(byNumber.replicaNumberOf(), 3);
    ZxLocator byTitle;
    byTitle.setReplicaText("Hall");
    // A title doesn't change the kind, so the locator still counts as none and its replica number
    // falls back to 1.
    EXPECT_TRUE(byTitle.isNone());
    EXPECT_EQ(byTitle.replicaNumberOf(), 1);
    EXPECT_EQ(written(byTitle, true), "00 00 04 48 61 6c 6c");

    // The is-number byte is read as its bit 0.
    std::string in = hexBytes("03 07");
    TmblNdrStream s(static_cast<uint32_t>(in.size()), in.data());
    ZxLocator back;
    ASSERT_TRUE(back.readReplica(s));
    EXPECT_TRUE(back.isNumber());
    EXPECT_EQ(back.replicaNumberOf(), 7);

    std::string title = hexBytes("00 00 02 'ab'");
    TmblNdrStream t(static_cast<uint32_t>(title.size()), title.data());
    ASSERT_TRUE(back.readReplica(t));
    EXPECT_TRUE(back.isNone());
    EXPECT_EQ(back.text(), "ab");
}

} // namespace
