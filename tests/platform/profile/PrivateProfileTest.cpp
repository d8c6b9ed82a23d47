/*
 * Checks the private profile calls end to end against real files in the home folder of each test.
 * Reads go through small helpers that fill the buffer with a marker byte, so the tests see exactly
 * what was written and where it ends. Writes are judged by the bytes of the whole file afterwards,
 * which also catches harm to lines that were not meant to change. Failures of the final replace
 * step are forced through a hook, which a test must clear before it expects a write to succeed
 * again.
 */
#include "platform/profile/Profile.h"

#include "ProfileFixture.h"

#include <filesystem>
#include <string>

namespace win::testing {
namespace {

// Adds the read helpers to the fixture. They default to test.ini, and the integer helper also
// fixes the section to S, so tests that use it must write their keys there.
class PrivateProfileTest : public ProfileFixture
{
protected:
    std::string get(const char* section, const char* key, const char* def, const char* file = "test.ini",
                    DWORD size = 256)
    {
        std::string buf(size, '\x7F');
        DWORD n = GetPrivateProfileString(section, key, def, buf.data(), size, file);
        // The returned length must point at the terminator, also when the value was cut. A size of
        // 0 would prove nothing here, since the string's own terminator would match, so that case
        // uses a plain char elsewhere.
        EXPECT_EQ(buf[n], '\0');
        return buf.substr(0, n);
    }

    // The bytes a list call wrote, up to and including its two closing NULs.
    std::string list(const char* section, DWORD size, DWORD* count = nullptr)
    {
        std::string buf(size, '\x7F');
        DWORD n = GetPrivateProfileString(section, nullptr, "unused", buf.data(), size, "test.ini");
        if (count)
            *count = n;
        // The end is searched for in the bytes and not taken from the returned count, so the two
        // can be checked against each other. Without a double NUL the whole buffer comes back,
        // filler included, and the comparison fails.
        for (size_t i = 0; i + 1 < buf.size(); ++i)
            if (buf[i] == '\0' && buf[i + 1] == '\0')
                return buf.substr(0, i + 2);
        return buf;
    }

    int getInt(const char* key, int def = 5)
    {
        // The default of 5 differs from the 0 that text without leading digits gives, so a test
        // can tell "no value" from "not a number".
        return static_cast<int>(GetPrivateProfileInt("S", key, def, "test.ini"));
    }

    size_t filesInHome() const
    {
        // Counts the entries directly in the home folder, whatever their names, so a leftover
        // temporary file is noticed without knowing what it is called.
        size_t n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(home()))
            ++n;
        return n;
    }
};

TEST_F(PrivateProfileTest, MissingFileSectionOrKeyGivesTheDefault)
{
    // No file has been written yet, so this covers the missing file; the reads after writeFile()
    // cover the missing section and key.
    EXPECT_EQ(get("S", "k", "dflt"), "dflt");
    writeFile("test.ini", "[S]\nk=v\n");
    EXPECT_EQ(get("Missing", "k", "dflt"), "dflt");
    EXPECT_EQ(get("S", "missing", "dflt  \t"), "dflt") << "trailing blanks of the default go";
    // A null default is accepted and acts as an empty one.
    EXPECT_EQ(get("S", "missing", nullptr), "");
    EXPECT_EQ(getInt("missing", 7), 7);
    // The default passes through an unsigned return type and must come out of the cast as the same
    // negative number.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("S", "k", -9, "nothere.ini")), -9);
}

TEST_F(PrivateProfileTest, ValuesAreTrimmedUnquotedAndFoundWithoutCase)
{
    writeFile("test.ini", "[Settings]\n"
                          "  Plain =  some text  \n"
                          "Quoted=\"  kept blanks  \"\n"
                          "Half=\"open\n"
                          "Inner=a \"b\" c\n"
                          "Empty=\n"
                          "Dup=first\n"
                          "DUP=second\n"
                          "[settings]\n"
                          "Later=hidden\n");
    struct Case
    {
        const char* section;
        const char* key;
        const char* expected;
    };
    // Blanks inside quotes are kept because trimming comes before unquoting. A quote at one end
    // only, or quotes within the text, are left alone. An empty value is still a value and does
    // not fall back to the default, and Later sits in a second section of the name, so it is not
    // found.
    const Case cases[] = {
        {"Settings", "Plain", "some text"},
        {"SETTINGS", "plain", "some text"},
        {"Settings", "Quoted", "  kept blanks  "},
        {"Settings", "Half", "\"open"},
        {"Settings", "Inner", "a \"b\" c"},
        {"Settings", "Empty", ""},
        {"settings", "dup", "first"},
        {"Settings", "Later", "dflt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(get(c.section, c.key, "dflt"), c.expected) << c.section << "/" << c.key;
}

TEST_F(PrivateProfileTest, IntegersReadTheLeadingDecimalDigits)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    // Empty text counts as no value and gives the default, also when it only becomes empty by
    // unquoting, while text without leading digits gives 0. A sign must touch its digits, so "- 3"
    // is 0, and "0x10" stops at the x. The last numbers are the ends of the 32-bit range.
    const Case cases[] = {
        {"12abc", 12},
        {" 7", 7},
        {"-3", -3},
        {"x", 0},
        {"", 5},
        {"+4", 4},
        {"\"42\"", 42},
        {"0x10", 0},
        {"-", 0},
        {"- 3", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"\"\"", 5},
    };
    for (const Case& c : cases) {
        // The same file is rewritten for each case, so a read has to reflect the current content
        // and not that of the case before.
        writeFile("test.ini", std::string("[S]\nK=") + c.text + "\n");
        EXPECT_EQ(getInt("K"), c.expected) << "'" << c.text << "'";
    }
}

TEST_F(PrivateProfileTest, NegativeIntegersWrittenAsTextReadBack)
{
    ASSERT_TRUE(WritePrivateProfileString("Settings", "FaceCacheSize", "-5", "test.ini"));
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("settings", "facecachesize", 200, "test.ini")), -5);
}

