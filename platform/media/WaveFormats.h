#pragma once
// The formats the devices take, and the PCM a device plays or records for each.

#include "platform/media/Media.h"

#include <cstddef>
#include <cstdint>

namespace win::media {

// GSM 6.10 in its WAV form: two 160-sample frames packed into 65 bytes.
constexpr DWORD kGsmRate = 8000;
constexpr WORD kGsmBlockBytes = 65;
constexpr WORD kGsmBlockSamples = 320;
constexpr DWORD kGsmBytesPerSecond = 1625;

constexpr DWORD kMinRate = 8000;
constexpr DWORD kMaxRate = 48000;

struct PcmFormat
{
    DWORD rate = 0;
    WORD channels = 0;
    WORD bits = 0;
    size_t frameBytes() const { return size_t(channels) * bits / 8; }
    size_t bytesPerSecond() const { return frameBytes() * rate; }
    // Whole milliseconds that bytes of this format last, rounded up.
    uint64_t durationMs(size_t bytes) const
    {
        const size_t bps = bytesPerSecond();
        return bps ? (uint64_t(bytes) * 1000 + bps - 1) / bps : 0;
    }
    bool operator==(const PcmFormat&) const = default;
};

// The PCM the device runs for a format: the format itself, or 16-bit 8 kHz mono for GSM.
inline PcmFormat DevicePcm(const WAVEFORMATEX& f)
{
    if (f.wFormatTag == WAVE_FORMAT_GSM610)
        return {kGsmRate, 1, 16};
    return {f.nSamplesPerSec, f.nChannels, f.wBitsPerSample};
}

// A format record as given to an open: GSM needs the extra samples-per-block field behind it.
bool IsPlayableOpenFormat(const WAVEFORMATEX* format);

} // namespace win::media
