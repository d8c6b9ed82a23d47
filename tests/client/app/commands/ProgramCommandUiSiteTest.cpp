// The application's commands on the program's chat window: the core's transcript lines and the
// input's switch reach the active page, Save Dialog As writes the selected page's transcript to the
// file the member names, the Edit commands act on the input page's chat line, the layout button
// drops the Layout menu under it and turns its flag, and the Enter button takes the chat window's
// first or second set of pictures.

#include "client/app/commands/ProgramCommandUiSite.h"
#include "client/core/commands/CommandIds.h"
#include "client/room/input/CChatInputPage.h"
#include "client/room/tabrows/CDragTabRow.h"
#include "client/room/tabrows/CToolButton.h"
#include "client/room/tabs/CChatTabHost.h"
#include "client/room/tabs/CChatTabPage.h"
#include "platform/controls/FileDialogs.h"
#include "platform/shell/Shell.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/ProgramChatWindowKit.h"
#include "tests/client/room/ClipboardText.h"
#include "tests/client/room/chatwnd/ShownMenuItems.h"
#include "widgets/CChatline.h"
#include "widgets/TranscriptModel.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// The tool bar of an edition that has the room button, with a second set of pictures that load,
// and the layout button.
class RoomAndLayoutButtonsSite : public ProgramChatWndSite
{
public:
    using ProgramChatWndSite::ProgramChatWndSite;

    bool GetToolBarItem(int bar, int index, ToolBarItem& item) override
    {
        if (bar != 0)
            return false;
        static constexpr ToolBarItem kBar[] = {
            {kCmdEnterChatRoom, {442, 415, 384, 508, 443, 421, 388, 509}},
            {kCmdLayoutMenu, {444, 412, 393, 510, 0, 0, 0, 0}},
        };
        if (index < 0 || index >= int(std::size(kBar)))
            return false;
        item = kBar[index];
        return true;
    }
};

// What the chat window saw of the pop-up it tracked: its items and the top-left of its window.
struct TrackedPopup
{
    win::HMENU menu = nullptr;
    std::vector<std::string> items;
    win::POINT at{-1, -1};
    int shown = 0;
};
TrackedPopup g_tracked;
win::WNDPROC g_chatProc = nullptr;

// The chat window's procedure, read at the menu's idle time and then closed.
win::LRESULT ReadPopupAndClose(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (message == win::WM_INITMENUPOPUP)
        g_tracked.menu = reinterpret_cast<win::HMENU>(wParam);
    if (message == win::WM_ENTERIDLE && g_tracked.menu) {
        g_tracked.items = menutest::ShownItems(g_tracked.menu);
        win::RECT rect{};
        win::GetWindowRect(reinterpret_cast<win::HWND>(lParam), &rect);
        g_tracked.at = {rect.left, rect.top};
        ++g_tracked.shown;
        g_tracked.menu = nullptr;
        win::EndMenu();
    }
    return win::CallWindowProc(g_chatProc, hwnd, message, wParam, lParam);
}

class ProgramCommandUiSiteTest : public programtest::ProgramChatWindowTest
{
protected:
    void SetUp() override
    {
        ProgramChatWindowTest::SetUp();
        // Commands run only while the application runs.
        app->m_running = 1;
    }

    void UseRoomAndLayoutButtons()
    {
        chat.UseSite(nullptr);
        chatSite = std::make_unique<RoomAndLayoutButtonsSite>(
            *app, *lines,
            ChatWndSiteParts{&chat, roomWindows.get(), browserHost.get(), &fakes, &status, members.get(),
                             nullptr, places.get(), nullptr, nullptr, &roomApp});
        chat.UseSite(chatSite.get());
    }

    // The room page, made the active and selected page as the member's click on its tab does.
    CChatInputPage& RoomPage()
    {
        auto* page = dynamic_cast<CChatInputPage*>(chat.TabHost()->GetRoomPage());
        EXPECT_NE(page, nullptr);
        chat.TabHost()->ActivatePage(page, true);
        return *page;
    }

    static std::vector<std::string> Rows(const CChatInputPage& page)
    {
        std::vector<std::string> rows;
        const TranscriptModel& model = page.transcript.Model();
        for (size_t i = 0; i < model.LineCount(); ++i)
            rows.push_back(model.Name(i) + "|" + model.Line(i).text);
        return rows;
    }
};

