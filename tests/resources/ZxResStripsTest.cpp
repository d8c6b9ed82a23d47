// The room view's strip resources in ZxRes, as the windows that use them need them.

#include "resources/ZxRes.h"

#include "platform/resources/Resources.h"
#include "testing/support/ZxResLibrary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

struct StripBitmap
{
    int32_t width = 0;
    int32_t height = 0; // positive: rows bottom-up
    uint16_t bits = 0;
    std::span<const win::BYTE> bytes;

    // The colour (0x00BBGGRR) of a pixel of a 24-bit bitmap, counted from the top-left corner.
    uint32_t Pixel(int x, int y) const
    {
        const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
        const size_t at = 40 + size_t(height - 1 - y) * stride + size_t(x) * 3;
        return uint32_t(bytes[at + 2]) | (uint32_t(bytes[at + 1]) << 8) | (uint32_t(bytes[at]) << 16);
    }
};

StripBitmap ReadStripBitmap(win::HMODULE lib, unsigned id)
{
    StripBitmap b;
    b.bytes = win::FindResourceBytes(lib, win::ResourceId(id), win::RT_BITMAP);
    if (b.bytes.size() >= 40) {
        std::memcpy(&b.width, b.bytes.data() + 4, 4);
        std::memcpy(&b.height, b.bytes.data() + 8, 4);
        std::memcpy(&b.bits, b.bytes.data() + 14, 2);
    }
    return b;
}

using ZxResStripsTest = win::test::ZxResTestBase;

// The banner cuts its strip into the edition's frame count: a strip that does not divide would
// lose pixels at its right.
TEST_F(ZxResStripsTest, BannerStripDividesIntoTheEditionsFrames)
{
    const StripBitmap strip = ReadStripBitmap(m_lib, 468);
    ASSERT_GT(strip.width, 0);
    EXPECT_GT(strip.height, 0);
    EXPECT_EQ(strip.width % GetAnimationFrames(), 0);
}

// Page tabs draw the attention picture in a 16-pixel box with the edition's colour 0 as the
// transparent colour: its corners must be that colour, or the tab shows a grey square.
TEST_F(ZxResStripsTest, AttentionPictureFitsTheTabBoxOnTheTransparentColour)
{
    const StripBitmap picture = ReadStripBitmap(m_lib, 280);
    ASSERT_EQ(picture.bits, 24);
    EXPECT_EQ(picture.width, 16);
    EXPECT_EQ(picture.height, 16);
    const uint32_t transparent = GetColor(0) & 0xFFFFFF;
    for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}})
        EXPECT_EQ(picture.Pixel(x, y), transparent) << x << "," << y;
}

TEST_F(ZxResStripsTest, HandCursorAndTheImageWindowsText)
{
    EXPECT_FALSE(win::FindResourceBytes(m_lib, win::ResourceId(258u), win::RT_GROUP_CURSOR).empty());
    EXPECT_EQ(win::LoadStringView(m_lib, 536).value_or(""), "INDICATION");
}

} // namespace
