/*
 * Checks pixel copies, stretches, pattern fills and device-independent bitmaps by drawing into
 * tiny bitmaps and comparing the result with a picture worked out by hand. The pictures are rows
 * of letters, one per pixel: r, g, b, y, c and m for the colours, # for black and a dot for white.
 * The first tests cover the raster operations, then come stretching, monochrome conversion, masks,
 * clipping and origins. The later ones feed raw DIB bytes in and read them back, so row order,
 * padding and byte order matter there. Brushes, regions and bitmaps are made inside the test that
 * uses them, and a selected object is replaced before it is deleted.
 */
#include "platform/gdi/WinGdi.h"

#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace win {
namespace {

using test::MemDC;
using test::Picture;
using test::Show;

// One pixel each of source S, destination D and brush P, with values whose bits tell the inputs
// apart; the expected results are the platform's definitions worked out by hand.
TEST(BlitTest, EveryRasterOperationOnOnePixel)
{
    // Worked on the red bytes S 0x12, D 0x34 and P 0x5A: SRCPAINT gives 0x12 OR 0x34 = 0x36, and
    // SRCERASE gives 0x12 AND NOT 0x34 = 0x02. MERGEPAINT gives NOT 0x12 OR 0x34 = 0xFD, and ORing
    // P into that gives the 0xFF of PATPAINT.
    const COLORREF S = RGB(0x12, 0x0F, 0xF0), D = RGB(0x34, 0x55, 0x3C), P = RGB(0x5A, 0xC3, 0x81);
    struct Case
    {
        const char* name;
        DWORD rop;
        COLORREF expected;
    };
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, RGB(0x12, 0x0F, 0xF0)},
        {"SRCPAINT", SRCPAINT, RGB(0x36, 0x5F, 0xFC)},
        {"SRCAND", SRCAND, RGB(0x10, 0x05, 0x30)},
        {"SRCINVERT", SRCINVERT, RGB(0x26, 0x5A, 0xCC)},
        {"SRCERASE", SRCERASE, RGB(0x02, 0x0A, 0xC0)},
        {"NOTSRCCOPY", NOTSRCCOPY, RGB(0xED, 0xF0, 0x0F)},
        {"NOTSRCERASE", NOTSRCERASE, RGB(0xC9, 0xA0, 0x03)},
        {"MERGECOPY", MERGECOPY, RGB(0x12, 0x03, 0x80)},
        {"MERGEPAINT", MERGEPAINT, RGB(0xFD, 0xF5, 0x3F)},
        {"PATCOPY", PATCOPY, RGB(0x5A, 0xC3, 0x81)},
        {"PATPAINT", PATPAINT, RGB(0xFF, 0xF7, 0xBF)},
        {"PATINVERT", PATINVERT, RGB(0x6E, 0x96, 0xBD)},
        {"DSTINVERT", DSTINVERT, RGB(0xCB, 0xAA, 0xC3)},
        {"BLACKNESS", BLACKNESS, RGB(0, 0, 0)},
        {"WHITENESS", WHITENESS, RGB(0xFF, 0xFF, 0xFF)},
    };
    MemDC src(1, 1, false, S);
    for (const Case& c : cases) {
        // A new destination per case, because the operation before has overwritten D.
        MemDC dst(1, 1, false, D);
        HBRUSH brush = CreateSolidBrush(P);
        // The pattern input P is whatever brush the destination holds, not an argument of BitBlt.
        // The old brush goes back before the deletion, since a brush must not be deleted while a
        // context has it selected.
        HGDIOBJ old = SelectObject(dst, brush);
        EXPECT_TRUE(BitBlt(dst, 0, 0, 1, 1, src, 0, 0, c.rop)) << c.name;
        EXPECT_EQ(GetPixel(dst, 0, 0), c.expected) << c.name;
        SelectObject(dst, old);
        DeleteObject(brush);
    }
}

