// The real SDL2 path, with SDL's file-backed "disk" driver standing in for a sound card: what a
// clip plays lands in a file, and capture reads from one. Real time (SDL's own thread paces it).

#include "MediaTestKit.h"
#include "platform/base/Kernel.h"
#include "platform/media/AudioBackend.h"
#include "platform/media/Media.h"
#include "platform/media/NullAudio.h"
#include "testing/support/PollUntil.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

using namespace win;
using mediatest::Bytes;

namespace {

class SdlAudioSmokeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        media::UseDefaultAudio();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", folder.path("out.raw").c_str(), 1);
        setenv("SDL_DISKAUDIOFILEIN", folder.path("in.raw").c_str(), 1);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

    test::TempFolder folder;
};

TEST_F(SdlAudioSmokeTest, AClipPlaysThroughSdlIntoTheDriversFile)
{
    if (media::NullAudioInUse())
        GTEST_SKIP() << "ZX_AUDIO=null in the environment";
    const Bytes pcm = mediatest::PcmPattern(1, 16, 1600);
    ASSERT_GE(waveOutGetNumDevs(), 1u);
    ASSERT_TRUE(PlaySound(reinterpret_cast<LPCSTR>(mediatest::PcmWav(1, 8000, 16, pcm).data()), nullptr,
                          SND_MEMORY | SND_SYNC | SND_NODEFAULT));
    PlaySound(nullptr, nullptr, 0);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    const std::string file = test::ReadWholeFile(folder.path("out.raw"));
    const Bytes out(file.begin(), file.end());
    EXPECT_NE(std::search(out.begin(), out.end(), pcm.begin(), pcm.end()), out.end())
        << "the driver's file holds the clip's samples (" << out.size() << " bytes)";
}

TEST_F(SdlAudioSmokeTest, WaveInDeliversGsmBlocksCapturedFromTheDriversFile)
{
    if (media::NullAudioInUse())
        GTEST_SKIP() << "ZX_AUDIO=null in the environment";
    const Bytes samples = mediatest::DataChunk(mediatest::ReadFixture("chirp8k.wav"));
    folder.write("in.raw", std::span<const uint8_t>(samples));
    GSM610WAVEFORMAT gsm{{WAVE_FORMAT_GSM610, 1, 8000, 1625, 65, 0, 2}, 320};
    HANDLE done = CreateEvent(FALSE, FALSE);
    HWAVEIN device = nullptr;
    ASSERT_EQ(
        waveInOpen(&device, WAVE_MAPPER, &gsm.wfx, reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT),
        MMSYSERR_NOERROR);
    uint8_t storage[256];
    WAVEHDR header{};
    header.lpData = reinterpret_cast<LPSTR>(storage);
    header.dwBufferLength = sizeof storage;
    waveInPrepareHeader(device, &header, sizeof header);
    waveInAddBuffer(device, &header, sizeof header);
    waveInStart(device);
    while (!(header.dwFlags & WHDR_DONE))
        WaitForSingleObject(done, INFINITE);
    EXPECT_EQ(header.dwBytesRecorded, 195u);
    waveInReset(device);
    EXPECT_EQ(waveInClose(device), MMSYSERR_NOERROR);
    CloseHandle(done);
}

// A call opens its recorder and its player on two threads, on both sides at once. Without a
// driver SDL's start fails each time and is tried again; starts that overlapped corrupted SDL's
// state and left a thread waiting forever on its lock.
TEST_F(SdlAudioSmokeTest, ThreadsStartingSoundAtOnceWithoutADriverAllHearThereIsNone)
{
    setenv("SDL_AUDIODRIVER", "zx-no-such-driver", 1);
    constexpr int kThreads = 8;
    constexpr int kRounds = 200;
    struct Shared
    {
        std::unique_ptr<media::AudioBackend> backend = media::MakeSdlAudioBackend();
        std::atomic<int> started{0};
        std::atomic<int> finished{0};
        std::atomic<int> wrongAnswers{0};
    };
    // Shared and detached: a thread that never ends must not keep the case from reporting.
    auto shared = std::make_shared<Shared>();
    const media::PcmFormat format{8000, 1, 16};
    for (int t = 0; t < kThreads; ++t)
        std::thread([shared, format, t] {
            // All at once, as the two sides' threads of a call do.
            ++shared->started;
            while (shared->started < kThreads)
                std::this_thread::yield();
            for (int round = 0; round < kRounds; ++round) {
                const bool found = (t + round) % 2 ? shared->backend->captureDevices() != 0
                                                   : shared->backend->openPlayback(format) != nullptr;
                if (found)
                    ++shared->wrongAnswers;
            }
            ++shared->finished;
        }).detach();
    const bool allFinished =
        test::PollUntil([&] { return shared->finished == kThreads; }, std::chrono::seconds(20));
    ASSERT_TRUE(allFinished) << shared->finished << " of " << kThreads
                             << " threads came back from starting SDL's sound without a driver";
    EXPECT_EQ(shared->wrongAnswers, 0);
}

} // namespace
