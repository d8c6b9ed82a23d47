// Element descriptions against the bytes of their tables.

#include "lib/zx/place/ZxElementData.h"

#include "lib/tmbl/TmblNdrStream.h"
#include "server/wire/HexText.h"
#include "server/wire/WireWriter.h"

#include <gtest/gtest.h>

namespace {

using zxserver::hexBytes;
using zxserver::WireWriter;

// id, type, flag, name, locator none, no attributes.
WireWriter& head(WireWriter& w, uint32_t id, uint16_t type, const std::string& name)
{
    // Numbers go out with the high byte first. The record carries no overall length, so the fields
    // that belong to the type must follow directly, in the reader's order.
    return w.u32(id).u16(type).u8(1).str(name).u8(0).u16(0);
}

// After the common head come network 3, three texts and the address as four single bytes, 10 0 0
// 1. Type 0x100 is written without the 0x80 mark, which the reader adds by itself.
WireWriter& memberData(WireWriter& w, uint32_t id, const std::string& name)
{
    return head(w, id, 0x100, name).u8(3).str("Real").str("Loc").str("e@x").u8(10).u8(0).u8(0).u8(1);
}

struct Read
{
    explicit Read(const std::string& bytes, uint32_t localId = 0)
        : stream(static_cast<uint32_t>(bytes.size()), bytes.data()), data(stream, ok, localId)
    {
    }
    // Members are initialised in declaration order, so this must stay above data. Below it, the
    // default 0 would overwrite the result that the ZxElementData constructor had just stored.
    uint32_t ok = 0;
    TmblNdrStream stream;
    ZxElementData data;
};

TEST(ZxElementData, MemberDescription)
{
    WireWriter w;
    memberData(w, 11, "Al");
    Read r(w.data(), 11);
    ASSERT_EQ(r.ok, 1u);
    EXPECT_EQ(r.data.id(), 11u);
    EXPECT_EQ(r.data.type(), 0x180u) << "the local user's own id gets the mark";
    EXPECT_EQ(r.data.flag(), 1u);
    EXPECT_EQ(r.data.network(), 3u);
    EXPECT_EQ(r.data.email(), "e@x");
    uint32_t address = r.data.address();
    // Looking at the bytes in memory instead of the number keeps the check independent of the
    // host's byte order.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&address);
    EXPECT_EQ(bytes[0], 10);
    EXPECT_EQ(bytes[3], 1) << "stored as received";
    EXPECT_EQ(r.stream.remaining(), 0u);

    // The same bytes read with local id 12 keep 0x100. The mark comes from comparing ids (0x100 +
    // 0x80 = 0x180 for id 11), not from anything in the record.
    Read other(w.data(), 12);
    EXPECT_EQ(other.data.type(), 0x100u);
}

TEST(ZxElementData, ContainerWithChildrenAndCounts)
{
    WireWriter w;
    // After the head: 8 seats as u16, then head count 2, extra count 5 and child count 2 as u32.
    // The two children follow as complete descriptions of their own.
    head(w, 2, 0x400, "room").u16(8).u32(2).u32(5).u32(2);
    memberData(w, 11, "a");
    memberData(w, 12, "b");
    Read r(w.data());
    ASSERT_EQ(r.ok, 1u);
    EXPECT_EQ(r.data.capacity(), 8u);
    EXPECT_EQ(r.data.headCount(), 2u);
    EXPECT_EQ(r.data.extraCount(), 5u);
    ASSERT_EQ(r.data.children().count(), 2u);
    EXPECT_EQ(static_cast<const ZxElementData*>(r.data.children().last().item())->name(), "b");

    ZxElementData copy(r.data);
    ZxElementData assigned(0x100);
    assigned = r.data;
    EXPECT_EQ(copy.children().count(), 2u);
    // Comparing item pointers proves the copy has its own child objects; equal counts alone would
    // also hold for a shared list.
    EXPECT_NE(copy.children().first().item(), r.data.children().first().item()) << "children are deep copies";
    EXPECT_EQ(assigned.name(), "room");
}

TEST(ZxElementData, CountChecksAndReplicaNumber)
{
    struct Case
    {
        const char* what;
        uint16_t type;
        uint16_t seats;
        uint32_t heads;
        uint32_t children;
        int replica; // -1: none written
        bool ok;
    };
    // The checks form a chain: children <= heads <= seats. 10 heads on 8 seats break the second
    // link, 3 children under 2 heads the first. Type 0x401 is exempt from the seat limit, and
    // 0x842 needs one more byte, which must not be 0.
    const Case cases[] = {
        {"head count above the seat count", 0x400, 8, 10, 0, -1, false},
        {"child count above the head count", 0x400, 8, 2, 3, -1, false},
        {"list1 takes any head count", 0x401, 8, 1000, 0, -1, true},
        {"replica place with number 0", 0x842, 8, 0, 0, 0, false},
        {"replica place with number 2", 0x842, 8, 0, 0, 2, true},
        {"replica place without its number", 0x842, 8, 0, 0, -1, false},
    };
    for (const auto& c : cases) {
        WireWriter w;
        head(w, 5, c.type, "x").u16(c.seats).u32(c.heads).u32(0).u32(c.children);
        for (uint32_t i = 0; i < c.children; ++i)
            memberData(w, 20 + i, "m");
        // The replica byte comes after the children, so it has to be written last. With -1 the
        // record simply ends, and the reader must fail on the missing byte.
        if (c.replica >= 0)
            w.u8(static_cast<uint8_t>(c.replica));
        Read r(w.data());
        EXPECT_EQ(r.ok == 1, c.ok) << c.what;
        // The 8 seats on the wire are ignored for this type; the largest 32-bit value stands for
        // no limit.
        if (c.ok && c.type == 0x401) {
            EXPECT_EQ(r.data.capacity(), 0xFFFFFFFFu);
        }
        if (c.ok && c.replica > 0) {
            EXPECT_EQ(r.data.replicaNumber(), c.replica);
        }
    }
}

TEST(ZxElementData, ChildrenAreReadToDepth32)
{
    for (int levels : {32, 33, 100}) {
        WireWriter w;
        // Nesting needs no closing bytes: each level announces one child and the next head follows
        // at once, while the innermost announces 0. One head on two seats keeps the count checks
        // satisfied, so depth alone decides: 32 levels pass, 33 fail.
        for (int i = 0; i < levels; ++i)
            head(w, 100 + i, 0x201, "g").u16(2).u32(1).u32(0).u32(i + 1 < levels ? 1 : 0);
        Read r(w.data());
        EXPECT_EQ(r.ok == 1, levels <= 32) << levels;
    }
}

TEST(ZxElementData, EmptyDescriptionOfAType)
{
    ZxElementData d(0x206);
    EXPECT_EQ(d.type(), 0x206u);
    // Without a record to read from, network and replica number start at 1, not 0.
    EXPECT_EQ(d.network(), 1u);
    EXPECT_EQ(d.replicaNumber(), 1);
    EXPECT_EQ(d.children().count(), 0u);
}

TEST(ZxMemberLocation, SearchAnswerEntry)
{
    WireWriter w;
    w.u32(11).u16(0x100).u8(0).str("Al").u8(1).str("R").str("L").str("E").u32(0x0A000001);
    w.str("place.htm").str("Title").u16(0x842).u8(4);
    // The group part ends with one attribute: kind byte 2, key 3 and the value 77 in four bytes.
    w.u32(20).str("table").u16(0x206).u8(1).u16(1).u8(2).u16(3).u32(77);
    std::string bytes = w.take();
    TmblNdrStream s(static_cast<uint32_t>(bytes.size()), bytes.data());
    // Left unset on purpose of the check: the constructor has to store a result on success as well
    // as on failure.
    uint32_t ok;
    ZxMemberLocation l(s, ok, 11);
    ASSERT_EQ(ok, 1u);
    EXPECT_EQ(l.type(), 0x180u);
    EXPECT_EQ(l.placeName(), "place.htm");
    EXPECT_EQ(l.placeType(), 0x842u);
    EXPECT_EQ(l.replicaNumber(), 4);
    EXPECT_EQ(l.groupType(), 0x206u);
    EXPECT_EQ(l.inGroupFlag(), 1u);
    ASSERT_NE(l.attributes().find(3), nullptr);
    EXPECT_EQ(l.attributes().find(3)->number, 77u);
    EXPECT_EQ(s.remaining(), 0u);

    std::string notAPlace = bytes;
    // The byte right after the title is the high byte of the place type, so 08 42 becomes 02 42
    // and the lengths of the record stay intact.
    notAPlace[bytes.find("Title") + 5] = 0x02; // place type 0x242: no place bit
    TmblNdrStream bad(static_cast<uint32_t>(notAPlace.size()), notAPlace.data());
    ZxMemberLocation refused(bad, ok, 0);
    EXPECT_EQ(ok, 0u);
}

TEST(ZxPlaceData, EntryAndReplicaEntry)
{
    WireWriter w;
    w.u16(0x842).str("hall.htm").str("Hall").u16(30).u32(7).u32(120).u16(25).u8(1);
    // A further replica entry has only id, audience count, member count and replica number. The
    // names are taken over from the entry passed as third argument, so entries must be read in
    // sequence.
    w.u32(8).u32(3).u16(4).u8(2);
    w.u32(9).u32(3).u16(4).u8(2);
    std::string bytes = w.take();
    TmblNdrStream s(static_cast<uint32_t>(bytes.size()), bytes.data());
    uint32_t ok;
    ZxPlaceData first(s, ok);
    ASSERT_EQ(ok, 1u);
    EXPECT_EQ(first.capacity(), 30u);
    EXPECT_EQ(first.audienceCount(), 120u);
    EXPECT_EQ(first.memberCount(), 25);
    ZxPlaceData second(s, ok, first);
    ASSERT_EQ(ok, 1u);
    EXPECT_EQ(second.name(), "hall.htm");
    EXPECT_EQ(second.placeName(), "Hall");
    EXPECT_EQ(second.id(), 8u);
    EXPECT_EQ(second.replicaNumber(), 2);
    ZxPlaceData third(s, ok, second);
    EXPECT_EQ(ok, 0u) << "a replica number not above the preceding one";

    // All 19 bytes of a full entry are present, with empty texts and 1 seat. The refusal therefore
    // comes from the final 0 and not from a short read.
    std::string zero = hexBytes("08 42 00 00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00");
    TmblNdrStream z(static_cast<uint32_t>(zero.size()), zero.data());
    ZxPlaceData refused(z, ok);
    EXPECT_EQ(ok, 0u) << "replica number 0";
}

} // namespace
