// The chess rules model's speed. Perft at the depth after the unit tests' deepest, played as the
// two members' controls play it (each side's moves found in its own model with the piece lifted,
// every move applied to both), in nodes per second and checked against the published count, with
// Debian's stockfish on the same position and depth in the same run as the reference (timed from
// the command to its node count, the engine already started). And the worst case of one click:
// the legality check of a castling click plus HasLegalMove of a mated side with all its pieces,
// which must stay far below the board's 80 ms timer tick.

#include "games/chess/perft/ChessFen.h"
#include "games/chess/perft/ChessPerft.h"
#include "games/chess/perft/ChessQuietDisplay.h"
#include "games/chess/perft/ChessUciEngine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

struct BenchPosition
{
    const char* name;
    const char* fen;
    int depth;
    uint64_t nodes;
};

const BenchPosition kBenchPositions[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 5, 4865609},
    {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 4, 4085603},
    {"position 3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 5, 674624},
    {"position 4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -", 4, 422333},
    {"position 4 mirrored", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ -", 4, 422333},
    {"position 5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -", 4, 2103487},
    {"position 6", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -", 4, 3894594},
};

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
    const BenchPosition& position = kBenchPositions[state.range(0)];
    state.SetLabel(std::string(position.name) + " depth " + std::to_string(position.depth));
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
        uint64_t nodes = PerftTwoControls(game, position.depth).nodes;
        double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        ours += seconds;
        if (nodes != position.nodes) {
            state.SkipWithError("perft count differs from the published one");
            return;
        }
        if (engine) {
            start = std::chrono::steady_clock::now();
            std::optional<ChessEngineDivide> divide =
                engine->Perft(ChessFenOf(game.Control(game.ToMove()), game.ToMove()), position.depth);
            reference += SecondsSince(start);
            if (!divide || divide->nodes != position.nodes) {
                state.SkipWithError("the reference engine's count differs");
                return;
            }
        }
    }
    const double runs = double(state.iterations());
    state.counters["nodes/s"] = double(position.nodes) * runs / ours;
    if (engine && reference > 0) {
        state.counters["reference nodes/s"] = double(position.nodes) * runs / reference;
        state.counters["time / reference"] = ours / reference;
    }
}
BENCHMARK(BM_PerftTwoControls)
    ->DenseRange(0, std::size(kBenchPositions) - 1)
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
