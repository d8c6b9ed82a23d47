#pragma once
// The legal moves of a side as its player finds them: a piece of the side, a target that
// CanMove allows and LeavesKingInCheck does not refuse; a pawn reaching its last row is listed
// once for each of the four promotion choices.

#include "games/chess/model/CChessModel.h"

#include <string>
#include <vector>

struct ChessListedMove
{
    ChessMove move;
    int promotion = 0; // a ChessPromotionChoice, 0 for none

    // "e7e8q" as engines name moves.
    std::string Name() const;
};

// lift: each piece is lifted while its targets are asked and put back after, as a player's
// clicks do (the rules then see the lifted piece's negative code).
std::vector<ChessListedMove> ListLegalMoves(CChessModel& model, ChessSide side, bool lift);

bool ReachesLastRow(int32_t piece, int toRow);
