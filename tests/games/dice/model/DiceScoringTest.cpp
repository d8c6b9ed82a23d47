/*
 * Checks the scoring rules on a single column, first by chosen moves and then exhaustively.
 * CommitScore changes the column, its totals and a bonus flag that the caller carries from move to
 * move, while RuleValue only says what dice are worth in a row. The exhaustive tests use RuleValue
 * alone: one counts how often each row scores over all ordered rolls, the other checks relations
 * that must hold for any order and any held dice.
 */
#include "games/dice/model/DiceScoreCard.h"
#include "games/dice/model/DiceScoring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// Takes the starting values from a new card instead of writing them here. The cases rely on an
// unplayed row 13 being -1 and the totals starting at 0.
DiceColumn FreshColumn()
{
    DiceScoreCard card;
    return card.Column(0);
}

// Scores each (row, dice) in turn into one fresh column.
DiceColumn Play(std::initializer_list<std::pair<int, DiceValues>> moves, bool& bonus)
{
    DiceColumn column = FreshColumn();
    for (const auto& [row, dice] : moves)
        CommitScore(column, row, dice, bonus);
    return column;
}

// Replays the earlier moves of a case, then measures only what the last move changes.
TEST(DiceScoringTest, CategoriesAndBonusesOfTheRules)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, DiceValues>> before;
        int row;
        DiceValues dice;
        int32_t cell, upperTotal, fiveOfAKind, totalGrowth;
    };
    // A second five of a kind after a 50 adds 100 to row 13 and to the game total: the cell
    // becomes 150, and the total grows by 10 + 100 = 110. For the upper bonus, 3 + 6 + 9 + 12 + 15
    // = 45, and 18 more makes exactly 63, which earns 35. In the last case 30 + 25 + 12 = 67 has
    // already earned it, so the final move adds just its 9.
    const Case cases[] = {
        {"five sixes as Sixes, row 13 empty", {}, kDiceRowSixes, {6, 6, 6, 6, 6}, 30, 30, -1, 30},
        {"five twos as Twos after a 50",
         {{kDiceRowFiveOfAKind, {4, 4, 4, 4, 4}}},
         1,
         {2, 2, 2, 2, 2},
         10,
         10,
         150,
         110},
        {"five of a kind as full house", {}, kDiceRowFullHouse, {3, 3, 3, 3, 3}, 25, 0, -1, 25},
        {"five of a kind as small straight", {}, kDiceRowSmallStraight, {3, 3, 3, 3, 3}, 0, 0, -1, 0},
        {"five of a kind as large straight", {}, kDiceRowLargeStraight, {3, 3, 3, 3, 3}, 0, 0, -1, 0},
        {"1-2-3-4-6 small", {}, kDiceRowSmallStraight, {1, 2, 3, 4, 6}, 30, 0, -1, 30},
        {"1-2-3-4-6 large", {}, kDiceRowLargeStraight, {1, 2, 3, 4, 6}, 0, 0, -1, 0},
        {"2-3-4-5-6 small", {}, kDiceRowSmallStraight, {6, 2, 5, 3, 4}, 30, 0, -1, 30},
        {"2-3-4-5-6 large", {}, kDiceRowLargeStraight, {2, 3, 4, 5, 6}, 40, 0, -1, 40},
        {"held dice count with their face", {}, kDiceRowChance, {-6, 5, -1, 1, 2}, 15, 0, -1, 15},
        {"a full house 3+2", {}, kDiceRowFullHouse, {2, 5, 2, 5, 2}, 25, 0, -1, 25},
        {"four of a kind is no full house", {}, kDiceRowFullHouse, {2, 2, 2, 2, 5}, 0, 0, -1, 0},
        {"the last upper row reaches 63: bonus in rows 6 and 14 only",
         {{0, {1, 1, 1, 2, 2}},
          {1, {2, 2, 2, 3, 3}},
          {2, {3, 3, 3, 1, 1}},
          {3, {4, 4, 4, 1, 1}},
          {4, {5, 5, 5, 1, 1}}},
         kDiceRowSixes,
         {6, 6, 6, 1, 1},
         18,
         63 + 35,
         -1,
         18 + 35},
        {"no second bonus from a later upper row",
         {{kDiceRowSixes, {6, 6, 6, 6, 6}}, {4, {5, 5, 5, 5, 5}}, {3, {4, 4, 4, 1, 1}}},
         2,
         {3, 3, 3, 1, 1},
         9,
         30 + 25 + 12 + 35 + 9,
         -1,
         9},
    };
    for (const Case& c : cases) {
        // The flag must live as long as its column, since it is what stops the 35 points from
        // being given twice.
        bool bonus = false;
        DiceColumn column = FreshColumn();
        for (const auto& [row, dice] : c.before)
            CommitScore(column, row, dice, bonus);
        // Taken after the earlier moves, so totalGrowth covers the last move with its bonuses and
        // nothing before it.
        const int32_t totalBefore = column[kDiceRowGameTotal];
        const DiceColumn before = column;
        const DiceScoreEvents events = CommitScore(column, c.row, c.dice, bonus);
        EXPECT_EQ(column[c.row], c.cell) << c.what;
        EXPECT_EQ(events.value, c.cell) << c.what;
        EXPECT_EQ(column[kDiceRowUpperTotal], c.upperTotal) << c.what;
        EXPECT_EQ(column[kDiceRowFiveOfAKind], c.row == kDiceRowFiveOfAKind ? c.cell : c.fiveOfAKind)
            << c.what;
        EXPECT_EQ(column[kDiceRowGameTotal] - totalBefore, c.totalGrowth) << c.what;
        // Scoring a row must leave the totals kept across games as they were.
        EXPECT_EQ(column[kDiceRowRunningTotal], before[kDiceRowRunningTotal]) << c.what;
        EXPECT_EQ(column[kDiceRowBestGame], before[kDiceRowBestGame]) << c.what;
        // The bonus can also be read from the column alone, and that answer has to match the flag
        // after every case.
        EXPECT_TRUE(HasUpperBonus(column) == bonus) << c.what;
    }
}

