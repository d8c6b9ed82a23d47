#include "client/core/commands/StringTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Words(const StringTokenizer& list)
{
    std::vector<std::string> words;
    for (size_t i = 0; i < list.GetCount(); ++i)
        words.push_back(*list.GetWordAt(i));
    return words;
}

TEST(StringTokenizerTest, SetWordsSplitsAtCommasAndLowersCase)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"", {}},
        {"Bad", {"bad"}},
        {"a,,b", {"a", "", "b"}},
        {"x,", {"x"}},
        {",", {""}},
        {"Foo,BAR,baz", {"foo", "bar", "baz"}},
        {" spaced , words ", {" spaced ", " words "}},
        {"\xC3\x89T\xC3\x89", {"\xC3\x89t\xC3\x89"}}, // only ASCII letters change case
    };
    for (const auto& c : cases) {
        StringTokenizer list;
        list.SetWords(c.text);
        EXPECT_EQ(Words(list), c.words) << '"' << c.text << '"';
    }
}

TEST(StringTokenizerTest, SetWordsAppendsUntilCleared)
{
    StringTokenizer list;
    list.SetWords("a,b");
    list.SetWords("c");
    EXPECT_EQ(Words(list), (std::vector<std::string>{"a", "b", "c"}));
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(StringTokenizerTest, GetWordAtAnswersNothingAtTheCountAndEmptyBeyondIt)
{
    StringTokenizer list;
    list.SetWords("one,two");
    EXPECT_EQ(list.GetWordAt(1), std::optional<std::string>("two"));
    EXPECT_EQ(list.GetWordAt(2), std::nullopt);
    EXPECT_EQ(list.GetWordAt(3), std::optional<std::string>(""));
}

TEST(StringTokenizerTest, WordBoundaries)
{
    struct Case
    {
        const char* text;
        ptrdiff_t position;
        bool boundary;
    };
    const Case cases[] = {
        {"ab", -1, true}, {"ab", 2, true},  {"ab", 9, true},        {"ab", 0, false},       {"a1", 1, true},
        {"a b", 1, true}, {"a-b", 1, true}, {"\xC3\xA9", 0, false}, {"\xC3\xA9", 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringTokenizer::IsWordBoundary(c.text, c.position), c.boundary)
            << '"' << c.text << "\" at " << c.position;
}

TEST(StringTokenizerTest, MaskAllTable)
{
    struct Case
    {
        const char* words;
        const char* text;
        const char* masked;
    };
    const Case cases[] = {
        {"bad", "Bad day", "### day"},
        {"bad", "badge bad", "badge ###"}, // the first occurrence lies inside a longer word
        {"bad", "bad bad, BAD!", "### ###, ###!"},
        {"BAD", "a bad one", "a ### one"}, // words are kept in lower case
        {"bad", "", ""},
        {"", "bad", "bad"},     // an empty server text leaves the list empty
        {",bad", "bad", "bad"}, // a first word that is empty masks nothing
        {"a,,b", "a b", "# b"}, // the empty second word ends the list: b is never looked for
        {"x,y", "y x", "# #"},
        {"bad,day", "badge day", "badge ###"},
        // After a match inside a longer word the search goes on behind it, skipping one
        // character, and the tail's start counts as a word boundary.
        {"bad,x", "badxx", "badx#"},
        {"bad,go", "xbad go", "xbad ##"},
        // A word standing before the longer-word match of an earlier list word is not reached.
        {"bad,go", "go xbad", "go xbad"},
        // Bytes of non-ASCII letters are letters: no match inside "badé" or "ébad".
        {"bad", "bad\xC3\xA9 bad", "bad\xC3\xA9 ###"},
        {"bad",
         "\xC3\xA9"
         "bad",
         "\xC3\xA9"
         "bad"},
        {"caf\xC3\xA9", "un caf\xC3\xA9.", "un #####."}, // masked byte for byte
        // A word of "#" only can never change the text; it is passed over and the list goes on.
        {"###", "### x", "### x"},
        {"##,x", "## x ##", "## # ##"},
        {"a#", "a# b", "## b"},
    };
    for (const auto& c : cases) {
        StringTokenizer list;
        list.SetWords(c.words);
        std::string text = c.text;
        list.MaskAll(text);
        EXPECT_EQ(text, c.masked) << "words \"" << c.words << "\", text \"" << c.text << '"';
    }
}

TEST(StringTokenizerTest, MaskOnceMasksOneWordPerStep)
{
    StringTokenizer list;
    list.SetWords("bad");
    std::string text = "bad bad";
    EXPECT_TRUE(list.MaskOnce(text));
    EXPECT_EQ(text, "### bad");
    EXPECT_TRUE(list.MaskOnce(text));
    EXPECT_EQ(text, "### ###");
    EXPECT_FALSE(list.MaskOnce(text));
    EXPECT_EQ(text, "### ###");
}

} // namespace
