/*
 * Checks the mapping of transport codes to two reason codes, one for a failure while connecting
 * and one for a connection that breaks later.
 */
#include "lib/zx/ZxReasonCodes.h"

#include <gtest/gtest.h>

namespace {

TEST(ZxReasonCodesTest, TransportCodesMapToBothColumns)
{
    struct Case
    {
        uint32_t code;
        uint32_t connecting;
        uint32_t broken;
    };
    // The columns differ for 5, 43 and 46 and for the unlisted codes 0 and 99, which fall back to
    // 218 while connecting and 245 once broken.
    const Case cases[] = {
        {1, 1, 1},      {2, 203, 203},  {3, 204, 204},  {4, 205, 205},  {5, 218, 245},  {6, 206, 206},
        {7, 207, 207},  {8, 208, 208},  {9, 209, 209},  {10, 210, 210}, {11, 211, 211}, {12, 212, 212},
        {31, 239, 239}, {32, 238, 238}, {33, 237, 237}, {41, 240, 240}, {42, 241, 241}, {43, 217, 242},
        {44, 243, 243}, {45, 244, 244}, {46, 214, 245}, {0, 218, 245},  {99, 218, 245},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zxConnectingReason(c.code), c.connecting) << c.code;
        EXPECT_EQ(zxBrokenReason(c.code), c.broken) << c.code;
    }
}

} // namespace
