/*
 * Checks how a list file is cut into lines, when written text reaches the disk, and what happens
 * when it cannot. Writing collects lines between Open and Close, and Close replaces the file as a
 * whole, so a failure shows there and leaves the old content.
 */
#include "buddylist/core/CListFile.h"

#include "buddylist/core/CBuddyManager.h"
#include "platform/base/AtomicFile.h"
#include "testing/support/TempFolder.h"
#include "tests/buddylist/core/RecordingPanel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// Overrides the file name question with a refusal, so no test can wait for a user; the paths are
// passed to Open directly.
class ListFile : public CListFile
{
public:
    bool AskFileName(bool, std::string&) override { return false; }
};

std::vector<std::string> AllLines(CListFile& file)
{
    std::vector<std::string> lines;
    std::string line;
    while (file.ReadLine(line))
        lines.push_back(line);
    return lines;
}

class CListFileTest : public ::testing::Test
{
protected:
    // The failure hook outlives the test that sets it, and would make later file replacements fail
    // too.
    void TearDown() override { win::files::SetReplaceFailureHook(nullptr); }

    win::test::TempFolder folder{"kestolist"};
};

TEST_F(CListFileTest, ReadLineSplitsAsTheFileAlwaysWas)
{
    struct Case
    {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A line feed straight after a line's end belongs to that end, so "a\n\nb" gives two lines,
    // while "a\r\n\r\nb" keeps the empty one. NUL and 0xff are ordinary characters.
    const std::vector<Case> cases = {
        {"a\r\nb", {"a", "b"}},
        {"a\n\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\rb\n", {"a", "b"}},
        {"\n", {}},
        {"", {}},
        {std::string("x\0y\xff", 4), {std::string("x\0y\xff", 4)}},
    };
    for (const auto& c : cases) {
        const std::string path = folder.write("lines.dat", c.bytes);
        ListFile file;
        ASSERT_TRUE(file.Open(path, "r+t"));
        EXPECT_EQ(AllLines(file), c.lines) << c.bytes;
        EXPECT_TRUE(file.Close());
    }
}

TEST_F(CListFileTest, WritesReachTheFileWholeAtClose)
{
    const std::string path = folder.path("list.dat");
    ListFile file;
    EXPECT_FALSE(file.WriteLine("early\n")) << "no open file";
    ASSERT_TRUE(file.Open(path, "w+t"));
    EXPECT_FALSE(file.WriteLine("")) << "an empty text writes nothing";
    EXPECT_TRUE(file.WriteLine("0\n"));
    EXPECT_TRUE(file.WriteLine("[List]\n"));
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is written before Close";
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.Close()) << "a second Close";
    EXPECT_EQ(win::test::ReadWholeFile(path), "0\n[List]\n");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(CListFileTest, AFailedWriteKeepsTheOldFile)
{
    const std::string path = folder.write("list.dat", "old\n");
    // Makes every replacement fail, so the error appears at Close while WriteLine still succeeds.
    win::files::SetReplaceFailureHook([](const std::string&) { return true; });
    ListFile file;
    ASSERT_TRUE(file.Open(path, "w+t"));
    EXPECT_TRUE(file.WriteLine("new\n"));
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(win::test::ReadWholeFile(path), "old\n");
}

TEST_F(CListFileTest, AReadOnlyListFileLoads)
{
    const std::string path = folder.write("list.dat", "0\n[List]\nG F O\n");
    // Opening with "r+t" must succeed although the owner may only read the file.
    ASSERT_EQ(::chmod(path.c_str(), 0400), 0);
    ListFile file;
    ASSERT_TRUE(file.Open(path, "r+t"));
    kestotest::RecordingPanel panel;
    CBuddyManager manager(panel);
    EXPECT_EQ(manager.LoadFromReader(file, false), ListFileResult{});
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(panel.shown, (std::vector<std::string>{"G F"}));
    EXPECT_FALSE(ListFile().Open(folder.path("missing.dat"), "r+t"));
}

} // namespace
