// The ".zxa" reader over files written byte by byte from the format's table.

#include "client/room/gestures/CGesture.h"

#include "tests/client/room/RoomTestSupport.h"

namespace {

using roomtest::Join;
using roomtest::Zeros;
using Bytes = std::vector<uint8_t>;

// "ZXAG", version, name "Hi"; reserved 7 8 9; flags 0x0D (loop, transparent colour, sound);
// frame width 0x0120; colour R 10, G 20, B 30; loop-start 1, sound frame 2, sound kind 1; then
// the 28 reserved bytes.
Bytes GestureHeader(const char* version = "0101", uint8_t flags = 0x0D)
{
    // These 23 bytes and the 28 zeros make a header of 51 bytes. The name's length byte is at
    // offset 8, its text at 9 and 10 and the flags at 14. The cut positions used further down
    // count on these offsets.
    return Join({{'Z', 'X', 'A', 'G', uint8_t(version[0]), uint8_t(version[1]), uint8_t(version[2]),
                  uint8_t(version[3]), 2, 'H', 'i', 7, 8, 9, flags, 0x01, 0x20, 10, 20, 30, 1, 2, 1},
                 Zeros(28)});
}

// Icon "BMx" (3 bytes), animation "AN" (2), sound "S" (1).
const Bytes kIconBlock = {0, 0, 0, 3, 'B', 'M', 'x'};
// Each block is a four byte length, high byte first, followed by that many bytes. The order in a
// file is icon, animation, sound.
const Bytes kAnimationBlock = {0, 0, 0, 2, 'A', 'N'};
const Bytes kSoundBlock = {0, 0, 0, 1, 'S'};

// Gives 69 bytes: the header up to 50, the icon block from 51, the animation block from 58 and the
// sound block from 64.
Bytes WholeGesture()
{
    return Join({GestureHeader(), kIconBlock, kAnimationBlock, kSoundBlock});
}

// The stated length and the bytes really present are separate, so a test can build a block that
// claims more than it holds. The data uses round brackets to mean "present copies of z"; braces
// would make a list of two bytes.
Bytes Block(uint32_t length, size_t present)
{
    return Join({{uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length)},
                 Bytes(present, 'z')});
}

TEST(CGestureTest, VersionsUpTo0101LoadAndLaterOnesOrAnotherMagicAreRefused)
{
    struct Case
    {
        const char* version;
        bool magicRight;
        int answer;
    };
    // 0102 is one past the limit. 0110 and 1000 are larger only in a higher digit, so they catch a
    // reader that looks at the last digit alone.
    const Case cases[] = {
        {"0101", true, 1}, {"0100", true, 1}, {"0000", true, 1}, {"0102", true, 0},
        {"1000", true, 0}, {"0110", true, 0}, {"0101", false, 0},
    };
    for (const Case& c : cases) {
        Bytes file = Join({GestureHeader(c.version), kIconBlock, kAnimationBlock, kSoundBlock});
        if (!c.magicRight)
            file[3] = 'F';
        CGesture g;
        EXPECT_EQ(g.LoadFromMemory(file, "fallback", 6), c.answer) << c.version << " " << c.magicRight;
        // A refused file never gets as far as its name, so the fallback stays. Mask 6 asks for the
        // animation, which is why an empty one marks a refusal.
        EXPECT_EQ(g.name, c.answer ? "Hi" : "fallback") << c.version;
        EXPECT_EQ(g.animation.empty(), !c.answer);
    }
}

TEST(CGestureTest, HeaderFieldsAreReadInTheFilesByteOrder)
{
    CGesture g;
    ASSERT_EQ(g.LoadFromMemory(WholeGesture(), "", 0), 1);
    EXPECT_EQ(g.name, "Hi");
    EXPECT_EQ(g.reserved[0], 7);
    EXPECT_EQ(g.reserved[2], 9);
    // 0x0D is 1 + 4 + 8: looping, transparent colour and sound. The other two queries below must
    // therefore answer no.
    EXPECT_EQ(g.flags, 0x0D);
    EXPECT_EQ(g.frameWidth, 0x0120) << "big-endian";
    // 10, 20 and 30 are 0x0A, 0x14 and 0x1E. Red lands in the lowest byte and blue in the third.
    EXPECT_EQ(g.transparentColor, 0x001E140Au) << "R, G, B give 0x00BBGGRR";
    EXPECT_EQ(g.loopStartFrame, 1);
    EXPECT_EQ(g.soundFrame, 2);
    EXPECT_EQ(g.GetSoundKind(), 1);
    EXPECT_TRUE(g.IsLooping() && g.HasTransparentColor() && g.HasSound());
    EXPECT_FALSE(g.IsPingPong() || g.IsSoundOnce());
    EXPECT_TRUE(g.icon.empty() && g.animation.empty() && g.sound.empty()) << "mask 0 keeps no block";
}

