#include "platform/gdi/Surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace win::gdi {
namespace {

// A short fill stores four pixels at a time and the rest singly; a long one copies its first block
// on in doubling blocks. Counts either side of the boundary between them, and counts that end in a
// part block, set every pixel and nothing past the count.
TEST(SurfaceTest, FillPixelsSetsExactlyTheCountGiven)
{
    for (size_t count : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(5), size_t(8), size_t(9), size_t(63),
                         kShortFill, kShortFill + 1, size_t(129), size_t(1000), size_t(1025)}) {
        std::vector<uint32_t> pixels(count + 2, 0xAAAAAAu);
        FillPixels(pixels.data() + 1, count, 0x123456u);
        EXPECT_EQ(pixels.front(), 0xAAAAAAu) << count;
        EXPECT_EQ(pixels.back(), 0xAAAAAAu) << count;
        for (size_t i = 1; i <= count; ++i)
            ASSERT_EQ(pixels[i], 0x123456u) << count << " at " << i;
    }
}

TEST(SurfaceTest, FillCoversEveryRowOfAView)
{
    // A view whose rows are further apart than its width: the gap between them stays.
    std::vector<uint32_t> memory(3 * 5, 7u);
    auto surface = Surface::view(3, 3, reinterpret_cast<uint8_t*>(memory.data()), 5 * 4);
    surface->fill(kWhitePixel);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(memory[size_t(y * 5 + x)], x < 3 ? kWhitePixel : 7u) << x << "," << y;
}

} // namespace
} // namespace win::gdi
