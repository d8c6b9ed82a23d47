// Private Room over the real application and place: at most one dialog, a name of at most 100
// bytes that never ends inside a character, and Go moving the place to the named room.

#include "client/community/dialogs/CPrivateRoomDlg.h"
#include "platform/controls/Controls.h"
#include "tests/client/community/DialogTestSupport.h"
#include "tests/client/core/CoreTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using community_test::ItemText;

// Works on the one dialog that CPrivateRoomDlg keeps behind its static functions. Make creates it,
// Open() hands it out or gives null when none is up, and End removes it. The tests put text into
// the name box, press a button, then look at the box, at the place's title and at the calls
// recorded in fakes. A reference from the fixture's Open holds only until a button closes the
// dialog.
class CPrivateRoomDlgTest : public coretest::CoreTest
{
protected:
    void TearDown() override
    {
        // The dialog is reached through statics rather than a fixture member, so it is ended here,
        // while the application it was made on still stands.
        CPrivateRoomDlg::End();
        CoreTest::TearDown();
    }

    CPrivateRoomDlg& Open()
    {
        EXPECT_TRUE(CPrivateRoomDlg::Make(*app));
        return *CPrivateRoomDlg::Open();
    }

    static void Press(CPrivateRoomDlg& dialog, int button)
    {
        // Sends the dialog the WM_COMMAND a clicked button would send, with the button's handle in
        // lParam.
        win::SendMessage(dialog.m_hWnd, win::WM_COMMAND, win::MAKEWPARAM(button, win::BN_CLICKED),
                         reinterpret_cast<win::LPARAM>(win::GetDlgItem(dialog.m_hWnd, button)));
    }
};

TEST_F(CPrivateRoomDlgTest, TheNameKeepsAHundredBytesWithTheCaretAtItsEnd)
{
    const std::string a98(98, 'a'), a99(99, 'a'), a100(100, 'a');
    struct Case
    {
        const char* what;
        std::string typed;
        std::string kept;
    };
    // The last two rows are 101 bytes long, and a plain cut at 100 would leave one byte of the
    // two-byte character or two of the three-byte one. The whole character goes instead, which
    // leaves 99 and 98 bytes.
    const Case cases[] = {
        {"a hundred stay", a100, a100},
        {"a 101st character goes", a100 + "b", a100},
        {"a two-byte 100th character goes whole", a99 + "\xC3\xA9", a99},
        {"a three-byte character across byte 100", a98 + "\xE2\x82\xAC", a98},
    };
    CPrivateRoomDlg& dialog = Open();
    EXPECT_EQ(
        ItemText(dialog.m_hWnd, CPrivateRoomDlg::kText),
        "To create or enter a private chat room, type the room name in the box below and click on the Go "
        "button.");
    const win::HWND edit = win::GetDlgItem(dialog.m_hWnd, CPrivateRoomDlg::kNameEdit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        win::SetWindowText(edit, c.typed.c_str());
        EXPECT_EQ(ItemText(dialog.m_hWnd, CPrivateRoomDlg::kNameEdit), c.kept);
        // The caret matters only where the dialog put a shortened text back. Equal start and end
        // mean a bare caret with nothing selected, so further typing would replace nothing.
        if (c.kept != c.typed) {
            win::DWORD start = 0, end = 0;
            win::SendMessage(edit, win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start),
                             reinterpret_cast<win::LPARAM>(&end));
            EXPECT_EQ(start, c.kept.size());
            EXPECT_EQ(end, c.kept.size());
        }
    }
}

TEST_F(CPrivateRoomDlgTest, GoMovesThePlaceToTheNamedRoomAndCancelOnlyCloses)
{
    struct Case
    {
        const char* what;
        int button;
        const char* title; // the place's title afterwards
        bool navigates;
    };
    const Case cases[] = {
        {"Go", win::IDOK, "Our Corner", true},
        {"Cancel", win::IDCANCEL, "Lobby", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The Go row leaves "Our Corner" behind, so the title is set back for each row; otherwise
        // Cancel could not be seen to leave it alone.
        Place().m_title = "Lobby";
        CPrivateRoomDlg& dialog = Open();
        // Taken before the press, because the dialog is not to be touched once a button has closed
        // it.
        const win::HWND window = dialog.m_hWnd;
        // A second command raises the open one.
        CPrivateRoomDlg::Raise();
        EXPECT_EQ(CPrivateRoomDlg::Open(), &dialog);
        dialog.SetDlgItemText(CPrivateRoomDlg::kNameEdit, "Our Corner");
        // Discards the calls recorded so far, so that the log read after the press starts with the
        // move itself.
        fakes.Take();
        Press(dialog, c.button);
        EXPECT_FALSE(win::IsWindow(window));
        EXPECT_EQ(CPrivateRoomDlg::Open(), nullptr);
        EXPECT_EQ(Place().m_title, c.title);
        // The place's own steps of a move come first.
        EXPECT_EQ(fakes.Take().rfind("RebuildPeople(0) | SetRoomTitle(\"\", 0)", 0) == 0, c.navigates);
    }
}

} // namespace
