// Wave-out: devices that play PCM, or GSM 6.10 decoded by the mapper, into the audio backend.

#include "platform/media/AudioBackend.h"
#include "platform/media/GsmCodec.h"
#include "platform/media/WaveHandles.h"

#include <optional>
#include <vector>

namespace win::media {
namespace {

// Plays queued buffers on the media thread: PCM goes to the sink as it is, GSM is decoded to
// 16-bit samples first. The device is built to run at once, which is why this direction has no
// start call.
class WaveOutDevice : public WaveDevice
{
public:
    WaveOutDevice(const WaveCallback& callback, const WAVEFORMATEX& format,
                  std::unique_ptr<PlaybackSink> sink)
        : WaveDevice(callback, {MM_WOM_OPEN, MM_WOM_CLOSE, MM_WOM_DONE}, /*runsAtOnce=*/true),
          m_sink(std::move(sink))
    {
        // One decoder state per open player: GSM frames carry state from block to block.
        if (format.wFormatTag == WAVE_FORMAT_GSM610)
            m_decoder.emplace();
    }

    // Ends the media thread while the sink, the decoder and the PCM buffer that work uses still
    // exist.
    ~WaveOutDevice() override { shutdown(); }

protected:
    DWORD work(WAVEHDR& header, HANDLE abortEvent) override
    {
        const std::span<const BYTE> data(reinterpret_cast<const BYTE*>(header.lpData), header.dwBufferLength);
        if (!m_decoder) {
            m_sink->play(data, abortEvent);
            // Playback records nothing, so the count is 0 even when an abort ended it early.
            return 0;
        }
        // The bytes after the last whole block are dropped.
        m_pcm.resize(data.size() / kGsmBlockBytes * kGsmBlockSamples * 2);
        // For 200 bytes of data m_pcm holds 3 blocks of 640 bytes, 1920 in all; the last 5 bytes
        // have no room in it.
        m_decoder->decodeBlocks(data, m_pcm);
        m_sink->play(m_pcm, abortEvent);
        return 0;
    }
    void queued(const WAVEHDR& header) override
    {
        // The sink gets the bytes as the caller wrote them, for GSM still encoded, and on the
        // writing thread rather than the media thread.
        m_sink->written({reinterpret_cast<const BYTE*>(header.lpData), header.dwBufferLength});
    }

private:
    std::unique_ptr<PlaybackSink> m_sink;
    // Set only for GSM; without it work passes the data through.
    std::optional<GsmDecoder> m_decoder;
    std::vector<BYTE> m_pcm;
};

using WaveOutDeviceHandles = WaveHandles<WaveOutDevice, HWAVEOUT>;

} // namespace
} // namespace win::media

namespace win {

UINT waveOutGetNumDevs()
{
    return media::CurrentAudioBackend().playbackDevices();
}

MMRESULT waveOutOpen(HWAVEOUT* device, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                     DWORD_PTR instance, DWORD flags)
{
    media::AudioBackend& backend = media::CurrentAudioBackend();
    // The sink is opened in the format DevicePcm gives, so for GSM it takes decoded samples.
    return media::WaveOutDeviceHandles::open(
        device, deviceId, format, callback, instance, flags, backend.playbackDevices(),
        [&](const media::PcmFormat& pcm) { return backend.openPlayback(pcm); });
}

MMRESULT waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header, UINT size)
{
    return media::WaveOutDeviceHandles::prepare(device, header, size);
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header, UINT size)
{
    return media::WaveOutDeviceHandles::unprepare(device, header, size);
}

MMRESULT waveOutWrite(HWAVEOUT device, WAVEHDR* header, UINT size)
{
    return media::WaveOutDeviceHandles::enqueue(device, header, size);
}

MMRESULT waveOutReset(HWAVEOUT device)
{
    // No stop is needed first as in waveInReset: there is no partly recorded buffer to hand back.
    return media::WaveOutDeviceHandles::with(device, [](media::WaveDevice& d) { d.reset(); });
}

MMRESULT waveOutClose(HWAVEOUT device)
{
    return media::WaveOutDeviceHandles::close(device);
}

} // namespace win
