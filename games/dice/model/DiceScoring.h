#pragma once
// The value of a category for five dice, and how a chosen category goes into a column with the
// upper bonus and the extra five of a kind. Held dice count with their face.
//
//     bool bonus = false;
//     DiceScoreEvents events = CommitScore(column, kDiceRowSixes, {6, 6, 6, 6, 6}, bonus);

#include "games/dice/model/DiceCodes.h"

constexpr int32_t kDiceUpperBonusThreshold = 63;
constexpr int32_t kDiceUpperBonus = 35;
constexpr int32_t kDiceExtraFiveOfAKind = 100;

// The face a die shows, held or not (0 for a blank die).
constexpr int32_t DiceFace(int32_t value)
{
    return value < 0 ? -value : value;
}

// Cells arrive from other members as they come, so sums over them wrap instead of overflowing.
constexpr int32_t WrappingAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The rule's value of a choosable row for the dice; 0 for any other row.
int32_t RuleValue(int row, const DiceValues& dice);

// What the scoring earned beyond the cell, for the celebrations.
struct DiceScoreEvents
{
    int32_t value = 0;             // the plain rule value written into the cell
    bool upperBonus = false;       // 35 went into rows 6 and 14
    bool fiveOfAKind = false;      // 50 written into row 13
    bool extraFiveOfAKind = false; // 100 went into rows 13 and 14
};

// Writes the chosen row's value and the bonuses into the column; upperBonusAwarded is the
// column's own flag and is set when the bonus is given. The row must be choosable and empty.
DiceScoreEvents CommitScore(DiceColumn& column, int row, const DiceValues& dice, bool& upperBonusAwarded);

// Whether the column's upper bonus was given: row 6 holds more than its rows' sum.
bool HasUpperBonus(const DiceColumn& column);
