// The shared parameter reader of place, login and action links.

#include "client/browser/links/CUrlParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Pins down the text rules that the link readers build on: matching abbreviated names, finding a
// parameter, reading yes or no and decoding escapes. Each test runs a table of inputs through one
// static function. Where an output may have to stay untouched, it is preset to a value that no
// successful read in the table gives.
TEST(CUrlParserTest, PrefixMatchTakesAbbreviationsAndLongerNames)
{
    struct Case { const char* key; int min; const char* candidate; bool expected; };
    constexpr Case cases[] = {
        {"Place", 1, "p", true},        {"Place", 1, "Pl", true},     {"Place", 1, "PLACE", true},
        {"Place", 1, "Placement", true}, {"Place", 1, "", false},     {"Place", 1, "Plan", false},
        {"Place", 5, "Plac", false},    {"Place", 5, "placex", true}, {"Place", 1, "x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CUrlParser::PrefixMatch(c.key, c.min, c.candidate), c.expected)
            << c.key << " " << c.min << " '" << c.candidate << "'";
}

TEST(CUrlParserTest, StartsWithNoCase)
{
    EXPECT_TRUE(CUrlParser::StartsWithNoCase("zx://", "ZX://a"));
    EXPECT_TRUE(CUrlParser::StartsWithNoCase("", "anything"));
    EXPECT_FALSE(CUrlParser::StartsWithNoCase("zxs://", "zx://"));
    EXPECT_FALSE(CUrlParser::StartsWithNoCase("zx://", "http://zx://"));
}

TEST(CUrlParserTest, GetParameterFindsTheFirstMatchingName)
{
    struct Case { const char* text; const char* key; int min; const char* value; int position; };
    // The position is where the name starts: "page.htm?" has 9 characters and "a=1&" 4, so Place
    // is at 13. '#', '&' or a blank ends a value, '/' does not, and quotes let it contain blanks.
    const Case cases[] = {
        {"page.htm?a=1&Place=room7#top", "Place", 1, "room7", 13},
        {"x?c=chat", "Community", 1, "chat", 2},
        {"PlaceName=x", "Place", 1, "x", 0},
        {"Place=a/b/c.htm", "Place", 1, "a/b/c.htm", 0},
        {"Name=\"Jo Ann\" x=1", "Name", 1, "Jo Ann", 0},
        {"Name=\"Jo Ann", "Name", 1, "Jo Ann", 0},       // an unclosed quote runs to the end
        {"Name=\"", "Name", 1, "", 0},
        {"x=Place=a", "Place", 1, "a", 2},               // the search goes on inside values
        {"p=1&Place=2", "Place", 1, "1", 0},             // an earlier abbreviation hides the full name
        {"Place=", "Place", 1, "", 0},
        {"Plan=x&Place=y", "Place", 1, "y", 7},
        {"Place=a b", "Place", 1, "a", 0},
    };
    for (const auto& c : cases) {
        std::string value = "unset";
        int position = -1;
        ASSERT_TRUE(CUrlParser::GetParameter(c.text, c.key, c.min, value, position)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(position, c.position) << c.text;
    }
}

TEST(CUrlParserTest, GetParameterLeavesOutputsWhenNotFound)
{
    // "=x" has an empty name, which is shorter than the one character required.
    for (const char* text : {"no equals here", "Plan=x", "", "=x"}) {
        std::string value = "unset";
        int position = -7;
        EXPECT_FALSE(CUrlParser::GetParameter(text, "Place", 1, value, position)) << text;
        EXPECT_EQ(value, "unset");
        EXPECT_EQ(position, -7);
    }
}

TEST(CUrlParserTest, ParseYesNo)
{
    struct Case { const char* word; bool recognised; int flag; };
    constexpr Case cases[] = {
        {"y", true, 1}, {"YES", true, 1}, {"yesplease", true, 1}, {"n", true, 0},
        {"No", true, 0}, {"", false, 5},  {"maybe", false, 5},
    };
    for (const auto& c : cases) {
        // 5 is neither yes nor no, so an unrecognised word must leave it as it is.
        int flag = 5;
        EXPECT_EQ(CUrlParser::ParseYesNo(c.word, flag), c.recognised) << c.word;
        EXPECT_EQ(flag, c.flag) << c.word;
    }
}

TEST(CUrlParserTest, DecodeTextIsOnePass)
{
    struct Case { std::string text; std::string decoded; };
    // Decoded text is not read again: "%2541" gives "%41", not "A". A '%' without two hex digits
    // stays, so "%%41" keeps the first and decodes the rest to "%A". "%00" ends the text.
    const Case cases[] = {
        {"a+b%20c", "a b c"}, {"%41%42", "AB"},  {"%2541", "%41"},      {"100%25", "100%"},
        {"50%off", "50%off"}, {"abc%", "abc%"},  {"abc%4", "abc%4"},    {"%4z", "%4z"},
        {"%e4%C4", "\xe4\xc4"}, {"a%00b", "a"},  {"", ""},               {"%%41", "%A"},
    };
    for (const auto& c : cases) {
        // DecodeText changes its argument in place, so it works on a copy and the failure message
        // can still show the input.
        std::string text = c.text;
        CUrlParser::DecodeText(text);
        EXPECT_EQ(text, c.decoded) << c.text;
    }
}

} // namespace
