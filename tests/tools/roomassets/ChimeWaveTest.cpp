// The run home's sounds: the instant-message chime, a PCM WAV file whose header is pinned by the
// format's own bytes, with two audible falling notes; the call's ring and hang-up and the buddy
// list's buddy-in sound, their notes.

#include "tools/roomassets/ChimeWave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr size_t kHeaderSize = 44;

// Rising crossings of the midpoint in [from, to): one a period of the tone there.
int RisingCrossings(const std::vector<uint8_t>& wave, size_t from, size_t to)
{
    int count = 0;
    for (size_t i = from + 1; i < to; ++i)
        count += wave[i - 1] < 128 && wave[i] >= 128;
    return count;
}

TEST(ChimeWaveTest, HeaderIsPcmWaveWithSizesThatMatchTheData)
{
    const std::vector<uint8_t> wave = roomassets::ChimeWaveFile();
    const std::string header("RIFF"
                             "\x34\x0c\x00\x00" // size of the rest: 3124
                             "WAVE"
                             "fmt "
                             "\x10\x00\x00\x00" // chunk of 16:
                             "\x01\x00"         // PCM
                             "\x01\x00"         // one channel
                             "\x11\x2b\x00\x00" // 11025 samples a second
                             "\x11\x2b\x00\x00" // 11025 bytes a second
                             "\x01\x00"         // blocks of one byte
                             "\x08\x00"         // of 8 bits
                             "data"
                             "\x10\x0c\x00\x00", // 3088 bytes
                             kHeaderSize);
    ASSERT_GE(wave.size(), kHeaderSize);
    EXPECT_EQ(std::string(wave.begin(), wave.begin() + kHeaderSize), header);
    EXPECT_EQ(wave.size(), kHeaderSize + 0x0c10) << "the data chunk is the rest of the file";
}

TEST(ChimeWaveTest, TwoNotesFallAndFadeFromSilenceWithoutClipping)
{
    const std::vector<uint8_t> wave = roomassets::ChimeWaveFile();
    ASSERT_EQ(wave.size(), kHeaderSize + 3088);
    const size_t split = kHeaderSize + 1324, end = wave.size();
    EXPECT_EQ(wave[kHeaderSize], 128) << "starts at the midpoint: no click";
    EXPECT_NEAR(wave[end - 1], 128, 2) << "faded out";
    const auto [low, high] = std::minmax_element(wave.begin() + kHeaderSize, wave.end());
    EXPECT_GT(*low, 0);
    EXPECT_LT(*high, 255);
    EXPECT_GT(*high - *low, 150) << "loud enough to hear";
    // 880 Hz over 1324 samples, then 660 Hz over 1764, at 11025 samples a second.
    EXPECT_NEAR(RisingCrossings(wave, kHeaderSize, split), 880 * 1324 / 11025, 2);
    EXPECT_NEAR(RisingCrossings(wave, split, end), 660 * 1764 / 11025, 2);
}

TEST(ChimeWaveTest, RingHangUpAndBuddyInPlayTheirNotesInOrder)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> wave;
        std::span<const roomassets::Tone> tones;
    };
    const Case cases[] = {{"ring", roomassets::RingWaveFile(), roomassets::kRingTones},
                          {"hang-up", roomassets::HangUpWaveFile(), roomassets::kHangUpTones},
                          {"buddy in", roomassets::BuddyInWaveFile(), roomassets::kBuddyInTones}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t at = kHeaderSize;
        for (const roomassets::Tone& tone : c.tones) {
            ASSERT_LE(at + tone.samples, c.wave.size());
            EXPECT_EQ(c.wave[at], 128) << "each note starts at the midpoint";
            EXPECT_NEAR(RisingCrossings(c.wave, at, at + tone.samples), int(tone.hertz * tone.samples / 11025), 2);
            at += tone.samples;
        }
        EXPECT_EQ(c.wave.size(), at + (at - kHeaderSize) % 2) << "only an odd count's pad follows";
    }
}

} // namespace
