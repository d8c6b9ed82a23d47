#pragma once
// What a wave device plays into and records from: SDL2 audio, or the null device on the platform
// clock. A device's media thread calls these; both block for the real duration of the sound and
// end early when the abort event is set.

#include "platform/base/WinTypes.h"
#include "platform/media/WaveFormats.h"

#include <memory>
#include <span>

namespace win::media {

class PlaybackSink
{
public:
    virtual ~PlaybackSink() = default;
    // Plays whole frames of pcm; answers the bytes played (all, or fewer when aborted).
    virtual size_t play(std::span<const BYTE> pcm, HANDLE abortEvent) = 0;
    // A buffer as the player wrote it (PCM, or the mapper's GSM blocks), on the player's own
    // thread before the media thread plays it: the null device notes what was asked of it even
    // when a stop comes before the buffer plays.
    virtual void written(std::span<const BYTE>) {}
};

class CaptureSource
{
public:
    virtual ~CaptureSource() = default;
    // Fills out at the format's rate; answers the bytes filled (fewer when aborted).
    virtual size_t capture(std::span<BYTE> out, HANDLE abortEvent) = 0;
};

class AudioBackend
{
public:
    virtual ~AudioBackend() = default;
    virtual UINT playbackDevices() = 0;
    virtual UINT captureDevices() = 0;
    // null when the device does not open (no device, or busy).
    virtual std::unique_ptr<PlaybackSink> openPlayback(const PcmFormat& format) = 0;
    virtual std::unique_ptr<CaptureSource> openCapture(const PcmFormat& format) = 0;
};

// The process's backend: the null one when a test chose it or ZX_AUDIO=null, else SDL2 with the
// silent stand-ins behind it.
AudioBackend& CurrentAudioBackend();
std::unique_ptr<AudioBackend> MakeSdlAudioBackend();
// The device's backend, answered by silent stand-ins wherever it has no device or one does not
// open: a device count of 0 is answered as 1, a failed open by a device that takes or gives
// silence at the real rate.
std::unique_ptr<AudioBackend> MakeFallbackAudioBackend(std::unique_ptr<AudioBackend> device);
// Whether the process has found itself without a usable sound device (traced once).
bool SoundDeviceMissing();

} // namespace win::media
