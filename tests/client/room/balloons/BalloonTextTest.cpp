// How a balloon's text is broken into lines: at spaces once a line reaches a quarter of the text
// (at least 20 bytes), at line feeds always, and nowhere else.

#include "client/room/balloons/BalloonText.h"

#include <gtest/gtest.h>

namespace {

TEST(BalloonTextTest, BreaksAtTheSpaceThatEndsALongEnoughLine)
{
    struct Case
    {
        const char* text;
        const char* lines;
    };
    const Case cases[] = {
        {"", ""},
        {"nineteen bytes line", "nineteen bytes line"},    // the text ends before the line is long enough
        {"twenty bytes in line", "twenty bytes in\nline"}, // reaches 20 bytes at its last one
        // The last space before the line reached 20 bytes ends it.
        {"twenty one bytes here and more", "twenty one bytes\nhere and more"},
        {"aaaa bbbb cccc dddd eeee ffff", "aaaa bbbb cccc dddd\neeee ffff"},
        // No space yet at 20 bytes: the first one after ends the line.
        {"abcdefghijklmnopqrstuvwxyz tail", "abcdefghijklmnopqrstuvwxyz\ntail"},
        {"no-space-anywhere-in-this-rather-long-line", "no-space-anywhere-in-this-rather-long-line"},
        // A line feed starts a line of its own count.
        {"first\nsecond line is long enough to break", "first\nsecond line is long\nenough to break"},
        // 100 bytes: lines of 25 at most.
        {"1234 6789 1234 6789 1234 6789 1234 6789 1234 6789 1234 6789 1234 6789 1234 6789 1234 6789 1234 "
         "6789!",
         "1234 6789 1234 6789 1234\n6789 1234 6789 1234 6789\n1234 6789 1234 6789 1234\n6789 1234 6789 "
         "1234\n6789!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BreakBalloonText(c.text), c.lines) << c.text;
}

// Multi-byte characters are never cut: only the ASCII space is a break, so no line ends inside a
// character, and a no-break space (C2 A0) or an ideographic one (E3 80 80) does not count.
TEST(BalloonTextTest, Utf8CharactersStayWhole)
{
    const std::string word = "\xC3\xA9\xC3\xA9\xE2\x82\xAC\xE2\x82\xAC"; // 10 bytes
    const std::string nbsp = "\xC2\xA0", ideographic = "\xE3\x80\x80";
    EXPECT_EQ(BreakBalloonText(word + nbsp + word + ideographic + word),
              word + nbsp + word + ideographic + word);
    EXPECT_EQ(BreakBalloonText(word + word + " " + word), word + word + "\n" + word);
}

} // namespace
