/*
 * Tests when a sound player starts, drops or cuts off a clip. Clips play on a null audio device
 * that keeps the samples it was given, and a virtual clock sets how far each one gets. After the
 * steps of a case, WhatWasHeard compares the kept samples with the two test clips and tells which
 * were played and whether they were played to the end. Players on one channel affect each other,
 * so the tests choose between a context's own channel and the process's shared one.
 */
#include "games/framework/CSoundPlayer.h"

#include "games/framework/GameModuleContext.h"
#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/media/ClipChannel.h"
#include "platform/media/NullAudio.h"
#include "platform/media/WavReader.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace win;

// The echo game's effects in the test program's resources: 400 ms and 200 ms long.
constexpr char kPing[] = "ECHO_PING";
constexpr char kKnock[] = "ECHO_KNOCK";

// Returns a copy of the decoded samples, so the result does not depend on the clip or the resource
// image staying around.
std::vector<BYTE> ClipPcm(const char* name)
{
    const auto image = FindResourceBytes(GetCurrentResourceModule(), name, "WAVSOUND");
    const media::WavClip clip = media::ReadWav(image);
    return {clip.data.begin(), clip.data.end()};
}

// What one opening of the null device played: which clip, and whether all of it.
struct Heard
{
    std::string clip;
    bool whole;
    // Lets the vectors of expected and heard clips be compared directly.
    bool operator==(const Heard&) const = default;
};

// Used by the test framework to print a list that differs, as in "ECHO_PING cut off".
std::ostream& operator<<(std::ostream& out, const Heard& heard)
{
    return out << heard.clip << (heard.whole ? " whole" : " cut off");
}

class CSoundPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock::UseVirtual();
        media::UseNullAudio();
    }
    void TearDown() override
    {
        // The shared channel outlives a test, so it is stopped here to keep a clip from running on
        // into the next one. This happens while the clock is still virtual.
        media::ClipChannel::instance().stop();
        clock::UseReal();
    }

    // Lets the device start every clip opened (it does so on its own thread), then the clock run
    // on by ms.
    static void Pass(uint64_t ms)
    {
        // A playback with start time 0 that is not closed has been opened but not yet started by
        // the device's thread.
        const auto starting = [] {
            for (const auto& playback : media::NullPlaybacks())
                if (playback.startMs == 0 && !playback.closed)
                    return true;
            return false;
        };
        // Moving the clock before the clip has started would leave it less than ms into its
        // playing. Sleep(0) gives the device's thread a chance to run.
        while (starting())
            Sleep(0);
        clock::Advance(ms);
    }
    // Lets every clip still playing run out.
    static void RunOut()
    {
        // 1500 ms is more than both clips take one after the other, 400 + 200 ms.
        const uint64_t until = clock::NowMs() + 1500;
        while (clock::NowMs() < until)
            Sleep(100);
    }

    static std::vector<Heard> WhatWasHeard()
    {
        const std::vector<BYTE> ping = ClipPcm(kPing);
        const std::vector<BYTE> knock = ClipPcm(kKnock);
        std::vector<Heard> heard;
        for (const auto& playback : media::NullPlaybacks()) {
            // A clip that was cut off left only its first samples, so a matching beginning is
            // enough to know it. Empty samples are refused because they would match either clip.
            const auto isPartOf = [&](const std::vector<BYTE>& clip) {
                return !playback.pcm.empty() && playback.pcm.size() <= clip.size() &&
                       std::equal(playback.pcm.begin(), playback.pcm.end(), clip.begin());
            };
            // Knock is also the fallback for samples that match neither clip; the name chosen
            // below is then "?".
            const std::vector<BYTE>& clip = isPartOf(ping) ? ping : knock;
            // Both conditions count: the sample count alone could be complete even though the
            // device noted a cut.
            const bool whole = playback.pcm.size() == clip.size() && !playback.cutOff;
            heard.push_back({isPartOf(ping) ? kPing : isPartOf(knock) ? kKnock : "?", whole});
        }
        return heard;
    }
};

