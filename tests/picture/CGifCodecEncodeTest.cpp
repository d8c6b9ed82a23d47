/*
 * Checks the GIF bytes that CGifCodec makes from packed DIB blocks. Small pictures are compared
 * byte by byte with expected layouts; larger ones go through Encode and are read back twice, by
 * CGifCodec::Decode and by giflib, so a mistake shared by both halves of the codec still shows.
 * Blocks that cannot be encoded must give an empty result and an error number, which is read from
 * the codec object after the call. SaveFile is held to the same bytes and the same kind of errors.
 */
#include "picture/CGifCodec.h"

#include "picture/PackedDib.h"
#include "tests/picture/PictureFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

using win::BYTE;

namespace {

// Uses a new codec for each call, so no error is carried over from an earlier picture. The error
// belongs to the codec object and has to be fetched before that object goes out of scope.
Bytes Encode(const Bytes& dib, win::DWORD* error = nullptr)
{
    CGifCodec codec;
    Bytes gif = codec.Encode(dib);
    if (error)
        *error = codec.GetError();
    return gif;
}

// The data sub-blocks' lengths of our output: after the 13-byte screen part, the table, the
// 10-byte descriptor and the code size byte.
std::vector<size_t> SubBlockLengths(const Bytes& gif, size_t tableBytes)
{
    std::vector<size_t> lengths;
    size_t pos = 13 + tableBytes + 10 + 1;
    // Stops at the zero-length block that ends the image data, or at the end of the bytes if that
    // block is absent. Each step skips the length byte and the data it counts.
    while (pos < gif.size() && gif[pos] != 0) {
        lengths.push_back(gif[pos]);
        pos += gif[pos] + 1u;
    }
    return lengths;
}

} // namespace

TEST(CGifCodecEncode, EightBitLayoutIsPinned)
{
    IndexedPicture picture = RandomPicture(16, 16, 8, 7);
    const Bytes gif = Encode(MakeDib(picture, 8));
    // The descriptor check reads up to offset 792, so at least 792 bytes have to be there.
    ASSERT_GT(gif.size(), 791u);
    // Sizes are little-endian, so 0x10, 0x00 is 16. In 0xF7 the top bit announces a global table
    // and the low three bits, 7, give its size: 2 to the power 7 + 1 = 256 entries.
    const Bytes screen = {'G', 'I', 'F', '8', '9', 'a', 0x10, 0x00, 0x10, 0x00, 0xF7, 0x00, 0x00};
    EXPECT_EQ(Bytes(gif.begin(), gif.begin() + 13), screen);
    // The GIF table stores red, green, blue. Entry 255 ends at byte 13 + 3 x 255 + 2 = 780, which
    // puts the image descriptor at 781.
    for (int i = 0; i < 256; ++i) {
        const Rgb& c = picture.colors[size_t(i)];
        ASSERT_EQ((Bytes{gif[13 + 3 * i], gif[14 + 3 * i], gif[15 + 3 * i]}), (Bytes{c.r, c.g, c.b})) << i;
    }
    // The flags byte 0x07 lacks the top bit, so no local table follows, and the next byte is
    // already the minimum code size, 8.
    const Bytes descriptor = {0x2C, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x10, 0x00, 0x07, 0x08};
    EXPECT_EQ(Bytes(gif.begin() + 781, gif.begin() + 792), descriptor);
    // A zero-length sub-block closes the pixel data, and the trailer 0x3B closes the file.
    EXPECT_EQ(gif[gif.size() - 2], 0x00);
    EXPECT_EQ(gif.back(), 0x3B);
}

TEST(CGifCodecEncode, FourBitPictureIsPinnedWhole)
{
    // 2 x 2, every pixel index 1: codes clear, 1, 18 (1 1), 1, end, five bits each.
    IndexedPicture picture{2, 2, {{10, 20, 30}, {40, 50, 60}}, {1, 1, 1, 1}};
    const Bytes gif = Encode(MakeDib(picture, 4));
    // A 4-bit picture gets 16 entries of three bytes, 48 in all. This one has two colours, so the
    // other 14 entries have to be black.
    Bytes table(48, 0);
    std::memcpy(table.data(), "\x0A\x14\x1E\x28\x32\x3C", 6);
    // The low bits of 0xB3 are 3, for 2 to the power 4 = 16 colours. With a minimum code size of
    // 4, clear is 16, end is 17 and the first string added is 18.
    const Bytes expected = Join({{'G', 'I', 'F', '8', '9', 'a', 0x02, 0x00, 0x02, 0x00, 0xB3, 0x00, 0x00},
                                 table,
                                 {0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x03, 0x04},
                                 PackCodes({{16, 5}, {1, 5}, {18, 5}, {1, 5}, {17, 5}}),
                                 {0x3B}});
    EXPECT_EQ(gif, expected);
}

