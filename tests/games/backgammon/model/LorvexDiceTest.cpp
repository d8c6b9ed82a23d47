// The dice: the generator against the standard library's MT19937, the warm-up of the first roll,
// the damping of doublet runs and the 1-2 rule with its chosen doublet.
#include "LorvexModelFixture.h"
#include "games/backgammon/model/LorvexDice.h"
#include "games/backgammon/model/LorvexDoubletDamping.h"
#include "games/framework/Mt19937.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

TEST(LorvexDice, FirstRollAfterEverySetUpIsWarmedUp)
{
    const uint32_t seed = 20260;
    std::mt19937 reference(seed);
    auto expectedRoll = [&reference] {
        uint32_t u1 = 0;
        for (int i = 0; i < 10000; ++i)
            u1 ^= reference();
        const uint32_t u2 = reference();
        return std::pair<int32_t, int32_t>{int32_t(u1 % 6) + 1, int32_t(u2 % 6) + 1};
    };
    LorvexDice dice;
    int32_t state = kLorvexNoDoublet;
    for (int setUp = 0; setUp < 2; ++setUp) {
        dice.SetUp(seed);
        reference.seed(seed);
        // A first doublet is never damped: nothing before it was one.
        const auto [die1, die2] = expectedRoll();
        ASSERT_EQ(dice.Roll(state), LorvexRoll::Rolled);
        EXPECT_EQ(dice.Die1(), die1) << "set-up " << setUp;
        EXPECT_EQ(dice.Die2(), die2) << "set-up " << setUp;
        // Every later die takes one number.
        state = kLorvexNoDoublet;
        dice.Roll(state);
        const int32_t next1 = int32_t(reference() % 6) + 1;
        const int32_t next2 = int32_t(reference() % 6) + 1;
        if (next1 != next2 || die1 != die2) {
            EXPECT_EQ(std::pair(dice.Die1(), dice.Die2()), std::pair(next1, next2)) << "set-up " << setUp;
        }
    }
}

