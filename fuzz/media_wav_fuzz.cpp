// The WAV reader over any bytes: it never reads outside them, and a clip it accepts has a format
// the devices play and a data chunk inside the image. Then the bytes go where a game's sounds go:
// onto a clip channel of their own with the flags a game plays with (cutting the playing clip off,
// or dropped while one plays), and the channel stopped, on the null device.

#include "platform/media/ClipChannel.h"
#include "platform/media/NullAudio.h"
#include "platform/media/WavReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> image(data, size);
    const auto clip = win::media::ReadWav(image);
    if (clip) {
        if (!win::media::IsPlayableFormat(clip.format, clip.samplesPerBlock))
            __builtin_trap();
        if (clip.data.size() && (clip.data.data() < data || clip.data.data() + clip.data.size() > data + size))
            __builtin_trap();
    }

    static const bool nullDevices = (win::media::UseNullAudio(), true);
    (void)nullDevices;
    // Never destroyed, as the process's channel is not: at exit the devices' table may be gone.
    static win::media::ClipChannel& channel = *new win::media::ClipChannel;
    constexpr win::DWORD kGameFlags = win::SND_ASYNC | win::SND_NODEFAULT | win::SND_MEMORY;
    channel.play(image, kGameFlags);
    channel.play(image, kGameFlags | win::SND_NOSTOP);
    channel.stop();
    win::media::ClearNullPlaybacks();
    return 0;
}
