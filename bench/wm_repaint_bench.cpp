// Repainting a room: a frame window holding overlapping avatar-sized child windows, headless.
// The full repaint invalidates everything and paints it all (WM_NCPAINT, WM_ERASEBKGND and
// WM_PAINT of every window, each clipped by its siblings); the partial repaint invalidates one
// avatar, as a gesture does, and lets the message loop paint it. Both run at 50, 200 and 800
// avatars in a frame grown to hold them, so the cost per window (full) and the cost per
// avatar (partial) can be compared across sizes. Reported as frames per second.

#include "bench/MessagePump.h"
#include "bench/PlainAvatarRoom.h"

#include <benchmark/benchmark.h>

namespace {

using bench::PlainAvatarRoom;

void Report(benchmark::State& state)
{
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FullRepaint(benchmark::State& state)
{
    PlainAvatarRoom room(int(state.range(0)));
    for (auto _ : state)
        room.RepaintAll();
    Report(state);
}
BENCHMARK(BM_FullRepaint)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

void BM_PartialRepaint(benchmark::State& state)
{
    PlainAvatarRoom room(int(state.range(0)));
    // An avatar in the middle of the crowd: overlapped by some neighbours, overlapping others.
    win::HWND avatar = room.avatars[room.avatars.size() / 2];
    for (auto _ : state) {
        win::InvalidateRect(avatar, nullptr, TRUE);
        bench::PumpAll();
    }
    Report(state);
}
BENCHMARK(BM_PartialRepaint)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
