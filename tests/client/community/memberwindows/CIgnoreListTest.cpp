// The ignore list over its file: which changes rewrite "ignore.txt" and with what bytes, what a
// file loads as, and that a file the list cannot replace is never left truncated.

#include "client/community/memberwindows/CIgnoreList.h"
#include "platform/base/AtomicFile.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using win::test::ReadWholeFile;

class CIgnoreListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Every replacement of the file passes the hook; it lets each through unless told to fail.
        win::files::SetReplaceFailureHook([this](const std::string&) {
            rewritten = true;
            return failReplace;
        });
    }
    void TearDown() override { win::files::SetReplaceFailureHook(nullptr); }

    std::string Write(const std::string& bytes) { return folder.write("ignore.txt", bytes); }

    win::test::TempFolder folder{"zxignore"};
    bool rewritten = false;
    bool failReplace = false;
};

TEST_F(CIgnoreListTest, EachChangeLeavesTheFileBytesOfTheList)
{
    struct Case
    {
        const char* what;
        std::optional<std::string> before; // nothing: no file
        bool add;
        std::string name;
        std::string after;
        bool rewritten;
    };
    const Case cases[] = {
        {"adding a listed name in other case", "Alice\r\nBob\r\n", true, "aLICE", "Alice\r\nBob\r\n", false},
        {"adding a new name appends it", "Alice\r\n", true, "Bob", "Alice\r\nBob\r\n", true},
        {"removing in other case", "Alice\r\nBob\r\nCarol\r\n", false, "BOB", "Alice\r\nCarol\r\n", true},
        {"removing takes the first match only", "Bob\r\nbob\r\n", false, "BOB", "bob\r\n", true},
        {"removing an unlisted name", "Alice\r\nBob\r\n", false, "Carol", "Alice\r\nBob\r\n", true},
        {"an empty line round-trips", "Alice\r\n\r\nBob\r\n", true, "Carol", "Alice\r\n\r\nBob\r\nCarol\r\n",
         true},
        {"an LF-only file loads", "Alice\nBob", true, "Carol", "Alice\r\nBob\r\nCarol\r\n", true},
        {"a missing file starts empty", std::nullopt, true, "Alice", "Alice\r\n", true},
        {"an inner CR LF is refused", "Alice\r\n", true, "Eve\r\nMallory", "Alice\r\n", false},
        {"an inner LF is refused", "Alice\r\n", true, "Eve\nMallory", "Alice\r\n", false},
        {"a NUL is refused", "Alice\r\n", true, std::string("Eve\0x", 5), "Alice\r\n", false},
        {"removing with a line break changes nothing", "Alice\r\n", false, "Alice\r\n", "Alice\r\n", false},
        {"only ASCII letters fold", "\xC3\x84rger\r\n", true, "\xC3\xA4rger",
         "\xC3\x84rger\r\n\xC3\xA4rger\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.path("ignore.txt");
        ::unlink(path.c_str());
        if (c.before)
            Write(*c.before);
        CIgnoreList list(path);
        list.Load();
        rewritten = false;
        list.Update(c.add, c.name);
        EXPECT_EQ(ReadWholeFile(path), c.after);
        EXPECT_EQ(rewritten, c.rewritten);
    }
}

TEST_F(CIgnoreListTest, LinesLoadWithoutTheirBreaksAndBrokenLinesAreSkipped)
{
    struct Case
    {
        std::string bytes;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\r\n", {"a", "b"}},
        {"a\r", {"a"}},
        {"a\rb\r\nc\n", {"c"}},
        {std::string("a\0b\nc\n", 6), {"c"}},
        {"\xC3\xA9t\xC3\xA9\r\n", {"\xC3\xA9t\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(CIgnoreList::ParseFile(c.bytes), c.names);
    }
}

TEST_F(CIgnoreListTest, ContainsFoldsAsciiLettersOnly)
{
    CIgnoreList list(Write("Alice\r\n\xC3\x84rger\r\n"));
    list.Load();
    EXPECT_TRUE(list.Contains("ALICE"));
    EXPECT_TRUE(list.Contains("\xC3\x84RGER"));
    EXPECT_FALSE(list.Contains("\xC3\xA4rger")); // the lower-case letter is another character
    EXPECT_FALSE(list.Contains("Alic"));
    list.Update(false, "alice");
    EXPECT_FALSE(list.Contains("Alice"));
}

TEST_F(CIgnoreListTest, AReadOnlyFileLoadsAndIsNeverReplaced)
{
    const std::string path = Write("Alice\r\nBob\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    CIgnoreList list(path);
    list.Load();
    EXPECT_EQ(list.GetNames(), (std::vector<std::string>{"Alice", "Bob"}));

    list.Update(false, "Alice");
    list.Update(false, "Bob");
    EXPECT_FALSE(list.Save());
    EXPECT_EQ(ReadWholeFile(path), "Alice\r\nBob\r\n");
}

TEST_F(CIgnoreListTest, TheFileLiesInTheHomeFolder)
{
    win::test::TempHome home;
    home.write("ignore.txt", "Alice\r\n");
    CIgnoreList list(CIgnoreList::HomeFilePath());
    list.Load();
    EXPECT_TRUE(list.Contains("alice"));
    list.Update(true, "Bob");
    EXPECT_EQ(ReadWholeFile(home.path("ignore.txt")), "Alice\r\nBob\r\n");
}

TEST_F(CIgnoreListTest, AFailedReplacementLeavesTheOldFileWhole)
{
    const std::string path = Write("Alice\r\nBob\r\n");
    CIgnoreList list(path);
    list.Load();
    failReplace = true;
    list.Update(false, "Alice");
    EXPECT_FALSE(list.Save());
    EXPECT_EQ(ReadWholeFile(path), "Alice\r\nBob\r\n");
}

} // namespace