TEST(DiceScoringTest, CelebrationsFollowTheBonuses)
{
    bool bonus = false;
    DiceColumn column = FreshColumn();
    EXPECT_TRUE(CommitScore(column, kDiceRowFiveOfAKind, {5, 5, 5, 5, 5}, bonus).fiveOfAKind);
    // The sixes bring 30 upper points, short of 63, so the extra five of a kind is reported
    // without the upper bonus.
    const DiceScoreEvents extra = CommitScore(column, kDiceRowSixes, {6, 6, 6, 6, 6}, bonus);
    EXPECT_TRUE(extra.extraFiveOfAKind);
    EXPECT_FALSE(extra.upperBonus);
    EXPECT_EQ(column[kDiceRowFiveOfAKind], 150);
    // A zero in row 13 gives no later bonus.
    bool otherBonus = false;
    // 1-2-3-4-5 is worth 0 in row 13, which fills the row without a 50. The five twos then count
    // 10 as Chance and no extra 100.
    DiceColumn zero = Play({{kDiceRowFiveOfAKind, {1, 2, 3, 4, 5}}}, otherBonus);
    EXPECT_FALSE(CommitScore(zero, kDiceRowChance, {2, 2, 2, 2, 2}, otherBonus).extraFiveOfAKind);
    EXPECT_EQ(zero[kDiceRowGameTotal], 10);
}

