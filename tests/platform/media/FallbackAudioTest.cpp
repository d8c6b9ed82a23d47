// The sound device with silent stand-ins behind it: a device that works is used as it is; one that
// is missing or does not open is answered by stand-ins that take and give sound at the real rate,
// and the process then knows it has no sound device.

#include "platform/base/Kernel.h"
#include "platform/media/AudioBackend.h"

#include <gtest/gtest.h>

#include <vector>

using namespace win;

namespace {

// A device backend that answers as told and marks what it opened.
class ScriptedDevice : public media::AudioBackend
{
public:
    ScriptedDevice(UINT devices, bool opens) : m_devices(devices), m_opens(opens) {}
    UINT playbackDevices() override { return m_devices; }
    UINT captureDevices() override { return m_devices; }
    std::unique_ptr<media::PlaybackSink> openPlayback(const media::PcmFormat&) override
    {
        return m_opens ? std::make_unique<Sink>() : nullptr;
    }
    std::unique_ptr<media::CaptureSource> openCapture(const media::PcmFormat&) override
    {
        return m_opens ? std::make_unique<Source>() : nullptr;
    }

    struct Sink : media::PlaybackSink
    {
        size_t play(std::span<const BYTE>, HANDLE) override { return 7; }
    };
    struct Source : media::CaptureSource
    {
        size_t capture(std::span<BYTE>, HANDLE) override { return 7; }
    };

private:
    UINT m_devices;
    bool m_opens;
};

TEST(FallbackAudioTest, AMissingOrUnopenableDeviceIsAnsweredBySilence)
{
    const media::PcmFormat format{8000, 1, 16};
    // 20 ms of 16-bit mono at 8 kHz.
    std::vector<BYTE> pcm(320, 0x55);

    auto working = media::MakeFallbackAudioBackend(std::make_unique<ScriptedDevice>(2, true));
    EXPECT_EQ(working->playbackDevices(), 2u);
    EXPECT_EQ(working->openPlayback(format)->play(pcm, nullptr), 7u) << "the device's own sink";
    EXPECT_EQ(working->openCapture(format)->capture(pcm, nullptr), 7u);
    EXPECT_FALSE(media::SoundDeviceMissing());

    struct Case
    {
        const char* what;
        UINT devices;
        bool opens;
    } cases[] = {{"none found", 0, false}, {"none that opens (taken)", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto backend = media::MakeFallbackAudioBackend(std::make_unique<ScriptedDevice>(c.devices, c.opens));
        EXPECT_GE(backend->playbackDevices(), 1u);
        EXPECT_GE(backend->captureDevices(), 1u);
        auto sink = backend->openPlayback(format);
        auto source = backend->openCapture(format);
        ASSERT_TRUE(sink && source);
        EXPECT_EQ(sink->play(pcm, nullptr), pcm.size());
        EXPECT_EQ(source->capture(pcm, nullptr), pcm.size());
        EXPECT_EQ(pcm, std::vector<BYTE>(320, 0)) << "silence";
        pcm.assign(320, 0x55);
        EXPECT_TRUE(media::SoundDeviceMissing());
    }
}

} // namespace
