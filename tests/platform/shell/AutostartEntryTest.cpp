// The autostart entry: its exact bytes, the quoting of the program's path by the desktop-entry
// rules, the folder it goes to, and its writing and removal on a real folder and through the hook.

#include "platform/shell/AutostartEntry.h"

#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace autostart = win::autostart;

// XDG_CONFIG_HOME pointed at a folder of the test's own, restored afterwards.
class ConfigHome
{
public:
    explicit ConfigHome(const char* value)
    {
        if (const char* old = ::getenv("XDG_CONFIG_HOME"))
            m_old = old;
        if (value)
            ::setenv("XDG_CONFIG_HOME", value, 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    ~ConfigHome()
    {
        if (m_old)
            ::setenv("XDG_CONFIG_HOME", m_old->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

private:
    std::optional<std::string> m_old;
};

TEST(AutostartEntryTest, TheEntrysBytesQuoteThePathByTheDesktopEntryRules)
{
    EXPECT_EQ(autostart::EntryText("VOzeda Buddy List", "/opt/suite/kesto"),
              "[Desktop Entry]\nType=Application\nName=VOzeda Buddy List\nExec=\"/opt/suite/kesto\"\n");
    struct Case
    {
        std::string path, exec;
    };
    // Inside the quotes ", `, $ and \ take a backslash and % is doubled; the value's own escapes
    // then double every backslash and write line ends as \n, so no path adds a line or an argument.
    const Case cases[] = {
        {"/home/a b/kesto", R"("/home/a b/kesto")"},
        {"/x/\"q\"/kesto", R"("/x/\\"q\\"/kesto")"},
        {"/x/$HOME`id`/kesto", R"("/x/\\$HOME\\`id\\`/kesto")"},
        {"/x/back\\slash", R"("/x/back\\\\slash")"},
        {"/x/100%u", R"("/x/100%%u")"},
        {"/x/line\nExec=evil", R"("/x/line\nExec=evil")"},
        {"/x/tab\there", R"("/x/tab\there")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string text = autostart::EntryText("N", c.path);
        EXPECT_EQ(text, "[Desktop Entry]\nType=Application\nName=N\nExec=" + c.exec + "\n");
    }
}

TEST(AutostartEntryTest, TheFolderFollowsAnAbsoluteConfigHomeOnly)
{
    const char* home = ::getenv("HOME");
    ASSERT_TRUE(home);
    {
        ConfigHome config("/somewhere/config");
        EXPECT_EQ(autostart::Folder(), "/somewhere/config/autostart");
    }
    {
        ConfigHome config("relative/config");
        EXPECT_EQ(autostart::Folder(), std::string(home) + "/.config/autostart");
    }
    {
        ConfigHome config(nullptr);
        EXPECT_EQ(autostart::Folder(), std::string(home) + "/.config/autostart");
    }
}

TEST(AutostartEntryTest, InstallWritesTheFileAndMakesTheFolderRemoveTakesItAway)
{
    win::test::TempFolder folder("autostart");
    ConfigHome config(folder.path().c_str());
    const std::string path = folder.path("autostart/kesto.desktop");
    // The folder does not exist yet.
    ASSERT_TRUE(autostart::Install("kesto.desktop", "VOzeda Buddy List", "/opt/suite/kesto"));
    EXPECT_EQ(win::test::ReadWholeFile(path), autostart::EntryText("VOzeda Buddy List", "/opt/suite/kesto"));
    // A second write replaces the file whole.
    ASSERT_TRUE(autostart::Install("kesto.desktop", "VOzeda Buddy List", "/usr/bin/kesto"));
    EXPECT_EQ(win::test::ReadWholeFile(path), autostart::EntryText("VOzeda Buddy List", "/usr/bin/kesto"));
    EXPECT_TRUE(autostart::Remove("kesto.desktop"));
    EXPECT_FALSE(std::filesystem::exists(path));
    // Removing what is not there is no failure.
    EXPECT_TRUE(autostart::Remove("kesto.desktop"));
}

TEST(AutostartEntryTest, TheHookSeesEveryCallAndAnswersForIt)
{
    ConfigHome config("/cfg");
    std::vector<std::string> calls;
    autostart::SetHook([&](const std::string& path, const std::optional<std::string>& bytes) {
        calls.push_back(path + (bytes ? " write " + *bytes : " remove"));
        return false;
    });
    EXPECT_FALSE(autostart::Install("kesto.desktop", "N", "/p"));
    EXPECT_FALSE(autostart::Remove("kesto.desktop"));
    autostart::SetHook(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "/cfg/autostart/kesto.desktop write " + autostart::EntryText("N", "/p"),
                         "/cfg/autostart/kesto.desktop remove",
                     }));
    EXPECT_FALSE(std::filesystem::exists("/cfg/autostart/kesto.desktop"));
}

} // namespace
