/*
 * Checks where the program's home folder lies and how file names are mapped into it. The fixture
 * points ZX_HOME into a temporary folder, and single tests override it and other variables for one
 * block through EnvVar. The tests then follow a name through its steps: the home is found and
 * made, MapPath sorts and folds the name, and Resolve matches it against what is on disk without
 * regard to case.
 */
#include "platform/base/Paths.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace win::paths {
namespace {

// Sets or unsets an environment variable for one test and puts it back afterwards.
class EnvVar
{
public:
    // A null value unsets the variable, which is not the same as setting it to "". The old value
    // is copied before the change, since setenv may invalidate the pointer getenv returned.
    EnvVar(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* m_name;
    // Empty when the variable was not set before. The destructor then unsets it, rather than
    // leaving it set to an empty text.
    std::optional<std::string> m_old;
};

// Gives only the nine permission bits; the mask drops the file type.
unsigned ModeOf(const std::string& path)
{
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

// A failed ASSERT returns from this function only, so the calling test goes on.
void Touch(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path;
    ::close(fd);
}

class PathsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a root, m_home would be "/home", a real folder of the machine. A fatal failure
        // in SetUp keeps the test body from running.
        ASSERT_FALSE(m_root.empty());
        m_zxHome.emplace("ZX_HOME", m_home.c_str());
    }
    void TearDown() override { m_zxHome.reset(); }