TEST(CGestureTest, TheMaskChoosesTheBlocksKept)
{
    struct Case
    {
        int mask;
        Bytes icon, animation, sound;
        bool hasSound;
    };
    // Bit 1 keeps the icon, 2 the animation and 4 the sound, and the bits add up. Blocks not asked
    // for must still be stepped over, since each one starts where the one before it ends. An
    // icon-only load leaves the sound flag as the file had it.
    const Case cases[] = {
        {1, {'B', 'M', 'x'}, {}, {}, true},
        {2, {}, {'A', 'N'}, {}, false}, // no sound: flag 8 is cleared
        {4, {}, {}, {'S'}, true},
        {6, {}, {'A', 'N'}, {'S'}, true},
        {7, {'B', 'M', 'x'}, {'A', 'N'}, {'S'}, true},
    };
    for (const Case& c : cases) {
        CGesture g;
        ASSERT_EQ(g.LoadFromMemory(WholeGesture(), "", c.mask), 1) << c.mask;
        EXPECT_EQ(g.icon, c.icon) << c.mask;
        EXPECT_EQ(g.animation, c.animation) << c.mask;
        EXPECT_EQ(g.sound, c.sound) << c.mask;
        EXPECT_EQ(bool(g.HasSound()), c.hasSound) << c.mask;
    }
    // Without flag 8 there is no sound block to read.
    CGesture quiet;
    // Mask 6 asks for sound, but the file ends after the animation. The load succeeds only because
    // the flag is looked at before a sound length is read.
    ASSERT_EQ(quiet.LoadFromMemory(Join({GestureHeader("0101", 0x01), kIconBlock, kAnimationBlock}), "", 6), 1);
    EXPECT_TRUE(quiet.sound.empty());
    EXPECT_EQ(quiet.animation, (Bytes{'A', 'N'}));
}

TEST(CGestureTest, IconUpTo64000BytesLoadsAndOneMoreFailsEvenWhenNotAsked)
{
    const Bytes fits = Join({GestureHeader(), Block(64000, 64000), kAnimationBlock, kSoundBlock});
    const Bytes over = Join({GestureHeader(), Block(64001, 64001), kAnimationBlock, kSoundBlock});
    // Masks 2 and 6 do not keep the icon, yet its length is still checked on the way to the later
    // blocks.
    for (int mask : {1, 2, 6}) {
        CGesture g;
        EXPECT_EQ(g.LoadFromMemory(fits, "", mask), 1) << mask;
        EXPECT_EQ(g.icon.size(), mask & 1 ? 64000u : 0u);
        // The same object has just loaded a good file, so the empty blocks below also show that a
        // failed load drops what an earlier one kept.
        EXPECT_EQ(g.LoadFromMemory(over, "", mask), 0) << mask;
        EXPECT_TRUE(g.icon.empty() && g.animation.empty() && g.sound.empty());
    }
    CGesture headerOnly;
    EXPECT_EQ(headerOnly.LoadFromMemory(over, "", 0), 1) << "mask 0 reads no block";
}

TEST(CGestureTest, AnimationAndSoundStayBelow8MiB)
{
    // 8388608 bytes. The limit itself is refused and 8388607 is the longest length that loads.
    constexpr uint32_t limit = 8u << 20;
    CGesture g;
    // Flags 0x01 leave out the sound, so the file may end right after the large animation.
    EXPECT_EQ(g.LoadFromMemory(Join({GestureHeader("0101", 0x01), kIconBlock, Block(limit - 1, limit - 1)}), "", 2),
              1);
    EXPECT_EQ(g.animation.size(), limit - 1);
    EXPECT_EQ(g.LoadFromMemory(Join({GestureHeader("0101", 0x01), kIconBlock, Block(limit, limit)}), "", 2), 0);
    EXPECT_TRUE(g.animation.empty());
    // The small animation is read before the sound is refused. It must be dropped as well, so that
    // a failure leaves no partial gesture behind.
    EXPECT_EQ(g.LoadFromMemory(Join({GestureHeader(), kIconBlock, kAnimationBlock, Block(limit, limit)}), "", 6), 0);
    EXPECT_TRUE(g.animation.empty() && g.sound.empty());
}

