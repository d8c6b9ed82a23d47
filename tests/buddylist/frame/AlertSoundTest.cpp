// The alert sound on the null audio device and the virtual clock: the file in kesto's folder is
// played whole, a missing file plays nothing, and the default sounds a run home gets play.

#include "buddylist/core/KestoFolder.h"
#include "buddylist/frame/AlertSound.h"
#include "platform/base/Clock.h"
#include "platform/media/ClipChannel.h"
#include "platform/media/NullAudio.h"
#include "testing/support/TempFolder.h"
#include "tools/roomassets/ChimeWave.h"
#include "tools/roomassets/EmoticonSetWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using namespace win;

// Points kesto's folder at a temporary home and replaces audio device and clock, so PlayAlertSound
// can be checked by the samples that reach the null device. Tests start a sound, let PlayOut run
// the clock on, and then read NullPlaybacks.
class AlertSoundTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::setenv("ZX_HOME", home.path().c_str(), 1);
        clock::UseVirtual();
        media::UseNullAudio();
    }
    void TearDown() override
    {
        // Any clip still playing is stopped while the null device and the virtual clock are in
        // place; both are switched back after that.
        media::ClipChannel::instance().stop();
        media::UseDefaultAudio();
        clock::UseReal();
        ::unsetenv("ZX_HOME");
    }

    // The clock runs on until every clip opened has played or been closed, or 2 s have passed.
    static void PlayOut()
    {
        // 200 steps of 10 ms make the 2 s of virtual time. The real millisecond in each step gives
        // other threads a chance to run.
        for (int step = 0; step < 200; ++step) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            clock::Advance(10);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    test::TempFolder home{"zxalert"};
};

TEST_F(AlertSoundTest, PlaysTheFileInKestosFolderAndNothingForAMissingOne)
{
    const media::PcmFormat format{8000, 1, 8};
    // 800 samples at 8000 a second last 0.1 s, well within what PlayOut allows.
    std::vector<BYTE> samples(800);
    // The values wrap at 256, so sample 37 is 259 - 256 = 3. The changing pattern shows up lost or
    // shifted samples.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = BYTE(i * 7);
    const std::vector<BYTE> wav = media::MakeWavImage(format, samples);
    std::ofstream(kesto::Folder() + "/ImAlert.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));

    // Tried first, while the list of playbacks is still empty, so any entry would come from this
    // call.
    PlayAlertSound("NoSuchSound.wav");
    PlayOut();
    EXPECT_TRUE(media::NullPlaybacks().empty());

    PlayAlertSound("ImAlert.wav");
    PlayOut();
    const std::vector<media::NullPlayback> played = media::NullPlaybacks();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].format.rate, format.rate);
    EXPECT_EQ(played[0].pcm, samples);
}

TEST_F(AlertSoundTest, TheRunHomesDefaultSoundsPlayTheirSamples)
{
    ASSERT_TRUE(roomassets::WriteRunHomeAssets(home.path()));
    // The length of a plain PCM WAV header; the samples begin right after it.
    constexpr size_t kWavHeader = 44;
    const struct
    {
        const char* file;
        std::vector<uint8_t> wav;
    } cases[] = {
        {"ImAlert.wav", roomassets::ChimeWaveFile()},
        {"BuddyIn.wav", roomassets::BuddyInWaveFile()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Drops the previous sound's entry, so exactly one playback is expected for each file.
        media::ClearNullPlaybacks();
        PlayAlertSound(c.file);
        PlayOut();
        const std::vector<media::NullPlayback> played = media::NullPlaybacks();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].format.rate, roomassets::kChimeSampleRate);
        EXPECT_EQ(played[0].pcm, std::vector<BYTE>(c.wav.begin() + kWavHeader, c.wav.end()));
    }
}

} // namespace
