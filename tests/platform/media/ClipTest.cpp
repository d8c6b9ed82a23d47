/*
 * Plays wave clips into a null audio device that records what it was given, and compares the
 * recordings with the source bytes. The fixture puts the platform on a virtual clock, so clips of
 * a second need no real second and a cut falls on an exact sample. A test starts a clip, lets the
 * clock run where the clip is asynchronous, and then reads the list of playbacks in the order they
 * were opened. Tests that play several rounds clear that list first, so the counts belong to one
 * round. Covered are valid formats, broken files, the flags that stop or keep a playing clip, and
 * the tags of threads.
 */
#include "MediaTestKit.h"
#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/media/GsmCodec.h"
#include "platform/media/Media.h"
#include "platform/media/NullAudio.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace win;
using mediatest::Bytes;

namespace {

class ClipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock::UseVirtual();
        media::UseNullAudio();
    }
    void TearDown() override
    {
        // Stops whatever still plays while the virtual clock is in force, before the real one
        // returns.
        PlaySound(nullptr, nullptr, 0);
        clock::UseReal();
    }

    // SND_NODEFAULT rules out a substitute sound, so a refused clip shows up as a failure with
    // nothing recorded.
    static BOOL PlayMemory(const Bytes& image, DWORD flags)
    {
        return media::PlayWaveClip(image.data(), image.size(), flags | SND_MEMORY | SND_NODEFAULT);
    }
    // Waits on the platform clock until the clip channel's device has started playing.
    static void WaitPlaying(size_t playback)
    {
        // An entry can be listed before its device has started, and a start time of 0 marks that
        // state. Both conditions are needed before a test may count milliseconds of play.
        while (media::NullPlaybacks().size() <= playback || media::NullPlaybacks()[playback].startMs == 0)
            Sleep(0);
    }

    test::TempFolder folder;
};

TEST_F(ClipTest, ValidClipsAreRecordedSampleExact)
{
    for (uint16_t bits : {8, 16})
        for (uint16_t channels : {1, 2})
            for (uint32_t rate : {8000u, 11025u, 22050u, 44100u}) {
                media::ClearNullPlaybacks();
                // A twentieth of a second. At 11025 Hz the division gives 551, so the 8-bit mono
                // clip has an odd number of bytes, and the recording must match it without a
                // padding byte.
                const Bytes pcm = mediatest::PcmPattern(channels, bits, rate / 20);
                const auto what = std::to_string(bits) + " bit, " + std::to_string(channels) + " ch, " +
                                  std::to_string(rate);
                ASSERT_TRUE(PlayMemory(mediatest::PcmWav(channels, rate, bits, pcm), SND_SYNC)) << what;
                // SND_SYNC returns after the clip has ended, so the recording is complete here
                // without any waiting.
                const auto played = media::NullPlaybacks();
                ASSERT_EQ(played.size(), 1u) << what;
                EXPECT_EQ(played[0].format, (media::PcmFormat{rate, channels, bits})) << what;
                EXPECT_EQ(played[0].pcm, pcm) << what;
                EXPECT_FALSE(played[0].cutOff) << what;
            }
}

TEST_F(ClipTest, GsmClipFilePlaysAsSoxDecodesIt)
{
    ASSERT_TRUE(PlaySound(mediatest::FixturePath("chirp8k-gsm.wav").c_str(), nullptr,
                          SND_FILENAME | SND_NODEFAULT | SND_SYNC));
    const auto played = media::NullPlaybacks();
    ASSERT_EQ(played.size(), 1u);
    // The whole decoded stream must match byte for byte, so a rounding difference in the decoder
    // or one extra block at the end would fail.
    EXPECT_EQ(played[0].pcm, mediatest::DataChunk(mediatest::ReadFixture("chirp8k-gsm-decoded.wav")));
}

