// Find over its parent: Find Next hands the parent a copy of the text that outlives the dialog,
// with the match-case flag; Cancel tells the parent with 0, 0 and the window goes.

#include "client/community/dialogs/CFindDlg.h"
#include "platform/controls/Controls.h"
#include "tests/client/community/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks what a modeless find window tells its parent, with a plain test window as that parent.
// Its handler turns each of the two messages into a line of text in received, which the tests
// compare as a whole, order included. A test makes the dialog on the parent, presses buttons, and
// pumps the queue before looking, because the messages are handled only then.
class CFindDlgTest : public community_test::SmallDialogTest
{
protected:
    void SetUp() override
    {
        SmallDialogTest::SetUp();
        owner.on = [this](win::HWND, win::UINT m, win::WPARAM w, win::LPARAM l, bool& handled) {
            if (m == CFindDlg::kWmFindNext) {
                // The receiver takes over the string behind l, and the unique_ptr frees it at the
                // end of this block. Each message's text is therefore taken once.
                std::unique_ptr<std::string> text = CFindDlg::TakeFindText(l);
                received.push_back("next " + std::to_string(w) + " " + (text ? *text : "(none)"));
                handled = true;
            } else if (m == CFindDlg::kWmFindClosed) {
                received.push_back("closed " + std::to_string(w) + " " + std::to_string(l));
                handled = true;
            }
            return win::LRESULT(0);
        };
        parent.Attach(win::test::Make(&owner, win::WS_OVERLAPPEDWINDOW, 0, 0, 300, 200));
    }
    void TearDown() override
    {
        // The dialog goes before the parent it was made on, and both go before the base fixture is
        // torn down.
        dialog.reset();
        parent.DestroyWindow();
        SmallDialogTest::TearDown();
    }

    static void Press(CFindDlg& find, int button)
    {
        // BM_CLICK goes to the button itself, which then notifies the dialog as it would after a
        // mouse click.
        win::SendMessage(win::GetDlgItem(find.m_hWnd, button), win::BM_CLICK, 0, 0);
    }

    win::test::Behaviour owner{"owner"};
    win::CWnd parent;
    std::unique_ptr<CFindDlg> dialog = std::make_unique<CFindDlg>();
    std::vector<std::string> received;
};

TEST_F(CFindDlgTest, FindNextHandsOnACopyThatOutlivesTheDialog)
{
    ASSERT_TRUE(dialog->Make(&parent, "Find a Place"));
    char caption[64] = {};
    win::GetWindowText(dialog->m_hWnd, caption, int(sizeof caption));
    EXPECT_STREQ(caption, "Find a Place");
    dialog->SetDlgItemText(CFindDlg::kTextEdit, "Lobby");
    dialog->CheckDlgButton(CFindDlg::kMatchCase, 1);
    Press(*dialog, CFindDlg::kFindNext);
    // Text and flag change while the first message is still waiting. It must arrive as "next 1
    // Lobby" all the same, so both have to be fixed at the moment of the press.
    dialog->SetDlgItemText(CFindDlg::kTextEdit, "lounge");
    dialog->CheckDlgButton(CFindDlg::kMatchCase, 0);
    Press(*dialog, CFindDlg::kFindNext);
    // The parent handles the two after the dialog has gone.
    dialog.reset();
    win::test::Pump();
    EXPECT_EQ(received, (std::vector<std::string>{"next 1 Lobby", "next 0 lounge"}));
}

TEST_F(CFindDlgTest, CancelTellsTheParentAndEndsTheWindow)
{
    ASSERT_TRUE(dialog->Make(&parent));
    // The handle is kept because m_hWnd is no use for the check once the window has ended.
    const win::HWND window = dialog->m_hWnd;
    Press(*dialog, win::IDCANCEL);
    win::test::Pump();
    EXPECT_FALSE(win::IsWindow(window));
    EXPECT_EQ(received, std::vector<std::string>{"closed 0 0"});
}

} // namespace
