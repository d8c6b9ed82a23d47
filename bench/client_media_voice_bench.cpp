// One minute of voice through the call's two threads on null devices (recorded, encoded, framed,
// sent over loopback, received, decoded and played, on the virtual clock so that nothing waits
// for the real rate), beside bare libgsm encoding and decoding the same samples in the same run.
// Compare the real times of the two.

#include "bench/LoopbackPeerPair.h"
#include "client/media/peer/PeerLink.h"
#include "client/media/peer/PeerMessages.h"
#include "client/media/voice/CVoiceListen.h"
#include "client/media/voice/CVoiceTalk.h"
#include "platform/base/Clock.h"
#include "platform/media/NullAudio.h"
#include "platform/user/core/WinUser.h"

#include <benchmark/benchmark.h>
#include <gsm.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kSamples = 60 * 8000;
constexpr size_t kBlockSamples = 320;

std::vector<int16_t> SpeechLikeSamples()
{
    std::vector<int16_t> s(kSamples);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = int16_t(9000 * std::sin(0.07 * double(i)) * std::sin(0.0011 * double(i)));
    return s;
}

void Pump()
{
    win::MSG m;
    while (win::PeekMessage(&m, nullptr, 0, 0, win::PM_REMOVE))
        win::DispatchMessage(&m);
}

void VoiceThroughTheThreads(benchmark::State& state)
{
    const auto samples = SpeechLikeSamples();
    std::vector<win::BYTE> pcm(samples.size() * 2);
    std::memcpy(pcm.data(), samples.data(), pcm.size());
    const auto wav = win::media::MakeWavImage(win::media::PcmFormat{8000, 1, 16}, pcm);
    win::AfxSocketInit();
    for (auto _ : state) {
        win::clock::UseVirtual();
        win::media::UseNullAudio(wav);
        auto link = std::make_shared<peer::PeerLink>(nullptr);
        auto [handed, near] = LoopbackPeerPair();
        voice::CVoiceTalk::Start(link, handed);
        voice::CVoiceListen::Start(link, near);
        // 65 bytes of GSM for 320 samples: the minute has been played when this much arrived.
        const uint64_t minute = kSamples / kBlockSamples * 65;
        while (link->bytesReceived.load() < minute + minute / 195 * 9)
            win::Sleep(10);
        win::PostThreadMessage(link->talkThread, peer::WM_VOICE_STOP, 0, 0);
        win::PostThreadMessage(link->listenThread, peer::WM_VOICE_STOP, 0, 0);
        while (peer::LivePeerThread::Count() > 0) {
            Pump();
            win::Sleep(10);
        }
        win::media::UseDefaultAudio();
        win::clock::UseReal();
    }
}

void BareLibgsm(benchmark::State& state)
{
    auto samples = SpeechLikeSamples();
    std::vector<uint8_t> blocks(kSamples / kBlockSamples * 65);
    std::vector<int16_t> out(kSamples);
    for (auto _ : state) {
        gsm encoder = gsm_create(), decoder = gsm_create();
        int on = 1;
        gsm_option(encoder, GSM_OPT_WAV49, &on);
        gsm_option(decoder, GSM_OPT_WAV49, &on);
        for (size_t b = 0; b < kSamples / kBlockSamples; ++b) {
            gsm_encode(encoder, samples.data() + b * 320, blocks.data() + b * 65);
            gsm_encode(encoder, samples.data() + b * 320 + 160, blocks.data() + b * 65 + 32);
            gsm_decode(decoder, blocks.data() + b * 65, out.data() + b * 320);
            gsm_decode(decoder, blocks.data() + b * 65 + 33, out.data() + b * 320 + 160);
        }
        gsm_destroy(encoder);
        gsm_destroy(decoder);
        benchmark::DoNotOptimize(out.data());
    }
}

} // namespace

BENCHMARK(VoiceThroughTheThreads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BareLibgsm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
