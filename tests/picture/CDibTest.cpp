/*
 * Exercises how a CDib gets, copies, converts and saves its picture. Input comes from BMP and GIF
 * bytes built in memory, from files in a temporary directory, or from resources registered with
 * FakeResources. The results are then checked through the picture's header, colour table, pixel
 * indices, GDI palette and error number. Loading replaces the picture held before, so many tests
 * load twice into one object: a failed load must leave it empty, whereas a failed copy must leave
 * it alone.
 */
#include "picture/CDib.h"

#include "picture/CGifCodec.h"
#include "tests/picture/PictureFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

using win::BYTE;

namespace {

// The key that resources are registered under and looked up by; the tests use it for nothing else.
const win::HMODULE kModule = reinterpret_cast<win::HMODULE>(uintptr_t(0x1234));

// Binary mode keeps bytes such as 0x0A from being translated. The stream is a temporary, so the
// file is closed when the statement ends and can be read at once.
void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

// 2 x 2, four colours (i, 2i, 3i) for i = 0..3.
Bytes SmallGif()
{
    // With 2-bit colours, 4 is the clear code and 5 the end code, and codes start 3 bits wide.
    // Codes 1 and 2 add table entries 6 and 7; the table then needs 4 bits, which is why 3 and the
    // end code are packed wider.
    return Join({GifStart(2, 2, 4),
                 ImageDescriptor(0, 0, 2, 2),
                 {2},
                 PackCodes({{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}, {5, 4}}),
                 {0x3B}});
}

// The vector starts zeroed, so entries that GDI does not fill read as black.
std::vector<win::PALETTEENTRY> PaletteEntries(win::HPALETTE palette, unsigned count)
{
    std::vector<win::PALETTEENTRY> entries(count);
    win::GetPaletteEntries(palette, 0, count, entries.data());
    return entries;
}

} // namespace

TEST(CDibLoad, BmpFromMemory)
{
    const IndexedPicture picture = RandomPicture(5, 3, 8, 1);
    const Bytes file = MakeBmp(picture);
    CDib dib;
    ASSERT_TRUE(dib.LoadFromMemory(file));
    EXPECT_EQ(dib.GetWidth(), 5);
    EXPECT_EQ(dib.GetHeight(), 3);
    EXPECT_EQ(dib.GetColorCount(), 256);
    EXPECT_EQ(dib.GetColorTableSize(), 1024u);
    // Rows are padded to four bytes: 5 pixels take 8 bytes, and three rows make 24.
    EXPECT_EQ(dib.GetImageSize(), 24u);
    EXPECT_EQ(dib.GetTotalSize(), 40u + 1024 + 24);
    // The pixels follow the 40-byte header and the table of 256 four-byte colours directly.
    EXPECT_EQ(dib.GetBits(), dib.GetHandle().data() + 40 + 1024);
    EXPECT_EQ(DibPicture(dib.GetHandle()).indices, picture.indices);
    ASSERT_NE(dib.GetPalette(), nullptr);
    const auto entries = PaletteEntries(dib.GetPalette(), 256);
    EXPECT_EQ(entries[7].peRed, picture.colors[7].r);
    EXPECT_EQ(entries[7].peBlue, picture.colors[7].b);

    // At 24 bits per pixel there is no colour table, so there is nothing to make a palette from.
    CDib deep;
    ASSERT_TRUE(deep.LoadFromMemory(MakeBmp(picture, 24)));
    EXPECT_EQ(deep.GetColorCount(), 0);
    EXPECT_EQ(deep.GetPalette(), nullptr);

    CDib shared(true);
    ASSERT_TRUE(shared.LoadFromMemory(file));
    EXPECT_EQ(shared.GetPalette(), nullptr);
}

