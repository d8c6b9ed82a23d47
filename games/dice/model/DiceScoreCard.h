#pragma once
// The table's score card: one column of 17 cells per player seat. Empty cells hold -1; the sums
// (rows 6 and 14) and the table's running total and best game (rows 15 and 16) are never empty
// except that a seat freed at a new game has empty rows 15 and 16.

#include "games/dice/model/DiceCodes.h"

#include <array>

class DiceScoreCard
{
public:
    DiceScoreCard();

    DiceColumn& Column(int seat) { return m_columns[seat]; }
    const DiceColumn& Column(int seat) const { return m_columns[seat]; }

    // The table opens: rows 15 and 16 start at 0 and a new game starts.
    void OpenTable();
    // A new game: every chosen row empties, rows 6 and 14 return to 0; rows 15 and 16 stay.
    void ResetGame();
    // A seat that starts over (a late member waits, a player left): its rows 6 and 14 to 16 to 0.
    void ResetColumn(int seat);
    // A seat whose member left by the time of a new game: no running total and no best.
    void ForgetTotals(int seat);
    // The chosen rows of the seat that hold a value.
    int Filled(int seat) const;

    bool operator==(const DiceScoreCard&) const = default;

private:
    std::array<DiceColumn, kDicePlayerSeats> m_columns{};
};
