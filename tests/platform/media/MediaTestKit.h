#pragma once
// What the media tests share: the fixtures, WAV images written field by field from the format's
// table, and a reference decode of MP3 by bare libmpg123.

#include "platform/base/WinTypes.h"
#include "platform/media/WaveFormats.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mediatest {

using Bytes = std::vector<uint8_t>;

Bytes ReadFixture(const std::string& name);
std::string FixturePath(const std::string& name);

// The data chunk of a well-formed WAV image (the tests' own fixtures).
Bytes DataChunk(const Bytes& wav);

// A canonical PCM WAV: "RIFF" size "WAVE", "fmt " 16 and its fields, "data" size and the bytes.
Bytes PcmWav(uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& data);

// count frames of a deterministic pattern in the format.
Bytes PcmPattern(uint16_t channels, uint16_t bits, size_t frames);

// The whole file decoded by libmpg123 to 16-bit PCM, with its rate and channels.
struct Mp3Decode
{
    Bytes pcm;
    long rate = 0;
    int channels = 0;
};
Mp3Decode DecodeMp3File(const std::string& path);

} // namespace mediatest
