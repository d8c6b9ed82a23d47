/*
 * Checks the functions that classify, convert and transfer 16-bit type words. One class bit tells
 * members (0x100), groups (0x200) and places (0x800) apart, and the lower bits are read according
 * to that class. The first two tests work on plain numbers; the last sends words through a stream,
 * where reading also applies the validity rule.
 */
#include "lib/zx/place/ZxTypeWords.h"

#include "lib/tmbl/TmblNdrStream.h"

#include <gtest/gtest.h>

namespace {

TEST(ZxTypeWords, PredicatesFollowTheirBitMasks)
{
    // The predicates share one signature, so a function pointer per row lets a single loop run
    // them.
    struct Case
    {
        const char* name;
        bool (*fn)(uint32_t);
        uint32_t type;
        bool expected;
    };
    // Bit 0x80 marks a member (0x1A5 is 0x125 marked) but means "own" on a place. Privileged
    // members are 0x110 to 0x11F once the mark is removed: 0x192 becomes 0x112 and passes, while
    // 0x212 fails on its class.
    const Case cases[] = {
        {"valid member", isValidTypeWord, 0x0100, true},
        {"valid place", isValidTypeWord, 0x8E2, true},
        {"two class bits", isValidTypeWord, 0x0300, false},
        {"no class bit", isValidTypeWord, 0x0080, false},
        {"above 16 bits", isValidTypeWord, 0x10100, false},
        {"marked member", isMarkedMemberType, 0x1A5, true},
        {"plain member is not marked", isMarkedMemberType, 0x125, false},
        {"other member", isOtherMemberType, 0x125, true},
        {"marked is not other", isOtherMemberType, 0x1A5, false},
        {"group is not a member", isOtherMemberType, 0x200, false},
        {"privileged 0x110", isPrivilegedMemberType, 0x110, true},
        {"privileged 0x11F", isPrivilegedMemberType, 0x11F, true},
        {"privileged with mark", isPrivilegedMemberType, 0x192, true},
        {"0x120 is not privileged", isPrivilegedMemberType, 0x120, false},
        {"0x10F is not privileged", isPrivilegedMemberType, 0x10F, false},
        {"group subtype 0x12 is no member", isPrivilegedMemberType, 0x212, false},
        {"own place", isOwnPlaceType, 0x882, true},
        {"other place", isOwnPlaceType, 0x802, false},
        {"replica place", isReplicaPlaceType, 0x842, true},
        {"replica bit on a group", isReplicaPlaceType, 0x240, false},
        {"private place", isPrivatePlaceType, 0x822, true},
        {"public place", isPublicPlaceType, 0x802, true},
        {"private is not public", isPublicPlaceType, 0x822, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.fn(c.type), c.expected) << c.name;
}

TEST(ZxTypeWords, BaseTypesAndMarks)
{
    // The place flags 0x80, 0x40 and 0x20 are cleared together: 0x8E2 less 0xE0 is 0x802.
    EXPECT_EQ(basePlaceType(0x8E2), 0x802u);
    EXPECT_EQ(basePlaceType(0x2E2), 0x2E2u) << "only places lose their flag bits";
    EXPECT_EQ(baseMemberType(0x1A5), 0x125u);
    EXPECT_EQ(baseMemberType(0x2A5), 0x2A5u);
    EXPECT_EQ(markType(0x100), 0x180u);
    EXPECT_EQ(unmarkType(0x1A5), 0x125u);
}

TEST(ZxTypeWords, WireFormIsAU16ThatMustBeValid)
{
    TmblNdrStream out;
    // The high byte goes first, so 0x0206 is sent as 02 06.
    writeTypeWord(out, 0x0206);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out.data()[0], 0x02);
    EXPECT_EQ(out.data()[1], 0x06);

    const uint8_t good[] = {0x08, 0x42};
    // 0x0300 carries two class bits, so it is refused although both bytes are there.
    const uint8_t bad[] = {0x03, 0x00};
    uint32_t type = 0;
    TmblNdrStream g(2, good);
    EXPECT_TRUE(readTypeWord(g, type));
    EXPECT_EQ(type, 0x842u);
    TmblNdrStream b(2, bad);
    EXPECT_FALSE(readTypeWord(b, type));
    // A length of 1 hides the second byte of a good word.
    TmblNdrStream shortInput(1, good);
    EXPECT_FALSE(readTypeWord(shortInput, type));
}

} // namespace
