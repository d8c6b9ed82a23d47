/*
 * Checks the INI text model purely in memory: a text goes in through Parse() or assign(), is
 * queried or edited, and comes back out through Serialise() for a comparison byte for byte. Two
 * rules run through the tests. What an edit does not concern keeps its place and form, comments
 * and blank lines included. Lookups see the first section of a name and the first key of a name in
 * it, so edits must respect duplicates that are present but hidden.
 */
#include "platform/profile/IniFile.h"

#include <gtest/gtest.h>

namespace win::profile {
namespace {

TEST(IniFileTest, RewriteKeepsEveryLineAndTheLineEnds)
{
    struct Case
    {
        const char* name;
        std::string in;
        std::string out;
    };
    // Lines that are neither key, comment nor header survive, and a header without its bracket is
    // not repaired. Two things are normalised: a missing final line end is added, and extra CRs
    // before a line end go, so "v\r\r\n" becomes "v\n" in this LF text.
    const Case cases[] = {
        {"lf", "; top comment\n\n[A]\nk = v\n  odd line without equals\n\n[B]\n", ""},
        {"crlf", "[A]\r\nk=v\r\n; note\r\n\r\n[B]\r\nx=1\r\n", ""},
        {"bom", "\xEF\xBB\xBF[A]\nk=v\n", ""},
        {"no final line end", "[A]\nk=v", "[A]\nk=v\n"},
        {"stray CRs before the line end", "[A]\nk=v\r\r\n", "[A]\nk=v\n"},
        {"header without bracket", "[A\nk=v\n", ""},
    };
    for (const Case& c : cases) {
        // An empty out stands for "comes back unchanged". The second check below parses the
        // normalised text again, which must then be stable.
        const std::string expected = c.out.empty() ? c.in : c.out;
        EXPECT_EQ(IniFile::Parse(c.in).Serialise(), expected) << c.name;
        EXPECT_EQ(IniFile::Parse(expected).Serialise(), expected) << c.name;
    }
}

TEST(IniFileTest, LookupTrimsMatchesWithoutCaseAndTheFirstDuplicateWins)
{
    // The text holds a key before any header, a duplicate key in other case, a line without "=",
    // which counts as a key with an empty value, a repeated section, and a header without "]",
    // which still opens section Open.
    const IniFile ini = IniFile::Parse("orphan=1\n"
                                       "[ Main ]\n"
                                       "  Key  =  \"quoted\"  \n"
                                       "key=second\n"
                                       "bare\n"
                                       "[Other]\n"
                                       "x=1\n"
                                       "[main]\n"
                                       "hidden=1\n"
                                       "[Open\n"
                                       "y=2\n");
    // find() returns a pointer that is null when nothing matches, so the ASSERT has to stop the
    // test before the dereference.
    ASSERT_NE(ini.find("MAIN", "KEY"), nullptr);
    EXPECT_EQ(*ini.find("MAIN", "KEY"), "\"quoted\"");
    EXPECT_EQ(*ini.find(" main ", " key "), "\"quoted\"");
    ASSERT_NE(ini.find("Main", "bare"), nullptr);
    EXPECT_EQ(*ini.find("Main", "bare"), "");
    EXPECT_EQ(ini.find("Main", "hidden"), nullptr)
        << "keys of a second section of the same name are not seen";
    EXPECT_EQ(ini.find("", "orphan"), nullptr) << "keys before any section belong to none";
    ASSERT_NE(ini.find("Open", "y"), nullptr);
    EXPECT_EQ(ini.sectionNames(), (std::vector<std::string>{"Main", "Other", "Open"}));
    EXPECT_EQ(ini.keyNames("main"), (std::vector<std::string>{"Key", "bare"}));
    // Lines are rebuilt from the trimmed key and value, not copied: the blanks around "=" vanish
    // and bare gains one. The quotes stay, as they do in find().
    EXPECT_EQ(ini.sectionLines("main"), (std::vector<std::string>{"Key=\"quoted\"", "bare="}));
}

TEST(IniFileTest, AssignLeavesNothingOfWhatTheFileHeldBefore)
{
    // The first text is longer and has what the second has not: a BOM, CRLF ends, a line set()
    // added, a section of the same name with other keys.
    IniFile ini = IniFile::Parse("\xEF\xBB\xBF[Main]\r\nold=1\r\nkey=first\r\n[Gone]\r\nx=1\r\n");
    ini.set("Main", "added", "2");
    ini.assign("[main]\nkey=second\n");
    EXPECT_EQ(ini.Serialise(), "[main]\nkey=second\n");
    ASSERT_NE(ini.find("Main", "key"), nullptr);
    EXPECT_EQ(*ini.find("Main", "key"), "second");
    EXPECT_EQ(ini.find("Main", "old"), nullptr);
    EXPECT_EQ(ini.find("Main", "added"), nullptr);
    EXPECT_FALSE(ini.hasSection("Gone"));
    EXPECT_EQ(ini.sectionNames(), (std::vector<std::string>{"main"}));

    ini.assign("");
    EXPECT_TRUE(ini.empty());
    EXPECT_EQ(ini.Serialise(), "");
}

TEST(IniFileTest, UnquoteRemovesOnePairOnly)
{
    struct Case
    {
        const char* raw;
        const char* read;
    };
    // A pair needs two separate quote characters, so a lone quote stays. Doubled quotes lose just
    // the outer pair: ""x"" gives "x" with its quotes.
    const Case cases[] = {
        {"\"a b\"", "a b"}, {"\"\"x\"\"", "\"x\""}, {"\"open", "\"open"},
        {"\"", "\""},       {"\"\"", ""},           {"'a'", "'a'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IniFile::Unquote(c.raw), c.read) << c.raw;
}

TEST(IniFileTest, NewKeyLandsAfterTheLastKeyOfItsSection)
{
    IniFile ini = IniFile::Parse("[A]\n"
                                 "a=1\n"
                                 "; about b\n"
                                 "b=2\n"
                                 "\n"
                                 "\n"
                                 "[B]\n"
                                 "[C]\n"
                                 "c=3\n");
    // The new key goes below b=2 and above the blank lines that close the section. B has no keys,
    // so its first one follows the header. Changing c through the name C keeps the spelling in the
    // file, and the unknown section D is appended at the end.
    ini.set("a", "new", "x");
    ini.set("B", "first", "y");
    ini.set("c", "C", "changed");
    ini.set("D", "d", "4");
    EXPECT_EQ(ini.Serialise(), "[A]\n"
                               "a=1\n"
                               "; about b\n"
                               "b=2\n"
                               "new=x\n"
                               "\n"
                               "\n"
                               "[B]\n"
                               "first=y\n"
                               "[C]\n"
                               "c=changed\n"
                               "[D]\n"
                               "d=4\n");
}

TEST(IniFileTest, EraseTakesEveryDuplicateSoNoneResurfaces)
{
    IniFile ini = IniFile::Parse("[A]\n"
                                 "k=1\n"
                                 "K=2\n"
                                 "other=3\n"
                                 "[B]\n"
                                 "; comment of B\n"
                                 "x=1\n"
                                 "[A]\n"
                                 "k=hidden\n"
                                 "[C]\n");
    // Both k=1 and K=2 must go, or the second would become visible once the first is gone. The k
    // in the later [A] stays, because lookups do not reach it.
    EXPECT_TRUE(ini.eraseKey("a", "k"));
    EXPECT_EQ(ini.find("A", "k"), nullptr);
    EXPECT_FALSE(ini.eraseKey("A", "k"));
    EXPECT_TRUE(ini.eraseSection("b"));
    EXPECT_FALSE(ini.eraseSection("missing"));
    EXPECT_EQ(ini.Serialise(), "[A]\n"
                               "other=3\n"
                               "[A]\n"
                               "k=hidden\n"
                               "[C]\n");
    // Both [A] sections go in one call. If the second stayed, it would become the first of its
    // name and k=hidden would appear.
    EXPECT_TRUE(ini.eraseSection("A"));
    EXPECT_EQ(ini.Serialise(), "[C]\n");
}

} // namespace
} // namespace win::profile
