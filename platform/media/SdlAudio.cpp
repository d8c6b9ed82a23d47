// The SDL2 audio backend: the default playback and capture devices, SDL converting between the
// device's format and ours. Queued audio is polled, so the media thread keeps to the platform's
// waits and a stop is seen within one poll.

#include "platform/base/Kernel.h"
#include "platform/base/Trace.h"
#include "platform/media/AudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <mutex>

namespace win::media {
namespace {

constexpr DWORD kPollMs = 10;

bool StartSdlAudio()
{
    // A call opens its recorder and player on threads of their own. SDL's start and its undoing
    // after a failed start (which also start and end its event queue) are not safe against each
    // other: overlapping ones left a freed lock that a thread waited on forever, or crashed.
    static std::mutex starting;
    const std::lock_guard lock(starting);
    if (SDL_WasInit(SDL_INIT_AUDIO))
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        return true;
    static std::once_flag told;
    std::call_once(
        told, [] { trace::Write(std::string("media: no sound device opened (") + SDL_GetError() + ")"); });
    return false;
}

// bufferMs: how long the device's own buffer lasts.
SDL_AudioDeviceID OpenDevice(const PcmFormat& format, bool capture, DWORD* bufferMs = nullptr)
{
    if (!StartSdlAudio())
        return 0;
    SDL_AudioSpec want{};
    want.freq = int(format.rate);
    want.format = format.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    want.channels = Uint8(format.channels);
    want.samples = 1024;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to what the device runs.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, capture ? 1 : 0, &want, &have, 0);
    if (bufferMs && have.freq > 0)
        *bufferMs = DWORD(uint64_t(have.samples) * 1000 / have.freq + 1);
    if (device == 0) {
        static std::once_flag told;
        std::call_once(told, [] {
            trace::Write(std::string("media: no sound device opened (") + SDL_GetError() + ")");
        });
    }
    return device;
}

UINT DeviceCount(bool capture)
{
    if (!StartSdlAudio())
        return 0;
    const int n = SDL_GetNumAudioDevices(capture ? 1 : 0);
    if (n == 0) {
        static std::once_flag told;
        std::call_once(told, [] { trace::Write("media: no sound device opened (none found)"); });
    }
    // -1: the driver cannot list its devices but has a default one.
    return n < 0 ? 1 : UINT(n);
}

class SdlPlaybackSink : public PlaybackSink
{
public:
    SdlPlaybackSink(SDL_AudioDeviceID device, const PcmFormat& format, DWORD bufferMs)
        : m_device(device), m_format(format), m_bufferMs(bufferMs)
    {
        SDL_PauseAudioDevice(m_device, 0);
    }
    ~SdlPlaybackSink() override { SDL_CloseAudioDevice(m_device); }

    size_t play(std::span<const BYTE> pcm, HANDLE abortEvent) override
    {
        const size_t bytes = pcm.size() / m_format.frameBytes() * m_format.frameBytes();
        if (SDL_QueueAudio(m_device, pcm.data(), Uint32(bytes)) != 0)
            return bytes;
        while (SDL_GetQueuedAudioSize(m_device) > 0) {
            if (WaitForSingleObject(abortEvent, kPollMs) == WAIT_OBJECT_0) {
                const size_t left = std::min<size_t>(bytes, SDL_GetQueuedAudioSize(m_device));
                SDL_ClearQueuedAudio(m_device);
                return bytes - left;
            }
        }
        // The queue is empty once the last bytes went into the device's buffer: they still play.
        WaitForSingleObject(abortEvent, m_bufferMs);
        return bytes;
    }

private:
    SDL_AudioDeviceID m_device;
    PcmFormat m_format;
    DWORD m_bufferMs;
};

class SdlCaptureSource : public CaptureSource
{
public:
    SdlCaptureSource(SDL_AudioDeviceID device, const PcmFormat& format) : m_device(device), m_format(format)
    {
        SDL_PauseAudioDevice(m_device, 0);
    }
    ~SdlCaptureSource() override { SDL_CloseAudioDevice(m_device); }

    size_t capture(std::span<BYTE> out, HANDLE abortEvent) override
    {
        const size_t bytes = out.size() / m_format.frameBytes() * m_format.frameBytes();
        size_t filled = 0;
        while (filled < bytes) {
            filled += SDL_DequeueAudio(m_device, out.data() + filled, Uint32(bytes - filled));
            if (filled < bytes && WaitForSingleObject(abortEvent, kPollMs) == WAIT_OBJECT_0)
                break;
        }
        return filled / m_format.frameBytes() * m_format.frameBytes();
    }

private:
    SDL_AudioDeviceID m_device;
    PcmFormat m_format;
};

class SdlAudioBackend : public AudioBackend
{
public:
    UINT playbackDevices() override { return DeviceCount(false); }
    UINT captureDevices() override { return DeviceCount(true); }
    std::unique_ptr<PlaybackSink> openPlayback(const PcmFormat& format) override
    {
        DWORD bufferMs = 0;
        const SDL_AudioDeviceID device = OpenDevice(format, false, &bufferMs);
        return device ? std::make_unique<SdlPlaybackSink>(device, format, bufferMs) : nullptr;
    }
    std::unique_ptr<CaptureSource> openCapture(const PcmFormat& format) override
    {
        const SDL_AudioDeviceID device = OpenDevice(format, true);
        return device ? std::make_unique<SdlCaptureSource>(device, format) : nullptr;
    }
};

} // namespace

std::unique_ptr<AudioBackend> MakeSdlAudioBackend()
{
    return std::make_unique<SdlAudioBackend>();
}

} // namespace win::media
