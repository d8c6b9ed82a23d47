/*
 * Checks how the string class owns and measures its text. Copies get their own buffer, an empty
 * string is held as a null pointer with length 0, and length counts bytes rather than stopping at
 * a NUL. Each test builds its own strings, so they can run in any order.
 */
#include "lib/tmbl/TmblString.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(TmblString, CopiesAndAssignments)
{
    TmblString empty("");
    EXPECT_EQ(empty.text(), nullptr);
    EXPECT_EQ(empty.length(), 0u);

    TmblString s("hello");
    TmblString copy(s);
    EXPECT_NE(copy.text(), s.text());
    EXPECT_STREQ(copy.text(), "hello");
    copy.assign(copy);
    copy.assign(copy.text()); // its own buffer: nothing happens
    EXPECT_STREQ(copy.text(), "hello");
    copy.assign("hi");
    EXPECT_EQ(copy.length(), 2u);
    copy.clear();
    EXPECT_EQ(copy.text(), nullptr);
}

TEST(TmblString, ReserveAndTrim)
{
    TmblString s("old");
    EXPECT_EQ(s.reserve(0), nullptr);
    EXPECT_EQ(s.length(), 0u);
    char* area = s.reserve(8);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(s.length(), 7u);
    // The literal is seven characters plus its closing NUL, which fills the 8 reserved bytes
    // exactly. The NUL at index 2 is where the trim below cuts, taking the length from 7 to 2.
    std::memcpy(area, "ab\0cdef", 8);
    s.trimAtNul(0); // only mode -1 trims
    EXPECT_EQ(s.length(), 7u);
    s.trimAtNul(-1);
    EXPECT_EQ(s.length(), 2u);
    EXPECT_STREQ(s.text(), "ab");
}

TEST(TmblString, ComparesAndRawBytes)
{
    struct Case
    {
        const char* mine;
        const char* other;
        int exact;
        bool sameNoCase;
    };
    const Case cases[] = {
        {"abc", "abc", 0, true},  {"abc", "abd", -1, false}, {"b", "a", 1, false},
        {"ABC", "abc", -1, true}, {"\xE9", "a", 1, false}, // unsigned byte order
    };
    for (const auto& c : cases) {
        TmblString s(c.mine);
        EXPECT_EQ(s.compare(c.other), c.exact) << c.mine << " " << c.other;
        EXPECT_EQ(s.compareNoCase(c.other) == 0, c.sameNoCase) << c.mine << " " << c.other;
    }
    TmblString raw("keep");
    // A null source or a zero size leaves the old text in place.
    raw.assignBytes(nullptr, 3);
    raw.assignBytes("x", 0);
    EXPECT_STREQ(raw.text(), "keep");
    raw.assignBytes("a\0b", 3);
    EXPECT_EQ(raw.length(), 3u);
    EXPECT_EQ(std::memcmp(raw.text(), "a\0b", 3), 0);
}

} // namespace