TEST(CGifCodecEncode, RoundTripsIndicesAndOpensInGiflib)
{
    struct Case
    {
        int width, height, bits;
        uint32_t seed;
    };
    // Several widths make the DIB pad its rows: 97 pixels take 97 bytes at 8 bits, stored as 100,
    // and 49 bytes at 4 bits, stored as 52. Padding taken for pixels would shift the rows that
    // follow.
    const Case cases[] = {
        {1, 1, 8, 1},   {2, 2, 8, 2},   {2, 2, 4, 3},     {3, 5, 4, 4},     {16, 16, 8, 5},
        {97, 61, 4, 6}, {97, 61, 8, 7}, {300, 300, 8, 8}, {499, 500, 4, 9}, {1, 700, 8, 10},
    };
    for (const Case& c : cases) {
        const IndexedPicture picture = RandomPicture(c.width, c.height, c.bits, c.seed);
        win::DWORD error = 99;
        const Bytes gif = Encode(MakeDib(picture, c.bits), &error);
        ASSERT_FALSE(gif.empty()) << c.width << "x" << c.height;
        EXPECT_EQ(error, 0u);

        CGifCodec codec;
        const Bytes dib = codec.Decode(gif);
        ASSERT_FALSE(dib.empty()) << c.width << "x" << c.height << " error " << codec.GetError();
        const IndexedPicture back = DibPicture(dib);
        EXPECT_EQ(back.indices, picture.indices) << c.width << "x" << c.height << "x" << c.bits;

        // The second reading does not depend on our decoder, so an encoder and a decoder that
        // agree on a wrong code width would still fail here.
        IndexedPicture reference;
        ASSERT_TRUE(GiflibDecode(gif, reference)) << c.width << "x" << c.height;
        EXPECT_EQ(reference.indices, picture.indices) << c.width << "x" << c.height << "x" << c.bits;
        EXPECT_EQ(reference.colors, picture.colors);
    }
}

TEST(CGifCodecEncode, UniformAndRunPicturesRoundTrip)
{
    // Long runs make long strings: the table fills with chains instead of noise.
    IndexedPicture uniform{400, 300, {{0, 0, 0}, {1, 2, 3}}, Bytes(400 * 300, 1)};
    IndexedPicture runs = RandomPicture(250, 250, 8, 42);
    // Runs of 37 equal pixels cycle through indices 0 to 4. As 250 is no multiple of 37, runs
    // carry on across row ends.
    for (size_t i = 0; i < runs.indices.size(); ++i)
        runs.indices[i] = BYTE((i / 37) % 5);
    // Five codes in a 7-byte sub-block: more than a block of width x height x 2 bytes would hold.
    IndexedPicture tiny{2, 2, {{9, 9, 9}}, Bytes(4, 0)};
    for (const IndexedPicture* p : {&uniform, &runs, &tiny}) {
        const Bytes gif = Encode(MakeDib(*p, 8));
        CGifCodec codec;
        const Bytes dib = codec.Decode(gif);
        ASSERT_FALSE(dib.empty());
        EXPECT_EQ(DibPicture(dib).indices, p->indices);
        IndexedPicture reference;
        ASSERT_TRUE(GiflibDecode(gif, reference));
        EXPECT_EQ(reference.indices, p->indices);
    }
}

