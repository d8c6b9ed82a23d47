#pragma once
// The sounds of a run home, made here as uncompressed WAV files (mono, 8-bit unsigned samples,
// 11025 a second) of notes that each start softly and fade: the instant-message chime, the
// buddy list's sound of a buddy coming online, and the call's ring and hang-up.

#include <cstdint>
#include <span>
#include <vector>

namespace roomassets {

constexpr uint32_t kChimeSampleRate = 11025;

struct Tone
{
    uint32_t hertz;
    uint32_t samples;
};

// The notes of each sound, in order.
constexpr Tone kChimeTones[] = {{880, 1324}, {660, 1764}};
constexpr Tone kRingTones[] = {{750, 1102}, {600, 1102}, {750, 1102}, {600, 1102}};
constexpr Tone kHangUpTones[] = {{480, 1764}, {320, 2646}};
constexpr Tone kBuddyInTones[] = {{523, 1102}, {784, 1764}};

// The whole file, header and samples; the same bytes every time (integer synthesis only).
std::vector<uint8_t> ToneWaveFile(std::span<const Tone> tones);
std::vector<uint8_t> ChimeWaveFile();
std::vector<uint8_t> RingWaveFile();
std::vector<uint8_t> HangUpWaveFile();
std::vector<uint8_t> BuddyInWaveFile();

} // namespace roomassets
