#pragma once
// Every legal turn of a side: a plain move, or a whole capture sequence as the move records its
// jumps carry (end 1 on all but the last). A sequence stops where a man is crowned. Perft counts
// each sequence once per path, as the published counts of the game do.

#include "games/checkers/model/CCheckersRules.h"

#include <cstdint>
#include <vector>

using CheckersTurn = std::vector<CheckersMove>;

std::vector<CheckersTurn> LegalCheckersTurns(const CCheckersRules& rules, CheckersSide side);
// Applies every jump of a turn.
void ApplyCheckersTurn(CCheckersRules& rules, const CheckersTurn& turn);
// Leaves after `depth` turns, sides alternating from `side`.
uint64_t CheckersPerft(const CCheckersRules& rules, CheckersSide side, int depth);
