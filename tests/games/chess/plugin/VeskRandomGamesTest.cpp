// Seeded random legal games at a table of real game hosts with the plug-in's controls: each
// side's move chosen at random among its legal moves in the test's own position, made by clicks
// at its board's squares, promotions answered in the dialog. The leader relays every move of
// seat 2 (its rules check drops none), and after every dispatch each board shows the position,
// until mate, a side without a legal move, or a ply cap.

#include "tests/games/chess/ChessRandomMoves.h"
#include "tests/games/chess/plugin/VeskTable.h"

#include "platform/base/Trace.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace vesktable;
using namespace chessrandom;

std::string SquareName(int row, int column)
{
    return {char('a' + column), char('8' - row)};
}

// Each case plays a block of seeds (one case of all would outlast a case's time in the sanitizer
// build, where painting three boards is slow).
class VeskRandomGamesTest : public testing::TestWithParam<uint32_t>
{
protected:
    static constexpr uint32_t kSeedsPerCase = 3;
};

TEST_P(VeskRandomGamesTest, EverySeatTwoMoveIsRelayedAndEveryBoardShowsThePosition)
{
    std::vector<std::string> traces;
    win::trace::SetCallback([&traces](std::string_view line) { traces.emplace_back(line); });
    VeskTable table;
    table.SeatThree();
    // Checked once each click's messages are delivered and the boards have painted: painting
    // again at each dispatch would double this long run.
    table.checkEachDispatch = false;
    for (uint32_t id : {kLeader, kBlack, kObserver})
        table.ClickSound(id);
    Tally tally;
    int requests = 0, relayed = 0;
    const uint32_t first = GetParam() * kSeedsPerCase + 1;
    for (uint32_t seed = first; seed < first + kSeedsPerCase; ++seed) {
        std::mt19937 random(seed);
        bool white = true;
        for (int ply = 0; ply < 100; ++ply) {
            CChessModel position = table.Position();
            const std::vector<Candidate> moves =
                LegalMoves(position, white ? ChessSide::White : ChessSide::Black);
            if (moves.empty())
                break;
            const Candidate& m = Choose(moves, random);
            tally.Count(m);
            const uint32_t mover = white ? kLeader : kBlack;
            table.Play(mover, SquareName(m.fromRow, m.fromColumn).c_str(),
                       SquareName(m.toRow, m.toColumn).c_str());
            table.CheckBoards();
            if (IsChessPromotionMove(m.piece, m.toRow)) {
                table.Promote(mover, int(random() % 4) + 1);
                table.CheckBoards();
            }
            bool mated = false, moved = false;
            for (const Carried& c : table.TakeCarried()) {
                requests += c.Type() == chesswire::MoveRequest;
                relayed += c.Type() == chesswire::MoveDispatch && c.Entries().at(0) == 1;
                moved |= c.Type() == chesswire::MoveDispatch;
                mated |= c.Type() == chesswire::Mate;
            }
            ASSERT_TRUE(moved) << "seed " << seed << " ply " << ply;
            ASSERT_EQ(table.failures, std::vector<std::string>{}) << "seed " << seed << " ply " << ply;
            if (mated) {
                ++tally.mates;
                break;
            }
            white = !white;
        }
        // Seat 2 leaving and coming back starts the next game.
        table.Leave(kBlack);
        table.Seat(kBlack, "bob", 2);
        table.ClickVisualEffects(kBlack);
        table.ClickSound(kBlack);
        table.TakeCarried();
    }
    win::trace::SetNone();
    EXPECT_EQ(requests, relayed);
    for (const std::string& line : traces)
        EXPECT_EQ(line.find("dropped"), std::string::npos) << line;
    tally.Record();
    // Each block of seeds makes special moves: promotions, and castlings and en-passant captures
    // (six and seven in the four blocks; the in-process random table runs many more games on the
    // models alone).
    EXPECT_GE(tally.castlings + tally.enPassants, 2);
    EXPECT_GE(tally.promotions, 5);
}

INSTANTIATE_TEST_SUITE_P(SeedBlocks, VeskRandomGamesTest, testing::Range(0u, 4u));

} // namespace
