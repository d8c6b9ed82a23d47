#include "tools/roomassets/ChimeWave.h"

#include "tools/roomassets/AssetBytes.h"

namespace roomassets {

namespace {

// Of the 127 steps either side of the 8-bit midpoint: loud enough to hear, short of clipping.
constexpr int kPeak = 100;
// A note starts over a few milliseconds: a jump from silence clicks.
constexpr uint32_t kAttackSamples = 32;
constexpr int kMidpoint = 128;

// A triangle wave (softer than a square, no table of sines) under a linear fade to silence.
void AppendTone(std::vector<uint8_t>& out, const Tone& tone)
{
    const uint32_t step = uint32_t((uint64_t(tone.hertz) << 32) / kChimeSampleRate);
    uint32_t phase = 0;
    for (uint32_t i = 0; i < tone.samples; ++i, phase += step) {
        const int rise = int(phase >> 16); // 0 .. 65535 over one period
        const int triangle = rise < 32768 ? rise * 2 - 32768 : (65535 - rise) * 2 - 32767;
        int level = int(int64_t(kPeak) * (tone.samples - i) / tone.samples);
        if (i < kAttackSamples)
            level = level * int(i) / int(kAttackSamples);
        out.push_back(uint8_t(kMidpoint + triangle * level / 32768));
    }
}

} // namespace

std::vector<uint8_t> ToneWaveFile(std::span<const Tone> tones)
{
    std::vector<uint8_t> samples;
    for (const Tone& tone : tones)
        AppendTone(samples, tone);
    // An odd count would need a pad byte after the data chunk: a silent sample instead.
    if (samples.size() % 2)
        samples.push_back(uint8_t(kMidpoint));

    constexpr uint32_t kFormatChunk = 16, kPcm = 1, kChannels = 1, kBitsPerSample = 8;
    constexpr uint32_t kBlockAlign = kChannels * kBitsPerSample / 8;
    const uint32_t dataSize = uint32_t(samples.size());
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    PutLe(out, 4 + (8 + kFormatChunk) + (8 + dataSize), 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(out, kFormatChunk, 4);
    PutLe(out, kPcm, 2);
    PutLe(out, kChannels, 2);
    PutLe(out, kChimeSampleRate, 4);
    PutLe(out, kChimeSampleRate * kBlockAlign, 4);
    PutLe(out, kBlockAlign, 2);
    PutLe(out, kBitsPerSample, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLe(out, dataSize, 4);
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

std::vector<uint8_t> ChimeWaveFile()
{
    return ToneWaveFile(kChimeTones);
}

std::vector<uint8_t> RingWaveFile()
{
    return ToneWaveFile(kRingTones);
}

std::vector<uint8_t> HangUpWaveFile()
{
    return ToneWaveFile(kHangUpTones);
}

std::vector<uint8_t> BuddyInWaveFile()
{
    return ToneWaveFile(kBuddyInTones);
}

} // namespace roomassets
