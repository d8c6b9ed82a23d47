#pragma once
// A bounded reader of RIFF WAVE images: the format record and the data chunk, for PCM (8 and 16
// bits, mono and stereo) and GSM 6.10. Users choose some of these files, so every chunk size is
// checked against the bytes there and a clip that does not read plays nothing.

#include "platform/media/Media.h"

#include <span>

namespace win::media {

enum class WavError
{
    None,
    NotRiff,   // no "RIFF" .... "WAVE" head
    BadChunk,  // a chunk's size runs past the end of the image
    NoFormat,  // no "fmt " chunk before the data
    BadFormat, // a format the devices do not play, or fields that contradict each other
    NoData,    // no "data" chunk
};

struct WavClip
{
    WavError error = WavError::None;
    WAVEFORMATEX format;
    WORD samplesPerBlock = 0;   // GSM 6.10: 320
    std::span<const BYTE> data; // a view into the image
    explicit operator bool() const { return error == WavError::None; }
};

WavClip ReadWav(std::span<const BYTE> image);

// True when the devices play the format: PCM 8/16-bit mono/stereo at 8000..48000 Hz with
// consistent fields, or GSM 6.10 (1 channel, 8000 Hz, blocks of 65 bytes and 320 samples).
bool IsPlayableFormat(const WAVEFORMATEX& format, WORD samplesPerBlock);

} // namespace win::media