// Each load starts from an object that already holds a picture, so a failure has to remove the old
// picture and its palette as well as refuse the new data.
TEST(CDibLoad, FailuresLeaveNoPictureAndSayWhy)
{
    Bytes badBits = MakeBmp(RandomPicture(2, 2, 8, 1));
    // 14 bytes of file header, then offset 14 in the info header: the low byte of biBitCount.
    badBits[14 + 14] = 2;
    Bytes cut = MakeBmp(RandomPicture(2, 2, 8, 1));
    cut.pop_back();
    // After the clear code only 0 to 5 are defined, so 7 refers to an entry that does not exist
    // yet.
    const Bytes badCode =
        Join({GifStart(2, 2, 4), ImageDescriptor(0, 0, 2, 2), {2}, PackCodes({{4, 3}, {7, 3}}), {0x3B}});
    struct Case
    {
        const char* what;
        Bytes data;
        win::DWORD error; // 99: not changed
    };
    const Case cases[] = {
        {"nothing", {}, 99},
        {"neither BMP nor GIF", {'P', 'N', 'G', 0, 0, 0}, 99},
        {"BMP of 2 bits per pixel", badBits, 6},
        {"BMP cut", cut, 9},
        {"GIF with a bad code", badCode, 2},
    };
    for (const Case& c : cases) {
        CDib dib;
        ASSERT_TRUE(dib.LoadFromMemory(SmallGif()));
        // A number no load sets in these cases, so "not changed" can be told from "reset to 0".
        dib.SetError(99);
        EXPECT_FALSE(dib.LoadFromMemory(c.data)) << c.what;
        EXPECT_TRUE(dib.IsEmpty()) << c.what;
        EXPECT_EQ(dib.GetError(), c.error) << c.what;
        EXPECT_EQ(dib.GetPalette(), nullptr) << c.what;
        EXPECT_EQ(dib.GetWidth(), 0) << c.what;
    }
}

TEST(CDibLoad, GifFromMemoryNeverWritesTheData)
{
    Bytes junky = SmallGif();
    // Signature 6, screen descriptor 7 and four colours of 3 bytes make 25, so the two extra bytes
    // lie between the colour table and the image descriptor. The load has to get past them without
    // removing them from the caller's buffer.
    junky.insert(junky.begin() + 25, {0x11, 0x22});
    const Bytes before = junky;
    CDib dib;
    ASSERT_TRUE(dib.LoadFromMemory(junky));
    EXPECT_EQ(junky, before);
    EXPECT_EQ(dib.GetWidth(), 2);
    EXPECT_EQ(DibPicture(dib.GetHandle()).indices, (Bytes{0, 1, 2, 3}));
    // Four colours would fit in 2 bits, but the picture is stored with 4, which gives the palette
    // its 16 entries.
    EXPECT_EQ(DibHeader(dib.GetHandle()).biBitCount, 4);
    ASSERT_NE(dib.GetPalette(), nullptr);
    // Entry 3 of the GIF is (3, 6, 9).
    EXPECT_EQ(PaletteEntries(dib.GetPalette(), 16)[3].peGreen, 6);
}

TEST(CDibLoad, GifThatFailsTheCheckShowsThePlaceholder)
{
    // A screen 2000 pixels wide.
    const Bytes wide = Join({GifStart(2000, 2, 4),
                             ImageDescriptor(0, 0, 2, 2),
                             {2},
                             PackCodes({{4, 3}, {1, 3}, {1, 3}, {6, 3}, {5, 4}}),
                             {0x3B}});
    CDib dib;
    dib.SetError(99);
    // The placeholder counts as a successful load, so the caller gets true and the error number
    // stays as it was.
    ASSERT_TRUE(dib.LoadFromMemory(wide));
    EXPECT_EQ(dib.GetWidth(), 48);
    EXPECT_EQ(dib.GetHeight(), 64);
    EXPECT_EQ(DibPicture(dib.GetHandle()).indices, Bytes(48 * 64, 0));
    EXPECT_EQ(dib.GetError(), 99u);
}

