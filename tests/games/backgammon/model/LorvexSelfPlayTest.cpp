// The two players' models play seeded games with random allowed moves, doublet choices included,
// each move record applied to both, as the leader's relay has every member do.
#include "LorvexModelFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

namespace {

// Each side's pieces: 15 in all, and identities 0 to 14 once each.
::testing::AssertionResult PiecesComplete(const LorvexBoard& board)
{
    // Counted per identity rather than gathered and sorted: this runs after every move of a
    // thousand games.
    for (int side = 0; side <= 1; ++side) {
        int32_t total = 0;
        std::array<int, kLorvexPiecesPerSide> seen{};
        for (int location = 0; location < kLorvexLocations; ++location) {
            const int32_t count = board.Count(location) * (side == 0 ? 1 : -1);
            if (count <= 0)
                continue;
            total += count;
            for (int slot = 1; slot <= count; ++slot) {
                const int32_t identity = board.Identity(location, slot);
                if (identity >= 0 && identity < kLorvexPiecesPerSide)
                    ++seen[size_t(identity)];
            }
        }
        for (int i = 0; i < kLorvexPiecesPerSide; ++i)
            if (seen[size_t(i)] == 0)
                return ::testing::AssertionFailure() << "side " << side << " identity " << i << " missing";
        // With every identity there, any more pieces are repeats or strangers.
        if (total != kLorvexPiecesPerSide)
            return ::testing::AssertionFailure() << "side " << side << " holds " << total;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(LorvexSelfPlay, ThousandSeededGamesKeepBothBoardsEqualAndEnd)
{
    int results[5] = {};
    for (uint32_t game = 0; game < 1000; ++game) {
        std::mt19937 choices(game);
        CLorvexModel models[2] = {CLorvexModel(0), CLorvexModel(1)};
        for (int side = 0; side <= 1; ++side) {
            models[side].ResetPosition(nullptr);
            models[side].Dice().SetUp(game * 2 + uint32_t(side));
        }
        int mover = int(game % 2);
        int32_t result = 0;
        for (int turn = 0; turn < 2000 && result == 0; ++turn, mover = 1 - mover) {
            CLorvexModel& own = models[mover];
            CLorvexModel& other = models[1 - mover];
            own.SetDoubletState(kLorvexNoDoublet);
            other.SetDoubletState(kLorvexNoDoublet);
            if (!own.CanEnter())
                continue;
            bool rollDue = true;
            while (rollDue && result == 0) {
                rollDue = false;
                if (own.Roll() == LorvexRoll::ChooseDoublet)
                    own.ChooseDoublet(int32_t(choices() % 6) + 1);
                // The roll's dispatch: the other member shows the dice and takes the state.
                other.Dice().Show(own.Dice().Die1(), own.Dice().Die2());
                other.SetDoubletState(own.DoubletState());
                LorvexNextStep step = own.StepAfterRoll();
                while (step == LorvexNextStep::Move) {
                    const auto moves = LegalMoves(own);
                    ASSERT_FALSE(moves.empty()) << "game " << game;
                    const auto [from, to] = moves[choices() % moves.size()];
                    const auto record = own.MakeMove(from, to);
                    ASSERT_TRUE(record) << "game " << game;
                    other.ApplyMove(*record, nullptr);
                    other.SetDoubletState(record->doubletState);
                    ASSERT_TRUE(own.Board() == other.Board()) << "game " << game << " turn " << turn;
                    ASSERT_TRUE(PiecesComplete(own.Board())) << "game " << game << " turn " << turn;
                    EXPECT_EQ(other.Dice().Uses1(), own.Dice().Uses1());
                    EXPECT_EQ(other.Dice().Uses2(), own.Dice().Uses2());
                    step = own.StepAfterMove(*record);
                    if (step == LorvexNextStep::GameOver)
                        result = record->end;
                }
                rollDue = step == LorvexNextStep::RollAgain;
            }
        }
        ASSERT_GE(result, kLorvexSingleGame) << "game " << game << " did not end";
        ASSERT_LE(result, kLorvexTripleGame) << "game " << game;
        ++results[result];
    }
    // Random play reaches every kind of result.
    EXPECT_GT(results[kLorvexSingleGame], 0);
    EXPECT_GT(results[kLorvexGammon] + results[kLorvexTripleGame], 0);
}
