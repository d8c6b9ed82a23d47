/*
 * Drives the reading side of CGifCodec with GIF streams put together from a screen part,
 * descriptors and hand-written LZW codes. Sanitize looks at the structure, answers the number of
 * the first check that fails and hands back a tidied copy; Decode turns the first image into a
 * packed DIB and leaves its result in GetError; GetImageSize reports the dimensions of that image.
 * The two number series are separate: a 3 from Sanitize means a screen too large, while a 3 after
 * Decode means the pixels ended early. Files written by giflib, and the built-in placeholder, are
 * finally compared with giflib's own reading.
 */
#include "picture/CGifCodec.h"

#include "picture/PackedDib.h"
#include "picture/PlaceholderGif.h"
#include "tests/picture/PictureFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

using win::BYTE;

namespace {

// One image (min code size 2, four colours) of 2 x 2 pixels 0 1 / 2 3, as an encoder writes it.
Bytes FourColourGif()
{
    // With a minimum code size of 2, clear is 4, end is 5 and strings start at 6. Codes 0, 1 and 2
    // add the strings 6 and 7, so the next free one is 8, which no longer fits in three bits. From
    // there on codes take four bits, and that is why 3 and 5 are written with four.
    return Join({GifStart(2, 2, 4),
                 ImageDescriptor(0, 0, 2, 2),
                 {2},
                 PackCodes({{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}, {5, 4}}),
                 {0x3B}});
}

// Reads the error from the same codec that decoded. A caller needs both answers, since a picture
// can come back with an error set and no picture can come back with error 0.
Bytes Decode(const Bytes& gif, win::DWORD* error = nullptr)
{
    CGifCodec codec;
    Bytes dib = codec.Decode(gif);
    if (error)
        *error = codec.GetError();
    return dib;
}

// Returns the number of the failed check, 0 for none. The tidied bytes are handed over whatever
// the number is.
int Sanitize(const Bytes& gif, Bytes* tidied = nullptr)
{
    CGifCodec codec;
    Bytes out;
    const int code = codec.Sanitize(gif, out);
    if (tidied)
        *tidied = out;
    return code;
}

} // namespace