// Any ternary operation is computed from its index: with P, S and D set to 0xF0, 0xCC and 0xAA
// every operation yields its own index.
TEST(BlitTest, AnyTernaryIndexIsComputedFromItsCode)
{
    // The eight bit positions of 0xF0, 0xCC and 0xAA run through the eight combinations of P, S
    // and D, so the result byte is the truth table itself. For example, S AND D is 0xCC AND 0xAA =
    // 0x88, which is the index of SRCAND.
    MemDC src(1, 1, false, RGB(0xCC, 0xCC, 0xCC));
    HBRUSH brush = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
    for (DWORD index = 0; index < 256; ++index) {
        MemDC dst(1, 1, false, RGB(0xAA, 0xAA, 0xAA));
        HGDIOBJ old = SelectObject(dst, brush);
        // The index sits in bits 16 to 23 of the operation code. The low word is left zero here,
        // so the result has to come from the index alone.
        ASSERT_TRUE(StretchBlt(dst, 0, 0, 1, 1, src, 0, 0, 1, 1, index << 16));
        EXPECT_EQ(GetPixel(dst, 0, 0), RGB(BYTE(index), BYTE(index), BYTE(index))) << index;
        SelectObject(dst, old);
    }
    DeleteObject(brush);
}

TEST(BlitTest, PatBltRefusesSourceOperationsAndUsesTheBrush)
{
    // The row is carried from one call to the next, so each expected picture builds on the one
    // before it.
    MemDC dc(4, 1);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, brush);
    // SRCCOPY reads a source and PatBlt has none, so the call fails and leaves the row white, as
    // the next picture confirms at both ends.
    EXPECT_FALSE(PatBlt(dc, 0, 0, 4, 1, SRCCOPY));
    EXPECT_TRUE(PatBlt(dc, 1, 0, 2, 1, PATCOPY));
    EXPECT_EQ(Show(dc.Read()), Show({".rr."}));
    EXPECT_TRUE(PatBlt(dc, 0, 0, 4, 1, PATINVERT)); // red XOR white is cyan, red XOR red black
    EXPECT_EQ(Show(dc.Read()), Show({"c##c"}));
    // Inverts the first two pixels of the row whatever the brush: cyan becomes red and black
    // becomes white.
    EXPECT_TRUE(PatBlt(dc, 0, 0, 2, 1, DSTINVERT));
    EXPECT_EQ(Show(dc.Read()), Show({"r.#c"}));
    SelectObject(dc, old);
    DeleteObject(brush);
}

struct StretchCase
{
    const char* name;
    // Start and extent in the destination, then in the source. With a negative extent the start is
    // the rightmost column: x 3 with cx -4 covers columns 3 down to 0.
    int x, cx, xs, cxs;
    int mode;
    const char* expected;
};

// Rows of the source: "rgb#" (red, green, blue, black), stretched into a white row of 8.
TEST(BlitTest, StretchAndMirrorTable)
{
    // Halving folds two source pixels into one. COLORONCOLOR keeps pixels 0 and 2, red and blue.
    // BLACKONWHITE ANDs the pairs: red AND green is black, and blue AND black is black.
    // WHITEONBLACK ORs them: red OR green is yellow, and blue OR black is blue. In the last case
    // source columns 4 and 5 do not exist, so destination columns 2 and 3 stay white.
    const StretchCase cases[] = {
        {"copy", 0, 4, 0, 4, COLORONCOLOR, "rgb#...."},
        {"mirror by negative destination width", 3, -4, 0, 4, COLORONCOLOR, "#bgr...."},
        {"mirror by negative source width", 0, 4, 3, -4, COLORONCOLOR, "#bgr...."},
        {"both negative: no mirror", 3, -4, 3, -4, COLORONCOLOR, "rgb#...."},
        {"twice as wide", 0, 8, 0, 4, COLORONCOLOR, "rrggbb##"},
        {"twice as wide mirrored", 7, -8, 0, 4, COLORONCOLOR, "##bbggrr"},
        {"half keeps every other pixel", 0, 2, 0, 4, COLORONCOLOR, "rb......"},
        {"half, AND of the eliminated pixels", 0, 2, 0, 4, BLACKONWHITE, "##......"},
        {"half, OR of the eliminated pixels", 0, 2, 0, 4, WHITEONBLACK, "yb......"},
        {"part of the source", 2, 2, 1, 2, COLORONCOLOR, "..gb...."},
        {"source beyond its bitmap is not drawn", 0, 4, 2, 4, COLORONCOLOR, "b#......"},
    };
    MemDC src(4, 1);
    src.Draw({"rgb#"});
    for (const auto& c : cases) {
        MemDC dst(8, 1);
        // The stretching mode is read from the destination context, so it is set there and not on
        // the source.
        SetStretchBltMode(dst, c.mode);
        EXPECT_TRUE(StretchBlt(dst, c.x, 0, c.cx, 1, src, c.xs, 0, c.cxs, 1, SRCCOPY)) << c.name;
        EXPECT_EQ(dst.Read()[0], c.expected) << c.name;
    }
}

