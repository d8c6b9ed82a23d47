// The chess rules model's speed. Perft at the depth after the unit tests' deepest, played as the
// two members' controls play it (each side's moves found in its own model with the piece lifted,
// every move applied to both), in nodes per second and checked against the published count, with
// Debian's stockfish on the same position and depth in the same run as the reference (timed from
// the command to its node count, the engine already started). And the worst case of one click:
// the legality check of a castling click plus HasLegalMove of a mated side with all its pieces,
// which must stay far below the board's 80 ms timer tick.

#include "games/chess/perft/ChessFen.h"
#include "games/chess/perft/ChessPerft.h"
#include "games/chess/perft/ChessPerftPositions.h"
#include "games/chess/perft/ChessQuietDisplay.h"
#include "games/chess/perft/ChessUciEngine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

// The engine, started once for the whole run; null when it is not installed.
ChessUciEngine* ReferenceEngine()
{
    static std::unique_ptr<ChessUciEngine> engine = [] {
        auto started = std::make_unique<ChessUciEngine>();
        std::string path = ChessUciEngine::Locate();
        if (path.empty() || !started->Start(path))
            started.reset();
        return started;
    }();
    return engine.get();
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PerftTwoControls(benchmark::State& state)
{
    const ChessPerftPosition& position = ChessPerftPositions()[size_t(state.range(0))];
    const int depth = int(position.counts.size()) + 1;
    state.SetLabel(std::string(position.name) + " depth " + std::to_string(depth));
    ChessQuietDisplay display;
    ChessTwoControls game(&display);
    if (!game.Load(position.fen)) {
        state.SkipWithError("not a position");
        return;
    }
    ChessUciEngine* engine = ReferenceEngine();
    double ours = 0, reference = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        uint64_t nodes = PerftTwoControls(game, depth).nodes;
        double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        ours += seconds;
        if (nodes != position.nextCount) {
            state.SkipWithError("perft count differs from the published one");
            return;
        }
        if (engine) {
            start = std::chrono::steady_clock::now();
            std::optional<ChessEngineDivide> divide =
                engine->Perft(ChessFenOf(game.Control(game.ToMove()), game.ToMove()), depth);
            reference += SecondsSince(start);
            if (!divide || divide->nodes != position.nextCount) {
                state.SkipWithError("the reference engine's count differs");
                return;
            }
        }
    }
    const double runs = double(state.iterations());
    state.counters["nodes/s"] = double(position.nextCount) * runs / ours;
    if (engine && reference > 0) {
        state.counters["reference nodes/s"] = double(position.nextCount) * runs / reference;
        state.counters["time / reference"] = ours / reference;
    }
}
BENCHMARK(BM_PerftTwoControls)
    ->DenseRange(0, int(ChessPerftPositions().size()) - 1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One click on a target square (castling, the dearest legality check: four self-check scans)
// and the receiver's HasLegalMove for a mated side that has all its pieces (every candidate
// move scanned for self-check and none found).
void BM_ClickLegalityWorstCase(benchmark::State& state)
{
    ChessQuietDisplay display;
    CChessModel castling(&display, /*whiteSide=*/true);
    LoadChessFen(castling, "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq -");
    CChessModel mated(&display, /*whiteSide=*/false);
    LoadChessFen(mated, "rnbqkbnr/ppppp2p/5p2/6pQ/4P3/8/PPPP1PPP/RNB1KBNR b KQkq -");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        castling.LiftPiece(7, 4, kChessWhiteKing);
        int legal = castling.CanMove(ChessSide::White, kChessWhiteKing, 7, 4, 7, 2, false) &&
                    !castling.LeavesKingInCheck(ChessSide::White, 7, 4, 7, 2);
        castling.PutBackPiece(7, 4, kChessWhiteKing);
        benchmark::DoNotOptimize(legal);
        benchmark::DoNotOptimize(mated.HasLegalMove(ChessSide::Black));
    }
    constexpr double kTickSeconds = 0.080;
    state.counters["% of a tick"] = 100 * SecondsSince(start) / double(state.iterations()) / kTickSeconds;
}
BENCHMARK(BM_ClickLegalityWorstCase)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
