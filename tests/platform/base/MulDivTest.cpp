/*
 * Checks multiply-then-divide on ints with a table of rounding, zero-divisor and overflow cases.
 */
#include "platform/base/MulDiv.h"

#include <gtest/gtest.h>

namespace {

TEST(MulDivTest, RoundsHalfAwayFromZeroAndRefusesOverflow)
{
    struct Case
    {
        int a, b, c, expected;
    };
    // 8 * 96 / 72 is 10.67 and gives 11. 0x40000000 * 4 / 2 is 0x80000000, one too large for an
    // int, so it gives -1; its negative is exactly the smallest int and is a valid result.
    const Case cases[] = {
        {8, 96, 72, 11},   {10, 96, 72, 13},  {3, 1, 2, 2},          {-3, 1, 2, -2},
        {3, -1, 2, -2},    {-3, -1, -2, -2},  {5, 1, 0, -1},         {0x7FFFFFFF, 2, 1, -1},
        {0x40000000, 4, 2, -1}, {-0x40000000, 4, 2, -0x7FFFFFFF - 1}, {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win::MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

} // namespace