// Extents far beyond the bitmap cost only the visible pixels.
TEST(BlitTest, HugeExtentsDrawTheirVisiblePart)
{
    MemDC src(4, 1);
    src.Draw({"rgb#"});
    MemDC dst(8, 1);
    SetStretchBltMode(dst, COLORONCOLOR);
    // Each source pixel covers 500 million columns; columns 0 .. 7 lie in the third.
    EXPECT_TRUE(StretchBlt(dst, -1000000000, 0, 2000000000, 1, src, 0, 0, 4, 1, SRCCOPY));
    EXPECT_EQ(dst.Read()[0], "bbbbbbbb");
    // Start plus extent leaves the 32-bit range in these three calls, so the ends cannot be
    // computed in a plain int. They still succeed and must leave the visible row as it was.
    EXPECT_TRUE(BitBlt(dst, 2147483600, 0, 2147483647, 1, src, 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(dst, -2147483647, 0, -2147483647, 1, src, 0, 0, SRCCOPY));
    EXPECT_TRUE(PatBlt(dst, 2147483647, 0, 2147483647, 2147483647, BLACKNESS));
    EXPECT_EQ(dst.Read()[0], "bbbbbbbb");
}

TEST(BlitTest, StretchRowsAndHalftoneAveraging)
{
    MemDC src(2, 4);
    src.Draw({"r#", "g.", "b#", "y."});
    MemDC up(2, 8);
    SetStretchBltMode(up, COLORONCOLOR);
    // Row 7 with height -8 covers rows 7 up to 0, so the last source row lands on top, and four
    // rows spread over eight appear twice each.
    StretchBlt(up, 0, 7, 2, -8, src, 0, 0, 2, 4, SRCCOPY); // upside down, twice as high
    EXPECT_EQ(Show(up.Read()), Show({"y.", "y.", "b#", "b#", "g.", "g.", "r#", "r#"}));

    MemDC avg(1, 1);
    MemDC grey(2, 2);
    grey.Draw({"#.", ".#"});
    SetStretchBltMode(avg, HALFTONE);
    // Two black and two white pixels average to 510 / 4 = 127.5 per channel, which is expected to
    // round up to 128.
    StretchBlt(avg, 0, 0, 1, 1, grey, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(GetPixel(avg, 0, 0), RGB(128, 128, 128));
}

TEST(BlitTest, ColourToMonochromeTakesTheSourceBackgroundAsWhite)
{
    MemDC colour(4, 1);
    colour.Draw({"rgbr"});
    MemDC mono(4, 1, true);
    // The comparison colour belongs to the source context. Pixels equal to it become white and the
    // others black, so red, green, blue, red gives white, black, black, white. It must be set
    // before the copy.
    SetBkColor(colour, RGB(255, 0, 0));
    BitBlt(mono, 0, 0, 4, 1, colour, 0, 0, SRCCOPY);
    EXPECT_EQ(Show(mono.Read()), Show({".##."}));
}

TEST(BlitTest, MonochromeToColourTakesTheDestinationColours)
{
    MemDC mono(4, 1, true);
    mono.Draw({"#..#"});
    MemDC colour(4, 1);
    // In this direction the colours come from the destination context, the opposite side from the
    // colour to monochrome copy.
    SetTextColor(colour, RGB(0, 0, 255)); // for black (0) bits
    SetBkColor(colour, RGB(255, 255, 0)); // for white (1) bits
    BitBlt(colour, 0, 0, 4, 1, mono, 0, 0, SRCCOPY);
    EXPECT_EQ(Show(colour.Read()), Show({"byyb"}));
    // Drawing on a monochrome bitmap maps colours to the nearer of black and white.
    SetPixelV(mono, 1, 0, RGB(100, 100, 100));
    // Nearer white although its blue is almost dark: the squared distance is 66075 to white and
    // 80100 to black.
    SetPixelV(mono, 2, 0, RGB(200, 200, 10));
    EXPECT_EQ(Show(mono.Read()), Show({"##.#"}));
}

TEST(BlitTest, CompatibleBitmapOfAFreshMemoryContextIsMonochrome)
{
    // A new memory context holds a one-pixel monochrome bitmap, and a compatible bitmap takes its
    // format from that. To get a colour bitmap, pass a screen context or one that already has a
    // colour bitmap selected.
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(mem, 3, 3);
    BITMAP bm{};
    ASSERT_EQ(GetObject(bmp, sizeof(bm), &bm), int(sizeof(bm)));
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmWidthBytes, 2); // rows aligned to 16 bits
    DeleteObject(bmp);
    DeleteDC(mem);
}

// The transparent drawing of a picture with a monochrome mask, step by step as the picture
// library does it: magenta is the transparent colour.
TEST(BlitTest, TransparentDrawingWithAMask)
{
    MemDC target(4, 2, false, RGB(0, 255, 0));
    MemDC image(4, 2);
    image.Draw({"rmmb", "m#ym"});
    MemDC background(4, 2);
    MemDC mask(4, 2, true);
    // The result is put together away from the target, which is written once at the end, so no
    // half-masked picture appears on it.
    BitBlt(background, 0, 0, 4, 2, target, 0, 0, SRCCOPY);
    // Magenta as the image's background colour makes the next copy turn magenta pixels white in
    // the mask and the others black.
    SetBkColor(image, RGB(255, 0, 255));
    BitBlt(mask, 0, 0, 4, 2, image, 0, 0, SRCCOPY);
    EXPECT_EQ(Show(mask.Read()), Show({"#..#", ".##."}));
    // The mask expands with the background's default colours, black text on white, so the AND
    // keeps green where the image is transparent and blackens the rest: "#gg#" and "g##g".
    BitBlt(background, 0, 0, 4, 2, mask, 0, 0, SRCAND);
    // DSTINVERT reads no source, so a null source context is accepted. The mask is now white where
    // the image is opaque.
    BitBlt(mask, 0, 0, 4, 2, nullptr, 0, 0, DSTINVERT);
    // The image is the destination of the next AND, so its background colour now stands for the
    // white mask bits. Left at magenta, it would strip the green from the opaque pixels and turn
    // yellow into red.
    SetBkColor(image, RGB(255, 255, 255));
    BitBlt(image, 0, 0, 4, 2, mask, 0, 0, SRCAND);
    // After the AND the image is "r##b" and "##y#", black exactly where the background still has
    // its colour, so an OR merges the two without mixing them.
    BitBlt(image, 0, 0, 4, 2, background, 0, 0, SRCPAINT);
    BitBlt(target, 0, 0, 4, 2, image, 0, 0, SRCCOPY);
    EXPECT_EQ(Show(target.Read()), Show({"rggb", "g#yg"}));
}

TEST(BlitTest, ClipRegionLimitsEveryPixel)
{
    MemDC src(6, 3, false, RGB(255, 0, 0));
    MemDC dst(6, 3);
    // The union is columns 0 and 1 of rows 0 and 1, plus columns 3 to 5 of rows 1 and 2. That is
    // not one rectangle, hence COMPLEXREGION.
    HRGN a = CreateRectRgn(0, 0, 2, 2);
    HRGN b = CreateRectRgn(3, 1, 6, 3);
    CombineRgn(a, a, b, RGN_OR);
    EXPECT_EQ(SelectClipRgn(dst, a), COMPLEXREGION);
    BitBlt(dst, 0, 0, 6, 3, src, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(dst, 2, 0), CLR_INVALID); // outside the clip region
    // The context keeps its own copy of the region.
    DeleteObject(a);
    DeleteObject(b);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT all{0, 0, 6, 3};
    // The fill asks for the whole bitmap after both region handles are gone. Blue must still stop
    // at the clip's edges.
    FillRect(dst, &all, blue);
    DeleteObject(blue);
    // The clip goes before the picture is read, because reading a pixel outside it yields
    // CLR_INVALID.
    SelectClipRgn(dst, nullptr);
    EXPECT_EQ(Show(dst.Read()), Show({"bb....", "bb.bbb", "...bbb"}));
}

TEST(BlitTest, OverlappingCopyWithinOneBitmapMovesIntact)
{
    MemDC dc(5, 1);
    dc.Draw({"rgb#."});
    // Source and destination share pixels. A plain left-to-right loop would smear the first red
    // along the row. The copy back to the left does the same to a right-to-left loop, so the pair
    // catches either fixed order.
    BitBlt(dc, 1, 0, 4, 1, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(dc.Read()[0], "rrgb#");
    BitBlt(dc, 0, 0, 4, 1, dc, 1, 0, SRCCOPY);
    EXPECT_EQ(dc.Read()[0], "rgb##");
}

TEST(BlitTest, ViewportOriginMovesDrawingButNotTheClipRegion)
{
    MemDC src(1, 1, false, RGB(0, 0, 255));
    MemDC dst(4, 1);
    // The clip is in device columns 0 to 2. If it moved with the origin it would cover columns 2
    // to 4, and the second copy would show at column 3.
    HRGN clip = CreateRectRgn(0, 0, 3, 1);
    SelectClipRgn(dst, clip);
    SetViewportOrgEx(dst, 2, 0, nullptr);
    BitBlt(dst, 0, 0, 1, 1, src, 0, 0, SRCCOPY); // device x 2
    BitBlt(dst, 1, 0, 1, 1, src, 0, 0, SRCCOPY); // device x 3: clipped
    SetViewportOrgEx(dst, 0, 0, nullptr);
    SelectClipRgn(dst, nullptr);
    EXPECT_EQ(dst.Read()[0], "..b.");
    DeleteObject(clip);
}

// DIB bytes written from the format's table: each row a picture of red, green, blue, black.
struct DibCase
{
    const char* name;
    WORD bits;
    DWORD compression;
    // Table entries in the byte order blue, green, red, reserved, so {0, 0, 255, 0} is red. Empty
    // for formats whose pixels carry the colour themselves.
    std::vector<RGBQUAD> colours;
    // Red, green and blue masks for BI_BITFIELDS, in that order.
    std::vector<DWORD> masks;
    std::vector<uint8_t> row; // one row, padded to 4 bytes
};

TEST(BlitTest, DibRowFormats)
{
    const std::vector<RGBQUAD> four = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {0, 0, 0, 0}};
    // Leftmost pixels take the highest bits: 0x30 is 0011 0000, giving indexes 0, 0, 1, 1, and
    // 0x01, 0x23 give 0, 1, 2, 3. Words are little-endian, so 5-5-5 red, 0x7C00, is stored as
    // 0x00, 0x7C. The 24 and 32 bit pixels go blue, green, red, while the last case uses masks to
    // put red first.
    const DibCase cases[] = {
        {"1 bit", 1, BI_RGB, {{0, 0, 255, 0}, {0, 0, 0, 0}}, {}, {0x30, 0, 0, 0}}, // red red black black
        {"4 bits", 4, BI_RGB, four, {}, {0x01, 0x23, 0, 0}},
        {"8 bits", 8, BI_RGB, four, {}, {0, 1, 2, 3}},
        {"16 bits 5-5-5", 16, BI_RGB, {}, {}, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0x00, 0x00}},
        {"16 bits 5-6-5",
         16,
         BI_BITFIELDS,
         {},
         {0xF800, 0x07E0, 0x001F},
         {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x00, 0x00}},
        {"24 bits", 24, BI_RGB, {}, {}, {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0}},
        {"32 bits", 32, BI_RGB, {}, {}, {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0}},
        {"32 bits, masks",
         32,
         BI_BITFIELDS,
         {},
         {0x000000FF, 0x0000FF00, 0x00FF0000},
         {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Room for the header and the largest table, 256 entries of 4 bytes for 8 bits per pixel.
        std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * 4);
        auto* bi = reinterpret_cast<BITMAPINFO*>(info.data());
        bi->bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 1, 1, c.bits, c.compression, 0, 0, 0,
                         DWORD(c.colours.size()),  0};
        // Colours and masks both start right after the header. No case has both, so neither copy
        // overwrites the other.
        if (!c.colours.empty())
            std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), c.colours.data(), c.colours.size() * 4);
        if (!c.masks.empty())
            std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), c.masks.data(), c.masks.size() * 4);
        MemDC dc(4, 1);
        EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 1, 0, 0, 4, 1, c.row.data(), bi, DIB_RGB_COLORS, SRCCOPY), 1)
            << c.name;
        const char* expected = c.bits == 1 ? "rr##" : "rgb#";
        EXPECT_EQ(dc.Read()[0], expected) << c.name;
    }
}