TEST(CGestureTest, BrokenFilesGiveZeroAndKeepNoBlock)
{
    const Bytes whole = WholeGesture();
    struct Case
    {
        const char* what;
        Bytes file;
        int mask;
        const char* name; // the name left behind
    };
    // The name replaces the fallback only once it has been read whole. Cut at 10 bytes the file
    // has just the "H", so "fb" stays; cut at 40 the name is complete and "Hi" stays although the
    // load fails. The lengths near 4 GiB guard the arithmetic: the animation's data starts at 62,
    // and 62 + 0xFFFFFFF0 in 32 bits wraps to 46, which would look like an end inside the file. As
    // a signed number 0xFFFFFFFF is -1, below any upper limit.
    const Case cases[] = {
        {"empty", {}, 0, "fb"},
        {"magic only", Bytes(whole.begin(), whole.begin() + 6), 0, "fb"},
        {"name cut", Bytes(whole.begin(), whole.begin() + 10), 0, "fb"},
        {"header cut in its reserved bytes", Bytes(whole.begin(), whole.begin() + 40), 0, "Hi"},
        {"icon block cut", Bytes(whole.begin(), whole.begin() + 55), 1, "Hi"},
        {"animation longer than the file", Join({GestureHeader(), kIconBlock, Block(100, 99)}), 2, "Hi"},
        {"animation near 4 GiB", Join({GestureHeader(), kIconBlock, Block(0xFFFFFFF0u, 8)}), 2, "Hi"},
        {"icon near 4 GiB", Join({GestureHeader(), Block(0xFFFFFFFFu, 8)}), 1, "Hi"},
        {"sound longer than the file", Join({GestureHeader(), kIconBlock, kAnimationBlock, Block(9, 8)}), 7, "Hi"},
        {"sound length cut", Join({GestureHeader(), kIconBlock, kAnimationBlock, {0, 0}}), 6, "Hi"},
    };
    for (const Case& c : cases) {
        CGesture g;
        EXPECT_EQ(g.LoadFromMemory(c.file, "fb", c.mask), 0) << c.what;
        EXPECT_EQ(g.name, c.name) << c.what;
        EXPECT_TRUE(g.icon.empty() && g.animation.empty() && g.sound.empty()) << c.what;
    }
}

TEST(CGestureTest, MaskZeroReadsTheHeaderOfAFileWithDamagedBlocks)
{
    CGesture g;
    // The icon's length would fail any load that reads blocks. Mask 0 stops after the header's 51
    // bytes and never looks at it.
    EXPECT_EQ(g.LoadFromMemory(Join({GestureHeader(), Block(0xFFFFFFFFu, 3)}), "fb", 0), 1);
    EXPECT_EQ(g.name, "Hi");
    EXPECT_EQ(g.frameWidth, 0x0120);
    EXPECT_EQ(g.LoadFromMemory(GestureHeader(), "fb", 0), 1) << "no block at all";
}

TEST(CGestureTest, ClearZeroesEveryField)
{
    CGesture g;
    // Mask 7 fills all three blocks, and the sample header has a nonzero value in each field
    // checked below, so a field that Clear misses would show.
    ASSERT_EQ(g.LoadFromMemory(WholeGesture(), "", 7), 1);
    g.Clear();
    EXPECT_TRUE(g.name.empty() && g.icon.empty() && g.animation.empty() && g.sound.empty());
    // The OR is zero only when every one of its operands is zero, so one check covers all six.
    EXPECT_EQ(g.flags | g.frameWidth | g.reserved[0] | g.loopStartFrame | g.soundFrame | g.soundKind, 0);
    EXPECT_EQ(g.transparentColor, 0u);
}

} // namespace
