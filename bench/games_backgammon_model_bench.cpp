// The backgammon variant model's speed. The worst case of AnyLegalMove, which the board asks
// after every roll and move: pieces spread over six points, every target closed for a doublet, so
// every location and target is tried. And the dice generator's outputs per second against the
// standard library's MT19937 in the same run, as a ratio.

#include "games/backgammon/model/CLorvexModel.h"
#include "games/framework/Mt19937.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

void BM_AnyLegalMoveWorstCase(benchmark::State& state)
{
    CLorvexModel model(0);
    const int32_t own[6] = {2, 2, 2, 3, 3, 3};
    int32_t identity = 0;
    for (int point = 0; point < 6; ++point)
        for (int32_t slot = 1; slot <= own[point]; ++slot)
            model.Board().PlacePiece(point, slot, identity++, false, nullptr);
    for (int point = 6; point < 12; ++point)
        for (int32_t slot = 1; slot <= 2; ++slot)
            model.Board().PlacePiece(point, -slot, (point - 6) * 2 + slot - 1, false, nullptr);
    for (int32_t slot = 1; slot <= 3; ++slot)
        model.Board().PlacePiece(kLorvexStartTray1, -slot, 11 + slot, false, nullptr);
    model.Dice().Show(6, 6);
    model.RecomputeAllHome();
    if (model.AnyLegalMove()) {
        state.SkipWithError("the position has a legal move");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(model.AnyLegalMove());
}
BENCHMARK(BM_AnyLegalMoveWorstCase)->Unit(benchmark::kMicrosecond);

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Mt19937AgainstStandard(benchmark::State& state)
{
    constexpr int kOutputs = 1 << 20;
    Mt19937 ours(5489);
    std::mt19937 reference(5489);
    double oursSeconds = 0, referenceSeconds = 0;
    uint32_t sink = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kOutputs; ++i)
            sink ^= ours.NextRandom();
        const double ourTime = SecondsSince(start);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kOutputs; ++i)
            sink ^= reference();
        referenceSeconds += SecondsSince(start);
        oursSeconds += ourTime;
        state.SetIterationTime(ourTime);
    }
    benchmark::DoNotOptimize(sink);
    const double outputs = double(kOutputs) * double(state.iterations());
    state.counters["outputs_per_s"] = outputs / oursSeconds;
    state.counters["std_outputs_per_s"] = outputs / referenceSeconds;
    state.counters["ratio_to_std"] = referenceSeconds / oursSeconds;
}
BENCHMARK(BM_Mt19937AgainstStandard)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
