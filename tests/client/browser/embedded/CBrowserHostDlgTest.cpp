// The browser's host dialog inside a frame: Enter and Escape, pressed with the focus in the
// dialog, leave it open with the frame.

#include "client/browser/embedded/CBrowserHostDlg.h"
#include "platform/framework/CWnd.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/client/community/DialogTestSupport.h"

#include <gtest/gtest.h>

namespace imtest {
namespace {

// Checks that neither the Enter and Escape keys nor the commands they stand for close the
// browser's host dialog. Key presses are pumped through IsDialogMessage, which turns them into
// IDOK and IDCANCEL; the same commands are then sent directly, so the dialog's handlers are tested
// with and without the keyboard path.
class CBrowserHostDlgTest : public community_test::ScreenTest
{
protected:
    win::test::Behaviour frameBehaviour{"frame"};
    win::fwtest::ResourceScope resources{
        win::fwtest::CompileModule("include \"" ZX_SOURCE_DIR "/resources/InstantMessages.zxr\"\n")};
};

TEST_F(CBrowserHostDlgTest, EnterAndEscapeLeaveItOpen)
{
    const win::HWND frame =
        win::test::Make(&frameBehaviour, win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, 0, 0, 400, 300);
    win::CWnd frameWnd;
    frameWnd.Attach(frame);
    auto* host = new CBrowserHostDlg(&frameWnd);
    ASSERT_TRUE(host->Create(CBrowserHostDlg::kTemplate, &frameWnd));
    const win::HWND hostWindow = host->m_hWnd;
    host->ShowWindow(win::SW_SHOW);
    win::SetFocus(hostWindow);
    for (win::UINT key : {win::VK_RETURN, win::VK_ESCAPE}) {
        win::present::HeadlessPresenter::KeyPress(key);
        win::MSG m;
        while (win::PeekMessage(&m, nullptr, 0, 0, win::PM_REMOVE)) {
            if (!win::IsDialogMessage(hostWindow, &m)) {
                win::TranslateMessage(&m);
                win::DispatchMessage(&m);
            }
        }
        EXPECT_TRUE(win::IsWindow(hostWindow)) << key;
        // Visibility is checked as well because ending a modeless dialog with EndDialog hides its
        // window without destroying it.
        EXPECT_TRUE(win::IsWindowVisible(hostWindow)) << key;
    }
    // The commands themselves, as a default button would send them.
    for (int command : {win::IDOK, win::IDCANCEL}) {
        win::SendMessage(hostWindow, win::WM_COMMAND, win::MAKEWPARAM(command, win::BN_CLICKED), 0);
        EXPECT_TRUE(win::IsWindow(hostWindow)) << command;
    }
    host->DestroyWindow();
    // The dialog object outlives its window and is deleted here. The frame is detached before it
    // is destroyed, so its wrapper no longer holds the handle.
    delete host;
    frameWnd.Detach();
    win::DestroyWindow(frame);
}

} // namespace
} // namespace imtest
