// The checkers rules' speed: perft of the initial position with all options off at depths 9 and
// 10, checked against the game's published counts, and with all three options on from a
// middle-game position with kings of both colours, as leaves per second. No checkers engine in
// the distribution can serve as a reference, so the rates stand on their own.

#include "games/checkers/model/CheckersTurns.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

namespace {

CCheckersRules MiddleGame()
{
    constexpr std::array<std::string_view, 8> rows = {
        "........", "b.b...W.", ".b...b.b", "..B.w...", ".w...b.w", "w...w...", "...W.w.w", "w.......",
    };
    CCheckersRules rules;
    rules.SetOptions({true, true, true});
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            const char c = rows[row][column];
            rules.SetCell(row, column,
                          c == 'w'   ? kCheckersWhiteMan
                          : c == 'b' ? kCheckersBlackMan
                          : c == 'W' ? kCheckersWhiteKing
                          : c == 'B' ? kCheckersBlackKing
                                     : kCheckersEmpty);
        }
    return rules;
}

void RunPerft(benchmark::State& state, const CCheckersRules& rules, int depth, uint64_t expected)
{
    uint64_t leaves = 0;
    for (auto _ : state) {
        leaves = CheckersPerft(rules, CheckersSide::Black, depth);
        benchmark::DoNotOptimize(leaves);
    }
    if (expected != 0 && leaves != expected) {
        state.SkipWithError("perft count differs from the published one");
        return;
    }
    state.counters["leaves"] = double(leaves);
    state.counters["leaves_per_s"] =
        benchmark::Counter(double(leaves) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PerftInitialNoOptions(benchmark::State& state)
{
    static const uint64_t kPublished[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 3963680, 18391564};
    CCheckersRules rules;
    rules.SetInitialPosition();
    RunPerft(state, rules, int(state.range(0)), kPublished[state.range(0)]);
}
BENCHMARK(BM_PerftInitialNoOptions)->Arg(9)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_PerftMiddleGameAllOptions(benchmark::State& state)
{
    RunPerft(state, MiddleGame(), int(state.range(0)), 0);
}
BENCHMARK(BM_PerftMiddleGameAllOptions)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