TEST_F(ProgramCommandUiSiteTest, CoreLinesAndTheInputSwitchReachTheActivePageWhileThereIsOne)
{
    // Before start-up has made the window there is no page, and a line goes nowhere.
    EXPECT_FALSE(commands->HasActiveChatPage());
    commands->AddTranscriptLine("***", "too early", 0);
    commands->EnableChatInput(false);

    ASSERT_NE(MakeWindow(), nullptr);
    // Start-up leaves the broadcast page active, which takes no line.
    ASSERT_EQ(chat.TabHost()->GetActivePage()->pageType, CChatTabPage::kBroadcastPage);
    EXPECT_FALSE(commands->HasActiveChatPage());
    CChatInputPage& page = RoomPage();
    EXPECT_TRUE(commands->HasActiveChatPage());
    commands->AddTranscriptLine("***", "[ ann entered the room ]", 0x0000FF);
    commands->AddTranscriptLine("--DEBUG->", "step", 0x0000FF);
    EXPECT_EQ(Rows(page), (std::vector<std::string>{"***|[ ann entered the room ]", "--DEBUG->|step"}));

    for (bool on : {false, true}) {
        commands->EnableChatInput(on);
        EXPECT_EQ(page.chatLine.IsWindowEnabled() != 0, on);
        EXPECT_EQ(page.sendButton.IsWindowEnabled() != 0, on);
        EXPECT_EQ(page.emoticonButton.IsWindowEnabled() != 0, on);
    }

    chat.Destroy();
    EXPECT_FALSE(commands->HasActiveChatPage());
    EXPECT_FALSE(commands->SelectedPageHasTranscript());
}

TEST_F(ProgramCommandUiSiteTest, SaveDialogAsWritesTheSelectedPagesTranscriptToTheChosenFile)
{
    ASSERT_NE(MakeWindow(), nullptr);
    RoomPage();
    win::test::TempFolder folder;
    const std::string file = folder.path("evening.txt");
    std::vector<win::FileDialogShown> dialogs;
    win::SetFileDialogScript([&](const win::FileDialogShown& shown) {
        dialogs.push_back(shown);
        win::FileDialogAnswer answer;
        answer.name = file;
        return answer;
    });

    // Nothing to save: the rule keeps the command off, and a posted one asks for no file.
    EXPECT_FALSE(commands->SelectedPageHasTranscript());
    RunCommand(kCmdSaveDialogAs);
    EXPECT_TRUE(dialogs.empty());

    commands->AddTranscriptLine("***", "first", 0);
    commands->AddTranscriptLine("ann", "second", 0);
    EXPECT_TRUE(commands->SelectedPageHasTranscript());
    RunCommand(kCmdSaveDialogAs);
    win::SetFileDialogScript(nullptr);

    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs.front().save);
    EXPECT_EQ(win::test::ReadWholeFile(file), "***\tfirst\r\nann\tsecond\r\n");
}

TEST_F(ProgramCommandUiSiteTest, EditCommandsActOnTheFocusedChatLine)
{
    ASSERT_NE(MakeWindow(), nullptr);
    CChatInputPage& page = RoomPage();
    page.chatLine.SetWindowText("hello");
    page.chatLine.SetFocus();
    ASSERT_EQ(win::GetFocus(), page.chatLine.m_hWnd);

    struct Case
    {
        const char* what;
        unsigned command;
        int selStart, selEnd;
        bool enabled;
        const char* text;
        const char* clipboard;
    };
    const Case cases[] = {
        {"copy without a selection", CChatline::kCopyCommand, 5, 5, false, "hello", ""},
        {"select all, then copy", CChatline::kSelectAllCommand, 5, 5, false, "hello", ""},
        {"copy", CChatline::kCopyCommand, -1, -1, true, "hello", "hello"},
        {"cut", CChatline::kCutCommand, 0, 2, true, "llo", "he"},
        {"paste", CChatline::kPasteCommand, 3, 3, true, "llohe", "he"},
        {"clear all", CChatline::kClearAllCommand, 1, 1, true, "", "he"},
    };
    for (const Case& c : cases) {
        // -1 keeps the selection the case before made.
        if (c.selStart >= 0)
            page.chatLine.SendMessage(win::EM_SETSEL, win::WPARAM(c.selStart), win::LPARAM(c.selEnd));
        EXPECT_EQ(commands->CanEditCommand(c.command), c.enabled) << c.what;
        commands->OnEditCommand(c.command);
        EXPECT_EQ(page.chatLine.GetWindowText(), c.text) << c.what;
        EXPECT_EQ(strips::ClipboardText(), c.clipboard) << c.what;
    }

    // With the focus elsewhere the page takes no Edit command.
    chat.Window()->SetFocus();
    win::SetFocus(nullptr);
    page.chatLine.SetWindowText("kept");
    EXPECT_FALSE(commands->CanEditCommand(CChatline::kPasteCommand));
    commands->OnEditCommand(CChatline::kPasteCommand);
    EXPECT_EQ(page.chatLine.GetWindowText(), "kept");
}