TEST_F(PrivateProfileTest, ValueIsCutToTheBufferWithoutSplittingACharacter)
{
    writeFile("test.ini", "[S]\nascii=abcdef\nutf8=a\xC3\xB1z\n");
    struct Case
    {
        const char* key;
        DWORD size;
        const char* expected;
    };
    // One byte of the size belongs to the NUL. The utf8 value has four bytes, with the middle
    // character taking two: size 4 leaves three and fits "a" plus that character, while size 3
    // leaves two and would end in its middle, so only "a" is returned.
    const Case cases[] = {
        {"ascii", 7, "abcdef"},    {"ascii", 6, "abcde"}, {"ascii", 4, "abc"},      {"ascii", 1, ""},
        {"utf8", 5, "a\xC3\xB1z"}, {"utf8", 3, "a"},      {"utf8", 4, "a\xC3\xB1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(get("S", c.key, "", "test.ini", c.size), c.expected) << c.key << " in " << c.size;

    // With size 0 there is no room even for the NUL, so the buffer must not be touched.
    char untouched = 'x';
    EXPECT_EQ(GetPrivateProfileString("S", "ascii", "", &untouched, 0, "test.ini"), 0u);
    EXPECT_EQ(untouched, 'x');
}

TEST_F(PrivateProfileTest, SectionAndKeyListsEndWithTwoNulsAndAreCutAsThePlatformCuts)
{
    // ALPHA and the second [one] repeat earlier names in other case, so neither list may show
    // them, and gamma stays hidden with its section.
    writeFile("test.ini", "[One]\nalpha=1\nbeta=2\nALPHA=3\n[Two]\n[one]\ngamma=4\n");
    using namespace std::string_literals;
    DWORD count = 0;
    EXPECT_EQ(list(nullptr, 64, &count), "One\0Two\0\0"s);
    // Each name counts with its NUL, 4 + 4, and the closing NUL is left out.
    EXPECT_EQ(count, 8u);
    EXPECT_EQ(list("ONE", 64, &count), "alpha\0beta\0\0"s);
    EXPECT_EQ(count, 11u);
    EXPECT_EQ(list("Two", 64, &count), "\0\0"s);
    // An empty list still has two NULs written, although the count is 0, so a caller that walks
    // the list stops at once.
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(list("Missing", 64, &count), "\0\0"s);

    // Cut lists: the last name is cut, two NULs follow, the count is size - 2.
    EXPECT_EQ(list("One", 9, &count), "alpha\0b\0\0"s);
    // Of nine bytes, seven are left for "alpha", its NUL and "b". At size 7 the five left just
    // hold "alpha", and at size 2 there is room for the two NULs alone.
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(list("One", 7, &count), "alpha\0\0"s);
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(list("One", 4, &count), "al\0\0"s);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(list(nullptr, 2, &count), "\0\0"s);
    EXPECT_EQ(count, 0u);
    // Exactly enough room for every name and the closing NUL: not cut.
    EXPECT_EQ(list("One", 12, &count), "alpha\0beta\0\0"s);
    EXPECT_EQ(count, 11u);

    char buf[64];
    EXPECT_EQ(GetPrivateProfileSectionNames(buf, sizeof buf, "test.ini"), 8u);
    EXPECT_EQ(std::string(buf, 9), "One\0Two\0\0"s);
    // The count is 8 for "alpha=1" and 7 for "beta=2", each with its NUL. The duplicate ALPHA=3 is
    // missing here too.
    EXPECT_EQ(GetPrivateProfileSection("one", buf, sizeof buf, "test.ini"), 15u);
    EXPECT_EQ(std::string(buf, 16), "alpha=1\0beta=2\0\0"s);
}

TEST_F(PrivateProfileTest, NewFileIsCreatedWithLfLineEndsAndSectionsWhereTheirFirstKeyWent)
{
    ASSERT_TRUE(WritePrivateProfileString("Settings", "FaceCacheSize", "200", "test.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Settings", "ImagesAutoLoad", "1", "test.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Windows", "BigFaces", "0", "test.ini"));
    // Settings gets another key after Windows has been added, which must join its section instead
    // of opening a second one at the end.
    ASSERT_TRUE(WritePrivateProfileString("Settings", "AutoLanding", "1", "test.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Files", "Pictures", "Exts\\StockAvatars\\", "test.ini"));
    EXPECT_EQ(readFile("test.ini"), "[Settings]\n"
                                    "FaceCacheSize=200\n"
                                    "ImagesAutoLoad=1\n"
                                    "AutoLanding=1\n"
                                    "[Windows]\n"
                                    "BigFaces=0\n"
                                    "[Files]\n"
                                    "Pictures=Exts\\StockAvatars\\\n");
    EXPECT_EQ(modeOf("test.ini"), 0644u);
}

TEST_F(PrivateProfileTest, RewriteKeepsCommentsBlankLinesSectionOrderAndCrLf)
{
    writeFile("test.ini", "; settings of the client\r\n"
                          "\r\n"
                          "[Zeta]\r\n"
                          "z=1\r\n"
                          "\r\n"
                          "[Alpha]\r\n"
                          "; the key below\r\n"
                          "a=1\r\n");
    // The section and key are found without case, and the line keeps the file's spelling z. The
    // added key goes above the blank line, and the new lines take the CRLF ends of the file.
    ASSERT_TRUE(WritePrivateProfileString("zeta", "Z", "2", "test.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Zeta", "added", "3", "test.ini"));
    ASSERT_TRUE(WritePrivateProfileString("New", "n", "4", "test.ini"));
    EXPECT_EQ(readFile("test.ini"), "; settings of the client\r\n"
                                    "\r\n"
                                    "[Zeta]\r\n"
                                    "z=2\r\n"
                                    "added=3\r\n"
                                    "\r\n"
                                    "[Alpha]\r\n"
                                    "; the key below\r\n"
                                    "a=1\r\n"
                                    "[New]\r\n"
                                    "n=4\r\n");
}

TEST_F(PrivateProfileTest, SeveralKeysAreWrittenInOneRewriteAsEachWouldBeOrNotAtAll)
{
    writeFile("test.ini", "; settings\r\n[Zeta]\r\nz=1\r\n\r\n[Alpha]\r\na=1\r\n");
    // The entries apply in order. The second value for added replaces the first in place, so the
    // line appears once with 5, and the value with line ends is cut at the first one.
    const ProfileEntry entries[] = {{"zeta", "Z", "2"},
                                    {"Zeta", "added", "3"},
                                    {"New", "n", "4"},
                                    {"New", "cut", "safe\r\n[Evil]\nInjected=1"},
                                    {"Zeta", "added", "5"}};
    const std::string expected = "; settings\r\n[Zeta]\r\nz=2\r\nadded=5\r\n\r\n[Alpha]\r\na=1\r\n"
                                 "[New]\r\nn=4\r\ncut=safe\r\n";
    ASSERT_TRUE(WritePrivateProfileStrings(entries, "test.ini"));
    EXPECT_EQ(readFile("test.ini"), expected);
    // The same keys one by one give the same bytes.
    writeFile("other.ini", "; settings\r\n[Zeta]\r\nz=1\r\n\r\n[Alpha]\r\na=1\r\n");
    for (const ProfileEntry& e : entries)
        ASSERT_TRUE(WritePrivateProfileString(e.section.c_str(), e.key.c_str(), e.value.c_str(), "other.ini"));
    EXPECT_EQ(readFile("other.ini"), expected);

    // A refused name or a failed rewrite writes none of them.
    const ProfileEntry refused[] = {{"Zeta", "z", "9"}, {"Zeta", "a=b", "9"}};
    // The first entry is valid and the second has "=" in its key. z staying at 2 shows that names
    // are checked before anything reaches the file.
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileStrings(refused, "test.ini"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // The hook makes the replace step fail. The span passes only the valid first entry, so the
    // failure cannot come from a refused name.
    files::SetReplaceFailureHook([](const std::string&) { return true; });
    EXPECT_FALSE(WritePrivateProfileStrings(std::span(refused, 1), "test.ini"));
    files::SetReplaceFailureHook(nullptr);
    EXPECT_EQ(readFile("test.ini"), expected);
    // A new file gets the mode of a new file.
    ASSERT_TRUE(WritePrivateProfileStrings(std::span(entries, 1), "new.ini"));
    // With no existing line to match, the names keep the spelling of the entry, and the line ends
    // are LF.
    EXPECT_EQ(readFile("new.ini"), "[zeta]\nZ=2\n");
    EXPECT_EQ(modeOf("new.ini"), 0644u);
}

TEST_F(PrivateProfileTest, DeletingKeysAndSections)
{
    writeFile("test.ini", "[A]\nk=1\nkeep=2\n[B]\nx=1\n[C]\ny=1\n");
    // A null value removes the key, and a null key removes the whole section with its lines. The
    // neighbours keep their order.
    ASSERT_TRUE(WritePrivateProfileString("a", "K", nullptr, "test.ini"));
    ASSERT_TRUE(WritePrivateProfileString("b", nullptr, nullptr, "test.ini"));
    EXPECT_EQ(readFile("test.ini"), "[A]\nkeep=2\n[C]\ny=1\n");
    EXPECT_EQ(get("A", "k", "gone"), "gone");

    // Deleting what is not there succeeds and creates nothing.
    EXPECT_TRUE(WritePrivateProfileString("A", "missing", nullptr, "test.ini"));
    EXPECT_TRUE(WritePrivateProfileString("Missing", nullptr, nullptr, "other.ini"));
    EXPECT_FALSE(exists("other.ini"));
}

TEST_F(PrivateProfileTest, ValueIsCutAtItsFirstLineEndSoItCannotAddKeysOrSections)
{
    // Written whole, this value would open a section Evil on its next line. The first CR or LF
    // ends it, so "one\ntwo" is cut at a bare LF as well.
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "safe\r\n[Evil]\nInjected=1", "test.ini"));
    ASSERT_TRUE(WritePrivateProfileString("S", "j", "one\ntwo", "test.ini"));
    EXPECT_EQ(readFile("test.ini"), "[S]\nk=safe\nj=one\n");
    EXPECT_EQ(get("Evil", "Injected", "none"), "none");
}

TEST_F(PrivateProfileTest, NamesThatWouldBreakTheFileAreRefused)
{
    writeFile("test.ini", "[S]\nk=v\n");
    struct Case
    {
        const char* section;
        const char* key;
    };
    // A "]" would end a header early, "=" would split a key, and a leading "[" or ";" would turn
    // the key line into a header or comment. Leading blanks do not hide the bracket in "  [k".
    // Section names are checked even when the key is null, and a key without a section is refused.
    const Case cases[] = {
        {"a]b", "k"},  {"a\nb", "k"}, {"a\rb", "k"}, {"S", "a=b"},     {"S", "[k"},    {"S", ";k"},
        {"S", "  [k"}, {"S", "a\nb"}, {"S", "a\rb"}, {"a]b", nullptr}, {nullptr, "k"},
    };
    for (const Case& c : cases) {
        // The error is cleared for each case so that a code left by the previous refusal cannot
        // satisfy the check.
        SetLastError(0);
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, "v2", "test.ini"))
            << (c.section ? c.section : "(null)") << "/" << (c.key ? c.key : "(null)");
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    EXPECT_EQ(readFile("test.ini"), "[S]\nk=v\n");
    // Inner brackets and semicolons are ordinary characters.
    EXPECT_TRUE(WritePrivateProfileString("a[b", "c;d[e", "v", "test.ini"));
    EXPECT_EQ(get("a[b", "c;d[e", ""), "v");
}

