#pragma once
// What the checkers play shows: the board reads the cells from the play's rules whenever it is
// told something changed; sounds, dialogs and notices go through here.

#include "games/checkers/model/CheckersCodes.h"
#include "games/checkers/model/CheckersMove.h"

#include <string>

class ICheckersPlayView
{
public:
    virtual ~ICheckersPlayView() = default;
    virtual void PlaySound(const char* name) = 0;
    // Stops a playing sound (a new game).
    virtual void StopSound() = 0;
    // A message dialog by id; an open one of the same id is closed first.
    virtual void ShowDialog(int id) = 0;
    virtual void CloseDialog(int id) = 0;
    virtual void ShowRulesDialog(const CheckersOptions& options, bool editable) = 0;
    virtual void ShowNotice(const std::string& text) = 0;
    // The whole board again: a new game or a state from the leader.
    virtual void BoardReset() = 0;
    // A square's cell changed (a pick or a put-down).
    virtual void SquareChanged(int row, int column) = 0;
    // A move applied to the board; animated for a received move when visual effects are on. The
    // end of a game that a move brings comes after it (GameEnded), after its animation.
    virtual void MoveShown(const CheckersMove& move, bool received) = 0;
    virtual void TurnChanged() = 0;
    virtual void DrawAndResignUsable(bool usable) = 0;
    // With fanfare the victory sound and the sparkle follow.
    virtual void GameEnded(bool fanfare) = 0;
};
