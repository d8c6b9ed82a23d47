// GSM 6.10 blocks per second through the media module's codec and through bare libgsm in the same
// run; MP3 decoding through the player (null device, virtual clock, so playback costs no waiting)
// as a real-time factor, against bare libmpg123 decoding the same clip. The ratio of each pair is
// the module's overhead.

#include "platform/base/Clock.h"
#include "platform/media/GsmCodec.h"
#include "platform/media/Mp3Player.h"
#include "platform/media/NullAudio.h"

#include <benchmark/benchmark.h>
#include <gsm.h>
#include <mpg123.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// A block is two GSM frames of 160 samples, so 100 blocks are 32,000 samples, 64,000 bytes of PCM
// or 6,500 encoded bytes.
constexpr int kBlocks = 100;

std::vector<int16_t> SpeechLikeSamples()
{
    std::vector<int16_t> s(kBlocks * 320);
    // A tone with a period of about 90 samples under a slow envelope. The product stays within
    // ±9000, so the cast to 16 bits can't overflow, and every run gets the same input.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = int16_t(9000 * std::sin(0.07 * double(i)) * std::sin(0.0011 * double(i)));
    return s;
}

std::vector<uint8_t> ReadClip()
{
    std::ifstream in(ZX_MEDIA_FIXTURES "/tone.mp3", std::ios::binary);
    // A file that doesn't open gives an empty vector, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_GsmEncodeModule(benchmark::State& state)
{
    const auto samples = SpeechLikeSamples();
    std::vector<uint8_t> out(kBlocks * 65);
    for (auto _ : state) {
        // A fresh encoder each pass, so its setup is timed just as gsm_create is in the bare
        // version and no state carries over.
        win::media::GsmEncoder encoder;
        for (int b = 0; b < kBlocks; ++b)
            encoder.encodeBlock(std::span<const int16_t, 320>(samples.data() + b * 320, 320),
                                std::span<uint8_t, 65>(out.data() + b * 65, 65));
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["blocks"] = benchmark::Counter(kBlocks, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_GsmEncodeBareLibgsm(benchmark::State& state)
{
    // Not const, because gsm_encode takes a pointer to non-const samples.
    auto samples = SpeechLikeSamples();
    std::vector<uint8_t> out(kBlocks * 65);
    for (auto _ : state) {
        gsm g = gsm_create();
        int on = 1;
        // WAV49 packs two frames into 65 bytes, 32.5 each, and the handle keeps the odd half byte
        // between calls. Both calls for a block must therefore use the same handle, in order.
        gsm_option(g, GSM_OPT_WAV49, &on);
        for (int b = 0; b < kBlocks; ++b) {
            gsm_encode(g, samples.data() + b * 320, out.data() + b * 65);
            // The first call wrote 32 bytes and held back four bits; this one writes 33, starting
            // with them. Block 1 fills bytes 65 to 96, then 97 to 129.
            gsm_encode(g, samples.data() + b * 320 + 160, out.data() + b * 65 + 32);
        }
        gsm_destroy(g);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["blocks"] = benchmark::Counter(kBlocks, benchmark::Counter::kIsIterationInvariantRate);
}

std::vector<uint8_t> EncodedBlocks()
{
    const auto samples = SpeechLikeSamples();
    std::vector<uint8_t> out(kBlocks * 65);
    // Both decoding benchmarks read this one encoder's output, so they work on identical bytes.
    win::media::GsmEncoder encoder;
    for (int b = 0; b < kBlocks; ++b)
        encoder.encodeBlock(std::span<const int16_t, 320>(samples.data() + b * 320, 320),
                            std::span<uint8_t, 65>(out.data() + b * 65, 65));
    return out;
}

void BM_GsmDecodeModule(benchmark::State& state)
{
    const auto blocks = EncodedBlocks();
    // Sized in bytes, 320 samples of two bytes per block, where the bare version counts samples.
    std::vector<uint8_t> pcm(kBlocks * 640);
    for (auto _ : state) {
        win::media::GsmDecoder decoder;
        benchmark::DoNotOptimize(decoder.decodeBlocks(blocks, pcm));
    }
    state.counters["blocks"] = benchmark::Counter(kBlocks, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_GsmDecodeBareLibgsm(benchmark::State& state)
{
    auto blocks = EncodedBlocks();
    std::vector<int16_t> pcm(kBlocks * 320);
    for (auto _ : state) {
        gsm g = gsm_create();
        int on = 1;
        gsm_option(g, GSM_OPT_WAV49, &on);
        for (int b = 0; b < kBlocks; ++b) {
            gsm_decode(g, blocks.data() + b * 65, pcm.data() + b * 320);
            // Decoding splits the other way from encoding: the first call reads 33 bytes and keeps
            // half of the last one, so the second frame starts at 33, not 32.
            gsm_decode(g, blocks.data() + b * 65 + 33, pcm.data() + b * 320 + 160);
        }
        gsm_destroy(g);
        benchmark::DoNotOptimize(pcm.data());
    }
    state.counters["blocks"] = benchmark::Counter(kBlocks, benchmark::Counter::kIsIterationInvariantRate);
}

// Seconds of sound the clip holds, from bare libmpg123's decode of it.
double DecodeBare(const std::vector<uint8_t>& clip)
{
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_open_feed(h);
    // The whole clip goes in at once, so a later request for more input means the end of the
    // sound.
    mpg123_feed(h, clip.data(), clip.size());
    std::vector<uint8_t> out(16384);
    size_t total = 0;
    // Starting at 1 keeps the final division defined when no format is ever reported; the result
    // is then 0 for an empty clip.
    long rate = 1;
    int channels = 1, encoding = 0;
    for (;;) {
        size_t done = 0;
        const int r = mpg123_read(h, out.data(), out.size(), &done);
        // Counted before the result is checked, since the read that ends the loop can still
        // deliver bytes.
        total += done;
        if (r == MPG123_NEW_FORMAT)
            mpg123_getformat(h, &rate, &channels, &encoding);
        else if (r != MPG123_OK)
            break;
    }
    mpg123_delete(h);
    // Two bytes per sample, libmpg123's default 16-bit output. At 44,100 Hz stereo, 176,400 bytes
    // make one second.
    return double(total) / (2.0 * channels * double(rate));
}

void BM_Mp3DecodeBareLibmpg123(benchmark::State& state)
{
    mpg123_init();
    const auto clip = ReadClip();
    double seconds = 0;
    for (auto _ : state)
        seconds = DecodeBare(clip);
    // The counter multiplies the clip's seconds by the iterations and divides by the time taken,
    // giving seconds of sound per second.
    state.counters["realtime_factor"] =
        benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Mp3DecodeThroughPlayer(benchmark::State& state)
{
    win::clock::UseVirtual();
    win::media::UseNullAudio();
    const auto clip = ReadClip();
    // Measured before the loop, so this extra decode isn't part of the player's time.
    const double seconds = DecodeBare(clip);
    win::media::Mp3Player player(nullptr);
    player.OutputOpen(win::media::kWaveOutDevice0);
    for (auto _ : state) {
        // The wait below looks at playback 0, which has to be this pass's; a closed one left from
        // the last pass would end it at once.
        win::media::ClearNullPlaybacks();
        player.InputOpen(clip);
        player.Play();
        for (;;) {
            const auto played = win::media::NullPlaybacks();
            // The list can still be empty just after Play, hence the check before indexing. Only a
            // closed playback ends the loop; there is no time limit.
            if (!played.empty() && played[0].closed)
                break;
            win::Sleep(1);
        }
    }
    state.counters["realtime_factor"] =
        benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
    // The clock setting outlives this function, so it is put back for whatever runs next in the
    // process.
    win::clock::UseReal();
}

BENCHMARK(BM_GsmEncodeModule);
BENCHMARK(BM_GsmEncodeBareLibgsm);
BENCHMARK(BM_GsmDecodeModule);
BENCHMARK(BM_GsmDecodeBareLibgsm);
BENCHMARK(BM_Mp3DecodeBareLibmpg123);
// Wall time also counts work done outside the benchmark's own thread; the other five rates use
// that thread's processor time.
BENCHMARK(BM_Mp3DecodeThroughPlayer)->UseRealTime();

} // namespace
BENCHMARK_MAIN();
