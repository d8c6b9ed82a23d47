/*
 * Checks how BMP files and bitmap resources become packed DIB blocks: a 40-byte header, the colour
 * table, then rows from the bottom up. Bmp builds a file from a BmpSpec whose fields may
 * contradict each other, and Read passes it to dib::ReadBmpFile and hands back the error, the
 * DibInfo and the block. ReadPackedDib does the same from the info header on, BmpFileBytes turns a
 * block into a file again, and TakeBlockHeader accepts only blocks already in the normal form.
 */
#include "picture/PackedDib.h"

#include "tests/picture/PictureFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using win::BYTE;

namespace {

// A BMP file: file header (offset from the header's size and colours), info header, colour
// table of `colors` entries, image bytes.
struct BmpSpec
{
    // The defaults describe a valid file: two rows of two bytes, each padded to four, make the 8
    // image bytes. The tests name only the fields they change, and designated initialisers have to
    // follow the order of declaration, so moving a field can stop them compiling.
    int32_t width = 2;
    int32_t height = 2;
    uint16_t bits = 8;
    // Kept apart from the number of entries written, so a header can announce more or fewer
    // colours than the file holds.
    uint32_t colors = 0;         // written into biClrUsed
    uint32_t tableEntries = 256; // entries actually present
    uint32_t compression = 0;
    uint32_t headerSize = 40;
    uint32_t sizeImage = 0;
    size_t imageBytes = 8;
};

Bytes Bmp(const BmpSpec& s, const Bytes& image = {})
{
    // File size and pixel offset stay zero and the files still load, so the reader has to work out
    // for itself where the pixels begin.
    Bytes out = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    BITMAPINFOHEADER h{};
    h.biSize = s.headerSize;
    h.biWidth = s.width;
    h.biHeight = s.height;
    h.biPlanes = 1;
    h.biBitCount = s.bits;
    h.biCompression = s.compression;
    h.biSizeImage = s.sizeImage;
    h.biClrUsed = s.colors;
    const size_t at = out.size();
    // At least 40 bytes are reserved even when the header claims 12, because the copy below writes
    // 40. A longer header is filled up with zeros.
    out.resize(at + std::max<size_t>(s.headerSize, 40), 0);
    std::memcpy(&out[at], &h, 40);
    // Entry i is blue i, green i + 1, red i + 2, so a swapped channel or an entry off by one gives
    // different numbers.
    for (uint32_t i = 0; i < s.tableEntries; ++i)
        out.insert(out.end(), {BYTE(i), BYTE(i + 1), BYTE(i + 2), 0});
    if (!image.empty())
        out.insert(out.end(), image.begin(), image.end());
    else
        for (size_t i = 0; i < s.imageBytes; ++i)
            out.push_back(BYTE(i * 7));
    return out;
}

win::DWORD Read(const Bytes& file, DibInfo* info = nullptr, Bytes* block = nullptr)
{
    DibInfo i;
    // Fills the structure with a pattern no valid header has, so that a write on a failed read can
    // be seen.
    std::memset(&i, 0xAB, sizeof i);
    Bytes b;
    const win::DWORD e = dib::ReadBmpFile(file, i, b);
    if (info)
        *info = i;
    if (block)
        *block = b;
    return e;
}

} // namespace

