// The chat input, headless: Control+I, the Edit menu's states while it is open, the edit
// commands through the control and the clipboard, and the focus leaving.

#include "widgets/CChatline.h"

#include "platform/controls/Controls.h"
#include "tests/client/room/StripsTestSupport.h"

#include <map>
#include <memory>

namespace {

using strips::ClipboardText;
using strips::PumpTranslated;

// The page around the chat input: it counts the changes the input reports and the focus losses.
class ChatPage : public win::CWnd, public IChatlineOwner
{
public:
    // Read before and after a command and compared, so a test depends on the count growing and not
    // on how many notifications one edit causes.
    int changes = 0;
    int focusLosses = 0;

    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override
    {
        // The low word of wParam is the sender's control id and the high word the notification
        // code, so only text changes of the chat edit count. Everything still goes on to the base
        // class.
        if (win::LOWORD(wParam) == CChatline::kControlId && win::HIWORD(wParam) == win::EN_CHANGE)
            ++changes;
        return win::CWnd::OnCommand(wParam, lParam);
    }
    // Answered from the control's present text, so there is no second copy of the state to keep in
    // step.
    bool HasPageText() override { return !Text().empty(); }
    void OnChatlineFocusLost() override { ++focusLosses; }

    std::string Text() const { return GetDlgItemText(CChatline::kControlId); }
};

// The overrides note what arrives and then call the base, so the behaviour under test is the real
// one.
class RecordingChatline : public CChatline
{
public:
    std::map<win::UINT, bool> menuEnabled; // read while the pop-up is open
    std::vector<win::UINT> chars;

    void OnChar(win::UINT c, win::UINT repeat, win::UINT flags) override
    {
        // Recorded before the base sees it, so an empty list means that no character message was
        // dispatched to the control, not merely that none changed the text.
        chars.push_back(c);
        CChatline::OnChar(c, repeat, flags);
    }

    void OnEnterIdle(win::UINT why, win::CWnd* who) override
    {
        // The menu runs its own message loop, and the idle call is where the test gets to act
        // inside it. The states are read first, then EndMenu closes the menu, since OpenMenu sends
        // no further input that would.
        if (win::HMENU menu = PopupMenu()) {
            for (win::UINT id : {kUndoCommand, kCutCommand, kCopyCommand, kPasteCommand, kClearAllCommand})
                menuEnabled[id] = (win::GetMenuState(menu, id, win::MF_BYCOMMAND) & win::MF_GRAYED) == 0;
            win::EndMenu();
        }
        CChatline::OnEnterIdle(why, who);
    }
};

class ChatlineTest : public strips::StripsTest
{
protected:
    // Runs body with a page of 300 x 60 in the frame and its chat input subclassed.
    void WithChatline(const std::function<void(RecordingChatline&, ChatPage&)>& body)
    {
        InFrame(
            [&](strips::StripOwnerFrame& frame) {
                // The edit class must be registered before the CreateWindowEx below can make a
                // control of it.
                win::RegisterControlClasses();
                ChatPage page;
                ASSERT_TRUE(page.CreateEx(0, nullptr, "", win::WS_CHILD | win::WS_VISIBLE,
                                          win::CRect(0, 0, 300, 60), &frame, 10));
                // For a child window the menu argument carries the control id. The id is widened
                // to pointer size before the cast to a handle.
                win::CreateWindowEx(
                    0, win::WC_EDIT, "", win::WS_CHILD | win::WS_VISIBLE | win::ES_AUTOHSCROLL, 5, 5, 200, 20,
                    page.m_hWnd, reinterpret_cast<win::HMENU>(intptr_t(CChatline::kControlId)), nullptr,
                    nullptr);
                auto chatline = std::make_unique<RecordingChatline>();
                // The page goes in twice because it is both a window and the IChatlineOwner. A
                // failed assertion leaves only this lambda, so body does not run without an
                // attached input.
                ASSERT_TRUE(chatline->Attach(page, page));
                chatline->SetFocus();
                // The messages of the focus change are delivered here, so body starts with the
                // focus settled and focusLosses at 0.
                win::test::PumpPending();
                body(*chatline, page);
                // The chat input object goes while the edit it is attached to still exists;
                // destroying the page then takes the edit with it.
                chatline.reset();
                page.DestroyWindow();
            },
            "include \"" ZX_SOURCE_DIR "/resources/Menus.zxr\"\n");
    }

    static void OpenMenu(RecordingChatline& chatline)
    {
        // With the old states gone, a menu that fails to open leaves the map empty and the
        // comparison fails, where stale entries could have matched.
        chatline.menuEnabled.clear();
        strips::PastDoubleClick(); // each press opens the menu, none is a double click
        const win::POINT p = strips::ScreenPoint(chatline, 40, 10);
        win::wm::InjectMouseMove(p);
        win::wm::InjectMouseButton(win::wm::MouseButton::Right, true, p);
        win::wm::InjectMouseButton(win::wm::MouseButton::Right, false, p);
        // The menu opens, is recorded by OnEnterIdle and closes again within this pump, so
        // menuEnabled is complete when OpenMenu returns.
        win::test::PumpPending();
    }

