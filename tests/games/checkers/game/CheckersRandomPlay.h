#pragma once
// A random player for the table tests: the member whose turn it is picks a piece that has a legal
// turn, sometimes puts it back, and moves it along a legal turn, one click at a time.

#include "tests/games/checkers/game/CheckersPlayTable.h"

#include <random>

namespace checkerstest {

// One click of the member whose turn it is; false when nobody may act.
inline bool RandomClick(Table& table, std::mt19937& random)
{
    for (const auto& member : table.Members()) {
        if (!member->play.IsOwnTurn())
            continue;
        const CheckersHand& hand = member->play.Hand();
        std::vector<CheckersTurn> turns = LegalCheckersTurns(member->Rules(), member->Side());
        if (hand.code != 0)
            std::erase_if(turns, [&](const CheckersTurn& t) {
                return t[0].fromRow != hand.row || t[0].fromColumn != hand.column;
            });
        if (turns.empty())
            return false;
        if (hand.code != 0 && !hand.sequence && random() % 8 == 0) {
            member->Click(hand.row, hand.column);
            return true;
        }
        const CheckersMove& step = turns[random() % turns.size()][0];
        if (hand.code == 0)
            member->Click(step.fromRow, step.fromColumn);
        else
            member->Click(step.toRow, step.toColumn);
        return true;
    }
    return false;
}

} // namespace checkerstest