// Rolled pairs in a row from a fresh board and what the damping makes of each.
TEST(LorvexDice, DoubletRunsAreDamped)
{
    using Rolls = std::vector<std::pair<int32_t, int32_t>>;
    struct Case
    {
        const char* what;
        Rolls rolled;
        Rolls shown;
    };
    const Case cases[] = {
        {"a single doublet stands", {{5, 5}}, {{5, 5}}},
        {"the second doublet in a row: counter 2, even, stands", {{5, 5}, {5, 5}}, {{5, 5}, {5, 5}}},
        {"the third in a row: counter 3, odd, 5-5 becomes 4-5",
         {{5, 5}, {5, 5}, {5, 5}},
         {{5, 5}, {5, 5}, {4, 5}}},
        {"after a damped one the flag is clear: the fourth stands",
         {{5, 5}, {5, 5}, {5, 5}, {6, 6}},
         {{5, 5}, {5, 5}, {4, 5}, {6, 6}}},
        {"counter odd after a non-doublet breaks the run: 2-2 becomes 3-2",
         {{4, 4}, {1, 3}, {2, 2}, {2, 2}},
         {{4, 4}, {1, 3}, {2, 2}, {3, 2}}},
        {"1-1 becomes 2-1", {{6, 6}, {3, 4}, {1, 1}, {1, 1}}, {{6, 6}, {3, 4}, {1, 1}, {2, 1}}},
        {"6-6 goes down; 3-3 with counter 5 goes up",
         {{3, 3}, {1, 2}, {6, 6}, {6, 6}, {2, 5}, {3, 3}, {3, 3}},
         {{3, 3}, {1, 2}, {6, 6}, {5, 6}, {2, 5}, {3, 3}, {4, 3}}},
        {"4-4 goes down", {{2, 2}, {3, 1}, {4, 4}, {4, 4}}, {{2, 2}, {3, 1}, {4, 4}, {3, 4}}},
    };
    for (const auto& c : cases) {
        LorvexDoubletDamping damping;
        damping.Reset();
        Rolls shown;
        for (auto [die1, die2] : c.rolled) {
            damping.Apply(die1, die2);
            shown.emplace_back(die1, die2);
        }
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

// A seed whose first roll is a 1 and a 2, found with the standard generator.
uint32_t SeedRollingOneTwo()
{
    for (uint32_t seed = 1;; ++seed) {
        std::mt19937 reference(seed);
        uint32_t u1 = 0;
        for (int i = 0; i < 10000; ++i)
            u1 ^= reference();
        const uint32_t die1 = u1 % 6 + 1, die2 = reference() % 6 + 1;
        if (die1 + die2 == 3)
            return seed;
    }
}

TEST(LorvexDice, OneTwoIsFollowedByTheChosenDoubletAndAFurtherRoll)
{
    CLorvexModel model(0);
    model.ResetPosition(nullptr);
    model.Dice().SetUp(SeedRollingOneTwo());
    ASSERT_EQ(model.Roll(), LorvexRoll::Rolled);
    EXPECT_EQ(model.DoubletState(), kLorvexOneTwoPlaying);
    ASSERT_EQ(model.StepAfterRoll(), LorvexNextStep::Move);
    auto first = model.MakeMove(26, model.Dice().Die1() - 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->end, kLorvexMoverGoesOn);
    EXPECT_EQ(model.StepAfterMove(*first), LorvexNextStep::Move);
    auto second = model.MakeMove(26, model.Dice().Die2() - 1);
    ASSERT_TRUE(second);
    // Both dice used, but the doublet is due: the turn goes on.
    EXPECT_EQ(second->end, kLorvexMoverGoesOn);
    EXPECT_EQ(second->doubletState, kLorvexOneTwoPlaying);
    ASSERT_EQ(model.StepAfterMove(*second), LorvexNextStep::RollAgain);
    // The roll is the doublet choice, and asking again does not roll either.
    ASSERT_EQ(model.Roll(), LorvexRoll::ChooseDoublet);
    ASSERT_EQ(model.Roll(), LorvexRoll::ChooseDoublet);
    model.ChooseDoublet(6);
    EXPECT_EQ(model.DoubletState(), kLorvexChosenDoubletPlaying);
    for (int move = 0; move < 4; ++move) {
        auto record = model.MakeMove(26, 5);
        ASSERT_TRUE(record) << move;
        EXPECT_EQ(record->end, kLorvexMoverGoesOn) << move;
        EXPECT_EQ(model.StepAfterMove(*record), move < 3 ? LorvexNextStep::Move : LorvexNextStep::RollAgain);
    }
    EXPECT_EQ(model.Board().Count(5), 4);
    // After the chosen doublet the further roll is a real one.
    ASSERT_EQ(model.Roll(), LorvexRoll::Rolled);
    EXPECT_GE(model.Dice().Die1(), 1);
    EXPECT_NE(model.DoubletState(), kLorvexChosenDoubletPlaying);
}

TEST(LorvexDice, AClosedDialogGivesFours)
{
    CLorvexModel model(1);
    model.ResetPosition(nullptr);
    model.SetDoubletState(kLorvexOneTwoPlaying);
    ASSERT_EQ(model.Roll(), LorvexRoll::ChooseDoublet);
    model.ChooseDoublet(kLorvexDefaultDoublet);
    EXPECT_EQ(model.Dice().Die1(), 4);
    EXPECT_EQ(model.Dice().Die2(), 4);
    EXPECT_EQ(model.Dice().Uses1() + model.Dice().Uses2(), 4);
}

TEST(LorvexDice, AOneTwoWhoseSecondDieCannotBePlayedGivesNoDoublet)
{
    // Side 0's last piece on 18, side 1 holding 20 and 21: the 1 plays, then the 2 has no move.
    auto model = LorvexPosition(0, {{18, 1}, {28, 14}, {20, -2}, {21, -2}, {0, -11}}, 1, 2);
    model.SetDoubletState(kLorvexOneTwoPlaying);
    ASSERT_EQ(model.StepAfterRoll(), LorvexNextStep::Move);
    auto record = model.MakeMove(18, 19);
    ASSERT_TRUE(record);
    EXPECT_EQ(model.StepAfterMove(*record), LorvexNextStep::Pass);
    EXPECT_EQ(model.DoubletState(), kLorvexNoDoublet);
    // With no move at all the roll itself passes.
    auto stuck = LorvexPosition(0, {{20, 1}, {28, 14}, {21, -2}, {22, -2}, {0, -11}}, 1, 2);
    stuck.SetDoubletState(kLorvexOneTwoPlaying);
    EXPECT_EQ(stuck.StepAfterRoll(), LorvexNextStep::Pass);
    EXPECT_EQ(stuck.DoubletState(), kLorvexNoDoublet);
}
