// The five-dice table's music, "MID_PEX", rendered through FluidSynth offline as the sequencer
// renders it while a table is open: seconds of music per second of processor time (the
// real-time factor; 1 is real time, the limit, since the music renders as long as the table is
// open, and the margin above it is what the rest of the program keeps).

#include "platform/media/MidiReader.h"
#include "platform/media/MidiRenderer.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

double ProcessSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void BM_RenderTableMusic(benchmark::State& state)
{
    std::ifstream in(ZX_DICE_ART "/pexm_music.rmi", std::ios::binary);
    const std::vector<uint8_t> image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<win::media::MidiSequence> sequence = win::media::ReadMidi(image);
    if (!sequence) {
        state.SkipWithError("the music does not read");
        return;
    }
    std::vector<int16_t> piece(2048 * win::media::MidiRenderer::kChannels);
    double music = 0, processor = 0;
    for (auto _ : state) {
        auto renderer = win::media::MidiRenderer::Create(*sequence);
        if (!renderer) {
            state.SkipWithError("no synthesizer or sound font");
            return;
        }
        const double start = ProcessSeconds();
        size_t frames = 0;
        while (size_t n = renderer->Render(piece.data(), 2048))
            frames += n;
        processor += ProcessSeconds() - start;
        music += double(frames) / win::media::MidiRenderer::kRate;
        benchmark::DoNotOptimize(piece.data());
    }
    state.counters["music_s"] = sequence->lengthSeconds;
    state.counters["realtime_factor"] = processor > 0 ? music / processor : 0;
}
BENCHMARK(BM_RenderTableMusic)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
