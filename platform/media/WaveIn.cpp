// Wave-in: devices that record PCM, or GSM 6.10 encoded by the mapper, from the audio backend.

#include "platform/media/AudioBackend.h"
#include "platform/media/GsmCodec.h"
#include "platform/media/WaveHandles.h"

#include <optional>
#include <vector>

namespace win::media {
namespace {

// Records into the queued buffers on the media thread. PCM goes straight from the source into the
// caller's memory; GSM is captured as 16-bit samples first and then encoded block by block.
class WaveInDevice : public WaveDevice
{
public:
    WaveInDevice(const WaveCallback& callback, const WAVEFORMATEX& format,
                 std::unique_ptr<CaptureSource> source)
        : WaveDevice(callback, {MM_WIM_OPEN, MM_WIM_CLOSE, MM_WIM_DATA}, /*runsAtOnce=*/false),
          m_source(std::move(source))
    {
        // One encoder state per open recording.
        if (format.wFormatTag == WAVE_FORMAT_GSM610)
            m_encoder.emplace();
    }

    // The base destructor would be too late: by then the source, the encoder and the samples are
    // gone and work is no longer overridden.
    ~WaveInDevice() override { shutdown(); }

protected:
    DWORD work(WAVEHDR& header, HANDLE abortEvent) override
    {
        const std::span<BYTE> out(reinterpret_cast<BYTE*>(header.lpData), header.dwBufferLength);
        if (!m_encoder)
            return DWORD(m_source->capture(out, abortEvent));
        // As many whole blocks as fit; a buffer is returned once they are recorded.
        const size_t blocks = out.size() / kGsmBlockBytes;
        // A 200-byte buffer has room for 3 blocks: 960 samples, or 1920 bytes of PCM, with 5 bytes
        // left unused.
        m_samples.resize(blocks * kGsmBlockSamples);
        const size_t captured = m_source->capture(
            std::span(reinterpret_cast<BYTE*>(m_samples.data()), m_samples.size() * 2), abortEvent);
        // An abort may end the capture partway. 1000 captured bytes make one whole block of 640;
        // the other 360 are dropped and the buffer reports 65 bytes.
        const size_t whole = captured / (kGsmBlockSamples * 2);
        for (size_t i = 0; i < whole; ++i)
            m_encoder->encodeBlock(
                std::span<const int16_t, 320>(m_samples.data() + i * kGsmBlockSamples, 320),
                std::span<uint8_t, 65>(out.data() + i * kGsmBlockBytes, 65));
        return DWORD(whole * kGsmBlockBytes);
    }

private:
    std::unique_ptr<CaptureSource> m_source;
    // Set only for GSM; its presence selects the encoding path in work.
    std::optional<GsmEncoder> m_encoder;
    // Kept between buffers so that a resize can reuse its memory.
    std::vector<int16_t> m_samples;
};

using WaveInDeviceHandles = WaveHandles<WaveInDevice, HWAVEIN>;

} // namespace
} // namespace win::media

namespace win {

UINT waveInGetNumDevs()
{
    // This count also bounds the ids waveInOpen accepts; at zero it answers MMSYSERR_NODRIVER.
    return media::CurrentAudioBackend().captureDevices();
}

MMRESULT waveInOpen(HWAVEIN* device, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                    DWORD_PTR instance, DWORD flags)
{
    media::AudioBackend& backend = media::CurrentAudioBackend();
    // The lambda runs inside open, and only after the checks pass, so capturing the backend by
    // reference is enough.
    return media::WaveInDeviceHandles::open(
        device, deviceId, format, callback, instance, flags, backend.captureDevices(),
        [&](const media::PcmFormat& pcm) { return backend.openCapture(pcm); });
}

MMRESULT waveInPrepareHeader(HWAVEIN device, WAVEHDR* header, UINT size)
{
    return media::WaveInDeviceHandles::prepare(device, header, size);
}

MMRESULT waveInUnprepareHeader(HWAVEIN device, WAVEHDR* header, UINT size)
{
    return media::WaveInDeviceHandles::unprepare(device, header, size);
}

MMRESULT waveInAddBuffer(HWAVEIN device, WAVEHDR* header, UINT size)
{
    return media::WaveInDeviceHandles::enqueue(device, header, size);
}

MMRESULT waveInStart(HWAVEIN device)
{
    return media::WaveInDeviceHandles::with(device, [](media::WaveDevice& d) { d.run(); });
}

MMRESULT waveInStop(HWAVEIN device)
{
    return media::WaveInDeviceHandles::with(device, [](media::WaveDevice& d) { d.stop(); });
}

MMRESULT waveInReset(HWAVEIN device)
{
    return media::WaveInDeviceHandles::with(device, [](media::WaveDevice& d) {
        // Stop comes first so that the buffer being recorded returns with what it holds; the reset
        // then returns those still queued.
        d.stop();
        d.reset();
    });
}

MMRESULT waveInClose(HWAVEIN device)
{
    // Refused while buffers are queued, so a recording is reset before it is closed.
    return media::WaveInDeviceHandles::close(device);
}

} // namespace win