    // Presses and releases one key, holding Control around both when asked. The pump at the end
    // also translates key presses into characters, so 'I' without Shift arrives as "i".
    static void Type(win::UINT key, bool control = false)
    {
        if (control)
            win::wm::InjectKey(win::VK_CONTROL, true);
        win::wm::InjectKey(key, true);
        win::wm::InjectKey(key, false);
        if (control)
            win::wm::InjectKey(win::VK_CONTROL, false);
        PumpTranslated();
    }
};

TEST_F(ChatlineTest, ControlIOpensAnInstantMessageAndTypesNothing)
{
    WithChatline([&](RecordingChatline& chatline, ChatPage& page) {
        Type('I', /*control=*/true);
        EXPECT_EQ(app.newImWindows, 1);
        EXPECT_TRUE(chatline.chars.empty()) << "the key press's character was taken out";
        EXPECT_EQ(page.Text(), "");
        Type('I');
        EXPECT_EQ(page.Text(), "i") << "without Control the key types";
        EXPECT_EQ(app.newImWindows, 1);
    });
}

TEST_F(ChatlineTest, EditMenuStatesFollowTheTextAndTheSelection)
{
    WithChatline([&](RecordingChatline& chatline, ChatPage& page) {
        using C = CChatline;
        // With no text and no selection only Paste is enabled, although the test has put nothing
        // on the clipboard.
        OpenMenu(chatline);
        EXPECT_EQ(chatline.menuEnabled, (std::map<win::UINT, bool>{{C::kUndoCommand, false},
                                                                   {C::kCutCommand, false},
                                                                   {C::kCopyCommand, false},
                                                                   {C::kPasteCommand, true},
                                                                   {C::kClearAllCommand, false}}));
        EXPECT_EQ(chatline.PopupMenu(), nullptr) << "the menu goes when it closes";

        Type('H');
        Type('I');
        // Selects the "h" of "hi", which is what enables Cut and Copy.
        chatline.SendMessage(win::EM_SETSEL, 0, 1);
        OpenMenu(chatline);
        EXPECT_EQ(chatline.menuEnabled, (std::map<win::UINT, bool>{{C::kUndoCommand, true},
                                                                   {C::kCutCommand, true},
                                                                   {C::kCopyCommand, true},
                                                                   {C::kPasteCommand, true},
                                                                   {C::kClearAllCommand, true}}));
        EXPECT_EQ(page.Text(), "hi");
    });
}

TEST_F(ChatlineTest, EditCommandsRunOnTheControlAndReportTheChange)
{
    WithChatline([&](RecordingChatline& chatline, ChatPage& page) {
        using C = CChatline;
        page.SetDlgItemText(C::kControlId, "hello");
        struct Case
        {
            const char* what;
            win::UINT command;
            int selStart, selEnd;
            const char* text;
            const char* clipboard;
            bool reportsChange;
        };
        // The rows form a chain, each starting from the text and clipboard the one before left.
        // From "hello", cutting 0 to 2 leaves "llo", pasting at 3 gives "llohe", and undo takes
        // the paste back to "llo". Reordering them changes what the later rows must expect.
        const Case cases[] = {
            {"copy", C::kCopyCommand, 0, 2, "hello", "he", false},
            {"cut", C::kCutCommand, 0, 2, "llo", "he", true},
            {"paste", C::kPasteCommand, 3, 3, "llohe", "he", true},
            {"undo", C::kUndoCommand, 0, 0, "llo", "he", true},
            {"clear all", C::kClearAllCommand, 1, 1, "", "he", true},
        };
        for (const auto& c : cases) {
            chatline.SendMessage(win::EM_SETSEL, win::WPARAM(c.selStart), win::LPARAM(c.selEnd));
            // Taken after the selection is set, so only the command itself can raise the count.
            const int before = page.changes;
            chatline.SendMessage(win::WM_COMMAND, c.command, 0);
            EXPECT_EQ(page.Text(), c.text) << c.what;
            EXPECT_EQ(ClipboardText(), c.clipboard) << c.what;
            EXPECT_EQ(page.changes > before, c.reportsChange) << c.what;
        }
        page.SetDlgItemText(C::kControlId, "abc");
        chatline.SendMessage(win::WM_COMMAND, C::kSelectAllCommand, 0);
        // Both start at 9, beyond the three characters of "abc", so a query that writes nothing
        // cannot pass.
        win::DWORD start = 9, end = 9;
        chatline.SendMessage(win::EM_GETSEL, win::WPARAM(&start), win::LPARAM(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 3u);
        // The answer is the command's own id when it can run now and 0 when it cannot.
        EXPECT_EQ(chatline.CanEditCommand(C::kCopyCommand), C::kCopyCommand);
        EXPECT_EQ(chatline.CanEditCommand(C::kClearAllCommand), C::kClearAllCommand);
        EXPECT_EQ(chatline.CanEditCommand(C::kSelectAllCommand), 0u) << "not one the chat input answers for";
        // The caret at the end leaves nothing selected: Cut is refused, while Paste needs only a
        // place to insert.
        chatline.SendMessage(win::EM_SETSEL, 3, 3);
        EXPECT_EQ(chatline.CanEditCommand(C::kCutCommand), 0u);
        EXPECT_EQ(chatline.CanEditCommand(C::kPasteCommand), C::kPasteCommand);
    });
}

TEST_F(ChatlineTest, LosingTheFocusTellsThePage)
{
    WithChatline([&](RecordingChatline&, ChatPage& page) {
        EXPECT_EQ(page.focusLosses, 0);
        // Moving the focus to the parent page is already a loss for the input, and it must be
        // reported exactly once.
        page.SetFocus();
        win::test::PumpPending();
        EXPECT_EQ(page.focusLosses, 1);
    });
}

} // namespace