TEST_F(ClipTest, BrokenClipsPlayNothing)
{
    const Bytes good = mediatest::PcmWav(1, 8000, 16, mediatest::PcmPattern(1, 16, 400));
    // Patches a copy in little-endian order, as RIFF stores its numbers, and leaves the good clip
    // intact for the next row.
    auto withU32 = [&](size_t at, uint32_t v) {
        Bytes b = good;
        for (int i = 0; i < 4; ++i)
            b[at + i] = uint8_t(v >> (8 * i));
        return b;
    };
    auto withU16 = [&](size_t at, uint16_t v) {
        Bytes b = good;
        b[at] = uint8_t(v);
        b[at + 1] = uint8_t(v >> 8);
        return b;
    };
    struct Case
    {
        const char* what;
        Bytes image;
    };
    // The offsets are those of a plain 44-byte header: fmt size at 16, format tag at 20, block
    // alignment at 32, bits at 34, data size at 40. The clip holds 400 samples of 2 bytes, so a
    // data size of 801 is too large by a single byte. The RIFF size should be the file's length
    // less 8, so the full length already points past the end. Alignment 3 contradicts the 2 bytes
    // of a 16-bit mono sample.
    const Case cases[] = {
        {"truncated in the data", Bytes(good.begin(), good.end() - 100)},
        {"truncated in the head", Bytes(good.begin(), good.begin() + 30)},
        {"RIFF size past the end", withU32(4, uint32_t(good.size()))},
        {"fmt size past the end", withU32(16, 0x7FFFFFF0)},
        {"fmt size too short", withU32(16, 8)},
        {"data size past the end", withU32(40, 801)},
        {"data size huge", withU32(40, 0xFFFFFFFF)},
        {"no WAVE", withU32(8, 0x45564157 ^ 0x20)},
        {"block alignment wrong", withU16(32, 3)},
        {"24-bit", withU16(34, 24)},
        {"compressed tag", withU16(20, 2)},
        {"one byte", {0x52}},
    };
    for (const auto& c : cases) {
        media::ClearNullPlaybacks();
        EXPECT_FALSE(PlayMemory(c.image, SND_SYNC)) << c.what;
        // Refusal has to come before a device is opened, since even an empty playback would be
        // listed.
        EXPECT_TRUE(media::NullPlaybacks().empty()) << c.what;
    }
    // Even with SND_ASYNC a missing or broken file must be reported by the call itself, not lost
    // in the background.
    EXPECT_FALSE(PlaySound(folder.path("missing.wav").c_str(), nullptr, SND_FILENAME | SND_ASYNC));
    // Twenty bytes end right after the size of the fmt chunk, before any of its content.
    EXPECT_FALSE(PlaySound(folder.write("short.wav", std::span<const uint8_t>(good.data(), 20)).c_str(),
                           nullptr, SND_FILENAME | SND_ASYNC));
    EXPECT_FALSE(PlaySound("SystemAsterisk", nullptr, SND_ASYNC)) << "no sounds by alias, no default";
    EXPECT_TRUE(media::NullPlaybacks().empty());
}

