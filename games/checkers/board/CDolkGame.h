#pragma once
// The checkers plug-in's game object: the checkers game with its board. It builds the board when
// a table opens (from White's side at host seat 2), passes the board's clicks, ticks and sprite
// ends on, runs the popup menu 129 and the board buttons' commands, places the two players'
// avatars beside the board and hands the draw proposal's answer to the play.

#include "games/checkers/board/CCheckersBoard.h"
#include "games/checkers/game/CCheckersGame.h"

class CGameModuleContext;

class CDolkGame final : public CCheckersGame
{
public:
    // The menu's and buttons' commands besides the board's own.
    static constexpr int kMenu = 129;
    static constexpr int kNewGameCommand = 32777;
    static constexpr int kExitCommand = 57665;
    static constexpr int kRulesCommand = 187;
    static constexpr int kAboutCommand = 57664;

    explicit CDolkGame(CGameModuleContext& context);

    CCheckersBoard& BoardView() { return m_board; }
    // A menu or board command; fromButton: the board's button already shows the change.
    void RunCommand(int command, bool fromButton);

    void StartGame(CGameGroup* group, bool isLeader) override;
    // A player who sits down after the table opened gets his avatar beside the board too.
    void MemberJoined(int32_t memberId, int32_t seat) override;
    void EndGame() override;
    void OnLButtonDown(int x, int y) override;
    void OnBoardCommand(int command) override;
    void OnPopupMenu(int x, int y) override;
    // The board's 80 ms timer steps the sprites, which then call OnTick.
    void OnTimer() override;
    void OnTick() override;
    void OnSize() override;
    void OnAnimationDone(int tag, const uint8_t* data, uint32_t length) override;
    void OnDialogResult(int id, int result) override;
    win::BOOL OnCmdMsg(win::UINT id, int code, void* extra, win::AFX_CMDHANDLERINFO* info) override;

private:
    void PlaceAvatars();

    CCheckersBoard m_board;
};
