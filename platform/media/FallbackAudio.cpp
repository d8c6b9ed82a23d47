// The sound device with silent stand-ins behind it: a machine without a usable device (none
// found, none that opens, or one another program holds) still plays and records, at the real
// rate, without sound, so that sounds and calls go on.

#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/base/Trace.h"
#include "platform/media/AudioBackend.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace win::media {
namespace {

std::atomic<bool> g_missing{false};

void NoteMissing()
{
    if (!g_missing.exchange(true))
        trace::Write("media: no sound device can be opened; sounds and calls go on without sound");
}

// Frames of the format that the time since start covers, at most frames.
size_t FramesSince(const PcmFormat& format, uint64_t start, size_t frames)
{
    return std::min<size_t>(frames, size_t((clock::NowMs() - start) * format.rate / 1000));
}

// Takes the sound at its real rate and drops it; nothing is kept.
class SilentPlayback : public PlaybackSink
{
public:
    explicit SilentPlayback(const PcmFormat& format) : m_format(format) {}
    size_t play(std::span<const BYTE> pcm, HANDLE abortEvent) override
    {
        const size_t frameBytes = m_format.frameBytes();
        const size_t frames = pcm.size() / frameBytes;
        const uint64_t start = clock::NowMs();
        if (WaitForSingleObject(abortEvent, DWORD(m_format.durationMs(frames * frameBytes))) == WAIT_OBJECT_0)
            return FramesSince(m_format, start, frames) * frameBytes;
        return frames * frameBytes;
    }

private:
    PcmFormat m_format;
};

// Silence at the real rate.
class SilentCapture : public CaptureSource
{
public:
    explicit SilentCapture(const PcmFormat& format) : m_format(format) {}
    size_t capture(std::span<BYTE> out, HANDLE abortEvent) override
    {
        const size_t frameBytes = m_format.frameBytes();
        size_t frames = out.size() / frameBytes;
        const uint64_t start = clock::NowMs();
        if (WaitForSingleObject(abortEvent, DWORD(m_format.durationMs(frames * frameBytes))) == WAIT_OBJECT_0)
            frames = FramesSince(m_format, start, frames);
        std::memset(out.data(), m_format.bits == 8 ? 0x80 : 0, frames * frameBytes);
        return frames * frameBytes;
    }

private:
    PcmFormat m_format;
};

class FallbackAudioBackend : public AudioBackend
{
public:
    explicit FallbackAudioBackend(std::unique_ptr<AudioBackend> device) : m_device(std::move(device)) {}

    UINT playbackDevices() override { return Counted(m_device->playbackDevices()); }
    UINT captureDevices() override { return Counted(m_device->captureDevices()); }
    std::unique_ptr<PlaybackSink> openPlayback(const PcmFormat& format) override
    {
        if (auto sink = m_device->openPlayback(format))
            return sink;
        NoteMissing();
        return std::make_unique<SilentPlayback>(format);
    }
    std::unique_ptr<CaptureSource> openCapture(const PcmFormat& format) override
    {
        if (auto source = m_device->openCapture(format))
            return source;
        NoteMissing();
        return std::make_unique<SilentCapture>(format);
    }

private:
    static UINT Counted(UINT devices)
    {
        if (devices)
            return devices;
        NoteMissing();
        return 1;
    }

    std::unique_ptr<AudioBackend> m_device;
};

} // namespace

std::unique_ptr<AudioBackend> MakeFallbackAudioBackend(std::unique_ptr<AudioBackend> device)
{
    return std::make_unique<FallbackAudioBackend>(std::move(device));
}

bool SoundDeviceMissing()
{
    return g_missing;
}

} // namespace win::media
