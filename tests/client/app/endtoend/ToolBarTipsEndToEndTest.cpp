// The chat window's tool bar in the running program, headless: resting the pointer on a button
// shows its tip beside it and its prompt in the status bar, as the resources give them; the globe
// beside it tells in the status bar when the browser cannot start.

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/room/bars/CBannerWnd.h"
#include "client/room/bars/CScrollStatusBar.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/tabrows/CDragTabRow.h"
#include "platform/present/HeadlessPresenter.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenScenario.h"
#include "widgets/CNameBubble.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace toolbartips {
namespace {

using namespace firstscreen;
using win::present::HeadlessPresenter;

TEST(ToolBarTipsEndToEndTest, RestingOnAButtonShowsItsTipAndItsPrompt)
{
    win::test::TempFolder folder{"toolbartips"};
    FirstScreenOptions options;
    options.folder = folder.path();
    options.memberCount = 0;
    FirstScreenScenario scenario(options);
    ASSERT_EQ(scenario.Start(), "");
    ASSERT_EQ(scenario.WaitForRoom(), "");
    CChatWnd* window = scenario.Program().Program().ChatWindow().Window();
    ASSERT_NE(window, nullptr);
    CDragTabRow* row = window->GetToolButtonRow();
    ASSERT_NE(row, nullptr);
    CNameBubble* bubble = window->GetNameBubble();
    ASSERT_NE(bubble, nullptr);
    struct Case
    {
        win::UINT command;
        const char* tip; // "": none
        const char* prompt;
    };
    const Case cases[] = {
        {kCmdHome, "Home", "Go to the home page"},
        {kCmdReload, "Reload", "Load the page again"},
        // A tool-bar-only command's text is its prompt, with no tip.
        {1326, "", "Create or Join a Private Chat Room"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        win::RECT r{};
        row->GetTabRect(r, CTabRowBase::kByCommand, int(c.command));
        win::MapWindowPoints(row->m_hWnd, nullptr, reinterpret_cast<win::POINT*>(&r), 2);
        HeadlessPresenter::MoveMouse({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        EXPECT_TRUE(scenario.Until([&] { return window->GetStatusBar()->paneText == c.prompt; }))
            << window->GetStatusBar()->paneText;
        char shown[256] = {};
        if (*c.tip) {
            EXPECT_TRUE(scenario.Until([&] {
                win::GetWindowText(bubble->m_hWnd, shown, int(sizeof shown));
                return bubble->IsWindowVisible() && std::string(shown) == c.tip;
            })) << shown;
        }
        // Away from the row, the tip and the prompt go.
        HeadlessPresenter::MoveMouse({r.left + 5, r.bottom + 200});
        scenario.Program().PumpFor(100);
    }
    EXPECT_EQ(scenario.Stop(), "");
}

// A click on the globe when the browser cannot start (the desktop's opener finds none and fails)
// tells the member in the status bar which page could not be opened.
TEST(ToolBarTipsEndToEndTest, TheGlobeTellsWhenTheBrowserCannotStart)
{
    win::test::TempFolder folder{"globe-browser"};
    const std::string opener = folder.write("bin/xdg-open", "#!/bin/sh\nexit 3\n");
    ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
    const char* path = std::getenv("PATH");
    const std::string oldPath = path ? path : "";
    ::setenv("PATH", (folder.path("bin") + ":" + oldPath).c_str(), 1);
    FirstScreenOptions options;
    options.folder = folder.path("run");
    options.memberCount = 0;
    FirstScreenScenario scenario(options);
    ASSERT_EQ(scenario.Start(), "");
    ASSERT_EQ(scenario.WaitForRoom(), "");
    CChatWnd* window = scenario.Program().Program().ChatWindow().Window();
    ASSERT_NE(window, nullptr);
    CBannerWnd* globe = window->GetBanner();
    ASSERT_NE(globe, nullptr);
    win::RECT r{};
    globe->GetWindowRect(&r);
    HeadlessPresenter::Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    const std::string told = "The web browser could not be started to open http://";
    EXPECT_TRUE(scenario.Until([&] { return window->GetStatusBar()->paneText.rfind(told, 0) == 0; }))
        << window->GetStatusBar()->paneText;
    scenario.Program().PumpFor(100);
    const std::string png = std::string(ZX_TEST_OUTPUT) + "/globe-browser-not-started.png";
    EXPECT_TRUE(HeadlessPresenter::SaveScreenPng(png)) << png;
    EXPECT_EQ(scenario.Stop(), "");
    ::setenv("PATH", oldPath.c_str(), 1);
}

} // namespace
} // namespace toolbartips