TEST(CGifCodecEncode, DataSubBlocksHold254Bytes)
{
    const Bytes gif = Encode(MakeDib(RandomPicture(200, 100, 8, 3), 8));
    const std::vector<size_t> lengths = SubBlockLengths(gif, 768);
    // With more than two sub-blocks the loop has at least two full ones to check. It leaves out
    // the last, which holds only the remainder.
    ASSERT_GT(lengths.size(), 2u);
    for (size_t i = 0; i + 1 < lengths.size(); ++i)
        ASSERT_EQ(lengths[i], 254u) << i;
    EXPECT_GT(lengths.back(), 0u);
    EXPECT_LE(lengths.back(), 254u);
}

TEST(CGifCodecEncode, RefusesPicturesItCannotTake)
{
    const IndexedPicture picture = RandomPicture(8, 4, 1, 1);
    Bytes zeroWidth = MakeDib(picture, 8);
    // Bytes 4 to 7 of the header are biWidth, so clearing the low byte turns 8 into 0.
    zeroWidth[4] = 0;
    Bytes shortRows = MakeDib(picture, 8);
    shortRows[20] = 4; // image size 4 for 4 rows of 8 pixels
    Bytes cut = MakeDib(picture, 8);
    cut.resize(cut.size() - 1);
    Bytes manyColours = MakeDib(picture, 8);
    // Byte 33 is the second byte of biClrUsed and counts in steps of 256.
    manyColours[33] = 2; // 512 colours
    struct Case
    {
        const char* what;
        Bytes dib;
        win::DWORD error;
    };
    // A missing width has its own error, 5; the other refusals share 8. The last block is one byte
    // shorter than the 40-byte header.
    const Case cases[] = {
        {"1 bit per pixel", MakeDib(picture, 1), 8},
        {"24 bits per pixel", MakeDib(picture, 24), 8},
        {"no width", zeroWidth, 5},
        {"rows shorter than the width", shortRows, 8},
        {"pixels cut", cut, 8},
        {"more colours than a table holds", manyColours, 8},
        {"no header", Bytes(39, 0), 8},
    };
    for (const Case& c : cases) {
        win::DWORD error = 99;
        EXPECT_TRUE(Encode(c.dib, &error).empty()) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST(CGifCodecEncode, TableNeverPassesTheDepth)
{
    // A 4-bit picture announcing 256 colours: 16 go into the GIF's 48-byte table.
    IndexedPicture picture = RandomPicture(4, 4, 4, 5);
    Bytes dib = MakeDib(picture, 8);
    // Rebuild as 4 bits per pixel with a 256-entry table.
    BITMAPINFOHEADER h = DibHeader(dib);
    h.biBitCount = 4;
    // Four pixels at 4 bits take two bytes, padded to four, for each of four rows.
    h.biSizeImage = 4 * 4;
    Bytes four(40 + 1024 + 16, 0);
    std::memcpy(four.data(), &h, 40);
    // Copies 16 entries of four bytes. The remaining 240 stay zero but still lie between the used
    // colours and the pixels.
    std::memcpy(four.data() + 40, dib.data() + 40, 64);
    const Bytes gif = Encode(four);
    ASSERT_FALSE(gif.empty());
    EXPECT_EQ(gif[10], 0xB3);
    // The descriptor directly behind 48 table bytes shows that no further colours were written.
    EXPECT_EQ(gif[13 + 48], 0x2C);
}

TEST(CGifCodecEncode, SaveFileWritesTheEncoding)
{
    const Bytes dib = MakeDib(RandomPicture(20, 10, 8, 11), 8);
    CGifCodec codec;
    const std::string path = TempPath("saved.gif");
    ASSERT_EQ(codec.SaveFile(dib, path), 1);
    EXPECT_EQ(ReadAll(path), Encode(dib));

    // SaveFile answers 1 for success and 0 for failure. The same codec is used throughout, so the
    // 8 expected below also shows that a later failure replaces the earlier 7.
    EXPECT_EQ(codec.SaveFile(dib, TempPath("no-such-folder/x.gif")), 0);
    EXPECT_EQ(codec.GetError(), 7u);

    EXPECT_EQ(codec.SaveFile(MakeDib(RandomPicture(20, 10, 1, 11), 24), TempPath("deep.gif")), 0);
    EXPECT_EQ(codec.GetError(), 8u);
    // A picture that cannot be encoded must leave no bytes behind under the target name.
    EXPECT_TRUE(ReadAll(TempPath("deep.gif")).empty());
}
