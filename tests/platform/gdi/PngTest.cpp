/*
 * Writes small pictures to PNG files in the temporary folder and checks both directions: the
 * leading bytes on disk, and the pixels after loading the file again. The last test feeds in
 * missing, damaged and empty input and expects a null or false result.
 */
#include "platform/gdi/Png.h"
#include "platform/gdi/WinGdi.h"

#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace win {
namespace {

using test::TempPng;

using test::MemDC;
using test::Show;

std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(PngTest, SavedFileStartsWithSignatureAndHeader)
{
    MemDC dc(3, 2);
    std::string path = TempPng("gdi-png-header");
    ASSERT_TRUE(gdi::SavePng(HDC(dc), path));
    std::vector<uint8_t> bytes = ReadAll(path);
    // Signature; IHDR of 13 bytes: width 3, height 2, 8 bits, colour type 2 (RGB), deflate,
    // adaptive filtering, no interlace.
    const std::vector<uint8_t> expected = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0,
                                           0,    13,  'I', 'H', 'D',  'R',  0,    0,    0, 3,
                                           0,    0,   0,   2,   8,    2,    0,    0,    0};
    // The size is asserted first because the next line reads that many bytes and would run past
    // the end of a shorter file.
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(expected.size())), expected);
}

TEST(PngTest, RoundTripKeepsEveryPixel)
{
    MemDC dc(5, 3);
    // The picture uses all eleven legend colours, so swapped channels or rows would show.
    dc.Draw({"rgb#.", "cmysl", "d.r.g"});
    std::string path = TempPng("gdi-png-roundtrip");
    ASSERT_TRUE(gdi::SavePng(dc.bitmap(), path));
    HBITMAP loaded = gdi::LoadPngBitmap(path);
    ASSERT_TRUE(loaded);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, loaded);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(GetPixel(mem, x, y), GetPixel(dc, x, y)) << x << "," << y;
    SelectObject(mem, old);
    DeleteObject(loaded);
    DeleteDC(mem);
}

TEST(PngTest, MissingOrBrokenFilesLoadNothing)
{
    EXPECT_EQ(gdi::LoadPng(TempPng("gdi-no-such")), nullptr);
    std::string path = TempPng("gdi-broken");
    {
        // The inner scope closes the stream, so the bytes are on disk before the loader opens the
        // file.
        std::ofstream out(path, std::ios::binary);
        // The signature is valid, so the loader cannot turn the file down on its first eight bytes
        // alone.
        out << "\x89PNG\r\n\x1a\n"
            << "not really a picture";
    }
    EXPECT_EQ(gdi::LoadPng(path), nullptr);
    EXPECT_FALSE(gdi::SavePng(*gdi::Surface::create(0, 0), path)); // nothing to save
    EXPECT_FALSE(gdi::SavePng(HDC(nullptr), path));
}

} // namespace
} // namespace win