TEST(CDibLoad, DecodedGifAboveThePictureLimitIsRefused)
{
    // 600 x 600 at 8 bits is 360000 bytes: the decoder takes it, the picture does not.
    const IndexedPicture big = RandomPicture(600, 600, 8, 2);
    CGifCodec codec;
    const Bytes gif = codec.Encode(MakeDib(big, 8));
    // Makes sure that the refusal below comes from the picture's own limit and not from the
    // decoder.
    ASSERT_FALSE(codec.Decode(gif).empty());
    CDib dib;
    EXPECT_FALSE(dib.LoadFromMemory(gif));
    EXPECT_EQ(dib.GetError(), 4u);
    EXPECT_TRUE(dib.IsEmpty());
}

TEST(CDibResources, DibTypeFirstThenBitmapWithColour)
{
    FakeResources resources;
    const IndexedPicture picture = RandomPicture(3, 2, 8, 3);
    const Bytes bmp = MakeBmp(picture);
    resources.Add(kModule, 100, "DIB", bmp);
    // The same number under both types but with another size, so the width shows which one was
    // taken.
    resources.Add(kModule, 100, win::RT_BITMAP, MakeDib(RandomPicture(9, 9, 8, 4), 8));
    // A bitmap resource has no 14-byte file header; its data starts at the info header.
    resources.Add(kModule, 200, win::RT_BITMAP, Bytes(bmp.begin() + 14, bmp.end()));

    CDib dib;
    ASSERT_TRUE(dib.LoadDibResource(kModule, 100, win::RGB(0, 0, 255)));
    EXPECT_EQ(dib.GetWidth(), 3);
    // A "DIB" resource keeps its colours whatever colour is asked for.
    EXPECT_EQ(dib.GetInfo()->bmiColors[5].rgbRed, picture.colors[5].r);
    // One lookup: once the "DIB" type is found, the bitmap type is not tried.
    EXPECT_EQ(resources.lookups, (std::vector<std::string>{"#100/DIB"}));

    // A bitmap resource with a colour: every entry that colour (red from the low byte).
    resources.lookups.clear();
    ASSERT_TRUE(dib.LoadDibResource(kModule, 200, 0x0000FF));
    // The first lookup fails and the second asks for RT_BITMAP, whose number is 2.
    EXPECT_EQ(resources.lookups, (std::vector<std::string>{"#200/DIB", "#200/#2"}));
    for (int i = 0; i < 256; ++i) {
        const RGBQUAD& c = dib.GetInfo()->bmiColors[i];
        ASSERT_EQ((std::vector<int>{c.rgbRed, c.rgbGreen, c.rgbBlue}), (std::vector<int>{255, 0, 0})) << i;
        // Colour table entries are stored blue, green, red, reserved, so red is byte 2 of each
        // entry. In the colour passed in, red is the low byte, and the two orders must not be
        // mixed up.
        ASSERT_EQ(dib.GetHandle()[40 + 4 * i + 2], 255) << i;
    }
    // The palette has to show the replaced colour too, so it must be built from the table after
    // the change.
    const auto entries = PaletteEntries(dib.GetPalette(), 256);
    EXPECT_EQ(entries[200].peRed, 255);
    EXPECT_EQ(entries[200].peBlue, 0);
    EXPECT_EQ(DibPicture(dib.GetHandle()).indices, picture.indices);

    // Without a colour the bitmap keeps its own.
    ASSERT_TRUE(dib.LoadDibResource(kModule, 200));
    EXPECT_EQ(dib.GetInfo()->bmiColors[5].rgbGreen, picture.colors[5].g);

    // Registered under neither type: the load fails, and the picture from the previous load is
    // gone.
    EXPECT_FALSE(dib.LoadDibResource(kModule, 300));
    EXPECT_TRUE(dib.IsEmpty());
}