// A 2 x 3 picture, 8 bits: rows stored bottom-up unless the height is negative.
TEST(BlitTest, DibOrientationAndSourceRectangles)
{
    struct
    {
        BITMAPINFOHEADER h;
        RGBQUAD c[4];
    } info{{sizeof(BITMAPINFOHEADER), 2, 3, 1, 8, BI_RGB, 0, 0, 0, 4, 0},
           {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {0, 0, 0, 0}}};
    // Two pixel bytes and two of padding make a stored row, so the rows start at offsets 0, 4 and
    // 8.
    const uint8_t bits[] = {0, 0, 0, 0, 1, 1, 0, 0, 2, 3, 0, 0}; // first stored row: r r
    auto* bi = reinterpret_cast<BITMAPINFO*>(&info);

    MemDC up(2, 3);
    StretchDIBits(up, 0, 0, 2, 3, 0, 0, 2, 3, bits, bi, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(Show(up.Read()), Show({"b#", "gg", "rr"}));

    info.h.biHeight = -3;
    MemDC down(2, 3);
    StretchDIBits(down, 0, 0, 2, 3, 0, 0, 2, 3, bits, bi, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(Show(down.Read()), Show({"rr", "gg", "b#"}));

    // Bottom-up source rectangles count from the lower-left corner: y 0 height 1 is the last row.
    info.h.biHeight = 3;
    MemDC part(2, 1);
    StretchDIBits(part, 0, 0, 2, 1, 0, 0, 2, 1, bits, bi, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(Show(part.Read()), Show({"rr"}));

    // SetDIBitsToDevice with a band of one stored row (scan line 2 from the bottom).
    MemDC band(2, 3);
    // The bits pointer is at the band's own first row, not the picture's: offset 8 is stored row
    // 2. Counted from the bottom, that is the top row of the picture. The return value counts the
    // lines set, and the other two rows stay white.
    EXPECT_EQ(SetDIBitsToDevice(band, 0, 0, 2, 3, 0, 0, 2, 1, bits + 8, bi, DIB_RGB_COLORS), 1);
    EXPECT_EQ(Show(band.Read()), Show({"b#", "..", ".."}));
}

TEST(BlitTest, DibColoursThroughTheContextPalette)
{
    // LOGPALETTE declares room for one entry, so the second follows it in memory. Entries are red,
    // green, blue, the reverse of RGBQUAD: entry 0 is blue and entry 1 yellow.
    struct
    {
        LOGPALETTE lp;
        PALETTEENTRY more[1];
    } pal{{0x300, 2, {{0, 0, 255, 0}}}, {{255, 255, 0, 0}}};
    HPALETTE palette = CreatePalette(&pal.lp);
    struct
    {
        BITMAPINFOHEADER h;
        // With DIB_PAL_COLORS the table holds 16-bit indexes into the context's palette instead of
        // colours. Pixel value 0 leads to index 1, yellow, and value 1 to index 0, blue.
        WORD indexes[2];
    } info{{sizeof(BITMAPINFOHEADER), 2, 1, 1, 8, BI_RGB, 0, 0, 0, 2, 0}, {1, 0}};
    const uint8_t bits[] = {0, 1, 0, 0};
    MemDC dc(2, 1);
    SelectPalette(dc, palette, FALSE);
    StretchDIBits(dc, 0, 0, 2, 1, 0, 0, 2, 1, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_PAL_COLORS,
                  SRCCOPY);
    EXPECT_EQ(dc.Read()[0], "yb");
    // The stock palette takes the place of the test's own, so that one can be deleted.
    SelectPalette(dc, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(palette);
}

TEST(BlitTest, BadDibHeadersAreRefused)
{
    const uint8_t bits[64] = {};
    MemDC dc(2, 2);
    // The cases each start from this header and change what their name says. At 24 bits no colour
    // table is needed, so the header alone can be passed as a BITMAPINFO.
    BITMAPINFOHEADER good{sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    struct Case
    {
        const char* name;
        void (*edit)(BITMAPINFOHEADER&);
    };
    const Case cases[] = {
        {"size", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
        {"width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
        {"height", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }},
        {"planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }},
        {"bit count", [](BITMAPINFOHEADER& h) { h.biBitCount = 7; }},
        {"run-length", [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; }},
        {"huge",
         [](BITMAPINFOHEADER& h) {
             // A side of 1048576 pixels at 3 bytes each needs about 3 TiB, which overflows 32-bit
             // size arithmetic. The buffer has 64 bytes, so the header must be refused before the
             // bits are read.
             h.biWidth = 1 << 20;
             h.biHeight = 1 << 20;
         }},
    };
    for (const auto& c : cases) {
        BITMAPINFOHEADER h = good;
        c.edit(h);
        EXPECT_EQ(StretchDIBits(dc, 0, 0, 2, 2, 0, 0, 2, 2, bits, reinterpret_cast<BITMAPINFO*>(&h),
                                DIB_RGB_COLORS, SRCCOPY),
                  0)
            << c.name;
    }
}

TEST(BlitTest, DibSectionBitsAreThePixels)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    // The bitmap owns the memory returned in bits, which is valid until the bitmap is deleted.
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(dib);
    ASSERT_TRUE(bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    SetPixelV(dc, 0, 0, RGB(1, 2, 3)); // top row: stored last in a bottom-up DIB
    const uint8_t* b = static_cast<const uint8_t*>(bits);
    // A row is 3 pixels of 4 bytes, so the top row starts at offset 12. Its bytes are blue, green,
    // red: 3, 2, 1.
    EXPECT_EQ(b[12], 3);
    EXPECT_EQ(b[13], 2);
    EXPECT_EQ(b[14], 1);
    uint32_t* words = static_cast<uint32_t*>(bits);
    words[2] = 0x00FF0000; // bottom row, x 2: red
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(255, 0, 0));

    DIBSECTION ds{};
    // Asking with the size of DIBSECTION returns the header and the bits pointer as well. The size
    // of a plain BITMAP would give just the first part.
    EXPECT_EQ(GetObject(dib, sizeof(ds), &ds), int(sizeof(ds)));
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    EXPECT_EQ(ds.dsBmih.biBitCount, 32);
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 12);
    SelectObject(dc, old);
    DeleteObject(dib);
    DeleteDC(dc);
}

TEST(BlitTest, PalettedDibSectionKeepsIndexesInItsBits)
{
    struct
    {
        // The height of -1 makes the single row top-down. Index 0 is white and index 1 red, so the
        // zero-filled bits start as a white row.
        BITMAPINFOHEADER h;
        RGBQUAD c[2];
    } info{{sizeof(BITMAPINFOHEADER), 4, -1, 1, 8, BI_RGB, 0, 0, 0, 2, 0},
           {{255, 255, 255, 0}, {0, 0, 255, 0}}};
    void* bits = nullptr;
    HBITMAP dib =
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(dib);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    HBRUSH red = CreateSolidBrush(RGB(250, 10, 10));
    RECT r{1, 0, 3, 1};
    FillRect(dc, &r, red); // the nearest table entry, red
    const uint8_t* b = static_cast<const uint8_t*>(bits);
    EXPECT_EQ((std::vector<uint8_t>(b, b + 4)), (std::vector<uint8_t>{0, 1, 1, 0}));
    static_cast<uint8_t*>(bits)[0] = 1; // written directly, seen by the next call
    // The colour read back is the table's pure red, not the brush's (250, 10, 10): the bits hold
    // an index, and the original colour is lost.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    SelectObject(dc, old);
    DeleteObject(red);
    DeleteObject(dib);
    DeleteDC(dc);
}

TEST(BlitTest, GetDIBitsWritesTheRequestedFormat)
{
    MemDC dc(2, 2);
    dc.Draw({"rg", "b#"});
    SelectObject(dc, GetStockObject(BLACK_BRUSH)); // nothing else selected matters
    HBITMAP bmp = dc.bitmap();
    HDC other = CreateCompatibleDC(nullptr);
    struct
    {
        BITMAPINFOHEADER h;
        RGBQUAD c[2];
    } info{{sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0}, {}};
    // Two pixels take 6 bytes, padded to 8, so two rows fill the 16 bytes exactly.
    uint8_t bits[16] = {};
    EXPECT_EQ(GetDIBits(other, bmp, 0, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 2);
    // Bottom-up, 24 bits, rows padded to 4 bytes: blue black, then red green.
    const uint8_t expected[16] = {255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(bits, bits + 16), std::vector<uint8_t>(expected, expected + 16));

    // A null buffer and a bit count of 0 ask for the bitmap's description, not its pixels. biSize
    // has to be set first, as it tells which header is being filled. The image size is 2 x 2 x 4 =
    // 16 bytes.
    BITMAPINFO query{};
    query.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    EXPECT_TRUE(GetDIBits(other, bmp, 0, 2, nullptr, &query, DIB_RGB_COLORS));
    EXPECT_EQ(query.bmiHeader.biWidth, 2);
    EXPECT_EQ(query.bmiHeader.biHeight, 2);
    EXPECT_EQ(query.bmiHeader.biBitCount, 32);
    EXPECT_EQ(query.bmiHeader.biSizeImage, 16u);
    DeleteDC(other);
}

TEST(BlitTest, DeviceBitmapFromDibBits)
{
    struct
    {
        BITMAPINFOHEADER h;
        RGBQUAD c[2];
    } info{{sizeof(BITMAPINFOHEADER), 2, 1, 1, 1, BI_RGB, 0, 0, 0, 2, 0}, {{0, 0, 0, 0}, {0, 255, 0, 0}}};
    // 0x40 is 0100 0000: the first pixel has index 0, black, and the second index 1, green.
    const uint8_t bits[4] = {0x40, 0, 0, 0};
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    // CBM_INIT makes the call copy the bits into the new bitmap; without it they are ignored. The
    // screen context gives the bitmap its colour format.
    HBITMAP bmp =
        CreateDIBitmap(screen, &info.h, CBM_INIT, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ASSERT_TRUE(bmp);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 2, 0), CLR_INVALID); // outside the bitmap
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    DeleteDC(screen);
}

} // namespace
} // namespace win
