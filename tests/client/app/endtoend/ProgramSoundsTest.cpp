// The program's players of sounds on null devices and the virtual clock: a gesture's WAV clip goes
// to the platform's clip player and plays sample-exact, its MP3 clip to Tulamp3, which start-up
// initialised through the program's sound library.

#include "client/app/ProgramGestureSound.h"
#include "client/app/ProgramSoundLibrary.h"
#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/media/NullAudio.h"
#include "platform/user/core/WinUser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace programsounds {
namespace {

// An 8-bit mono 8 kHz WAV: "RIFF" size "WAVE", "fmt " 16 and its fields, "data" size and samples.
std::vector<uint8_t> SquareWave(uint32_t samples)
{
    std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
    auto le = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    le(36 + samples, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    le(16, 4);
    le(1, 2);
    le(1, 2);
    le(8000, 4);
    le(8000, 4);
    le(1, 2);
    le(8, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    le(samples, 4);
    for (uint32_t i = 0; i < samples; ++i)
        out.push_back(i / 8 % 2 ? 0xA0 : 0x60);
    return out;
}

template <class Pred> void PumpUntil(Pred pred)
{
    const win::UINT_PTR timer = win::SetTimer(nullptr, 0, 10, nullptr);
    win::MSG m;
    while (!pred() && win::GetMessage(&m, nullptr, 0, 0) > 0)
        win::DispatchMessage(&m);
    win::KillTimer(nullptr, timer);
}

// The clip player keeps its device open until the next clip; the MP3 player closes its own.
bool SecondPlaybackClosed()
{
    const auto played = win::media::NullPlaybacks();
    return played.size() == 2 && played[1].closed;
}

TEST(ProgramSoundsTest, GestureClipsPlayThroughTheClipPlayerAndTulamp3)
{
    win::clock::UseVirtual();
    win::media::UseNullAudio();
    ProgramSoundLibrary library;
    library.InitModule(nullptr);
    ProgramGestureSound sound(library);

    const auto wave = SquareWave(800);
    sound.StopWave();
    sound.PlayWave(wave.data(), wave.size());
    PumpUntil([] {
        return !win::media::NullPlaybacks().empty() && win::media::NullPlaybacks()[0].pcm.size() == 800;
    });
    auto played = win::media::NullPlaybacks();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].pcm, std::vector<uint8_t>(wave.begin() + 44, wave.end()));

    std::ifstream in(ZX_MP3_CLIP, std::ios::binary);
    const std::vector<uint8_t> mp3{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(mp3.empty());
    sound.PlayMp3(nullptr, 0);
    sound.PlayMp3(mp3.data(), mp3.size());
    PumpUntil(SecondPlaybackClosed);
    played = win::media::NullPlaybacks();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].format, (win::media::PcmFormat{22050, 1, 16}));
    EXPECT_GT(played[1].pcm.size(), 20000u);
    EXPECT_FALSE(played[1].cutOff);
    sound.StopWave();
    win::clock::UseReal();
}

} // namespace
} // namespace programsounds