TEST_F(CSoundPlayerTest, InterruptNoStopMuteUnmuteAndStop)
{
    enum class Op
    {
        Play,   // clip, interrupt
        Pass,   // 100 ms into the playing clip
        RunOut, // until nothing plays
        Mute,
        Unmute,
        Stop,
    };
    struct Step
    {
        Op op;
        const char* clip = nullptr;
        bool interrupt = false;
    };
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        std::vector<Heard> heard;
    };
    // In the first case ping is stopped 100 ms into its 400 ms and knock plays out. In the second
    // the same knock, without interrupt, is dropped and leaves no playback at all, so the list
    // holds ping alone.
    const Case cases[] = {
        {"interrupt 1 cuts the playing clip",
         {{Op::Play, kPing, true}, {Op::Pass}, {Op::Play, kKnock, true}},
         {{kPing, false}, {kKnock, true}}},
        {"interrupt 0 drops the new clip while one plays",
         {{Op::Play, kPing, true}, {Op::Pass}, {Op::Play, kKnock, false}},
         {{kPing, true}}},
        {"interrupt 0 plays once the clip has ended",
         {{Op::Play, kPing, false}, {Op::Pass}, {Op::RunOut}, {Op::Play, kKnock, false}},
         {{kPing, true}, {kKnock, true}}},
        {"mute stops the playing clip and plays nothing",
         {{Op::Play, kPing, true},
          {Op::Pass},
          {Op::Mute},
          {Op::Play, kKnock, true},
          {Op::Play, kPing, false}},
         {{kPing, false}}},
        {"unmute plays again",
         {{Op::Mute}, {Op::Play, kPing, true}, {Op::Unmute}, {Op::Play, kKnock, true}},
         {{kKnock, true}}},
        {"stop cuts the clip and leaves the player unmuted",
         {{Op::Play, kPing, true}, {Op::Pass}, {Op::Stop}, {Op::Play, kKnock, false}},
         {{kPing, false}, {kKnock, true}}},
        {"a missing resource is silent and leaves the playing clip",
         {{Op::Play, kPing, true}, {Op::Pass}, {Op::Play, "NO_SUCH_SOUND", true}},
         {{kPing, true}}},
    };
    for (const auto& c : cases) {
        // The device's list runs on across cases, so each case has to start with an empty one.
        media::ClearNullPlaybacks();
        CGameModuleContext context(nullptr);
        // Its own channel keeps a case apart from whatever the process's channel is doing. It must
        // be chosen before the player is given the channel.
        context.UseOwnSoundChannel();
        CSoundPlayer player(context.SoundChannel());
        for (const Step& step : c.steps) {
            switch (step.op) {
            case Op::Play:
                player.Play(step.clip, step.interrupt);
                break;
            case Op::Pass:
                Pass(100);
                break;
            case Op::RunOut:
                RunOut();
                break;
            case Op::Mute:
                player.Mute();
                break;
            case Op::Unmute:
                player.Unmute();
                break;
            case Op::Stop:
                player.StopSound();
                break;
            }
        }
        // Clips still playing after the last step have to finish first, or they would be reported
        // as cut off.
        RunOut();
        EXPECT_EQ(WhatWasHeard(), c.heard) << c.what;
    }
}

TEST_F(CSoundPlayerTest, ContextsOfTheirOwnDoNotCutEachOtherOff)
{
    struct Case
    {
        bool ownChannels;
        std::vector<Heard> heard;
    };
    // With channels of their own, knock's interrupt does not reach ping and both are whole. On the
    // shared channel the same interrupt stops ping after 100 ms.
    const Case cases[] = {
        {true, {{kPing, true}, {kKnock, true}}},
        // The default contexts share the process's channel, as sndPlaySound has it.
        {false, {{kPing, false}, {kKnock, true}}},
    };
    for (const auto& c : cases) {
        media::ClearNullPlaybacks();
        CGameModuleContext first(nullptr);
        CGameModuleContext second(nullptr);
        if (c.ownChannels) {
            first.UseOwnSoundChannel();
            second.UseOwnSoundChannel();
        }
        CSoundPlayer firstPlayer(first.SoundChannel());
        CSoundPlayer secondPlayer(second.SoundChannel());
        // Without interrupt this plays only if the channel is free, which the RunOut at the end of
        // each case provides.
        firstPlayer.Play(kPing, false);
        Pass(100);
        secondPlayer.Play(kKnock, true);
        secondPlayer.Play(kPing, false); // dropped: the knock plays on the second's channel
        RunOut();
        EXPECT_EQ(WhatWasHeard(), c.heard) << "own channels " << c.ownChannels;
    }
}

} // namespace
