#pragma once
// The instant-message sound of a run home: a short falling two-tone chime, made here as an
// uncompressed WAV file (mono, 8-bit unsigned samples, 11025 a second).

#include <cstdint>
#include <vector>

namespace roomassets {

constexpr uint32_t kChimeSampleRate = 11025;

// The whole file, header and samples; the same bytes every time (integer synthesis only).
std::vector<uint8_t> ChimeWaveFile();

} // namespace roomassets