TEST(CDibResources, ResourceOfANamedType)
{
    FakeResources resources;
    // Both resources have the same name, so the width, 2 or 7, shows which type was loaded.
    resources.Add(kModule, "FACE", "GIFIMAGE", SmallGif());
    resources.Add(kModule, "FACE", "DIB", MakeBmp(RandomPicture(7, 1, 8, 1)));
    CDib dib;
    ASSERT_TRUE(dib.LoadResourceOfType(kModule, "FACE", "GIFIMAGE"));
    EXPECT_EQ(dib.GetWidth(), 2);
    ASSERT_TRUE(dib.LoadResourceOfType(kModule, "FACE", ""));
    EXPECT_EQ(dib.GetWidth(), 7);
    EXPECT_FALSE(dib.LoadResourceOfType(kModule, "FACE", "WAVSOUND"));
    EXPECT_TRUE(dib.IsEmpty());
}

TEST(CDibCopy, CopiesPictureAndTransparencyNotMirror)
{
    CDib source;
    ASSERT_TRUE(source.LoadFromMemory(MakeBmp(RandomPicture(4, 4, 8, 5))));
    source.SetTransparentColor(true, win::RGB(1, 2, 3));
    source.SetMirror(true, true);

    CDib copy(source);
    EXPECT_EQ(Bytes(copy.GetHandle().begin(), copy.GetHandle().end()),
              Bytes(source.GetHandle().begin(), source.GetHandle().end()));
    win::COLORREF color = 0;
    EXPECT_TRUE(copy.GetTransparentColor(color));
    EXPECT_EQ(color, win::RGB(1, 2, 3));
    ASSERT_NE(copy.GetPalette(), nullptr);
    // The copy needs a palette handle of its own; with a shared one, deleting it for one picture
    // would take it from the other.
    EXPECT_NE(copy.GetPalette(), source.GetPalette());

    std::unique_ptr<CDib> clone = source.Clone();
    EXPECT_EQ(clone->GetTotalSize(), source.GetTotalSize());

    CDib assigned;
    assigned = source;
    // The reference makes this a self-assignment without writing the same name on both sides,
    // which compilers may warn about.
    const CDib& alias = assigned;
    assigned = alias; // self-assignment keeps the picture
    EXPECT_EQ(assigned.GetWidth(), 4);

    // Copying an empty picture changes nothing.
    CDib empty;
    // Unlike a failed load, a refused copy keeps the target's picture and palette.
    EXPECT_FALSE(copy.CopyFrom(empty));
    EXPECT_EQ(copy.GetWidth(), 4);
    EXPECT_NE(copy.GetPalette(), nullptr);

    // Clear forgets the picture and its transparency, keeps the colour.
    copy.Clear();
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_FALSE(copy.GetTransparentColor(color));
    EXPECT_EQ(color, win::RGB(1, 2, 3));
    EXPECT_EQ(copy.GetPalette(), nullptr);
}

