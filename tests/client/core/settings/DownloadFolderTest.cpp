/*
 * Checks that UserDownloadFolder takes the XDG_DOWNLOAD_DIR entry of .config/user-dirs.dirs under
 * HOME, and answers HOME itself when the file, the named folder or a well-formed absolute value is
 * lacking. The test points HOME at a temporary folder and rewrites the file before each check.
 */
#include "client/core/settings/DownloadFolder.h"

#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

TEST(DownloadFolderTest, DesktopsDownloadFolderWhenItExistsElseHome)
{
    win::test::TempFolder home("zxhome");
    std::filesystem::create_directories(home.path() + "/.config");
    std::filesystem::create_directories(home.path() + "/Telechargements");
    std::filesystem::create_directories(home.path() + "/abs");
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", home.path().c_str(), 1);
    // By the XDG convention a value here would move the configuration folder away from the .config
    // made above.
    unsetenv("XDG_CONFIG_HOME");
    struct Case
    {
        const char* userDirs; // null: no file
        std::string expected;
    };
    const Case cases[] = {
        {nullptr, home.path()},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/Telechargements\"\n",
         home.path() + "/Telechargements"},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Missing\"\n", home.path()},
        {"# comment\nXDG_DOWNLOAD_DIR=\"relative/dir\"\n", home.path()},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Telechargements\n", home.path()}, // unterminated
    };
    for (const Case& c : cases) {
        std::filesystem::remove(home.path() + "/.config/user-dirs.dirs");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // it is read.
        if (c.userDirs)
            std::ofstream(home.path() + "/.config/user-dirs.dirs") << c.userDirs;
        EXPECT_EQ(UserDownloadFolder(), c.expected) << (c.userDirs ? c.userDirs : "(none)");
    }
    // An absolute path without $HOME must work as well.
    std::ofstream(home.path() + "/.config/user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"" << home.path() << "/abs\"\n";
    EXPECT_EQ(UserDownloadFolder(), home.path() + "/abs");
    setenv("HOME", savedHome.c_str(), 1);
}

} // namespace