    // The order of these members matters: m_root refers into m_temp, and m_home is built from
    // m_root.
    test::TempFolder m_temp{"zx-paths"};
    const std::string& m_root = m_temp.path();
    // Not made beforehand: finding the home makes it.
    const std::string m_home = m_root + "/home";
    // Optional so that the variable is changed only after SetUp has checked the root, and put back
    // in TearDown while m_home still exists.
    std::optional<EnvVar> m_zxHome;
};

TEST_F(PathsTest, HomeFolderRule)
{
    EXPECT_EQ(HomeFolder(), m_home);
    EXPECT_EQ(ModeOf(m_home), 0700u);

    {
        // Read every time, never cached; a trailing "/" is dropped.
        EnvVar zx("ZX_HOME", (m_root + "/other/deep/").c_str());
        EXPECT_EQ(HomeFolder(), m_root + "/other/deep");
        // Missing parents are made as well, with the same private mode as the last folder.
        EXPECT_EQ(ModeOf(m_root + "/other"), 0700u);
        EXPECT_EQ(ModeOf(m_root + "/other/deep"), 0700u);
    }
    {
        // Nested on top of the fixture's setting. At the end of the block the objects are
        // destroyed in reverse order, which brings the fixture's ZX_HOME back.
        EnvVar zx("ZX_HOME", nullptr);
        EnvVar xdg("XDG_CONFIG_HOME", (m_root + "/xdg").c_str());
        EXPECT_EQ(HomeFolder(), m_root + "/xdg/vezivazod");
        EXPECT_EQ(ModeOf(m_root + "/xdg/vezivazod"), 0700u);
    }
    {
        // An empty ZX_HOME counts as not set, so the search goes on to the next variable.
        EnvVar zx("ZX_HOME", "");
        EnvVar xdg("XDG_CONFIG_HOME", nullptr);
        EnvVar home("HOME", (m_root + "/user").c_str());
        EXPECT_EQ(HomeFolder(), m_root + "/user/.config/vezivazod");
        EXPECT_EQ(ModeOf(m_root + "/user/.config/vezivazod"), 0700u);
    }
    {
        EnvVar zx("ZX_HOME", nullptr);
        EnvVar xdg("XDG_CONFIG_HOME", "relative/xdg"); // not valid, ignored
        EnvVar home("HOME", (m_root + "/user2").c_str());
        EXPECT_EQ(HomeFolder(), m_root + "/user2/.config/vezivazod");
    }
    // An existing folder keeps its mode.
    ::chmod(m_home.c_str(), 0750);
    EXPECT_EQ(HomeFolder(), m_home);
    EXPECT_EQ(ModeOf(m_home), 0750u);
}

TEST_F(PathsTest, MappingTable)
{
    struct Case
    {
        const char* name;
        PathKind kind;
        // The name with backslashes turned into slashes and nothing else changed: "." and ".." are
        // still in it, and refused names have it too.
        const char* text;
        const char* file; // "~" stands for the home folder; nullptr: names nothing
    };
    // Parts are folded from left to right and may never climb above the start. "a/b/../../c" goes
    // down two, up two and ends as "c", while "a/../../x" climbs one too far and is refused. Only
    // a part that is exactly ".." climbs, so "a..b" and "..a" are ordinary names.
    const Case cases[] = {
        {"settings.ini", PathKind::InHome, "settings.ini", "~/settings.ini"},
        {"data/lists/buddy.lst", PathKind::InHome, "data/lists/buddy.lst", "~/data/lists/buddy.lst"},
        {"data\\lists\\buddy.lst", PathKind::InHome, "data/lists/buddy.lst", "~/data/lists/buddy.lst"},
        {"./a//b/./c", PathKind::InHome, "./a//b/./c", "~/a/b/c"},
        {"a/../b", PathKind::InHome, "a/../b", "~/b"},
        {"a\\b\\..\\..\\c", PathKind::InHome, "a/b/../../c", "~/c"},
        {"a..b", PathKind::InHome, "a..b", "~/a..b"},
        {"..a/b..", PathKind::InHome, "..a/b..", "~/..a/b.."},
        {"a/b/", PathKind::InHome, "a/b/", "~/a/b"},
        {".", PathKind::InHome, ".", "~"},
        {"/etc/passwd", PathKind::Absolute, "/etc/passwd", "/etc/passwd"},
        {"\\usr\\share", PathKind::Absolute, "/usr/share", "/usr/share"},
        {"c:\\windows\\win.ini", PathKind::Drive, "c:/windows/win.ini", nullptr},
        {"Z:relative", PathKind::Drive, "Z:relative", nullptr},
        {"..", PathKind::Refused, "..", nullptr},
        {"../x", PathKind::Refused, "../x", nullptr},
        {"..\\..\\etc\\passwd", PathKind::Refused, "../../etc/passwd", nullptr},
        {"a/../../x", PathKind::Refused, "a/../../x", nullptr},
        {"a/./../..", PathKind::Refused, "a/./../..", nullptr},
        {"", PathKind::Refused, "", nullptr},
        {"1:x", PathKind::InHome, "1:x", "~/1:x"}, // only a letter makes a drive
        {"ab:x", PathKind::InHome, "ab:x", "~/ab:x"},
    };
    for (const auto& c : cases) {
        const MappedPath m = MapPath(c.name);
        EXPECT_EQ(m.kind, c.kind) << c.name;
        EXPECT_EQ(m.text, c.text) << c.name;
        // Stays empty for drive and refused names, for which both MapPath and Resolve must give an
        // empty path.
        std::string expected;
        if (c.file) {
            expected = c.file;
            if (expected[0] == '~')
                expected = m_home + expected.substr(1);
        }
        EXPECT_EQ(m.file, expected) << c.name;
        // The home holds no files in this test, so the lookup on disk finds no other spelling and
        // leaves the mapped path as it is.
        EXPECT_EQ(Resolve(c.name), expected) << c.name;
    }
    // A NUL inside the name would name another file in the system calls.
    EXPECT_EQ(MapPath(std::string_view("a\0/../../x", 10)).kind, PathKind::Refused);
}

TEST_F(PathsTest, ExistingNamesAreFoundWithoutRegardToCase)
{
    std::filesystem::create_directories(m_home + "/Games/Chess");
    Touch(m_home + "/Games/Chess/Board.INI");
    Touch(m_home + "/Settings.ini");
    // Two names that differ only in case need a case-sensitive file system.
    Touch(m_home + "/exact.ini");
    Touch(m_home + "/EXACT.ini");

    struct Case
    {
        const char* name;
        const char* file;
    };
    // Each part of the path is matched on its own. In "games/missing/BOARD.INI" the first part
    // becomes "Games", the second is not found, and from there on the asked spelling stays.
    // "Exact.INI" fits two files, and "EXACT.ini" wins because 'E' (0x45) sorts before 'e' (0x65).
    const Case cases[] = {
        {"settings.INI", "~/Settings.ini"}, // a file
        {"Settings.ini", "~/Settings.ini"},
        {"games\\chess\\board.ini", "~/Games/Chess/Board.INI"},   // folders in the middle of the path
        {"GAMES/Chess/new.ini", "~/Games/Chess/new.ini"},         // a new file in an existing folder
        {"games/missing/BOARD.INI", "~/Games/missing/BOARD.INI"}, // after a miss the rest is kept
        {"exact.ini", "~/exact.ini"},                             // the exact name wins
        {"EXACT.ini", "~/EXACT.ini"},
        {"Exact.INI", "~/EXACT.ini"}, // of several, the first in byte order
        {"GAMES", "~/Games"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Resolve(c.name), m_home + std::string(c.file).substr(1)) << c.name;

    // Absolute names are found the same way, and FindNoCase works on any path.
    EXPECT_EQ(Resolve(m_home + "/GAMES/CHESS"), m_home + "/Games/Chess");
    EXPECT_EQ(FindNoCase(m_home + "/games/chess/BOARD.ini"), m_home + "/Games/Chess/Board.INI");
    // A path that is not found comes back unchanged, not empty, so a caller can still create the
    // file.
    EXPECT_EQ(FindNoCase(m_home + "/nothing/here"), m_home + "/nothing/here");
}

} // namespace
} // namespace win::paths
