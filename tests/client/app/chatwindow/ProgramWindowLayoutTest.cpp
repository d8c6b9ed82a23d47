// The chat window's layout in the program: the View menu's Save Layout stores the proportions the
// member left, the window's place and the layout mode in force in the settings file, the next
// start lays the window out with them, and Reset Layout shows the defaults once without losing
// them.

#include "tests/client/app/ProgramChatWindowKit.h"

#include "client/core/settings/CAppSettings.h"
#include "client/room/chatwnd/CChatSplitter.h"
#include "client/room/chatwnd/CWindowLayout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

class ProgramWindowLayoutTest : public programtest::ProgramChatWindowTest
{
protected:
    int LeftColumn()
    {
        int width = 0, minimum = 0;
        chat.Window()->GetOuterSplitter().GetColumnInfo(0, width, minimum);
        return width;
    }

    // The saved settings file's line for the key, "key=value".
    std::string SavedLine(const std::string& key)
    {
        std::ifstream file(app->GetSettings().GetIniFileName());
        std::string line;
        while (std::getline(file, line))
            if (line.rfind(key + "=", 0) == 0)
                return line;
        return "(no " + key + ")";
    }
};

TEST_F(ProgramWindowLayoutTest, SavedLayoutComesBackOnTheNextStart)
{
    CChatWnd* window = MakeWindow();
    ASSERT_NE(window, nullptr);
    SizeClient(*window, 10, 20, 800, 700);
    chat.Window()->ShowWindow(win::SW_SHOW);
    EXPECT_EQ(LeftColumn(), 600) << "75 percent of 800 before anything is saved";

    // The member drags the split to the middle, then saves the layout.
    window->GetOuterSplitter().SetColumnInfo(0, 400, 0);
    window->GetOuterSplitter().SetColumnInfo(1, 400, 0);
    window->GetOuterSplitter().RecalcLayout();
    RunCommand(32829);

    CAppSettings& settings = app->GetSettings();
    win::CRect outer;
    window->GetWindowRect(&outer);
    // The left percent is the page's own width (inside the pane's border) in the client width.
    const CWindowLayout& record = chatSite->WindowLayout();
    EXPECT_GE(record.leftPercent, 48);
    EXPECT_LE(record.leftPercent, 50);
    EXPECT_GE(record.pagePercent, 55) << "the default 60 percent row, measured";
    EXPECT_LE(record.pagePercent, 60);
    EXPECT_EQ(settings.Layout, record.Format());
    EXPECT_EQ(SavedLine("Layout"), "Layout=" + settings.Layout);
    EXPECT_EQ(SavedLine("MainXPos"), "MainXPos=10");
    EXPECT_EQ(SavedLine("MainYPos"), "MainYPos=20");
    EXPECT_EQ(SavedLine("WinWidth"), "WinWidth=" + std::to_string(outer.Width()));
    EXPECT_EQ(SavedLine("WinHeight"), "WinHeight=" + std::to_string(outer.Height()));
    EXPECT_EQ(SavedLine("LayoutMode"), "LayoutMode=0");
    const std::string saved = settings.Layout;
    const int savedLeft = record.leftPercent;

    // The program ends; the next start reads the file and makes a new window with a new record.
    chat.Destroy();
    settings.Layout.clear();
    settings.SetMainWindowRect(0, 0, -1, -1);
    settings.LoadAllSettings(1, 1);
    EXPECT_EQ(settings.Layout, saved);
    MakeSite();
    ProgramStartupWindows startup(chat, roomApp, *app);
    startup.TakeWindowLayout(settings.Layout, settings.MainXPos, settings.MainYPos, settings.WinWidth,
                             settings.WinHeight);
    window = MakeWindow();
    ASSERT_NE(window, nullptr);
    startup.PlaceChatWindow();
    win::CRect placed;
    window->GetWindowRect(&placed);
    EXPECT_EQ(placed, outer) << "at the saved place and size";
    EXPECT_FALSE(window->IsZoomed());
    EXPECT_EQ(LeftColumn(), savedLeft * 800 / 100) << "the saved half, not the default three quarters";
}

TEST_F(ProgramWindowLayoutTest, ResetShowsTheDefaultsOnceAndKeepsTheRecord)
{
    CAppSettings& settings = app->GetSettings();
    settings.Layout = "50,60,200,20";
    ProgramStartupWindows startup(chat, roomApp, *app);
    startup.TakeWindowLayout(settings.Layout, 10, 20, 600, 500);
    CChatWnd* window = MakeWindow();
    ASSERT_NE(window, nullptr);
    SizeClient(*window, 10, 20, 800, 700);
    ASSERT_EQ(LeftColumn(), 400);

    RunCommand(32828);
    EXPECT_TRUE(window->IsZoomed());
    win::CRect client;
    window->GetClientRect(&client);
    EXPECT_EQ(LeftColumn(), client.Width() * 75 / 100) << "the default three quarters, maximised";
    EXPECT_EQ(settings.Layout, "50,60,200,20") << "the saved layout is not changed";
    EXPECT_EQ(chatSite->WindowLayout().Format(), "50,60,200,20");

    // The next size change lays out with the record again.
    window->ShowWindow(win::SW_RESTORE);
    SizeClient(*window, 10, 20, 800, 700);
    EXPECT_EQ(LeftColumn(), 400);
}

TEST_F(ProgramWindowLayoutTest, SavingMaximisedStoresNoSizeAndTheModeInForce)
{
    CChatWnd* window = MakeWindow();
    ASSERT_NE(window, nullptr);
    // Avatars Only, chosen from the View menu after start-up.
    RunCommand(32849);
    ASSERT_EQ(app->m_layoutMode, 2);
    window->ShowWindow(win::SW_MAXIMIZE);
    RunCommand(32829);
    EXPECT_EQ(SavedLine("WinWidth"), "WinWidth=-1");
    EXPECT_EQ(SavedLine("WinHeight"), "WinHeight=-1");
    EXPECT_EQ(SavedLine("LayoutMode"), "LayoutMode=2");
    // Avatars Only keeps the chat row's height: the default row and the gap, measured below the
    // page's border.
    const CWindowLayout& record = chatSite->WindowLayout();
    EXPECT_TRUE(record.valid);
    EXPECT_NEAR(record.chatHeight, app->GetSettings().inputPaneHeight + CWindowLayout::kSplitterGap, 4)
        << record.Format();
    EXPECT_EQ(SavedLine("Layout"), "Layout=" + record.Format());
}

} // namespace