TEST(CGifCodecSanitize, AnswersTheFirstFailingCheck)
{
    // Holds one pixel code for an image of four pixels. Sanitize still accepts it, as the 1200 x
    // 1200 case shows: it does not count pixels.
    const Bytes image = Join({ImageDescriptor(0, 0, 2, 2), {2}, PackCodes({{4, 3}, {0, 3}, {5, 3}}), {0x3B}});
    const Bytes comment = {0x21, 0xFE, 3, 'a', 'b', 'c', 0};
    // The four extension kinds share one shape: 0x21, a label, then sub-blocks that each begin
    // with their length, up to a zero length. The control block has a single sub-block of four
    // bytes.
    const Bytes control = {0x21, 0xF9, 4, 0, 0, 0, 0, 0};
    const Bytes application = {0x21, 0xFF, 11,  'N', 'E', 'T', 'S', 'C', 'A', 'P',
                               'E',  '2',  '.', '0', 3,   1,   0,   0,   0};
    // Two sub-blocks in a row, 12 bytes of layout and then the two characters, so a reader has to
    // follow the lengths to the terminator instead of stopping after the first block.
    const Bytes plainText = {0x21, 0x01, 12, 0, 0, 0, 0, 8, 0, 8, 0, 1, 1, 0, 0, 2, 'h', 'i', 0};
    Bytes notGif = FourColourGif();
    notGif[1] = 'X';
    // Ten descriptor bytes and a table of 16 x 3 = 48. The case that uses it keeps 30 bytes, so
    // the table breaks off after 20.
    const Bytes localCut = ImageDescriptor(0, 0, 2, 2, false, 16);
    // The start is 13 + 2 x 3 = 19 bytes long and five more make 24, the longest input still
    // refused as too short.
    Bytes short24 = Join({GifStart(2, 2, 2), Bytes(5, 0x2C)});
    short24.resize(24);

    struct Case
    {
        const char* what;
        Bytes gif;
        int expected;
    };
    // The order of the checks is part of the contract, so a case should break only the rule it is
    // named after, or a later one. An image has to fit the screen: left 1 plus width 2 is 3, more
    // than the 2 columns there are. The interlace rule looks at the screen and not at the image:
    // the same four-row image is refused on a screen of 4 rows and accepted on one of 5.
    const Case cases[] = {
        {"fine", FourColourGif(), 0},
        {"empty", {}, 1},
        {"24 bytes", short24, 1},
        {"not GIF", notGif, 2},
        {"screen 1201 wide", Join({GifStart(1201, 2, 4), image}), 3},
        {"screen 1201 high", Join({GifStart(2, 1201, 4), image}), 3},
        {"screen 1200 x 1200", Join({GifStart(1200, 1200, 4), image}), 0},
        {"no global table",
         Join({GifStart(2, 2, 0), ImageDescriptor(0, 0, 2, 2, false, 4), {2}, Bytes(20, 0)}), 11},
        {"ends with the table", GifStart(2, 2, 16), 4},
        {"junk only", Join({GifStart(2, 2, 4), Bytes(30, 0x11)}), 5},
        {"extension label 0", Join({GifStart(2, 2, 4), {0x21, 0x00, 0}, image}), 6},
        {"extension label 0x42", Join({GifStart(2, 2, 4), {0x21, 0x42, 0}, image}), 6},
        {"every extension kind", Join({GifStart(2, 2, 4), control, comment, application, plainText, image}),
         0},
        {"no image after extensions", Join({GifStart(2, 2, 4), comment, {0x3B}, Bytes(20, 0)}), 10},
        {"descriptor cut short", Join({GifStart(2, 2, 4), Bytes(12, 0), {0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0}}),
         10},
        {"image leaves the screen",
         Join({GifStart(2, 2, 4), ImageDescriptor(1, 0, 2, 2), {2, 0}, Bytes(9, 0)}), 7},
        {"image top outside", Join({GifStart(2, 2, 4), ImageDescriptor(0, 3, 0, 0), {2, 0}, Bytes(9, 0)}), 7},
        {"local table cut", Join({GifStart(2, 2, 4), Bytes(localCut.begin(), localCut.begin() + 30)}), 8},
        {"interlaced on a 4-row screen",
         Join({GifStart(2, 4, 4), ImageDescriptor(0, 0, 2, 4, true), {2, 0}, Bytes(9, 0)}), 9},
        {"interlaced on a 5-row screen",
         Join({GifStart(2, 5, 4), ImageDescriptor(0, 0, 2, 4, true), {2, 0}, Bytes(9, 0)}), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sanitize(c.gif), c.expected) << c.what;

    // One byte more gets past the length check. What a later check says about these bytes is left
    // open, so only the answer 1 is ruled out.
    Bytes exactly25 = short24;
    exactly25.push_back(0);
    EXPECT_NE(Sanitize(exactly25), 1);
}

TEST(CGifCodecSanitize, SmallLocalTableIsCheckedAgainstItsOwnSize)
{
    // A two-colour local table under a 256-colour global one: the data holds the local table
    // and the image, but far less than another global table.
    const Bytes gif = Join({GifStart(2, 2, 256),
                            ImageDescriptor(0, 0, 2, 2, false, 2),
                            {2},
                            PackCodes({{4, 3}, {0, 3}, {1, 3}, {1, 3}, {0, 4}, {5, 4}}),
                            {0x3B}});
    EXPECT_EQ(Sanitize(gif), 0);
}

TEST(CGifCodecSanitize, RemovesJunkFromTheCopyOnly)
{
    const Bytes clean = FourColourGif();
    Bytes junky = GifStart(2, 2, 4);
    const size_t tableEnd = junky.size();
    // None of the four bytes is 0x21, 0x2C or 0x3B, the values that begin an extension, an image
    // or the trailer, so they cannot be taken for a block.
    junky.insert(junky.end(), {0x11, 0x22, 0x33, 0x00});
    junky.insert(junky.end(), clean.begin() + long(tableEnd), clean.end());
    const Bytes original = junky;

    Bytes tidied;
    ASSERT_EQ(Sanitize(junky, &tidied), 0);
    // The copy must equal the GIF without the junk, byte for byte, while the caller's own bytes
    // stay as they were.
    EXPECT_EQ(tidied, clean);
    EXPECT_EQ(tidied.size(), junky.size() - 4);
    EXPECT_EQ(junky, original);
}

TEST(CGifCodecDecode, SmallCodeSizeGivesFourBitsWithBlackSpareColours)
{
    win::DWORD error = 99;
    const Bytes dib = Decode(FourColourGif(), &error);
    // Header, 16 table entries of four bytes, and two rows. A row of two pixels needs one byte at
    // 4 bits and is padded to four.
    ASSERT_EQ(dib.size(), 40u + 16 * 4 + 8);
    // Little-endian fields: size 40, width 2, height 2, one plane, 4 bits, no compression, 8 image
    // bytes, and 16 both as colours used and as colours important.
    const BYTE header[40] = {40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1,  0, 4, 0, 0,  0, 0, 0,
                             8,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(dib.data(), header, 40));
    // Entry i of the GIF is (i, 2i, 3i); the DIB stores blue, green, red, 0.
    const BYTE table[16] = {0, 0, 0, 0, 3, 2, 1, 0, 6, 4, 2, 0, 9, 6, 3, 0};
    EXPECT_EQ(0, std::memcmp(dib.data() + 40, table, 16));
    // The GIF has four colours, so entries 4 to 15 of the bitmap, 12 x 4 = 48 bytes, have to be
    // zero.
    EXPECT_EQ(Bytes(dib.begin() + 56, dib.begin() + 104), Bytes(48, 0));
    // Bottom row first: 2 3, then 0 1; rows padded to four bytes.
    const Bytes pixels = {0x23, 0, 0, 0, 0x01, 0, 0, 0};
    EXPECT_EQ(Bytes(dib.begin() + 104, dib.end()), pixels);
}

TEST(CGifCodecDecode, InterlacedRowsFillInPassOrder)
{
    // A 1 x 10 image whose k-th stored row has index k.
    const Bytes gif = Join({GifStart(1, 10, 16),
                            ImageDescriptor(0, 0, 1, 10, true),
                            {4},
                            PackCodes({{16, 5},
                                       {0, 5},
                                       {1, 5},
                                       {2, 5},
                                       {3, 5},
                                       {4, 5},
                                       {5, 5},
                                       {6, 5},
                                       {7, 5},
                                       {8, 5},
                                       {9, 5},
                                       {17, 5}}),
                            {0x3B}});
    const Bytes dib = Decode(gif);
    ASSERT_FALSE(dib.empty());
    const IndexedPicture p = DibPicture(dib);
    // Screen rows 0..9 were the 1st, 6th, 4th, 7th, 3rd, 8th, 5th, 9th, 2nd and 10th row stored.
    EXPECT_EQ(p.indices, (Bytes{0, 5, 3, 6, 2, 7, 4, 8, 1, 9}));
}

TEST(CGifCodecDecode, HandlesCodeStreamsAsTheFormatAllows)
{
    // A minimum code size of 4 makes clear 16, end 17 and the first string 18, with codes of five
    // bits.
    const Bytes start = Join({GifStart(2, 2, 16), ImageDescriptor(0, 0, 2, 2), {4}});
    struct Case
    {
        const char* what;
        Bytes gif;
        win::DWORD error;
        Bytes indices; // empty: no picture
    };
    // Error 3 still comes with a picture, the missing pixels being index 0; errors 1 and 2 come
    // with none. A code equal to the next free one means the previous string plus its own first
    // pixel: after 5, code 18 stands for 5 5. Code 19 at that point refers to a string that cannot
    // exist yet. A clear code forgets the strings, so after 16, 4 the code 18 is 4 4, whatever
    // came before.
    const Case cases[] = {
        {"end code before the last pixel: rest black",
         Join({start, PackCodes({{16, 5}, {7, 5}, {17, 5}}), {0x3B}}),
         3,
         {7, 0, 0, 0}},
        {"no end code, sub-blocks end",
         Join({start, PackCodes({{16, 5}, {7, 5}, {8, 5}}), {0x3B}}),
         3,
         {7, 8, 0, 0}},
        {"no first clear code",
         Join({start, PackCodes({{1, 5}, {2, 5}, {18, 5}, {17, 5}}), {0x3B}}),
         0,
         {1, 2, 1, 2}},
        {"clear code in the middle",
         Join({start, PackCodes({{16, 5}, {3, 5}, {16, 5}, {4, 5}, {18, 5}, {17, 5}}), {0x3B}}),
         0,
         {3, 4, 4, 4}},
        {"code equal to the next free one",
         Join({start, PackCodes({{16, 5}, {5, 5}, {18, 5}, {5, 5}, {17, 5}}), {0x3B}}),
         0,
         {5, 5, 5, 5}},
        {"code above the next free one", Join({start, PackCodes({{16, 5}, {5, 5}, {19, 5}}), {0x3B}}), 2, {}},
        {"first code after clear not a colour", Join({start, PackCodes({{16, 5}, {18, 5}}), {0x3B}}), 2, {}},
        {"data ends inside the codes", Join({start, PackCodes({{16, 5}, {5, 5}}, false), {0x3B}}), 1, {}},
        {"trailing junk",
         Join(
             {start, PackCodes({{16, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {17, 5}}), {0x3B}, Bytes(50, 0xEE)}),
         0,
         {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        win::DWORD error = 99;
        const Bytes dib = Decode(c.gif, &error);
        EXPECT_EQ(error, c.error) << c.what;
        // The empty result is tested for before DibPicture is called, so a failed decode is
        // reported instead of being read as a bitmap.
        if (c.indices.empty())
            EXPECT_TRUE(dib.empty()) << c.what;
        else if (dib.empty())
            ADD_FAILURE() << c.what << ": no picture";
        else
            EXPECT_EQ(DibPicture(dib).indices, c.indices) << c.what;
    }
}

TEST(CGifCodecDecode, RefusesWhatItCannotHold)
{
    // Writes a single pixel code whatever the dimensions, which keeps the large images cheap to
    // build. Only code size 8 gets nine-bit codes; sizes 0 and 9 are due to be refused, so the
    // codes behind them do not matter.
    auto image = [](int width, int height, BYTE minCodeSize) {
        const Bytes codes =
            minCodeSize == 8 ? PackCodes({{256, 9}, {1, 9}, {257, 9}}) : PackCodes({{4, 3}, {1, 3}, {5, 3}});
        return Join({GifStart(4, 4, 4), ImageDescriptor(0, 0, width, height), {minCodeSize}, codes, {0x3B}});
    };
    Bytes notGif = image(1, 1, 2);
    notGif[0] = 'g';
    const Bytes bigTable = GifStart(2, 2, 256);
    struct Case
    {
        const char* what;
        Bytes gif;
        win::DWORD error;
    };
    // Without a global table the result is empty and yet the error is 0, so callers have to test
    // the picture and not only the error. 1000 x 1001 is 1001000 bytes at 8 bits, just over the
    // limit. The large images also exceed the 4 x 4 screen, which Decode does not object to; that
    // comparison is made by Sanitize.
    const Case cases[] = {
        {"not a GIF", notGif, 6},
        {"zero width", image(0, 1, 2), 5},
        {"zero height", image(1, 0, 2), 5},
        {"minimum code size 0", image(1, 1, 0), 2},
        {"minimum code size 9", image(1, 1, 9), 2},
        {"image above a million bytes", image(1000, 1001, 8), 4},
        {"no global table",
         Join({GifStart(2, 2, 0),
               ImageDescriptor(0, 0, 1, 1, false, 4),
               {2},
               PackCodes({{4, 3}, {1, 3}, {5, 3}}),
               {0x3B}}),
         0},
        {"trailer before any image", Join({GifStart(2, 2, 4), {0x3B}, Bytes(10, 0)}), 1},
        {"unknown block", Join({GifStart(2, 2, 4), {0x77}, Bytes(10, 0)}), 1},
        {"only a header", GifStart(2, 2, 4), 1},
        {"cut inside the table", Bytes(bigTable.begin(), bigTable.begin() + 100), 1},
    };
    for (const Case& c : cases) {
        win::DWORD error = 99;
        EXPECT_TRUE(Decode(c.gif, &error).empty()) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    // A million bytes exactly still decodes.
    EXPECT_FALSE(Decode(image(1000, 1000, 8)).empty());
}

TEST(CGifCodecDecode, MinimumCodeSizeOneIsTolerated)
{
    // Code size 1 gives clear 2, end 3 and codes of two bits. The bitmap has 4 bits per pixel all
    // the same.
    const Bytes gif = Join(
        {GifStart(1, 1, 2), ImageDescriptor(0, 0, 1, 1), {1}, PackCodes({{2, 2}, {1, 2}, {3, 2}}), {0x3B}});
    const Bytes dib = Decode(gif);
    ASSERT_FALSE(dib.empty());
    EXPECT_EQ(DibHeader(dib).biBitCount, 4);
    EXPECT_EQ(DibPicture(dib).indices, Bytes{1});
}

TEST(CGifCodecDecode, LargeTableIsCutToTheBitmapsTable)
{
    // 256 colours in the GIF, minimum code size 2: the 4-bit bitmap keeps the first 16.
    const Bytes gif = Join({GifStart(2, 2, 256),
                            ImageDescriptor(0, 0, 2, 2),
                            {2},
                            PackCodes({{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}, {5, 4}}),
                            {0x3B}});
    const Bytes dib = Decode(gif);
    ASSERT_EQ(dib.size(), 40u + 64 + 8);
    // Entry 15 is the last one kept. Its value follows the table rule (i, 2i, 3i).
    EXPECT_EQ(DibPicture(dib).colors[15], (Rgb{15, 30, 45}));
}

TEST(CGifCodecDecode, PlaceholderIsABlackPicture)
{
    const std::span<const BYTE> placeholder = PlaceholderGif();
    EXPECT_EQ(placeholder.size(), 90u);
    // The built-in picture has to pass the same checks as a GIF from elsewhere.
    EXPECT_EQ(Sanitize(Bytes(placeholder.begin(), placeholder.end())), 0);
    CGifCodec codec;
    const Bytes dib = codec.Decode(placeholder);
    ASSERT_FALSE(dib.empty());
    const BITMAPINFOHEADER h = DibHeader(dib);
    EXPECT_EQ(h.biWidth, 48);
    EXPECT_EQ(h.biHeight, 64);
    EXPECT_EQ(h.biBitCount, 4);
    const IndexedPicture p = DibPicture(dib);
    // Every pixel is index 0, and the first colour is black. White is in the table but no pixel
    // uses it.
    EXPECT_EQ(p.indices, Bytes(48 * 64, 0));
    EXPECT_EQ(p.colors[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(p.colors[1], (Rgb{255, 255, 255}));

    IndexedPicture reference;
    ASSERT_TRUE(GiflibDecode(placeholder, reference));
    EXPECT_EQ(reference.indices, p.indices);
}

TEST(CGifCodecImageSize, AnswersTheFirstImage)
{
    // The image is smaller than the 100 x 100 screen and placed away from its corner, so an answer
    // taken from the screen would show. It has no pixel codes at all, which the size query does
    // not mind.
    const Bytes image = Join({ImageDescriptor(7, 9, 20, 10), {2}, PackCodes({{4, 3}, {5, 3}}), {0x3B}});
    CGifCodec codec;
    win::SIZE s = codec.GetImageSize(Join({GifStart(100, 100, 4), {0x21, 0xFE, 1, 'x', 0}, image}));
    EXPECT_EQ(s.cx, 20);
    EXPECT_EQ(s.cy, 10);
    EXPECT_EQ(codec.GetError(), 0u);

    // A GIF without an image is not an error here: the size is 0 x 0 and the error 0. Only the
    // missing signature below sets 6.
    s = codec.GetImageSize(Join({GifStart(100, 100, 4), {0x3B}, Bytes(12, 0)}));
    EXPECT_EQ(s.cx, 0);
    EXPECT_EQ(s.cy, 0);
    EXPECT_EQ(codec.GetError(), 0u);

    s = codec.GetImageSize(Bytes{'B', 'M', 0, 0});
    EXPECT_EQ(s.cx, 0);
    EXPECT_EQ(codec.GetError(), 6u);
}

TEST(CGifCodecDecode, ReadsGiflibFilesAlike)
{
    struct Case
    {
        int width, height, bits;
        bool interlaced;
        GifTable table;
    };
    const Case cases[] = {
        {13, 7, 1, false, GifTable::Global},    {9, 11, 2, false, GifTable::Global},
        {31, 17, 4, false, GifTable::Global},   {64, 48, 8, false, GifTable::Global},
        {23, 29, 8, true, GifTable::Global},    {10, 10, 4, true, GifTable::Global},
        {5, 3, 4, false, GifTable::Local},      {40, 33, 8, false, GifTable::Local},
        {300, 200, 8, false, GifTable::Global},
    };
    uint32_t seed = 1;
    for (const Case& c : cases) {
        const IndexedPicture picture = RandomPicture(c.width, c.height, c.bits, seed++);
        const Bytes gif = GiflibEncode(picture, c.interlaced, c.table);
        ASSERT_FALSE(gif.empty());
        IndexedPicture reference;
        ASSERT_TRUE(GiflibDecode(gif, reference));

        CGifCodec codec;
        Bytes tidied;
        // Takes the tidied copy on to Decode, so both steps are tested in sequence on files from
        // another encoder.
        ASSERT_EQ(codec.Sanitize(gif, tidied), 0);
        const Bytes dib = codec.Decode(tidied);
        ASSERT_FALSE(dib.empty()) << c.width << "x" << c.height << " error " << codec.GetError();
        const IndexedPicture ours = DibPicture(dib);
        // One, two and four bits all become a 4-bit bitmap; 8 stays 8.
        EXPECT_EQ(DibHeader(dib).biBitCount, c.bits <= 4 ? 4 : 8);
        EXPECT_EQ(ours.indices, reference.indices) << c.width << "x" << c.height;
        // Goes by the reference's colour count because the bitmap's table can be longer: a
        // two-colour GIF still gets 16 entries.
        for (size_t i = 0; i < reference.colors.size(); ++i)
            EXPECT_EQ(ours.colors[i], reference.colors[i]) << "colour " << i;
    }
}
