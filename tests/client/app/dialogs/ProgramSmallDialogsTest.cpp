// The small dialogs as the program opens them: the About and Open Location commands, the Private
// Room command with shutdown's end of it, and the staff's Warning and Duration dialogs of the
// avatar menus handing back what the member typed.

#include "tests/client/app/ProgramChatWindowKit.h"

#include "client/app/avatarsites/ProgramAvatarCommandSite.h"
#include "client/community/dialogs/CAboutDlg.h"
#include "client/community/dialogs/CDurationDlg.h"
#include "client/community/dialogs/COpenLocationDlg.h"
#include "client/community/dialogs/CPrivateRoomDlg.h"
#include "client/community/dialogs/CWarningDlg.h"
#include "client/core/commands/CommandIds.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ListControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs real menu commands and staff dialogs against the program's test window and checks what
// comes back. A modal dialog would otherwise wait for a person, so each test first installs a
// script that fills the controls and clicks a button, and only then issues the command or call.
// The Private Room dialog needs no script, since it stays open after its command returns and is
// reached through a static accessor.
class ProgramSmallDialogsTest : public programtest::ProgramChatWindowTest
{
protected:
    void SetUp() override
    {
        ProgramChatWindowTest::SetUp();
        app->m_running = 1;
    }
    void TearDown() override
    {
        // The scripts capture locals of the test body by reference, and those are gone by now, so
        // the script is dropped before anything else is torn down.
        win::SetDialogScript(nullptr);
        // Runs after every test, including those that never opened the dialog or have already
        // ended it.
        CPrivateRoomDlg::End();
        ProgramChatWindowTest::TearDown();
    }

    // Every modal dialog shown meets the script.
    void Script(const std::function<void(const win::DialogShown&)>& act) { win::SetDialogScript(act); }

    static std::string Text(win::HWND dialog, int id)
    {
        // Zero-filled, so a control that yields no text gives an empty string; longer texts are
        // cut at 599 characters.
        char text[600] = {};
        win::GetDlgItemText(dialog, id, text, int(sizeof text));
        return text;
    }
};

TEST_F(ProgramSmallDialogsTest, AboutShowsTheResourceLibrarysVersion)
{
    // The checks inside the script run only if a dialog appears; the count makes the test fail
    // when none does.
    int shown = 0;
    Script([&](const win::DialogShown& dialog) {
        ++shown;
        EXPECT_EQ(Text(dialog.dialog, CAboutDlg::kVersionText), "Pomerly Version 1.2 WEX");
        dialog.click(win::IDOK);
    });
    RunCommand(kCmdAbout);
    EXPECT_EQ(shown, 1);
}

TEST_F(ProgramSmallDialogsTest, OpenLocationOpensTheTypedAddressOnlyOnOpen)
{
    for (const int button : {win::IDOK, win::IDCANCEL}) {
        SCOPED_TRACE(button);
        Script([&](const win::DialogShown& dialog) {
            dialog.setText(COpenLocationDlg::kLocationEdit, "http://rooms.example/typed.htm");
            dialog.click(button);
        });
        // Empties the call log, so the address opened in the OK pass cannot be found again in the
        // Cancel pass.
        fakes.Take();
        RunCommand(kCmdOpenLocation);
        EXPECT_EQ(fakes.Take().find("http://rooms.example/typed.htm") != std::string::npos,
                  button == win::IDOK);
    }
}

TEST_F(ProgramSmallDialogsTest, PrivateRoomOpensOnceAndShutdownEndsIt)
{
    RunCommand(kCmdPrivateRoom);
    CPrivateRoomDlg* dialog = CPrivateRoomDlg::Open();
    ASSERT_NE(dialog, nullptr);
    // Copied while the dialog still exists, because the last check needs the handle after the
    // object has ended.
    const win::HWND window = dialog->m_hWnd;
    RunCommand(kCmdPrivateRoom);
    EXPECT_EQ(CPrivateRoomDlg::Open(), dialog);
    ProgramStartupWindows(chat, roomApp, *app).End(StartupObject::PrivateRoomDialog);
    EXPECT_EQ(CPrivateRoomDlg::Open(), nullptr);
    EXPECT_FALSE(win::IsWindow(window));
}

TEST_F(ProgramSmallDialogsTest, TheStaffsDialogsHandBackWhatWasTyped)
{
    ProgramAvatarCommandSite site(*app, nullptr, nullptr);
    Script([](const win::DialogShown& dialog) {
        dialog.setText(CWarningDlg::kTextEdit, "Mind your language.");
        dialog.click(win::IDOK);
    });
    std::string text;
    EXPECT_TRUE(site.RunWarningDialog(text));
    EXPECT_EQ(text, "Mind your language.");

    Script([](const win::DialogShown& dialog) {
        const win::HWND list = win::GetDlgItem(dialog.dialog, CDurationDlg::kDurationList);
        win::SendMessage(list, win::LB_SETCURSEL, CDurationDlg::kOtherIndex, 0);
        // LB_SETCURSEL sends no LBN_SELCHANGE to the parent, so the script delivers the
        // notification itself, as a user's click would: control id in the low word, code in the
        // high word.
        win::SendMessage(dialog.dialog, win::WM_COMMAND,
                         win::MAKEWPARAM(CDurationDlg::kDurationList, win::LBN_SELCHANGE),
                         reinterpret_cast<win::LPARAM>(list));
        dialog.setText(CDurationDlg::kOtherEdit, "90");
        dialog.setText(CDurationDlg::kCommentEdit, "flooding");
        dialog.click(win::IDOK);
    });
    // Starts at 0, so the 90 checked below can only come from the typed text.
    uint32_t duration = 0;
    std::string comment;
    EXPECT_TRUE(site.RunDurationDialog(CDurationDlg::kGag, false, duration, comment));
    EXPECT_EQ(duration, 90u);
    EXPECT_EQ(comment, "flooding");

    Script([](const win::DialogShown& dialog) { dialog.click(win::IDCANCEL); });
    EXPECT_FALSE(site.RunDurationDialog(CDurationDlg::kEject, true, duration, comment));
}

} // namespace