// Every ordered roll of five dice, counted against the numbers of the combinatorics.
TEST(DiceScoringTest, AllOrderedRollsScoreAsOftenAsTheyOccur)
{
    std::map<int, int> scoring;
    int rolls = 0;
    // The code is read as five base-6 digits, lowest first: 7 gives digits 1, 1, 0, 0, 0 and so
    // the dice 2, 2, 1, 1, 1. The 6^5 = 7776 codes give each ordered roll once.
    for (int code = 0; code < 7776; ++code) {
        DiceValues dice{};
        for (int die = 0, rest = code; die < kDiceCount; ++die, rest /= 6)
            dice[die] = rest % 6 + 1;
        ++rolls;
        for (int row = kDiceRowThreeOfAKind; row <= kDiceRowFiveOfAKind; ++row)
            if (RuleValue(row, dice) > 0)
                ++scoring[row];
    }
    EXPECT_EQ(rolls, 7776);
    // Better hands count in the lower rows too: 1500 rolls with exactly three alike, 150 with four
    // and 6 with five make 1656.
    EXPECT_EQ(scoring[kDiceRowThreeOfAKind], 1656);
    EXPECT_EQ(scoring[kDiceRowFourOfAKind], 156);
    // 300 rolls of three and two, plus the 6 fives of a kind, which also score here.
    EXPECT_EQ(scoring[kDiceRowFullHouse], 306);
    EXPECT_EQ(scoring[kDiceRowSmallStraight], 1200);
    EXPECT_EQ(scoring[kDiceRowLargeStraight], 240);
    EXPECT_EQ(scoring[kDiceRowFiveOfAKind], 6);
    EXPECT_EQ(scoring[kDiceRowChance], 7776);
}

// Over the 252 multisets: relations every rule keeps, whatever order or hold the dice have.
TEST(DiceScoringTest, RelationsOverEveryMultiset)
{
    int multisets = 0;
    DiceValues dice{};
    // Each die starts at the one before it, so the dice never decrease and each multiset comes up
    // once.
    for (dice[0] = 1; dice[0] <= 6; ++dice[0])
        for (dice[1] = dice[0]; dice[1] <= 6; ++dice[1])
            for (dice[2] = dice[1]; dice[2] <= 6; ++dice[2])
                for (dice[3] = dice[2]; dice[3] <= 6; ++dice[3])
                    for (dice[4] = dice[3]; dice[4] <= 6; ++dice[4]) {
                        ++multisets;
                        int32_t sum = 0;
                        for (int32_t die : dice)
                            sum += die;
                        EXPECT_EQ(RuleValue(kDiceRowChance, dice), sum);
                        if (RuleValue(kDiceRowLargeStraight, dice) > 0) {
                            EXPECT_GT(RuleValue(kDiceRowSmallStraight, dice), 0);
                        }
                        if (RuleValue(kDiceRowFourOfAKind, dice) > 0) {
                            EXPECT_GT(RuleValue(kDiceRowThreeOfAKind, dice), 0);
                        }
                        int32_t upper = 0;
                        for (int row = kDiceRowOnes; row <= kDiceRowSixes; ++row)
                            upper += RuleValue(row, dice);
                        // Each die counts in exactly one upper row, so the six rows together give
                        // the sum of the dice.
                        EXPECT_EQ(upper, sum);
                        // A copy is permuted because dice holds the loop counters. It starts
                        // sorted, which next_permutation needs to reach every distinct order.
                        DiceValues other = dice;
                        int permutation = 0;
                        do {
                            // Hold a different set of dice for each order.
                            DiceValues held = other;
                            // The low five bits of the counter choose the held dice: order 5,
                            // binary 101, negates dice 0 and 2. Order 0 holds none.
                            for (int die = 0; die < kDiceCount; ++die)
                                if ((permutation >> die) & 1)
                                    held[die] = -held[die];
                            for (int row = 0; row < kDiceRows; ++row)
                                ASSERT_EQ(RuleValue(row, held), RuleValue(row, dice)) << row;
                            ++permutation;
                        } while (std::next_permutation(other.begin(), other.end()));
                    }
    EXPECT_EQ(multisets, 252);
}

} // namespace
