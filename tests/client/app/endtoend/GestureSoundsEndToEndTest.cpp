// The program's sounds end to end, headless on the virtual clock and null audio devices: a member's
// line carrying a gesture with a sound plays the gesture's clip (WAV through the clip player, MP3
// through Tulamp3, which start-up initialised on the user-interface thread), unless the
// settings turn gesture sounds off; the preference sheet's neighbour plays a chosen wave file.

#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/CoreNeighbours.h"
#include "client/core/place/CPlace.h"
#include "client/core/preferences/IPreferenceUi.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/input/CChatInputPage.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/media/Media.h"
#include "platform/media/NullAudio.h"
#include "server/place/DataBlock.h"
#include "tests/client/app/endtoend/VirtualClockRoomTest.h"
#include "tests/platform/media/MediaTestKit.h"
#include "widgets/TranscriptModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace gesturesounds {
namespace {

using namespace firstscreen;

// The run home's "Wave" gesture: 800 samples of an 8-bit, 8 kHz square wave of period 16.
std::vector<uint8_t> WaveGestureSamples()
{
    std::vector<uint8_t> samples;
    for (int i = 0; i < 800; ++i)
        samples.push_back(i / 8 % 2 ? 0xA0 : 0x60);
    return samples;
}

// A line's data block naming a gesture: type 1, subtype 0, the name's length and the name.
std::string GestureBlock(const std::string& gesture)
{
    return zxserver::dataBlock(1, 0, std::string(1, char(gesture.size())) + gesture);
}

bool LastPlaybackClosed()
{
    const auto played = win::media::NullPlaybacks();
    return !played.empty() && played.back().closed;
}

class GestureSoundsEndToEndTest : public VirtualClockRoomTest
{
protected:
    void SetUp() override
    {
        win::media::UseNullAudio();
        VirtualClockRoomTest::SetUp();
    }
    void TearDown() override
    {
        VirtualClockRoomTest::TearDown();
        // The last clip is left playing: the process ends with it, as the program may.
        win::media::UseDefaultAudio();
    }

    void Start(std::vector<FirstScreenOptions::Setting> settings = {})
    {
        ASSERT_NO_FATAL_FAILURE(StartInRoom(std::move(settings)));
        CPlace& place = *Program().App().GetPlace();
        const uint32_t mira =
            scenario->Server().Model()->addMember(scenario->Options().StartPlace(), place.list0()->id(),
                                                  "Mira", zxserver::ModelLocator::pair(5000, 5000));
        // Balloons, and with them their sounds, come from members whose avatar shows.
        ASSERT_TRUE(scenario->Until([&] {
            auto* member = dynamic_cast<ZxMember*>(place.findIndexed(mira));
            CMemberWnd* wnd = member ? CMemberWnd::WindowOf(member) : nullptr;
            return wnd && wnd->m_hWnd && wnd->IsWindowVisible();
        })) << Boxes();
        win::media::ClearNullPlaybacks();
    }

    std::string Transcript()
    {
        std::string text;
        const TranscriptModel& model = scenario->RoomPage()->transcript.Model();
        for (size_t i = 0; i < model.LineCount(); ++i)
            text += "\n  line " + model.Line(i).text;
        return text;
    }

    void Say(const std::string& gesture)
    {
        ASSERT_TRUE(scenario->Server().Model()->sayFrom("Mira", "Listen to this", GestureBlock(gesture)));
    }
};

TEST_F(GestureSoundsEndToEndTest, GestureLinesPlayTheirWaveAndMp3Clips)
{
    ASSERT_NO_FATAL_FAILURE(Start());

    ASSERT_NO_FATAL_FAILURE(Say("Wave"));
    ASSERT_TRUE(scenario->Until([] {
        const auto played = win::media::NullPlaybacks();
        return !played.empty() && played[0].pcm.size() >= 800;
    })) << Boxes()
        << Transcript();
    auto played = win::media::NullPlaybacks();
    EXPECT_EQ(played[0].format, (win::media::PcmFormat{8000, 1, 8}));
    EXPECT_EQ(played[0].pcm, WaveGestureSamples());

    // The wave clip ends before the next line, so that only the MP3 clip's playback follows.
    ASSERT_TRUE(scenario->Until(LastPlaybackClosed)) << Boxes();
    win::media::ClearNullPlaybacks();
    ASSERT_NO_FATAL_FAILURE(Say("Sing"));
    ASSERT_TRUE(scenario->Until(LastPlaybackClosed)) << Boxes();
    played = win::media::NullPlaybacks();
    const mediatest::Mp3Decode reference = mediatest::DecodeMp3File(ZX_MP3_CLIP);
    ASSERT_EQ(played.size(), 1u) << "first: " << played[0].format.rate << " Hz, "
                                 << played[0].pcm.size() << " bytes";
    EXPECT_EQ(played[0].format,
              (win::media::PcmFormat{win::DWORD(reference.rate), win::WORD(reference.channels), 16}));
    EXPECT_EQ(played[0].pcm, reference.pcm);
    EXPECT_FALSE(played[0].cutOff);
}

TEST_F(GestureSoundsEndToEndTest, WithGestureSoundsOffNothingPlays)
{
    ASSERT_NO_FATAL_FAILURE(Start({{"Gesture", "Sounds", "0"}}));
    for (const char* gesture : {"Wave", "Sing"}) {
        ASSERT_NO_FATAL_FAILURE(Say(gesture));
        Advance(500);
        Advance(500);
    }
    EXPECT_TRUE(win::media::NullPlaybacks().empty());
}

// The preference sheet's "Choose..." hands the chosen file to the program's neighbour, which plays
// it through the clip player; a file that is not there plays nothing.
TEST_F(GestureSoundsEndToEndTest, ThePreferenceSheetsChoicePlaysTheFile)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    IPreferenceUi* preferences = Program().App().Neighbours().preferences;
    ASSERT_NE(preferences, nullptr);

    preferences->PlayWaveFile(folder.path() + "/missing.wav");
    Advance(200);
    EXPECT_TRUE(win::media::NullPlaybacks().empty());

    const std::vector<uint8_t> samples = WaveGestureSamples();
    const std::string path = folder.path() + "/chosen.wav";
    const auto image = win::media::MakeWavImage({8000, 1, 8}, samples);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), long(image.size()));
    preferences->PlayWaveFile(path);
    ASSERT_TRUE(scenario->Until([] {
        const auto played = win::media::NullPlaybacks();
        return !played.empty() && played[0].pcm.size() >= 800;
    }));
    EXPECT_EQ(win::media::NullPlaybacks()[0].pcm, samples);
}

} // namespace
} // namespace gesturesounds
