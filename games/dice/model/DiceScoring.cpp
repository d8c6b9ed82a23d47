/*
 * Works out what five dice are worth in a row and books it into a column. The dice are tallied by
 * face, and the row rules read only that tally. Committing gathers the value and any bonuses into
 * one amount for the sums; the caller keeps the upper bonus flag between calls.
 */
#include "games/dice/model/DiceScoring.h"

#include <algorithm>
#include <cstdint>

namespace {

struct FaceCounts
{
    std::array<int, 7> count{}; // by face; index 0 counts blank dice
    int32_t sum = 0;

    explicit FaceCounts(const DiceValues& dice)
    {
        for (int32_t die : dice) {
            const int32_t face = DiceFace(die);
            if (face > 6)
                continue;
            ++count[face];
            sum += face;
        }
    }
    // Starts at face 1, so blank dice never make a kind: five blanks give 0 here, not 5.
    int Most() const { return *std::max_element(count.begin() + 1, count.end()); }
    bool Has(int face) const { return count[face] > 0; }
    bool Run(int from, int length) const
    {
        for (int face = from; face < from + length; ++face)
            if (!Has(face))
                return false;
        return true;
    }
    bool HasExactly(int n) const { return std::find(count.begin() + 1, count.end(), n) != count.end(); }
};

} // namespace

int32_t RuleValue(int row, const DiceValues& dice)
{
    const FaceCounts faces(dice);
    if (row >= kDiceRowOnes && row <= kDiceRowSixes)
        return faces.count[row + 1] * (row + 1);
    switch (row) {
    case kDiceRowThreeOfAKind:
        return faces.Most() >= 3 ? faces.sum : 0;
    case kDiceRowFourOfAKind:
        return faces.Most() >= 4 ? faces.sum : 0;
    case kDiceRowFullHouse:
        // Five alike has a count of 5, neither 3 nor 2, so it needs its own test to earn the 25.
        return (faces.HasExactly(3) && faces.HasExactly(2)) || faces.Most() == 5 ? 25 : 0;
    case kDiceRowSmallStraight:
        return faces.Run(1, 4) || faces.Run(2, 4) || faces.Run(3, 4) ? 30 : 0;
    case kDiceRowLargeStraight:
        return faces.Run(1, 5) || faces.Run(2, 5) ? 40 : 0;
    case kDiceRowChance:
        return faces.sum;
    case kDiceRowFiveOfAKind:
        return faces.Most() == 5 ? 50 : 0;
    default:
        return 0;
    }
}

DiceScoreEvents CommitScore(DiceColumn& column, int row, const DiceValues& dice, bool& upperBonusAwarded)
{
    DiceScoreEvents events;
    events.value = RuleValue(row, dice);
    int32_t total = events.value;
    column[row] = events.value;
    const bool upper = row >= kDiceRowOnes && row <= kDiceRowSixes;
    // With row 6 at 57, a value of 6 reaches 63: the amount becomes 41 and row 6 ends at 98. The
    // sum is taken in 64 bits because received cells may be huge.
    if (upper && !upperBonusAwarded &&
        int64_t{column[kDiceRowUpperTotal]} + total >= kDiceUpperBonusThreshold) {
        total += kDiceUpperBonus;
        upperBonusAwarded = true;
        events.upperBonus = true;
    }
    if (upper)
        column[kDiceRowUpperTotal] = WrappingAdd(column[kDiceRowUpperTotal], total);
    events.fiveOfAKind = row == kDiceRowFiveOfAKind && events.value == 50;
    // Comes after the row 6 update, which must not get the 100. Five 6s put in the sixes after a
    // 50 in row 13 make that row 150 and, without an upper bonus, add 130 to row 14.
    if (row != kDiceRowFiveOfAKind && column[kDiceRowFiveOfAKind] > 0 && FaceCounts(dice).Most() == 5) {
        column[kDiceRowFiveOfAKind] = WrappingAdd(column[kDiceRowFiveOfAKind], kDiceExtraFiveOfAKind);
        total += kDiceExtraFiveOfAKind;
        events.extraFiveOfAKind = true;
    }
    column[kDiceRowGameTotal] = WrappingAdd(column[kDiceRowGameTotal], total);
    return events;
}

bool HasUpperBonus(const DiceColumn& column)
{
    int64_t sum = 0;
    for (int row = kDiceRowOnes; row <= kDiceRowSixes; ++row)
        if (column[row] != kDiceEmptyCell)
            sum += column[row];
    // With the bonus, upper cells summing to 63 stand beside 98 in row 6; without it the two are
    // equal.
    return column[kDiceRowUpperTotal] > sum;
}