TEST(PackedDib, RefusesHeadersItDoesNotRead)
{
    struct Case
    {
        const char* what;
        Bytes file;
        win::DWORD error;
    };
    const Bytes fine = Bmp({});
    // Several cases depend on the order of the checks. 1000 x 251 is 251000 bytes and gives 4
    // although no pixels are present, so the size limit comes before the search for the data. 400
    // x 200 at 24 bits is 240000, below that limit, but too much for the packed block. The most
    // negative height has no positive counterpart in 32 bits, so it cannot be turned round like
    // other top-down pictures.
    const Case cases[] = {
        {"fine", fine, 0},
        {"no BM", Bytes{'M', 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 6},
        {"empty", Bytes{}, 6},
        {"file header only", Bytes{'B', 'M', 1, 2}, 9},
        {"header cut", Bytes(fine.begin(), fine.begin() + 40), 9},
        {"width 0", Bmp({.width = 0}), 6},
        {"width negative", Bmp({.width = -2}), 6},
        {"height 0", Bmp({.height = 0}), 6},
        {"height most negative", Bmp({.height = INT32_MIN}), 6},
        {"2 bits per pixel", Bmp({.bits = 2}), 6},
        {"0 bits per pixel", Bmp({.bits = 0}), 6},
        {"257 colours", Bmp({.colors = 257, .tableEntries = 257}), 6},
        {"run-length compressed", Bmp({.compression = 1}), 6},
        {"core header", Bmp({.headerSize = 12}), 6},
        {"header above 50000 bytes", Bmp({.headerSize = 50001}), 6},
        {"colour table cut", Bmp({.tableEntries = 100, .imageBytes = 0}), 9},
        {"pixels cut", Bmp({.imageBytes = 7}), 9},
        {"image above 250000 bytes", Bmp({.width = 1000, .height = 251, .imageBytes = 0}), 4},
        {"width times height overflows", Bmp({.width = 0x7FFFFFFF, .height = 0x7FFFFFFF, .bits = 32}), 4},
        {"packed block above 80000 bytes",
         Bmp({.width = 400, .height = 200, .bits = 24, .tableEntries = 0, .imageBytes = 240000}), 4},
    };
    for (const Case& c : cases) {
        DibInfo info;
        Bytes block = {1};
        const win::DWORD e = Read(c.file, &info, &block);
        EXPECT_EQ(e, c.error) << c.what;
        if (e != 0) {
            // The caller's block may be emptied or left alone on failure, but must not hold part
            // of a picture.
            EXPECT_TRUE(block.empty() || block == Bytes{1}) << c.what;
            // The fill pattern is still in place, so the info is written only once the read has
            // succeeded.
            EXPECT_EQ(info.header.biSize, 0xABABABABu) << c.what << ": info written on failure";
        }
    }
}

TEST(PackedDib, PackedSizeLimitIsInclusive)
{
    // 8 bits with a 256-entry table: 40 + 1024 + 78936 = 80000 bytes loads, 4 bytes more do not.
    Bytes block;
    EXPECT_EQ(Read(Bmp({.width = 4, .height = 19734, .imageBytes = 78936}), nullptr, &block), 0u);
    EXPECT_EQ(block.size(), 80000u);
    // All 78940 pixel bytes are present, so nothing but the block's size, 80004, can be the reason
    // for the refusal.
    EXPECT_EQ(Read(Bmp({.width = 4, .height = 19735, .imageBytes = 78940})), 4u);
}

TEST(PackedDib, ImageSizeCountsPaddedRows)
{
    // 101 x 10 at 24 bits: rows of 303 bytes padded to 304.
    DibInfo info;
    Bytes block;
    ASSERT_EQ(Read(Bmp({.width = 101, .height = 10, .bits = 24, .tableEntries = 0, .imageBytes = 3040}),
                   &info, &block),
              0u);
    // The file left this field at 0, so the value was worked out from the padded rows.
    EXPECT_EQ(info.header.biSizeImage, 3040u);
    EXPECT_EQ(block.size(), 40u + 3040);
    // A file whose image size field disagrees gets the size of its rows.
    ASSERT_EQ(Read(Bmp({.width = 101,
                        .height = 10,
                        .bits = 24,
                        .tableEntries = 0,
                        .sizeImage = 9,
                        .imageBytes = 3040}),
                   &info),
              0u);
    EXPECT_EQ(info.header.biSizeImage, 3040u);
    // One byte short of the padded rows is refused.
    EXPECT_EQ(Read(Bmp({.width = 101, .height = 10, .bits = 24, .tableEntries = 0, .imageBytes = 3039})), 9u);
}

TEST(PackedDib, NormalisesHeaderAndColours)
{
    struct Case
    {
        uint16_t bits;
        uint32_t colorsField;
        uint32_t tableEntries;
        uint32_t expectedColors;
    };
    // A colour field of 0 means the full table, 2 to the power of the depth; 3 at 8 bits stays 3.
    // Above 8 bits pixels carry their own colour, so the 5 announced at 24 bits becomes 0.
    const Case cases[] = {{1, 0, 2, 2}, {4, 0, 16, 16}, {8, 0, 256, 256},
                          {8, 3, 3, 3}, {24, 5, 0, 0},  {32, 0, 0, 0}};
    for (const Case& c : cases) {
        DibInfo info;
        Bytes block;
        // Two rows of two pixels: at 24 bits six bytes padded to eight, 16 in all.
        const size_t image = size_t(win::DibStride(2, c.bits)) * 2;
        ASSERT_EQ(Read(Bmp({.bits = c.bits,
                            .colors = c.colorsField,
                            .tableEntries = c.tableEntries,
                            .imageBytes = image}),
                       &info, &block),
                  0u)
            << c.bits;
        EXPECT_EQ(info.header.biClrUsed, c.expectedColors) << c.bits;
        // The important count follows the depth and not the table: with three colours at 8 bits,
        // used is 3 and important is 256.
        EXPECT_EQ(info.header.biClrImportant, c.bits <= 8 ? 1u << c.bits : 0u) << c.bits;
        // Three colours at 8 bits give 40 + 12 + 8 = 60 bytes.
        EXPECT_EQ(block.size(), 40 + 4 * c.expectedColors + image) << c.bits;
        EXPECT_EQ(std::memcmp(block.data(), &info.header, 40), 0);
        if (c.tableEntries > 1) {
            EXPECT_EQ(info.colors[1].rgbBlue, 1);
            EXPECT_EQ(info.colors[1].rgbGreen, 2);
            EXPECT_EQ(info.colors[1].rgbRed, 3);
        }
    }
}

TEST(PackedDib, LongerHeadersAreStoredAsForty)
{
    // A 124-byte header: the table and pixels come from behind it, the block keeps 40 bytes.
    DibInfo info;
    Bytes block;
    ASSERT_EQ(Read(Bmp({.colors = 2, .tableEntries = 2, .headerSize = 124}, {1, 0, 0, 0, 0, 1, 0, 0}), &info,
                   &block),
              0u);
    EXPECT_EQ(info.header.biSize, 40u);
    ASSERT_EQ(block.size(), 40u + 8 + 8);
    // Two colour entries, then the two rows. The 84 header bytes beyond the fortieth are zero, so
    // a table read too early would begin with 0 0 0 0 and not with 0 1 2 0.
    const Bytes tail = {0, 1, 2, 0, 1, 2, 3, 0, 1, 0, 0, 0, 0, 1, 0, 0};
    EXPECT_EQ(Bytes(block.begin() + 40, block.end()), tail);
}

TEST(PackedDib, TopDownRowsAreTurnedBottomUp)
{
    DibInfo info;
    Bytes block;
    ASSERT_EQ(Read(Bmp({.height = -3, .colors = 2, .tableEntries = 2}, {1, 1, 0, 0, 2, 2, 0, 0, 3, 3, 0, 0}),
                   &info, &block),
              0u);
    EXPECT_EQ(info.header.biHeight, 3);
    // The pixels start at 40 + 2 x 4 = 48. Whole rows change places, while the bytes inside a row
    // keep their order.
    EXPECT_EQ(Bytes(block.begin() + 48, block.end()), (Bytes{3, 3, 0, 0, 2, 2, 0, 0, 1, 1, 0, 0}));
}

TEST(PackedDib, BitmapResourceStartsWithTheHeader)
{
    const Bytes file = Bmp({.colors = 2, .tableEntries = 2});
    DibInfo info;
    Bytes block;
    // A resource has no file header, so the first 14 bytes are left out.
    ASSERT_EQ(dib::ReadPackedDib(std::span(file).subspan(14), info, block), 0u);
    EXPECT_EQ(info.header.biSizeImage, 8u);
    // In the file, table and pixels start at 14 + 40 = 54, in the block at 40; from there on the
    // two are equal.
    EXPECT_EQ(Bytes(block.begin() + 40, block.end()), Bytes(file.begin() + 54, file.end()));
}

TEST(PackedDib, BmpFileHeaderIsPinned)
{
    const Bytes file = Bmp({.colors = 2, .tableEntries = 2});
    DibInfo info;
    Bytes block;
    ASSERT_EQ(Read(file, &info, &block), 0u);
    const Bytes out = dib::BmpFileBytes(block);
    // "BM", size 14 + 40 + 8 + 8 = 70, reserved, pixels at 14 + 40 + 8 = 62.
    const Bytes header = {0x42, 0x4D, 70, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0};
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 14), header);
    // The block follows the 14 bytes unchanged.
    EXPECT_EQ(Bytes(out.begin() + 14, out.end()), block);
}

TEST(PackedDib, BlockHeaderMustBeOurs)
{
    Bytes block = MakeDib(RandomPicture(5, 3, 8, 1), 8);
    DibInfo info;
    EXPECT_EQ(dib::TakeBlockHeader(block, info), 0u);
    Bytes cut = block;
    cut.pop_back();
    EXPECT_EQ(dib::TakeBlockHeader(cut, info), 9u);
    Bytes topDown = block;
    // Bytes 8 to 11 are biHeight, and FD FF FF FF is -3. ReadBmpFile would turn such rows round,
    // but a finished block has to be bottom-up already, so here it is refused with 6.
    topDown[11] = 0xFF;
    topDown[8] = BYTE(-3);
    topDown[9] = topDown[10] = 0xFF;
    EXPECT_EQ(dib::TakeBlockHeader(topDown, info), 6u);
}
