#pragma once
// Two members' controls at one table, white's (seat 1) and black's (seat 2), each with its own
// model; a move is played as the members play it: the mover lifts the piece (the other control
// sees it lifted too), applies the move without display for the check flag and again with
// display, the other control applies the move record, then the promotion's new piece is placed
// on both.

#include "games/chess/model/CChessModel.h"
#include "games/chess/perft/ChessLegalMoves.h"

#include <string_view>
#include <vector>

class ChessTwoControls
{
public:
    explicit ChessTwoControls(IChessBoardDisplay* display);

    // Both controls set up from the text; false when it is not a position.
    bool Load(std::string_view fen);
    void SetInitialPosition();

    ChessSide ToMove() const { return m_toMove; }
    CChessModel& Control(ChessSide side) { return side == ChessSide::White ? m_white : m_black; }
    const CChessModel& Control(ChessSide side) const { return side == ChessSide::White ? m_white : m_black; }

    // The mover's legal moves, found in its own control with each piece lifted.
    std::vector<ChessListedMove> LegalMoves();
    // Plays a listed move; the check flag the mover sends (after the promotion for a promotion).
    bool Play(const ChessListedMove& listed);
    // The checked player's answer to a check flag: its control finds no legal move.
    bool IsMated();

private:
    CChessModel m_white;
    CChessModel m_black;
    ChessSide m_toMove = ChessSide::White;
};
