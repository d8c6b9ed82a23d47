/*
 * Checks the percent escaping of profile names as a pair of inverse functions: a fixed table gives
 * the exact forms, malformed escapes test the decoder alone, and a string of all 256 byte values
 * tests the round trip.
 */
#include "platform/profile/ProfileNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProfileNamesTest, EscapesOnlyWhereUnsafe)
{
    struct Case
    {
        std::string name;
        std::string escaped;
    };
    // "%" is escaped itself, or a name holding "%2E" would decode to something else. Dots are
    // escaped only when the name is exactly "." or "..", which are special as path parts. UTF-8
    // bytes, blanks and colons pass unchanged.
    const std::vector<Case> cases = {
        {"chat.example.net", "chat.example.net"},
        {"Bob_Smith-2.0", "Bob_Smith-2.0"},
        {"", ""},
        {".", "%2E"},
        {"..", "%2E%2E"},
        {"...", "..."},
        {"a..b", "a..b"},
        {"a\\b", "a%5Cb"},
        {"a/b", "a%2Fb"},
        {"a]b", "a%5Db"},
        {"[a]", "[a%5D"},
        {"100%", "100%25"},
        {std::string("a\0b", 3), "a%00b"},
        {"line\r\nbreak\t\x7f", "line%0D%0Abreak%09%7F"},
        {"caf\xC3\xA9 bar:8080", "caf\xC3\xA9 bar:8080"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeProfileName(c.name), c.escaped) << c.name;
        EXPECT_EQ(UnescapeProfileName(c.escaped), c.name) << c.escaped;
    }
}

TEST(ProfileNamesTest, UnescapeKeepsAPercentWithoutTwoHexDigits)
{
    EXPECT_EQ(UnescapeProfileName("%"), "%");
    EXPECT_EQ(UnescapeProfileName("%4"), "%4");
    // The broken escape is copied as it is and decoding goes on behind it, so %41 still becomes A.
    EXPECT_EQ(UnescapeProfileName("%zz%41"), "%zzA");
    EXPECT_EQ(UnescapeProfileName("%2e"), ".");
}

TEST(ProfileNamesTest, EveryByteRoundTrips)
{
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += char(c);
    const std::string escaped = EscapeProfileName(all);
    // The explicit length of 6 brings the NUL into the set of forbidden bytes; without it the set
    // would end before that byte.
    EXPECT_EQ(escaped.find_first_of(std::string("\\/]\r\n\0", 6)), std::string::npos);
    EXPECT_EQ(UnescapeProfileName(escaped), all);
}

} // namespace
