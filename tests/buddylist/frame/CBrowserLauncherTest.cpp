// The browser launcher against the recording spawn hook: which addresses reach the desktop's
// opener, each as one argument, and the fallback of an empty address.

#include "buddylist/frame/CBrowserLauncher.h"
#include "platform/shell/Shell.h"

#include <gtest/gtest.h>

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

} // namespace
