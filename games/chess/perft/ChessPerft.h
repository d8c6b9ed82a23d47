#pragma once
// Perft: the number of move sequences of a given depth, with the checks and mates among the
// last moves, counted as the members' two controls play them, or by one model that asks for the
// side to move.

#include "games/chess/model/CChessModel.h"
#include "games/chess/perft/ChessTwoControls.h"

#include <cstdint>
#include <map>
#include <string>

struct ChessPerftCount
{
    uint64_t nodes = 0;
    uint64_t checks = 0;
    uint64_t mates = 0;
};

ChessPerftCount PerftTwoControls(const ChessTwoControls& game, int depth);
// Per first move (by its engine name), the count of sequences of depth - 1 after it.
std::map<std::string, uint64_t> DivideTwoControls(const ChessTwoControls& game, int depth);
uint64_t PerftOneModel(const CChessModel& model, ChessSide toMove, int depth);
