// Perft through the rules model against the published counts: as the two members' controls play
// (each side lists its moves in its own model with the piece lifted, the move applied to both),
// and through one model asked for the side to move.

#include "games/chess/perft/ChessPerft.h"

#include "games/chess/perft/ChessFen.h"
#include "games/chess/perft/ChessQuietDisplay.h"
#include "games/chess/perft/ChessPerftPositions.h"

#include <gtest/gtest.h>

namespace {

TEST(ChessPerft, TwoControlsMatchPublishedCounts)
{
    ChessQuietDisplay display;
    for (const ChessPerftPosition& position : ChessPerftPositions()) {
        ChessTwoControls game(&display);
        ASSERT_TRUE(game.Load(position.fen)) << position.name;
        for (size_t depth = 1; depth <= position.counts.size(); ++depth)
            EXPECT_EQ(PerftTwoControls(game, int(depth)).nodes, position.counts[depth - 1])
                << position.name << " depth " << depth;
    }
}

TEST(ChessPerft, OneModelAskedForTheSideToMoveMatchesPublishedCounts)
{
    ChessQuietDisplay display;
    for (const ChessPerftPosition& position : ChessPerftPositions()) {
        CChessModel model(&display, /*whiteSide=*/true);
        std::optional<ChessSide> toMove = LoadChessFen(model, position.fen);
        ASSERT_TRUE(toMove) << position.name;
        for (size_t depth = 1; depth <= position.counts.size(); ++depth)
            EXPECT_EQ(PerftOneModel(model, *toMove, int(depth)), position.counts[depth - 1])
                << position.name << " depth " << depth;
    }
}

// The check flag the mover sends and the checked control's answer (no legal move: mate), among
// the last moves, against the published counts of checks and mates.
TEST(ChessPerft, CheckFlagsAndMatesMatchPublishedCounts)
{
    struct Case
    {
        const char* fen;
        int depth;
        uint64_t checks;
        uint64_t mates;
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 3, 12, 0},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 4, 469, 8},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 3, 993, 1},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 4, 1680, 17},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -", 3, 38, 22},
    };
    ChessQuietDisplay display;
    for (const Case& c : cases) {
        ChessTwoControls game(&display);
        ASSERT_TRUE(game.Load(c.fen)) << c.fen;
        ChessPerftCount count = PerftTwoControls(game, c.depth);
        EXPECT_EQ(count.checks, c.checks) << c.fen << " depth " << c.depth;
        EXPECT_EQ(count.mates, c.mates) << c.fen << " depth " << c.depth;
    }
}

} // namespace
