/*
 * Checks the modeless dialogs a game opens over its board: the message dialog, the about box and
 * the notice. They are worked by injected clicks and keys, or by closing the window directly, and
 * the tests then look at what the game was told and whether it still holds the dialog. A dialog's
 * object goes with its window, so the tests take the window handle beforehand and use that
 * afterwards.
 */
#include "BoardTestKit.h"

#include "games/framework/CGameAboutDlg.h"
#include "games/framework/CGameMessageDlg.h"
#include "platform/base/Trace.h"
#include "platform/controls/Dialogs.h"

namespace {

using namespace boardtest;

class CGameDialogsTest : public BoardTest
{
protected:
    // The result is in screen coordinates, which the injected mouse events take.
    static POINT CentreOf(HWND dialog, int control)
    {
        RECT r;
        GetWindowRect(GetDlgItem(dialog, control), &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // The program's loop with a modeless dialog's keyboard interface.
    static void PumpWithDialog(HWND dialog)
    {
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            // A message handled in this loop may destroy the dialog, hence the check at each turn.
            // What IsDialogMessage has handled must not be dispatched a second time.
            if (IsWindow(dialog) && IsDialogMessage(dialog, &m))
                continue;
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
};

TEST_F(CGameDialogsTest, AMessageDialogReportsItsButtonThenItsEnd)
{
    struct Case
    {
        int button;
        std::vector<std::string> reports;
    };
    const Case cases[] = {{IDOK, {"result 203 1", "closed 203"}}, {IDCANCEL, {"result 203 0", "closed 203"}}};
    CBoardWnd* board = MakeBoard(200, 100, 200, 100);
    for (const Case& c : cases) {
        auto* dialog = new CGameMessageDlg(203, board);
        dialog->SetGame(&game);
        ASSERT_TRUE(dialog->Create());
        const HWND window = dialog->GetSafeHwnd();
        Pump();
        Click(CentreOf(window, c.button));
        EXPECT_FALSE(IsWindow(window)) << "the object went with its window (the sanitizer build sees a leak)";
        // Both lines come from one click, in this order: the answer, 1 for OK and 0 for Cancel,
        // then the closing.
        EXPECT_EQ(game.log, c.reports);
        game.log.clear();
    }
}

TEST_F(CGameDialogsTest, OneAboutBoxAtATimeAndAnotherAfterItClosedAnyWay)
{
    enum How { OkButton, Escape, CloseBox, Destroyed };
    CBoardWnd* board = MakeBoard(200, 100, 200, 100);
    for (How how : {OkButton, Escape, CloseBox, Destroyed}) {
        SCOPED_TRACE(how);
        ASSERT_TRUE(CGameAboutDlg::Open(game, board));
        CGameAboutDlg* box = game.AboutBox();
        ASSERT_NE(box, nullptr);
        const HWND window = box->GetSafeHwnd();
        // Opening again reports success although no second box is made.
        ASSERT_TRUE(CGameAboutDlg::Open(game, board));
        EXPECT_EQ(game.AboutBox(), box) << "a second command makes none";
        PumpWithDialog(window);
        switch (how) {
        case OkButton: Click(CentreOf(window, IDOK)); break;
        case Escape:
            // Keys go to the window with the focus, and it is IsDialogMessage that turns Escape
            // into a cancel, so the keys are left for PumpWithDialog below and not for Pump.
            SetFocus(GetDlgItem(window, IDOK));
            wm::InjectKey(VK_ESCAPE, true);
            wm::InjectKey(VK_ESCAPE, false);
            break;
        case CloseBox: SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0); break;
        case Destroyed: DestroyWindow(window); break;
        }
        PumpWithDialog(window);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(game.AboutBox(), nullptr);
    }
    ASSERT_TRUE(CGameAboutDlg::Open(game, board));
    EXPECT_NE(game.AboutBox(), nullptr);
}

TEST_F(CGameDialogsTest, ANoticeShowsItsTextOnceWhileItIsOpen)
{
    std::vector<std::string> traced;
    // The notices' own lines; the board says where it stands on the screen too.
    trace::SetCallback([&](std::string_view t) {
        if (!t.starts_with("game board:"))
            traced.emplace_back(t);
    });
    MakeBoard(200, 100, 200, 100);
    game.ShowNotice("Invalid game message !");
    ASSERT_EQ(game.OpenNotices().size(), 1u);
    const HWND notice = game.OpenNotices().begin()->second->GetSafeHwnd();
    char text[64] = {};
    GetDlgItemText(notice, CGameMessageDlg::kNoticeText, text, sizeof text);
    EXPECT_STREQ(text, "Invalid game message !");
    // The same text keeps to one notice while that is open and leaves a trace line instead; a
    // different text, further down, gets a notice of its own.
    game.ShowNotice("Invalid game message !");
    EXPECT_EQ(game.OpenNotices().size(), 1u);
    EXPECT_EQ(traced, std::vector<std::string>{"notice already open: Invalid game message !"});
    Pump();
    Click(CentreOf(notice, IDOK));
    EXPECT_FALSE(IsWindow(notice));
    EXPECT_TRUE(game.OpenNotices().empty());
    game.ShowNotice("Invalid game message !");
    game.ShowNotice("Another");
    EXPECT_EQ(game.OpenNotices().size(), 2u);
    // The callback refers to the local vector, so it has to be taken off before the test returns.
    trace::SetNone();
}

} // namespace
