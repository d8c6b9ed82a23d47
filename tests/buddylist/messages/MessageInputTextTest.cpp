// The input line's cleaning and its 500-character limit, in whole UTF-8 characters.

#include "buddylist/messages/MessageInputText.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageInputText, CleaningDropsControlCharactersBeforeSpacesAreCollapsed)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"  word   second\t", "word second"},
        {"a\t b", "a b"},            // the tab goes first, so the space is not doubled
        {"a \x01 b", "a b"},         // a control character between spaces leaves one space
        {"\x1b[31mred", "[31mred"},  // an escape cannot colour a terminal
        {"\r\n\t ", ""},             // nothing left: the window does not send it
        {"x\x7fy", "xy"},
        {"ends  ", "ends "},         // one trailing space stays, as the rule keeps it
        {"gr\xc3\xbc\xc3\x9f  dich", "gr\xc3\xbc\xc3\x9f dich"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanInputLine(c.in), c.out) << c.in;
}

TEST(MessageInputText, LimitCountsWholeCharacters)
{
    const std::string ascii(501, 'a');
    EXPECT_EQ(InputPrefixBytes(ascii), 500u);
    EXPECT_EQ(InputPrefixBytes(std::string(500, 'a')), 500u);

    std::string umlauts;
    for (int i = 0; i < 501; ++i)
        umlauts += "\xc3\xa4";
    EXPECT_EQ(InputPrefixBytes(umlauts), 1000u) << "500 two-byte characters, none split";
    EXPECT_EQ(InputPrefixBytes("a\xe2\x82\xac" "b", 2), 4u);
    EXPECT_EQ(InputPrefixBytes("", 2), 0u);
}

} // namespace