TEST_F(ClipTest, FlagsDecideWhatHappensToThePlayingClip)
{
    const Bytes first = mediatest::PcmWav(1, 8000, 8, mediatest::PcmPattern(1, 8, 8000)); // 1 s
    const Bytes second = mediatest::PcmWav(1, 8000, 8, mediatest::PcmPattern(1, 8, 800)); // 100 ms
    const Bytes firstPcm = mediatest::DataChunk(first);
    struct Case
    {
        const char* what;
        int secondMode; // 0: the second clip with these flags, 1: a null sound
        DWORD secondFlags;
        BOOL secondResult;
        // At 8000 Hz and 8 bits a millisecond is 8 bytes, so 200 ms stands for 1600 bytes and 1000
        // for the whole clip.
        size_t firstPlayedMs; // what the recording keeps of the first clip
        bool secondPlays;
    };
    const Case cases[] = {
        {"SND_NOSTOP leaves the playing clip", 0, SND_ASYNC | SND_NOSTOP, FALSE, 1000, false},
        {"a new clip cuts the old", 0, SND_ASYNC, TRUE, 200, true},
        {"a null sound stops", 1, SND_ASYNC, TRUE, 200, false},
    };
    for (const auto& c : cases) {
        media::ClearNullPlaybacks();
        ASSERT_TRUE(PlayMemory(first, SND_ASYNC)) << c.what;
        // Without this the clock could advance before the device has started, and fewer than 200
        // ms would be recorded.
        WaitPlaying(0);
        clock::Advance(200);
        const BOOL result = c.secondMode == 0 ? PlayMemory(second, c.secondFlags)
                                              : PlaySound(nullptr, nullptr, c.secondFlags);
        EXPECT_EQ(result, c.secondResult) << c.what;
        // Let whatever still plays run out.
        const uint64_t until = clock::NowMs() + 1500;
        // 1500 ms outlast the 800 ms left of the first clip as well as the 100 ms of the second,
        // so both recordings are final when they are read.
        while (clock::NowMs() < until)
            Sleep(100);
        const auto played = media::NullPlaybacks();
        ASSERT_EQ(played.size(), c.secondPlays ? 2u : 1u) << c.what;
        EXPECT_EQ(played[0].pcm, Bytes(firstPcm.begin(), firstPcm.begin() + c.firstPlayedMs * 8)) << c.what;
        // A clip that ran to its end must not be marked as cut off, which is the case only where
        // SND_NOSTOP protected it.
        EXPECT_EQ(played[0].cutOff, c.firstPlayedMs < 1000) << c.what;
        if (c.secondPlays) {
            EXPECT_EQ(played[1].pcm, mediatest::DataChunk(second)) << c.what;
        }
    }
}

// Several players on one thread (a test's game controls) are told apart by the tag their thread
// had when each device opened; what each was asked to play stays known even when the next clip
// cuts it off before a sample has played.
TEST_F(ClipTest, EachOpeningKeepsItsThreadsTagAndTheWholeClipAskedFor)
{
    const Bytes first = mediatest::PcmWav(1, 8000, 8, mediatest::PcmPattern(1, 8, 8000)); // 1 s
    const Bytes second = mediatest::PcmWav(1, 8000, 16, mediatest::PcmPattern(1, 16, 800));
    // The call returns the tag it replaces, so these checks also show that playing a clip leaves
    // the tag alone.
    EXPECT_EQ(media::SetNullAudioTag("ann"), "");
    ASSERT_TRUE(PlayMemory(first, SND_ASYNC));
    EXPECT_EQ(media::SetNullAudioTag("bob"), "ann");
    // No wait comes before this, so the first clip may be cut before any of its samples has
    // played.
    ASSERT_TRUE(PlayMemory(second, SND_ASYNC));
    // Another thread keeps its own (empty) tag.
    std::thread other([&] { EXPECT_TRUE(PlayMemory(first, SND_ASYNC)); });
    // Joining makes sure the third clip has been asked for before the clock is run out and the
    // list is read.
    other.join();
    // Puts the empty tag back, so a later test on this thread starts as this one did.
    EXPECT_EQ(media::SetNullAudioTag(""), "bob");
    const uint64_t until = clock::NowMs() + 1500;
    while (clock::NowMs() < until)
        Sleep(100);

    const auto played = media::NullPlaybacks();
    ASSERT_EQ(played.size(), 3u);
    const std::string tags[] = {"ann", "bob", ""};
    const Bytes* clips[] = {&first, &second, &first};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(played[i].tag, tags[i]) << i;
        // written holds the clip as asked for, while pcm holds only what was played. They differ
        // for a clip that was cut.
        EXPECT_EQ(played[i].written, mediatest::DataChunk(*clips[i])) << i;
    }
    // The first clip lost its end to the second, whereas the third had no successor and must have
    // played in full.
    EXPECT_LT(played[0].pcm.size(), played[0].written.size());
    EXPECT_EQ(played[2].pcm, mediatest::DataChunk(first));
}

} // namespace
