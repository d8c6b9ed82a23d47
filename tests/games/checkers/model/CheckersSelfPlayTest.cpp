#include "games/checkers/model/CCheckersRules.h"
#include "games/checkers/model/CheckersMove.h"
#include "games/checkers/model/CheckersTurns.h"
#include "tests/games/checkers/model/CheckersDiagram.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Black's and White's models play seeded games of random legal turns; every jump goes through the
// record's bytes to both and to a viewer's model. The boards stay equal, pieces leave only by a
// capture, a sequence's piece stays in hand between its jumps, and every game ends (twelve
// captures or a side without a legal turn) or reaches the 500-ply cap.
TEST(CheckersSelfPlayTest, RandomGamesUnderEveryOptionCombination)
{
    constexpr int kPlyCap = 500;
    for (int combination = 0; combination < 8; ++combination)
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            std::mt19937 random(seed * 8 + combination);
            CCheckersRules models[3]; // Black's, White's, a viewer's
            for (auto& model : models) {
                model.SetInitialPosition();
                model.SetOptions(OptionsOfCombination(combination));
            }
            int captures[2] = {0, 0};
            CheckersSide side = CheckersSide::Black;
            int ply = 0;
            bool ended = false;
            for (; ply < kPlyCap && !ended; ++ply, side = OtherSide(side)) {
                const CCheckersRules& mover = models[int(side)];
                const auto turns = LegalCheckersTurns(mover, side);
                if (turns.empty()) {
                    ended = true; // blocked: this side loses
                    break;
                }
                const CheckersTurn& turn = turns[random() % turns.size()];
                for (const CheckersMove& move : turn) {
                    const int before = models[2].CountPieces(OtherSide(side));
                    ASSERT_EQ(AbsCode(mover.Cell(move.fromRow, move.fromColumn)), move.piece);
                    const auto bytes = WriteCheckersMove(move);
                    for (auto& model : models) {
                        const auto received = ReadCheckersMove(bytes);
                        ASSERT_TRUE(received);
                        model.ApplyMove(*received);
                    }
                    const int after = models[2].CountPieces(OtherSide(side));
                    ASSERT_EQ(before - after, move.kind == kCheckersCapture ? 1 : 0);
                    if (move.end == kCheckersSequenceContinues)
                        ASSERT_LT(models[2].Cell(move.toRow, move.toColumn), 0);
                    else
                        ASSERT_GT(models[2].Cell(move.toRow, move.toColumn), 0);
                    captures[int(side)] += move.kind == kCheckersCapture ? 1 : 0;
                }
                ASSERT_EQ(models[0].Board(), models[1].Board())
                    << "options " << combination << " seed " << seed;
                ASSERT_EQ(models[0].Board(), models[2].Board());
                ASSERT_EQ(models[2].CountPieces(CheckersSide::Black), 12 - captures[1]);
                ASSERT_EQ(models[2].CountPieces(CheckersSide::White), 12 - captures[0]);
                ended = captures[int(side)] == kCheckersMenPerSide;
            }
            EXPECT_TRUE(ended || ply == kPlyCap);
        }
}

} // namespace
