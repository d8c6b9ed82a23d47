// The WAV reader over any bytes: it never reads outside them, and a clip it accepts has a format
// the devices play and a data chunk inside the image.

#include "platform/media/WavReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> image(data, size);
    const auto clip = win::media::ReadWav(image);
    if (!clip)
        return 0;
    if (!win::media::IsPlayableFormat(clip.format, clip.samplesPerBlock))
        __builtin_trap();
    if (clip.data.size() && (clip.data.data() < data || clip.data.data() + clip.data.size() > data + size))
        __builtin_trap();
    return 0;
}
