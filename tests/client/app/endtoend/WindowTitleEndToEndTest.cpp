// The chat window's title in the running program, headless: the community is named there by its
// name (the one the server gives at sign-on, value 1000), not by its address.

#include "client/core/app/CRarozedApp.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenScenario.h"

#include <gtest/gtest.h>

#include <string>

namespace windowtitle {
namespace {

using namespace firstscreen;

TEST(WindowTitleEndToEndTest, NamesTheCommunityByItsNameNotItsAddress)
{
    win::test::TempFolder folder{"windowtitle"};
    FirstScreenOptions options;
    options.folder = folder.path();
    options.memberCount = 0;
    // The name the member chose the server under, which the server's own name then replaces.
    options.settings = {{"Community", "ServerTitle", "Run Community"}};
    FirstScreenScenario scenario(options);
    ASSERT_EQ(scenario.Start(), "");
    ASSERT_EQ(scenario.WaitForRoom(), "");
    const win::HWND window = scenario.Program().App().m_pMainWnd->m_hWnd;
    auto title = [&] {
        char text[256] = {};
        win::GetWindowText(window, text, int(sizeof text));
        return std::string(text);
    };
    // The fake browser control titles a page by its address.
    const std::string expected = "Pomerly Chat - [Loopback Community: " + options.StartPlace() + "]";
    EXPECT_TRUE(scenario.Until([&] { return title() == expected; })) << title();
    EXPECT_EQ(scenario.Stop(), "");
}

} // namespace
} // namespace windowtitle
