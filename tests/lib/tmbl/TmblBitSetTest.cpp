/*
 * Checks which bit numbers a set accepts and what resizing does to stored bits. The return values
 * of set and clear tell whether a bit lies in range.
 */
#include "lib/tmbl/TmblBitSet.h"

#include <gtest/gtest.h>

namespace {

TEST(TmblBitSet, RangeIsBaseToBasePlusCount)
{
    TmblBitSet bits(16, 100);
    struct Case
    {
        uint16_t bit;
        bool inside;
    };
    // Base 100 with 16 bits covers 100 to 115.
    const Case cases[] = {{99, false}, {100, true}, {115, true}, {116, false}, {0, false}, {65535, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(bits.set(c.bit), c.inside) << c.bit;
        EXPECT_EQ(bits.test(c.bit), c.inside) << c.bit;
        EXPECT_EQ(bits.clear(c.bit), c.inside) << c.bit;
        EXPECT_FALSE(bits.test(c.bit)) << c.bit;
    }
}

TEST(TmblBitSet, ResizeKeepsOldBitsAndClearsNewOnes)
{
    TmblBitSet bits(40, 0);
    bits.set(3);
    bits.set(39);
    bits.resize(35); // 39 falls off
    // Bit 39 is in range again, but must not return with its old value.
    bits.resize(70);
    EXPECT_TRUE(bits.test(3));
    EXPECT_FALSE(bits.test(39));
    EXPECT_TRUE(bits.set(69));
    bits.clearAll();
    EXPECT_FALSE(bits.test(3));
    bits.resize(0);
    // A set of size 0 has no valid bit, not even its base.
    EXPECT_FALSE(bits.set(0));
}

} // namespace
