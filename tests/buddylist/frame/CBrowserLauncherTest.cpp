// The browser launcher against the recording spawn hook: which addresses reach the desktop's
// opener, each as one argument, and the fallback of an empty address; and, with a stand-in opener
// that fails, what its owner is told.

#include "buddylist/frame/CBrowserLauncher.h"
#include "platform/shell/Shell.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/Deadline.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Argv = std::vector<std::string>;

class CBrowserLauncherTest : public testing::Test
{
protected:
    void SetUp() override
    {
        win::SetShellSpawnHook([this](const Argv& argv) {
            spawned.push_back(argv);
            return win::DWORD(0);
        });
    }
    void TearDown() override { win::SetShellSpawnHook(nullptr); }

    std::vector<Argv> spawned;
};

TEST_F(CBrowserLauncherTest, OpensOnlyWebAndMailAddressesAsOneArgument)
{
    struct Case
    {
        std::string address, fallback;
        std::string opened; // empty: nothing started
    };
    const Case cases[] = {
        {"http://www.example.com/help?a=1&b=2", "", "http://www.example.com/help?a=1&b=2"},
        {"HTTPS://example.com/a b;rm -rf ~", "", "HTTPS://example.com/a b;rm -rf ~"},
        {"mailto:someone@example.com", "", "mailto:someone@example.com"},
        {"file:///etc/passwd", "", ""},
        {"ftp://example.com/", "", ""},
        {"javascript:alert(1)", "", ""},
        {"/home/member/page.html", "", ""},
        {"-h", "", ""},
        {"", "https://example.com/fallback", "https://example.com/fallback"},
        {"", "", ""},
        {"ftp://example.com/", "https://example.com/fallback", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.address + "' else '" + c.fallback + "'");
        spawned.clear();
        CBrowserLauncher launcher;
        launcher.OpenWebPage(c.address, c.fallback);
        if (c.opened.empty())
            EXPECT_TRUE(spawned.empty());
        else
            EXPECT_EQ(spawned, (std::vector<Argv>{{"xdg-open", c.opened}}));
    }
}

// When the desktop's opener finds no browser (the stand-in ends with code 3, as xdg-open does
// then), the owner hears which address could not be opened, on its own thread.
TEST(CBrowserLauncherFailureTest, TheOwnerHearsTheAddressTheBrowserCouldNotOpen)
{
    win::test::TempFolder folder("launcher");
    const std::string opener = folder.write("bin/xdg-open", "#!/bin/sh\nexit 3\n");
    ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
    const char* path = std::getenv("PATH");
    const std::string oldPath = path ? path : "";
    ::setenv("PATH", folder.path("bin").c_str(), 1);
    std::vector<std::string> heard;
    CBrowserLauncher launcher([&](const std::string& address) { heard.push_back(address); });
    launcher.OpenWebPage("", "https://example.com/directory");
    const auto deadline = win::test::DeadlineAfter(std::chrono::seconds(20));
    while (heard.empty() && std::chrono::steady_clock::now() < deadline) {
        win::MSG msg;
        while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE))
            win::DispatchMessage(&msg);
        ::usleep(10000);
    }
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(heard, std::vector<std::string>{"https://example.com/directory"});
}

} // namespace