TEST(CDibFiles, SaveAndLoadBack)
{
    const IndexedPicture picture = RandomPicture(9, 7, 8, 6);
    CDib dib;
    ASSERT_TRUE(dib.LoadFromMemory(MakeBmp(picture)));

    const std::string bmpPath = TempPath("picture.bmp");
    ASSERT_TRUE(dib.SaveFile(bmpPath, CDib::kFormatBmp));
    const Bytes saved = ReadAll(bmpPath);
    ASSERT_EQ(saved.size(), 14 + dib.GetTotalSize());
    // "BM", file size, two reserved words, offset of the pixels.
    const uint32_t size = uint32_t(saved.size()), offset = 14 + 40 + 1024;
    // Numbers are stored low byte first. Nine pixels are padded to 12 bytes and seven rows make
    // 84, so the file has 14 + 40 + 1024 + 84 = 1162 bytes, 0x048A, stored as 8A 04. The upper two
    // bytes can be written as 0 because both numbers fit in 16 bits.
    const Bytes header = {'B', 'M', BYTE(size),   BYTE(size >> 8),   0, 0, 0, 0,
                          0,   0,   BYTE(offset), BYTE(offset >> 8), 0, 0};
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 14), header);

    const std::string gifPath = TempPath("picture.gif");
    ASSERT_TRUE(dib.SaveFile(gifPath, CDib::kFormatGif));
    CDib back;
    ASSERT_TRUE(back.LoadFile(gifPath));
    // Comparing indices and not just colours shows that the GIF keeps the order of the colour
    // table.
    EXPECT_EQ(DibPicture(back.GetHandle()).indices, picture.indices);
    ASSERT_TRUE(back.LoadFile(bmpPath));
    EXPECT_EQ(DibPicture(back.GetHandle()).indices, picture.indices);

    // A format number other than the two known ones is refused.
    EXPECT_FALSE(dib.SaveFile(TempPath("picture.png"), 3));
    // The directory does not exist, so the file cannot be created; both formats report that as
    // error 7.
    EXPECT_FALSE(dib.SaveFile(TempPath("missing/picture.bmp"), CDib::kFormatBmp));
    EXPECT_EQ(dib.GetError(), 7u);
    EXPECT_FALSE(dib.SaveFile(TempPath("missing/picture.gif"), CDib::kFormatGif));
    EXPECT_EQ(dib.GetError(), 7u);

    CDib deep;
    ASSERT_TRUE(deep.LoadFromMemory(MakeBmp(picture, 24)));
    // GIF needs a colour table, which a 24-bit picture lacks, so saving fails before there is
    // anything to write.
    EXPECT_FALSE(deep.SaveFile(TempPath("deep.gif"), CDib::kFormatGif));
    EXPECT_EQ(deep.GetError(), 8u);
    EXPECT_TRUE(deep.EncodeGif().empty());

    CDib empty;
    EXPECT_FALSE(empty.SaveBmpFile(TempPath("empty.bmp")));
    EXPECT_EQ(empty.GetError(), 10u);
    EXPECT_TRUE(empty.EncodeGif().empty());
    EXPECT_EQ(empty.GetError(), 10u);

    EXPECT_FALSE(back.LoadFile(TempPath("no-such-file.bmp")));
    // The same number as for the 24-bit picture above, so error 8 alone does not tell which of the
    // two happened.
    EXPECT_EQ(back.GetError(), 8u);
    EXPECT_TRUE(back.IsEmpty());
}

TEST(CDibFiles, ImageFileSizeLeavesThePictureAlone)
{
    const std::string bmpPath = TempPath("size.bmp");
    WriteFile(bmpPath, MakeBmp(RandomPicture(33, 17, 8, 1)));
    const std::string gifPath = TempPath("size.gif");
    // The screen is 100 x 100 and the image 20 x 10, so the result shows which of the two is
    // reported. The data holds just a clear and an end code: the size must be found without any
    // decoded pixels.
    WriteFile(gifPath, Join({GifStart(100, 100, 4),
                             ImageDescriptor(0, 0, 20, 10),
                             {2},
                             PackCodes({{4, 3}, {5, 3}}),
                             {0x3B}}));
    const std::string noImage = TempPath("noimage.gif");
    // A GIF that ends before any image; its size is reported as 0 x 0 and not as that of the
    // screen.
    WriteFile(noImage, Join({GifStart(100, 100, 4), {0x3B}, Bytes(10, 0)}));
    const std::string text = TempPath("size.txt");
    WriteFile(text, {'h', 'e', 'l', 'l', 'o'});

    CDib dib;
    ASSERT_TRUE(dib.LoadFromMemory(SmallGif()));
    // Copies of the pixels and the info block taken before the queries, since the object must
    // still hold its picture afterwards.
    const Bytes held(dib.GetHandle().begin(), dib.GetHandle().end());
    // 1064 is the 40-byte header plus 256 colours of 4 bytes.
    const Bytes info(reinterpret_cast<const BYTE*>(dib.GetInfo()),
                     reinterpret_cast<const BYTE*>(dib.GetInfo()) + 1064);

    win::SIZE s = dib.GetImageFileSize(bmpPath);
    EXPECT_EQ((std::pair{s.cx, s.cy}), (std::pair{33, 17}));
    s = dib.GetImageFileSize(gifPath);
    EXPECT_EQ((std::pair{s.cx, s.cy}), (std::pair{20, 10}));
    s = dib.GetImageFileSize(noImage);
    EXPECT_EQ((std::pair{s.cx, s.cy}), (std::pair{0, 0}));
    s = dib.GetImageFileSize(text);
    EXPECT_EQ((std::pair{s.cx, s.cy}), (std::pair{0, 0}));

    EXPECT_EQ(Bytes(dib.GetHandle().begin(), dib.GetHandle().end()), held);
    EXPECT_EQ(0, std::memcmp(dib.GetInfo(), info.data(), 1064));
}

