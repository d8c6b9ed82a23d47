/*
 * Pins the text form in which tests write bytes, in both directions.
 */
#include "server/wire/HexText.h"

#include <gtest/gtest.h>

#include <string>

namespace zxserver {
namespace {

TEST(HexTextTest, RoundTripsAndTakesQuotedText)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += char(i);
    EXPECT_EQ(hexBytes(hexText(all)), all);
    // Bars and line breaks only separate; a space inside quotes is data.
    EXPECT_EQ(hexBytes("0a|0B\n'x y'"), std::string("\x0a\x0bx y"));
}

} // namespace
} // namespace zxserver
