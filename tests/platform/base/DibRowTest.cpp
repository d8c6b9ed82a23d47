#include "platform/base/DibRow.h"

#include <gtest/gtest.h>

namespace {

// Rows are padded to four bytes; the widest header field times the deepest pixel does not wrap.
TEST(DibRowTest, StrideIsPaddedAndDoesNotWrap)
{
    struct Case
    {
        uint32_t width, bits;
        uint64_t stride;
    };
    const Case cases[] = {
        {1, 1, 4},
        {32, 1, 4},
        {33, 1, 8},
        {7, 4, 4},
        {9, 4, 8},
        {3, 8, 4},
        {5, 8, 8},
        {3, 16, 8},
        {1, 24, 4},
        {2, 24, 8},
        {5, 32, 20},
        {0, 8, 0},
        {0xFFFFFFFF, 32, 0x3FFFFFFFCull},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win::DibStride(c.width, c.bits), c.stride) << c.width << " x " << c.bits;
}

} // namespace
