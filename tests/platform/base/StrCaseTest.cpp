/*
 * Checks case-insensitive comparison that folds ASCII letters only, in its three-way, equality,
 * length-bounded and map-ordering forms. One table runs every pair through CompareNoCase, lstrcmpi
 * and EqualsNoCase, so the three cannot drift apart. The folding functions are tried at the edges
 * of the letter ranges.
 */
#include "platform/base/StrCase.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace win {
namespace {

// Reduces a comparison to -1, 0 or 1, so the table does not depend on the size of the number
// returned.
int Sign(int v)
{
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

TEST(StrCaseTest, CompareTable)
{
    struct Case
    {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"Hello", "hELLO", 0},
        {"", "", 0},
        {"abc", "ABD", -1},
        {"ABD", "abc", 1},
        {"ab", "ABC", -1}, // a prefix sorts first
        {"_", "A", -1},    // letters fold to lower case: '_' (0x5F) < 'a' (0x61)
        {"[", "a", -1},
        {"Z", "[", 1},
        {"\xC3\xA9", "\xC3\x89", 1}, // bytes above 127 are not folded ("é" vs "É")
        {"\xC3\xA9", "\xC3\xA9", 0},
        {"a\xE9", "az", 1}, // and compare unsigned
        {"Section1", "SECTION1", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(CompareNoCase(c.a, c.b)), c.sign) << c.a << " / " << c.b;
        EXPECT_EQ(Sign(lstrcmpi(c.a, c.b)), c.sign) << c.a << " / " << c.b;
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.sign == 0) << c.a << " / " << c.b;
    }
    // The explicit length 3 keeps the zero byte inside the view; a comparison that stopped at it
    // would see "a" on both sides.
    EXPECT_FALSE(EqualsNoCase(std::string_view("a\0b", 3), "a"));
    EXPECT_EQ(lstrcmpi(nullptr, nullptr), 0);
    // Null equals null and sorts before even the empty string.
    EXPECT_LT(lstrcmpi(nullptr, ""), 0);
    EXPECT_GT(lstrcmpi("", nullptr), 0);
}

TEST(StrCaseTest, BoundedCompareAndFolding)
{
    EXPECT_EQ(strnicmp("HelloX", "hellOY", 5), 0);
    EXPECT_LT(strnicmp("HelloX", "hellOY", 6), 0);
    EXPECT_EQ(strnicmp("ab", "AB", 10), 0); // stops at the end of both
    EXPECT_LT(strnicmp("ab", "ABC", 10), 0);
    EXPECT_EQ(strnicmp("x", "y", 0), 0);

    EXPECT_EQ(ToLowerAscii('Q'), 'q');
    // '@' (0x40) and '[' (0x5B) stand directly before 'A' and after 'Z', so a range check off by
    // one would change them; '`' and '{' do the same for the lower-case letters.
    EXPECT_EQ(ToLowerAscii('@'), '@');
    EXPECT_EQ(ToLowerAscii('['), '[');
    EXPECT_EQ(ToUpperAscii('q'), 'Q');
    EXPECT_EQ(ToUpperAscii('{'), '{');
    EXPECT_EQ(ToUpperAscii('`'), '`');
    EXPECT_EQ(ToLowerAscii('\xC9'), '\xC9');

    std::map<std::string, int, LessNoCase> keys{{"Alpha", 1}, {"beta", 2}};
    EXPECT_EQ(keys.count("ALPHA"), 1u);
    EXPECT_EQ(keys.find(std::string_view("BETA"))->second, 2);
    // "alpha" is the same key as "Alpha" under this ordering, so nothing is inserted.
    EXPECT_FALSE(keys.emplace("alpha", 3).second);
}

} // namespace
} // namespace win