TEST(CDibFiles, FileAsGif)
{
    const IndexedPicture picture = RandomPicture(6, 5, 8, 9);
    const std::string bmpPath = TempPath("convert.bmp");
    WriteFile(bmpPath, MakeBmp(picture));
    const std::string gifPath = TempPath("convert.gif");
    const Bytes gif = SmallGif();
    WriteFile(gifPath, gif);

    CDib dib;
    const Bytes converted = dib.LoadFileAsGif(bmpPath);
    ASSERT_FALSE(converted.empty());
    // The object serves only as a workplace for the conversion and does not keep the picture.
    EXPECT_TRUE(dib.IsEmpty());
    CGifCodec codec;
    EXPECT_EQ(DibPicture(codec.Decode(converted)).indices, picture.indices);

    // A file that is already a GIF comes back byte for byte, without being decoded and encoded
    // again.
    EXPECT_EQ(dib.LoadFileAsGif(gifPath), gif);
    const std::string text = TempPath("convert.txt");
    WriteFile(text, {'x', 'y', 'z'});
    EXPECT_TRUE(dib.LoadFileAsGif(text).empty());

    FakeResources resources;
    resources.Add(kModule, 5, "DIB", MakeBmp(picture));
    const Bytes fromResource = dib.LoadDibResourceAsGif(kModule, 5);
    // The same BMP gives the same GIF whether it comes from a file or from a resource.
    EXPECT_EQ(fromResource, converted);
    EXPECT_TRUE(dib.IsEmpty());
}

TEST(CDibPalette, GreyPaletteAndDeviceBitmap)
{
    IndexedPicture picture{2, 1, {{10, 200, 30}, {90, 20, 40}}, {0, 1}};
    CDib dib;
    ASSERT_TRUE(dib.LoadFromMemory(MakeBmp(picture)));
    ASSERT_TRUE(dib.CreateGreyPalette());
    const auto grey = PaletteEntries(dib.GetGreyPalette(), 2);
    // Grey is the largest of the three components: (10, 200, 30) becomes 200 and (90, 20, 40)
    // becomes 90.
    EXPECT_EQ((std::vector<int>{grey[0].peRed, grey[0].peGreen, grey[0].peBlue}),
              (std::vector<int>{200, 200, 200}));
    EXPECT_EQ(grey[1].peRed, 90);

    // The caller owns the returned bitmap and has to delete it.
    win::HBITMAP bitmap = dib.CreateDeviceBitmap();
    ASSERT_NE(bitmap, nullptr);
    TestDC target(2, 1);
    // Pixels of a bitmap can be read only through a context it is selected into, so a memory
    // context is made for it.
    win::HDC source = win::CreateCompatibleDC(target.dc());
    win::HGDIOBJ old = win::SelectObject(source, bitmap);
    EXPECT_EQ(win::GetPixel(source, 0, 0), win::RGB(10, 200, 30));
    EXPECT_EQ(win::GetPixel(source, 1, 0), win::RGB(90, 20, 40));
    // The old bitmap goes back first, because GDI does not delete a bitmap that is still selected
    // into a context.
    win::SelectObject(source, old);
    win::DeleteDC(source);
    win::DeleteObject(bitmap);

    CDib empty;
    EXPECT_EQ(empty.CreateDeviceBitmap(), nullptr);
    EXPECT_EQ(empty.GetError(), 10u);
}
