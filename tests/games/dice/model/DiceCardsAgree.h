#pragma once
// Whether a member holds the leader's card. Only the leader knows which seats lost their member,
// so the totals it empties for them at a new game reach the others with the game's end; those
// two cells of free seats are left out.

#include "games/dice/model/CDiceTable.h"

#include <gtest/gtest.h>

#include <string>

inline ::testing::AssertionResult CardsAgree(const CDiceTable& member, const CDiceTable& leader)
{
    if (member.Card() == leader.Card())
        return ::testing::AssertionSuccess();
    for (int seat = 0; seat < kDicePlayerSeats; ++seat) {
        DiceColumn column = member.Card().Column(seat);
        const DiceColumn& expected = leader.Card().Column(seat);
        if (leader.SeatState(seat) == kDiceSeatFree && leader.SeatMember(seat) == 0) {
            column[kDiceRowRunningTotal] = expected[kDiceRowRunningTotal];
            column[kDiceRowBestGame] = expected[kDiceRowBestGame];
        }
        for (int row = 0; row < kDiceRows; ++row)
            if (column[row] != expected[row])
                return ::testing::AssertionFailure()
                       << "seat " << seat << " row " << row << ": " << column[row] << " at the member, "
                       << expected[row] << " at the leader";
    }
    return ::testing::AssertionSuccess();
}
