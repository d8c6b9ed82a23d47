#pragma once
// The GSM 6.10 format both voice devices use: 8000 samples a second in 65-byte blocks of 320
// samples; the wave mapper converts it.

#include "platform/media/Media.h"

namespace voice {

constexpr win::DWORD WAVE_BUFFER_SIZE = 256;
// Recording buffers queued at once.
constexpr int kQueuedRecordBuffers = 3;

inline win::GSM610WAVEFORMAT GsmFormat()
{
    return {{win::WAVE_FORMAT_GSM610, 1, 8000, 1625, 65, 0, 2}, 320};
}

} // namespace voice
