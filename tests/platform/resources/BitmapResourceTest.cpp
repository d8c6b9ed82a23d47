// The checks a bitmap passes before it is handed out, and BMP files turned into packed DIBs.

#include "platform/resources/BitmapResource.h"

#include "tests/platform/resources/ResourceFixtures.h"

#include <gtest/gtest.h>

using namespace restest;
using win::res::IsPackedDib;
using win::res::PackedDibFromBmpFile;

namespace {

// Writes v low byte first at offset at and returns the changed copy; the argument is taken by
// value, so the caller's bytes stay as they were. The four bytes must lie within b.
Bytes Patch32(Bytes b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
    return b;
}
// The 16-bit form of Patch32: 0x4142 becomes the bytes 42 41, which read "BA" and not the
// signature "BM".
Bytes Patch16(Bytes b, size_t at, uint16_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
    return b;
}
// Drops the last n bytes; n must not exceed the size.
Bytes Cut(Bytes b, size_t n)
{
    return Bytes(b.begin(), b.end() - long(n));
}
Bytes Head(Bytes b, size_t n)
{
    return Bytes(b.begin(), b.begin() + long(n));
}

} // namespace

TEST(BitmapResourceTest, PackedDibChecks)
{
    // The patched offsets are fields of the 40-byte info header: 4 width, 8 height, 12 planes, 14
    // bits per pixel, 16 compression, 20 image size, 32 colours used.
    Bytes rle = Patch32(Patch32(Dib(4, 4, 8), 16, 1), 20, 8); // BI_RLE8 with 8 bytes of codes
    // Header, 256 colours of 4 bytes and the 8 bytes of codes. Uncompressed, the 4 by 4 image
    // would need 16 bytes, so it passes only if the size field is used.
    rle.resize(40 + 1024 + 8);
    Bytes bitfields = Patch32(Dib(4, 2, 16), 16, 3);
    bitfields.insert(bitfields.begin() + 40, 12, 0); // three masks after the header
    struct Case
    {
        const char* what;
        Bytes dib;
        // An icon's height covers the colour image and its mask together, which is why an odd
        // height such as 31 must fail.
        bool withMask;
        bool ok;
    };
    // Rows are padded to 4 bytes: 3 pixels of 24 bits take 9 bytes, stored as 12, so three rows
    // need 36 and 35 fail. The lowest height cannot be negated in 32 bits, and the huge width
    // would overflow a 32-bit row size.
    const Case cases[] = {
        {"1 bit", Dib(9, 3, 1), false, true},
        {"4 bit, 3 colours", Dib(5, 2, 4, 3), false, true},
        {"8 bit", Dib(3, 3, 8), false, true},
        {"16 bit", Dib(3, 3, 16), false, true},
        {"24 bit top-down", Dib(3, -3, 24), false, true},
        {"32 bit", Dib(2, 2, 32), false, true},
        {"RLE8", rle, false, true},
        {"bit fields", bitfields, false, true},
        {"icon image", Dib(16, 16, 4, 0, true), true, true},
        {"bits one byte short", Cut(Dib(3, 3, 24), 1), false, false},
        {"colour table cut", Head(Dib(3, 3, 8), 100), false, false},
        {"header cut", Head(Dib(3, 3, 8), 39), false, false},
        {"core header", Patch32(Dib(3, 3, 24), 0, 12), false, false},
        {"header larger than the data", Patch32(Dib(1, 1, 24), 0, 4000), false, false},
        {"two planes", Patch16(Dib(3, 3, 24), 12, 2), false, false},
        {"3 bits", Patch16(Dib(3, 3, 24), 14, 3), false, false},
        {"width 0", Patch32(Dib(3, 3, 24), 4, 0), false, false},
        {"negative width", Patch32(Dib(3, 3, 24), 4, uint32_t(-3)), false, false},
        {"height 0", Patch32(Dib(3, 3, 24), 8, 0), false, false},
        {"lowest height", Patch32(Dib(3, 3, 24), 8, 0x80000000u), false, false},
        {"huge width", Patch32(Dib(3, 3, 24), 4, 0x7FFFFFFF), false, false},
        {"too many colours", Patch32(Dib(3, 3, 4), 32, 17), false, false},
        {"RLE8 without a size", Patch32(rle, 20, 0), false, false},
        {"RLE4 on 8 bits", Patch32(rle, 16, 2), false, false},
        {"unknown compression", Patch32(Dib(3, 3, 24), 16, 9), false, false},
        {"icon image of odd height", Patch32(Dib(16, 16, 4, 0, true), 8, 31), true, false},
        {"icon image without its mask", Cut(Dib(16, 16, 4, 0, true), 1), true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPackedDib(Span(c.dib), c.withMask), c.ok) << c.what;
}

TEST(BitmapResourceTest, BmpFilesBecomePackedDibs)
{
    // 40 bytes of header, 4 colours in 16 bytes and two rows of 4 bytes, 64 in total.
    Bytes dib = Dib(3, 2, 8, 4);
    std::string error;
    auto plain = PackedDibFromBmpFile(Span(BmpFile(dib, 16)), error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(*plain, dib);
    auto gap = PackedDibFromBmpFile(Span(BmpFile(dib, 16, 7)), error);
    ASSERT_TRUE(gap) << error;
    EXPECT_EQ(*gap, dib) << "the gap between table and bits is left out";

    struct Case
    {
        const char* what;
        Bytes file;
        const char* error;
    };
    // With the 14-byte file header the colour table ends at 70. Bits at 62 would overlap it, and a
    // file of 60 bytes ends inside it.
    const Case cases[] = {
        {"no signature", Patch16(BmpFile(dib, 16), 0, 0x4142), "not a BMP file"},
        {"bits inside the colour table", Patch32(BmpFile(dib, 16), 10, 14 + 40 + 8),
         "bitmap bits lie outside the file"},
        {"bits past the end", Patch32(BmpFile(dib, 16), 10, 1000), "bitmap bits lie outside the file"},
        {"bits cut", Cut(BmpFile(dib, 16), 1), "bitmap bits lie outside the file"},
        {"table cut", Head(BmpFile(dib, 16), 60), "bitmap colour table is cut short"},
    };
    for (const Case& c : cases) {
        // Cleared so that the message of the case before cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(PackedDibFromBmpFile(Span(c.file), error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}