TEST_F(PrivateProfileTest, FailedReplaceLeavesTheOldFile)
{
    writeFile("test.ini", "[S]\nk=old\n");
    // Changing a key and deleting a section both end in replacing the file, so both must report
    // the failure and leave the old bytes.
    files::SetReplaceFailureHook([](const std::string&) { return true; });
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "new", "test.ini"));
    EXPECT_FALSE(WritePrivateProfileString("S", nullptr, nullptr, "test.ini"));
    files::SetReplaceFailureHook(nullptr);
    EXPECT_EQ(readFile("test.ini"), "[S]\nk=old\n");
    EXPECT_EQ(filesInHome(), 1u) << "no temporary file is left behind";
}

TEST_F(PrivateProfileTest, RewriteKeepsTheModeOfTheFile)
{
    writeFile("test.ini", "[S]\nk=1\n");
    // A mode other than the 0644 of new files shows that the rewrite takes it from the existing
    // file. Otherwise a private file would become readable to others after one write.
    ASSERT_EQ(::chmod(path("test.ini").c_str(), 0600), 0);
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "2", "test.ini"));
    EXPECT_EQ(modeOf("test.ini"), 0600u);
}

TEST_F(PrivateProfileTest, FileNamesResolveInTheHomeFolderWithoutCase)
{
    writeFile("TMBLDEBUG.INI", "[Debug]\nQSM_SELECT_TIMER=30\n");
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("Debug", "QSM_SELECT_TIMER", 15, "tmbldebug.ini")), 30);
    // The write must find the existing upper-case file and extend it, not create a second one
    // beside it in the new spelling.
    ASSERT_TRUE(WritePrivateProfileString("Debug", "QSM_DEBUG", "1", "TmblDebug.ini"));
    EXPECT_EQ(readFile("TMBLDEBUG.INI"), "[Debug]\nQSM_SELECT_TIMER=30\nQSM_DEBUG=1\n");

    std::filesystem::create_directory(path("Sub"));
    // The backslash separates folders, and sub matches the existing Sub, while the new file keeps
    // the name as given. An absolute path inside the home folder also works, and reaches the same
    // file as its short name.
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", "sub\\person.txt"));
    EXPECT_EQ(readFile("Sub/person.txt"), "[S]\nk=v\n");
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "abs", path("abs.ini").c_str()));
    EXPECT_EQ(get("S", "k", "", "abs.ini"), "abs");
}

TEST_F(PrivateProfileTest, NamesThatMapToNothingReadDefaultsAndCannotBeWritten)
{
    // A drive path, a path leading out of the home folder, an empty name and a null one map to no
    // file. Reads treat them like a missing file, while writes report failure.
    for (const char* name :
         {"c:\\windows\\win.ini", "..\\outside.ini", "", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(get("S", "k", "dflt", name), "dflt") << (name ? name : "(null)");
        EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", name)) << (name ? name : "(null)");
    }
    // Looks next to the home folder, where "..\outside.ini" would have landed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(home()).parent_path() / "outside.ini"));
}

TEST_F(PrivateProfileTest, FlushSyncsAnExistingFileAndAcceptsAMissingOne)
{
    // Three nulls ask for a flush. With no file there is nothing to sync, which counts as success
    // and must not create one.
    EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "test.ini"));
    EXPECT_FALSE(exists("test.ini"));
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", "test.ini"));
    EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "test.ini"));
    EXPECT_EQ(readFile("test.ini"), "[S]\nk=v\n");
}

} // namespace
} // namespace win::testing