TEST_F(ProgramCommandUiSiteTest, TheLayoutButtonDropsTheLayoutMenuUnderItAndTurnsItsFlag)
{
    UseRoomAndLayoutButtons();
    CChatWnd* window = MakeWindow();
    ASSERT_NE(window, nullptr);
    window->ShowWindow(win::SW_SHOW);
    g_tracked = {};
    g_chatProc = reinterpret_cast<win::WNDPROC>(win::SetWindowLongPtr(
        window->m_hWnd, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(&ReadPopupAndClose)));

    CDragTabRow* row = window->GetToolButtonRow();
    ASSERT_NE(row, nullptr);
    win::RECT button{};
    row->GetTabRect(button, 2, int(kCmdLayoutMenu));
    win::POINT under{button.left, button.bottom};
    win::ClientToScreen(row->m_hWnd, &under);

    EXPECT_FALSE(commands->GetLayoutMenuFlag());
    RunCommand(kCmdLayoutMenu);
    EXPECT_EQ(g_tracked.shown, 1);
    EXPECT_EQ(g_tracked.at.x, under.x);
    EXPECT_EQ(g_tracked.at.y, under.y);
    ASSERT_FALSE(g_tracked.items.empty());
    EXPECT_EQ(g_tracked.items.front(), "Classic (checked)");
    EXPECT_TRUE(commands->GetLayoutMenuFlag());
    EXPECT_TRUE(window->GetLayoutMenuFlag());

    RunCommand(kCmdLayoutMenu);
    EXPECT_EQ(g_tracked.shown, 2);
    EXPECT_FALSE(commands->GetLayoutMenuFlag());

    // Reset Layout clears the flag as well.
    RunCommand(kCmdLayoutMenu);
    ASSERT_TRUE(commands->GetLayoutMenuFlag());
    RunCommand(kCmdResetLayout);
    EXPECT_FALSE(commands->GetLayoutMenuFlag());

    win::SetWindowLongPtr(window->m_hWnd, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(g_chatProc));
}

TEST_F(ProgramCommandUiSiteTest, TheEnterButtonTakesTheFirstPicturesInTheRoomAndTheSecondOutside)
{
    UseRoomAndLayoutButtons();
    CChatWnd* window = MakeWindow();
    ASSERT_NE(window, nullptr);
    CDragTabRow* row = window->GetToolButtonRow();
    ASSERT_NE(row, nullptr);
    auto* button = dynamic_cast<CToolButton*>(row->GetTab(row->FindTab(kCmdEnterChatRoom)));
    ASSERT_NE(button, nullptr);

    struct Case
    {
        bool inRoom;
        std::vector<win::UINT> pictures; // hot, normal, disabled
    };
    const Case cases[] = {
        {false, {443, 421, 388}},
        {false, {443, 421, 388}},
        {true, {442, 415, 384}},
    };
    for (const Case& c : cases) {
        commands->SetEnterTabState(c.inRoom);
        EXPECT_EQ((std::vector<win::UINT>{button->hotPictureId, button->normalPictureId,
                                          button->disabledPictureId}),
                  c.pictures)
            << "in the room: " << c.inRoom;
    }

    // Without the window the button is not looked for.
    chat.Destroy();
    commands->SetEnterTabState(false);
}

// No help viewer exists: Help Contents opens the server's web help page, else the edition's, in
// the web browser, and only an address the application's rule lets through.
TEST_F(ProgramCommandUiSiteTest, HelpContentsOpensTheWebHelpPageInTheBrowser)
{
    const std::string editionPage = "http://www.example.net/help.htm";
    edition.editionStrings[7] = editionPage;
    struct Case
    {
        std::string serverPage;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"http://127.0.0.2/help.htm", {"http://127.0.0.2/help.htm"}},
        {"", {editionPage}},
        {"javascript:alert(1)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverPage);
        std::vector<std::string> opened;
        win::SetShellSpawnHook([&](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return win::DWORD(0);
        });
        app->m_signOn.webHelpUrl = c.serverPage;
        commands->ShowHelpContents();
        win::SetShellSpawnHook(nullptr);
        EXPECT_EQ(opened, c.opened);
    }
}

} // namespace
