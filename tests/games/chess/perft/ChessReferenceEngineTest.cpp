// The rules model against a reference engine (Debian's stockfish): on positions reached by
// seeded random play from the start and from the standard perft positions, perft 3 after each
// first move agrees. Skips when the engine is not installed.

#include "games/chess/perft/ChessFen.h"
#include "games/chess/perft/ChessPerft.h"
#include "games/chess/perft/ChessQuietDisplay.h"
#include "games/chess/perft/ChessUciEngine.h"
#include "games/chess/perft/ChessPerftPositions.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int kReferenceDepth = 3;

// Plays up to `plies` random legal moves; stops early at a position without one.
void PlayRandomly(ChessTwoControls& game, int plies, std::mt19937& random)
{
    for (int ply = 0; ply < plies; ++ply) {
        std::vector<ChessListedMove> moves = game.LegalMoves();
        if (moves.empty())
            return;
        game.Play(moves[random() % moves.size()]);
    }
}

TEST(ChessReferenceEngine, DivideAgreesOnRandomlyReachedPositions)
{
    const std::string path = ChessUciEngine::Locate();
    if (path.empty())
        GTEST_SKIP() << "stockfish is not installed (scripts/setup installs it)";
    ChessUciEngine engine;
    ASSERT_TRUE(engine.Start(path));
    ChessQuietDisplay display;
    const int walks[] = {4, 9};
    unsigned seed = 1;
    for (const ChessPerftPosition& position : ChessPerftPositions()) {
        for (int plies : walks) {
            ChessTwoControls game(&display);
            ASSERT_TRUE(game.Load(position.fen));
            std::mt19937 random(seed++);
            PlayRandomly(game, plies, random);
            const std::string fen = ChessFenOf(game.Control(game.ToMove()), game.ToMove());
            std::optional<ChessEngineDivide> reference = engine.Perft(fen, kReferenceDepth);
            ASSERT_TRUE(reference) << fen;
            EXPECT_EQ(DivideTwoControls(game, kReferenceDepth), reference->moves)
                << position.name << ": " << fen;
        }
    }
}

} // namespace
