// The chess popup menu: its enabling by role and phase and its check marks as tracked, its
// commands, and a table that ends while the menu is open.

#include "tests/games/chess/board/ChessThreeTable.h"

#include "games/framework/CToggleButton.h"

#include <functional>

namespace {

using namespace chesstable;
using namespace chesswire;

// What the open menu showed, and what runs while it is open, through the board's window procedure.
WNDPROC g_boardProc = nullptr;
std::function<void(HMENU)> g_whileOpen;

LRESULT WatchMenu(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITMENUPOPUP && g_whileOpen) {
        auto run = std::exchange(g_whileOpen, nullptr);
        run(reinterpret_cast<HMENU>(wParam));
    }
    if (message == WM_ENTERIDLE)
        EndMenu();
    return CallWindowProc(g_boardProc, hwnd, message, wParam, lParam);
}

void TrackMenu(Member& m, std::function<void(HMENU)> whileOpen)
{
    const HWND board = m.Board().GetSafeHwnd();
    g_whileOpen = std::move(whileOpen);
    g_boardProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(board, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchMenu)));
    m.Game().OnPopupMenu(100, 100);
    if (IsWindow(board))
        SetWindowLongPtr(board, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_boardProc));
    g_whileOpen = nullptr;
}

// "NDR" for the enabled New game, Draw and Resign items, "-" for a disabled one.
std::string Enabled(Member& m)
{
    std::string shown;
    TrackMenu(m, [&](HMENU menu) {
        for (auto [command, letter] :
             {std::pair{CChessGame::kNewGameMenu, 'N'}, std::pair{CChessGame::kDrawMenu, 'D'},
              std::pair{CChessGame::kResignMenu, 'R'}})
            shown += (GetMenuState(menu, UINT(command), MF_BYCOMMAND) & MF_GRAYED) ? '-' : letter;
    });
    return shown;
}

TEST_F(ChessPlay, TheMenuEnablesByRoleAndPhase)
{
    SeatThree();
    struct Phase
    {
        const char* name;
        std::function<void()> reach;
        const char* leader;
        const char* black;
        const char* observer;
    };
    const Phase phases[] = {
        {"before the first move", [] {}, "N--", "---", "---"},
        {"in progress", [this] { PlayMoves({"e2e4"}); }, "NDR", "-DR", "---"},
        {"over",
         [this] {
             Black().Game().OnBoardCommand(CChessGame::kResignCommand);
             table.Deliver();
         },
         "N--", "---", "---"},
    };
    for (const Phase& phase : phases) {
        phase.reach();
        EXPECT_EQ(Enabled(Leader()), phase.leader) << phase.name;
        EXPECT_EQ(Enabled(Black()), phase.black) << phase.name;
        EXPECT_EQ(Enabled(Observer()), phase.observer) << phase.name;
    }
}

TEST_F(ChessPlay, TheMenuChecksTheEffectsAndItsCommandsAct)
{
    SeatThree();
    std::string marks;
    auto readMarks = [&](HMENU menu) {
        marks.clear();
        for (int command : {CChessGame::kSoundMenu, CChessGame::kVisualMenu})
            marks += (GetMenuState(menu, UINT(command), MF_BYCOMMAND) & MF_CHECKED) ? 'x' : '-';
    };
    TrackMenu(Leader(), readMarks);
    EXPECT_EQ(marks, "xx");
    EXPECT_FALSE(Leader().Game().IsMenuOpen());
    // The options through the menu's commands; the board's toggles follow.
    CToggleButton* sound = Leader().Board().FindButton(CChessGame::kSoundCommand);
    const int soundState = sound->GetState();
    SendMessage(Leader().Board().GetSafeHwnd(), WM_COMMAND, CChessGame::kSoundMenu, 0);
    Pump();
    EXPECT_FALSE(Leader().Game().SoundEffects());
    EXPECT_NE(sound->GetState(), soundState);
    SendMessage(Leader().Board().GetSafeHwnd(), WM_COMMAND, CChessGame::kVisualMenu, 0);
    Pump();
    EXPECT_FALSE(Leader().Game().VisualEffects());
    TrackMenu(Leader(), readMarks);
    EXPECT_EQ(marks, "--");
    // Clock opens the dialog, About the About box, Draw and Resign act in play, Exit leaves.
    SendMessage(Leader().Board().GetSafeHwnd(), WM_COMMAND, CChessGame::kClockMenu, 0);
    Pump();
    EXPECT_TRUE(DialogOpen(Leader(), CChessGame::kClockDialog));
    PlayMoves({"e2e4"});
    table.TakeSent();
    SendMessage(Black().Board().GetSafeHwnd(), WM_COMMAND, CChessGame::kDrawMenu, 0);
    EXPECT_EQ(OfType(table.TakeSent(), DrawOffer).size(), 1u);
    table.Deliver();
    SendMessage(Black().Board().GetSafeHwnd(), WM_COMMAND, CChessGame::kResignMenu, 0);
    EXPECT_EQ(OfType(table.TakeSent(), Resign).size(), 1u);
    table.Deliver();
    SendMessage(Black().Board().GetSafeHwnd(), WM_COMMAND, CChessGame::kNewGameMenu, 0);
    EXPECT_TRUE(DialogOpen(Black(), CChessGame::kRestartDialog));
    SendMessage(Black().Board().GetSafeHwnd(), WM_COMMAND, CChessGame::kExitMenu, 0);
    EXPECT_EQ(std::count(Black().hostLog.begin(), Black().hostLog.end(), "LeaveGroup"), 1);
    SendMessage(Black().Board().GetSafeHwnd(), WM_COMMAND, CChessGame::kAboutMenu, 0);
    Pump();
    EXPECT_TRUE(Black().Game().AboutBox());
}

// The table ends while the menu is tracked (the host delivers inside the menu's loop): the board
// stays, closing, until the menu returns, and goes then.
TEST_F(ChessPlay, TheTableEndingWhileTheMenuIsOpenClosesTheBoardAfterIt)
{
    SeatThree();
    const HWND board = Black().Board().GetSafeHwnd();
    bool aliveInside = false;
    TrackMenu(Black(), [&](HMENU) {
        Black().Group().EndGame();
        aliveInside = IsWindow(board) && Black().Game().IsClosing();
    });
    EXPECT_TRUE(aliveInside);
    EXPECT_FALSE(IsWindow(board));
    EXPECT_EQ(Black().Game().Board(), nullptr);
}

} // namespace
