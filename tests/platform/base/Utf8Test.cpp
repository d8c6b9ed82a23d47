/*
 * Checks copying UTF-8 text into a buffer of fixed size without splitting a character. Each table
 * row is one named test that runs both CopyTextCut, whose capacity includes the terminator, and
 * CutUtf8, which counts text bytes alone.
 */
#include "platform/base/Utf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace win {
namespace {

// One row of the table. With capacity 4 there is room for 3 bytes of text: "ab\xC3\xA9z" would be
// cut inside its two-byte character, so only "ab" is copied.
struct CutCase
{
    const char* name;
    std::string text;
    int capacity;
    std::string copied;
};

// "\xC3\xA9" is 2 bytes, "\xE2\x82\xAC" 3, "\xF0\x9F\x98\x80" 4.
const CutCase kCases[] = {
    {"AsciiIsCutAtTheByte", "abcdef", 4, "abc"},
    {"ExactFitKeepsAll", "abc", 4, "abc"},
    {"ExactFitEndingInWideCharacter", "ab\xC3\xA9", 5, "ab\xC3\xA9"},
    {"CutBeforeTwoByteCharacter", "ab\xC3\xA9z", 4, "ab"},
    {"CutBeforeThreeByteCharacter", "a\xE2\x82\xAC", 4, "a"},
    {"CutAfterFirstByteOfThree", "a\xE2\x82\xAC", 3, "a"},
    {"CutBeforeFourByteCharacter", "ab\xF0\x9F\x98\x80", 6, "ab"},
    {"WholeFourByteCharacterFits", "ab\xF0\x9F\x98\x80z", 7, "ab\xF0\x9F\x98\x80"},
    {"CapacityOneGivesEmptyText", "abc", 1, ""},
    {"MalformedTextThatFitsIsKeptWhole", "caf\xE9", 5, "caf\xE9"},
    {"StrayContinuationBytesAreTakenOneByOne", "\x80\x80\x80\x80\x80\x80", 4, "\x80\x80\x80"},
};

class CopyTextCutTable : public ::testing::TestWithParam<CutCase>
{
};

TEST_P(CopyTextCutTable, CopiesWholeCharactersAndTheTerminator)
{
    const CutCase& c = GetParam();
    char buffer[16];
    // The filler makes a stray write visible. The longest copy is 6 bytes plus the terminator, so
    // the byte checked after it still lies within the 16.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(CopyTextCut(c.text, buffer, c.capacity), int(c.copied.size()));
    EXPECT_EQ(std::string(buffer, c.copied.size()), c.copied);
    EXPECT_EQ(buffer[c.copied.size()], '\0');
    EXPECT_EQ(buffer[c.copied.size() + 1], '#'); // nothing written past the terminator
    EXPECT_EQ(CutUtf8(c.text, size_t(c.capacity) - 1), c.copied.size());
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Utf8, CopyTextCutTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8, NoRoomOrNoBufferWritesNothing)
{
    char buffer[4] = "xyz";
    // Without capacity not even a terminator may be written, so the old text has to survive.
    EXPECT_EQ(CopyTextCut("abc", buffer, 0), 0);
    EXPECT_EQ(CopyTextCut("abc", buffer, -5), 0);
    EXPECT_STREQ(buffer, "xyz");
    EXPECT_EQ(CopyTextCut("abc", nullptr, 4), 0);
}

} // namespace
} // namespace win
