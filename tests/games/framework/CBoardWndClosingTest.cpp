/*
 * Checks how a board goes away while it is still in use. A right click, pumped through the queue,
 * reaches the recording game's popup handler, and two of the tests end the table from inside that
 * call. They tell apart three things that can end at different times: the game's pointer to its
 * board, the board's window and the C++ object counted by LiveBoards.
 */
#include "BoardTestKit.h"

#include "games/framework/CGameControl.h"

namespace {

using namespace boardtest;

using CBoardWndClosingTest = BoardTest;

void RightClick(POINT p)
{
    wm::InjectMouseMove(p);
    wm::InjectMouseButton(wm::MouseButton::Right, true, p);
    wm::InjectMouseButton(wm::MouseButton::Right, false, p);
    Pump();
}

TEST_F(CBoardWndClosingTest, ABoardClosedWhileTheMenuIsTrackedIgnoresEverythingAndGoesAfterTheMenu)
{
    CBoardWnd* board = MakeBoard(40, 30, 40, 30);
    const HWND w = board->GetSafeHwnd();
    game.onPopup = [&] {
        // TrackMenu holds a menu handle while these steps run, so DestroyBoard leaves board and
        // window in place; PopupMenuClosed at its end lets them go.
        game.TrackMenu([&] {
            // The host ends the game while the menu is open.
            game.DestroyBoard();
            EXPECT_EQ(game.Board(), board);
            EXPECT_TRUE(IsWindow(w));
            EXPECT_TRUE(game.IsClosing());
            game.log.clear();
            // Magenta put straight on the window, where the background is navy: a paint by the
            // closing board would wipe it out.
            HDC dc = GetDC(w);
            SetPixel(dc, 30, 20, RGB(255, 0, 255));
            ReleaseDC(w, dc);
            board->InvalidateBoard();
            board->UpdateWindow();
            board->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
            board->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
            board->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));
            board->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(6, 6));
            board->SendMessage(WM_TIMER, CBoardWnd::kAnimationTimer, 0);
            board->SendMessage(WM_SIZE, 0, MAKELPARAM(80, 60));
            // The recording game answers 7, so 0 shows that the message stopped at the board.
            EXPECT_EQ(board->SendMessage(CBoardWnd::MM_MCINOTIFY, 1, 2), 0);
            EXPECT_TRUE(game.log.empty());
            EXPECT_EQ(Pixel(w, 30, 20), RGB(255, 0, 255)) << "a closing board does not paint";
        });
    };
    RightClick({10, 10});
    EXPECT_EQ(game.Board(), nullptr);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(CBoardWnd::LiveBoards(), 0);
    EXPECT_FALSE(game.IsClosing());

    // The game object serves the next table with a live board.
    game.StartGame(nullptr, true);
    game.onPopup = nullptr;
    MakeBoard(40, 30, 40, 30);
    Click({10, 10});
    EXPECT_EQ(game.Clicks(), (std::vector<std::string>{"down 10,10", "up 10,10"}));
}

TEST_F(CBoardWndClosingTest, ADeletionAskedForInsideThePopupCallWaitsForTheHandler)
{
    CBoardWnd* board = MakeBoard(40, 30, 40, 30);
    const HWND w = board->GetSafeHwnd();
    game.onPopup = [&] {
        game.DestroyBoard();
        // No menu handle is held here, so the game lets go of its board at once, while the object
        // waits for the handler to return.
        EXPECT_EQ(game.Board(), nullptr);
        EXPECT_EQ(CBoardWnd::LiveBoards(), 1) << "still inside its handler";
    };
    RightClick({10, 10});
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(CBoardWnd::LiveBoards(), 0);
    // There is no "rup" note: the release goes no further once the popup call has ended the board.
    EXPECT_EQ(game.Clicks(), (std::vector<std::string>{"popup 10,10"}));
}

TEST_F(CBoardWndClosingTest, ABoardWhoseWindowTheHostDestroyedIsStillDeletedAndHoldsThePlugInTillThen)
{
    ASSERT_EQ(GameServerCanUnloadNow(), S_OK) << "nothing of the plug-in is alive yet";
    CBoardWnd* board = MakeBoard(40, 30, 40, 30);
    EXPECT_EQ(GameServerCanUnloadNow(), S_FALSE);
    DestroyWindow(m_host);
    // Cleared so that TearDown does not destroy the host a second time.
    m_host = nullptr;
    EXPECT_EQ(CBoardWnd::LiveBoards(), 1);
    EXPECT_EQ(GameServerCanUnloadNow(), S_FALSE) << "the object is still there";
    board->SafeDestroy();
    EXPECT_EQ(CBoardWnd::LiveBoards(), 0);
    EXPECT_EQ(game.Board(), nullptr);
    EXPECT_EQ(GameServerCanUnloadNow(), S_OK);
}

} // namespace
